#include "per_length.hh"

#include "per_number.hh"

namespace per {

namespace {

// Items of the first fragment of n >= 16K items: the largest multiple of 16K up to 64K.
size_t fragment_of(size_t n) {
  size_t m = n / FRAGMENT_UNIT;
  return (m > 4 ? 4 : m) * FRAGMENT_UNIT;
}

void gather(TTCN_Buffer& buf, TTCN_Buffer& out, size_t units, bool bits) {
  size_t nbits = bits ? units : 8 * units;
  const unsigned char* p = take_bits(buf, nbits);
  out.put_s((nbits + 7) / 8, p);
}

}  // namespace

size_t put_unconstrained_length(TTCN_Buffer& buf, size_t n) {
  PER_octet_align(buf, false);
  if (n < 128) {
    put_bits(buf, n, 8);
    return n;
  }
  if (n < FRAGMENT_UNIT) {
    put_bits(buf, 0x8000 | n, 16);
    return n;
  }
  size_t chunk = fragment_of(n);
  put_bits(buf, 0xC0 | (chunk / FRAGMENT_UNIT), 8);
  return chunk;
}

size_t get_unconstrained_length(TTCN_Buffer& buf, bool& fragment) {
  PER_octet_align(buf, true);
  unsigned first = (unsigned)get_bits(buf, 8);
  fragment = false;
  if (!(first & 0x80)) return first;
  if (!(first & 0x40)) return ((first & 0x3F) << 8) | (unsigned)get_bits(buf, 8);
  unsigned m = first & 0x3F;
  if (m < 1 || m > 4) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG,
                                    "Decoded an invalid fragment length determinant (0x%02X).", first);
    // Nothing sensible follows such an octet: treat the field as ending here.
    return 0;
  }
  fragment = true;
  return m * FRAGMENT_UNIT;
}

size_t put_normally_small_length(TTCN_Buffer& buf, size_t n) {
  if (n >= 1 && n <= 64) {
    put_bits(buf, n - 1, 7);  // bit 0, then n - 1 in 6 bits
    return n;
  }
  PER_put_bit(buf, true);
  return put_unconstrained_length(buf, n);
}

size_t get_normally_small_length(TTCN_Buffer& buf, bool& fragment) {
  if (!PER_get_bit(buf)) {
    fragment = false;
    return (size_t)get_bits(buf, 6) + 1;
  }
  return get_unconstrained_length(buf, fragment);
}

void put_fragmented(TTCN_Buffer& buf, const unsigned char* data, size_t units, bool bits) {
  size_t done = 0;
  for (;;) {
    size_t chunk = put_unconstrained_length(buf, units - done);
    if (bits)
      put_bit_field(buf, data + done / 8, chunk);  // fragments are whole octets of bits
    else
      put_octets(buf, data + done, chunk);
    done += chunk;
    if (chunk < FRAGMENT_UNIT) return;  // the last determinant; after a fragment one follows
  }
}

const unsigned char* get_fragmented(TTCN_Buffer& buf, TTCN_Buffer& spill, size_t& units, bool bits) {
  bool fragment;
  units = get_unconstrained_length(buf, fragment);
  if (!fragment) return take_bits(buf, bits ? units : 8 * units);
  spill.clear();
  // The gathered field is no longer than what is left of the input: room for that once, so that
  // gathering a long field does not move it again at every growth of the buffer.
  unsigned char* end;
  size_t room = buf.get_read_len();
  spill.get_end(end, room);
  gather(buf, spill, units, bits);
  while (fragment) {
    size_t chunk = get_unconstrained_length(buf, fragment);
    gather(buf, spill, chunk, bits);
    units += chunk;
  }
  return spill.get_data();
}

}  // namespace per

int PER_encode_length(const INTEGER& count, TTCN_Buffer& buf, int, const INTEGER& nof_values, const INTEGER& lb,
                      const INTEGER& ub, bool normally_small) {
  long long n;
  if (!per::to_int64(count, n) || n < 0) {
    TTCN_EncDec_ErrorContext::error_internal("Invalid length determinant value.");
    return 0;
  }
  size_t covered;
  if (normally_small) {
    covered = per::put_normally_small_length(buf, (size_t)n);
  } else if (nof_values > 0 && ub < 65536) {
    per::put_constrained(buf, count - lb, nof_values - 1);
    return 0;
  } else {
    covered = per::put_unconstrained_length(buf, (size_t)n);
  }
  // Only a fragment covers 16K items or more; a final determinant covers fewer.
  return covered >= per::FRAGMENT_UNIT ? (int)(covered / per::FRAGMENT_UNIT) : 0;
}

int PER_decode_length(INTEGER& count, TTCN_Buffer& buf, int, const INTEGER& nof_values, const INTEGER& lb,
                      const INTEGER& ub, bool normally_small) {
  bool fragment = false;
  size_t n;
  if (normally_small) {
    n = per::get_normally_small_length(buf, fragment);
  } else if (nof_values > 0 && ub < 65536) {
    count = lb + per::get_constrained(buf, nof_values - 1);
    return 0;
  } else {
    n = per::get_unconstrained_length(buf, fragment);
  }
  count = (int)n;
  return fragment ? (int)(n / per::FRAGMENT_UNIT) : 0;
}

int PER_decode_length(INTEGER& count, TTCN_Buffer& buf, int, bool first) {
  bool fragment;
  size_t n = first ? per::get_normally_small_length(buf, fragment) : per::get_unconstrained_length(buf, fragment);
  count = (int)n;
  return fragment ? (int)(n / per::FRAGMENT_UNIT) : 0;
}
