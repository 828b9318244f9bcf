// Whatever octets arrive, a decoder entry point answers 0, 1 or 2 and leaves a value it can
// destroy; and a value it answers 0 for is usable: it holds no unbound part and can be logged,
// copied, compared with itself, matched by a template made from it and encoded again without a
// dynamic error (decoder_check.hh). Fed with random octets, with good encodings, their
// truncations and mutations, in every coding of every entry point of the landed modules
// (tests/kit/entry_points) and of the kinds' fixture types, with codec errors ending the
// decoding (the default) and with them letting decoding go on.
#include "decoder_check.hh"
#include "decoder_entry_points.hh"
#include "record_fixture_types.hh"
#include "record_of_fixture_types.hh"
#include "runtime_fixture.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using decoder_check::EntryPoint;
using decoder_check::Outcome;

template <class T>
OCTETSTRING encoded(void (*entry)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&), const T& v,
                    const char* coding) {
  OCTETSTRING out;
  entry(v, out, UNIVERSAL_CHARSTRING(coding));
  return out;
}

// A fixture type's entry points with a good encoding of a full value.
struct Subject {
  EntryPoint entry;
  std::function<OCTETSTRING(const char* coding)> sample;
};

std::vector<Subject> fixture_subjects() {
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
      {DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, Criticality),
       [](const char* c) { return encoded(&Criticality_encoder, Criticality(Criticality::notify), c); }},
      {DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, PrivateIE__ID),
       [pid](const char* c) { return encoded(&PrivateIE__ID_encoder, pid, c); }},
      {DECODER_ENTRY_POINT(record_fixture, CriticalityDiagnostics),
       [cd](const char* c) { return encoded(&record_fixture::CriticalityDiagnostics_encoder, cd, c); }},
      {DECODER_ENTRY_POINT(rof_fixture, CriticalityDiagnostics__IE__List),
       [list](const char* c) { return encoded(&rof_fixture::CriticalityDiagnostics__IE__List_encoder, list, c); }},
  };
}

// Every entry point under test: the fixture types' (their samples' encodings added to their
// seeds) and the landed modules'.
std::vector<EntryPoint> all_entry_points() {
  std::vector<EntryPoint> all;
  for (Subject& s : fixture_subjects()) {
    for (const std::string& coding : s.entry.codings)
      s.entry.seeds.push_back(fixture::hex(s.sample(coding.c_str())));
    all.push_back(s.entry);
  }
  const std::vector<EntryPoint>& landed = decoder_check::landed_entry_points();
  all.insert(all.end(), landed.begin(), landed.end());
  return all;
}

OCTETSTRING random_octets(std::mt19937& random, size_t max_len) {
  std::vector<unsigned char> bytes(random() % (max_len + 1));
  for (unsigned char& b : bytes) b = (unsigned char)random();
  return OCTETSTRING((int)bytes.size(), bytes.data());
}

// A copy of `good` with one octet flipped in a few bits, replaced, dropped or doubled.
OCTETSTRING mutated(std::mt19937& random, const OCTETSTRING& good) {
  std::string s((const char*)(const unsigned char*)good, good.lengthof());
  const size_t at = s.empty() ? 0 : random() % s.size();
  switch (s.empty() ? 3 : random() % 4) {
    case 0:
      s[at] = (char)(s[at] ^ (1 << (random() % 8)));
      break;
    case 1:
      s[at] = (char)random();
      break;
    case 2:
      s.erase(at, 1);
      break;
    default:
      s.insert(at, 1, s.empty() ? (char)random() : s[at]);
      break;
  }
  return OCTETSTRING((int)s.size(), (const unsigned char*)s.data());
}

// Good encodings of an entry point in each of its codings: its seeds, and what they and the
// values random octets decode to in PER (where they often do) become when encoded in the other
// codings.
std::map<std::string, std::vector<OCTETSTRING>> corpus_of(const EntryPoint& e, std::mt19937& random) {
  std::map<std::string, std::vector<OCTETSTRING>> corpus;
  std::vector<std::pair<std::string, OCTETSTRING>> sources;  // coding, input
  for (const std::string& seed : e.seeds)
    for (const std::string& coding : e.codings) {
      corpus[coding].push_back(fixture::octets(seed));
      sources.emplace_back(coding, fixture::octets(seed));
    }
  const bool per = std::find(e.codings.begin(), e.codings.end(), "PER") != e.codings.end();
  for (int round = 0; per && round < 100; ++round) sources.emplace_back("PER", random_octets(random, 12));
  // Each source is decoded once, for every coding that still takes more.
  std::map<std::string, int> transcoded;
  for (const auto& [from, input] : sources) {
    std::vector<std::string> wanted;
    for (const std::string& to : e.codings)
      if (to != from && transcoded[to] < 4) wanted.push_back(to);
    if (wanted.empty()) continue;
    for (const auto& [to, output] : e.transcode(input, from.c_str(), wanted)) {
      corpus[to].push_back(output);
      ++transcoded[to];
    }
  }
  return corpus;
}

// Checks one decoding (an answer other than 0, 1 or 2 is a problem too); answers whether the
// decoder answered 0.
bool check_one(const EntryPoint& e, const std::string& coding, const OCTETSTRING& input) {
  const Outcome o = e.check(input, coding.c_str());
  EXPECT_EQ(o.problem, "") << e.name << " " << coding << " input " << fixture::hex(input);
  return o.result == 0;
}

// The part of the entry points a run takes: DECODER_ROBUSTNESS_SHARD="i/n" takes every n-th from
// the i-th, so that the slow memcheck run can be spread over n processes (tests/kit/
// decoder_robustness.cmake); unset, all of them.
struct Shard {
  int index = 0, count = 1;
  bool whole() const { return count == 1; }
};

Shard shard_of_run() {
  Shard s;
  const char* text = getenv("DECODER_ROBUSTNESS_SHARD");
  if (text != NULL && (sscanf(text, "%d/%d", &s.index, &s.count) != 2 || s.count < 1 || s.index < 0 ||
                       s.index >= s.count)) {
    fprintf(stderr, "DECODER_ROBUSTNESS_SHARD=%s is not i/n with 0 <= i < n\n", text);
    abort();
  }
  return s;
}

// Each entry point's inputs come from a generator of its own, seeded by its name, so that they do
// not depend on which entry points run before it in the same process.
std::mt19937 random_for(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return std::mt19937(20261217u ^ h);
}

// Feeds every entry point of the run's shard in every coding; answers how many decodings answered
// 0 (and so had their values checked), by coding.
std::map<std::string, int> expect_sound_results(const Shard& shard) {
  std::map<std::string, int> usable;
  const std::vector<EntryPoint> entries = all_entry_points();
  for (size_t i = 0; i < entries.size(); ++i) {
    if ((int)(i % shard.count) != shard.index) continue;
    const EntryPoint& e = entries[i];
    std::mt19937 random = random_for(e.name);
    const std::map<std::string, std::vector<OCTETSTRING>> corpus = corpus_of(e, random);
    for (const std::string& coding : e.codings) {
      int& count = usable[coding];
      const auto found = corpus.find(coding);
      for (const OCTETSTRING& good : found == corpus.end() ? std::vector<OCTETSTRING>() : found->second) {
        for (int len = 0; len <= good.lengthof(); ++len) count += check_one(e, coding, substr(good, 0, len));
        for (int round = 0; round < 30; ++round) count += check_one(e, coding, mutated(random, good));
      }
      for (int round = 0; round < 100; ++round) count += check_one(e, coding, random_octets(random, 24));
    }
  }
  return usable;
}

// Every coding has values whose use was checked (a whole run sees all of them; a shard's inputs
// are the same as in the whole run, which checks this).
void expect_sound_results_of_run() {
  const Shard shard = shard_of_run();
  for (const auto& [coding, count] : expect_sound_results(shard)) {
    if (shard.whole()) {
      EXPECT_GT(count, 0) << coding;
    }
  }
}

TEST(DecoderRobustness, TruncatedAndRandomInputWithErrorsEndingTheDecoding) { expect_sound_results_of_run(); }

// For its lifetime codec errors let decoding go on without a word, as a codec port has them
// (kit/codec_port.hh). A decoder cannot tell this from errors logged as warnings (the runtime
// decides only whether to raise), and most of these inputs do not decode: logged, their
// expected warnings were hundreds of megabytes on the console and in the log, and most of the
// test's time.
class CodecErrorsIgnored {
public:
  CodecErrorsIgnored() { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE); }
  ~CodecErrorsIgnored() { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT); }
};

TEST(DecoderRobustness, TruncatedAndRandomInputWithErrorsLettingDecodingGoOn) {
  CodecErrorsIgnored ignored;
  expect_sound_results_of_run();
}

// With the default error behaviour an incomplete message ends the decoding with a dynamic error;
// where the behaviour lets decoding go on, the entry point answers 2.
TEST(DecoderRobustness, EveryPrefixOfAGoodPerEncodingIsIncomplete) {
  if (shard_of_run().index != 0) GTEST_SKIP() << "the first shard checks this";
  fixture::CodecErrorsAsWarnings warnings;
  for (const Subject& s : fixture_subjects()) {
    OCTETSTRING good;
    if (fixture::ttcn_error([&] { good = s.sample("PER"); }) != "<no error>") continue;
    for (int len = 0; len < good.lengthof(); ++len)
      EXPECT_EQ(s.entry.check(substr(good, 0, len), "PER").result, 2) << s.entry.name << " prefix " << len;
    const Outcome whole = s.entry.check(good, "PER");
    EXPECT_EQ(whole.result, 0) << s.entry.name;
    EXPECT_EQ(whole.problem, "") << s.entry.name;
  }
}

}  // namespace
