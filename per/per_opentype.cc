#include "per_opentype.hh"

#include "per_length.hh"

void PER_encode_opentype(TTCN_Buffer& out, TTCN_Buffer& scratch, int) {
  static const unsigned char empty_encoding = 0;
  if (scratch.get_len() == 0)
    per::put_fragmented(out, &empty_encoding, 1, false);
  else
    per::put_fragmented(out, scratch.get_data(), scratch.get_len(), false);
}

void PER_decode_opentype(TTCN_Buffer& in, TTCN_Buffer& target, int) {
  size_t n;
  // A fragmented field is gathered straight into the target; a single chunk is copied once.
  const unsigned char* p = per::get_fragmented(in, target, n, false);
  if (p != target.get_data()) {
    target.clear();
    target.put_s(n, p);
  }
  target.rewind();
}

void PER_skip_opentype(TTCN_Buffer& in, int) {
  bool fragment = true;
  while (fragment) {
    size_t n = per::get_unconstrained_length(in, fragment);
    per::take_bits(in, 8 * n);
  }
}
