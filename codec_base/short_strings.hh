// Every bit string of 1 to 8 bits and every octet string of one octet, made once, for the RAW
// readers (kit/raw_reader.hh) and the PER string decoder alike.
#ifndef CODEC_BASE_SHORT_STRINGS_HH
#define CODEC_BASE_SHORT_STRINGS_HH

#include <TTCN3.hh>

#include <vector>

namespace kit {

// A value read takes the one it holds: the runtime's strings share their octets by reference
// and copy them only when one of the sharers changes, so a flag or a single octet costs no
// allocation.
inline const BITSTRING& short_bitstring(int bits, unsigned char octet) {
  static const std::vector<BITSTRING> made = [] {
    std::vector<BITSTRING> all(512);
    for (int n = 1; n <= 8; ++n)
      for (unsigned v = 0; v < (1u << n); ++v) {
        const unsigned char o = (unsigned char)v;
        all[(1u << n) - 1 + v] = BITSTRING(n, &o);
      }
    return all;
  }();
  return made[(1u << bits) - 1 + octet];
}
inline const OCTETSTRING& single_octet(unsigned char octet) {
  static const std::vector<OCTETSTRING> made = [] {
    std::vector<OCTETSTRING> all(256);
    for (int v = 0; v < 256; ++v) {
      const unsigned char o = (unsigned char)v;
      all[v] = OCTETSTRING(1, &o);
    }
    return all;
  }();
  return made[octet];
}

}  // namespace kit

#endif
