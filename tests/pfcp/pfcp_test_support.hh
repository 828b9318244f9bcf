// Helpers of the PFCP tests: RAW encoding and decoding of a value through its entry points.
#ifndef TESTS_PFCP_PFCP_TEST_SUPPORT_HH
#define TESTS_PFCP_PFCP_TEST_SUPPORT_HH

#include "runtime_fixture.hh"

#include <TTCN3.hh>

#include <string>

namespace pfcp_test {

// What a decoder entry point gave: its result and the octets it wrote back.
struct Decoded {
  int result;
  std::string rest;
};

template <class T, class Encoder>
std::string encode_with(Encoder encoder, const T& value) {
  OCTETSTRING out;
  encoder(value, out, UNIVERSAL_CHARSTRING("RAW"));
  return fixture::hex(out);
}

// Decodes with the codec errors as warnings, so that a failure shows as the entry point's
// result instead of ending the test.
template <class T, class Decoder>
Decoded decode_with(Decoder decoder, T& value, const std::string& hex_input) {
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = fixture::octets(hex_input);
  const int result = (int)decoder(in, value, UNIVERSAL_CHARSTRING("RAW"));
  return {result, fixture::hex(in)};
}

}  // namespace pfcp_test

#endif
