// Whatever octets arrive, the PFCP decoders answer 0, 1 or 2 and stay inside their input; every
// strict prefix of a good IE is incomplete (its length runs past what is there).
#include "pfcp_test_support.hh"
#include "runtime_fixture.hh"
#include "zuvoz/pfcp/PFCP_Types.hh"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace PFCP__Types;

namespace {

using Decode = std::function<int(OCTETSTRING&)>;

template <class T>
Decode decoder(INTEGER (*entry)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&)) {
  return [entry](OCTETSTRING& in) {
    T value;
    return (int)entry(in, value, UNIVERSAL_CHARSTRING("RAW"));
  };
}

int decode_once(const Decode& decode, const OCTETSTRING& input) {
  OCTETSTRING in = input;
  try {
    TTCN_TryBlock try_block;
    return decode(in);
  } catch (const TC_Error&) {
    return 1;
  }
}

struct Subject {
  const char* name;
  Decode decode;
  const char* good;  // a full IE with every optional field present
};

const std::vector<Subject>& subjects() {
  static const std::vector<Subject> all = {
      {"Cause", decoder(&Cause_decoder), "0013000101"},
      {"Source_Interface", decoder(&Source__Interface_decoder), "00140001f3"},
      {"F_TEID", decoder(&F__TEID_decoder), "001500190300000001" "0a000001" "20010db8000000000000000000000001"},
      {"Network_Instance", decoder(&Network__Instance_decoder), "001600030102ab"},
      {"SDF_Filter", decoder(&SDF__Filter_decoder), "0017000d13000003616263" "2efc" "00000007"},
      {"SDF_Filter_list", decoder(&SDF__Filter__list_decoder), "001700020000" "001700020000"},
      {"Application_ID", decoder(&Application__ID_decoder), "00180002abcd"},
      {"Gate_Status", decoder(&Gate__Status_decoder), "001900010f"},
      {"MBR", decoder(&MBR_decoder), "001a000a" "0000000001" "00000003e8"},
      {"GBR", decoder(&GBR_decoder), "001b000a" "0000000001" "00000003e8"},
  };
  return all;
}

void random_octets_give_results() {
  std::mt19937 random(8805);
  for (const Subject& s : subjects()) {
    const OCTETSTRING good = fixture::octets(s.good);
    for (int round = 0; round < 500; ++round) {
      // Half the rounds keep the IE header so that the field decoders are reached.
      std::vector<unsigned char> bytes(random() % 40);
      for (unsigned char& b : bytes) b = (unsigned char)random();
      if (round % 2 && bytes.size() >= 2) {
        bytes[0] = ((const unsigned char*)good)[0];
        bytes[1] = ((const unsigned char*)good)[1];
      }
      const OCTETSTRING in(bytes.size(), bytes.data());
      const int r = decode_once(s.decode, in);
      EXPECT_TRUE(r == 0 || r == 1 || r == 2) << s.name << " " << fixture::hex(in) << " -> " << r;
    }
  }
}

TEST(PfcpRobustness, RandomOctetsWithErrorsEndingTheDecoding) { random_octets_give_results(); }

TEST(PfcpRobustness, RandomOctetsWithErrorsOnlyLogged) {
  fixture::CodecErrorsAsWarnings warnings;
  random_octets_give_results();
}

TEST(PfcpRobustness, EveryStrictPrefixOfAGoodIeIsIncomplete) {
  fixture::CodecErrorsAsWarnings warnings;
  for (const Subject& s : subjects()) {
    const OCTETSTRING good = fixture::octets(s.good);
    EXPECT_EQ(decode_once(s.decode, good), 0) << s.name;
    // A list ends cleanly after a whole element, so only prefixes inside an element count.
    const int element = std::string(s.name) == "SDF_Filter_list" ? 6 : good.lengthof();
    for (int len = 1; len < good.lengthof(); ++len) {
      if (len % element == 0) continue;
      EXPECT_EQ(decode_once(s.decode, substr(good, 0, len)), 2) << s.name << " prefix " << len;
    }
  }
}

}  // namespace
