// PER of BIT STRING (X.691 16) and OCTET STRING (X.691 17): both are a run of units (bits or
// octets) under a size constraint, and share one layout.
#include "per_builtin.hh"

#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include "codec_base/short_strings.hh"

#include <climits>
#include <cstring>
#include <vector>

namespace {

// A size constraint whose bounds both exist and whose upper bound is below 64K: the length is
// then a constrained whole number, or absent for a fixed size.
struct SizeBounds {
  bool bounded = false;
  size_t lb = 0, ub = 0;
};

inline SizeBounds bounds_of(const Per_Integer_Constraint* c) {
  SizeBounds b;
  if (c && c->has_small_sizes()) {  // the bounds as machine numbers already
    b.bounded = true;
    b.lb = (size_t)c->get_native_lower_bound();
    b.ub = (size_t)c->get_native_upper_bound();
    return b;
  }
  long long lb, ub;
  if (c && !c->has_native_bounds() && c->has_lower_bound() && c->has_upper_bound() && per::to_int64(c->get_lower_bound(), lb) &&
      per::to_int64(c->get_upper_bound(), ub) && lb >= 0 && ub < 65536 && lb <= ub) {
    b.bounded = true;
    b.lb = (size_t)lb;
    b.ub = (size_t)ub;
  }
  return b;
}

bool size_in_root(const Per_Integer_Constraint* c, size_t n) {
  if (c && c->has_native_bounds() && n <= (size_t)INT_MAX)
    return (long long)n >= c->get_native_lower_bound() && (long long)n <= c->get_native_upper_bound();
  return !c || c->is_within_extension_root(INTEGER((int)n));
}

// Fixed sizes of up to 16 bits are not octet-aligned.
constexpr size_t UNALIGNED_FIXED_BITS = 16;

// Writes n units of data (most significant bit first); the size is within the root (`in_root`)
// or the constraint is extensible.
void put_units(TTCN_Buffer& buf, const Per_Integer_Constraint* c, const unsigned char* data, size_t n, bool bits,
               bool in_root) {
  if (c && c->has_extension_marker()) PER_put_bit(buf, !in_root);
  SizeBounds b = bounds_of(c);
  size_t nbits = bits ? n : 8 * n;
  if (in_root && b.bounded) {
    if (b.lb != b.ub)
      per::put_constrained(buf, (uint64_t)(n - b.lb), (uint64_t)(b.ub - b.lb));
    if (b.lb != b.ub || nbits > UNALIGNED_FIXED_BITS) PER_octet_align(buf, false);
    per::put_bit_field(buf, data, nbits);
    return;
  }
  per::put_fragmented(buf, data, n, bits);
}

// Reads n units of a size the constraint bounds within its root (no extension bit set): the data
// in place in the input, or in `small` for an unaligned fixed size. Returns false, having read at
// most the extension bit, when the units come after a length determinant instead (fragments,
// per::get_fragmented), so that the scratch storage of fragments is made only for them;
// `extended` then tells whether the extension bit was set (a size outside the root, not checked).
// A size read above the root's (a bit-field can hold more sizes than the root has) is reported
// with `mismatch` once the units are read.
bool get_bounded_units(TTCN_Buffer& buf, const Per_Integer_Constraint* c, bool bits, size_t& n,
                       unsigned char (&small)[2], const unsigned char*& data, bool& extended,
                       const char* mismatch) {
  extended = c && c->has_extension_marker() && PER_get_bit(buf);
  if (extended) return false;
  SizeBounds b = bounds_of(c);
  if (!b.bounded) return false;
  n = b.lb == b.ub ? b.lb : b.lb + (size_t)per::get_constrained(buf, (uint64_t)(b.ub - b.lb));
  size_t nbits = bits ? n : 8 * n;
  if (b.lb == b.ub && nbits <= UNALIGNED_FIXED_BITS) {
    uint64_t v = per::get_bits(buf, (unsigned)nbits) << (16 - nbits);
    small[0] = (unsigned char)(v >> 8);
    small[1] = (unsigned char)v;
    data = small;
    return true;
  }
  PER_octet_align(buf, true);
  data = per::take_bits(buf, nbits);
  if (n > b.ub) kit::coding_error(TTCN_EncDec::ET_CONSTRAINT, "%s", mismatch);
  return true;
}

// Reports a decoded size outside the root.
void check_size(const Per_Integer_Constraint* c, size_t n, const char* mismatch) {
  if (!size_in_root(c, n)) kit::coding_error(TTCN_EncDec::ET_CONSTRAINT, "%s", mismatch);
}

// Each octet with its bits in reverse order.
struct ReversedOctets {
  unsigned char of[256];
  constexpr ReversedOctets() : of() {
    for (unsigned v = 0; v < 256; ++v) {
      unsigned r = 0;
      for (unsigned bit = 0; bit < 8; ++bit) r |= ((v >> bit) & 1u) << (7 - bit);
      of[v] = (unsigned char)r;
    }
  }
};
constexpr ReversedOctets reversed_octets;
unsigned char reversed(unsigned char b) { return reversed_octets.of[b]; }

// The runtime keeps a bitstring's first bit in the least significant bit of its first octet;
// PER puts it first on the wire, in the most significant bit. Reverses each octet and clears
// the unused bits of the last one (low bits on the wire, high bits in the runtime's order).
void flip_bit_order(const unsigned char* from, unsigned char* to, size_t nbits, bool to_wire) {
  size_t n = (nbits + 7) / 8;
  for (size_t i = 0; i < n; ++i) to[i] = reversed(from[i]);
  unsigned used = nbits % 8;
  if (used) to[n - 1] &= to_wire ? (unsigned char)(0xFFu << (8 - used)) : (unsigned char)(0xFFu >> (8 - used));
}

// A scratch area for the reordered bits: on the stack for the sizes of our protocols.
class BitScratch {
public:
  explicit BitScratch(size_t nbits) : n_((nbits + 7) / 8) {
    if (n_ > sizeof stack_) heap_.resize(n_);
  }
  unsigned char* get() { return n_ > sizeof stack_ ? heap_.data() : stack_; }

private:
  size_t n_;
  unsigned char stack_[64];
  std::vector<unsigned char> heap_;
};

// A decoded octet string made where the value is. The runtime's constructor from octets and an
// assignment would make a temporary that the value shares and then drops: two calls more and a
// count for every string decoded. The runtime opens its own initialisation to its derived
// classes; through one, it is reached for any octet string.
class OctetsInPlace : public OCTETSTRING {
public:
  static void assign(OCTETSTRING& value, size_t n, const unsigned char* data) {
    value.clean_up();
    (value.*&OctetsInPlace::init_struct)((int)n);
    if (n > 0) std::memcpy(const_cast<unsigned char*>((const unsigned char*)value), data, n);
  }
};

// The size constraint of a string position: the constraint itself (OCTET STRING), or the size
// constraint a BIT STRING's holds.
const Per_Integer_Constraint* size_constraint_of(const kit::Descriptor& td) {
  const Per_Constraint* c = per::constraint_of(td);
  return c ? c->size_constraint() : NULL;
}

}  // namespace

void per_encode(const OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound octetstring value.");
    return;
  }
  const Per_Integer_Constraint* c = size_constraint_of(td);
  size_t n = value.lengthof();
  const bool in_root = size_in_root(c, n);
  if (!in_root && !c->has_extension_marker()) {
    kit::coding_error(TTCN_EncDec::ET_CONSTRAINT,
                      "Encoding an invalid OCTET STRING value (does not match PER-visible constraints).");
    return;
  }
  put_units(buf, c, (const unsigned char*)value, n, false, in_root);
}

void per_decode(OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  static const char mismatch[] = "Decoded OCTET STRING value does not match PER-visible constraints.";
  const Per_Integer_Constraint* c = size_constraint_of(td);
  unsigned char small[2];
  size_t n;
  const unsigned char* data;
  bool extended;
  if (get_bounded_units(buf, c, false, n, small, data, extended, mismatch)) {
    OctetsInPlace::assign(value, n, data);
    return;
  }
  TTCN_Buffer spill;
  OCTETSTRING joined;  // fragments, copied once into octets of their own
  data = per::get_fragmented(buf, spill, n, false, &joined);
  if (!extended) check_size(c, n, mismatch);
  // Fragments gathered into the spill buffer (a chain cut off or unsound) become the value's own
  // octets without a copy: the runtime hands a buffer's storage to the octet string it gets.
  if (joined.is_bound() && data == (const unsigned char*)joined)
    value = joined;
  else if (data == spill.get_data() && n == spill.get_len() && n > 0)
    spill.get_string(value);
  else
    OctetsInPlace::assign(value, n, data);
}

bool per_decode_fragmented_opentype(OCTETSTRING& value, const kit::Descriptor& td, TTCN_Buffer& in, size_t first) {
  const Per_Integer_Constraint* c = size_constraint_of(td);
  if (c && (c->has_extension_marker() || bounds_of(c).bounded)) return false;  // no length to read first
  per::OpenTypeOctets found;
  if (!per::find_opentype_octets(in, first, found) || !size_in_root(c, found.octets)) return false;
  value = per::take_opentype_octets(in, first, found);
  return true;
}

void per_encode(const BITSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound bitstring value.");
    return;
  }
  const Per_Integer_Constraint* c = size_constraint_of(td);
  size_t n = value.lengthof();
  const bool in_root = size_in_root(c, n);
  if (!in_root && !c->has_extension_marker()) {
    kit::coding_error(TTCN_EncDec::ET_CONSTRAINT,
                      "Encoding an invalid BIT STRING value (does not match PER-visible constraints).");
    return;
  }
  BitScratch wire(n);
  flip_bit_order((const unsigned char*)value, wire.get(), n, true);
  put_units(buf, c, wire.get(), n, true, in_root);
}

namespace {

// A decoded bit string's units (most significant bit first) into the runtime's order.
void store_bits(BITSTRING& value, const unsigned char* data, size_t n) {
  BitScratch stored(n);
  flip_bit_order(data, stored.get(), n, false);
  if (n >= 1 && n <= 8)  // one of the short strings made once: shared, no allocation
    value = kit::short_bitstring((int)n, stored.get()[0]);
  else
    value = BITSTRING((int)n, stored.get());
}

}  // namespace

void per_decode(BITSTRING& value, const kit::Descriptor& td, TTCN_Buffer& buf, int) {
  static const char mismatch[] = "Decoded BIT STRING value does not match PER-visible constraints.";
  const Per_Integer_Constraint* c = size_constraint_of(td);
  unsigned char small[2];
  size_t n;
  const unsigned char* data;
  bool extended;
  if (get_bounded_units(buf, c, true, n, small, data, extended, mismatch)) {
    store_bits(value, data, n);
    return;
  }
  TTCN_Buffer spill;
  data = per::get_fragmented(buf, spill, n, true);
  if (!extended) check_size(c, n, mismatch);
  store_bits(value, data, n);
}
