// Templates of list types: the common template rules (template_core.hh) on the runtime's
// record-of template base, which keeps the length restriction and the permutation intervals.
// The specific value is a list of element templates, in which an element template "?" stands
// for exactly one element (AnyElement) and "*" for any number of elements (AnyElementsOrNone);
// the runtime's match_record_of does the element-wise matching.
#ifndef KIT_RECORD_OF_TEMPLATE_HH
#define KIT_RECORD_OF_TEMPLATE_HH

#include "record_of.hh"
#include "template_core.hh"

#include <cstring>
#include <string>
#include <type_traits>

namespace kit {

// The specific value of a list template: every element template is its own heap object.
template <class Info>
struct RecordOfSpecific {
  // Counts the leading slots that hold a live object. set_size, spec_copy and spec_from_value
  // raise it only after a new element template is stored, so a count read midway covers filled
  // slots only.
  int n_elements;
  // The pointer array comes from Malloc or Realloc and goes back through Free, while the objects
  // use new and delete; the two must not be mixed. Growing moves only the pointers, so a reference
  // from operator[] stays valid until its own element is removed.
  typename element_template_of<Info>::type** value_elements;
};

// Chosen when an element template has no set_implicit_omit() to call;
// RecordOfTemplate::set_implicit_omit then compiles to nothing for it.
template <class T, class = void>
struct has_template_implicit_omit : std::false_type {};
// Preferred when the call is well formed on a modifiable object; otherwise substitution fails
// without an error and the false case above stands.
template <class T>
struct has_template_implicit_omit<T, std::void_t<decltype(std::declval<T&>().set_implicit_omit())>> : std::true_type {};

// The class passes itself to the template core, which reaches the static spec_ hooks below through
// it. template_selection decides whether single_value or value_list may be read, so code has to
// test it before touching either. The specific value owns its element templates, and set_size is
// the one place where its length is changed after it has been built.
template <class Info>
class RecordOfTemplate
    : public TemplateCore<RecordOfTemplate<Info>, RecordOf<Info>, RecordOfSpecific<Info>, Record_Of_Template> {
  using Core = TemplateCore<RecordOfTemplate<Info>, RecordOf<Info>, RecordOfSpecific<Info>, Record_Of_Template>;
  using V = RecordOf<Info>;

public:
  using element_template = typename element_template_of<Info>::type;
  using value_type = V;
  using Core::Core;
  using Core::operator=;
  using Core::is_ifpresent;
  using Core::template_selection;

  // Filled by position, so the order must follow the members of TemplateTexts. Each message takes
  // the type name through its %s; the entry after the messages is the parameter word that
  // set_param and spec_set_param use.
  static constexpr TemplateTexts texts = {
      "Creating a template of type %s from an unbound optional field.",
      "Assignment of an unbound optional field to a template of type %s.",
      "Copying an uninitialized/unsupported template of type %s.",
      "Matching with an uninitialized/unsupported template of type %s.",
      "Performing a valueof or send operation on a non-specific template of type %s.",
      "Internal error: Setting an invalid type for a template of type %s.",
      "Internal error: Accessing a list element of a non-list template of type %s.",
      "Internal error: Index overflow in a value list template of type %s.",
      "Text encoder: Encoding an uninitialized/unsupported template of type %s.",
      "Text decoder: An unknown/unsupported selection was received for a template of type %s.",
      "record of template",
      false,
      true,
      true};
  static const char* type_name() { return Info::descr.name; }

  RecordOfTemplate() {}
  RecordOfTemplate(const RecordOfTemplate&) = default;
  // Gives a specific value with no elements, which is an initialised template for the empty list,
  // unlike the default constructor's result.
  RecordOfTemplate(null_type) { set_empty(*this); }
  RecordOfTemplate& operator=(const RecordOfTemplate&) = default;
  RecordOfTemplate& operator=(null_type) {
    // Must come before set_empty, which overwrites the array pointer without freeing what it
    // pointed to.
    this->clean_up();
    set_empty(*this);
    return *this;
  }

  // Unlike the other kinds, an uninitialised list template is unbound whatever its ifpresent flag.
  boolean is_bound() const { return template_selection != UNINITIALIZED_TEMPLATE; }

  // The length restriction bounds the element count first, whatever the selection.
  boolean match(const V& other_value, boolean legacy = FALSE) const;

  // Writing access: a template that is not a specific value becomes one (omit and uninitialised
  // leave uninitialised element templates, "?" and "*" leave "?" ones).
  element_template& operator[](int index_value);
  // Adds a check for an unbound index, then works as the int form does.
  element_template& operator[](const INTEGER& index_value);
  const element_template& operator[](int index_value) const;
  const element_template& operator[](const INTEGER& index_value) const;

  // Sets the element count. A specific value keeps its first elements and loses those beyond
  // new_size; another selection is replaced by a new list.
  void set_size(int new_size);

  // The element count of a specific value, but the number of alternatives for a value list; other
  // selections raise an error.
  int n_elem() const;

  // sizeof (is_size) or lengthof of the template: the counted elements, open when "*" or "?"
  // leaves the count unbounded, combined with the length restriction by the runtime.
  int size_of(boolean is_size = TRUE) const;
  // Differs from size_of() only in leaving out unbound element templates at the end of a specific
  // list.
  int lengthof() const;

  // The value of a specific template; an element template that is not bound leaves its slot empty.
  V valueof() const;

  // substr and replace work on values: the templates involved must pass is_value(), and the result
  // is a new value that leaves the template unchanged.
  V substr(int index, int returncount) const;
  V replace(int index, int len, const RecordOfTemplate& repl) const;
  V replace(int index, int len, const V& repl) const;

  // Answers the list kinds here and passes other names on to the base template.
  boolean get_istemplate_kind(const char* type) const;

  // Has an effect only inside a specific value, where it is handed down to the element templates
  // that support it.
  void set_implicit_omit();

  // The match log. Element by element only where elements and template positions pair up: a
  // specific value with elements, no permutation and as many element templates as the value has
  // elements.
  void log_match(const V& match_value, boolean legacy = FALSE) const;

  // Module parameters: the common selections and lists, the kind's value and indexed lists,
  // then the ifpresent flag and the length restriction of the parameter.
  void set_param(Module_Param& param);

  // The runtime's per-element callback of match_record_of; a negative value index asks whether
  // the element template may stand for no element at all.
  static boolean match_function_specific(const Base_Type* value_ptr, int value_index,
                                         const Restricted_Length_Template* template_ptr, int template_index,
                                         boolean legacy);

  // Hooks of the template core.
  static void spec_copy(Core& self, const Core& other);
  // Frees the element templates and the array but resets neither the count, the pointer nor the
  // selection, so the caller has to give the template a new state afterwards.
  static void spec_clean(Core& self);
  static boolean spec_match(const Core& self, const V& v, boolean legacy);
  static boolean spec_is_value(const Core& self);
  static void spec_log(const Core& self);
  static void spec_encode_text(const Core& self, Text_Buf& text_buf);
  static void spec_decode_text(Core& self, Text_Buf& text_buf);
  static void spec_from_value(Core& self, const V& v);
  // The kind's own module parameter forms: a value list (with "-" and permutations) and an
  // indexed list.
  static void spec_set_param(Core& core, Module_Param& param);
  static void spec_check_restriction(const Core& self, template_res t_res, const char* t_name);

private:
  // Expects that self owns no array at this point, since the old pointer is overwritten. Callers
  // with contents run clean_up() first.
  static void set_empty(Core& self);
  static void check_index(const INTEGER& index_value);
  // Looks at the element templates of this list only, not into nested lists; it is FALSE for a
  // template that is not a specific value.
  boolean has_element_selected(template_sel selection) const;
};

template <class Info>
auto RecordOfTemplate<Info>::match(const V& other_value, boolean legacy) const -> boolean {
  // Goes first because the size is meaningful only for a bound value. Even a "?" template does not
  // match an unbound one.
  if (!other_value.is_bound()) return FALSE;
  // A "?" template restricted to length 2 rejects a three-element value here, before its selection
  // is considered.
  if (!this->match_length(other_value.size_of())) return FALSE;
  return Core::match_bound(other_value, legacy);
}

template <class Info>
auto RecordOfTemplate<Info>::operator[](int index_value) -> element_template& {
  if (index_value < 0)
    TTCN_error("Accessing an element of a template for type %s using a negative index: %d.", type_name(), index_value);
  // An index inside a specific list goes straight to its slot. Writing past the end grows the
  // list: index 4 on two elements calls set_size(5), which adds slots 2, 3 and 4.
  switch (template_selection) {
    case SPECIFIC_VALUE:
      if (index_value < this->single_value.n_elements) break;
      // fall through
    case OMIT_VALUE:
    // set_size turns these selections into a specific value and looks at the old one itself to
    // decide what the new slots hold.
    case ANY_VALUE:
    case ANY_OR_OMIT:
    case UNINITIALIZED_TEMPLATE:
      set_size(index_value + 1);
      break;
    // A value list or a complemented list has no single element sequence to write into, so it is
    // refused instead of being overwritten.
    default:
      TTCN_error("Accessing an element of a non-specific template for type %s.", type_name());
  }
  return *this->single_value.value_elements[index_value];
}

template <class Info>
auto RecordOfTemplate<Info>::operator[](const INTEGER& index_value) -> element_template& {
  check_index(index_value);
  return (*this)[(int)index_value];
}

template <class Info>
auto RecordOfTemplate<Info>::operator[](int index_value) const -> const element_template& {
  if (index_value < 0)
    TTCN_error("Accessing an element of a template for type %s using a negative index: %d.", type_name(), index_value);
  // Reading does not convert or grow the template as the writing form does; a wrong selection or
  // an index past the end is an error.
  if (template_selection != SPECIFIC_VALUE)
    TTCN_error("Accessing an element of a non-specific template for type %s.", type_name());
  if (index_value >= this->single_value.n_elements)
    TTCN_error("Index overflow in a template of type %s: The index is %d, but the template has only %d elements.",
               type_name(), index_value, this->single_value.n_elements);
  return *this->single_value.value_elements[index_value];
}

template <class Info>
auto RecordOfTemplate<Info>::operator[](const INTEGER& index_value) const -> const element_template& {
  check_index(index_value);
  return (*this)[(int)index_value];
}

template <class Info>
auto RecordOfTemplate<Info>::set_size(int new_size) -> void {
  if (new_size < 0) TTCN_error("Internal error: Setting a negative size for a template of type %s.", type_name());
  // Saved before set_empty switches the selection to SPECIFIC_VALUE, because the filling loop
  // below still depends on the old one.
  const template_sel old_selection = template_selection;
  if (old_selection != SPECIFIC_VALUE) {
    this->clean_up();
    set_empty(*this);
  }
  RecordOfSpecific<Info>& sv = this->single_value;
  const int old_size = sv.n_elements;
  // The elements to be cut must be deleted while the array still holds their pointers. Going from
  // 5 to 3 deletes slots 3 and 4; when growing, the loop does not run.
  for (int i = new_size; i < old_size; i++) delete sv.value_elements[i];
  sv.value_elements = (element_template**)Realloc(sv.value_elements, (size_t)new_size * sizeof(element_template*));
  // Counts only the slots that are filled now: 3 when going from 5 to 3, but still 2 when going
  // from 2 to 5. The loop below raises it one by one.
  sv.n_elements = std::min(old_size, new_size);
  const boolean any_elements = old_selection == ANY_VALUE || old_selection == ANY_OR_OMIT;
  for (int i = old_size; i < new_size; i++) {
    // After "?" or "*", new slots accept whatever stands in them, so writing one element does not
    // leave its neighbours uninitialised. Growing a list that was already specific leaves gaps
    // uninitialised.
    sv.value_elements[i] = any_elements ? new element_template(ANY_VALUE) : new element_template;
    sv.n_elements = i + 1;
  }
}

template <class Info>
auto RecordOfTemplate<Info>::n_elem() const -> int {
  switch (template_selection) {
    case SPECIFIC_VALUE:
      return this->single_value.n_elements;
    // Here the alternatives are counted, not the elements in one of them.
    case VALUE_LIST:
      return this->value_list.n_values;
    default:
      TTCN_error("Performing n_elem");
  }
}

template <class Info>
auto RecordOfTemplate<Info>::size_of(boolean is_size) const -> int {
  const char* op_name = is_size ? "size" : "length";
  // With ifpresent the template also accepts an omitted field, so no single element count
  // describes it.
  if (is_ifpresent)
    TTCN_error("Performing %sof() operation on a template of type %s which has an ifpresent attribute.", op_name,
               type_name());
  int min_size = 0;
  boolean has_any_or_none = FALSE;
  switch (template_selection) {
    case SPECIFIC_VALUE: {
      const RecordOfSpecific<Info>& sv = this->single_value;
      int counted = sv.n_elements;
      // lengthof ends at the last bound element: { 1, -, 3, -, - } gives 3, while sizeof gives 5.
      // The gap in the middle is counted by both.
      if (!is_size)
        while (counted > 0 && !sv.value_elements[counted - 1]->is_bound()) counted--;
      for (int i = 0; i < counted; i++) {
        switch (sv.value_elements[i]->get_selection()) {
          case OMIT_VALUE:
            TTCN_error("Performing %sof() operation on a template of type %s containing omit element.", op_name,
                       type_name());
          // A "*" adds nothing to the minimum but leaves the count open. For { 1, *, ? } the loop
          // ends with min_size 2 and has_any_or_none TRUE.
          case ANY_OR_OMIT:
            has_any_or_none = TRUE;
            break;
          // One element template stands for one element here, "?" and an uninitialised gap
          // included.
          default:
            min_size++;
        }
      }
      break;
    }
    case OMIT_VALUE:
      TTCN_error("Performing %sof() operation on a template of type %s containing omit value.", op_name, type_name());
    case ANY_VALUE:
    case ANY_OR_OMIT:
      // Nothing is known about the elements, so the minimum stays 0 and only a length restriction
      // can narrow the count.
      has_any_or_none = TRUE;
      break;
    case VALUE_LIST: {
      if (this->value_list.n_values < 1)
        TTCN_error("Performing %sof() operation on a template of type %s containing an empty list.", op_name,
                   type_name());
      // The first alternative sets the size that the others must share. Each one is measured by
      // the same function, so an alternative without a definite size raises its own error.
      const int item_size = this->value_list.list_value[0].size_of(is_size);
      for (unsigned int i = 1; i < this->value_list.n_values; i++)
        if (this->value_list.list_value[i].size_of(is_size) != item_size)
          TTCN_error(
              "Performing %sof() operation on a template of type %s containing a value list with different "
              "sizes.",
              op_name, type_name());
      min_size = item_size;
      break;
    }
    case COMPLEMENTED_LIST:
      TTCN_error("Performing %sof() operation on a template of type %s containing complemented list.", op_name,
                 type_name());
    default:
      TTCN_error("Performing %sof() operation on an uninitialized/unsupported template of type %s.", op_name,
                 type_name());
  }
  // Kept in a local variable because the pointer from c_str() has to stay valid during the call
  // below.
  const std::string what = std::string("template of type ") + type_name();
  return this->check_section_is_single(min_size, has_any_or_none, op_name, "a", what.c_str());
}

template <class Info>
auto RecordOfTemplate<Info>::lengthof() const -> int {
  return size_of(FALSE);
}

template <class Info>
auto RecordOfTemplate<Info>::valueof() const -> V {
  // Raises an error unless the template has a usable specific value, so single_value may be read
  // after it.
  this->check_valueof();
  const RecordOfSpecific<Info>& sv = this->single_value;
  V ret;
  // Sizing first keeps the full length even when the last element templates are unbound and the
  // loop skips them.
  ret.set_size(sv.n_elements);
  for (int i = 0; i < sv.n_elements; i++)
    if (sv.value_elements[i]->is_bound()) ret[i] = sv.value_elements[i]->valueof();
  return ret;
}

template <class Info>
auto RecordOfTemplate<Info>::substr(int index, int returncount) const -> V {
  // Tested here so that the error names substr() and the argument at fault; valueof() would report
  // only its general text.
  if (!this->is_value()) TTCN_error("The first argument of function substr() is a template with non-specific value.");
  return valueof().substr(index, returncount);
}

template <class Info>
auto RecordOfTemplate<Info>::replace(int index, int len, const RecordOfTemplate& repl) const -> V {
  if (!this->is_value()) TTCN_error("The first argument of function replace() is a template with non-specific value.");
  // The replacement is converted with valueof() as well, so it has to be fully specific just like
  // the first argument.
  if (!repl.is_value()) TTCN_error("The fourth argument of function replace() is a template with non-specific value.");
  return valueof().replace(index, len, repl.valueof());
}

template <class Info>
auto RecordOfTemplate<Info>::replace(int index, int len, const V& repl) const -> V {
  if (!this->is_value()) TTCN_error("The first argument of function replace() is a template with non-specific value.");
  return valueof().replace(index, len, repl);
}

template <class Info>
auto RecordOfTemplate<Info>::get_istemplate_kind(const char* type) const -> boolean {
  // Asks whether the list contains a "?" element. A template that is itself "?" has no element
  // templates and gives FALSE here.
  if (!strcmp(type, "AnyElement")) return has_element_selected(ANY_VALUE);
  if (!strcmp(type, "AnyElementsOrNone")) return has_element_selected(ANY_OR_OMIT);
  if (!strcmp(type, "permutation")) return this->get_number_of_permutations() > 0;
  if (!strcmp(type, "length"))
    return this->length_restriction_type != Restricted_Length_Template::NO_LENGTH_RESTRICTION;
  return Base_Template::get_istemplate_kind(type);
}

template <class Info>
auto RecordOfTemplate<Info>::set_implicit_omit() -> void {
  if (template_selection != SPECIFIC_VALUE) return;
  // Decided at compile time: without it, an element template that lacks set_implicit_omit() would
  // not compile.
  if constexpr (has_template_implicit_omit<element_template>::value)
    for (int i = 0; i < this->single_value.n_elements; i++) this->single_value.value_elements[i]->set_implicit_omit();
}

template <class Info>
auto RecordOfTemplate<Info>::log_match(const V& match_value, boolean legacy) const -> void {
  const RecordOfSpecific<Info>& sv = this->single_value;
  // The order of the tests matters: the selection is checked before n_elements is read, and the
  // value must be bound before its size is asked for.
  const boolean elementwise = template_selection == SPECIFIC_VALUE && sv.n_elements > 0 &&
                              this->get_number_of_permutations() == 0 && match_value.is_bound() &&
                              sv.n_elements == match_value.size_of();
  if (TTCN_Logger::get_matching_verbosity() == TTCN_Logger::VERBOSITY_COMPACT) {
    // In compact form a match writes just the path collected so far, followed by the result.
    if (match(match_value, legacy)) {
      TTCN_Logger::print_logmatch_buffer();
      TTCN_Logger::log_event_str(" matched");
    } else if (elementwise) {
      // Remembers where the path to this list ends. Each failing element appends its index and is
      // then cut off again, so failures at 0 and 2 appear as "[0]" and "[2]" after the same
      // prefix, not as "[0][2]".
      const size_t previous_size = TTCN_Logger::get_logmatch_buffer_len();
      for (int i = 0; i < sv.n_elements; i++) {
        if (!sv.value_elements[i]->match(match_value[i], legacy)) {
          TTCN_Logger::log_logmatch_info("[%d]", i);
          sv.value_elements[i]->log_match(match_value[i], legacy);
          TTCN_Logger::set_logmatch_buffer_len(previous_size);
        }
      }
      // match() can fail on the length restriction although the elements match one by one. The
      // loop then writes nothing, and the length is dealt with here.
      this->log_match_length(sv.n_elements);
    } else {
      TTCN_Logger::print_logmatch_buffer();
      // The result is already known to be a mismatch, so it is passed on instead of being worked
      // out again.
      this->log_match_plain(match_value, FALSE);
    }
    return;
  }
  if (elementwise) {
    TTCN_Logger::log_event_str("{ ");
    for (int i = 0; i < sv.n_elements; i++) {
      if (i > 0) TTCN_Logger::log_event_str(", ");
      // Full verbosity also writes the elements that match, each followed by the log of its own
      // comparison.
      sv.value_elements[i]->log_match(match_value[i], legacy);
    }
    TTCN_Logger::log_event_str(" }");
    this->log_match_length(sv.n_elements);
  } else {
    this->log_match_plain(match_value, match(match_value, legacy));
  }
}

template <class Info>
auto RecordOfTemplate<Info>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_TEMPLATE | Module_Param::BC_LIST, texts.param_word);
  // The kind's own forms are tried only when the common part reports that it did not handle the
  // parameter.
  if (!this->set_param_common(param)) spec_set_param(*this, param);
  // Both paths get here, so the flag from the parameter replaces the earlier one whichever form
  // the contents had.
  is_ifpresent = param.get_ifpresent();
  this->set_length_range(param);
}

template <class Info>
auto RecordOfTemplate<Info>::match_function_specific(const Base_Type* value_ptr, int value_index,
                                                     const Restricted_Length_Template* template_ptr, int template_index,
                                                     boolean legacy) -> boolean {
  // The runtime hands back the pointer that spec_match gave it, as a base class pointer. The casts
  // step down through Record_Of_Template to the core; they are unchecked and hold only because
  // spec_match passes a Core.
  const Core& self = *static_cast<const Core*>(static_cast<const Record_Of_Template*>(template_ptr));
  const element_template& elem = *self.single_value.value_elements[template_index];
  // This must be answered before the value is indexed, as there is no element at a negative index.
  // Only "*" can stand for no element.
  if (value_index < 0) return elem.get_selection() == ANY_OR_OMIT;
  return elem.match((*static_cast<const V*>(value_ptr))[value_index], legacy);
}

template <class Info>
auto RecordOfTemplate<Info>::spec_copy(Core& self, const Core& other) -> void {
  const RecordOfSpecific<Info>& from = other.single_value;
  RecordOfSpecific<Info>& sv = self.single_value;
  // The old contents of self are overwritten, not freed, so self must own nothing here. The
  // selection is not set in this hook and is left to the caller.
  sv.n_elements = 0;
  sv.value_elements = (element_template**)Malloc((size_t)from.n_elements * sizeof(element_template*));
  for (int i = 0; i < from.n_elements; i++) {
    const element_template& e = *from.value_elements[i];
    // Copying an uninitialised template is an error, yet a list may have such gaps. A gap is
    // therefore created anew instead of being copied.
    sv.value_elements[i] = e.get_selection() == UNINITIALIZED_TEMPLATE ? new element_template : new element_template(e);
    sv.n_elements = i + 1;
  }
}

template <class Info>
auto RecordOfTemplate<Info>::spec_clean(Core& self) -> void {
  RecordOfSpecific<Info>& sv = self.single_value;
  for (int i = 0; i < sv.n_elements; i++) delete sv.value_elements[i];
  Free(sv.value_elements);
}

template <class Info>
auto RecordOfTemplate<Info>::spec_match(const Core& self, const V& v, boolean legacy) -> boolean {
  // The template and the value go in as pointers, and the runtime calls match_function_specific
  // with them for the pairs it wants to compare.
  return match_record_of(&v, v.size_of(), &self, self.single_value.n_elements, match_function_specific, legacy);
}

template <class Info>
auto RecordOfTemplate<Info>::spec_is_value(const Core& self) -> boolean {
  // One element template that is not a value, such as "?" or "*", decides the result. An empty
  // list has none and counts as a value.
  for (int i = 0; i < self.single_value.n_elements; i++)
    if (!self.single_value.value_elements[i]->is_value()) return FALSE;
  return TRUE;
}

template <class Info>
auto RecordOfTemplate<Info>::spec_log(const Core& self) -> void {
  const RecordOfSpecific<Info>& sv = self.single_value;
  // Handled apart because the opening and closing texts below would leave two spaces between the
  // braces.
  if (sv.n_elements == 0) {
    TTCN_Logger::log_event_str("{ }");
    return;
  }
  TTCN_Logger::log_event_str("{ ");
  for (int i = 0; i < sv.n_elements; i++) {
    if (i > 0) TTCN_Logger::log_event_str(", ");
    // The separator is written before the opening word, so an interval over positions 1 and 2 of
    // four elements reads { 1, permutation(2, 3), 4 }.
    if (self.permutation_starts_at(i)) TTCN_Logger::log_event_str("permutation(");
    sv.value_elements[i]->log();
    if (self.permutation_ends_at(i)) TTCN_Logger::log_char(')');
  }
  TTCN_Logger::log_event_str(" }");
}

template <class Info>
auto RecordOfTemplate<Info>::spec_encode_text(const Core& self, Text_Buf& text_buf) -> void {
  const RecordOfSpecific<Info>& sv = self.single_value;
  // The count goes first because spec_decode_text needs it to create the element templates before
  // it reads their contents.
  text_buf.push_int(sv.n_elements);
  for (int i = 0; i < sv.n_elements; i++) sv.value_elements[i]->encode_text(text_buf);
}

template <class Info>
auto RecordOfTemplate<Info>::spec_decode_text(Core& self, Text_Buf& text_buf) -> void {
  const int n = text_buf.pull_int().get_val();
  if (n < 0) {
    // No array exists yet, so the selection is taken back before the error is raised; otherwise a
    // later clean-up could treat single_value as a finished list.
    self.template_selection = UNINITIALIZED_TEMPLATE;
    TTCN_error("Text decoder: Negative size was received for a template of type %s.", type_name());
  }
  RecordOfSpecific<Info>& sv = self.single_value;
  sv.value_elements = (element_template**)Malloc((size_t)n * sizeof(element_template*));
  // All slots are filled and the count is set before any element is decoded. If decoding fails
  // partway, the count still covers exactly the objects created.
  for (int i = 0; i < n; i++) sv.value_elements[i] = new element_template;
  sv.n_elements = n;
  for (int i = 0; i < n; i++) sv.value_elements[i]->decode_text(text_buf);
}

template <class Info>
auto RecordOfTemplate<Info>::spec_from_value(Core& self, const V& v) -> void {
  // Checked before anything is allocated, so the error leaves no half-built list behind.
  if (!v.is_bound()) TTCN_error("Initialization of a template of type %s with an unbound value.", type_name());
  RecordOfSpecific<Info>& sv = self.single_value;
  const int n = v.size_of();
  sv.n_elements = 0;
  sv.value_elements = (element_template**)Malloc((size_t)n * sizeof(element_template*));
  for (int i = 0; i < n; i++) {
    const typename V::element_type& e = v.element(i);
    // An unbound element of the value becomes an uninitialised element template, which keeps the
    // positions of the others.
    sv.value_elements[i] = e.is_bound() ? new element_template(e) : new element_template;
    sv.n_elements = i + 1;
  }
  // Comes last, so the template is not marked as specific while its list is still being filled.
  self.select(SPECIFIC_VALUE);
}

template <class Info>
auto RecordOfTemplate<Info>::spec_set_param(Core& core, Module_Param& param) -> void {
  RecordOfTemplate& self = static_cast<RecordOfTemplate&>(core);
  switch (param.get_type()) {
    case Module_Param::MP_Value_List: {
      // Sizes the list by the number of parameter items, cutting a longer old list but keeping the
      // elements that fit. A permutation counts as one item here although it may fill several
      // positions; operator[] then grows the list as needed.
      self.set_size((int)param.get_size());
      int position = 0;
      for (size_t i = 0; i < param.get_size(); i++) {
        Module_Param* const curr = param.get_elem(i);
        switch (curr->get_type()) {
          // "-" only moves on, so an element template kept from an earlier specific value stays as
          // it was.
          case Module_Param::MP_NotUsed:
            position++;
            break;
          case Module_Param::MP_Permutation_Template: {
            const int first = position;
            // The members of a permutation are stored flat, in consecutive positions, like
            // ordinary elements.
            for (size_t j = 0; j < curr->get_size(); j++) self[position++].set_param(*curr->get_elem(j));
            // The interval includes both ends. In { 1, permutation(2, 3), 4 } first is 1 and
            // position ends at 3, so the interval is 1 to 2. An empty permutation moves no
            // position and records no interval.
            if (position > first) self.add_permutation(first, position - 1);
            break;
          }
          default:
            self[position++].set_param(*curr);
        }
      }
      break;
    }
    case Module_Param::MP_Indexed_List:
      // An existing list is kept, so only the listed indexes change. Another selection becomes an
      // empty list first; without this step the first write to a "?" template would fill the gaps
      // before it with "?" instead of leaving them uninitialised.
      if (self.template_selection != SPECIFIC_VALUE) self.set_size(0);
      for (size_t i = 0; i < param.get_size(); i++) {
        Module_Param* const curr = param.get_elem(i);
        // Indexes may come in any order, since operator[] grows the list on demand: index 4 on an
        // empty list makes five elements.
        self[(int)curr->get_id()->get_index()].set_param(*curr);
      }
      break;
    default:
      param.type_error(texts.param_word, type_name());
  }
}

template <class Info>
auto RecordOfTemplate<Info>::spec_check_restriction(const Core& self, template_res t_res, const char* t_name) -> void {
  // The restriction is passed down unchanged, so nested templates are held to the same rule under
  // the same name.
  for (int i = 0; i < self.single_value.n_elements; i++)
    self.single_value.value_elements[i]->check_restriction(t_res, t_name, FALSE);
}

template <class Info>
auto RecordOfTemplate<Info>::set_empty(Core& self) -> void {
  self.single_value.n_elements = 0;
  // A null array with a count of 0 is a valid empty list; set_size later grows it through Realloc.
  self.single_value.value_elements = NULL;
  self.select(SPECIFIC_VALUE);
}

template <class Info>
auto RecordOfTemplate<Info>::check_index(const INTEGER& index_value) -> void {
  // Must run before the index is converted to int, because an unbound integer has no number to
  // convert.
  if (!index_value.is_bound())
    TTCN_error("Using an unbound integer value for indexing a template of type %s.", type_name());
}

template <class Info>
auto RecordOfTemplate<Info>::has_element_selected(template_sel selection) const -> boolean {
  if (template_selection != SPECIFIC_VALUE) return FALSE;
  for (int i = 0; i < this->single_value.n_elements; i++)
    if (this->single_value.value_elements[i]->get_selection() == selection) return TRUE;
  return FALSE;
}

}  // namespace kit

#endif
