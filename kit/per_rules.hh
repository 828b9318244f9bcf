// Aligned PER (X.691) of the composite kinds: CHOICE, SEQUENCE, SEQUENCE OF and open types. The
// value classes' PER members hand their values here; the bit-level work is the PER layer's
// (per/). Nothing here allocates but what the value classes need for their own elements and
// alternatives; an open type is encoded in place in the output.
//
// What the info structs tell PER:
//   static constexpr bool extensible = true;   an extension marker (CHOICE, SEQUENCE; default
//                                              false); extension alternatives and additions are
//                                              never written; received additions are skipped,
//                                              a received extension alternative is read past
//                                              and reported (the value cannot hold it)
//   static constexpr bool keeps_unknown = true; (CHOICE) the last alternative, `unknown`, holds a
//                                              received extension alternative that the type does
//                                              not know: its index in the first octet, then its
//                                              encoding as it came; it goes out again unchanged
// A CHOICE's root alternatives are all its alternatives unless the info says
// `root_alternatives = n`, so its index width follows from their count. A SEQUENCE OF takes its size
// constraint from the PER part of the descriptor it is coded with, and its element descriptor
// from that descriptor's `oftype` entry.
#ifndef KIT_PER_RULES_HH
#define KIT_PER_RULES_HH

#include "coding.hh"
#include "codec_base/descriptor.hh"
#include "open_type_pass.hh"
#include "per/per_constraint.hh"
#include "per/per_length.hh"
#include "per/per_number.hh"
#include "per/per_opentype.hh"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace kit {

// The extension marker of an info struct; absent means none.
template <class Info, class = void>
struct has_extension_marker : std::false_type {};
template <class Info>
struct has_extension_marker<Info, std::void_t<decltype(Info::extensible)>> : std::bool_constant<Info::extensible> {};

// An extension alternative that a CHOICE does not know (one of a later release) has no place in
// its value: the message is invalid for this type (class 6). `which` names the alternative as it
// came: its index (PER) or its tag (OER).
inline void report_unknown_alternative(const char* type_name, const char* which) {
  kit::coding_error(TTCN_EncDec::ET_INVAL_MSG,
                    "Decoded an unknown extension alternative (%s) of CHOICE type %s.", which, type_name);
}

namespace per_rules {

// The coders of each kind below are declared inline, as the value classes' PER members that call
// them are: a type's own unit instantiates its coding dispatch beside its PER members, so a coder
// has more than one caller there, and the compiler's size limit for functions not declared inline
// (a fifth of the one for inline functions) left a call at every field, alternative and element.

// What a class without PER of its own answers (the PFCP and the plain kinds).
[[noreturn]] inline void no_per_coder(const char* type_name) {
  kit::coding_error_internal("No PER coder available for type '%s'.", type_name);
}

// The open-type pass of a field: values that hold open types (records with an open-type field,
// open types) have a PER_decode_opentypes member; everything else has nothing to do in it.
template <class T, class = void>
struct has_opentypes_pass : std::false_type {};
template <class T>
struct has_opentypes_pass<T, std::void_t<decltype(std::declval<T&>().PER_decode_opentypes(
                                 std::declval<TTCN_Type_list&>(), 0))>> : std::true_type {};

// The kinds whose passes matter: unions (CHOICEs and open types) and records with an open-type
// field.
template <class T, class = void>
struct is_union_kind : std::false_type {};
template <class T>
struct is_union_kind<T, std::void_t<decltype(T::is_open_type)>> : std::true_type {};
template <class T, class = void>
struct is_record_with_open_types : std::false_type {};
template <class T>
struct is_record_with_open_types<T, std::void_t<decltype(T::info::open_types)>>
    : std::bool_constant<T::info::open_types> {};

template <class T>
void decode_opentypes_of(T& v, TTCN_Type_list& list, int opt) {
  if constexpr (has_opentypes_pass<T>::value) v.PER_decode_opentypes(list, opt);
}
template <class T>
void decode_opentypes_of(OPTIONAL<T>& v, TTCN_Type_list& list, int opt) {
  if (v.get_selection() == OPTIONAL_PRESENT) decode_opentypes_of(v(), list, opt);
}

// ---- CHOICE (X.691 23) ----

// Bits of an index of `n` root alternatives: 0 for one, 1 for two, 2 for three or four ...
constexpr int index_width(size_t n) {
  int bits = 0;
  while (((size_t)1 << bits) < n) ++bits;
  return bits;
}

// The alternatives of a CHOICE's extension root: all of them unless the info says
// `root_alternatives = n`, the rest being extension additions (RANAP's Cause).
template <class Info, class = void>
struct root_alternatives_of {
  static constexpr size_t value = std::tuple_size<typename Info::alternative_types>::value;
};
template <class Info>
struct root_alternatives_of<Info, std::void_t<decltype(Info::root_alternatives)>> {
  static constexpr size_t value = Info::root_alternatives;
};

// The kept form of an unknown extension alternative: the index octet, then the encoding.
template <class U>
void encode_unknown_alternative(const OCTETSTRING& kept, TTCN_Buffer& buf, int opt) {
  if (kept.lengthof() < 1) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND,
                      "Encoding an unknown extension alternative without its index.");
    return;
  }
  const unsigned char* octets = kept;
  PER_put_bit(buf, true);
  PER_encode_normally_small(INTEGER((int)octets[0]), buf, opt);
  TTCN_Buffer contents;
  contents.put_s((size_t)kept.lengthof() - 1, octets + 1);
  PER_encode_opentype(buf, contents, opt);
}

template <class U>
inline void encode_choice(const U& v, TTCN_Buffer& buf, int opt) {
  constexpr size_t root = root_alternatives_of<typename U::info_type>::value;
  constexpr int width = index_width(root);
  const size_t selection = (size_t)v.get_selection();
  if (selection == 0) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound CHOICE value.");
    return;
  }
  if (selection > U::n_alternatives) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND,
                      "Internal error: Invalid CHOICE selection, expected an extension root field.");
    return;
  }
  if constexpr (keeps_unknown_flag<typename U::info_type>::value) {
    if (selection == U::n_alternatives) {
      v.visit([&](auto I, const auto& value) {
        if constexpr (decltype(I)::value == U::n_alternatives - 1) encode_unknown_alternative<U>(value, buf, opt);
      });
      return;
    }
  }
  if (selection > root) {  // an extension addition: its index, then its encoding as an open-type field
    PER_put_bit(buf, true);
    PER_encode_normally_small(INTEGER((int)(selection - 1 - root)), buf, opt);
    const size_t start = PER_begin_opentype(buf);
    v.visit([&](auto I, const auto& value) {
      per_encode_value(value, *U::template alternative_row<decltype(I)::value>().descr, buf, opt);
    });
    PER_end_opentype(buf, start);
    return;
  }
  if (has_extension_marker<typename U::info_type>::value) PER_put_bit(buf, false);
  PER_encode_int(buf, selection - 1, width);
  v.visit([&](auto I, const auto& value) {
    per_encode_value(value, *U::template alternative_row<decltype(I)::value>().descr, buf, opt);
  });
}

// An extension alternative (X.691 23.8): its index as a normally small number, then its
// encoding as an open-type field. An extension alternative that the type does not know is read
// past, so that what follows it can still be decoded, and reported; the value stays unbound. A
// type that keeps unknown alternatives keeps it instead (with an index that fits its octet).
template <class U>
void decode_choice_extension(U& v, TTCN_Buffer& buf, int opt) {
  constexpr bool keeps_unknown = keeps_unknown_flag<typename U::info_type>::value;
  constexpr size_t root = root_alternatives_of<typename U::info_type>::value;
  constexpr size_t additions = U::n_alternatives - root - (keeps_unknown ? 1 : 0);
  INTEGER extension_index;
  PER_decode_normally_small(extension_index, buf, opt);
  // An index of many octets is no native number: it names no alternative of ours, nor one whose
  // index fits the octet of a kept value.
  const long long index = extension_index.is_native() ? (long long)(int)extension_index : -1;
  if constexpr (keeps_unknown) {
    if (index >= (long long)additions && index < 256) {
      TTCN_Buffer contents;
      PER_decode_opentype(buf, contents, opt);
      const unsigned char index_octet = (unsigned char)index;
      v.select_index(U::n_alternatives - 1, [&](auto I, auto& value) {
        if constexpr (decltype(I)::value == U::n_alternatives - 1)
          value = OCTETSTRING(1, &index_octet) + OCTETSTRING((int)contents.get_len(), contents.get_data());
      });
      return;
    }
  }
  if (index >= 0 && index < (long long)additions) {
    TTCN_Buffer contents;
    PER_decode_opentype(buf, contents, opt);
    contents.rewind();
    v.select_index(root + (size_t)index, [&](auto I, auto& value) {
      per_decode_value(value, *U::template alternative_row<decltype(I)::value>().descr, contents, opt);
    });
    return;
  }
  PER_skip_opentype(buf, opt);
  const CHARSTRING which = "index " + int2str(extension_index);
  report_unknown_alternative(U::type_name(), which);
}

template <class U>
inline void decode_choice(U& v, TTCN_Buffer& buf, int opt) {
  constexpr size_t root = root_alternatives_of<typename U::info_type>::value;
  constexpr int width = index_width(root);
  v.clean_up();
  int index = 0;
  bool index_read = false;
  if constexpr (has_extension_marker<typename U::info_type>::value) {
    // The extension bit and a root index in one read where the input holds both; the bits after
    // a set extension bit are given back to the extension's reader.
    if (width > 0 && per::bits_left(buf) >= 1 + (size_t)width) {
      const uint64_t bits = per::get_bits(buf, 1 + width);
      if ((bits >> width) != 0) {
        per::buffer_layout::set_read_pos(buf, buf.get_pos_bit() - width);
        decode_choice_extension(v, buf, opt);
        return;
      }
      index = (int)(bits & ((1u << width) - 1));
      index_read = true;
    } else if (PER_get_bit(buf)) {
      decode_choice_extension(v, buf, opt);
      return;
    }
  }
  if (!index_read) PER_decode_int(buf, width, false, index);
  // An extension addition is never chosen by a root index.
  if ((size_t)index >= root || !v.select_index((size_t)index, [&](auto I, auto& value) {
        per_decode_value(value, *U::template alternative_row<decltype(I)::value>().descr, buf, opt);
      }))
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Decoded invalid CHOICE selection (%d).", index);
}

// ---- Open types (X.691 10.2) ----

// The alternative's complete encoding as one open-type field, written in place. Over an
// empty object set a value is always unbound, so nothing is ever written.
template <class U>
inline void encode_open_type(const U& v, TTCN_Buffer& buf, int opt) {
  const size_t selection = (size_t)v.get_selection();
  if (selection == 0) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound open type value.");
    return;
  }
  if (selection > U::n_alternatives) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND,
                      "Internal error: Invalid CHOICE selection, expected an extension root field.");
    return;
  }
  const size_t start = PER_begin_opentype(buf);
  v.visit([&](auto I, const auto& value) {
    if constexpr (keeps_unknown_flag<typename U::info_type>::value && decltype(I)::value == U::n_alternatives - 1)
      per::put_octets(buf, (const unsigned char*)value, (size_t)value.lengthof());  // as they came
    else
      per_encode_value(value, *U::template alternative_row<decltype(I)::value>().descr, buf, opt);
  });
  PER_end_opentype(buf, start);
}

// First pass: the field's octets are kept (in place of those of an earlier decoding) until the
// open-type pass of the enclosing field knows the alternative. Over an empty object set nothing
// could ever decode them: the field is read past.
template <class U>
inline void decode_open_type(U& v, TTCN_Buffer& buf, int opt) {
  v.clean_up();
  if constexpr (U::n_alternatives == 0)
    PER_skip_opentype(buf, opt);
  else
    v.keep_per_field(buf);
}

// ---- SEQUENCE (X.691 19) ----

template <class T>
void put_presence(const T&, TTCN_Buffer&) {}
template <class T>
void put_presence(const OPTIONAL<T>& f, TTCN_Buffer& buf) {
  PER_put_bit(buf, f.get_selection() == OPTIONAL_PRESENT);
}

template <class T>
void encode_field(const T& f, const Descriptor& td, TTCN_Buffer& buf, int opt) {
  per_encode_value(f, td, buf, opt);
}
// Only a present optional field is written; an omitted or unbound one has its presence bit 0.
template <class T>
void encode_field(const OPTIONAL<T>& f, const Descriptor& td, TTCN_Buffer& buf, int opt) {
  if (f.get_selection() == OPTIONAL_PRESENT) per_encode_value(f(), td, buf, opt);
}

// The presence bits of a SEQUENCE's optional fields as they were read, taken in field order.
template <size_t N>
struct PresenceBits {
  bool bit[N > 0 ? N : 1];
  size_t next = 0;
};

template <class T, size_t N>
void decode_field(T& f, const Descriptor& td, TTCN_Buffer& buf, int opt, PresenceBits<N>&) {
  per_decode_value(f, td, buf, opt);
}
template <class T, size_t N>
void decode_field(OPTIONAL<T>& f, const Descriptor& td, TTCN_Buffer& buf, int opt, PresenceBits<N>& presence) {
  if (presence.bit[presence.next++])
    per_decode_value(f(), td, buf, opt);
  else
    f = OMIT_VALUE;
}

template <class R>
constexpr size_t optional_count() {
  size_t n = 0;
  for (const auto& fi : R::info::fields) n += fi.optional ? 1 : 0;
  return n;
}

// Extension additions are read past and dropped (X.691 19.7-19.9): the bitmap's length (a
// normally small length, then unconstrained ones while fragments follow), its bits, and one
// open-type field per addition that the bitmap marks present.
inline void skip_extension_additions(TTCN_Buffer& buf, int opt) {
  size_t present = 0;
  bool first = true;
  int fragments;
  do {
    INTEGER count;
    fragments = PER_decode_length(count, buf, opt, first);
    if (fragments > 0) first = false;
    long long left = 0;
    per::to_int64(count, left);
    while (left > 0) {
      const unsigned take = left < 64 ? (unsigned)left : 64;
      present += (size_t)__builtin_popcountll(per::get_bits(buf, take));
      left -= take;
    }
  } while (fragments > 0);
  for (; present > 0; --present) PER_skip_opentype(buf, opt);
}

// An unbound value (no field bound) writes nothing. A mandatory field that is unbound reports
// its own type's error when its turn comes.
template <class R>
inline void encode_sequence(const R& v, TTCN_Buffer& buf, int opt) {
  if (!v.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound SEQUENCE value.");
    return;
  }
  if (R::extensible) PER_put_bit(buf, false);  // a value never holds extension additions
  v.for_each_field([&](auto, const auto& f, const auto&) { put_presence(f, buf); });
  v.for_each_field([&](auto, const auto& f, const auto& fi) { encode_field(f, *fi.descr, buf, opt); });
}

// The open-type pass, when the type has one, is the record's own (it follows this). Given
// `decode_last`, the last field is decoded by decode_last(field) instead of by its own PER
// decoding (the record then makes its pass with it).
struct EveryFieldItsOwn {};
template <class R, class DecodeLast = EveryFieldItsOwn>
inline void decode_sequence(R& v, TTCN_Buffer& buf, int opt, DecodeLast&& decode_last = DecodeLast()) {
  v.clean_up();
  constexpr size_t k = optional_count<R>(), preamble = (R::extensible ? 1 : 0) + k;
  bool extended = false;
  PresenceBits<k> presence;
  // The extension bit and the presence bits in one read where the input holds them all; else
  // bit by bit, so that input ending among them is reported at the first bit it lacks.
  if (preamble > 1 && preamble <= 57 && per::bits_left(buf) >= preamble) {
    const uint64_t bits = per::get_bits(buf, (unsigned)preamble);
    extended = R::extensible && ((bits >> k) & 1) != 0;
    for (size_t i = 0; i < k; ++i) presence.bit[i] = ((bits >> (k - 1 - i)) & 1) != 0;
  } else {
    extended = R::extensible && PER_get_bit(buf);
    for (size_t i = 0; i < k; ++i) presence.bit[i] = PER_get_bit(buf);
  }
  v.for_each_field([&](auto I, auto& f, const auto& fi) {
    if constexpr (!std::is_same_v<std::decay_t<DecodeLast>, EveryFieldItsOwn> && decltype(I)::value + 1 == R::n_fields)
      decode_last(f);
    else
      decode_field(f, *fi.descr, buf, opt, presence);
  });
  if (extended) skip_extension_additions(buf, opt);
}

// ---- SEQUENCE OF (X.691 20) ----

// The size constraint of a list position; reported (class 28) when it is none.
template <class L>
const Per_Integer_Constraint* size_constraint(const TTCN_Typedescriptor_t& td) {
  const Per_Constraint* const any = per::constraint_of(as_kit(td));
  const Per_Integer_Constraint* c = any != NULL ? any->as_integer() : NULL;
  if (c == NULL || !c->has_lower_bound()) {
    kit::coding_error(TTCN_EncDec::ET_INTERNAL, "Internal error: Invalid constraint in PER descriptor.");
    return NULL;
  }
  return c;
}

// Where a count is coded as a constrained whole number: the number of sizes the root allows, or
// 0 (an unconstrained length) outside the root and when there is no upper bound below 64K.
struct SizeCoding {
  INTEGER upper;
  INTEGER nof_values;
  SizeCoding(const Per_Integer_Constraint& c, bool outside_root)
      : upper(c.has_upper_bound() && c.get_upper_bound() < 65536 ? c.get_upper_bound() : INTEGER(-1)),
        nof_values(outside_root || upper == -1 ? INTEGER(0) : c.get_nof_values()) {}
};

template <class L>
inline void encode_sequence_of(const L& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int opt) {
  if (!v.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound SEQUENCE OF value.");
    return;
  }
  const Per_Integer_Constraint* c = size_constraint<L>(td);
  if (c == NULL) return;
  const int n = v.n_elements();
  const bool in_root = c->is_within_extension_root(INTEGER(n));
  if (!in_root && !c->has_extension_marker()) {
    kit::coding_error(TTCN_EncDec::ET_CONSTRAINT,
                      "Encoding an invalid SEQUENCE OF value (does not match PER-visible constraints).");
    return;
  }
  if (c->has_extension_marker()) PER_put_bit(buf, !in_root);
  // A size within native bounds below 64K: one constrained count, no INTEGER arithmetic.
  if (in_root && c->has_native_bounds() && c->get_native_upper_bound() < 65536 &&
      c->get_native_upper_bound() >= c->get_native_lower_bound()) {
    const long long lb = c->get_native_lower_bound(), ub = c->get_native_upper_bound();
    if (ub == lb && n == 0) return;
    if (ub != lb) per::put_constrained(buf, (uint64_t)(n - lb), (uint64_t)(ub - lb));
    const Descriptor& element_descr = element_of(td);
    for (int i = 0; i < n; ++i) per_encode_value(v.element(i), element_descr, buf, opt);
    return;
  }
  SizeCoding size(*c, !in_root);
  if (size.nof_values == 1 && n == 0) return;
  const Descriptor& element_descr = element_of(td);
  for (int done = 0;;) {
    int chunk = n - done;
    int fragments = 0;
    if (size.nof_values != 1) {
      fragments = PER_encode_length(INTEGER(chunk), buf, opt, size.nof_values, c->get_lower_bound(), size.upper, false);
      if (fragments > 0) chunk = fragments * (int)per::FRAGMENT_UNIT;
    }
    for (int i = done; i < done + chunk; ++i) per_encode_value(v.element(i), element_descr, buf, opt);
    done += chunk;
    if (fragments == 0) return;
    size.nof_values = 0;  // after a fragment the remaining count follows unconstrained
  }
}

// Each chunk is sized in one step before its elements are read. A count outside the root is
// reported after the elements, which stay.
template <class L>
inline void decode_sequence_of(L& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int opt) {
  const Per_Integer_Constraint* c = size_constraint<L>(td);
  if (c == NULL) return;
  v.clean_up();
  const bool outside_root = c->has_extension_marker() && PER_get_bit(buf);
  if (!outside_root && c->has_native_bounds() && c->get_native_upper_bound() < 65536 &&
      c->get_native_upper_bound() >= c->get_native_lower_bound()) {
    const long long lb = c->get_native_lower_bound(), ub = c->get_native_upper_bound();
    const long long count = lb + (long long)per::get_constrained(buf, (uint64_t)(ub - lb));
    const Descriptor& element_descr = element_of(td);
    v.set_size((int)count);
    for (int i = 0; i < (int)count; ++i) per_decode_value(v.sized_slot(i), element_descr, buf, opt);
    if (count > ub)
      kit::coding_error(TTCN_EncDec::ET_CONSTRAINT,
                        "Decoded SEQUENCE OF value does not match PER-visible constraints.");
    return;
  }
  SizeCoding size(*c, outside_root);
  const Descriptor& element_descr = element_of(td);
  int decoded = 0;
  for (int fragments = 1; fragments > 0;) {
    INTEGER count;
    fragments = PER_decode_length(count, buf, opt, size.nof_values, c->get_lower_bound(), size.upper, false);
    if (fragments != 0) size.nof_values = 0;
    const int chunk = (int)count;
    v.set_size(decoded + chunk);
    for (int i = decoded; i < decoded + chunk; ++i) per_decode_value(v.sized_slot(i), element_descr, buf, opt);
    decoded += chunk;
  }
  if (!outside_root && !c->is_within_extension_root(INTEGER(decoded)))
    kit::coding_error(TTCN_EncDec::ET_CONSTRAINT,
                      "Decoded SEQUENCE OF value does not match PER-visible constraints.");
}

}  // namespace per_rules
}  // namespace kit

#endif
