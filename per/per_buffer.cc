#include "per_buffer.hh"

void PER_octet_align(TTCN_Buffer& buf, bool strict) {
  size_t bit = buf.get_pos_bit();
  size_t aligned = (bit + 7) / 8 * 8;
  if (aligned == bit) return;
  if (strict && aligned > buf.get_len() * 8) throw PER_Buffer_Exception();
  buf.set_pos_bit(aligned);
}

