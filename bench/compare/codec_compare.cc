// Our codecs side by side with what a TITAN user would otherwise have, on the same octets in
// one run on one machine:
//   - PFCP: our PDU_PFCP against the RAW code TITAN's own compiler generates from
//     PFCP_RawBench.ttcn (the same layout in TITAN's RAW notation), a Heartbeat Request and a
//     Session Establishment Request;
//   - aligned PER: our HNBAP_PDU and RUA_PDU on a registration mix and a connection mix against
//     Erlang's asn1 (erlc -bper on the modules the Erlang cross-checks compile), timed by
//     per_erlang_bench.escript, which this program starts (one scheduler).
// Each side first decodes every PDU and encodes the value back to the same octets. Each figure
// is the median of several repetitions; the ratio is the baseline's time over ours (above 1:
// ours is faster). Allocations per PDU count every malloc, calloc and realloc of our side.
//   build-dir/bench/codec_compare [repetitions]
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"
#include "PFCP_RawBench.hh"
#include "../pfcp_vectors.hh"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
long allocations = 0;
}
extern "C" void* malloc(size_t n) {
  ++allocations;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  ++allocations;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  ++allocations;
  return __libc_realloc(p, n);
}

namespace {

struct Figure {
  double ns_per_pdu = 0;
  double allocs_per_pdu = 0;
};

// Runs `pass` (which codes `pdus` PDUs) often enough that one repetition takes about 0.2 s,
// `reps` times, and keeps the median time per PDU.
Figure measure(const std::function<void()>& pass, size_t pdus, int reps) {
  using clock = std::chrono::steady_clock;
  auto timed = [&](long loops) {
    const auto t0 = clock::now();
    for (long i = 0; i < loops; ++i) pass();
    return (double)std::chrono::duration_cast<std::chrono::nanoseconds>(clock::now() - t0).count();
  };
  long loops = 1;
  double t;
  while ((t = timed(loops)) < 5e7) loops *= 4;
  loops = std::max(1L, (long)(loops * 2e8 / t));
  std::vector<double> times;
  Figure f;
  for (int r = 0; r < reps; ++r) {
    const long before = allocations;
    times.push_back(timed(loops) / (double)(loops * (long)pdus));
    f.allocs_per_pdu = (double)(allocations - before) / (double)(loops * (long)pdus);
  }
  std::sort(times.begin(), times.end());
  f.ns_per_pdu = times[times.size() / 2];
  return f;
}

struct Row {
  std::string name;
  double octets_per_pdu;
  Figure ours;
  double baseline_ns;
};

void print(const char* baseline, const std::vector<Row>& rows) {
  printf("\n%-42s %-45s | %-34s |\n", "", "ours", baseline);
  printf("%-42s %10s %9s %12s %10s | %10s %9s %12s | %6s\n", "case", "ns/PDU", "MB/s", "PDUs/s", "allocs/PDU",
         "ns/PDU", "MB/s", "PDUs/s", "ratio");
  for (const Row& r : rows) {
    auto mbs = [&](double ns) { return r.octets_per_pdu * 1e3 / ns; };
    printf("%-42s %10.1f %9.1f %12.0f %10.2f | %10.1f %9.1f %12.0f | %5.2fx\n", r.name.c_str(), r.ours.ns_per_pdu,
           mbs(r.ours.ns_per_pdu), 1e9 / r.ours.ns_per_pdu, r.ours.allocs_per_pdu, r.baseline_ns,
           mbs(r.baseline_ns), 1e9 / r.baseline_ns, r.baseline_ns / r.ours.ns_per_pdu);
  }
}

[[noreturn]] void fail(const std::string& why) {
  fprintf(stderr, "codec_compare: %s\n", why.c_str());
  exit(1);
}

// ---- PFCP against TITAN's generated RAW code ----

void pfcp(const char* name, const OCTETSTRING& wire, int reps, std::vector<Row>& rows) {
  const PFCP__Types::PDU__PFCP ours = PFCP__Types::dec__PDU__PFCP(wire);
  if (PFCP__Types::enc__PDU__PFCP(ours) != wire) fail(std::string(name) + ": ours does not encode back");
  const PFCP__RawBench::PDU theirs = PFCP__RawBench::dec__PDU(wire);
  if (PFCP__RawBench::enc__PDU(theirs) != wire) fail(std::string(name) + ": TITAN RAW does not encode back");
  const double octets = wire.lengthof();
  auto dec_ours = [&] { PFCP__Types::PDU__PFCP v = PFCP__Types::dec__PDU__PFCP(wire); (void)v; };
  auto dec_theirs = [&] { PFCP__RawBench::PDU v = PFCP__RawBench::dec__PDU(wire); (void)v; };
  auto enc_ours = [&] { OCTETSTRING o = PFCP__Types::enc__PDU__PFCP(ours); (void)o; };
  auto enc_theirs = [&] { OCTETSTRING o = PFCP__RawBench::enc__PDU(theirs); (void)o; };
  rows.push_back({std::string(name) + " decode", octets, measure(dec_ours, 1, reps), measure(dec_theirs, 1, reps).ns_per_pdu});
  rows.push_back({std::string(name) + " encode", octets, measure(enc_ours, 1, reps), measure(enc_theirs, 1, reps).ns_per_pdu});
}

// ---- aligned PER against Erlang's asn1 ----

// A PDU of the vectors file that the Erlang cross-check runs (name | type | value | hex; a
// token XX*N stands for N octets XX).
std::string vector_hex(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size() + 1, name + " ") != 0) continue;
    std::istringstream tokens(line.substr(line.rfind('|') + 1));
    std::string token, hex;
    while (tokens >> token) {
      const size_t star = token.find('*');
      const int n = star == std::string::npos ? 1 : std::stoi(token.substr(star + 1));
      for (int i = 0; i < n; ++i) hex += token.substr(0, 2);
    }
    return hex;
  }
  fail("no vector " + name + " in " + file);
}

struct PerMix {
  std::string name, asn1_module, pdu_type;
  const kit::Descriptor* descr;
  std::vector<OCTETSTRING> pdus;
  std::vector<std::string> hex;
};

template <class Pdu>
void per_ours(const PerMix& mix, int reps, std::map<std::string, Figure>& out) {
  std::vector<Pdu> values(mix.pdus.size());
  for (size_t i = 0; i < mix.pdus.size(); ++i) {
    TTCN_Buffer in(mix.pdus[i]);
    values[i].decode(*mix.descr, in, TTCN_EncDec::CT_PER, 1);
    TTCN_Buffer back;
    values[i].encode(*mix.descr, back, TTCN_EncDec::CT_PER, 1);
    OCTETSTRING o;
    back.get_string(o);
    if (o != mix.pdus[i]) fail(mix.name + ": ours does not encode back PDU " + mix.hex[i]);
  }
  out["decode"] = measure([&] {
    for (const OCTETSTRING& o : mix.pdus) {
      TTCN_Buffer buf(o);
      Pdu v;
      v.decode(*mix.descr, buf, TTCN_EncDec::CT_PER, 1);
    }
  }, mix.pdus.size(), reps);
  out["encode"] = measure([&] {
    for (const Pdu& v : values) {
      TTCN_Buffer buf;
      v.encode(*mix.descr, buf, TTCN_EncDec::CT_PER, 1);
    }
  }, mix.pdus.size(), reps);
}

// Starts the Erlang side on every mix at once; answers ns per PDU by "<mix> <decode|encode>".
std::map<std::string, double> per_erlang(const std::vector<PerMix>& mixes, int reps) {
  const std::string input = "/tmp/codec_compare_" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream f(input);
    for (const PerMix& m : mixes)
      for (const std::string& h : m.hex) f << m.name << ' ' << m.asn1_module << ' ' << m.pdu_type << ' ' << h << '\n';
  }
  const std::string cmd = std::string("escript ") + CODEC_COMPARE_ESCRIPT + " " + input + " " + std::to_string(reps) +
                          " " + HNBAP_ERLANG_DIR + " " + RUA_ERLANG_DIR;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) fail("cannot start " + cmd);
  std::map<std::string, double> out;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    char mix[128], what[16];
    double ns, octets;
    if (sscanf(line, "%127s %15s %lf %lf", mix, what, &ns, &octets) == 4 && std::string(mix) != "error")
      out[std::string(mix) + " " + what] = ns;
    else
      fprintf(stderr, "erlang: %s", line);
  }
  const int status = pclose(p);
  std::remove(input.c_str());
  if (status != 0) fail("the Erlang side failed");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(argv[0]);
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART);
  PFCP__Types::module_object.pre_init_module();
  PFCP__Types::module_object.post_init_module();
  PFCP__RawBench::module_object.pre_init_module();
  PFCP__RawBench::module_object.post_init_module();
  HNBAP__PDU__Descriptions::module_object.pre_init_module();
  RUA__PDU__Descriptions::module_object.pre_init_module();

  std::vector<Row> raw_rows;
  pfcp("PFCP Heartbeat Request", pfcp_vectors::heartbeat_request(), reps, raw_rows);
  pfcp("PFCP Session Establishment Request", pfcp_vectors::session_establishment_request(), reps, raw_rows);

  // A registration burst as a gateway sees it, and a connection dominated by DirectTransfer
  // (a RANAP message inside each RUA PDU).
  std::vector<PerMix> mixes = {
      {"HNBAP-mix", "HnbapVectors", "HNBAP-PDU", &HNBAP__PDU__Descriptions::HNBAP__PDU_descr_, {}, {}},
      {"RUA-mix", "RuaVectors", "RUA-PDU", &RUA__PDU__Descriptions::RUA__PDU_descr_, {}, {}}};
  for (const char* n : {"pdu-hnbreg-req", "pdu-hnbreg-accept", "pdu-uereg-req", "pdu-uereg-req", "pdu-uereg-accept",
                        "pdu-uereg-accept", "pdu-error-ind"})
    mixes[0].hex.push_back(vector_hex(HNBAP_VECTORS, n));
  mixes[1].hex.push_back(vector_hex(RUA_VECTORS, "pdu-connect"));
  for (int i = 0; i < 8; ++i) mixes[1].hex.push_back(vector_hex(RUA_VECTORS, "pdu-dt"));
  mixes[1].hex.push_back(vector_hex(RUA_VECTORS, "pdu-disc-ranap"));
  for (PerMix& m : mixes)
    for (const std::string& h : m.hex) m.pdus.push_back(pfcp_vectors::octets(h));

  std::vector<std::map<std::string, Figure>> ours(mixes.size());
  per_ours<HNBAP__PDU__Descriptions::HNBAP__PDU>(mixes[0], reps, ours[0]);
  per_ours<RUA__PDU__Descriptions::RUA__PDU>(mixes[1], reps, ours[1]);
  const std::map<std::string, double> erlang = per_erlang(mixes, reps);
  std::vector<Row> per_rows;
  for (size_t i = 0; i < mixes.size(); ++i) {
    double octets = 0;
    for (const OCTETSTRING& o : mixes[i].pdus) octets += o.lengthof();
    octets /= (double)mixes[i].pdus.size();
    for (const char* what : {"decode", "encode"}) {
      const auto e = erlang.find(mixes[i].name + " " + what);
      if (e == erlang.end()) fail("no Erlang figure for " + mixes[i].name + " " + what);
      per_rows.push_back({mixes[i].name + " " + what, octets, ours[i][what], e->second});
    }
  }
  printf("Medians of %d repetitions; ratio = baseline time / our time.\n", reps);
  print("TITAN-generated RAW", raw_rows);
  print("Erlang asn1 aligned PER (+S 1)", per_rows);
  TTCN_Logger::terminate_logger();
  return 0;
}
