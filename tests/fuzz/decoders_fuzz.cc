// libFuzzer target over every decoder entry point of the landed modules (tests/kit/entry_points),
// built with AddressSanitizer and UndefinedBehaviorSanitizer. An input is
//   octets 0-1  the entry point and coding, as an index into every pair of them (modulo)
//   octet 2     bit 0: codec errors end the decoding (1) or are ignored and decoding goes on (0)
//   the rest    the octets decoded
// and every decoding must keep the property of decoder_check.hh; a broken one aborts with the
// entry point, the coding, the octets and what broke. Inputs that once broke a decoder run
// first at every start, by the entry point's name. An empty corpus directory on the command line
// is first seeded with the table's good encodings.
#include "decoder_check.hh"
#include "decoder_entry_points.hh"
#include "runtime_start.hh"

#include <TTCN3.hh>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using decoder_check::EntryPoint;

struct Target {
  const EntryPoint* entry;
  std::string coding;
};

std::vector<Target>& targets() {
  static std::vector<Target> all;
  return all;
}

// Inputs that once broke a decoder (the entry point, the coding, the octets).
struct Regression {
  const char* entry;
  const char* coding;
  const char* hex;
};
const Regression kRegressions[] = {
    // A one-octet extension bitmap with two unused bits: the count of its bits wrapped around
    // and the decoder read far past its input.
    {"HNBAP__IEs.CriticalityDiagnostics", "OER", "f04f1540010200"},
    // A Cause transport value of a later release: answered 0 with the enumeration unbound.
    {"HNBAP__IEs.Cause", "PER", "3000"},
    // A Cause alternative of a later release: answered 0 with the choice unbound.
    {"HNBAP__IEs.Cause", "PER", "80010580"},
    // An extension value alone: answered 0 with the open type unbound.
    {"HNBAP__IEs._root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue", "PER", "0105"},
};

OCTETSTRING octets_of(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += (char)std::stoi(hex.substr(i, 2), nullptr, 16);
  return OCTETSTRING((int)bytes.size(), (const unsigned char*)bytes.data());
}

void check(const Target& t, bool errors_end_decoding, const OCTETSTRING& input) {
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL,
                                  errors_end_decoding ? TTCN_EncDec::EB_ERROR : TTCN_EncDec::EB_IGNORE);
  const decoder_check::Outcome o = t.entry->check(input, t.coding.c_str());
  if (o.problem.empty()) return;
  fprintf(stderr, "%s, %s, %s: %s\n", t.entry->name.c_str(), t.coding.c_str(), decoder_check::hex_of(input).c_str(),
          o.problem.c_str());
  abort();
}

void run_regressions() {
  for (const Regression& r : kRegressions) {
    bool found = false;
    for (const Target& t : targets()) {
      if (t.entry->name != r.entry || t.coding != r.coding) continue;
      found = true;
      for (bool errors_end_decoding : {true, false}) check(t, errors_end_decoding, octets_of(r.hex));
    }
    if (!found) {
      fprintf(stderr, "regression input for %s in %s: no such entry point\n", r.entry, r.coding);
      abort();
    }
  }
}

// Seeds an empty corpus directory: each target's good encodings, with its index in front.
void seed_corpus(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec) || !std::filesystem::is_empty(dir, ec)) return;
  for (size_t i = 0; i < targets().size(); ++i) {
    int n = 0;
    for (const std::string& seed : targets()[i].entry->seeds) {
      const OCTETSTRING octets = octets_of(seed);
      std::ofstream out(dir / ("seed-" + std::to_string(i) + "-" + std::to_string(n++)), std::ios::binary);
      const char head[3] = {(char)(i >> 8), (char)i, 1};
      out.write(head, sizeof head);
      out.write((const char*)(const unsigned char*)octets, octets.lengthof());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fixture::start_runtime((*argv)[0], "/dev/null");
  Module_List::pre_init_modules();
  Module_List::post_init_modules();
  for (const EntryPoint& e : decoder_check::landed_entry_points())
    for (const std::string& coding : e.codings) targets().push_back({&e, coding});
  run_regressions();
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') seed_corpus((*argv)[i]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Target& t = targets()[((size_t)data[0] << 8 | data[1]) % targets().size()];
  check(t, data[2] & 1, OCTETSTRING((int)(size - 3), data + 3));
  return 0;
}
