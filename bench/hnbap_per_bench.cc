// Aligned PER of HNBAP's CriticalityDiagnostics with a full IE list (maxNrOfErrors items), as
// a peer's error indication carries it: encoding into a fresh buffer, and decoding into a
// fresh value, the way the codec functions do for each message.
//   build-dir/bench/hnbap_per_bench [--benchmark_filter=...]
#include "zuvoz/hnbap/HNBAP_IEs.hh"

#include <benchmark/benchmark.h>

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
