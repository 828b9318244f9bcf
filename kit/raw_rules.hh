// What a PFCP information element declares about its RAW coding beyond its fields: its IE type,
// which optional field a flag announces, which fields are lengths or counts of later fields and
// which field selects the alternative of a union field. A type states these as constant tables
// in its Info struct (`static constexpr kit::raw::Rules raw = {...}`); the rules in
// raw_record.hh read them, so no IE carries coding code of its own.
//
// Field numbers are the positions in the record's declaration order (0 is elementIdentifier,
// 1 is lengthIndicator).
#ifndef KIT_RAW_RULES_HH
#define KIT_RAW_RULES_HH

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kit {
namespace raw {

// A view of a constant table.
template <class T>
struct Table {
  const T* items = nullptr;
  int count = 0;
  constexpr Table() = default;
  template <std::size_t N>
  constexpr Table(const T (&table)[N]) : items(table), count((int)N) {}
  constexpr const T* begin() const { return items; }
  constexpr const T* end() const { return items + count; }
};

// A set of small numbers (0 to 63) that a flag field may hold.
using NumberSet = std::uint64_t;
constexpr NumberSet numbers(std::initializer_list<int> values) {
  NumberSet set = 0;
  for (int v : values) set |= NumberSet(1) << v;
  return set;
}
constexpr bool holds(NumberSet set, long long v) { return v >= 0 && v < 64 && ((set >> v) & 1); }
// The number written into a flag whose field is present but which holds no admissible number:
// the smallest admissible one.
constexpr int first_of(NumberSet set) {
  for (int v = 0; v < 64; ++v)
    if ((set >> v) & 1) return v;
  return 0;
}

// The optional field `field` is on the wire when the earlier field `flag` holds one of
// `admissible` (by default the one-bit flag '1'B). A flag none of whose fields is present is
// written as 0.
struct Presence {
  int field;
  int flag;
  NumberSet admissible = numbers({1});
};

// A flag that keeps its meaning without its field: it is written as the value holds it while
// the field `when_field` holds the number `when` (F-TEID's V4 and V6 with CH set ask the peer
// to choose an address).
struct KeptFlag {
  int flag;
  int when_field;
  long long when;
};

// The field `length` holds the number of octets of the later field `counted` and bounds it when
// decoding. It is computed on encoding, and written whenever `counted` is.
struct InnerLength {
  int length;
  int counted;
};

// The field `count` holds the number of elements of the later list field `list`; computed on
// encoding, it fixes the number of elements decoded.
struct Count {
  int count;
  int list;
};

// The field `selector` holds `numbers[i]` when the later union field `choice` has its
// alternative i; written from the chosen alternative, it chooses the alternative decoded
// (a number outside the table lets the union try its alternatives in order).
struct Selector {
  int selector;
  int choice;
  Table<long long> numbers;
};

struct Rules {
  int ie_type;
  Table<Presence> presence = {};
  Table<KeptFlag> kept_flags = {};
  Table<InnerLength> inner_lengths = {};
  Table<Count> counts = {};
  Table<Selector> selectors = {};
};

// Field roles, answered at compile time from a type's Rules.
constexpr const Presence* presence_of(const Rules& r, int field) {
  for (const Presence& p : r.presence)
    if (p.field == field) return &p;
  return nullptr;
}
// Whether a field has a presence condition (a bool rather than a pointer test, which some
// instrumented builds cannot evaluate at compile time).
constexpr bool has_presence(const Rules& r, int field) {
  for (const Presence& p : r.presence)
    if (p.field == field) return true;
  return false;
}
constexpr bool is_flag(const Rules& r, int field) {
  for (const Presence& p : r.presence)
    if (p.flag == field) return true;
  return false;
}
constexpr int counted_by(const Rules& r, int length_field) {
  for (const InnerLength& l : r.inner_lengths)
    if (l.length == length_field) return l.counted;
  return -1;
}
constexpr int length_of(const Rules& r, int counted_field) {
  for (const InnerLength& l : r.inner_lengths)
    if (l.counted == counted_field) return l.length;
  return -1;
}
constexpr int list_counted_by(const Rules& r, int count_field) {
  for (const Count& c : r.counts)
    if (c.count == count_field) return c.list;
  return -1;
}
constexpr bool is_selector(const Rules& r, int field) {
  for (const Selector& s : r.selectors)
    if (s.selector == field) return true;
  return false;
}
constexpr const Selector* selector_at(const Rules& r, int selector_field) {
  for (const Selector& s : r.selectors)
    if (s.selector == selector_field) return &s;
  return nullptr;
}

}  // namespace raw
}  // namespace kit

#endif
