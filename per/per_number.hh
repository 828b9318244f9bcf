// Whole numbers of X.691 (aligned variant): constrained, normally small, semi-constrained and
// unconstrained, and the conversion of INTEGER values to and from their minimal octets.
#ifndef PER_PER_NUMBER_HH
#define PER_PER_NUMBER_HH

#include "per_buffer.hh"

#include <string>

// A constrained whole number written as a bit-field of `nbits` bits, most significant bit
// first, without alignment (enumeration and CHOICE indexes). Inlined where it is written, as
// put_bits is: the width is a constant there, and a call into this library cost more than the
// write.
[[gnu::always_inline]] inline void PER_encode_int(TTCN_Buffer& buf, unsigned long long value, int nbits) {
  per::put_bits(buf, value, (unsigned)nbits);
}
// The reverse, into an int (nbits <= 31) or an INTEGER (nbits <= 64). With `aligned` the
// field starts at the next octet boundary; the generated code always reads unaligned fields.
void PER_decode_int(TTCN_Buffer& buf, int nbits, bool aligned, int& value);
void PER_decode_unaligned_constrained(INTEGER& value, TTCN_Buffer& buf, int nbits, bool aligned);

// A normally small non-negative whole number (X.691 10.6). The option value is passed on by
// the generated code and not read: every coding here is the basic aligned variant.
void PER_encode_normally_small(const INTEGER& value, TTCN_Buffer& buf, int opt);
void PER_decode_normally_small(INTEGER& value, TTCN_Buffer& buf, int opt);

namespace per {

// Bits needed to hold every number 0..max.
inline unsigned bit_width(uint64_t max) { return max == 0 ? 0 : 64 - (unsigned)__builtin_clzll(max); }

// `v` as a 64-bit number, when it fits.
bool to_int64(const INTEGER& v, long long& out);

// The minimal octets of a whole number, big-endian: as a non-negative binary integer (`v` must
// not be negative) or in two's complement. At least one octet. Values of up to 64 bits need
// no allocation.
class IntOctets {
public:
  IntOctets(const INTEGER& v, bool twos_complement);
  const unsigned char* data() const { return p_; }
  size_t size() const { return n_; }

private:
  unsigned char small_[9];
  std::string big_;
  const unsigned char* p_;
  size_t n_;
};
INTEGER int_from_octets(const unsigned char* p, size_t n, bool twos_complement);

// A constrained whole number of the range 0..r1 (the value minus the lower bound, r1 the
// range minus 1), X.691 10.5.7: nothing, a bit-field, one or two aligned octets, or the
// indefinite-length case (a length bit-field and aligned octets) for ranges above 64K.
void put_constrained(TTCN_Buffer& buf, uint64_t offset, uint64_t r1);
[[gnu::always_inline]] inline uint64_t get_constrained(TTCN_Buffer& buf, uint64_t r1);
// The indefinite-length case of get_constrained, out of line.
uint64_t get_wide_constrained(TTCN_Buffer& buf, uint64_t r1);
// get_constrained's one or two aligned octets where the input does not hold them whole: aligned
// and read as bits, which reports where the input ends. Out of line.
uint64_t get_cut_constrained(TTCN_Buffer& buf, unsigned octets);
// The same for ranges of any size.
void put_constrained(TTCN_Buffer& buf, const INTEGER& offset, const INTEGER& r1);
INTEGER get_constrained(TTCN_Buffer& buf, const INTEGER& r1);

// Semi-constrained (the non-negative offset from the lower bound) and unconstrained (two's
// complement) whole numbers: an unconstrained length determinant and the minimal octets.
void put_length_prefixed(TTCN_Buffer& buf, const INTEGER& v, bool twos_complement);
INTEGER get_length_prefixed(TTCN_Buffer& buf, bool twos_complement);

// Read at every identifier, count and length of a bounded size: inline, and always so (see
// per::decode_native_integer).
[[gnu::always_inline]] inline uint64_t get_constrained(TTCN_Buffer& buf, uint64_t r1) {
  if (r1 == 0) return 0;
  if (r1 < 255) return get_bits(buf, bit_width(r1));
  if (r1 < 65536) {
    // One or two aligned octets: read straight from the data where the input holds them, else
    // aligned and read as bits, which reports where the input ends.
    const size_t octets = r1 == 255 ? 1 : 2, at = (buf.get_pos_bit() + 7) / 8;
    if (at + octets <= buf.get_len()) {
      const unsigned char* p = buffer_layout::data(buf) + at;
      buffer_layout::set_read_pos(buf, 8 * (at + octets));
      return octets == 1 ? p[0] : (uint64_t)p[0] << 8 | p[1];
    }
    return get_cut_constrained(buf, (unsigned)octets);
  }
  return get_wide_constrained(buf, r1);
}

}  // namespace per

#endif
