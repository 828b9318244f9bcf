// Our codecs side by side with what a TITAN user would otherwise have, on the same octets in
// one run on one machine:
//   - PFCP: our PDU_PFCP against the RAW code TITAN's own compiler generates from
//     PFCP_RawBench.ttcn (the same layout in TITAN's RAW notation), a Heartbeat Request and a
//     Session Establishment Request;
//   - aligned PER: our HNBAP_PDU and RUA_PDU on a registration mix and a connection mix against
//     Erlang's asn1 (erlc -bper on the modules the Erlang cross-checks compile), run by
//     per_erlang_bench.escript, which this program starts (compiled code, one scheduler);
//     besides the mixes, large PDUs each as a case of its own: RUA Direct Transfers carrying
//     16, 32 and 64 KB of RANAP and an HNBAP TNL Update Request of 256 RABs.
// Both sides are handed the same octets and each first decodes every PDU and encodes the value
// back to the same octets. The two sides' repetitions alternate, one of ours and then one of
// the baseline's, each about 0.1 s, so that the two of a pair run under the same conditions of
// the machine: on a shared host a core's speed changes by as much as half for tenths of a
// second at a time, far more than the sides differ by within a pair. Each time is the median of
// its side's repetitions, with the spread (largest minus smallest over the median); the ratio is
// the median over the pairs of the baseline's time over ours (above 1: ours is faster), with its
// range. Allocations per PDU count every malloc, calloc and realloc of our side. Both sides run
// pinned (the Erlang VM with taskset), on one core unless told otherwise; while one side runs
// the other waits on a pipe.
//   build-dir/bench/codec_compare [repetitions [our core, Erlang's core | - -]]
// (defaults 5 repetitions, both on core 2; "- -" pins nothing).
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
#include <memory>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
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
};

// One side of a comparison: the loop count that makes one repetition last about `repetition_ns`,
// and the ns that a given count of loops takes.
struct Side {
  std::function<long()> calibrate;
  std::function<double(long loops)> time;
};

constexpr double repetition_ns = 1e8;

double nanoseconds_since(std::chrono::steady_clock::time_point t0) {
  return (double)std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

// A side run in this process: `pass` codes the case's PDUs once.
Side local(std::function<void()> pass) {
  auto time = [pass](long loops) {
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < loops; ++i) pass();
    return nanoseconds_since(t0);
  };
  auto calibrate = [time] {
    long loops = 1;
    double t;
    while ((t = time(loops)) < repetition_ns / 4) loops *= 4;
    return std::max(1L, (long)((double)loops * repetition_ns / t));
  };
  return {calibrate, time};
}

Figure figure_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  Figure f;
  f.ns_per_pdu = v[v.size() / 2];
  f.spread = (v.back() - v.front()) / f.ns_per_pdu;
  return f;
}

struct Row {
  std::string name;
  double octets_per_pdu = 0;
  Figure ours, baseline;
  double allocs_per_pdu = 0;                          // ours
  double ratio = 0, ratio_low = 0, ratio_high = 0;  // median and range over the pairs
};

// Times `pdus` PDUs a pass on both sides, `reps` pairs of repetitions, ours first in each.
Row compare(const std::string& name, double octets_per_pdu, const Side& ours, const Side& baseline, size_t pdus,
            int reps) {
  const long our_loops = ours.calibrate(), their_loops = baseline.calibrate();
  std::vector<double> our_times, their_times, ratios;
  Row row{name, octets_per_pdu, {}, {}, 0, 0, 0, 0};
  for (int r = 0; r < reps; ++r) {
    const long before = allocations;
    our_times.push_back(ours.time(our_loops) / (double)(our_loops * (long)pdus));
    row.allocs_per_pdu = (double)(allocations - before) / (double)(our_loops * (long)pdus);
    their_times.push_back(baseline.time(their_loops) / (double)(their_loops * (long)pdus));
    ratios.push_back(their_times.back() / our_times.back());
  }
  row.ours = figure_of(our_times);
  row.baseline = figure_of(their_times);
  std::sort(ratios.begin(), ratios.end());
  row.ratio = ratios[ratios.size() / 2];
  row.ratio_low = ratios.front();
  row.ratio_high = ratios.back();
  return row;
}

void print(const char* baseline, const std::vector<Row>& rows) {
  printf("\n%-42s %-51s | %-41s |\n", "", "ours", baseline);
  printf("%-42s %10s %7s %9s %12s %10s | %10s %7s %9s %12s | %6s %13s\n", "case", "ns/PDU", "spread", "MB/s", "PDUs/s",
         "allocs/PDU", "ns/PDU", "spread", "MB/s", "PDUs/s", "ratio", "ratio range");
  for (const Row& r : rows) {
    auto mbs = [&](double ns) { return r.octets_per_pdu * 1e3 / ns; };
    printf("%-42s %10.1f %6.1f%% %9.1f %12.0f %10.2f | %10.1f %6.1f%% %9.1f %12.0f | %5.2fx %6.2f-%5.2fx\n",
           r.name.c_str(), r.ours.ns_per_pdu, 100 * r.ours.spread, mbs(r.ours.ns_per_pdu), 1e9 / r.ours.ns_per_pdu,
           r.allocs_per_pdu, r.baseline.ns_per_pdu, 100 * r.baseline.spread, mbs(r.baseline.ns_per_pdu),
           1e9 / r.baseline.ns_per_pdu, r.ratio, r.ratio_low, r.ratio_high);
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
  const Side dec_ours = local([&] { PFCP__Types::PDU__PFCP v = PFCP__Types::dec__PDU__PFCP(wire); (void)v; });
  const Side dec_theirs = local([&] { PFCP__RawBench::PDU v = PFCP__RawBench::dec__PDU(wire); (void)v; });
  const Side enc_ours = local([&] { OCTETSTRING o = PFCP__Types::enc__PDU__PFCP(ours); (void)o; });
  const Side enc_theirs = local([&] { OCTETSTRING o = PFCP__RawBench::enc__PDU(theirs); (void)o; });
  rows.push_back(compare(std::string(name) + " decode", octets, dec_ours, dec_theirs, 1, reps));
  rows.push_back(compare(std::string(name) + " encode", octets, enc_ours, enc_theirs, 1, reps));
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

// Our decoding and encoding pass of a mix, keyed "decode" and "encode", once every PDU has been
// checked to decode and encode back to its octets. `mix` must outlive the passes.
template <class Pdu>
std::map<std::string, Side> per_ours(const PerMix& mix) {
  auto values = std::make_shared<std::vector<Pdu>>(mix.pdus.size());
  for (size_t i = 0; i < mix.pdus.size(); ++i) {
    TTCN_Buffer in(mix.pdus[i]);
    (*values)[i].decode(*mix.descr, in, TTCN_EncDec::CT_PER, 1);
    TTCN_Buffer back;
    (*values)[i].encode(*mix.descr, back, TTCN_EncDec::CT_PER, 1);
    OCTETSTRING o;
    back.get_string(o);
    if (o != mix.pdus[i]) fail(mix.name + ": ours does not encode back PDU " + mix.hex[i]);
  }
  const Side decode = local([&mix] {
    for (const OCTETSTRING& o : mix.pdus) {
      TTCN_Buffer buf(o);
      Pdu v;
      v.decode(*mix.descr, buf, TTCN_EncDec::CT_PER, 1);
    }
  });
  const Side encode = local([&mix, values] {
    for (const Pdu& v : *values) {
      TTCN_Buffer buf;
      v.encode(*mix.descr, buf, TTCN_EncDec::CT_PER, 1);
    }
  });
  return {{"decode", decode}, {"encode", encode}};
}

// The Erlang side, started once (on `core` unless it is "-") for every mix and driven one request
// at a time over a pair of pipes: each request is a line, each answer a line.
class Erlang {
 public:
  Erlang(const std::vector<PerMix>& mixes, const std::string& core)
      : input_("/tmp/codec_compare_" + std::to_string(getpid()) + ".txt") {
    {
      std::ofstream f(input_);
      for (const PerMix& m : mixes)
        for (const std::string& h : m.hex) f << m.name << ' ' << m.asn1_module << ' ' << m.pdu_type << ' ' << h << '\n';
    }
    const std::string cmd = (core == "-" ? std::string() : "exec taskset -c " + core + " ") + "escript " +
                            CODEC_COMPARE_ESCRIPT + " " + input_ + " " + std::to_string((long)repetition_ns) + " " +
                            HNBAP_ERLANG_DIR + " " + RUA_ERLANG_DIR;
    int requests[2], answers[2];
    if (pipe(requests) != 0 || pipe(answers) != 0) fail("cannot make the pipes to the Erlang side");
    fflush(nullptr);
    pid_ = fork();
    if (pid_ < 0) fail("cannot start " + cmd);
    if (pid_ == 0) {
      dup2(requests[0], 0);
      dup2(answers[1], 1);
      for (int fd : {requests[0], requests[1], answers[0], answers[1]}) close(fd);
      execl("/bin/sh", "sh", "-c", cmd.c_str(), (char*)nullptr);
      _exit(127);
    }
    close(requests[0]);
    close(answers[1]);
    to_ = fdopen(requests[1], "w");
    from_ = fdopen(answers[0], "r");
    if (answer() != "ready") fail("the Erlang side did not start: " + cmd);
  }

  ~Erlang() {
    fputs("quit\n", to_);
    fclose(to_);
    fclose(from_);
    int status = 0;
    waitpid(pid_, &status, 0);
    std::remove(input_.c_str());
  }

  // The side that runs `what` ("decode" or "encode") of `mix`.
  Side side(const std::string& mix, const std::string& what) {
    auto calibrate = [this, mix, what] { return std::stol(request("calibrate " + mix + " " + what)); };
    auto time = [this, mix, what](long loops) {
      return std::stod(request("time " + mix + " " + what + " " + std::to_string(loops)));
    };
    return {calibrate, time};
  }

 private:
  std::string request(const std::string& line) {
    fprintf(to_, "%s\n", line.c_str());
    fflush(to_);
    return answer();
  }

  std::string answer() {
    char line[512];
    if (!fgets(line, sizeof line, from_)) fail("the Erlang side stopped");
    std::string a(line);
    while (!a.empty() && (a.back() == '\n' || a.back() == '\r')) a.pop_back();
    if (a.compare(0, 6, "error ") == 0) fail("the Erlang side: " + a.substr(6));
    return a;
  }

  std::string input_;
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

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
  const std::string our_core = argc > 3 ? argv[2] : "2", erlang_core = argc > 3 ? argv[3] : "2";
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

  Erlang erlang(mixes, erlang_core);
  std::vector<Row> per_rows;
  for (const PerMix& mix : mixes) {
    double octets = 0;
    for (const OCTETSTRING& o : mix.pdus) octets += o.lengthof();
    octets /= (double)mix.pdus.size();
    std::map<std::string, Side> ours = mix.descr == hnbap ? per_ours<HNBAP__PDU__Descriptions::HNBAP__PDU>(mix)
                                                          : per_ours<RUA__PDU__Descriptions::RUA__PDU>(mix);
    for (const char* what : {"decode", "encode"})
      per_rows.push_back(compare(mix.name + " " + what, octets, ours[what], erlang.side(mix.name, what),
                                 mix.pdus.size(), reps));
  }
  printf("Medians of %d repetitions taken in pairs, spread = (slowest - fastest) / median;\n"
         "ratio = median over the pairs of the baseline's time over ours, with its range.\n",
         reps);
  auto pinning = [](const std::string& core) { return core == "-" ? std::string("not pinned") : "pinned to core " + core; };
  printf("Ours %s, the baseline %s.\n", pinning(our_core).c_str(), pinning(erlang_core).c_str());
  print("TITAN-generated RAW", raw_rows);
  print("Erlang asn1 aligned PER (compiled, +S 1)", per_rows);
  TTCN_Logger::terminate_logger();
  return 0;
}
