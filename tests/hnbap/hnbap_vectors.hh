// The cross-checked vectors of vectors.txt as the HNBAP tests read them, and what our side does
// with each: a table of cases by vector name, which the tests of each group of IEs contribute to.
#ifndef TESTS_HNBAP_HNBAP_VECTORS_HH
#define TESTS_HNBAP_HNBAP_VECTORS_HH

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hnbap_test_support.hh"

namespace hnbap_test {

// ---- The vectors ----

struct PerVector {
  std::string name;
  std::string hex;
};

inline std::string trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// "ff 00*3" -> "ff000000"
inline std::string expand(const std::string& compact) {
  std::istringstream tokens(compact);
  std::string token, out;
  while (tokens >> token) {
    const size_t star = token.find('*');
    if (star == std::string::npos) {
      out += token;
      continue;
    }
    for (int n = std::stoi(token.substr(star + 1)); n > 0; --n) out += token.substr(0, star);
  }
  return out;
}

inline std::vector<PerVector> load_vectors() {
  std::ifstream in(HNBAP_VECTORS_FILE);
  std::vector<PerVector> vectors;
  for (std::string line; std::getline(in, line);) {
    if (trim(line).empty() || trim(line)[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '|');) fields.push_back(trim(f));
    vectors.push_back({fields.at(0), expand(fields.at(3))});
  }
  return vectors;
}

// What our side does with a vector: encode the value it stands for (when we can build it) and
// decode the octets, checking the result.
// A value we can build is also read back through the other codings of the type (BER, JSON,
// OER), and must come back equal.
struct Case {
  std::function<std::string()> encode;
  std::function<void(const OCTETSTRING&)> decode;
  std::function<void(const char* coding)> read_back = nullptr;
};

template <class T>
Case both_ways(Encoder<T> encoder, Decoder<T> decoder, const T& value) {
  return {[=] { return per_hex(encoder, value); },
          [=](const OCTETSTRING& in) {
            Decoded<T> d = per_decoded(decoder, in);
            EXPECT_EQ(d.result, 0);
            EXPECT_EQ(d.rest, "");
            EXPECT_TRUE(d.value == value);
          },
          [=](const char* coding) {
            const UNIVERSAL_CHARSTRING name(coding);
            OCTETSTRING encoded, rest;
            encoder(value, encoded, name);
            rest = encoded;
            T decoded;
            EXPECT_EQ((int)decoder(rest, decoded, name), 0) << fixture::hex(encoded);
            EXPECT_EQ(rest.lengthof(), 0) << fixture::hex(encoded);
            EXPECT_TRUE(decoded == value) << fixture::hex(encoded);
          }};
}

// Octets we only receive: from a later release, or carrying protocol extensions (whose values
// have no alternative here: each one is reported, class 15, and read past).
template <class T>
Case received(Decoder<T> decoder, int result, std::function<void(const T&)> check) {
  return {nullptr, [=](const OCTETSTRING& in) {
            Decoded<T> d = per_decoded(decoder, in);
            EXPECT_EQ(d.result, result);
            // A decoding that reported keeps the whole input for the caller.
            EXPECT_EQ(d.rest.size(), result == 0 ? 0 : 2 * (size_t)in.lengthof());
            check(d.value);
          }};
}

// An enumeration value of a later release: the unknown value, which is bound.
template <class E>
inline auto unknown = [](const E& v) {
  EXPECT_TRUE(v.is_bound());
  EXPECT_EQ(v.raw_value(), E::UNKNOWN_VALUE);
};

// Octets of a later release that the type cannot hold (an alternative it does not know): an
// invalid message, reported with its text; the value stays unbound. The report is recorded, not
// raised, so that the entry point answers.
template <class T>
Case refused(Decoder<T> decoder, std::string text) {
  return {nullptr, [=](const OCTETSTRING& in) {
            ErrorBehavior recorded(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
            Decoded<T> d = per_decoded(decoder, in);
            EXPECT_EQ(d.result, 1);
            EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INVAL_MSG);
            EXPECT_STREQ(TTCN_EncDec::get_error_str(), text.c_str());
            EXPECT_FALSE(d.value.is_bound());
          }};
}


// The cases and the truncation decoders (by vector-name prefix) of the location, macro-coverage,
// HNB and UE registration IEs (hnbap_registration_vectors.cc).
std::map<std::string, Case> registration_cases();
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> registration_decoders();

// The same of the TNL update and configuration-transfer IEs (hnbap_tnl_config_vectors.cc).
std::map<std::string, Case> tnl_config_cases();
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> tnl_config_decoders();

// The same of the HNB and UE registration messages (hnbap_message_vectors.cc).
std::map<std::string, Case> message_cases();
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> message_decoders();

}  // namespace hnbap_test

#endif
