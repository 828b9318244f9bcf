/*
 * Bounds checks made before OER octets are decoded, so that a length, quantity or tag is used only
 * once its own octets are known to be in the buffer. The peeking and testing functions leave the
 * read position alone, and the reading ones advance it only on success. Malformed input is
 * reported through the runtime's error context, and the position is then moved on so that decoding
 * can continue if the error is let pass.
 */
#include "oer.hh"

namespace kit {

bool oer_peek_length(const unsigned char* p, size_t left, size_t& header, size_t& length) {
  if (left < 1) return false;
  if (!(p[0] & 0x80)) {
    header = 1;
    length = p[0];
    return true;
  }
  const size_t n = p[0] & 0x7F;
  // Rejects 0x80, which announces no length octets, and a count too wide for size_t; `header` and
  // `length` are still untouched here.
  if (n == 0 || n > sizeof(size_t) || 1 + n > left) return false;
  length = 0;
  // Big-endian: 82 01 2C gives length 300 and header 3.
  for (size_t i = 1; i <= n; i++) length = (length << 8) | p[i];
  header = 1 + n;
  return true;
}

bool oer_read_length(TTCN_Buffer& buf, size_t& length) {
  size_t header = 0;
  if (!oer_peek_length(buf.get_read_data(), buf.get_read_len(), header, length)) return false;
  buf.increase_pos(header);
  return true;
}

bool oer_read_quantity(TTCN_Buffer& buf, size_t& quantity) {
  const size_t left = buf.get_read_len();
  if (left < 1) return false;
  const unsigned char* p = buf.get_read_data();
  // Unlike a length, the first octet is always a count: 01 05 is quantity 5.
  const size_t n = p[0];
  if (n == 0 || n > sizeof(size_t) || 1 + n > left) return false;
  quantity = 0;
  for (size_t i = 1; i <= n; i++) quantity = (quantity << 8) | p[i];
  buf.increase_pos(1 + n);
  return true;
}

bool oer_tag_complete(const TTCN_Buffer& buf) {
  const size_t n = buf.get_read_len();
  if (n == 0) return false;
  const unsigned char* p = buf.get_read_data();
  // Low six bits all set mark the long form: BF 81 05 is complete, BF 81 is not.
  if ((p[0] & 0x3F) != 0x3F) return true;
  for (size_t i = 1; i < n; ++i)
    if (!(p[i] & 0x80)) return true;
  return false;
}

void oer_report_incomplete() {
  TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INCOMPL_MSG, "Invalid or incomplete message was received.");
}

bool oer_component_fits(const TTCN_Typedescriptor_t&, const TTCN_Buffer& buf, int fixed_octets) {
  const size_t left = buf.get_read_len();
  if (fixed_octets >= 0) return (size_t)fixed_octets <= left;
  size_t header = 0, length = 0;
  // Subtracting cannot wrap, as the peek ensures header <= left; header + length could overflow on
  // a huge length.
  return oer_peek_length(buf.get_read_data(), left, header, length) && length <= left - header;
}

bool oer_empty_integer(TTCN_Buffer& buf) {
  size_t header = 0, length = 0;
  if (!oer_peek_length(buf.get_read_data(), buf.get_read_len(), header, length) || length != 0) return false;
  oer_report_empty_integer();
  buf.increase_pos(header);
  return true;
}

bool oer_empty_bitstring(TTCN_Buffer& buf) {
  size_t header = 0, length = 0;
  if (!oer_peek_length(buf.get_read_data(), buf.get_read_len(), header, length) || length != 0) return false;
  TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG,
                                  "A bit string of no octets (without its unused-bits octet) was received.");
  buf.increase_pos(header);
  return true;
}

void oer_report_empty_integer() {
  TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "An integer of no octets was received.");
}

void oer_cut_off(TTCN_Buffer& buf) {
  oer_report_incomplete();
  // Leaves no octets to read, so later length, quantity and tag checks fail as well.
  buf.set_pos(buf.get_len());
}

}  // namespace kit
