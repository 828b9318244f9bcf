// Our codecs side by side with what a TITAN user would otherwise have, on the same octets in
// one run on one machine:
//   - PFCP: our PDU_PFCP against the RAW code TITAN's own compiler generates from
//     PFCP_RawBench.ttcn (the same layout in TITAN's RAW notation), a Heartbeat Request and a
//     Session Establishment Request;
//   - aligned PER: our HNBAP_PDU and RUA_PDU on a registration mix and a connection mix against
//     Erlang's asn1 (erlc -bper on the modules the Erlang cross-checks compile), timed by
//     per_erlang_bench.escript, which this program starts (compiled code, one scheduler);
//     besides the mixes, large PDUs each as a case of its own: RUA Direct Transfers carrying
//     16, 32 and 64 KB of RANAP and an HNBAP TNL Update Request of 256 RABs.
// Both sides are handed the same octets and each first decodes every PDU and encodes the value
// back to the same octets. Each figure is the median of several repetitions, with the spread
// (largest minus smallest over the median); the ratio is the baseline's time over ours (above 1:
// ours is faster). Allocations per PDU count every malloc, calloc and realloc of our side. This
// program runs pinned to one core and the Erlang side to another (taskset), so that neither
// shares a core with the other or migrates.
//   build-dir/bench/codec_compare [repetitions [our core, Erlang's core | - -]]
// (defaults 5 repetitions, cores 2 and 3; "- -" pins nothing).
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
#include <sched.h>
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
  double spread = 0;  // (slowest - fastest) / median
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
  f.spread = (times.back() - times.front()) / f.ns_per_pdu;
  return f;
}

struct Row {
  std::string name;
  double octets_per_pdu;
  Figure ours;
  Figure baseline;
};

void print(const char* baseline, const std::vector<Row>& rows) {
  printf("\n%-42s %-51s | %-41s |\n", "", "ours", baseline);
  printf("%-42s %10s %7s %9s %12s %10s | %10s %7s %9s %12s | %6s\n", "case", "ns/PDU", "spread", "MB/s", "PDUs/s",
         "allocs/PDU", "ns/PDU", "spread", "MB/s", "PDUs/s", "ratio");
  for (const Row& r : rows) {
    auto mbs = [&](double ns) { return r.octets_per_pdu * 1e3 / ns; };
    printf("%-42s %10.1f %6.1f%% %9.1f %12.0f %10.2f | %10.1f %6.1f%% %9.1f %12.0f | %5.2fx\n", r.name.c_str(),
           r.ours.ns_per_pdu, 100 * r.ours.spread, mbs(r.ours.ns_per_pdu), 1e9 / r.ours.ns_per_pdu,
           r.ours.allocs_per_pdu, r.baseline.ns_per_pdu, 100 * r.baseline.spread, mbs(r.baseline.ns_per_pdu),
           1e9 / r.baseline.ns_per_pdu, r.baseline.ns_per_pdu / r.ours.ns_per_pdu);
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
  rows.push_back({std::string(name) + " decode", octets, measure(dec_ours, 1, reps), measure(dec_theirs, 1, reps)});
  rows.push_back({std::string(name) + " encode", octets, measure(enc_ours, 1, reps), measure(enc_theirs, 1, reps)});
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

// Starts the Erlang side on every mix at once (on `core` unless it is "-"); answers its figures
// by "<mix> <decode|encode>".
std::map<std::string, Figure> per_erlang(const std::vector<PerMix>& mixes, int reps, const std::string& core) {
  const std::string input = "/tmp/codec_compare_" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream f(input);
    for (const PerMix& m : mixes)
      for (const std::string& h : m.hex) f << m.name << ' ' << m.asn1_module << ' ' << m.pdu_type << ' ' << h << '\n';
  }
  const std::string cmd = (core == "-" ? std::string() : "taskset -c " + core + " ") + "escript " + CODEC_COMPARE_ESCRIPT + " " + input + " " + std::to_string(reps) +
                          " " + HNBAP_ERLANG_DIR + " " + RUA_ERLANG_DIR;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) fail("cannot start " + cmd);
  std::map<std::string, Figure> out;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    char mix[128], what[16];
    double ns, spread, octets;
    if (sscanf(line, "%127s %15s %lf %lf %lf", mix, what, &ns, &spread, &octets) == 5 && std::string(mix) != "error")
      out[std::string(mix) + " " + what] = Figure{ns, spread, 0};
    else
      fprintf(stderr, "erlang: %s", line);
  }
  const int status = pclose(p);
  std::remove(input.c_str());
  if (status != 0) fail("the Erlang side failed");
  return out;
}

// A PDU of type Pdu as octets of aligned PER.
template <class Pdu>
OCTETSTRING per_octets(const Pdu& v, const kit::Descriptor& descr) {
  TTCN_Buffer buf;
  v.encode(descr, buf, TTCN_EncDec::CT_PER, 1);
  OCTETSTRING o;
  buf.get_string(o);
  return o;
}

template <class Pdu>
Pdu per_value(const OCTETSTRING& o, const kit::Descriptor& descr) {
  TTCN_Buffer buf(o);
  Pdu v;
  v.decode(descr, buf, TTCN_EncDec::CT_PER, 1);
  return v;
}

std::string hex_of(const OCTETSTRING& o) {
  static const char digits[] = "0123456789abcdef";
  std::string h;
  const unsigned char* p = o;
  for (int i = 0; i < o.lengthof(); ++i) {
    h += digits[p[i] >> 4];
    h += digits[p[i] & 15];
  }
  return h;
}

// The vectors' Direct Transfer with `kb` KB of RANAP in place of its Direct Transfer message
// (a RANAP message is an octet string to RUA).
std::string rua_large_direct_transfer(int kb) {
  using namespace RUA__PDU__Descriptions;
  RUA__PDU pdu = per_value<RUA__PDU>(pfcp_vectors::octets(vector_hex(RUA_VECTORS, "pdu-dt")), RUA__PDU_descr_);
  std::vector<unsigned char> ranap((size_t)kb * 1024);
  for (size_t i = 0; i < ranap.size(); ++i) ranap[i] = (unsigned char)(i * 7 + 3);
  pdu.initiatingMessage().value__().directTransfer().protocolIEs()[2].value__().rANAP__Message() =
      OCTETSTRING((int)ranap.size(), ranap.data());
  return hex_of(per_octets(pdu, RUA__PDU_descr_));
}

// The vectors' TNL Update Request with its one RAB repeated to 256, the most the list takes.
std::string hnbap_tnl_update_256() {
  using namespace HNBAP__PDU__Descriptions;
  HNBAP__PDU pdu =
      per_value<HNBAP__PDU>(pfcp_vectors::octets(vector_hex(HNBAP_VECTORS, "pdu-tnl-req")), HNBAP__PDU_descr_);
  auto& rabs = pdu.initiatingMessage().value__().tNLUpdateRequest().protocolIEs()[1].value__().rABList();
  for (int i = 1; i < 256; ++i) rabs[i] = rabs[0];
  return hex_of(per_octets(pdu, HNBAP__PDU_descr_));
}

// Pins this process to `core` unless it is "-".
void pin_to(const std::string& core) {
  if (core == "-") return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(std::stoi(core), &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) fail("cannot pin to core " + core);
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const std::string our_core = argc > 3 ? argv[2] : "2", erlang_core = argc > 3 ? argv[3] : "3";
  pin_to(our_core);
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

  // A registration burst as a gateway sees it, a connection dominated by DirectTransfer (a
  // RANAP message inside each RUA PDU), and the large PDUs one by one.
  const kit::Descriptor* hnbap = &HNBAP__PDU__Descriptions::HNBAP__PDU_descr_;
  const kit::Descriptor* rua = &RUA__PDU__Descriptions::RUA__PDU_descr_;
  std::vector<PerMix> mixes = {{"HNBAP-mix", "HnbapVectors", "HNBAP-PDU", hnbap, {}, {}},
                               {"RUA-mix", "RuaVectors", "RUA-PDU", rua, {}, {}},
                               {"RUA-DT-16KB", "RuaVectors", "RUA-PDU", rua, {}, {rua_large_direct_transfer(16)}},
                               {"RUA-DT-32KB", "RuaVectors", "RUA-PDU", rua, {}, {rua_large_direct_transfer(32)}},
                               {"RUA-DT-64KB", "RuaVectors", "RUA-PDU", rua, {}, {rua_large_direct_transfer(64)}},
                               {"HNBAP-TNL-256-RABs", "HnbapVectors", "HNBAP-PDU", hnbap, {}, {hnbap_tnl_update_256()}}};
  for (const char* n : {"pdu-hnbreg-req", "pdu-hnbreg-accept", "pdu-uereg-req", "pdu-uereg-req", "pdu-uereg-accept",
                        "pdu-uereg-accept", "pdu-error-ind"})
    mixes[0].hex.push_back(vector_hex(HNBAP_VECTORS, n));
  mixes[1].hex.push_back(vector_hex(RUA_VECTORS, "pdu-connect"));
  for (int i = 0; i < 8; ++i) mixes[1].hex.push_back(vector_hex(RUA_VECTORS, "pdu-dt"));
  mixes[1].hex.push_back(vector_hex(RUA_VECTORS, "pdu-disc-ranap"));
  for (PerMix& m : mixes)
    for (const std::string& h : m.hex) m.pdus.push_back(pfcp_vectors::octets(h));

  std::vector<std::map<std::string, Figure>> ours(mixes.size());
  for (size_t i = 0; i < mixes.size(); ++i) {
    if (mixes[i].descr == hnbap)
      per_ours<HNBAP__PDU__Descriptions::HNBAP__PDU>(mixes[i], reps, ours[i]);
    else
      per_ours<RUA__PDU__Descriptions::RUA__PDU>(mixes[i], reps, ours[i]);
  }
  const std::map<std::string, Figure> erlang = per_erlang(mixes, reps, erlang_core);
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
  printf("Medians of %d repetitions, spread = (slowest - fastest) / median; ratio = baseline time / our time.\n",
         reps);
  printf("Ours pinned to core %s, Erlang to core %s.\n", our_core.c_str(), erlang_core.c_str());
  print("TITAN-generated RAW", raw_rows);
  print("Erlang asn1 aligned PER (compiled, +S 1)", per_rows);
  TTCN_Logger::terminate_logger();
  return 0;
}
