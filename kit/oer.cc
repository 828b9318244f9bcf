#include "oer.hh"

namespace kit {

bool oer_component_fits(const TTCN_Typedescriptor_t&, const TTCN_Buffer& buf, int fixed_octets) {
  const size_t left = buf.get_read_len();
  if (fixed_octets >= 0) return (size_t)fixed_octets <= left;
  if (left < 1) return false;
  const unsigned char* p = buf.get_read_data();
  if (!(p[0] & 0x80)) return 1 + (size_t)p[0] <= left;
  const size_t n = p[0] & 0x7F;
  if (n == 0 || n > sizeof(size_t) || 1 + n > left) return false;
  size_t length = 0;
  for (size_t i = 1; i <= n; i++) length = (length << 8) | p[i];
  return length <= left - 1 - n;
}

void oer_cut_off(TTCN_Buffer& buf) {
  TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INCOMPL_MSG, "Invalid or incomplete message was received.");
  buf.set_pos(buf.get_len());
}

}  // namespace kit
