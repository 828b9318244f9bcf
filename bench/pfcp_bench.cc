// PFCP messages through the codec functions the codec port calls on every datagram: a realistic
// Session Establishment Request (two PDRs with their PDIs, two FARs, a URR, a QER) and a
// Heartbeat Request, decoded from their octets and encoded again. Reports messages per second
// (items_per_second) and heap allocations per message (every malloc, calloc and realloc of the
// process while coding, the runtime's own included).
//   build-dir/bench/pfcp_bench [--benchmark_filter=...]
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace {
std::atomic<long> allocations{0};
}

extern "C" void* malloc(size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}

using namespace PFCP__Types;

namespace {

std::string ie(int type, const std::string& body) {
  char head[24];
  snprintf(head, sizeof head, "%04x%04x", type & 0xffff, ((unsigned)body.size() / 2) & 0xffff);
  return head + body;
}

OCTETSTRING octets(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += (char)std::stoi(hex.substr(i, 2), nullptr, 16);
  return OCTETSTRING((int)bytes.size(), (const unsigned char*)bytes.data());
}

std::string message(int type, const std::string& seid, const std::string& body) {
  char head[16];
  snprintf(head, sizeof head, "%02x%02x%04x", seid.empty() ? 0x20 : 0x21, type,
           (unsigned)(seid.size() + 8 + body.size()) / 2);
  return head + seid + "00002a00" + body;
}

// A gateway's request for one UE: uplink from the access side, downlink from the core.
OCTETSTRING session_establishment_request() {
  const std::string internet = ie(22, "08696e7465726e6574");
  std::string body = ie(60, "000a000001") + ie(57, "02" "0000000000000001" "0a000001");
  for (int dir = 0; dir < 2; ++dir) {
    const std::string pdi = dir == 0 ? ie(20, "00") + ie(21, "05") + internet
                                     : ie(20, "01") + internet + ie(93, "020a2d0001");
    body += ie(1, ie(56, dir ? "0002" : "0001") + ie(29, "00000064") + ie(2, pdi) +
                      (dir == 0 ? ie(95, "00") : "") + ie(108, dir ? "00000002" : "00000001") +
                      ie(81, "00000001") + ie(109, "00000001"));
  }
  body += ie(3, ie(108, "00000001") + ie(44, "02") + ie(4, ie(42, "01") + internet));
  body += ie(3, ie(108, "00000002") + ie(44, "02") +
                    ie(4, ie(42, "00") + ie(84, "0100" "00000010" "0a000002")));
  body += ie(6, ie(81, "00000001") + ie(62, "02") + ie(37, "0100") + ie(64, "0000003c"));
  body += ie(7, ie(109, "00000001") + ie(25, "00") + ie(26, "0000000064" "00000000c8"));
  body += ie(113, "01");
  return octets(message(50, "0000000000000000", body));
}

OCTETSTRING heartbeat_request() { return octets(message(1, "", ie(96, "e63c1a2b"))); }

void Decode(benchmark::State& state, const OCTETSTRING& wire) {
  long before = 0, counted = 0;
  for (auto _ : state) {
    before = allocations.load();
    PDU__PFCP pdu = dec__PDU__PFCP(wire);
    counted += allocations.load() - before;
    benchmark::DoNotOptimize(pdu);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/msg"] = (double)counted / (double)state.iterations();
  state.counters["octets"] = wire.lengthof();
}

void Encode(benchmark::State& state, const OCTETSTRING& wire) {
  const PDU__PFCP pdu = dec__PDU__PFCP(wire);
  if (enc__PDU__PFCP(pdu) != wire) state.SkipWithError("the message does not encode to its octets");
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    OCTETSTRING out = enc__PDU__PFCP(pdu);
    counted += allocations.load() - before;
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/msg"] = (double)counted / (double)state.iterations();
}

}  // namespace

// The runtime comes up as its single-mode main brings it up, so that a codec error could be
// reported; none is expected.
int main(int argc, char** argv) {
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(argv[0]);
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART);
  module_object.pre_init_module();
  module_object.post_init_module();
  const OCTETSTRING ser = session_establishment_request(), heartbeat = heartbeat_request();
  benchmark::RegisterBenchmark("DecodeSessionEstablishmentRequest", Decode, ser);
  benchmark::RegisterBenchmark("EncodeSessionEstablishmentRequest", Encode, ser);
  benchmark::RegisterBenchmark("DecodeHeartbeatRequest", Decode, heartbeat);
  benchmark::RegisterBenchmark("EncodeHeartbeatRequest", Encode, heartbeat);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTCN_Logger::terminate_logger();
  return 0;
}
