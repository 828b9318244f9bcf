// The types of erlang/PerVectors.asn as a module would declare them for PER: a constraint
// object, a PER part and a descriptor each; and small enumerations of every root width.
#ifndef TESTS_PER_PER_TEST_TYPES_HH
#define TESTS_PER_PER_TEST_TYPES_HH

#include "kit/enumerated.hh"
#include "per/per_builtin.hh"

#include <array>

namespace pertest {

// The descriptor stores the address passed as `per_part`, so that argument has to name an object
// that lives as long as the program. Being `inline`, each descriptor is one object across all
// translation units, which lets its address serve as a template argument further down.
#define PERTEST_DESCR(id, per_part)                                                                             \
  inline const kit::Descriptor id##_descr = {                                                                  \
      {"@PerVectors." #id, NULL, NULL, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE}, per_part}
// Builds a chain of three objects, each holding the address of the one before: constraint, PER
// part, descriptor. `auto` keeps the constraint's concrete class, so nothing is sliced when the
// PER part points at it.
#define PERTEST_TYPE(id, ...)                                 \
  inline const auto id##_cons = __VA_ARGS__;                  \
  inline const TTCN_PERdescriptor_t id##_per = {&id##_cons}; \
  PERTEST_DESCR(id, &id##_per)

// The text form is for bounds that do not fit an `int`, such as 4294967295. A literal 0 matches
// the `int` overload exactly, so `num(0)` is the number zero and not a null text.
inline INTEGER* num(const char* decimal) { return new INTEGER(decimal); }
inline INTEGER* num(int n) { return new INTEGER(n); }

// A range of one value: PER spends no bits on it.
PERTEST_TYPE(R1, Per_Integer_Constraint(num(5), num(5), false));
PERTEST_TYPE(R2, Per_Integer_Constraint(num(0), num(1), false));
// From here the ranges straddle the sizes at which aligned PER changes form: 255 values take a bit
// field, 256 one octet, 257 to 65536 two octets, and 65537 or more a length ahead of the octets.
PERTEST_TYPE(R255, Per_Integer_Constraint(num(0), num(254), false));
PERTEST_TYPE(R256, Per_Integer_Constraint(num(0), num(255), false));
PERTEST_TYPE(R257, Per_Integer_Constraint(num(0), num(256), false));
PERTEST_TYPE(R64K, Per_Integer_Constraint(num(0), num(65535), false));
PERTEST_TYPE(R64K1, Per_Integer_Constraint(num(0), num(65536), false));
PERTEST_TYPE(R32, Per_Integer_Constraint(num(0), num("4294967295"), false));
PERTEST_TYPE(R64, Per_Integer_Constraint(num(0), num("18446744073709551615"), false));
// A NULL upper bound leaves the range open above. What travels is the offset from the lower bound,
// so -5 in `Semi5` goes out as 0.
PERTEST_TYPE(Semi, Per_Integer_Constraint(num(0), NULL, false));
PERTEST_TYPE(Semi5, Per_Integer_Constraint(num(-5), NULL, false));
PERTEST_TYPE(Uncons, Per_Constraint(false));
PERTEST_TYPE(ExtInt, Per_Integer_Constraint(num(0), num(7), true));

PERTEST_TYPE(Bool, Per_Constraint(false));

// For the strings the same constraint class bounds the length, not a value; `PER_INT_SINGLE_VALUE`
// in the first place makes it one exact size.
PERTEST_TYPE(OsFix1, Per_Integer_Constraint(PER_INT_SINGLE_VALUE, num(1), false));
PERTEST_TYPE(OsFix2, Per_Integer_Constraint(PER_INT_SINGLE_VALUE, num(2), false));
PERTEST_TYPE(OsFix3, Per_Integer_Constraint(PER_INT_SINGLE_VALUE, num(3), false));
PERTEST_TYPE(OsRange, Per_Integer_Constraint(num(1), num(4), false));
PERTEST_TYPE(OsRangeZ, Per_Integer_Constraint(num(0), num(4), false));
PERTEST_TYPE(OsExt, Per_Integer_Constraint(num(1), num(4), true));
PERTEST_TYPE(OsSemi, Per_Integer_Constraint(num(2), NULL, false));
PERTEST_DESCR(OsUncons, &OCTETSTRING_per_);

// The bit string constraints take these by address, so the sizes are named objects defined ahead
// of them.
inline const Per_Integer_Constraint Bs16_size_per_cons(PER_INT_SINGLE_VALUE, num(16), false);
inline const Per_Integer_Constraint Bs17_size_per_cons(PER_INT_SINGLE_VALUE, num(17), false);
inline const Per_Integer_Constraint Bs28_size_per_cons(PER_INT_SINGLE_VALUE, num(28), false);
inline const Per_Integer_Constraint Bs160_size_per_cons(num(1), num(160), true);
PERTEST_TYPE(Bs16, Per_BitString_Constraint(false, &Bs16_size_per_cons));
PERTEST_TYPE(Bs17, Per_BitString_Constraint(false, &Bs17_size_per_cons));
PERTEST_TYPE(Bs28, Per_BitString_Constraint(false, &Bs28_size_per_cons));
PERTEST_TYPE(Bs160, Per_BitString_Constraint(false, &Bs160_size_per_cons));
PERTEST_TYPE(BsUncons, Per_BitString_Constraint(false, NULL));

PERTEST_DESCR(Oid, &OBJID_per_);

// Enumerations whose items are named a, b, c ... numbered 0, 1, 2 ...; the last `additions`
// items follow the extension marker.
constexpr const char* letter_names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"};
// N can be at most 15, the length of `letter_names`; a larger one reads past the array, which a
// constant expression rejects at compile time.
template <int N>
constexpr std::array<kit::EnumItem, N> letter_items() {
  std::array<kit::EnumItem, N> items{};
  for (int i = 0; i < N; ++i) items[i] = {letter_names[i], i};
  return items;
}
// With A = 1 and N = 3 the result is {2}, the number of item c; with A = 0 it is an empty array.
template <int A, int N>
constexpr std::array<int, A> last_numbers() {
  std::array<int, A> numbers{};
  for (int i = 0; i < A; ++i) numbers[i] = N - A + i;
  return numbers;
}

// N counts all items, additions included, while Width covers the root alone: `E2x` has three
// items, one of them an addition, so two root items need 1 bit.
template <const kit::Descriptor& D, int N, int Width, bool Extensible, int Additions = 0>
struct LetterEnumInfo {
  // Items are numbered 0 to N - 1, so these two are the first numbers that cannot clash with one.
  enum enum_type { UNKNOWN_VALUE = N, UNBOUND_VALUE = N + 1 };
  static constexpr std::array<kit::EnumItem, N> items = letter_items<N>();
  static constexpr const kit::Descriptor& descr = D;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr int per_root_width = Width;
  static constexpr bool extensible = Extensible;
  static constexpr std::array<int, Additions> per_additions = last_numbers<Additions, N>();
};

// Shared by the extensible and the plain enumerations alike, so only `LetterEnumInfo` tells `E1x`
// from `E1`.
inline const Per_Constraint enum_per_cons(false);
inline const TTCN_PERdescriptor_t enum_per = {&enum_per_cons};
PERTEST_DESCR(E1, &enum_per);
PERTEST_DESCR(E2, &enum_per);
PERTEST_DESCR(E7, &enum_per);
PERTEST_DESCR(E14, &enum_per);
PERTEST_DESCR(E1x, &enum_per);
PERTEST_DESCR(E2x, &enum_per);
PERTEST_DESCR(E3x, &enum_per);
PERTEST_DESCR(E7x, &enum_per);
PERTEST_DESCR(E14x, &enum_per);

using E1 = kit::Enumerated<LetterEnumInfo<E1_descr, 1, 0, false>>;
using E2 = kit::Enumerated<LetterEnumInfo<E2_descr, 2, 1, false>>;
using E7 = kit::Enumerated<LetterEnumInfo<E7_descr, 7, 3, false>>;
using E14 = kit::Enumerated<LetterEnumInfo<E14_descr, 14, 4, false>>;
using E1x = kit::Enumerated<LetterEnumInfo<E1x_descr, 1, 0, true>>;
using E2x = kit::Enumerated<LetterEnumInfo<E2x_descr, 3, 1, true, 1>>;  // a, b, ..., c
using E3x = kit::Enumerated<LetterEnumInfo<E3x_descr, 3, 2, true>>;
using E7x = kit::Enumerated<LetterEnumInfo<E7x_descr, 7, 3, true>>;
using E14x = kit::Enumerated<LetterEnumInfo<E14x_descr, 14, 4, true>>;

#undef PERTEST_TYPE
#undef PERTEST_DESCR

}  // namespace pertest

#endif
