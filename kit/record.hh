// Record and set types: a value holds one field object per field, in declaration order.
// Records without fields (two PFCP messages) are a kind of their own at the end of this file.
//
// A concrete type is an info struct and a small class that names the fields:
//   class CriticalityDiagnostics_template;
//   struct CriticalityDiagnostics_info {
//     using field_types = std::tuple<OPTIONAL<INTEGER>, OPTIONAL<TriggeringMessage>, ...>;
//     static constexpr kit::FieldInfo fields[] = {
//         {"procedureCode", &CriticalityDiagnostics_procedureCode_descr_, true}, ...};
//     static constexpr const kit::Descriptor& descr = CriticalityDiagnostics_descr_;
//     static constexpr unsigned codings = kit::ASN1_CODINGS;
//     static constexpr bool extensible = true;   // optional: an extension marker (default false)
//     static constexpr bool is_set = false;      // optional: a set type (default false)
//     static constexpr bool open_types = false;  // optional: a field holds an open type (default false)
//   };
//   class CriticalityDiagnostics
//       : public kit::Record<CriticalityDiagnostics, CriticalityDiagnostics_info> {
//   public:
//     using Record::Record;
//     using Record::operator=;
//     using template_type = CriticalityDiagnostics_template;
//     KIT_FIELD(0, procedureCode)
//     ...
//   };
//
// Data layout, which the PER and RAW coders build on:
//   - the fields live in one std::tuple of `Info::field_types`: a mandatory field as its value
//     class, an optional one as the runtime's OPTIONAL of it;
//   - `Info::fields[I]` describes field I: TTCN-3 name, field descriptor, optionality;
//   - `field<I>()` (const and non-const) reaches field I without any check;
//   - `for_each_field(f)` calls f(std::integral_constant<size_t, I>(), field I, Info::fields[I])
//     for every field in declaration order (const and non-const), so a coder can branch at
//     compile time on the field's class (`kit::is_optional_field_v<decltype(field)>`).
#ifndef KIT_RECORD_HH
#define KIT_RECORD_HH

#include "ber.hh"
#include "classes.hh"
#include "codec_base/error_context.hh"
#include "coding.hh"
#include "oer.hh"
#include "per_rules.hh"
#include "raw_message.hh"
#include "raw_record.hh"
#include "raw_set.hh"
#include "template_of.hh"

#include <cstring>
#include <iterator>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {

struct FieldInfo {
  const char* name;         // TTCN-3 name: logs, module parameters, JSON keys
  const Descriptor* descr;  // the field's own descriptor (tags and coding parts)
  bool optional;
};

// A record's fields from a module parameter, the same for a value and for a template: a value
// list by position ("-" leaves one alone), an assignment list by name (every element naming a
// field is applied, so a later duplicate wins). Fields set before an error stay set.
// `set_field(std::integral_constant<size_t, i>, Module_Param&)` sets field i.
template <class Info, size_t... I, class SetField>
void set_fields_param(Module_Param& param, const char* kind_word, const char* type_name, SetField&& set_field,
                      std::index_sequence<I...>) {
  constexpr size_t n_fields = sizeof...(I);
  const size_t count = param.get_size();
  if (param.get_type() == Module_Param::MP_Value_List) {
    if (count > n_fields)
      param.error("%s of type %s has %d fields but list value has %d fields", kind_word, type_name, (int)n_fields,
                  (int)count);
    auto by_position = [&](auto i) {
      if (i < count && param.get_elem(i)->get_type() != Module_Param::MP_NotUsed) set_field(i, *param.get_elem(i));
    };
    (by_position(std::integral_constant<size_t, I>()), ...);
    return;
  }
  std::unique_ptr<bool[]> used(new bool[count]());
  auto by_name = [&](auto i) {
    for (size_t j = 0; j < count; ++j) {
      Module_Param* elem = param.get_elem(j);
      if (strcmp(Info::fields[i].name, elem->get_id()->get_name()) != 0) continue;
      if (elem->get_type() != Module_Param::MP_NotUsed) set_field(i, *elem);
      used[j] = true;
    }
  };
  (by_name(std::integral_constant<size_t, I>()), ...);
  // Reported by the element, as the runtime does, so that the text names the field's path.
  for (size_t j = 0; j < count; ++j)
    if (!used[j])
      param.get_elem(j)->error("Non existent field name in type %s: %s", type_name,
                               param.get_elem(j)->get_id()->get_name());
}

template <class T>
struct is_optional_field : std::false_type {};
template <class T>
struct is_optional_field<OPTIONAL<T>> : std::true_type {};
template <class T>
inline constexpr bool is_optional_field_v = is_optional_field<std::remove_cv_t<std::remove_reference_t<T>>>::value;

// The optional flags of an info struct; absent means false.
template <class Info, class = void>
struct info_is_set : std::false_type {};
template <class Info>
struct info_is_set<Info, std::void_t<decltype(Info::is_set)>> : std::bool_constant<Info::is_set> {};
template <class Info, class = void>
struct info_is_message : std::false_type {};
template <class Info>
struct info_is_message<Info, std::void_t<decltype(Info::is_message)>> : std::bool_constant<Info::is_message> {};
template <class Info, class = void>
struct info_open_types : std::false_type {};
template <class Info>
struct info_open_types<Info, std::void_t<decltype(Info::open_types)>> : std::bool_constant<Info::open_types> {};

// The field table must agree with the field classes, or every coder would go wrong.
template <class Info, size_t... I>
constexpr bool fields_agree(std::index_sequence<I...>) {
  return ((is_optional_field_v<std::tuple_element_t<I, typename Info::field_types>> == Info::fields[I].optional) &&
          ...);
}

// The field accessors of a concrete record or record template, named after the field.
#define KIT_FIELD(index, name)                           \
  auto& name() { return this->template field<index>(); } \
  const auto& name() const { return this->template field<index>(); }

// The value class T and the template class T_template of a record whose info struct is
// T_info; FIELDS(X) lists X(index, accessor) for every field in declaration order.
#define KIT_RECORD_CLASSES(T, FIELDS) KIT_KIND_CLASSES(T, Record, RecordTemplate, FIELDS, KIT_FIELD)

template <class D, class Info>
class Record : public CodedBase<D, Info::codings> {
  using Base = CodedBase<D, Info::codings>;

public:
  using info = Info;
  using field_types = typename Info::field_types;
  static constexpr size_t n_fields = std::tuple_size<field_types>::value;
  static constexpr bool is_set = info_is_set<Info>::value;
  static constexpr bool extensible = has_extension_marker<Info>::value;
  static constexpr bool raw_leaf = false;  // the RAW root of a record is a node

  static_assert(n_fields > 0, "a type without fields is an EmptyRecord");
  static_assert(std::size(Info::fields) == n_fields, "one FieldInfo per field");
  static_assert(fields_agree<Info>(std::make_index_sequence<n_fields>()),
                "FieldInfo::optional must match the OPTIONAL field classes");

private:
  static constexpr bool asn1 = (Info::codings & ASN1_CODINGS) != 0;
  static constexpr const char* kind_word = is_set ? "set value" : "record value";

  field_types fields_;

  template <class... A>
  static constexpr bool is_field_list() {
    if constexpr (sizeof...(A) != n_fields)
      return false;
    else if constexpr (sizeof...(A) == 1)
      return !(std::is_base_of_v<Record, A> && ...);
    else
      return true;
  }

public:
  static const char* type_name() { return Info::descr.name; }

  Record() {}
  // One argument per field in declaration order: an optional field takes an OPTIONAL (so
  // OMIT_VALUE can be passed) or its value; each field is built by its own class's rules.
  template <class... A, std::enable_if_t<is_field_list<A...>(), int> = 0>
  Record(const A&... args) : fields_(args...) {}
  Record(const Record& other) : Base() {
    if (!other.is_bound()) TTCN_error("Copying an unbound value of type %s.", type_name());
    copy_fields(other);
  }
  Record& operator=(const Record& other);

  template <size_t I>
  std::tuple_element_t<I, field_types>& field() {
    return std::get<I>(fields_);
  }
  template <size_t I>
  const std::tuple_element_t<I, field_types>& field() const {
    return std::get<I>(fields_);
  }

  template <class F>
  void for_each_field(F&& f) {
    each(f, fields_, std::make_index_sequence<n_fields>());
  }
  template <class F>
  void for_each_field(F&& f) const {
    each(f, fields_, std::make_index_sequence<n_fields>());
  }

  const TTCN_Typedescriptor_t* get_descriptor() const { return &Info::descr; }

  // Field by field with the fields' own comparison; the first unequal field decides. An
  // optional field compares as the runtime's OPTIONAL does (unbound against bound raises).
  boolean operator==(const Record& other) const;
  boolean operator!=(const Record& other) const;

  // Bound when a field is: an omitted optional field counts.
  boolean is_bound() const {
    return !all_fields([](auto, const auto& f, const FieldInfo&) { return !f.is_bound(); });
  }
  boolean is_value() const;
  void clean_up() {
    for_each_field([](auto, auto& f, const FieldInfo&) { f.clean_up(); });
  }

  // Mandatory fields and present optional ones; an unbound optional field raises the
  // runtime's own error in its presence test.
  int size_of() const;

  void log() const;

  void set_implicit_omit();

  // A value list sets fields by position ("-" leaves one alone); an assignment list by name,
  // a later duplicate winning. Fields set before an error stay set.
  void set_param(Module_Param& param);

  // Every field in order through its own transfer (an optional one with its presence mark).
  void encode_text(Text_Buf& text_buf) const;
  void decode_text(Text_Buf& text_buf);

  // RAW: the PFCP information element rules (raw_record.hh), for a set the grouped body rules
  // (raw_set.hh) and for a message the envelope rules (raw_message.hh), for the types that have
  // RAW.
  int RAW_encode(const TTCN_Typedescriptor_t& p_td, RAW_enc_tree& myleaf) const;
  int RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int limit, raw_order_t top_bit_ord,
                 boolean no_err = FALSE, int sel_field = -1, boolean first_call = TRUE,
                 const RAW_Force_Omit* force_omit = NULL);

  // BER: one component per present field, each with its field descriptor (which carries the
  // field's tag), then the type's own tags.
  ASN_BER_TLV_t* BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const;

  // Components in declaration order. A component that an optional field does not take (its
  // tag is a later field's) stays pending for the next field.
  boolean BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form);

private:
  // The fields from the components of a constructed TLV; false when a mandatory field finds
  // none left.
  bool decode_components(const ASN_BER_TLV_t& stripped_tlv, size_t& V_pos, unsigned L_form, ASN_BER_TLV_t& tmp_tlv,
                         boolean& tlv_present);

public:
  // The open-type pass: each field resolves its open types with this record on the list.
  void BER_decode_opentypes(TTCN_Type_list& p_typelist, unsigned L_form);

  // JSON: an object of the mandatory and the present optional fields, named by field.
  int JSON_encode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_parent_is_map = FALSE) const;

  // Name-value pairs in any order; a mandatory field that does not appear is an error, an
  // optional one becomes omit.
  int JSON_decode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_silent,
                  boolean p_parent_is_map = FALSE, int p_chosen_field = CHOSEN_FIELD_UNSET);

  // OER: a preamble of the extension bit (extensible types) and one presence bit per optional
  // field from the top bit down, then the mandatory and the present optional fields.
  int OER_encode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf) const;

  int OER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, OER_struct& p_oer);

  void OER_decode_opentypes(TTCN_Type_list& p_typelist, TTCN_Buffer& p_buf, OER_struct& p_oer);

private:
  // The BER and OER open-type passes: each field's own pass (`pass(field)`), with this record on
  // the list and each field named in the errors. Only the ASN.1 types have the passes, and only
  // their fields need have them.
  template <class Pass>
  void each_field_opentype_pass(TTCN_Type_list& p_typelist, Pass&& pass) {
    if constexpr (asn1) {
      p_typelist.push(this);
      TTCN_EncDec_ErrorContext ec_0("Component '");
      TTCN_EncDec_ErrorContext ec_1;
      for_each_field([&](auto, auto& f, const FieldInfo& fi) {
        ec_1.set_msg("%s': ", fi.name);
        pass(f);
      });
      p_typelist.pop();
    }
  }

public:

  // PER (per_rules.hh): the extension bit of an extensible type, one presence bit per optional
  // field, then the fields with their field descriptors. A type with an open-type field ends
  // its decoding with the open-type pass, so that each open type is resolved by its own field.
  void PER_encode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, int p_opt) const {
    if constexpr (!asn1)
      per_rules::no_per_coder(type_name());
    else
      per_rules::encode_sequence(*this, p_buf, p_opt);
  }
  void PER_decode(const TTCN_Typedescriptor_t&, TTCN_Buffer& p_buf, int p_opt) {
    if constexpr (!asn1) {
      per_rules::no_per_coder(type_name());
    } else if constexpr (per_resolves_last_at_once()) {
      per_rules::decode_sequence(*this, p_buf, p_opt, [&](auto& last) {
        last.template PER_decode_resolved<PassPrefix<n_fields - 1>>(static_cast<const D&>(*this), p_buf, p_opt);
      });
    } else {
      per_rules::decode_sequence(*this, p_buf, p_opt);
      if constexpr (info_open_types<Info>::value) {
        if constexpr (per_pass_folds(std::make_index_sequence<n_fields>())) {
          for_each_field([&](auto I, auto& f, const FieldInfo&) { per_resolve_field<decltype(I)::value>(f, p_opt); });
        } else {
          const LazyContext ec("While decoding opentypes: ");
          TTCN_Type_list p_typelist;
          PER_decode_opentypes(p_typelist, p_opt);
        }
      }
    }
  }
  void PER_decode_opentypes(TTCN_Type_list& p_typelist, int p_opt) {
    if constexpr (info_open_types<Info>::value) {
      p_typelist.push(this);
      const LazyContext ec_0("Component '");
      LazyContext ec_1;
      for_each_field([&](auto I, auto& f, const FieldInfo&) {
        ec_1.set(
            [](const void*, size_t k) {
              return text_of<n_fields>(k, [](size_t m) { return std::string(Info::fields[m].name) + "': "; });
            },
            NULL, I);
        per_rules::decode_opentypes_of(f, p_typelist, p_opt);
      });
      p_typelist.pop();
    }
  }

private:
  // The PER pass of a record whose fields hold no record with open types of its own (an IE
  // field, a PDU's message: identifier, criticality, open type) resolves each open type with the
  // record at hand, without the runtime's type list, under one context entry whose text is that
  // of the entries the general pass opens, joined ("While decoding opentypes: ", "Component '",
  // "<field>': ", then the open type's own).
  template <class F>
  static constexpr bool holds_nested_pass() {
    if constexpr (is_optional_field_v<F>)
      return holds_nested_pass<std::remove_reference_t<decltype(std::declval<F&>()())>>();
    else if constexpr (per_rules::is_record_with_open_types<F>::value)
      return true;
    else
      return false;
  }
  template <size_t... I>
  static constexpr bool per_pass_folds(std::index_sequence<I...>) {
    return !(holds_nested_pass<std::tuple_element_t<I, typename Info::field_types>>() || ...);
  }
  // Whether field F is an open type with alternatives, optional or not.
  template <class F>
  static constexpr bool is_open_type_field() {
    if constexpr (is_optional_field_v<F>)
      return is_open_type_field<std::remove_reference_t<decltype(std::declval<F&>()())>>();
    else if constexpr (per_rules::is_union_kind<F>::value)
      return F::is_open_type && F::n_alternatives > 0;
    else
      return false;
  }
  template <size_t... I>
  static constexpr size_t open_type_fields(std::index_sequence<I...>) {
    return (0 + ... + (is_open_type_field<std::tuple_element_t<I, field_types>>() ? 1 : 0));
  }
  // The record's PER pass made with the decoding of its last field (Union::PER_decode_resolved):
  // where that field is the record's only open type, mandatory, chosen by an earlier field, and
  // neither an extension addition nor another field's decoding can come between the two passes.
  static constexpr bool per_resolves_last_at_once() {
    using Last = std::tuple_element_t<n_fields - 1, field_types>;
    using all = std::make_index_sequence<n_fields>;
    if constexpr (extensible || !info_open_types<Info>::value || !per_pass_folds(all()) || is_optional_field_v<Last> ||
                  !is_open_type_field<Last>() || open_type_fields(all()) != 1)
      return false;
    else
      return std::is_same_v<typename Last::info_type::constrained_by, D> &&
             Last::info_type::constraining_field + 1 < n_fields;
  }
  template <size_t I>
  struct PassPrefix {
    static const char* text() {
      return text_of<1>(0, [](size_t) {
        return std::string("While decoding opentypes: Component '") + Info::fields[I].name + "': ";
      });
    }
  };
  template <size_t I, class F>
  void per_resolve_field(F& f, int p_opt) {
    if constexpr (is_optional_field_v<F>) {
      if (f.get_selection() == OPTIONAL_PRESENT) per_resolve_field<I>(f(), p_opt);
    } else if constexpr (per_rules::is_union_kind<F>::value) {
      if constexpr (F::is_open_type) f.template PER_resolve_in<PassPrefix<I>>(static_cast<const D&>(*this), p_opt);
    }
  }

  static constexpr size_t count_optional() {
    size_t n = 0;
    for (const FieldInfo& fi : Info::fields) n += fi.optional ? 1 : 0;
    return n;
  }
  static constexpr size_t preamble_octets = ((extensible ? 1 : 0) + count_optional() + 7) / 8;

  template <class F, class Fields, size_t... I>
  static void each(F& f, Fields& fields, std::index_sequence<I...>) {
    (f(std::integral_constant<size_t, I>(), std::get<I>(fields), Info::fields[I]), ...);
  }

  // Whether pred(index, field, field info) holds for every field, in order, stopping at the
  // first field for which it does not.
  template <class P>
  bool all_fields(P&& pred) const {
    return all_(*this, pred, std::make_index_sequence<n_fields>());
  }
  template <class P>
  bool all_fields(P&& pred) {
    return all_(*this, pred, std::make_index_sequence<n_fields>());
  }
  template <class Self, class P, size_t... I>
  static bool all_(Self& self, P& pred, std::index_sequence<I...>) {
    return (pred(std::integral_constant<size_t, I>(), std::get<I>(self.fields_), Info::fields[I]) && ...);
  }

  void copy_fields(const Record& other);
  // A bound field is copied, an unbound one (an optional one present with an unbound value
  // included) leaves the target field unbound.
  template <class T>
  static void copy_field(OPTIONAL<T>& target, const OPTIONAL<T>& source) {
    switch (source.get_selection()) {
      case OPTIONAL_OMIT:
        target = OMIT_VALUE;
        return;
      case OPTIONAL_PRESENT:
        if (((const T&)source).is_bound()) {
          target = (const T&)source;
          return;
        }
        break;
      default:
        break;
    }
    target.clean_up();
  }
  template <class T>
  static void copy_field(T& target, const T& source) {
    if (source.is_bound())
      target = source;
    else
      target.clean_up();
  }

  static int incomplete_oer();

  // Extension additions are read past and dropped: the presence bitmap (a length, the count of
  // unused bits, the bits), then one open type per addition that the bitmap marks present. The
  // extension bit announces at least one addition: a bitmap without bits, or one whose unused
  // bits are more than its last octet holds, is invalid.
  static void skip_oer_extensions(TTCN_Buffer& p_buf);
};

template <class D, class Info>
auto Record<D, Info>::RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int limit,
                                 raw_order_t top_bit_ord, boolean no_err, int sel_field, boolean first_call,
                                 const RAW_Force_Omit* force_omit) -> int {
  if constexpr ((Info::codings & RAW_CODINGS) != 0 && info_is_message<Info>::value)
    return raw::decode_message<Info>(fields_, p_td, p_buf, limit, top_bit_ord, no_err);
  else if constexpr ((Info::codings & RAW_CODINGS) != 0 && is_set)
    return raw::decode_set<Info>(fields_, p_td, p_buf, limit, top_bit_ord, force_omit);
  else if constexpr ((Info::codings & RAW_CODINGS) != 0)
    return raw::decode_record<Info>(fields_, p_td, p_buf, limit, top_bit_ord, no_err, force_omit);
  else
    return Base_Type::RAW_decode(p_td, p_buf, limit, top_bit_ord, no_err, sel_field, first_call, force_omit);
}

template <class D, class Info>
auto Record<D, Info>::RAW_encode(const TTCN_Typedescriptor_t& p_td, RAW_enc_tree& myleaf) const -> int {
  if constexpr ((Info::codings & RAW_CODINGS) != 0 && info_is_message<Info>::value)
    return raw::encode_message<Info>(fields_, myleaf);
  else if constexpr ((Info::codings & RAW_CODINGS) != 0 && is_set)
    return raw::encode_set<Info>(fields_, myleaf);
  else if constexpr ((Info::codings & RAW_CODINGS) != 0)
    return raw::encode_record<Info>(fields_, myleaf);
  else
    return Base_Type::RAW_encode(p_td, myleaf);
}

template <class D, class Info>
auto Record<D, Info>::operator=(const Record& other) -> Record& {
  if (&other != this) {
    if (!other.is_bound()) TTCN_error("Assignment of an unbound value of type %s.", type_name());
    copy_fields(other);
  }
  return *this;
}

template <class D, class Info>
auto Record<D, Info>::operator==(const Record& other) const -> boolean {
  return all_fields([&other](auto i, const auto& mine, const FieldInfo&) {
    return (bool)(mine == std::get<decltype(i)::value>(other.fields_));
  });
}

template <class D, class Info>
auto Record<D, Info>::operator!=(const Record& other) const -> boolean {
  return !(*this == other);
}

template <class D, class Info>
auto Record<D, Info>::is_value() const -> boolean {
  return all_fields([](auto, const auto& f, const FieldInfo&) {
    if constexpr (is_optional_field_v<decltype(f)>)
      return f.get_selection() == OPTIONAL_OMIT || (bool)f.is_value();
    else
      return (bool)f.is_value();
  });
}

template <class D, class Info>
auto Record<D, Info>::size_of() const -> int {
  int size = 0;
  for_each_field([&size](auto, const auto& f, const FieldInfo&) {
    if constexpr (is_optional_field_v<decltype(f)>)
      size += f.ispresent() ? 1 : 0;
    else
      ++size;
  });
  return size;
}

template <class D, class Info>
auto Record<D, Info>::log() const -> void {
  if (!is_bound()) {
    TTCN_Logger::log_event_unbound();
    return;
  }
  TTCN_Logger::log_event_str("{ ");
  for_each_field([](auto i, const auto& f, const FieldInfo& fi) {
    if (i > 0) TTCN_Logger::log_event_str(", ");
    TTCN_Logger::log_event_str(fi.name);
    TTCN_Logger::log_event_str(" := ");
    f.log();
  });
  TTCN_Logger::log_event_str(" }");
}

template <class D, class Info>
auto Record<D, Info>::set_implicit_omit() -> void {
  for_each_field([](auto, auto& f, const FieldInfo&) {
    if constexpr (is_optional_field_v<decltype(f)>) {
      if (!f.is_bound())
        f = OMIT_VALUE;
      else
        f.set_implicit_omit();
    } else if (f.is_bound()) {
      f.set_implicit_omit();
    }
  });
}

template <class D, class Info>
auto Record<D, Info>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_VALUE, kind_word);
  switch (param.get_type()) {
    case Module_Param::MP_Value_List:
    case Module_Param::MP_Assignment_List:
      set_fields_param<Info>(
          param, kind_word, type_name(),
          [this](auto i, Module_Param& elem) { std::get<decltype(i)::value>(fields_).set_param(elem); },
          std::make_index_sequence<n_fields>());
      break;
    default:
      param.type_error(kind_word, type_name());
  }
}

template <class D, class Info>
auto Record<D, Info>::encode_text(Text_Buf& text_buf) const -> void {
  for_each_field([&text_buf](auto, const auto& f, const FieldInfo&) { f.encode_text(text_buf); });
}

template <class D, class Info>
auto Record<D, Info>::decode_text(Text_Buf& text_buf) -> void {
  for_each_field([&text_buf](auto, auto& f, const FieldInfo&) { f.decode_text(text_buf); });
}

template <class D, class Info>
auto Record<D, Info>::BER_encode_TLV(const TTCN_Typedescriptor_t& p_td, unsigned p_coding) const -> ASN_BER_TLV_t* {
  if constexpr (!asn1) {
    return Base_Type::BER_encode_TLV(p_td, p_coding);
  } else {
    if (!is_bound()) {
      // Reported, and nothing of the value is written.
      ASN_BER_TLV_t::destruct(Base_Type::BER_encode_chk_bound(FALSE));
      return ASN_BER_TLV_t::construct();
    }
    Base_Type::BER_chk_descr(p_td);
    ASN_BER_TLV_t* new_tlv = ASN_BER_TLV_t::construct(NULL);
    TTCN_EncDec_ErrorContext ec_0("Component '");
    TTCN_EncDec_ErrorContext ec_1;
    try {
      for_each_field([&](auto, const auto& f, const FieldInfo& fi) {
        ec_1.set_msg("%s': ", fi.name);
        if constexpr (is_optional_field_v<decltype(f)>) {
          // An unbound optional field is no omitted one: reported as the runtime reports it,
          // and, like an omitted one, nothing of it is written.
          if (f.get_selection() == OPTIONAL_UNBOUND)
            kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
          if (f.get_selection() != OPTIONAL_PRESENT) return;
        }
        new_tlv->add_TLV(f.BER_encode_TLV(*fi.descr, p_coding));
      });
    } catch (...) {
      // A field's error that ends the test case must not leave the tree behind.
      ASN_BER_TLV_t::destruct(new_tlv);
      throw;
    }
    return ASN_BER_V2TLV(new_tlv, p_td, p_coding);
  }
}

template <class D, class Info>
auto Record<D, Info>::BER_decode_TLV(const TTCN_Typedescriptor_t& p_td, const ASN_BER_TLV_t& p_tlv, unsigned L_form)
    -> boolean {
  if constexpr (!asn1) {
    return Base_Type::BER_decode_TLV(p_td, p_tlv, L_form);
  } else {
    Base_Type::BER_chk_descr(p_td);
    ASN_BER_TLV_t stripped_tlv;
    Base_Type::BER_decode_strip_tags(*p_td.ber, p_tlv, L_form, stripped_tlv);
    // Named by the type itself, whatever position's descriptor it is decoded with (an open
    // type's alternative is coded under its object's field), and open for the open-type pass.
    const FixedContext ec_0(
        text_of<1>(0, [](size_t) { return std::string("While decoding '") + type_name() + "' type: "; }));
    {
      stripped_tlv.chk_constructed_flag(TRUE);
      size_t V_pos = 0;
      ASN_BER_TLV_t tmp_tlv;
      boolean tlv_present = FALSE;
      if (!decode_components(stripped_tlv, V_pos, L_form, tmp_tlv, tlv_present)) return FALSE;
      Base_Type::BER_decode_constdTLV_end(stripped_tlv, V_pos, L_form, tmp_tlv, tlv_present);
    }
    if constexpr (info_open_types<Info>::value) {
      const FixedContext ec_1("While decoding opentypes: ");
      TTCN_Type_list p_typelist;
      BER_decode_opentypes(p_typelist, L_form);
    }
    return TRUE;
  }
}

template <class D, class Info>
auto Record<D, Info>::decode_components(const ASN_BER_TLV_t& stripped_tlv, size_t& V_pos, unsigned L_form,
                                        ASN_BER_TLV_t& tmp_tlv, boolean& tlv_present) -> bool {
  if constexpr (!asn1) {  // only the ASN.1 types have BER, and fields that decode it
    return false;
  } else {
    TTCN_EncDec_ErrorContext ec_1("Component '");
    TTCN_EncDec_ErrorContext ec_2;
    return all_fields([&](auto, auto& f, const FieldInfo& fi) {
      ec_2.set_msg("%s': ", fi.name);
      if (!tlv_present) tlv_present = BerComponents::next(stripped_tlv, V_pos, L_form, tmp_tlv);
      if constexpr (is_optional_field_v<decltype(f)>) {
        if (!tlv_present) {
          f = OMIT_VALUE;
        } else {
          ber_decode_value(f, *fi.descr, tmp_tlv, L_form);
          if (f.get_selection() == OPTIONAL_PRESENT) tlv_present = FALSE;
        }
      } else {
        if (!tlv_present) {
          kit::coding_error(TTCN_EncDec::ET_INCOMPL_MSG, "Invalid or incomplete message was received.");
          return false;
        }
        ber_decode_value(f, *fi.descr, tmp_tlv, L_form);
        tlv_present = FALSE;
      }
      return true;
    });
  }
}

template <class D, class Info>
auto Record<D, Info>::BER_decode_opentypes(TTCN_Type_list& p_typelist, unsigned L_form) -> void {
  each_field_opentype_pass(p_typelist, [&](auto& f) { f.BER_decode_opentypes(p_typelist, L_form); });
}

template <class D, class Info>
auto Record<D, Info>::JSON_encode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok,
                                  boolean p_parent_is_map) const -> int {
  if constexpr (!asn1) {
    return Base_Type::JSON_encode(p_td, p_tok, p_parent_is_map);
  } else {
    if (!is_bound()) {
      kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of type %s.", type_name());
      return -1;
    }
    int enc_len = p_tok.put_next_token(JSON_TOKEN_OBJECT_START, NULL);
    for_each_field([&](auto, const auto& f, const FieldInfo& fi) {
      if constexpr (is_optional_field_v<decltype(f)>) {
        if (f.get_selection() != OPTIONAL_PRESENT) return;
        enc_len += p_tok.put_next_token(JSON_TOKEN_NAME, fi.name);
        enc_len += f().JSON_encode(*fi.descr, p_tok, FALSE);
      } else {
        enc_len += p_tok.put_next_token(JSON_TOKEN_NAME, fi.name);
        enc_len += f.JSON_encode(*fi.descr, p_tok, FALSE);
      }
    });
    enc_len += p_tok.put_next_token(JSON_TOKEN_OBJECT_END, NULL);
    return enc_len;
  }
}

template <class D, class Info>
auto Record<D, Info>::JSON_decode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_silent,
                                  boolean p_parent_is_map, int p_chosen_field) -> int {
  if constexpr (!asn1) {
    return Base_Type::JSON_decode(p_td, p_tok, p_silent, p_parent_is_map, p_chosen_field);
  } else {
    json_token_t token = JSON_TOKEN_NONE;
    size_t dec_len = p_tok.get_next_token(&token, NULL, NULL);
    if (token == JSON_TOKEN_ERROR) {
      JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_BAD_TOKEN_ERROR, "");
      return JSON_ERROR_FATAL;
    }
    if (token != JSON_TOKEN_OBJECT_START) return JSON_ERROR_INVALID_TOKEN;
    bool seen[n_fields] = {};
    for (;;) {
      char* name = NULL;
      size_t name_len = 0;
      dec_len += p_tok.get_next_token(&token, &name, &name_len);
      if (token == JSON_TOKEN_ERROR) {
        JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_NAME_TOKEN_ERROR);
        return JSON_ERROR_FATAL;
      }
      if (token != JSON_TOKEN_NAME) break;
      int field_result = 0;
      bool known = false;
      for_each_field([&](auto i, auto& f, const FieldInfo& fi) {
        if (known || strlen(fi.name) != name_len || strncmp(fi.name, name, name_len) != 0) return;
        known = seen[i] = true;
        field_result = f.JSON_decode(*fi.descr, p_tok, p_silent, FALSE);
      });
      if (known) {
        if (field_result < 0) {
          if (field_result == JSON_ERROR_INVALID_TOKEN)
            JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_FIELD_TOKEN_ERROR, (int)name_len, name);
          return JSON_ERROR_FATAL;
        }
        dec_len += field_result;
        continue;
      }
      if (p_silent) return JSON_ERROR_INVALID_TOKEN;
      JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_INVALID_NAME_ERROR, (int)name_len, name);
      dec_len += p_tok.get_next_token(&token, NULL, NULL);
      if (token != JSON_TOKEN_NUMBER && token != JSON_TOKEN_STRING && token != JSON_TOKEN_LITERAL_TRUE &&
          token != JSON_TOKEN_LITERAL_FALSE && token != JSON_TOKEN_LITERAL_NULL) {
        JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_FIELD_TOKEN_ERROR, (int)name_len, name);
        return JSON_ERROR_FATAL;
      }
    }
    if (token != JSON_TOKEN_OBJECT_END) {
      JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_OBJECT_END_TOKEN_ERROR, "");
      return JSON_ERROR_FATAL;
    }
    const bool complete = all_fields([&](auto i, auto& f, const FieldInfo& fi) {
      if (seen[i]) return true;
      if constexpr (is_optional_field_v<decltype(f)>) {
        f = OMIT_VALUE;
        return true;
      } else {
        JSON_ERROR(TTCN_EncDec::ET_INVAL_MSG, JSON_DEC_MISSING_FIELD_ERROR, fi.name);
        return false;
      }
    });
    return complete ? (int)dec_len : JSON_ERROR_FATAL;
  }
}

template <class D, class Info>
auto Record<D, Info>::OER_encode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf) const -> int {
  if constexpr (!asn1) {
    return Base_Type::OER_encode(p_td, p_buf);
  } else {
    if (!is_bound()) {
      kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound record value.");
      return -1;
    }
    if constexpr (preamble_octets > 0) {
      unsigned char preamble[preamble_octets] = {};
      size_t bit = extensible ? 1 : 0;  // the extension bit stays 0: a value holds no additions
      for_each_field([&](auto, const auto& f, const FieldInfo&) {
        if constexpr (is_optional_field_v<decltype(f)>) {
          if (f.get_selection() == OPTIONAL_PRESENT) preamble[bit / 8] |= 0x80 >> (bit % 8);
          ++bit;
        }
      });
      p_buf.put_s(preamble_octets, preamble);
    }
    for_each_field([&](auto, const auto& f, const FieldInfo& fi) {
      if constexpr (is_optional_field_v<decltype(f)>) {
        if (f.get_selection() == OPTIONAL_PRESENT) f().OER_encode(*fi.descr, p_buf);
      } else {
        f.OER_encode(*fi.descr, p_buf);
      }
    });
    return 0;
  }
}

template <class D, class Info>
auto Record<D, Info>::OER_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, OER_struct& p_oer) -> int {
  if constexpr (!asn1) {
    return Base_Type::OER_decode(p_td, p_buf, p_oer);
  } else {
    unsigned char preamble[preamble_octets > 0 ? preamble_octets : 1] = {};
    if constexpr (preamble_octets > 0) {
      if (p_buf.get_read_len() < preamble_octets) return incomplete_oer();
      memcpy(preamble, p_buf.get_read_data(), preamble_octets);
      p_buf.increase_pos(preamble_octets);
    }
    size_t bit = extensible ? 1 : 0;
    for_each_field([&](auto, auto& f, const FieldInfo& fi) {
      if constexpr (is_optional_field_v<decltype(f)>) {
        if (preamble[bit / 8] & (0x80 >> (bit % 8)))
          oer_decode_component(f, *fi.descr, p_buf, p_oer);
        else
          f = OMIT_VALUE;
        ++bit;
      } else {
        oer_decode_component(f, *fi.descr, p_buf, p_oer);
      }
    });
    if (extensible && (preamble[0] & 0x80)) skip_oer_extensions(p_buf);
    if constexpr (info_open_types<Info>::value) {
      TTCN_EncDec_ErrorContext ec("While decoding opentypes: ");
      TTCN_Type_list p_typelist;
      OER_decode_opentypes(p_typelist, p_buf, p_oer);
    }
    return 0;
  }
}

template <class D, class Info>
auto Record<D, Info>::OER_decode_opentypes(TTCN_Type_list& p_typelist, TTCN_Buffer& p_buf, OER_struct& p_oer) -> void {
  each_field_opentype_pass(p_typelist, [&](auto& f) { f.OER_decode_opentypes(p_typelist, p_buf, p_oer); });
}

template <class D, class Info>
auto Record<D, Info>::copy_fields(const Record& other) -> void {
  for_each_field(
      [&other](auto i, auto& f, const FieldInfo&) { copy_field(f, std::get<decltype(i)::value>(other.fields_)); });
}

template <class D, class Info>
auto Record<D, Info>::incomplete_oer() -> int {
  oer_report_incomplete();
  return 0;
}

template <class D, class Info>
auto Record<D, Info>::skip_oer_extensions(TTCN_Buffer& p_buf) -> void {
  size_t bitmap_len = 0;
  if (!oer_read_length(p_buf, bitmap_len) || p_buf.get_read_len() < bitmap_len) {
    incomplete_oer();
    return;
  }
  const unsigned char* bitmap = p_buf.get_read_data();
  const size_t unused = bitmap_len > 0 ? bitmap[0] : 0;
  if (bitmap_len < 2 || unused > 7) {
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Invalid extension presence bitmap: %lu octet(s), %lu unused bit(s).",
                      (unsigned long)bitmap_len, (unsigned long)unused);
    p_buf.increase_pos(bitmap_len);
    return;
  }
  const size_t n_bits = (bitmap_len - 1) * 8 - unused;
  size_t n_present = 0;
  for (size_t i = 0; i < n_bits; ++i) n_present += (bitmap[1 + i / 8] >> (7 - i % 8)) & 1;
  p_buf.increase_pos(bitmap_len);
  for (size_t i = 0; i < n_present; ++i) {
    size_t length = 0;
    if (!oer_read_length(p_buf, length) || p_buf.get_read_len() < length) {
      incomplete_oer();
      return;
    }
    p_buf.increase_pos(length);
  }
}

// Records and sets without fields: the value is only bound or not.
//   struct PFCP_Version_Not_Supported_Response_info {
//     static constexpr const kit::Descriptor& descr = PFCP__Version__Not__Supported__Response_descr_;
//     static constexpr unsigned codings = kit::RAW_CODINGS;
//   };
//   using PFCP__Version__Not__Supported__Response = kit::EmptyRecord<PFCP_Version_Not_Supported_Response_info>;
template <class Info>
class EmptyRecordTemplate;

template <class Info>
class EmptyRecord : public CodedBase<EmptyRecord<Info>, Info::codings> {
  using Base = CodedBase<EmptyRecord<Info>, Info::codings>;
  boolean bound_flag;

public:
  using info = Info;
  using template_type = EmptyRecordTemplate<Info>;
  static constexpr bool raw_leaf = false;
  static const char* type_name() { return Info::descr.name; }

  EmptyRecord() : bound_flag(FALSE) {}
  EmptyRecord(null_type) : bound_flag(TRUE) {}
  EmptyRecord(const EmptyRecord& other) : Base(), bound_flag(TRUE) {
    if (!other.bound_flag) TTCN_error("Copying an unbound value of type %s.", type_name());
  }
  EmptyRecord& operator=(null_type);
  EmptyRecord& operator=(const EmptyRecord& other);

  // Bound operands are always equal.
  boolean operator==(null_type) const;
  boolean operator==(const EmptyRecord& other) const;
  boolean operator!=(null_type other) const;
  boolean operator!=(const EmptyRecord& other) const;

  boolean is_bound() const { return bound_flag; }
  boolean is_value() const { return bound_flag; }
  void clean_up() { bound_flag = FALSE; }
  const TTCN_Typedescriptor_t* get_descriptor() const { return &Info::descr; }

  void log() const;

  void set_param(Module_Param& param);

  void encode_text(Text_Buf&) const;
  void decode_text(Text_Buf&) { bound_flag = TRUE; }

  // The runtime's answer (no JSON coding), reachable through the coding dispatch's call.
  int JSON_decode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_silent,
                  boolean p_parent_is_map = FALSE, int p_chosen_field = CHOSEN_FIELD_UNSET);

  int RAW_encode(const TTCN_Typedescriptor_t&, RAW_enc_tree&) const;
  int RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int, raw_order_t, boolean = FALSE, int = -1,
                 boolean = TRUE, const RAW_Force_Omit* = NULL);

private:
  void check_comparable() const;
};

template <class Info>
auto EmptyRecord<Info>::RAW_decode(const TTCN_Typedescriptor_t& p_td, TTCN_Buffer& p_buf, int, raw_order_t, boolean,
                                   int, boolean, const RAW_Force_Omit*) -> int {
  bound_flag = TRUE;
  const int prepadding = p_buf.increase_pos_padd(p_td.raw->prepadding);
  return prepadding + p_buf.increase_pos_padd(p_td.raw->padding);
}

template <class Info>
auto EmptyRecord<Info>::RAW_encode(const TTCN_Typedescriptor_t&, RAW_enc_tree&) const -> int {
  if (!bound_flag) kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value of type %s.", type_name());
  return 0;
}

template <class Info>
auto EmptyRecord<Info>::operator=(null_type) -> EmptyRecord& {
  bound_flag = TRUE;
  return *this;
}

template <class Info>
auto EmptyRecord<Info>::operator=(const EmptyRecord& other) -> EmptyRecord& {
  if (!other.bound_flag) TTCN_error("Assignment of an unbound value of type %s.", type_name());
  bound_flag = TRUE;
  return *this;
}

template <class Info>
auto EmptyRecord<Info>::operator==(null_type) const -> boolean {
  check_comparable();
  return TRUE;
}

template <class Info>
auto EmptyRecord<Info>::operator==(const EmptyRecord& other) const -> boolean {
  check_comparable();
  other.check_comparable();
  return TRUE;
}

template <class Info>
auto EmptyRecord<Info>::operator!=(null_type other) const -> boolean {
  return !(*this == other);
}

template <class Info>
auto EmptyRecord<Info>::operator!=(const EmptyRecord& other) const -> boolean {
  return !(*this == other);
}

template <class Info>
auto EmptyRecord<Info>::log() const -> void {
  if (bound_flag)
    TTCN_Logger::log_event_str("{ }");
  else
    TTCN_Logger::log_event_unbound();
}

template <class Info>
auto EmptyRecord<Info>::set_param(Module_Param& param) -> void {
  param.basic_check(Module_Param::BC_VALUE, "empty record/set value (i.e. { })");
  if (param.get_type() != Module_Param::MP_Value_List || param.get_size() > 0)
    param.type_error("empty record/set value (i.e. { })", type_name());
  bound_flag = TRUE;
}

template <class Info>
auto EmptyRecord<Info>::encode_text(Text_Buf&) const -> void {
  if (!bound_flag) TTCN_error("Text encoder: Encoding an unbound value of type %s.", type_name());
}

template <class Info>
auto EmptyRecord<Info>::JSON_decode(const TTCN_Typedescriptor_t& p_td, JSON_Tokenizer& p_tok, boolean p_silent,
                                    boolean p_parent_is_map, int p_chosen_field) -> int {
  return Base_Type::JSON_decode(p_td, p_tok, p_silent, p_parent_is_map, p_chosen_field);
}

template <class Info>
auto EmptyRecord<Info>::check_comparable() const -> void {
  if (!bound_flag) TTCN_error("Comparison of an unbound value of type %s.", type_name());
}

template <class Info>
boolean operator==(null_type, const EmptyRecord<Info>& other_value) {
  return other_value == NULL_VALUE;
}
template <class Info>
boolean operator!=(null_type, const EmptyRecord<Info>& other_value) {
  return !(other_value == NULL_VALUE);
}

}  // namespace kit

#include "record_template.hh"

#endif
