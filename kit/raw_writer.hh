// The direct RAW writer: a whole PFCP value (a message, an IE, a grouped body, a list, a union
// field) written straight into one octet buffer, by the same rules as the encode functions of
// raw_record.hh, raw_set.hh, raw_list.hh, raw_union.hh and raw_message.hh, without the runtime's
// encoding tree (a heap node per field) and with leaf writers of our own (raw_writer_leaves.hh).
// A length field is left as zeros and written once what it counts is written.
//
// The writer reports nothing. It answers false at the first thing the tree path would report
// (an unbound value, a number its field cannot hold, a flag announcing an omitted field, a
// message too long for its length) and at any field shape it does not know; the whole value then
// goes through the tree path, which writes and reports exactly what it always has. So the direct
// path is taken only where it writes the tree path's octets and the tree path reports nothing.
// A value whose optional field is neither present nor omitted raises the runtime's error in
// both paths alike, before anything is reported.
#ifndef KIT_RAW_WRITER_HH
#define KIT_RAW_WRITER_HH

#include "raw_message.hh"
#include "raw_record.hh"
#include "raw_writer_buffer.hh"
#include "raw_writer_leaves.hh"

#include <TTCN3.hh>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kit {

template <class Info>
class EmptyRecord;

namespace raw {

// Whether whole values take the direct path; cleared, every whole value goes through the
// runtime's tree as before (the writer's equivalence test compares the two).
inline bool direct_writing = true;

// Whether a class of the kit has the RAW coding (a record's Info says so; lists and unions
// derive from theirs).
template <class T, class = void>
struct kind_codings : std::integral_constant<unsigned, 0> {};
template <class T>
struct kind_codings<T, std::void_t<decltype(T::codings)>> : std::integral_constant<unsigned, T::codings> {};
template <class T, class = void>
struct info_codings : kind_codings<T> {};
template <class T>
struct info_codings<T, std::void_t<decltype(T::info::codings)>>
    : std::integral_constant<unsigned, T::info::codings> {};
template <class T>
constexpr bool raw_coded = ((info_codings<T>::value >> TTCN_EncDec::CT_RAW) & 1) != 0;

// The kinds of the kit with RAW coding, told apart by what their classes declare.
template <class T, class = void>
struct writes_as_record : std::false_type {};
template <class T>
struct writes_as_record<T, std::void_t<typename T::info::field_types>>
    : std::bool_constant<((T::info::codings >> TTCN_EncDec::CT_RAW) & 1) != 0> {};

template <class T, class = void>
struct writes_as_empty_record : std::false_type {};
template <class T>
struct writes_as_empty_record<T, std::void_t<typename T::info>>
    : std::bool_constant<std::is_base_of_v<EmptyRecord<typename T::info>, T>> {};

template <class T, class = void>
struct writes_as_list : std::false_type {};
template <class T>
struct writes_as_list<T, std::void_t<typename T::element_type, decltype(std::declval<const T&>().n_elements())>>
    : std::true_type {};

template <class T, class = void>
struct writes_as_union : std::false_type {};
template <class T>
struct writes_as_union<T, std::void_t<typename T::info_type, decltype(T::n_alternatives)>> : std::true_type {};

// One of the runtime's lists of a built-in type (a list field's `record of OCT2`).
template <class T, class = void>
struct writes_as_runtime_list : std::false_type {};
template <class T>
struct writes_as_runtime_list<T, std::void_t<decltype(std::declval<const T&>().size_of()),
                                             decltype(std::declval<const T&>()[0])>>
    : std::bool_constant<!writes_as_list<T>::value> {};

template <class Info, class = void>
struct writes_envelope : std::false_type {};
template <class Info>
struct writes_envelope<Info, std::void_t<decltype(Info::is_message)>> : std::bool_constant<Info::is_message> {};

template <class Info, class = void>
struct writes_members : std::false_type {};
template <class Info>
struct writes_members<Info, std::void_t<decltype(Info::is_set)>> : std::bool_constant<Info::is_set> {};

template <class T>
bool write_value(const T& v, const TTCN_Typedescriptor_t& td, WriteBuffer& w);

template <class R>
bool any_field_bound(const R& rec) {
  bool any = false;
  rec.for_each_field([&any](auto, const auto& f, const auto&) { any = any || f.is_bound(); });
  return any;
}

template <class R, int N>
void fields_going_out(const R& rec, bool (&out)[N]) {
  walk_fields<N>([&](auto i) {
    out[i] = goes_out(rec.template field<decltype(i)::value>());
    return true;
  });
}

// A field whose own value goes out: checked for being bound, as in the tree path.
template <class F>
bool write_field_value(const F& field, const TTCN_Typedescriptor_t& td, WriteBuffer& w) {
  return value_of(field).is_bound() && write_value(value_of(field), td, w);
}

// A flag whose value keeps its meaning without its fields (raw_record.hh flag_kept).
template <class Info, int F, class R>
bool flag_kept_in(const R& rec) {
  constexpr int n = (int)R::n_fields;
  bool kept = false;
  for (const KeptFlag& k : Info::raw.kept_flags)
    if (k.flag == F)
      walk_fields<n>([&](auto i) {
        kept = kept || (i == k.when_field && number_of(rec.template field<decltype(i)::value>()) == k.when);
        return true;
      });
  return kept;
}

// The flag rule of raw_record.hh encode_flag: the value's own number when it announces exactly
// the fields going out, else the smallest admissible one that does, else the OR of the fields'
// first numbers.
template <class Info, int F, class R>
bool write_flag(const R& rec, const bool* out, const TTCN_Typedescriptor_t& td, WriteBuffer& w) {
  const auto& flag = rec.template field<F>();
  bool announced = false;
  NumberSet admissible = 0;
  long long called = 0;
  for (const Presence& p : Info::raw.presence)
    if (p.flag == F) {
      admissible |= p.admissible;
      if (out[p.field]) {
        announced = true;
        called |= first_of(p.admissible);
      }
    }
  if (!out[F]) return !announced;
  const long long held = number_of(flag);
  if (held < 0 || (!announced && flag_kept_in<Info, F>(rec)) || announces_exactly<Info, F>(held, out))
    return write_field_value(flag, td, w);
  for (int v = 0; v < 64; ++v)
    if (holds(admissible, v) && announces_exactly<Info, F>(v, out)) return write_number(v, *td.raw, w);
  return write_number(called, *td.raw, w);
}

// An IE record (raw_record.hh encode_record): header, fields in order, the IE type the type's,
// the lengths, counts and selectors computed.
template <class Info, class R>
bool write_record(const R& rec, WriteBuffer& w) {
  constexpr int n = (int)R::n_fields;
  constexpr const Rules& rules = Info::raw;
  if (!any_field_bound(rec)) return false;
  bool out[n];
  fields_going_out(rec, out);
  for (const InnerLength& l : rules.inner_lengths)
    if (out[l.counted]) out[l.length] = true;
  std::size_t at[n + 1];  // where each field begins; at[n] where the IE ends
  const bool written = walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    const TTCN_Typedescriptor_t& td = field_descr<Info, I>();
    const auto& field = rec.template field<I>();
    at[I] = w.bits();
    if constexpr (I == 0) {
      return field.is_bound() && write_number(rules.ie_type, *td.raw, w);
    } else if constexpr (I == 1 || counted_by(rules, I) >= 0) {
      return !out[I] || w.skip(td.raw->fieldlength);
    } else if constexpr (list_counted_by(rules, I) >= 0) {
      return !out[I] || write_number(element_count(rec.template field<list_counted_by(rules, I)>()), *td.raw, w);
    } else if constexpr (is_selector(rules, I)) {
      if (!out[I]) return true;
      constexpr const Selector* sel = selector_at(rules, I);
      const int alt = chosen_alternative(rec.template field<sel->choice>());
      if (alt >= 0 && alt < sel->numbers.count) return write_number(sel->numbers.items[alt], *td.raw, w);
      return write_field_value(field, td, w);
    } else if constexpr (is_flag(rules, I)) {
      return write_flag<Info, I>(rec, out, td, w);
    } else {
      return !out[I] || write_field_value(field, td, w);
    }
  });
  if (!written) return false;
  at[n] = w.bits();
  for (const InnerLength& l : rules.inner_lengths) {
    if (!out[l.length]) continue;
    const long long octets = out[l.counted] ? (long long)((at[l.counted + 1] - at[l.counted] + 7) / 8) : 0;
    bool done = false;
    walk_fields<n>([&](auto i) {
      if (i == l.length) done = w.patch(at[i], [&] { return write_number(octets, *field_descr<Info, i>().raw, w); });
      return true;
    });
    if (!done) return false;
  }
  const std::size_t content = at[n] - at[2];  // every field after the header
  return w.patch(at[1], [&] { return write_number((long long)((content + 7) / 8), *field_descr<Info, 1>().raw, w); });
}

// A grouped IE's body or a message body (raw_set.hh encode_set): its present members in order.
template <class Info, class R>
bool write_set(const R& rec, WriteBuffer& w) {
  constexpr int n = (int)R::n_fields;
  if (!any_field_bound(rec)) return false;
  return walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    const auto& member = rec.template field<I>();
    return !goes_out(member) || write_value(value_of(member), field_descr<Info, I>(), w);
  });
}

// A message (raw_message.hh encode_message): the flag from its field's presence, the message
// type from the body's alternative, the length computed.
template <class Info, class R>
bool write_message(const R& rec, WriteBuffer& w) {
  constexpr int n = (int)R::n_fields;
  constexpr Envelope e = Info::envelope;
  if (!any_field_bound(rec)) return false;
  bool out[n];
  fields_going_out(rec, out);
  std::size_t length_at = 0;
  const bool written = walk_fields<n>([&](auto i) {
    constexpr int I = decltype(i)::value;
    const TTCN_Typedescriptor_t& td = field_descr<Info, I>();
    const auto& field = rec.template field<I>();
    if constexpr (I == e.length) {
      length_at = w.bits();
      return w.skip(td.raw->fieldlength);
    } else if constexpr (I == e.flag) {
      return write_number(out[e.flagged] ? 1 : 0, *td.raw, w);
    } else if constexpr (I == e.type) {
      using U = typename field_traits<std::tuple_element_t<e.body, typename R::field_types>>::value_type;
      const int row = chosen_alternative(rec.template field<e.body>());
      if (row >= 0 && row != otherwise_row<typename U::info_type>::value)
        return write_number(U::info_type::when[row], *td.raw, w);
      return write_field_value(field, td, w);
    } else {
      return !out[I] || write_field_value(field, td, w);
    }
  });
  if (!written) return false;
  const TTCN_RAWdescriptor_t& length = *field_descr<Info, e.length>().raw;
  const std::size_t octets = (w.bits() - length_at - length.fieldlength + 7) / 8;
  if (length.fieldlength >= 31 || octets > (std::size_t)((1 << length.fieldlength) - 1)) return false;
  return w.patch(length_at, [&] { return write_number((long long)octets, length, w); });
}

template <class T>
bool write_value(const T& v, const TTCN_Typedescriptor_t& td, WriteBuffer& w) {
  if constexpr (writes_as_record<T>::value) {
    using Info = typename T::info;
    if constexpr (writes_envelope<Info>::value)
      return write_message<Info>(v, w);
    else if constexpr (writes_members<Info>::value)
      return write_set<Info>(v, w);
    else
      return write_record<Info>(v, w);
  } else if constexpr (writes_as_empty_record<T>::value) {
    return v.is_bound();
  } else if constexpr (writes_as_list<T>::value) {
    if (!v.is_bound()) return false;
    const TTCN_Typedescriptor_t& element_td = *td.oftype_descr;
    for (int i = 0; i < v.n_elements(); ++i)
      if (!write_value(v.element(i), element_td, w)) return false;
    return true;
  } else if constexpr (writes_as_union<T>::value) {
    bool done = false;
    return v.visit([&](auto I, const auto& value) {
      done = write_value(value, *T::info_type::alternatives[I].descr, w);
    }) && done;
  } else if constexpr (writes_as_runtime_list<T>::value) {
    if (!v.is_value() || !td.oftype_descr) return false;
    for (int i = 0; i < v.size_of(); ++i)
      if (!write_leaf(v[i], *td.oftype_descr, w)) return false;
    return true;
  } else {
    return write_leaf(v, td, w);
  }
}

// A whole value's RAW encoding appended to `buf` by the direct writer; false, with nothing
// written or reported, where the value must go through the runtime's tree.
template <class T>
bool write_whole(const T& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf) {
  if constexpr (!raw_coded<T>) {
    return false;
  } else {
    if (!direct_writing) return false;
    WriteBuffer w;
    if (!write_value(v, td, w)) return false;
    buf.put_s(w.octets(), w.data());
    return true;
  }
}

}  // namespace raw
}  // namespace kit

#endif
