// Record and set templates: the specific value holds one template per field (an optional field's
// template can itself be omit). Everything else is the common template core.
//
// A concrete template class names the fields as its value class does:
//   class CriticalityDiagnostics_template
//       : public kit::RecordTemplate<CriticalityDiagnostics_template, CriticalityDiagnostics> {
//   public:
//     using RecordTemplate::RecordTemplate;
//     using RecordTemplate::operator=;
//     KIT_FIELD(0, procedureCode)
//     ...
//   };
// Records without fields take EmptyRecordTemplate<Info> as it is.
#ifndef KIT_RECORD_TEMPLATE_HH
#define KIT_RECORD_TEMPLATE_HH

#include "record.hh"
#include "template_core.hh"

#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {

// The texts of the record and set templates, which differ only in their parameter word.
constexpr TemplateTexts record_template_texts(const char* param_word) {
  // Filled by position in the member order of TemplateTexts: ten messages that each take the type
  // name through %s, then the parameter word, then three flags. An inserted or moved entry would
  // shift those after it.
  return {"Creating a template of type %s from an unbound optional field.",
          "Assignment of an unbound optional field to a template of type %s.",
          "Copying an uninitialized/unsupported template of type %s.",
          "Matching an uninitialized/unsupported template of type %s.",
          "Performing a valueof or send operation on a non-specific template of type %s.",
          "Setting an invalid list for a template of type %s.",
          "Accessing a list element of a non-list template of type %s.",
          "Index overflow in a value list template of type %s.",
          "Text encoder: Encoding an uninitialized/unsupported template of type %s.",
          "Text decoder: An unknown/unsupported selection was received in a template of type %s.",
          param_word,
          true,
          true,
          true};
}

// Field templates of our own kinds can set implicit omit; the runtime's built-in ones cannot.
template <class T, class = void>
struct has_set_implicit_omit : std::false_type {};
// Selected when the call compiles for a modifiable field template;
// RecordTemplate::set_implicit_omit uses the result to decide whether to go down into the field.
template <class T>
struct has_set_implicit_omit<T, std::void_t<decltype(std::declval<T&>().set_implicit_omit())>> : std::true_type {};

// Declared without a body, so a field list that is not a std::tuple stops at compile time.
template <class Fields>
struct field_templates;
template <class... F>
struct field_templates<std::tuple<F...>> {
  using type = std::tuple<template_of_t<F>...>;
};

// The specific value of a record template: one template per field in declaration order, each
// uninitialised until it is set.
template <class V>
using record_single_value = typename field_templates<typename V::field_types>::type;

// The core holds a pointer to the tuple of field templates, which this class owns. set_specific,
// spec_copy, spec_decode_text and copy_value_into allocate it and spec_clean deletes it, so it may
// be followed only while the selection is SPECIFIC_VALUE. The concrete class is passed as D, so
// that the core and spec_set_param can reach it.
template <class D, class V>
class RecordTemplate : public TemplateCore<D, V, record_single_value<V>*> {
  using Core = TemplateCore<D, V, record_single_value<V>*>;
  using Info = typename V::info;
  using field_types = typename V::field_types;
  static constexpr size_t n_fields = V::n_fields;

  template <size_t I>
  static constexpr bool optional_at = is_optional_field_v<std::tuple_element_t<I, field_types>>;

public:
  using single_value_struct = record_single_value<V>;
  using value_type = V;
  using Core::Core;
  using Core::operator=;
  using Core::template_selection;

  // The wording is chosen at compile time from the value class, so records and sets share all the
  // code here.
  static constexpr TemplateTexts texts = record_template_texts(V::is_set ? "set template" : "record template");
  static const char* type_name();

  RecordTemplate() {}
  RecordTemplate(const RecordTemplate&) = default;
  RecordTemplate& operator=(const RecordTemplate&) = default;

  // Writing a field makes the template a specific value; the other fields of a "?" or "*"
  // template stay free.
  template <size_t I>
  auto& field() {
    // Has to run before the tuple is read, since other selections have none. On a template that is
    // already specific it changes nothing.
    set_specific();
    return std::get<I>(*this->single_value);
  }
  template <size_t I>
  const auto& field() const {
    // Reading through a const template cannot convert it, so a selection without field templates
    // is an error that names the field.
    if (template_selection != SPECIFIC_VALUE)
      TTCN_error("Accessing field %s of a non-specific template of type %s.", Info::fields[I].name, type_name());
    return std::get<I>(*this->single_value);
  }

  // Makes the template a specific value if it is not one yet. Existing field templates are left
  // alone when it already is.
  void set_specific();

  // Replaces the whole template with one built from the value. Unbound fields are accepted and
  // leave their field templates uninitialised.
  void copy_value(const V& other_value);

  // A specific value is bound when one of its field templates is (an omit one included).
  boolean is_bound() const;

  // Needs a template that passes check_valueof(). Field templates without a value leave their
  // fields as a new V has them.
  V valueof() const;

  // Counts the fields that are there; it needs a specific value, or a value list whose
  // alternatives all have one size.
  int size_of() const;

  // Turns unset optional fields into omit, also inside nested field templates that offer the same
  // function.
  void set_implicit_omit();

  // Compact verbosity reports only the fields that do not match, each under its path in the
  // runtime's match path; full verbosity writes every field.
  void log_match(const V& match_value, boolean legacy = FALSE) const;

  // Hooks of the template core.
  static void spec_copy(Core& self, const Core& other);
  // Deletes the tuple and with it the field templates. The pointer is not reset, so the caller
  // must set a new state before single_value is used again.
  static void spec_clean(Core& self) { delete self.single_value; }

  // The value's fields in order, the first failing field deciding; a field must be bound (an
  // optional one omit or present), an omitted one is matched against omit.
  static boolean spec_match(const Core& self, const V& other_value, boolean legacy);
  static boolean spec_is_value(const Core& self);
  static void spec_log(const Core& self);
  static void spec_encode_text(const Core& self, Text_Buf& text_buf);
  static void spec_decode_text(Core& self, Text_Buf& text_buf);
  static void spec_from_value(Core& self, const V& other_value);

  // A value list sets field templates by position ("-" leaves one alone), an assignment list by
  // name; neither clears the template first, so fields it does not reach keep their templates.
  static void spec_set_param(Core& self, Module_Param& param);

  // A specific value that passes the restriction passes only when every field template does,
  // checked under a name (so the value restriction lets an omitted field through).
  static void spec_check_restriction(const Core& self, template_res t_res, const char* t_name);

private:
  // Builds the specific value from a value as it is: unbound fields leave their templates
  // uninitialised, omitted ones become omit. Nothing here raises.
  static void copy_value_into(Core& self, const V& other_value);

  template <class F, size_t... I>
  static void each_index_(F& f, std::index_sequence<I...>) {
    (f(std::integral_constant<size_t, I>()), ...);
  }
  // Calls f once for each field index, from 0 upwards. The index arrives as a
  // std::integral_constant, so its type carries the number and a lambda can use decltype(i)::value
  // as a template argument.
  template <class F>
  static void each_index(F&& f) {
    // f is passed on as one named object, so all the calls share whatever the callable has
    // captured.
    each_index_(f, std::make_index_sequence<n_fields>());
  }

  // f(index, field template) for every field template of the specific value, in order.
  template <class Self, class F>
  static void each_field(Self& self, F&& f) {
    // Follows single_value without a test; callers make sure that the selection is specific or
    // that the tuple has just been allocated.
    each_index([&](auto i) { f(i, std::get<decltype(i)::value>(*self.single_value)); });
  }
  template <class F>
  static void each_field_pair(Core& self, const Core& other, F&& f) {
    // Pairs the field templates of two specific values by index, so both tuples must exist before
    // the call.
    each_index([&](auto i) {
      constexpr size_t I = decltype(i)::value;
      f(std::get<I>(*self.single_value), std::get<I>(*other.single_value));
    });
  }
  // Whether pred(index, field template) holds for every field template, stopping at the first
  // that fails.
  template <class P, size_t... I>
  static bool all_fields_(const Core& self, P& pred, std::index_sequence<I...>) {
    // The fold over && runs from left to right and stops at the first false: if the second of
    // three fields fails, the third is not looked at.
    return (pred(std::integral_constant<size_t, I>(), std::get<I>(*self.single_value)) && ...);
  }
  template <class P>
  static bool all_fields(const Core& self, P&& pred) {
    return all_fields_(self, pred, std::make_index_sequence<n_fields>());
  }
};

template <class D, class V>
auto RecordTemplate<D, V>::type_name() -> const char* {
  return V::type_name();
}

template <class D, class V>
auto RecordTemplate<D, V>::set_specific() -> void {
  // Returning here is what keeps the other fields when several are written one after another.
  if (template_selection == SPECIFIC_VALUE) return;
  // Read before clean_up() and select() change the state, as it decides below how the fields are
  // filled.
  const template_sel old_selection = template_selection;
  this->clean_up();
  this->single_value = new single_value_struct;
  this->select(SPECIFIC_VALUE);
  if (old_selection == ANY_VALUE || old_selection == ANY_OR_OMIT) {
    // A "?" record also accepts values whose optional fields are omitted, so these fields need
    // "*"; with "?" they would demand a present value. Mandatory fields get "?". After other
    // selections, such as omit, the fields stay uninitialised.
    each_field(*this, [](auto i, auto& ft) { ft = optional_at<decltype(i)::value> ? ANY_OR_OMIT : ANY_VALUE; });
  }
}

template <class D, class V>
auto RecordTemplate<D, V>::copy_value(const V& other_value) -> void {
  // copy_value_into allocates a new tuple without freeing the old one, so the template has to be
  // cleared first.
  this->clean_up();
  copy_value_into(*this, other_value);
}

template <class D, class V>
auto RecordTemplate<D, V>::is_bound() const -> boolean {
  // An uninitialised template with the ifpresent flag passes this test and counts as bound on the
  // next line. List templates ignore the flag here.
  if (template_selection == UNINITIALIZED_TEMPLATE && !this->is_ifpresent) return FALSE;
  if (template_selection != SPECIFIC_VALUE) return TRUE;
  // Asks whether all fields are unbound and negates the answer, which lets the search stop at the
  // first bound field.
  return !all_fields(*this, [](auto, const auto& ft) { return !ft.is_bound(); });
}

template <class D, class V>
auto RecordTemplate<D, V>::valueof() const -> V {
  // Guards the loop below, which reads the field templates directly.
  this->check_valueof();
  V ret_val;
  each_field(*this, [&ret_val](auto i, const auto& ft) {
    auto& f = ret_val.template field<decltype(i)::value>();
    if constexpr (optional_at<decltype(i)::value>) {
      // Tested before valueof(), because an omit template has no value to return; the omission is
      // carried into the result instead.
      if (ft.is_omit()) {
        f = OMIT_VALUE;
        return;
      }
    }
    if (ft.is_bound()) f = ft.valueof();
  });
  return ret_val;
}

template <class D, class V>
auto RecordTemplate<D, V>::size_of() const -> int {
  // With ifpresent the whole record may be omitted, so its number of fields is not definite.
  if (this->is_ifpresent)
    TTCN_error("Performing sizeof() operation on a template of type %s which has an ifpresent attribute.", type_name());
  switch (template_selection) {
    case SPECIFIC_VALUE: {
      int size = 0;
      each_field(*this, [&size](auto i, const auto& ft) {
        // Mandatory fields count whatever their templates hold, and optional ones only when
        // present. Three mandatory and two optional fields, one of them omitted, give 4.
        if constexpr (optional_at<decltype(i)::value>)
          size += ft.is_present() ? 1 : 0;
        else
          ++size;
      });
      return size;
    }
    case VALUE_LIST: {
      if (this->value_list.n_values < 1)
        TTCN_error("Internal error: Performing sizeof() operation on a template of type %s containing an empty list.",
                   type_name());
      // The first alternative sets the size, and one that differs raises an error, since the
      // answer would depend on which alternative applies.
      const int size = this->value_list.list_value[0].size_of();
      for (unsigned int i = 1; i < this->value_list.n_values; i++)
        if (this->value_list.list_value[i].size_of() != size)
          TTCN_error(
              "Performing sizeof() operation on a template of type %s containing a value list with different "
              "sizes.",
              type_name());
      return size;
    }
    case OMIT_VALUE:
      TTCN_error("Performing sizeof() operation on a template of type %s containing omit value.", type_name());
    case ANY_VALUE:
    case ANY_OR_OMIT:
      TTCN_error("Performing sizeof() operation on a template of type %s containing */? value.", type_name());
    case COMPLEMENTED_LIST:
      TTCN_error("Performing sizeof() operation on a template of type %s containing complemented list.", type_name());
    case CONJUNCTION_MATCH:
      TTCN_error("Performing sizeof() operation on a template of type %s containing a conjunction list match.",
                 type_name());
    case IMPLICATION_MATCH:
      TTCN_error("Performing sizeof() operation on a template of type %s containing an implication match.",
                 type_name());
    case DYNAMIC_MATCH:
      TTCN_error("Performing sizeof() operation on a template of type %s containing a dynamic match.", type_name());
    default:
      TTCN_error("Performing sizeof() operation on an uninitialized/unsupported template of type %s.", type_name());
  }
  // Control does not get here: each case above returns or ends in an error.
  return 0;
}

template <class D, class V>
auto RecordTemplate<D, V>::set_implicit_omit() -> void {
  if (template_selection != SPECIFIC_VALUE) return;
  each_field(*this, [](auto i, auto& ft) {
    using FT = std::remove_reference_t<decltype(ft)>;
    // An unset optional field becomes omit and is finished, as there is nothing inside it to
    // visit.
    if constexpr (optional_at<decltype(i)::value>) {
      if (!ft.is_bound()) {
        ft = OMIT_VALUE;
        return;
      }
    } else if (!ft.is_bound()) {
      // An unset mandatory field cannot be omitted, so it stays uninitialised and is not entered.
      return;
    }
    // Only fields that are already set are entered. With a set mandatory record b that has an
    // unset optional field c, this call is what makes b.c omit.
    if constexpr (has_set_implicit_omit<FT>::value) ft.set_implicit_omit();
  });
}

template <class D, class V>
auto RecordTemplate<D, V>::log_match(const V& match_value, boolean legacy) const -> void {
  if (TTCN_Logger::get_matching_verbosity() == TTCN_Logger::VERBOSITY_COMPACT) {
    if (this->match(match_value, legacy)) {
      TTCN_Logger::print_logmatch_buffer();
      TTCN_Logger::log_event_str(" matched");
    } else if (template_selection == SPECIFIC_VALUE) {
      // The length of the path to this record. Each failing field adds its name and is cut back to
      // this length, so that the next field does not appear nested under it.
      const size_t previous_size = TTCN_Logger::get_logmatch_buffer_len();
      each_field(*this, [&](auto i, const auto& ft) {
        constexpr size_t I = decltype(i)::value;
        const char* name = Info::fields[I].name;
        const auto& f = match_value.template field<I>();
        if constexpr (optional_at<I>) {
          if (f.ispresent()) {
            // The return leaves the lambda for this field only: a matching field logs nothing, and
            // the loop goes on with the next one.
            if (ft.match(f(), legacy)) return;
            TTCN_Logger::log_logmatch_info(".%s", name);
            ft.log_match(f(), legacy);
          } else {
            // An omitted field has no value to compare, so the field template is asked whether it
            // accepts omission.
            if (ft.match_omit(legacy)) return;
            // There is no deeper value to go into, so the line is completed here with the path,
            // the field template and the result.
            TTCN_Logger::log_logmatch_info(".%s := omit with ", name);
            TTCN_Logger::print_logmatch_buffer();
            ft.log();
            TTCN_Logger::log_event_str(" unmatched");
          }
        } else {
          if (ft.match(f, legacy)) return;
          TTCN_Logger::log_logmatch_info(".%s", name);
          ft.log_match(f, legacy);
        }
        TTCN_Logger::set_logmatch_buffer_len(previous_size);
      });
    } else {
      TTCN_Logger::print_logmatch_buffer();
      // Without field templates there is nothing to go through; the known mismatch is logged for
      // the template as a whole.
      this->log_match_plain(match_value, FALSE);
    }
    return;
  }
  if (template_selection == SPECIFIC_VALUE) {
    TTCN_Logger::log_event_str("{ ");
    each_field(*this, [&](auto i, const auto& ft) {
      constexpr size_t I = decltype(i)::value;
      // The separator goes before every field but the first, so none is left over at the end.
      if (I > 0) TTCN_Logger::log_event_str(", ");
      TTCN_Logger::log_event_str(Info::fields[I].name);
      TTCN_Logger::log_event_str(" := ");
      const auto& f = match_value.template field<I>();
      if constexpr (optional_at<I>) {
        if (f.ispresent()) {
          ft.log_match(f(), legacy);
        } else {
          TTCN_Logger::log_event_str("omit with ");
          ft.log();
          // The value side is just the word omit here, so the outcome has to be added by hand; for
          // a present field log_match takes care of it.
          TTCN_Logger::log_event_str(ft.match_omit(legacy) ? " matched" : " unmatched");
        }
      } else {
        ft.log_match(f, legacy);
      }
    });
    TTCN_Logger::log_event_str(" }");
  } else {
    this->log_match_plain(match_value, this->match(match_value, legacy));
  }
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_copy(Core& self, const Core& other) -> void {
  // The new tuple replaces the pointer without freeing an old one, so self must own nothing here.
  // Its field templates start uninitialised.
  self.single_value = new single_value_struct;
  each_field_pair(self, other, [](auto& ft, const auto& source) {
    // Copying an uninitialised template is an error, but a partly filled record may be copied.
    // Such fields are skipped and stay uninitialised in the new tuple.
    if (source.get_selection() != UNINITIALIZED_TEMPLATE) ft = source;
  });
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_match(const Core& self, const V& other_value, boolean legacy) -> boolean {
  return all_fields(self, [&](auto i, const auto& ft) {
    constexpr size_t I = decltype(i)::value;
    const auto& f = other_value.template field<I>();
    if constexpr (optional_at<I>) {
      switch (f.get_selection()) {
        case OPTIONAL_PRESENT:
          // The casts make the return statements agree on bool, which the deduced return type of
          // the lambda requires.
          return (bool)ft.match(f(), legacy);
        case OPTIONAL_OMIT:
          return (bool)ft.match_omit(legacy);
        default:
          // An optional field that is neither present nor omitted fails the match, even against
          // "*".
          return false;
      }
    } else {
      // The bound test comes first, so a field template is not asked to match a value that is not
      // there.
      return f.is_bound() && ft.match(f, legacy);
    }
  });
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_is_value(const Core& self) -> boolean {
  // An omitted optional field is definite and counts as a value, while "?" or "*" does not. A
  // record with one field set to 1 and an optional one set to omit is therefore a value.
  return all_fields(self, [](auto i, const auto& ft) {
    if constexpr (optional_at<decltype(i)::value>)
      return ft.is_omit() || (bool)ft.is_value();
    else
      return (bool)ft.is_value();
  });
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_log(const Core& self) -> void {
  TTCN_Logger::log_event_str("{ ");
  each_field(self, [](auto i, const auto& ft) {
    if (i > 0) TTCN_Logger::log_event_str(", ");
    // The names are looked up by the same index as the templates, so Info::fields has to list the
    // fields in the order of field_types.
    TTCN_Logger::log_event_str(Info::fields[i].name);
    TTCN_Logger::log_event_str(" := ");
    ft.log();
  });
  TTCN_Logger::log_event_str(" }");
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_encode_text(const Core& self, Text_Buf& text_buf) -> void {
  // Neither a count nor names are written, because the type fixes both. The reader must have the
  // same fields in the same order.
  each_field(self, [&text_buf](auto, const auto& ft) { ft.encode_text(text_buf); });
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_decode_text(Core& self, Text_Buf& text_buf) -> void {
  // The tuple has to exist before the fields can decode into it; they are then read in the order
  // in which spec_encode_text wrote them.
  self.single_value = new single_value_struct;
  each_field(self, [&text_buf](auto, auto& ft) { ft.decode_text(text_buf); });
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_from_value(Core& self, const V& other_value) -> void {
  // Suits a template that holds nothing yet; copy_value is the form that clears old contents
  // first.
  copy_value_into(self, other_value);
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_set_param(Core& self, Module_Param& param) -> void {
  D& target = static_cast<D&>(self);
  switch (param.get_type()) {
    case Module_Param::MP_Value_List:
    case Module_Param::MP_Assignment_List:
      // Each element is set through field(), so the first one reached turns the template into a
      // specific value. A "?" template then keeps "?" or "*" in the fields that the parameter does
      // not reach.
      set_fields_param<Info>(
          param, texts.param_word, type_name(),
          [&target](auto i, Module_Param& elem) { target.template field<decltype(i)::value>().set_param(elem); },
          std::make_index_sequence<n_fields>());
      break;
    default:
      param.type_error(texts.param_word, type_name());
  }
}

template <class D, class V>
auto RecordTemplate<D, V>::spec_check_restriction(const Core& self, template_res t_res, const char* t_name) -> void {
  // Goes through all the field templates; an error for one of them is raised inside its own check.
  each_field(self, [&](auto, const auto& ft) { ft.check_restriction(t_res, t_name, FALSE); });
}

template <class D, class V>
auto RecordTemplate<D, V>::copy_value_into(Core& self, const V& other_value) -> void {
  // The caller must have released an earlier tuple, because the pointer is overwritten here.
  self.single_value = new single_value_struct;
  each_field(self, [&other_value](auto i, auto& ft) {
    const auto& f = other_value.template field<decltype(i)::value>();
    if constexpr (optional_at<decltype(i)::value>) {
      switch (f.get_selection()) {
        case OPTIONAL_PRESENT:
          // A field can be present and still have unbound content. Assigning that content could
          // raise an error, so the field template is left uninitialised.
          if (f().is_bound()) ft = f();
          break;
        case OPTIONAL_OMIT:
          ft = OMIT_VALUE;
          break;
        default:
          break;
      }
    } else if (f.is_bound()) {
      ft = f;
    }
  });
  // The selection is set once the tuple is complete, so it does not announce contents that are
  // still being built.
  self.select(SPECIFIC_VALUE);
}

// The template of a record without fields: a specific value has no content.
template <class Info>
class EmptyRecordTemplate : public TemplateCore<EmptyRecordTemplate<Info>, EmptyRecord<Info>, bool> {
  using Core = TemplateCore<EmptyRecordTemplate<Info>, EmptyRecord<Info>, bool>;
  using V = EmptyRecord<Info>;

public:
  using value_type = V;
  using Core::Core;
  using Core::operator=;
  using Core::template_selection;

  // Uses the shared messages with a parameter word of its own for both records and sets.
  static constexpr TemplateTexts texts = record_template_texts("empty record/set template");
  static const char* type_name() { return Info::descr.name; }

  EmptyRecordTemplate() {}
  EmptyRecordTemplate(const EmptyRecordTemplate&) = default;
  // Selecting the specific value is all the set-up needed, since there are no field templates to
  // allocate.
  EmptyRecordTemplate(null_type) { this->select(SPECIFIC_VALUE); }
  EmptyRecordTemplate& operator=(const EmptyRecordTemplate&) = default;
  EmptyRecordTemplate& operator=(null_type);

  boolean match(null_type, boolean = FALSE) const;
  // A bound value is matched as the empty value.
  boolean match(const V& other_value, boolean = FALSE) const;

  V valueof() const;

  void log_match(const V& match_value, boolean = FALSE) const;

  // Hooks of the template core.
  static void spec_copy(Core&, const Core&) {}
  // Nothing is owned, so copying and cleaning have no work to do; the selection alone carries the
  // state.
  static void spec_clean(Core&) {}
  // Two empty values cannot differ, so a specific value matches. The bound test has already been
  // made by the public match().
  static boolean spec_match(const Core&, const V&, boolean) { return TRUE; }
  static boolean spec_is_value(const Core&) { return TRUE; }
  static void spec_log(const Core&);
  // An empty record adds nothing to the text buffer, and the decoding hook reads nothing back; the
  // two have to stay in step.
  static void spec_encode_text(const Core&, Text_Buf&) {}
  static void spec_decode_text(Core&, Text_Buf&) {}
  static void spec_from_value(Core& self, const V& other_value);
  // Separate from spec_from_value because an assigned template may already hold contents that have
  // to be cleared.
  static void spec_assign_value(Core& self, const V& other_value);
  static void spec_set_param(Core& self, Module_Param& param);
};

template <class Info>
auto EmptyRecordTemplate<Info>::operator=(null_type) -> EmptyRecordTemplate& {
  // The template may hold a value list or another selection, which has to be released before the
  // new one is set.
  this->clean_up();
  this->select(SPECIFIC_VALUE);
  return *this;
}

template <class Info>
auto EmptyRecordTemplate<Info>::match(null_type, boolean) const -> boolean {
  // Matches against a bound empty value made on the spot, so the other selections, such as lists,
  // go through the core as usual. The legacy argument is ignored and FALSE is passed.
  return Core::match_bound(V(NULL_VALUE), FALSE);
}

template <class Info>
auto EmptyRecordTemplate<Info>::match(const V& other_value, boolean) const -> boolean {
  // Needed because the form called next makes a bound value of its own and would no longer see
  // that this one was unbound.
  if (!other_value.is_bound()) return FALSE;
  return match(NULL_VALUE);
}

template <class Info>
auto EmptyRecordTemplate<Info>::valueof() const -> V {
  this->check_valueof();
  // Once the template is known to be specific, the only possible value is the empty one, so
  // nothing is read from the template.
  return V(NULL_VALUE);
}

template <class Info>
auto EmptyRecordTemplate<Info>::log_match(const V& match_value, boolean) const -> void {
  // There are no fields to go through, so both verbosities use the plain form with the result
  // worked out here.
  this->log_match_plain(match_value, match(match_value));
}

template <class Info>
auto EmptyRecordTemplate<Info>::spec_log(const Core&) -> void {
  TTCN_Logger::log_event_str("{ }");
}

template <class Info>
auto EmptyRecordTemplate<Info>::spec_from_value(Core& self, const V& other_value) -> void {
  if (!other_value.is_bound()) TTCN_error("Creating a template from an unbound value of type %s.", type_name());
  // Only the selection is set; nothing is cleared, as this hook builds a template and does not
  // replace one.
  self.select(SPECIFIC_VALUE);
}

template <class Info>
auto EmptyRecordTemplate<Info>::spec_assign_value(Core& self, const V& other_value) -> void {
  // Checked before clean_up(), so a failed assignment leaves the old template as it was.
  if (!other_value.is_bound()) TTCN_error("Assignment of an unbound value of type %s to a template.", type_name());
  self.clean_up();
  self.select(SPECIFIC_VALUE);
}

template <class Info>
auto EmptyRecordTemplate<Info>::spec_set_param(Core& self, Module_Param& param) -> void {
  // Only an empty value list is accepted, written as { }. A list with one item has size 1 and
  // raises the type error, before the old contents are cleared.
  if (param.get_type() != Module_Param::MP_Value_List || param.get_size() > 0)
    param.type_error("empty record/set template", type_name());
  self.clean_up();
  self.select(SPECIFIC_VALUE);
}

}  // namespace kit

#endif
