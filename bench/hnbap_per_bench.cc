// Aligned PER of HNBAP's CriticalityDiagnostics with a full IE list (maxNrOfErrors items), as
// a peer's error indication carries it, and of whole HNBAP PDUs in a realistic mix (HNB and UE
// registration requests and accepts, an error indication): encoding into a fresh buffer, and
// decoding into a fresh value, the way the codec functions do for each message. The mix
// reports PDUs per second and the heap allocations (malloc, calloc, realloc) per PDU.
//   build-dir/bench/hnbap_per_bench [--benchmark_filter=...]
#include "zuvoz/hnbap/HNBAP_IEs.hh"
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

// Every heap allocation of the program, counted while `counting` is set: the runtime's own
// allocator and operator new both end in malloc.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
long allocations = 0;
bool counting = false;
}  // namespace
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

using namespace HNBAP__IEs;
using HNBAP__CommonDataTypes::Criticality;
using HNBAP__CommonDataTypes::TriggeringMessage;

namespace {

CriticalityDiagnostics diagnostics(int items) {
  CriticalityDiagnostics cd;
  cd.procedureCode() = 1;
  cd.triggeringMessage() = TriggeringMessage::initiating__message;
  cd.procedureCriticality() = Criticality::reject;
  CriticalityDiagnostics__IE__List& list = cd.iEsCriticalityDiagnostics()();
  for (int i = 0; i < items; ++i) {
    CriticalityDiagnostics__IE__List_0& item = list[i];
    item.iECriticality() = (Criticality::enum_type)(i % 3);
    item.iE__ID() = i * 251 % 65536;
    item.typeOfError() = (TypeOfError::enum_type)(i % 2);
    item.iE__Extensions() = OMIT_VALUE;
  }
  cd.iE__Extensions() = OMIT_VALUE;
  return cd;
}

void Encode(benchmark::State& state) {
  const CriticalityDiagnostics cd = diagnostics((int)state.range(0));
  size_t octets = 0;
  for (auto _ : state) {
    TTCN_Buffer buf;
    cd.encode(CriticalityDiagnostics_descr_, buf, TTCN_EncDec::CT_PER, 1);
    octets = buf.get_len();
    benchmark::DoNotOptimize(buf.get_data());
  }
  state.SetBytesProcessed((int64_t)(octets * state.iterations()));
  state.counters["octets"] = (double)octets;
}

void Decode(benchmark::State& state) {
  TTCN_Buffer encoded;
  diagnostics((int)state.range(0)).encode(CriticalityDiagnostics_descr_, encoded, TTCN_EncDec::CT_PER, 1);
  const OCTETSTRING input(encoded.get_len(), encoded.get_data());
  for (auto _ : state) {
    TTCN_Buffer buf(input);
    CriticalityDiagnostics cd;
    cd.decode(CriticalityDiagnostics_descr_, buf, TTCN_EncDec::CT_PER, 1);
    benchmark::DoNotOptimize(cd);
  }
  state.SetBytesProcessed((int64_t)(input.lengthof() * state.iterations()));
}

BENCHMARK(Encode)->Arg(1)->Arg(256);
BENCHMARK(Decode)->Arg(1)->Arg(256);

// The mix, as a gateway sees a registration burst: the cross-checked PDU vectors (an HNB
// registration request and accept, a UE registration request twice and its accept twice, one
// error indication).
const std::vector<std::string>& mix_hex() {
  static const std::vector<std::string> hex = {
      "00010039000008000300050080686e62000800010000090003" "62f210000b000412345670000600" "02abcd000700017f000a0002fedc000f0004b4b4b4a0",
      "20010009000001000e00020000",
      "0003001a00000300050009" "0a62021032547698f0000c400140000d000114",
      "0003001a00000300050009" "0a62021032547698f0000c400140000d000114",
      "20030017000002000500090a62021032547698f0" "00040003abcdef",
      "20030017000002000500090a62021032547698f0" "00040003abcdef",
      "00054008000001000140" "0140",
  };
  return hex;
}

std::vector<OCTETSTRING> mix_octets() {
  std::vector<OCTETSTRING> out;
  for (const std::string& h : mix_hex()) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < h.size(); i += 2) bytes.push_back((unsigned char)std::stoi(h.substr(i, 2), nullptr, 16));
    out.emplace_back((int)bytes.size(), bytes.data());
  }
  return out;
}

std::vector<HNBAP__PDU__Descriptions::HNBAP__PDU> mix_values() {
  std::vector<HNBAP__PDU__Descriptions::HNBAP__PDU> out;
  for (const OCTETSTRING& o : mix_octets()) {
    TTCN_Buffer buf(o);
    out.emplace_back();
    out.back().decode(HNBAP__PDU__Descriptions::HNBAP__PDU_descr_, buf, TTCN_EncDec::CT_PER, 1);
  }
  return out;
}

void report(benchmark::State& state, size_t pdus, long counted) {
  const double n = (double)state.iterations() * (double)pdus;
  state.counters["PDUs"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["allocs/PDU"] = (double)counted / n;
}

void MixEncode(benchmark::State& state) {
  HNBAP__PDU__Descriptions::module_object.pre_init_module();
  const auto values = mix_values();
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    for (const auto& v : values) {
      TTCN_Buffer buf;
      v.encode(HNBAP__PDU__Descriptions::HNBAP__PDU_descr_, buf, TTCN_EncDec::CT_PER, 1);
      benchmark::DoNotOptimize(buf.get_data());
    }
    counting = false;
  }
  report(state, values.size(), allocations);
}

void MixDecode(benchmark::State& state) {
  HNBAP__PDU__Descriptions::module_object.pre_init_module();
  const auto inputs = mix_octets();
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    for (const OCTETSTRING& o : inputs) {
      TTCN_Buffer buf(o);
      HNBAP__PDU__Descriptions::HNBAP__PDU pdu;
      pdu.decode(HNBAP__PDU__Descriptions::HNBAP__PDU_descr_, buf, TTCN_EncDec::CT_PER, 1);
      benchmark::DoNotOptimize(pdu);
    }
    counting = false;
  }
  report(state, inputs.size(), allocations);
}

BENCHMARK(MixEncode);
BENCHMARK(MixDecode);

}  // namespace

// The runtime comes up as its single-mode main brings it up, so that a codec error could be
// reported; none is expected.
int main(int argc, char** argv) {
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(argv[0]);
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTCN_Logger::terminate_logger();
  return 0;
}
