// PER of ENUMERATED types (X.691 14), for the kit's enumerated kind.
//
// What an enumerated Info struct tells PER, besides its items:
//   static constexpr int per_root_width = 2;        bits of the root index (required)
//   static constexpr bool extensible = true;         the type has an extension marker (default false;
//                                                    the same flag as every other kind's)
//   static constexpr int per_additions[] = {2};      item numbers of the extension additions, in
//                                                    the order they follow the marker (default none)
// Every other item is a root value; the root values ordered by their numbers give the root
// index 0, 1, 2 ...; the additions give the addition index 0, 1 ...
#ifndef PER_PER_ENUMERATED_HH
#define PER_PER_ENUMERATED_HH

#include "per_buffer.hh"
#include "per_number.hh"
#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include <iterator>
#include <type_traits>

namespace per {

template <class Info, class = void>
struct enum_extensible : std::false_type {};
template <class Info>
struct enum_extensible<Info, std::void_t<decltype(Info::extensible)>>
    : std::integral_constant<bool, Info::extensible> {};

template <class Info, class = void>
struct enum_additions {
  static constexpr size_t count = 0;
  static constexpr int at(size_t) { return -1; }
};
template <class Info>
struct enum_additions<Info, std::void_t<decltype(Info::per_additions)>> {
  static constexpr size_t count = std::size(Info::per_additions);
  static constexpr int at(size_t i) { return Info::per_additions[i]; }
};

template <class Info>
class EnumPer {
  using Additions = enum_additions<Info>;
  static constexpr size_t n_items = std::size(Info::items);

  static constexpr int addition_index(int number) {
    for (size_t i = 0; i < Additions::count; ++i)
      if (Additions::at(i) == number) return (int)i;
    return -1;
  }

  // The root values in ascending order: a root index is a position in it.
  struct Roots {
    int number[n_items];
    size_t count;
  };
  static constexpr Roots sorted_roots() {
    Roots r{};
    for (const auto& it : Info::items) {
      if (addition_index(it.number) >= 0) continue;
      size_t at = r.count++;
      while (at > 0 && r.number[at - 1] > it.number) {
        r.number[at] = r.number[at - 1];
        --at;
      }
      r.number[at] = it.number;
    }
    return r;
  }
  static const Roots& roots() {
    static constexpr Roots table = sorted_roots();
    return table;
  }

  static int root_index(int number) {
    const Roots& r = roots();
    for (size_t i = 0; i < r.count; ++i)
      if (r.number[i] == number) return (int)i;
    return -1;
  }

  static constexpr int fewest_bits(size_t values) {
    int bits = 0;
    while (((size_t)1 << bits) < values) ++bits;
    return bits;
  }

public:
  static constexpr bool extensible = enum_extensible<Info>::value;

  // Writes the value's extension bit and index. An unbound, unknown or other number is
  // reported (class 1) and nothing is written.
  static void encode(int number, const char* type_name, TTCN_Buffer& buf, int opt) {
    static_assert(fewest_bits(sorted_roots().count) == Info::per_root_width,
                  "per_root_width must be the fewest bits that hold every root index");
    int addition = extensible ? addition_index(number) : -1;
    int index = addition < 0 ? root_index(number) : -1;
    if (addition < 0 && index < 0) {
      kit::coding_error(TTCN_EncDec::ET_UNBOUND,
                        "Encoding an unbound or unknown value of enumerated type %s.", type_name);
      return;
    }
    if (extensible) PER_put_bit(buf, addition >= 0);
    if (addition >= 0)
      PER_encode_normally_small(INTEGER(addition), buf, opt);
    else
      PER_encode_int(buf, (unsigned long long)index, Info::per_root_width);
  }

  // Reads a value: the item number it names; `unknown` for an extension addition this type does
  // not know (a later release's, nothing reported); -1 for a root index beyond the root values
  // (reported, class 6). The root index is read inline; the addition and the report are out of
  // line, so that the common read needs few registers and no type name. Always inlined: where a
  // type's own unit instantiates its coding dispatch the read has more than one caller, and the
  // compiler's size limit for those would otherwise leave a call at every field of the type.
  [[gnu::always_inline]] static int decode(TTCN_Buffer& buf, int opt, int unknown) {
    if (extensible && PER_get_bit(buf)) return decode_addition(buf, opt, unknown);
    const uint64_t index = get_bits(buf, Info::per_root_width);
    const int number = index < roots().count ? roots().number[index] : -1;
    if (__builtin_expect(number >= 0, 1)) return number;
    report_invalid_index(index);
    return -1;
  }

private:
  [[gnu::noinline]] static int decode_addition(TTCN_Buffer& buf, int opt, int unknown) {
    INTEGER index;
    PER_decode_normally_small(index, buf, opt);
    long long i;
    if (to_int64(index, i) && i >= 0 && (uint64_t)i < Additions::count) return Additions::at((size_t)i);
    return unknown;
  }
  [[gnu::cold, gnu::noinline]] static void report_invalid_index(uint64_t index) {
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Decoded invalid number (%d) for enumerated type %s.",
                      (int)index, Info::descr.name);
  }
};

}  // namespace per

#endif
