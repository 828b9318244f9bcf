#include "per_length.hh"

#include "per_number.hh"
#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include <cstring>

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

// An octet string made with room for its octets, written afterwards (the runtime's own
// constructor for that is there for the classes derived from it).
class UnwrittenOctets : public OCTETSTRING {
public:
  explicit UnwrittenOctets(size_t n) : OCTETSTRING((int)n) {}
  unsigned char* data() { return const_cast<unsigned char*>((const unsigned char*)*this); }
};

}  // namespace

size_t later_determinant(const unsigned char* p, size_t left, size_t& units, bool& more) {
  if (left == 0) return 0;
  const unsigned first = p[0];
  more = false;
  if (!(first & 0x80)) {
    units = first;
    return 1;
  }
  if (!(first & 0x40)) {
    if (left < 2) return 0;
    units = ((first & 0x3F) << 8) | p[1];
    return 2;
  }
  const unsigned m = first & 0x3F;
  if (m < 1 || m > 4) return 0;
  units = m * FRAGMENT_UNIT;
  more = true;
  return 1;
}

bool walk_fragments(const TTCN_Buffer& buf, size_t first, bool bits, size_t& units) {
  const unsigned char* data = buffer_layout::data(buf);
  const size_t len = buf.get_len();
  size_t pos = buf.get_pos_bit(), chunk = first;
  bool more = true;
  units = 0;
  for (;;) {
    const size_t nbits = bits ? chunk : 8 * chunk;
    if (pos > 8 * len || nbits > 8 * len - pos) return false;
    pos += nbits;
    units += chunk;
    if (!more) return true;
    const size_t d = later_determinant(data + pos / 8, len - pos / 8, chunk, more);
    if (d == 0) return false;
    pos += 8 * d;
  }
}

void join_fragments(TTCN_Buffer& buf, size_t first, bool bits, unsigned char* to) {
  const unsigned char* data = buffer_layout::data(buf);
  const size_t len = buf.get_len();
  size_t pos = buf.get_pos_bit(), chunk = first;
  bool more = true;
  for (;;) {
    const size_t nbits = bits ? chunk : 8 * chunk, octets = (nbits + 7) / 8;
    // Joined in place, each later chunk moves up over the determinants before it; the next
    // determinant lies after the chunk's old place, which the move does not reach.
    if (to != data + pos / 8) std::memmove(to, data + pos / 8, octets);
    to += octets;
    pos += nbits;
    if (!more) break;
    pos += 8 * later_determinant(data + pos / 8, len - pos / 8, chunk, more);
  }
  buffer_layout::set_read_pos(buf, pos);
}

OCTETSTRING unwritten_octets(size_t n, unsigned char*& data) {
  UnwrittenOctets o(n);
  data = o.data();
  return o;
}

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

size_t get_long_unconstrained_length(TTCN_Buffer& buf, bool& fragment) {
  PER_octet_align(buf, true);
  unsigned first = (unsigned)get_bits(buf, 8);
  fragment = false;
  if (!(first & 0x80)) return first;
  if (!(first & 0x40)) return ((first & 0x3F) << 8) | (unsigned)get_bits(buf, 8);
  unsigned m = first & 0x3F;
  if (m < 1 || m > 4) {
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG,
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

const unsigned char* get_fragmented(TTCN_Buffer& buf, TTCN_Buffer& spill, size_t& units, bool bits, OCTETSTRING* own) {
  bool fragment;
  units = get_unconstrained_length(buf, fragment);
  if (!fragment) return take_bits(buf, bits ? units : 8 * units);
  const size_t first = units;
  if (walk_fragments(buf, first, bits, units)) {
    const size_t octets = bits ? (units + 7) / 8 : units;
    if (own != NULL) {
      unsigned char* to;
      *own = unwritten_octets(octets, to);
      join_fragments(buf, first, bits, to);
      return (const unsigned char*)*own;
    }
    if (FieldWindow::owns(buf)) {
      unsigned char* at = owned_data(buf) + buf.get_pos_bit() / 8;
      join_fragments(buf, first, bits, at);
      return at;
    }
    spill.clear();
    unsigned char* end;
    size_t room = octets;
    spill.get_end(end, room);
    join_fragments(buf, first, bits, end);
    spill.increase_length(octets);
    return spill.get_data();
  }
  // Cut off or unsound: gathered chunk by chunk up to where it breaks off, which is reported
  // there. The gathered field is no longer than what is left of the input: room for that once,
  // so that gathering a long field does not move it again at every growth of the buffer.
  units = first;
  spill.clear();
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
    kit::coding_error_internal("Invalid length determinant value.");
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
