// The operations every template class shares, whatever the kind of its type: selections,
// value and complemented lists, conjunction, implication, dynamic match, omit matching,
// restrictions, text transfer and module parameters. A kind supplies only how its specific
// value is held, copied, matched, logged and transferred (static hooks on the concrete class D).
#ifndef KIT_TEMPLATE_CORE_HH
#define KIT_TEMPLATE_CORE_HH

#include <TTCN3.hh>

#include <type_traits>

namespace kit {

// Texts and the small behavioural differences of the common template rules, by kind.
// Every text takes the type's descriptor name for its one %s.
struct TemplateTexts {
  const char* from_unbound_optional;
  const char* assign_unbound_optional;
  const char* copy_uninit;
  const char* match_uninit;
  const char* valueof_nonspecific;
  const char* set_type_invalid;
  const char* list_item_nonlist;
  const char* list_item_overflow;
  // Raised for more than an uninitialized template: encode_text also ends here for a conjunction,
  // an implication and a dynamic match, which have no text form.
  const char* text_enc_uninit;
  // Also raised when the selection is a list but the element count read from the buffer is
  // negative.
  const char* text_dec_unknown_selection;
  const char* param_word;
  bool set_type_checks_first;     // union, record: a bad selection leaves the template unchanged
  bool list_elements_get_flag;    // composite kinds hand the caller's flag to value-list elements
  bool omit_restriction_lenient;  // composite kinds: omit passes whatever its ifpresent flag
};

// The hooks the concrete template class D provides (all static, taking the core by reference,
// so none runs on a half-built object):
//   static const TemplateTexts texts;            static const char* type_name();
//   spec_copy(Core&, const Core&)   spec_clean(Core&)   spec_match(const Core&, const V&, boolean)
//   spec_log(const Core&)           spec_is_value(const Core&)
//   spec_encode_text(const Core&, Text_Buf&)     spec_decode_text(Core&, Text_Buf&)
//   spec_from_value(Core&, const V&)             spec_assign_value(Core&, const V&) (default:
//                                                clean up, then spec_from_value)
//   spec_set_param(Core&, Module_Param&)         spec_check_restriction(const Core&, template_res, const char*)
//   value_unbound_match(const V&)  : what matching an unbound value answers (or raises)
template <class D, class V, class Spec, class Base = Base_Template>
class TemplateCore : public Base {
public:
  // The content, chosen by the selection. Public so that the kind's static hooks reach it.
  union {
    // The union neither constructs nor destroys this member by itself, so the hooks that build,
    // copy or decode a specific value must set it up, and spec_clean must release what it holds.
    Spec single_value;
    // Shared by the value list, the complemented list and the conjunction. The array is owned by
    // this template and allocated with new[], even for length 0, so clean_up can delete[] it
    // without a special case.
    struct {
      unsigned int n_values;
      D* list_value;
    } value_list;
    // Both operands are owned and are deleted together by clean_up.
    struct {
      D* precondition;
      D* implied_template;
    } implication_;
    // Shared, not owned alone: copies of a dynamic template point to the same struct and count
    // themselves in its ref_count.
    dynmatch_struct<V>* dyn_match;
  };

  using Base::is_ifpresent;
  using Base::template_selection;

  static const char* name();

  // Sets the selection without touching the content (for the kinds' hooks).
  void select(template_sel new_selection);

  TemplateCore() {}
  TemplateCore(template_sel other_value) : Base(other_value) { Base::check_single_selection(other_value); }
  // Nothing in the core sets SPECIFIC_VALUE for a new value, so spec_from_value has to set the
  // selection as well as the content.
  TemplateCore(const V& other_value) { D::spec_from_value(*this, other_value); }
  TemplateCore(const OPTIONAL<V>& other_value) {
    switch (other_value.get_selection()) {
      case OPTIONAL_PRESENT:
        D::spec_from_value(*this, (const V&)other_value);
        break;
      case OPTIONAL_OMIT:
        Base::set_selection(OMIT_VALUE);
        break;
      default:
        TTCN_error(D::texts.from_unbound_optional, name());
    }
  }
  // Takes ownership of both pointers, which must come from new, since clean_up deletes them.
  TemplateCore(D* p_precondition, D* p_implied_template) {
    Base::set_selection(IMPLICATION_MATCH);
    implication_.precondition = p_precondition;
    implication_.implied_template = p_implied_template;
  }
  // Takes ownership of the matcher. The count starts at 1 for this template; copy_template raises
  // it and clean_up lowers it.
  TemplateCore(Dynamic_Match_Interface<V>* p_dyn_match) {
    Base::set_selection(DYNAMIC_MATCH);
    dyn_match = new dynmatch_struct<V>;
    dyn_match->ptr = p_dyn_match;
    dyn_match->ref_count = 1;
  }
  TemplateCore(const TemplateCore& other_value) : Base() { copy_template(other_value); }
  // D's own part is already destroyed when this runs, so spec_clean may touch only what the core
  // and its base hold.
  ~TemplateCore() { clean_up(); }

  TemplateCore& operator=(template_sel other_value);
  TemplateCore& operator=(const V& other_value);
  TemplateCore& operator=(const OPTIONAL<V>& other_value);
  TemplateCore& operator=(const TemplateCore& other_value);

  void copy_template(const TemplateCore& other_value);

  void clean_up();

  boolean match(const V& other_value, boolean legacy = FALSE) const;

  // Matching of a bound value by selection; the specific value is the kind's.
  boolean match_bound(const V& other_value, boolean legacy) const;

  boolean is_bound() const;

  boolean is_value() const;

  void check_valueof() const;

  void set_type(template_sel template_type, unsigned int list_length);

  D& list_item(unsigned int list_index) const;

  // The log of every selection but the specific value, which the kind writes.
  void log() const;

  // The plain form of a match log: value, " with ", template, and the verdict.
  void log_match_plain(const V& match_value, boolean matched) const;

  void encode_text(Text_Buf& text_buf) const;

  void decode_text(Text_Buf& text_buf);

  boolean match_omit(boolean legacy = FALSE) const;

  boolean is_present(boolean legacy = FALSE) const;

  // The selections every kind takes from a module parameter; answers false for the kind's own.
  boolean set_param_common(Module_Param& param);

  void set_param(Module_Param& param);

  void check_restriction(template_res t_res, const char* t_name = NULL, boolean legacy = FALSE) const;

  // Defaults for the hooks a kind may leave alone.
  static void spec_check_restriction(const TemplateCore&, template_res, const char*) {}
  // Assignment of a value: clean up, then build the specific value as construction does (the
  // kinds that refuse an unbound value before anything changes state their own).
  static void spec_assign_value(TemplateCore& self, const V& v);
  // By default an unbound value matches nothing, not even a template that accepts any value. A
  // kind that wants an error instead replaces this hook.
  static boolean value_unbound_match(const V&) { return FALSE; }

protected:
  void encode_text_header(Text_Buf& text_buf) const;
  void decode_text_header(Text_Buf& text_buf);

  void log_list() const;
};

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::name() -> const char* {
  return D::type_name();
}

// The caller must have the matching union member ready or set it up next, because clean_up later
// trusts the selection to decide what to free.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::select(template_sel new_selection) -> void {
  Base::set_selection(new_selection);
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::operator=(template_sel other_value) -> TemplateCore& {
  // Checked before clean_up, so a selection that is refused here leaves the old content in place.
  Base::check_single_selection(other_value);
  clean_up();
  Base::set_selection(other_value);
  return *this;
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::operator=(const V& other_value) -> TemplateCore& {
  D::spec_assign_value(*this, other_value);
  return *this;
}

// The old content is released before the optional is examined, so an unbound optional raises with
// the template already uninitialized.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::operator=(const OPTIONAL<V>& other_value) -> TemplateCore& {
  clean_up();
  switch (other_value.get_selection()) {
    case OPTIONAL_PRESENT:
      D::spec_from_value(*this, (const V&)other_value);
      break;
    case OPTIONAL_OMIT:
      Base::set_selection(OMIT_VALUE);
      break;
    default:
      TTCN_error(D::texts.assign_unbound_optional, name());
  }
  return *this;
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::operator=(const TemplateCore& other_value) -> TemplateCore& {
  // Without this test a self-assignment would free the content and then try to copy from it.
  if (&other_value != this) {
    clean_up();
    copy_template(other_value);
  }
  return *this;
}

// Builds a deep copy, except for a dynamic match, which is shared. It does not release anything
// first, so the target must hold no content: the copy constructor starts empty and operator= calls
// clean_up before it.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::copy_template(const TemplateCore& other_value) -> void {
  switch (other_value.template_selection) {
    case SPECIFIC_VALUE:
      D::spec_copy(*this, other_value);
      break;
    case OMIT_VALUE:
    case ANY_VALUE:
    case ANY_OR_OMIT:
      break;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
    case CONJUNCTION_MATCH:
      value_list.n_values = other_value.value_list.n_values;
      // The new elements start uninitialized, which meets copy_template's own precondition when
      // each one is filled.
      value_list.list_value = new D[value_list.n_values];
      for (unsigned int i = 0; i < value_list.n_values; i++)
        value_list.list_value[i].copy_template(other_value.value_list.list_value[i]);
      break;
    case IMPLICATION_MATCH:
      implication_.precondition = new D(*other_value.implication_.precondition);
      implication_.implied_template = new D(*other_value.implication_.implied_template);
      break;
    case DYNAMIC_MATCH:
      dyn_match = other_value.dyn_match;
      // The matcher is not duplicated; this count keeps it alive until the last template that uses
      // it is cleaned up.
      dyn_match->ref_count++;
      break;
    default:
      TTCN_error(D::texts.copy_uninit, name());
  }
  // Done last, so that if a step above raises, the core has not yet marked the content as valid
  // and will not free a half-built copy. Passing the whole template rather than its selection also
  // carries over the ifpresent flag.
  Base::set_selection(other_value);
}

// Releases whatever the selection says is held, then marks the template uninitialized, so a second
// call finds nothing to free. The ifpresent flag is left as it was.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::clean_up() -> void {
  switch (template_selection) {
    case SPECIFIC_VALUE:
      D::spec_clean(*this);
      break;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
    case CONJUNCTION_MATCH:
      delete[] value_list.list_value;
      break;
    case IMPLICATION_MATCH:
      delete implication_.precondition;
      delete implication_.implied_template;
      break;
    case DYNAMIC_MATCH:
      // With an original and one copy the count is 2: the first clean_up brings it to 1 and frees
      // nothing, the second brings it to 0 and deletes the matcher and the struct.
      if (--dyn_match->ref_count == 0) {
        delete dyn_match->ptr;
        delete dyn_match;
      }
      break;
    default:
      break;
  }
  template_selection = UNINITIALIZED_TEMPLATE;
}

// Unbound values are diverted to the kind's hook here, so match_bound and spec_match can rely on a
// bound value.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::match(const V& other_value, boolean legacy) const -> boolean {
  if (!other_value.is_bound()) return D::value_unbound_match(other_value);
  return match_bound(other_value, legacy);
}

// The ifpresent flag plays no part here, since it only matters for an omitted field, which
// match_omit answers.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::match_bound(const V& other_value, boolean legacy) const -> boolean {
  switch (template_selection) {
    case SPECIFIC_VALUE:
      return D::spec_match(*this, other_value, legacy);
    case OMIT_VALUE:
      return FALSE;
    // Both accept every bound value; they differ in match_omit, where only ANY_OR_OMIT answers
    // true.
    case ANY_VALUE:
    case ANY_OR_OMIT:
      return TRUE;
    case VALUE_LIST:
    case COMPLEMENTED_LIST: {
      const boolean element_flag = D::texts.list_elements_get_flag ? legacy : FALSE;
      // The first element that matches decides: true for a value list, false for a complement.
      // Against the complement of (1, 2), the value 2 matches at index 1 and gives false, while 3
      // matches nothing and the return after the loop gives true. An empty list therefore matches
      // nothing and an empty complement matches everything.
      for (unsigned int i = 0; i < value_list.n_values; i++)
        if (value_list.list_value[i].match(other_value, element_flag)) return template_selection == VALUE_LIST;
      return template_selection == COMPLEMENTED_LIST;
    }
    case CONJUNCTION_MATCH:
      // Stops at the first element that fails, so an empty conjunction matches every value. The
      // elements are matched without the caller's legacy flag.
      for (unsigned int i = 0; i < value_list.n_values; i++)
        if (!value_list.list_value[i].match(other_value)) return FALSE;
      return TRUE;
    case IMPLICATION_MATCH:
      // A value that fails the precondition matches at once, and the implied template is then not
      // consulted.
      return !implication_.precondition->match(other_value) || implication_.implied_template->match(other_value);
    case DYNAMIC_MATCH:
      return dyn_match->ptr->match(other_value);
    default:
      TTCN_error(D::texts.match_uninit, name());
  }
  return FALSE;
}

// A template whose selection is uninitialized still counts as bound when its ifpresent flag is
// set.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::is_bound() const -> boolean {
  if (template_selection == UNINITIALIZED_TEMPLATE && !is_ifpresent) return FALSE;
  return TRUE;
}

// The ifpresent flag alone rules out a value, because such a template also accepts omit. Whether
// the parts of a specific value are themselves values is left to the kind.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::is_value() const -> boolean {
  if (template_selection != SPECIFIC_VALUE || is_ifpresent) return FALSE;
  return D::spec_is_value(*this);
}

// Guards the conversion of a template to a value. Unlike is_value it looks only at the outer
// selection and flag, not into the content.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::check_valueof() const -> void {
  if (template_selection != SPECIFIC_VALUE || is_ifpresent) TTCN_error(D::texts.valueof_nonspecific, name());
}

// Turns the template into a list of uninitialized elements, to be filled through list_item.
// Matching a bound value against an element that was left unfilled raises match_uninit.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::set_type(template_sel template_type, unsigned int list_length) -> void {
  const boolean valid =
      template_type == VALUE_LIST || template_type == COMPLEMENTED_LIST || template_type == CONJUNCTION_MATCH;
  // Decides what a bad selection leaves behind: raised here, the old content survives; raised
  // after clean_up, the template is uninitialized.
  if (D::texts.set_type_checks_first && !valid) TTCN_error(D::texts.set_type_invalid, name());
  clean_up();
  if (!valid) TTCN_error(D::texts.set_type_invalid, name());
  Base::set_selection(template_type);
  value_list.n_values = list_length;
  value_list.list_value = new D[list_length];
}

// Gives write access to an element although the method is const, because the array is reached
// through a pointer.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::list_item(unsigned int list_index) const -> D& {
  if (template_selection != VALUE_LIST && template_selection != COMPLEMENTED_LIST &&
      template_selection != CONJUNCTION_MATCH)
    TTCN_error(D::texts.list_item_nonlist, name());
  // The index is unsigned, so a negative argument arrives as a very large number and is refused
  // here too. A list of 3 accepts 0 to 2.
  if (list_index >= value_list.n_values) TTCN_error(D::texts.list_item_overflow, name());
  return value_list.list_value[list_index];
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::log() const -> void {
  switch (template_selection) {
    case SPECIFIC_VALUE:
      D::spec_log(*this);
      break;
    case COMPLEMENTED_LIST:
      TTCN_Logger::log_event_str("complement");
      log_list();
      break;
    case CONJUNCTION_MATCH:
      TTCN_Logger::log_event_str("conjunct");
      log_list();
      break;
    case VALUE_LIST:
      log_list();
      break;
    case IMPLICATION_MATCH:
      implication_.precondition->log();
      TTCN_Logger::log_event_str(" implies ");
      implication_.implied_template->log();
      break;
    case DYNAMIC_MATCH:
      TTCN_Logger::log_event_str("@dynamic template");
      break;
    default:
      Base::log_generic();
      break;
  }
  // Decided at compile time because only bases with a length restriction have log_restricted; a
  // plain call would not compile for the others.
  if constexpr (std::is_base_of<Restricted_Length_Template, Base>::value) Base::log_restricted();
  Base::log_ifpresent();
}

// For an integer value 5 and the value list (1, 5) this writes "5 with (1, 5) matched".
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::log_match_plain(const V& match_value, boolean matched) const -> void {
  match_value.log();
  TTCN_Logger::log_event_str(" with ");
  log();
  TTCN_Logger::log_event_str(matched ? " matched" : " unmatched");
}

// Writes the header, then the content in the order decode_text reads it: for a list the count,
// then each element with its own header. The two methods must change together.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::encode_text(Text_Buf& text_buf) const -> void {
  encode_text_header(text_buf);
  switch (template_selection) {
    case SPECIFIC_VALUE:
      D::spec_encode_text(*this, text_buf);
      break;
    case OMIT_VALUE:
    case ANY_VALUE:
    case ANY_OR_OMIT:
      break;
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      text_buf.push_int(value_list.n_values);
      for (unsigned int i = 0; i < value_list.n_values; i++) value_list.list_value[i].encode_text(text_buf);
      break;
    default:
      TTCN_error(D::texts.text_enc_uninit, name());
  }
}

// Replaces the template by the one in the buffer. The header supplies the selection, which then
// tells which content follows.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::decode_text(Text_Buf& text_buf) -> void {
  clean_up();
  decode_text_header(text_buf);
  switch (template_selection) {
    case SPECIFIC_VALUE:
      D::spec_decode_text(*this, text_buf);
      break;
    case OMIT_VALUE:
    case ANY_VALUE:
    case ANY_OR_OMIT:
      break;
    case VALUE_LIST:
    case COMPLEMENTED_LIST: {
      const int count = text_buf.pull_int().get_val();
      // A negative count can only come from a corrupted buffer: refuse it rather than
      // allocate from it.
      if (count < 0) {
        // The header has already set a list selection but no array exists yet. Without this reset,
        // the destructor would delete[] a pointer that was never set.
        template_selection = UNINITIALIZED_TEMPLATE;
        TTCN_error(D::texts.text_dec_unknown_selection, name());
      }
      value_list.n_values = count;
      value_list.list_value = new D[count];
      for (int i = 0; i < count; i++) value_list.list_value[i].decode_text(text_buf);
      break;
    }
    default:
      // The header may have named a selection that owns content, such as an implication, for which
      // nothing was built. Resetting it keeps clean_up from freeing pointers that do not exist.
      template_selection = UNINITIALIZED_TEMPLATE;
      TTCN_error(D::texts.text_dec_unknown_selection, name());
  }
}

// Answers whether an omitted optional field is accepted. Specific values, ANY_VALUE, conjunctions
// and dynamic matches are not, unless the ifpresent flag is set.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::match_omit(boolean legacy) const -> boolean {
  if (is_ifpresent) return TRUE;
  switch (template_selection) {
    case OMIT_VALUE:
    case ANY_OR_OMIT:
      return TRUE;
    case IMPLICATION_MATCH:
      return !implication_.precondition->match_omit() || implication_.implied_template->match_omit();
    case VALUE_LIST:
    case COMPLEMENTED_LIST:
      // Only under the legacy flag do the list elements count. The value list (omit, 5) then
      // accepts omit and the complement of the same list refuses it; without the flag both refuse.
      // The elements are asked without the flag, so a list nested inside a list does not look at
      // its own elements.
      if (legacy) {
        for (unsigned int i = 0; i < value_list.n_values; i++)
          if (value_list.list_value[i].match_omit()) return template_selection == VALUE_LIST;
        return template_selection == COMPLEMENTED_LIST;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::is_present(boolean legacy) const -> boolean {
  // Needed before the negation: an uninitialized template without ifpresent does not match omit
  // and would otherwise be reported as present.
  if (template_selection == UNINITIALIZED_TEMPLATE) return FALSE;
  return !match_omit(legacy);
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::set_param_common(Module_Param& param) -> boolean {
  switch (param.get_type()) {
    case Module_Param::MP_Omit:
      *this = OMIT_VALUE;
      return TRUE;
    case Module_Param::MP_Any:
      *this = ANY_VALUE;
      return TRUE;
    case Module_Param::MP_AnyOrNone:
      *this = ANY_OR_OMIT;
      return TRUE;
    case Module_Param::MP_List_Template:
    case Module_Param::MP_ComplementList_Template:
    case Module_Param::MP_ConjunctList_Template: {
      // The list is built aside and assigned once complete, so an element that raises leaves this
      // template as it was. Each element goes through set_param, so lists may nest.
      D temp;
      const template_sel kind = param.get_type() == Module_Param::MP_List_Template           ? VALUE_LIST
                                : param.get_type() == Module_Param::MP_ConjunctList_Template ? CONJUNCTION_MATCH
                                                                                             : COMPLEMENTED_LIST;
      temp.set_type(kind, param.get_size());
      for (size_t i = 0; i < param.get_size(); i++) temp.list_item(i).set_param(*param.get_elem(i));
      *this = temp;
      return TRUE;
    }
    case Module_Param::MP_Implication_Template: {
      // Element 0 is the precondition and element 1 the implied template. The temporary D built
      // from them owns both; the assignment copies them deeply and the temporary then deletes its
      // own pair.
      D* precondition = new D;
      precondition->set_param(*param.get_elem(0));
      D* implied_template = new D;
      implied_template->set_param(*param.get_elem(1));
      *this = D(precondition, implied_template);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The common selections are tried first, and only what set_param_common declines reaches the
// kind's hook.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_TEMPLATE, D::texts.param_word);
  if (!set_param_common(param)) D::spec_set_param(*this, param);
  // Set last, because the assignments made while the content is set can overwrite the flag.
  is_ifpresent = param.get_ifpresent();
}

// Returns quietly when the template meets the restriction and raises otherwise. An uninitialized
// template passes.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::check_restriction(template_res t_res, const char* t_name, boolean legacy) const
    -> void {
  if (template_selection == UNINITIALIZED_TEMPLATE) return;
  // When a name is passed, the value restriction is checked as the omit restriction, so an
  // OMIT_VALUE template passes with a name and raises without one. The hook and the error text
  // still receive the original t_res.
  switch ((t_name && t_res == TR_VALUE) ? TR_OMIT : t_res) {
    case TR_OMIT:
      if (D::texts.omit_restriction_lenient) {
        if (template_selection == OMIT_VALUE) return;
      } else {
        // For these kinds a specific value passes here without a call to spec_check_restriction.
        if (!is_ifpresent && (template_selection == OMIT_VALUE || template_selection == SPECIFIC_VALUE)) return;
        break;
      }
      // the composite kinds check the rest as under the value restriction
      [[fallthrough]];
    case TR_VALUE:
      if (!is_ifpresent && template_selection == SPECIFIC_VALUE) {
        D::spec_check_restriction(*this, t_res, t_name ? t_name : name());
        return;
      }
      break;
    case TR_PRESENT:
      // Under the present restriction it is enough that omit is not accepted, so ANY_VALUE passes
      // while ANY_OR_OMIT and anything with ifpresent raise.
      if (!match_omit(legacy)) return;
      break;
    default:
      return;
  }
  TTCN_error("Restriction `%s' on template of type %s violated.", Base::get_res_name(t_res), t_name ? t_name : name());
}

// The value is read after the old content is gone, so it must not refer to something inside that
// content.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::spec_assign_value(TemplateCore& self, const V& v) -> void {
  self.clean_up();
  D::spec_from_value(self, v);
}

// The base is known at compile time, so encoding and decoding choose the same header form for a
// given type. Record-of kinds use the form that includes permutations; changing one side alone
// would shift everything read after it.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::encode_text_header(Text_Buf& text_buf) const -> void {
  if constexpr (std::is_base_of<Record_Of_Template, Base>::value)
    Base::encode_text_permutation(text_buf);
  else
    Base::encode_text_base(text_buf);
}

template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::decode_text_header(Text_Buf& text_buf) -> void {
  if constexpr (std::is_base_of<Record_Of_Template, Base>::value)
    Base::decode_text_permutation(text_buf);
  else
    Base::decode_text_base(text_buf);
}

// Writes the elements as "(1, 2)", and an empty list as "()". The caller has to make sure that the
// selection is one of the three list kinds.
template <class D, class V, class Spec, class Base>
auto TemplateCore<D, V, Spec, Base>::log_list() const -> void {
  TTCN_Logger::log_char('(');
  for (unsigned int i = 0; i < value_list.n_values; i++) {
    if (i > 0) TTCN_Logger::log_event_str(", ");
    value_list.list_value[i].log();
  }
  TTCN_Logger::log_char(')');
}

}  // namespace kit

#endif
