// Whatever octets arrive, a decoder entry point answers 0, 1 or 2 and leaves a value it can
// destroy: truncations of good encodings and random octets, in every coding of every kind, with
// codec errors ending the decoding (the default) and with them only logged (decoding goes on).
#include "decoder_robustness.hh"
#include "record_fixture_types.hh"
#include "record_of_fixture_types.hh"
#include "runtime_fixture.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace robustness;

std::vector<Subject> subjects() {
  using namespace HNBAP__CommonDataTypes;
  PrivateIE__ID pid;
  static const OBJID::objid_element arcs[] = {1, 2, 840};
  pid.global() = OBJID(3, arcs);
  record_fixture::CriticalityDiagnostics cd;
  cd.procedureCode() = 5;
  cd.triggeringMessage() = TriggeringMessage::successful__outcome;
  cd.procedureCriticality() = Criticality::ignore;
  cd.iEsCriticalityDiagnostics() = OMIT_VALUE;
  cd.iE__Extensions() = OMIT_VALUE;
  rof_fixture::CriticalityDiagnostics__IE__List list;
  list[0] = Criticality::reject;
  list[1] = Criticality::notify;
  list[2] = Criticality::ignore;
  return {
      {"Criticality", decoder(&Criticality_decoder),
       [](const char* c) { return encoded(&Criticality_encoder, Criticality(Criticality::notify), c); }},
      {"PrivateIE-ID", decoder(&PrivateIE__ID_decoder),
       [pid](const char* c) { return encoded(&PrivateIE__ID_encoder, pid, c); }},
      {"CriticalityDiagnostics", decoder(&record_fixture::CriticalityDiagnostics_decoder),
       [cd](const char* c) { return encoded(&record_fixture::CriticalityDiagnostics_encoder, cd, c); }},
      {"CriticalityDiagnostics-IE-List", decoder(&rof_fixture::CriticalityDiagnostics__IE__List_decoder),
       [list](const char* c) { return encoded(&rof_fixture::CriticalityDiagnostics__IE__List_encoder, list, c); }},
  };
}

// This file's subjects and those of the registered tables.
std::vector<Subject> all_subjects() {
  std::vector<Subject> all = subjects();
  for (const auto& table : subject_tables())
    for (Subject& s : table()) all.push_back(std::move(s));
  return all;
}

const char* const kCodings[] = {"BER:2002", "PER", "JSON", "OER"};

void expect_sound_results() {
  std::mt19937 random(20261217);
  for (const Subject& s : all_subjects()) {
    for (const char* coding : kCodings) {
      // Codings a fixture type lacks are refused before anything is decoded; skip those.
      OCTETSTRING good;
      std::string refused = fixture::ttcn_error([&] { good = s.sample(coding); });
      if (refused != "<no error>") continue;
      for (int len = 0; len < good.lengthof(); ++len) {
        OCTETSTRING prefix = substr(good, 0, len);
        int r = decode_once(s.decode, prefix, coding);
        EXPECT_TRUE(r == 1 || r == 2 || r == 0) << s.name << " " << coding << " prefix " << len << " -> " << r;
      }
      for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bytes(random() % 24);
        for (unsigned char& b : bytes) b = (unsigned char)random();
        int r = decode_once(s.decode, OCTETSTRING(bytes.size(), bytes.data()), coding);
        EXPECT_TRUE(r == 0 || r == 1 || r == 2)
            << s.name << " " << coding << " random input " << fixture::hex(OCTETSTRING(bytes.size(), bytes.data()));
      }
    }
  }
}

TEST(DecoderRobustness, TruncatedAndRandomInputWithErrorsEndingTheDecoding) { expect_sound_results(); }

TEST(DecoderRobustness, TruncatedAndRandomInputWithErrorsOnlyLogged) {
  fixture::CodecErrorsAsWarnings warnings;
  expect_sound_results();
}

// With the default error behaviour an incomplete message ends the decoding with a dynamic error;
// where the behaviour lets decoding go on, the entry point answers 2.
TEST(DecoderRobustness, EveryPrefixOfAGoodPerEncodingIsIncomplete) {
  fixture::CodecErrorsAsWarnings warnings;
  for (const Subject& s : all_subjects()) {
    OCTETSTRING good;
    if (fixture::ttcn_error([&] { good = s.sample("PER"); }) != "<no error>") continue;
    for (int len = 0; len < good.lengthof(); ++len)
      EXPECT_EQ(decode_once(s.decode, substr(good, 0, len), "PER"), 2) << s.name << " prefix " << len;
    OCTETSTRING whole = good;
    EXPECT_EQ(decode_once(s.decode, whole, "PER"), s.whole_result) << s.name;
  }
}

}  // namespace
