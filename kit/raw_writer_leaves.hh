// The direct RAW writer's leaf writers: the runtime's integers, octet strings and bit strings in
// the field shapes the PFCP and General_Types tables give them (kit/raw_descriptor.hh), written
// into a WriteBuffer with the bits the runtime's RAW coder writes for them.
//
// Each answers false, having written nothing, where the runtime's coder would report an error
// (an unbound value, a number the field cannot hold, a string of another size than the field) or
// where the descriptor has a shape this writer does not know: the whole value then goes through
// the runtime's coder, which writes and reports exactly what it always has.
#ifndef KIT_RAW_WRITER_LEAVES_HH
#define KIT_RAW_WRITER_LEAVES_HH

#include "raw_writer_buffer.hh"

#include <TTCN3.hh>

#include <climits>
#include <cstdint>

namespace kit {
namespace raw {

// The orders and extras every descriptor of ours leaves at their defaults (raw_descriptor.hh).
inline bool plain_shape(const TTCN_RAWdescriptor_t& r) {
  return r.bitorderinfield == ORDER_LSB && r.bitorderinoctet == ORDER_LSB && r.extension_bit == EXT_BIT_NO &&
         r.top_bit_order == TOP_BIT_INHERITED && r.padding == 0 && r.prepadding == 0 && r.ptroffset == 0 &&
         r.unit == 8 && r.padding_pattern_length == 0 && r.forceomit == NULL && !r.csn1lh;
}

// A number into a field of `r`'s shape: unsigned or two's complement within the field's width.
inline bool write_number(long long n, const TTCN_RAWdescriptor_t& r, WriteBuffer& w) {
  const int len = r.fieldlength;
  if (len <= 0 || len > 64 || !plain_shape(r)) return false;
  std::uint64_t u;
  if (r.comp == SG_NO) {
    if (n < 0 || (len < 64 && (std::uint64_t)n >> len != 0)) return false;
    u = (std::uint64_t)n;
  } else if (r.comp == SG_2COMPL) {
    if (len < 64) {
      const long long half = 1LL << (len - 1);
      if (n < -half || n >= half) return false;
    }
    u = len < 64 ? (std::uint64_t)n & ((std::uint64_t(1) << len) - 1) : (std::uint64_t)n;
  } else {
    return false;
  }
  if (r.fieldorder == ORDER_MSB) return r.byteorder == ORDER_MSB && w.put_top(u, len);
  if (r.byteorder == ORDER_MSB && len > 8) return w.put_msb(u, len);
  return w.put_lsb(u, len, r.byteorder == ORDER_LSB);
}

// An integer's value when it fits a long long.
inline bool small_value(const INTEGER& v, long long& n) {
  if (v.is_native()) {
    n = v.get_long_long_val();
    return true;
  }
  static const INTEGER most = [] {
    INTEGER i;
    i.set_long_long_val(LLONG_MAX);
    return i;
  }();
  static const INTEGER least = [] {
    INTEGER i;
    i.set_long_long_val(LLONG_MIN);
    return i;
  }();
  if (v > most || v < least) return false;
  n = v.get_long_long_val();
  return true;
}

// Shapes the writer does not know: the runtime's coder writes the value.
template <class T>
bool write_leaf(const T&, const TTCN_Typedescriptor_t&, WriteBuffer&) {
  return false;
}

inline bool write_leaf(const INTEGER& v, const TTCN_Typedescriptor_t& td, WriteBuffer& w) {
  long long n;
  return v.is_bound() && small_value(v, n) && write_number(n, *td.raw, w);
}

// Octets as the value holds them: any number of them where the field has no width, exactly the
// field's width otherwise.
inline bool write_leaf(const OCTETSTRING& v, const TTCN_Typedescriptor_t& td, WriteBuffer& w) {
  const TTCN_RAWdescriptor_t& r = *td.raw;
  if (!v.is_bound() || !plain_shape(r) || r.byteorder != ORDER_LSB || r.fieldorder != ORDER_LSB ||
      r.comp != SG_NO)
    return false;
  const int n = v.lengthof();
  if (r.fieldlength != 0 && r.fieldlength != 8 * n) return false;
  return w.put_octets((const unsigned char*)v, (std::size_t)n);
}

// A bit string of exactly the field's width, as the number its bits make (the first bit most
// significant): the runtime writes the same bits for both.
inline bool write_leaf(const BITSTRING& v, const TTCN_Typedescriptor_t& td, WriteBuffer& w) {
  const TTCN_RAWdescriptor_t& r = *td.raw;
  if (!v.is_bound() || r.comp != SG_NO) return false;
  const int n = v.lengthof();
  if (n != r.fieldlength || n <= 0 || n > 62) return false;
  const unsigned char* bits = (const unsigned char*)v;
  long long x = 0;
  for (int i = 0; i < n; ++i) x = (x << 1) | ((bits[i / 8] >> (i % 8)) & 1);
  return write_number(x, r, w);
}

}  // namespace raw
}  // namespace kit

#endif
