// PFCP messages through the codec functions the codec port calls on every datagram: a realistic
// Session Establishment Request (two PDRs with their PDIs, two FARs, a URR, a QER) and a
// Heartbeat Request, decoded from their octets and encoded again. Reports messages per second
// (items_per_second) and heap allocations per message (every malloc, calloc and realloc of the
// process while coding, the runtime's own included).
//   build-dir/bench/pfcp_bench [--benchmark_filter=...]
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"
#include "pfcp_vectors.hh"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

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
using pfcp_vectors::heartbeat_request;
using pfcp_vectors::session_establishment_request;

namespace {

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
