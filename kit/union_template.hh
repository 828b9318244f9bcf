// Union templates: a specific value chooses one alternative and owns a template of it; every
// other selection follows the common template rules (template_core.hh).
//
// A concrete template names its accessors with the macro of the value class:
//   class PrivateIE__ID_template : public kit::UnionTemplate<PrivateIE__ID_template, PrivateIE__ID> {
//   public:
//     using UnionTemplate::UnionTemplate;
//     using UnionTemplate::operator=;
//     KIT_ALTERNATIVE(1, local, INTEGER)
//     KIT_ALTERNATIVE(2, global, OBJID)
//   };
// The template of an open type over an empty object set has no accessors and can never hold a
// usable specific value.
#ifndef KIT_UNION_TEMPLATE_HH
#define KIT_UNION_TEMPLATE_HH

#include "template_core.hh"
#include "template_of.hh"
#include "union.hh"

namespace kit {

// The specific value: the chosen alternative and its template (owned, of the alternative's
// template class).
template <class Info>
struct UnionSpecific {
  // One-based number of the chosen alternative: row 0 of the alternatives is stored as 1.
  // UNBOUND_VALUE means that none is chosen.
  typename Info::union_selection_type selection;
  // Type-erased because its class depends on selection, which alone tells what to cast it back to.
  // The two fields must change together, or visit_specific would cast to the wrong class.
  void* alternative;
};

// D is the concrete template class and V its value class. The base holds the selection and the
// storage, while this class supplies what depends on the alternatives, through static spec_ hooks
// that receive the base as self. Those hooks read single_value without testing template_selection,
// so they count on being called for a specific value.
template <class D, class V>
class UnionTemplate : public TemplateCore<D, V, UnionSpecific<typename V::info_type>> {
  using Info = typename V::info_type;
  using Core = TemplateCore<D, V, UnionSpecific<Info>>;
  using rows = std::make_index_sequence<V::n_alternatives>;
  template <size_t I>
  using alternative_template = template_of_t<typename V::template alternative_type<I>>;

public:
  using union_selection_type = typename Info::union_selection_type;
  using value_type = V;
  template <int N>
  using value_alternative = typename V::template value_alternative<N>;

  using Core::Core;
  using Core::operator=;
  using Core::match;
  using Core::template_selection;

  // Initialised by position, so an added or moved entry must follow the order TemplateTexts
  // declares.
  static constexpr TemplateTexts texts = {
      "Creating a template of union type %s from an unbound optional field.",
      "Assignment of an unbound optional field to a template of union type %s.",
      "Copying an uninitialized template of union type %s.",
      "Matching an uninitialized template of union type %s.",
      "Performing a valueof or send operation on a non-specific template of union type %s.",
      "Internal error: Setting an invalid list for a template of union type %s.",
      "Internal error: Accessing a list element of a non-list template of union type %s.",
      "Internal error: Index overflow in a value list template of union type %s.",
      "Text encoder: Encoding an uninitialized template of type %s.",
      "Text decoder: Unrecognized selector was received in a template of type %s.",
      "union template",
      true,
      true,
      true};
  static const char* type_name() { return Info::descr.name; }

  UnionTemplate() {}
  // The class has no data members of its own, so the defaulted copy leaves everything to
  // TemplateCore. Declaring it also means that no implicit move exists, and moving a template
  // copies it.
  UnionTemplate(const UnionTemplate&) = default;
  UnionTemplate& operator=(const UnionTemplate&) = default;

  // Choosing an alternative (the non-const accessor): a specific value of another alternative,
  // or any other selection, is replaced by this alternative with a template that is "?" when
  // the template was "?" or "*", and uninitialised otherwise.
  template <size_t I>
  alternative_template<I>& choose() {
    // When the alternative is already the chosen one its template is kept as it is, so repeated
    // access through the accessor adds to earlier settings instead of discarding them.
    if (template_selection != SPECIFIC_VALUE || !holds(this->single_value, I)) {
      // Read before clean_up so that the choice below rests on the selection the template had on
      // entry.
      const template_sel former = template_selection;
      this->clean_up();
      this->single_value.alternative = (former == ANY_VALUE || former == ANY_OR_OMIT)
                                           ? new alternative_template<I>(ANY_VALUE)
                                           : new alternative_template<I>;
      // Stored one-based: choose<1>() writes 2, which visit_specific later turns back into row 1.
      this->single_value.selection = (union_selection_type)(I + 1);
      // Comes last, so the template is marked specific only once the pointer and the selection are
      // both in place.
      this->select(SPECIFIC_VALUE);
    }
    return *static_cast<alternative_template<I>*>(this->single_value.alternative);
  }
  // The read-only counterpart of choose: it never switches the alternative. A non-specific
  // template, even "?", and a specific one holding another alternative both end in an error.
  template <size_t I>
  const alternative_template<I>& chosen() const {
    const char* name = V::template alternative_row<I>().name;
    if (template_selection != SPECIFIC_VALUE)
      TTCN_error("Accessing field %s in a non-specific template of union type %s.", name, type_name());
    // Must precede the cast below, since the pointer itself carries no type to check.
    if (!holds(this->single_value, I))
      TTCN_error("Accessing non-selected field %s in a template of union type %s.", name, type_name());
    return *static_cast<const alternative_template<I>*>(this->single_value.alternative);
  }
  // What KIT_ALTERNATIVE(N, ...) calls.
  template <int N>
  alternative_template<N - 1>& alternative() {
    // Turns the one-based number of the macro into a row: KIT_ALTERNATIVE(1, ...) reaches
    // choose<0>().
    return choose<N - 1>();
  }
  template <int N>
  const alternative_template<N - 1>& alternative() const {
    return chosen<N - 1>();
  }

  boolean ischosen(union_selection_type checksel) const;

  V valueof() const;

  void set_implicit_omit();

  // Compact verbosity logs only the mismatching part under its path (".local"); full verbosity
  // logs the whole structure.
  void log_match(const V& match_value, boolean legacy = FALSE) const;

  // A parameter addressed to an alternative by a name path goes to that alternative's template.
  void set_param(Module_Param& param);

  // Hooks of the template core.
  static void spec_copy(Core& self, const Core& other);
  static void spec_clean(Core& self);
  static boolean spec_match(const Core& self, const V& value, boolean legacy);
  static boolean spec_is_value(const Core& self);
  static void spec_log(const Core& self);
  static void spec_encode_text(const Core& self, Text_Buf& text_buf);
  static void spec_decode_text(Core& self, Text_Buf& text_buf);
  static void spec_from_value(Core& self, const V& value);
  static void spec_set_param(Core& self, Module_Param& param);
  static void spec_check_restriction(const Core& self, template_res t_res, const char* t_name);

private:
  template <class T, class = void>
  struct has_implicit_omit : std::false_type {};
  // Picked when T has a callable set_implicit_omit(); for other classes the substitution fails and
  // the primary template answers false. This lets set_implicit_omit skip alternatives that have no
  // such method.
  template <class T>
  struct has_implicit_omit<T, std::void_t<decltype(std::declval<T&>().set_implicit_omit())>> : std::true_type {};

  static bool holds(const UnionSpecific<Info>& specific, size_t row);

  // f(std::integral_constant<size_t, I>{}, alternative template) for the chosen alternative of a
  // specific value; false when the selection is no alternative's.
  template <class Self, class F>
  static bool visit_specific(Self& self, F&& f) {
    // Looks only at single_value, so the caller must already know that the template is specific.
    // With two alternatives, selection 2 is dispatched as row 1, while selection 3 becomes row 2,
    // matches nothing and returns false.
    const int selection = self.single_value.selection;
    if (selection < 1) return false;
    return union_detail::dispatch((size_t)selection - 1,
                                  [&](auto I) {
                                    using T = alternative_template<decltype(I)::value>;
                                    using P = std::conditional_t<std::is_const<Self>::value, const T*, T*>;
                                    f(I, *static_cast<P>(self.single_value.alternative));
                                  },
                                  rows{});
  }
};

template <class D, class V>
auto UnionTemplate<D, V>::ischosen(union_selection_type checksel) const -> boolean {
  // Asking for "no alternative" is an error of the caller, whatever the template holds.
  if (checksel == Info::UNBOUND_VALUE)
    TTCN_error("Internal error: Performing ischosen() operation on an invalid field of union type %s.", type_name());
  switch (template_selection) {
    case SPECIFIC_VALUE:
      if (this->single_value.selection == Info::UNBOUND_VALUE)
        TTCN_error(
            "Internal error: Invalid selector in a specific value when performing ischosen() operation on a "
            "template of union type %s.",
            type_name());
      return this->single_value.selection == checksel;
    case VALUE_LIST:
      if (this->value_list.n_values < 1)
        TTCN_error(
            "Internal error: Performing ischosen() operation on a template of union type %s containing an "
            "empty list.",
            type_name());
      // A list counts as having an alternative chosen only if every element does. For a list of
      // one "local" and one "global" template the answer is FALSE for both. An empty list was
      // rejected above, as this loop would otherwise answer TRUE for it.
      for (unsigned int i = 0; i < this->value_list.n_values; i++)
        if (!this->value_list.list_value[i].ischosen(checksel)) return FALSE;
      return TRUE;
    // Other selections, "?" and "*" among them, commit to no single alternative, so the answer is
    // FALSE without an error.
    default:
      return FALSE;
  }
}

template <class D, class V>
auto UnionTemplate<D, V>::valueof() const -> V {
  // Has to come first, because visit_specific below reads single_value without looking at the
  // template's selection.
  this->check_valueof();
  V result;
  if (!visit_specific(*this, [&](auto I, const auto& alternative) {
        // select picks the same row in the result and yields the alternative to assign to; the
        // content comes from the alternative's own valueof, so nested templates are converted
        // recursively.
        result.template select<decltype(I)::value>() = alternative.valueof();
      }))
    TTCN_error(
        "Internal error: Invalid selector in a specific value when performing valueof operation on a template "
        "of union type %s.",
        type_name());
  return result;
}

template <class D, class V>
auto UnionTemplate<D, V>::set_implicit_omit() -> void {
  // Value lists and wildcards are left untouched; the call only descends into a chosen
  // alternative.
  if (template_selection != SPECIFIC_VALUE) return;
  visit_specific(*this, [](auto, auto& alternative) {
    if constexpr (has_implicit_omit<std::decay_t<decltype(alternative)>>::value) alternative.set_implicit_omit();
  });
}

template <class D, class V>
auto UnionTemplate<D, V>::log_match(const V& match_value, boolean legacy) const -> void {
  const bool compact = TTCN_Logger::get_matching_verbosity() == TTCN_Logger::VERBOSITY_COMPACT;
  // In compact mode a match ends here, so the code below deals only with mismatches. In full mode
  // the match is not computed up front.
  if (compact && match(match_value, legacy)) {
    TTCN_Logger::print_logmatch_buffer();
    TTCN_Logger::log_event_str(" matched");
    return;
  }
  // Descending makes sense only if both sides hold the same alternative, since selected<i>() reads
  // that alternative from the value. Otherwise the whole value and the whole template are logged
  // side by side further down.
  if (template_selection == SPECIFIC_VALUE && this->single_value.selection == match_value.get_selection()) {
    if (!visit_specific(*this, [&](auto I, const auto& alternative) {
          constexpr size_t i = decltype(I)::value;
          const char* name = V::template alternative_row<i>().name;
          if (compact) {
            // The buffer holds the path to the current field. ".local" is appended for the nested
            // call, and the old length is restored afterwards so that fields logged later do not
            // inherit it.
            const size_t previous_size = TTCN_Logger::get_logmatch_buffer_len();
            TTCN_Logger::log_logmatch_info(".%s", name);
            alternative.log_match(match_value.template selected<i>(), legacy);
            TTCN_Logger::set_logmatch_buffer_len(previous_size);
          } else {
            TTCN_Logger::log_event("{ %s := ", name);
            alternative.log_match(match_value.template selected<i>(), legacy);
            TTCN_Logger::log_event_str(" }");
          }
        })) {
      TTCN_Logger::print_logmatch_buffer();
      TTCN_Logger::log_event_str("<invalid selector>");
    }
    return;
  }
  TTCN_Logger::print_logmatch_buffer();
  match_value.log();
  TTCN_Logger::log_event_str(" with ");
  this->log();
  TTCN_Logger::log_event_str(match(match_value, legacy) ? " matched" : " unmatched");
}

template <class D, class V>
auto UnionTemplate<D, V>::set_param(Module_Param& param) -> void {
  Module_Param_Id* id = param.get_id();
  // The order of the tests matters: a null id is ruled out before the cast, and next_name() is
  // called only on a name path. When any test fails, the parameter is meant for the whole template
  // and goes to the base class.
  if (id != NULL && dynamic_cast<Module_Param_Name*>(id) != NULL && id->next_name()) {
    const char* field = id->get_current_name();
    // Alternatives are reached by name only, so a path part that starts with a digit is reported
    // as an array index.
    if (field[0] >= '0' && field[0] <= '9')
      param.error(
          "Unexpected array index in module parameter, expected a valid field name for union template "
          "type `%s'",
          type_name());
    if (!union_detail::find_first(
            [&](auto I) {
              if (strcmp(V::template alternative_row<decltype(I)::value>().name, field) != 0) return false;
              // The same param is passed on, so the alternative can handle the rest of the path.
              // choose runs first and replaces a different alternative or a non-specific
              // selection.
              choose<decltype(I)::value>().set_param(param);
              return true;
            },
            rows{}))
      param.error("Field `%s' not found in union template type `%s'", field, type_name());
    return;
  }
  Core::set_param(param);
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_copy(Core& self, const Core& other) -> void {
  // Only the number is copied here; the alternative is cloned below, so each template owns its own
  // object and can be deleted independently.
  self.single_value.selection = other.single_value.selection;
  if (!visit_specific(other, [&](auto I, const auto& alternative) {
        self.single_value.alternative = new alternative_template<decltype(I)::value>(alternative);
      }))
    TTCN_error("Internal error: Invalid union selector in a specific value when copying a template of type %s.",
               type_name());
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_clean(Core& self) -> void {
  // Deletion goes through the typed reference, because deleting a void pointer would not run the
  // destructor. An invalid selection is ignored here: nothing is deleted and no error is raised.
  visit_specific(self, [](auto, auto& alternative) { delete &alternative; });
  // The selection is not reset, so the alternative must not be visited again until both fields
  // have been set anew.
  self.single_value.alternative = nullptr;
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_match(const Core& self, const V& value, boolean legacy) -> boolean {
  // Compared first because selected<i>() below is valid only for the alternative the value holds.
  // An unbound value differs from any valid selection and so simply fails to match.
  if (self.single_value.selection != value.get_selection()) return FALSE;
  boolean matched = FALSE;
  if (!visit_specific(self, [&](auto I, const auto& alternative) {
        matched = alternative.match(value.template selected<decltype(I)::value>(), legacy);
      }))
    TTCN_error("Internal error: Invalid selector in a specific value when matching a template of union type %s.",
               type_name());
  return matched;
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_is_value(const Core& self) -> boolean {
  // A chosen alternative is not enough: the template counts as a value only if the alternative's
  // own template does.
  boolean complete = FALSE;
  if (!visit_specific(self, [&](auto, const auto& alternative) { complete = alternative.is_value(); }))
    TTCN_error(
        "Internal error: Invalid selector in a specific value when performing is_value operation on a "
        "template of union type %s.",
        type_name());
  return complete;
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_log(const Core& self) -> void {
  // Gives for instance "{ local := 5 }". An invalid selection is logged as a placeholder instead
  // of an error, so logging can go on.
  if (!visit_specific(self, [](auto I, const auto& alternative) {
        TTCN_Logger::log_event("{ %s := ", V::template alternative_row<decltype(I)::value>().name);
        alternative.log();
        TTCN_Logger::log_event_str(" }");
      }))
    TTCN_Logger::log_event_str("<invalid selector>");
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_encode_text(const Core& self, Text_Buf& text_buf) -> void {
  // The one-based number goes first because spec_decode_text needs it to know which alternative
  // class to create before reading the content.
  text_buf.push_int(self.single_value.selection);
  if (!visit_specific(self, [&](auto, const auto& alternative) { alternative.encode_text(text_buf); }))
    TTCN_error("Internal error: Invalid selector in a specific value when encoding a template of union type %s.",
               type_name());
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_decode_text(Core& self, Text_Buf& text_buf) -> void {
  // Nothing is owned until an alternative is known, so a failure leaves a clean template.
  self.single_value.selection = Info::UNBOUND_VALUE;
  self.single_value.alternative = nullptr;
  const int number = text_buf.pull_int().get_val();
  // Mirrors spec_encode_text: a received 2 is dispatched as row 1 and stored as selection 2 again.
  // Numbers below 1 are refused before the conversion to size_t, where they would wrap round to
  // huge rows.
  if (number < 1 || !union_detail::dispatch((size_t)number - 1,
                                            [&](auto I) {
                                              auto* alternative = new alternative_template<decltype(I)::value>;
                                              // The new object and its selection are stored before
                                              // its content is decoded, so it is already reachable
                                              // through single_value if the nested decoding fails.
                                              self.single_value.alternative = alternative;
                                              self.single_value.selection =
                                                  (union_selection_type)(decltype(I)::value + 1);
                                              alternative->decode_text(text_buf);
                                            },
                                            rows{}))
    TTCN_error("Text decoder: Unrecognized union selector was received for a template of type %s.", type_name());
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_from_value(Core& self, const V& value) -> void {
  // An unbound value has no alternative to visit, which leads to the error below before the
  // template is marked specific.
  if (!value.visit([&](auto I, const auto& alternative) {
        self.single_value.alternative = new alternative_template<decltype(I)::value>(alternative);
        self.single_value.selection = value.get_selection();
      }))
    TTCN_error("Initializing a template with an unbound value of type %s.", type_name());
  // The alternative's template is in place by now; selecting earlier would mark a template as
  // specific without content.
  self.select(SPECIFIC_VALUE);
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_set_param(Core& self, Module_Param& param) -> void {
  switch (param.get_type()) {
    case Module_Param::MP_Value_List:
      // An empty list "{}" changes nothing: the template keeps whatever it held before.
      if (param.get_size() == 0) return;
      param.type_error("union template", type_name());
    case Module_Param::MP_Assignment_List: {
      // A union holds one alternative, so only the last assignment counts: with { local := 1,
      // global := x } just "global" is applied and the earlier element is never looked at.
      Module_Param* last = param.get_size() > 0 ? param.get_elem(param.get_size() - 1) : NULL;
      const char* last_name = last && last->get_id() ? last->get_id()->get_name() : NULL;
      if (last_name == NULL) param.type_error("union template", type_name());
      if (!union_detail::find_first(
              [&](auto I) {
                if (strcmp(V::template alternative_row<decltype(I)::value>().name, last_name) != 0) return false;
                // choose belongs to the derived class while the hook receives the base, hence the
                // cast. The element itself is passed on, not the enclosing list.
                static_cast<D&>(self).template choose<decltype(I)::value>().set_param(*last);
                return true;
              },
              rows{}))
        last->error("Field %s does not exist in type %s.", last_name, type_name());
      break;
    }
    default:
      param.type_error("union template", type_name());
  }
}

template <class D, class V>
auto UnionTemplate<D, V>::spec_check_restriction(const Core& self, template_res t_res, const char* t_name) -> void {
  // The union adds no restriction of its own; the check is handed to the chosen alternative under
  // the same restriction and name.
  if (!visit_specific(self,
                      [&](auto, const auto& alternative) { alternative.check_restriction(t_res, t_name, FALSE); }))
    TTCN_error(
        "Internal error: Invalid selector in a specific value when performing check_restriction operation on "
        "a template of union type %s.",
        type_name());
}

template <class D, class V>
auto UnionTemplate<D, V>::holds(const UnionSpecific<Info>& specific, size_t row) -> bool {
  // row is zero-based and selection one-based, so row 0 is held when selection is 1. The first
  // test keeps UNBOUND_VALUE from being taken for a row, whatever its number.
  return specific.selection != Info::UNBOUND_VALUE && (size_t)specific.selection == row + 1;
}

}  // namespace kit

#endif
