#include "per_number.hh"

#include "per_length.hh"
#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include <algorithm>

namespace per {

namespace {

// Octets needed for a non-negative binary integer (at least one).
size_t octets_of(uint64_t u) {
  size_t n = 1;
  while (n < 8 && (u >> (8 * n)) != 0) ++n;
  return n;
}

INTEGER from_uint64(uint64_t u) {
  if (u <= (uint64_t)INT64_MAX) {
    INTEGER v;
    v.set_long_long_val((long long)u);
    return v;
  }
  unsigned char be[8];
  for (int i = 7; i >= 0; --i, u >>= 8) be[i] = (unsigned char)u;
  return int_from_octets(be, 8, false);
}

// The non-negative binary octets of a value beyond 64 bits, most significant first.
std::string big_octets(INTEGER t) {
  std::string out;
  while (t > 0) {
    out.push_back((char)(int)mod(t, 256));
    t = t / 256;
  }
  if (out.empty()) out.push_back('\0');
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

bool to_int64(const INTEGER& v, long long& out) {
  if (v.is_native()) {
    out = (int)v;
    return true;
  }
  static const INTEGER lowest("-9223372036854775808"), highest("9223372036854775807");
  if (v < lowest || v > highest) return false;
  out = v.get_long_long_val();
  return true;
}

IntOctets::IntOctets(const INTEGER& v, bool twos_complement) {
  long long x;
  if (to_int64(v, x)) {
    size_t n;
    if (!twos_complement) {
      n = octets_of((uint64_t)x);
    } else {
      n = 1;
      while (n < 8 && (x < -(1LL << (8 * n - 1)) || x >= (1LL << (8 * n - 1)))) ++n;
    }
    uint64_t u = (uint64_t)x;
    for (size_t i = n; i-- > 0; u >>= 8) small_[i] = (unsigned char)u;
    p_ = small_;
    n_ = n;
    return;
  }
  if (!twos_complement || v > 0) {
    big_ = big_octets(v);
    if (twos_complement && ((unsigned char)big_[0] & 0x80)) big_.insert(big_.begin(), '\0');
  } else {
    // Two's complement of a negative v is the bitwise complement of -v - 1.
    big_ = big_octets(-v - 1);
    for (char& c : big_) c = (char)~c;
    if (!((unsigned char)big_[0] & 0x80)) big_.insert(big_.begin(), (char)0xFF);
  }
  p_ = (const unsigned char*)big_.data();
  n_ = big_.size();
}

INTEGER int_from_octets(const unsigned char* p, size_t n, bool twos_complement) {
  bool negative = twos_complement && n > 0 && (p[0] & 0x80);
  // Up to 64 bits with the sign the encoding has: a native accumulation.
  if (n < 8 || (n == 8 && (twos_complement || !(p[0] & 0x80)))) {
    uint64_t u = negative ? ~(uint64_t)0 : 0;
    for (size_t i = 0; i < n; ++i) u = (u << 8) | p[i];
    INTEGER v;
    v.set_long_long_val((long long)u);
    return v;
  }
  INTEGER acc(0);
  for (size_t i = 0; i < n; ++i) acc = acc * 256 + p[i];
  if (negative) {
    INTEGER modulus(1);
    for (size_t i = 0; i < n; ++i) modulus = modulus * 256;
    acc = acc - modulus;
  }
  return acc;
}

namespace {
// The indefinite-length case of put_constrained, out of line: with its two writers inlined there
// too, put_constrained grew large enough that the compiler split its test of r1 == 0 off from the
// rest, a second call at every identifier and count written.
[[gnu::noinline]] void put_wide_constrained(TTCN_Buffer& buf, uint64_t offset, uint64_t r1) {
  size_t n = octets_of(offset);
  put_bits(buf, n - 1, bit_width(octets_of(r1) - 1));
  PER_octet_align(buf, false);
  put_bits(buf, offset, 8 * (unsigned)n);
}
}  // namespace

void put_constrained(TTCN_Buffer& buf, uint64_t offset, uint64_t r1) {
  if (r1 < 255) {
    put_bits(buf, offset, bit_width(r1));  // nothing for r1 == 0
  } else if (r1 == 255) {
    PER_octet_align(buf, false);
    put_bits(buf, offset, 8);
  } else if (r1 < 65536) {
    PER_octet_align(buf, false);
    put_bits(buf, offset, 16);
  } else {
    put_wide_constrained(buf, offset, r1);
  }
}

uint64_t get_cut_constrained(TTCN_Buffer& buf, unsigned octets) {
  PER_octet_align(buf, true);
  return get_bits(buf, 8 * octets);
}

uint64_t get_wide_constrained(TTCN_Buffer& buf, uint64_t r1) {
  // At most 8 octets: the length field is no wider than r1's octet count needs.
  unsigned n = (unsigned)get_bits(buf, bit_width(octets_of(r1) - 1)) + 1;
  PER_octet_align(buf, true);
  return get_bits(buf, 8 * n);
}

void put_constrained(TTCN_Buffer& buf, const INTEGER& offset, const INTEGER& r1) {
  long long r, o;
  if (to_int64(r1, r) && to_int64(offset, o) && o >= 0) {
    put_constrained(buf, (uint64_t)o, (uint64_t)r);
    return;
  }
  IntOctets off(offset, false), range(r1, false);
  put_bits(buf, off.size() - 1, bit_width(range.size() - 1));
  PER_octet_align(buf, false);
  put_octets(buf, off.data(), off.size());
}

INTEGER get_constrained(TTCN_Buffer& buf, const INTEGER& r1) {
  long long r;
  if (to_int64(r1, r)) return from_uint64(get_constrained(buf, (uint64_t)r));
  size_t n = (size_t)get_bits(buf, bit_width(IntOctets(r1, false).size() - 1)) + 1;
  PER_octet_align(buf, true);
  return int_from_octets(take_bits(buf, 8 * n), n, false);
}

void put_length_prefixed(TTCN_Buffer& buf, const INTEGER& v, bool twos_complement) {
  IntOctets o(v, twos_complement);
  put_fragmented(buf, o.data(), o.size(), false);
}

INTEGER get_length_prefixed(TTCN_Buffer& buf, bool twos_complement) {
  TTCN_Buffer spill;
  size_t n;
  const unsigned char* p = get_fragmented(buf, spill, n, false);
  if (n == 0) {
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG, "Decoded an integer of zero octets.");
    return INTEGER(0);
  }
  return int_from_octets(p, n, twos_complement);
}

}  // namespace per

void PER_decode_int(TTCN_Buffer& buf, int nbits, bool aligned, int& value) {
  if (aligned) PER_octet_align(buf, true);
  value = (int)per::get_bits(buf, nbits);
}

void PER_decode_unaligned_constrained(INTEGER& value, TTCN_Buffer& buf, int nbits, bool aligned) {
  if (aligned) PER_octet_align(buf, true);
  value = per::from_uint64(per::get_bits(buf, nbits));
}

void PER_encode_normally_small(const INTEGER& value, TTCN_Buffer& buf, int) {
  long long x;
  if (per::to_int64(value, x) && x >= 0 && x < 64) {
    per::put_bits(buf, (uint64_t)x, 7);  // bit 0, then the number in 6 bits
    return;
  }
  if (value < 0) {
    kit::coding_error_internal("Encoding a negative normally small number.");
    return;
  }
  PER_put_bit(buf, true);
  per::put_length_prefixed(buf, value, false);
}

void PER_decode_normally_small(INTEGER& value, TTCN_Buffer& buf, int) {
  if (!PER_get_bit(buf)) {
    value = (int)per::get_bits(buf, 6);
    return;
  }
  value = per::get_length_prefixed(buf, false);
}
