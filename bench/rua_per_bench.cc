// Aligned PER of RUA as the Iuh emulation runs it: a mix dominated by DirectTransfer (eight
// DirectTransfers to one Connect and one Disconnect, each carrying a real RANAP message of
// its kind), each message encoded into a fresh buffer and decoded into a fresh value, the way
// the codec functions handle every message. Reports PDUs per second and the allocations each
// PDU costs (every malloc, C++ operator new included, counted while the loop runs).
//   build-dir/bench/rua_per_bench [--benchmark_filter=...]
#include "zuvoz/rua/RUA_PDU_Contents.hh"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {
long allocations = 0;
bool counting = false;
}  // namespace

// Every allocation of the program goes through these, the runtime's own Malloc included.
extern "C" void* malloc(size_t n) {
  if (counting) ++allocations;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  if (counting) ++allocations;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  if (counting) ++allocations;
  return __libc_realloc(p, n);
}

using namespace RUA__PDU__Contents;
using RUA__CommonDataTypes::Criticality;

namespace {

OCTETSTRING hex(const char* h) {
  std::vector<unsigned char> out;
  for (; h[0] && h[1]; h += 2) out.push_back((unsigned char)std::strtoul(std::string(h, 2).c_str(), nullptr, 16));
  return OCTETSTRING((int)out.size(), out.data());
}

// One IE field of a message's container.
template <class Field, class Choose>
void set(Field& f, int id, Choose choose) {
  f.id() = id;
  f.criticality() = Criticality::reject;
  choose(f.value__());
}

DirectTransfer direct_transfer(int context) {
  DirectTransfer m;
  set(m.protocolIEs()[0], 7, [](auto& v) { v.cN__DomainIndicator() = RUA__IEs::CN__DomainIndicator::cs__domain; });
  set(m.protocolIEs()[1], 3, [=](auto& v) { v.context__ID() = int2bit(context, 24); });
  // A RANAP Direct Transfer with a TMSI Reallocation Complete.
  set(m.protocolIEs()[2], 4, [](auto& v) { v.rANAP__Message() = hex("0014400f0000020010400302051b003b400100"); });
  m.protocolExtensions() = OMIT_VALUE;
  return m;
}

Connect connect(int context) {
  Connect m;
  set(m.protocolIEs()[0], 7, [](auto& v) { v.cN__DomainIndicator() = RUA__IEs::CN__DomainIndicator::cs__domain; });
  set(m.protocolIEs()[1], 3, [=](auto& v) { v.context__ID() = int2bit(context, 24); });
  set(m.protocolIEs()[2], 6, [](auto& v) { v.establishment__Cause() = RUA__IEs::Establishment__Cause::normal__call; });
  // A RANAP Initial UE Message with a CM Service Request.
  set(m.protocolIEs()[3], 4, [](auto& v) {
    v.rANAP__Message() = hex("001340400000060003400100000f40060062f2100001003a40080062f2100001000100"
                             "10400e0d052411035758a605f412345678004f40030000010056400562f2100017");
  });
  m.protocolExtensions() = OMIT_VALUE;
  return m;
}

Disconnect disconnect(int context) {
  Disconnect m;
  set(m.protocolIEs()[0], 7, [](auto& v) { v.cN__DomainIndicator() = RUA__IEs::CN__DomainIndicator::cs__domain; });
  set(m.protocolIEs()[1], 3, [=](auto& v) { v.context__ID() = int2bit(context, 24); });
  set(m.protocolIEs()[2], 1, [](auto& v) { v.cause().radioNetwork() = RUA__IEs::CauseRadioNetwork::normal; });
  // A RANAP Iu Release Complete.
  set(m.protocolIEs()[3], 4, [](auto& v) { v.rANAP__Message() = hex("20010003000000"); });
  m.protocolExtensions() = OMIT_VALUE;
  return m;
}

// The mix: one step codes one PDU, both ways.
struct Step {
  std::function<void(TTCN_Buffer&)> encode;
  std::function<void(TTCN_Buffer&)> decode;
};

template <class T>
Step step(const T& value, const kit::Descriptor& descr) {
  return {[value, &descr](TTCN_Buffer& buf) { value.encode(descr, buf, TTCN_EncDec::CT_PER, 1); },
          [&descr](TTCN_Buffer& buf) {
            T decoded;
            decoded.decode(descr, buf, TTCN_EncDec::CT_PER, 1);
            benchmark::DoNotOptimize(decoded);
          }};
}

std::vector<Step> mix() {
  std::vector<Step> steps = {step(connect(1), Connect_descr_)};
  for (int i = 0; i < 8; ++i) steps.push_back(step(direct_transfer(1), DirectTransfer_descr_));
  steps.push_back(step(disconnect(1), Disconnect_descr_));
  return steps;
}

void report(benchmark::State& state, long pdus, long counted) {
  state.counters["PDUs/s"] = benchmark::Counter((double)pdus, benchmark::Counter::kIsRate);
  state.counters["allocs/PDU"] = pdus ? (double)counted / (double)pdus : 0.0;
}

void EncodeMix(benchmark::State& state) {
  const std::vector<Step> steps = mix();
  long pdus = 0;
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    for (const Step& s : steps) {
      TTCN_Buffer buf;
      s.encode(buf);
      benchmark::DoNotOptimize(buf.get_data());
    }
    counting = false;
    pdus += (long)steps.size();
  }
  report(state, pdus, allocations);
}

void DecodeMix(benchmark::State& state) {
  const std::vector<Step> steps = mix();
  std::vector<OCTETSTRING> encoded;
  for (const Step& s : steps) {
    TTCN_Buffer buf;
    s.encode(buf);
    encoded.push_back(OCTETSTRING((int)buf.get_len(), buf.get_data()));
  }
  long pdus = 0;
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    for (size_t i = 0; i < steps.size(); ++i) {
      TTCN_Buffer buf(encoded[i]);
      steps[i].decode(buf);
    }
    counting = false;
    pdus += (long)steps.size();
  }
  report(state, pdus, allocations);
}

BENCHMARK(EncodeMix);
BENCHMARK(DecodeMix);

}  // namespace

// The runtime comes up as its single-mode main brings it up, so that a codec error could be
// reported; none is expected. The open types choose by the sets' ids, which pre-initialisation
// fills.
int main(int argc, char** argv) {
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(argv[0]);
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART);
  RUA__PDU__Contents::module_object.pre_init_module();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTCN_Logger::terminate_logger();
  return 0;
}
