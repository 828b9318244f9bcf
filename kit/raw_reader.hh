// Leaf readers of the PFCP decoding: the field shapes the PFCP tables use, read from the input's
// octets straight into the value, without the runtime's generic leaf decoders (which work out
// bit orders, padding and a coding parameter block for every field, and copy through get_b).
//
// A reader takes a field only when its descriptor's RAW part is a plain one (no padding,
// pre-padding, extension bit or force-omit list, bits in octet and field from bit 1 up, the top
// bit order the whole decoding starts with) and the field lies whole inside both its bound and
// the input: then the runtime's decoder would read exactly these bits and report nothing.
// Anything else (a field cut off, a shape not listed here) answers false and the caller hands
// the field to the runtime's decoder, which reports as it always has.
//
// The shapes:
//   - an unsigned or two's complement number of whole octets starting on an octet boundary, most
//     significant octet first (or a single octet), that fits a long long;
//   - a number or a bit string of at most 8 bits inside one octet, packed from bit 1 up (flags,
//     spare bits, small numbers, a description octet);
//   - an octet string of a fixed number of octets, or of the octets the bound leaves (width 0),
//     starting on an octet boundary.
#ifndef KIT_RAW_READER_HH
#define KIT_RAW_READER_HH

#include <TTCN3.hh>

#include "codec_base/short_strings.hh"

#include <climits>
#include <vector>

namespace kit {
namespace raw {

// The RAW parts the readers know: everything at its default but the width, the sign, the octet
// order and (for octet strings) the length restriction and alignment.
inline bool plain_leaf(const TTCN_RAWdescriptor_t& r, raw_order_t top) {
  return top == ORDER_MSB && r.padding == 0 && r.prepadding == 0 && r.extension_bit == EXT_BIT_NO &&
         r.bitorderinfield == ORDER_LSB && r.bitorderinoctet == ORDER_LSB && r.fieldorder == ORDER_LSB &&
         r.top_bit_order == TOP_BIT_INHERITED && r.forceomit == NULL && !r.csn1lh;
}


// Where the field starts, when `bits` bits from there lie inside the bound and the input.
inline bool leaf_room(const TTCN_Buffer& buf, int bits, int bound, size_t& pos) {
  pos = buf.get_pos_bit();
  return bits >= 0 && bits <= bound && pos + (size_t)bits <= buf.get_len() * 8;
}

inline bool read_leaf(INTEGER& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int bound, raw_order_t top,
                      int& got) {
  const TTCN_RAWdescriptor_t& r = *td.raw;
  const int bits = r.fieldlength;
  if (!plain_leaf(r, top) || bits < 1 || bits > 64) return false;
  size_t pos;
  if (!leaf_room(buf, bits, bound, pos)) return false;
  const unsigned char* p = buf.get_data() + pos / 8;
  const int offset = (int)(pos % 8);
  unsigned long long n;
  if (bits <= 8 && offset + bits <= 8) {
    n = ((unsigned)*p >> offset) & ((1u << bits) - 1);
  } else if (offset == 0 && bits % 8 == 0 && r.byteorder == ORDER_MSB) {
    n = 0;
    for (int i = 0; i < bits / 8; ++i) n = (n << 8) | p[i];
  } else {
    return false;
  }
  long long value;
  if (r.comp == SG_NO) {
    if (n > (unsigned long long)LLONG_MAX) return false;  // a big number: the runtime's decoder
    value = (long long)n;
  } else if (r.comp == SG_2COMPL) {
    const unsigned long long sign = 1ull << (bits - 1);
    // The smallest number of the width is left to the runtime's decoder, whose answer there is
    // its own.
    if (bits < 2 || (n & sign && (n & (sign - 1)) == 0)) return false;
    value = (n & sign) ? -(long long)((sign << 1) - n) : (long long)n;
  } else {
    return false;
  }
  v.set_long_long_val(value);
  buf.set_pos_bit(pos + bits);
  got = bits;
  return true;
}

inline bool read_leaf(BITSTRING& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int bound, raw_order_t top,
                      int& got) {
  const TTCN_RAWdescriptor_t& r = *td.raw;
  const int bits = r.fieldlength;
  if (!plain_leaf(r, top) || bits < 1) return false;
  size_t pos;
  if (!leaf_room(buf, bits, bound, pos)) return false;
  const unsigned char* p = buf.get_data() + pos / 8;
  const int offset = (int)(pos % 8);
  if (bits > 8 || offset + bits > 8) return false;
  // The value's first bit (bit 0 of its first octet) is the field's most significant one.
  const unsigned field = (unsigned)*p >> offset;
  unsigned char octet = 0;
  for (int i = 0; i < bits; ++i) octet |= (unsigned char)(((field >> (bits - 1 - i)) & 1) << i);
  v = short_bitstring(bits, octet);
  buf.set_pos_bit(pos + bits);
  got = bits;
  return true;
}

inline bool read_leaf(OCTETSTRING& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int bound, raw_order_t top,
                      int& got) {
  const TTCN_RAWdescriptor_t& r = *td.raw;
  if (!plain_leaf(r, top) || r.fieldlength < 0 || r.fieldlength % 8 != 0 || r.byteorder != ORDER_LSB) return false;
  const int bits = r.fieldlength == 0 ? bound / 8 * 8 : r.fieldlength;
  if (r.length_restrition != -1 && bits > r.length_restrition * 8) return false;
  size_t pos;
  if (!leaf_room(buf, bits, bound, pos) || pos % 8 != 0) return false;
  const unsigned char* p = buf.get_data() + pos / 8;
  if (bits == 8)
    v = single_octet(*p);
  else
    v = OCTETSTRING(bits / 8, p);
  buf.set_pos_bit(pos + bits);
  got = bits;
  return true;
}

// Any other value class: always the runtime's (or the kit's) decoder.
template <class V>
bool read_leaf(V&, const TTCN_Typedescriptor_t&, TTCN_Buffer&, int, raw_order_t, int&) {
  return false;
}

// A field read by its leaf reader where it can, else by its own decoder.
template <class V>
int decode_leaf(V& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, int bound, raw_order_t top, boolean no_err,
                int selection, const RAW_Force_Omit* omits) {
  int got;
  if (!omits && read_leaf(v, td, buf, bound, top, got)) return got;
  return v.RAW_decode(td, buf, bound, top, no_err, selection, TRUE, omits);
}

}  // namespace raw
}  // namespace kit

#endif
