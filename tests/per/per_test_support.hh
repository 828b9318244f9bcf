// Coding helpers of the PER tests: values go through the same entry points as every type's
// `_encoder`/`_decoder`, with the coding name "PER".
#ifndef TESTS_PER_PER_TEST_SUPPORT_HH
#define TESTS_PER_PER_TEST_SUPPORT_HH

#include "kit/coding.hh"
#include "runtime_fixture.hh"

#include <string>

namespace pertest {

template <class T>
std::string per_hex(const T& value, const kit::Descriptor& td) {
  OCTETSTRING out;
  kit::encoder_entry(value, out, UNIVERSAL_CHARSTRING("PER"), td, kit::ASN1_CODINGS, td.name);
  return fixture::hex(out);
}

// The decoder entry point's result: 0 decoded (`input` keeps the octets not read), 1 error,
// 2 incomplete input.
template <class T>
int per_decode(OCTETSTRING& input, T& value, const kit::Descriptor& td) {
  return (int)kit::decoder_entry(input, value, UNIVERSAL_CHARSTRING("PER"), td, kit::ASN1_CODINGS, td.name);
}

// The buffer's contents as hex, after writing into it with `write`.
template <class F>
std::string written(F write) {
  TTCN_Buffer buf;
  write(buf);
  return fixture::hex(buf);
}

// A buffer holding the octets of `hex`, read from the start.
inline TTCN_Buffer input(const std::string& hex) { return TTCN_Buffer(fixture::octets(hex)); }

}  // namespace pertest

#endif
