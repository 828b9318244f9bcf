// Aligned PER of the RANAP messages a gateway relays most: a CS RAB Assignment Request with full
// speech parameters (open types three deep: the message's IE, the pair item's two values), and a
// Direct Transfer with a NAS PDU of 154 octets; encoding into a fresh buffer and decoding into a
// fresh value, as the codec functions do for each message. A Direct Transfer that carries an IE
// of a later release (kept as unknown octets) is decoded as well.
//   build-dir/bench/ranap_bench [--benchmark_filter=...]
#include "platform/RANAP/RANAP_Templates.hh"

#include <benchmark/benchmark.h>

using namespace RANAP__Templates;

namespace {

RANAP__PDU rab_assignment() {
  return ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(23), f__ts__RAB__TLA("10.9.8.7"), t__RAB__binding__port(4000)));
}

RANAP__PDU direct_transfer() {
  OCTETSTRING nas = str2oct("0532439680");
  for (int i = 0; i < 149; ++i) nas = nas + int2oct(0x5a, 1);
  return ts__RANAP__DirectTransfer(nas);
}

template <class T>
void Encode(benchmark::State& state, const T& value, const kit::Descriptor& descr) {
  size_t octets = 0;
  for (auto _ : state) {
    TTCN_Buffer buf;
    value.encode(descr, buf, TTCN_EncDec::CT_PER, 1);
    octets = buf.get_len();
    benchmark::DoNotOptimize(buf.get_data());
  }
  state.SetBytesProcessed((int64_t)(octets * state.iterations()));
  state.counters["octets"] = (double)octets;
}

template <class T>
void Decode(benchmark::State& state, const OCTETSTRING& input, const kit::Descriptor& descr) {
  for (auto _ : state) {
    TTCN_Buffer buf(input);
    T value;
    value.decode(descr, buf, TTCN_EncDec::CT_PER, 1);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed((int64_t)(input.lengthof() * state.iterations()));
}

template <class T>
OCTETSTRING encoded(const T& value, const kit::Descriptor& descr) {
  TTCN_Buffer buf;
  value.encode(descr, buf, TTCN_EncDec::CT_PER, 1);
  return OCTETSTRING(buf.get_len(), buf.get_data());
}

using RANAP__PDU__Descriptions::RANAP__PDU_descr_;

void EncodeRabAssignment(benchmark::State& state) { Encode(state, rab_assignment(), RANAP__PDU_descr_); }
void DecodeRabAssignment(benchmark::State& state) {
  Decode<RANAP__PDU>(state, encoded(rab_assignment(), RANAP__PDU_descr_), RANAP__PDU_descr_);
}
void EncodeDirectTransfer(benchmark::State& state) { Encode(state, direct_transfer(), RANAP__PDU_descr_); }
void DecodeDirectTransfer(benchmark::State& state) {
  Decode<RANAP__PDU>(state, encoded(direct_transfer(), RANAP__PDU_descr_), RANAP__PDU_descr_);
}
// The same Direct Transfer with IE 200 (two octets) after the NAS PDU, which no set here knows.
void DecodeDirectTransferWithUnknownIe(benchmark::State& state) {
  RANAP__PDU pdu = direct_transfer();
  auto& ies = pdu.initiatingMessage().value__().directTransfer().protocolIEs();
  ies[1].id() = 200;
  ies[1].criticality() = Criticality::ignore;
  ies[1].value__().unknown() = int2oct(0x02dead, 3);
  Decode<RANAP__PDU>(state, encoded(pdu, RANAP__PDU_descr_), RANAP__PDU_descr_);
}

BENCHMARK(EncodeRabAssignment);
BENCHMARK(DecodeRabAssignment);
BENCHMARK(EncodeDirectTransfer);
BENCHMARK(DecodeDirectTransfer);
BENCHMARK(DecodeDirectTransferWithUnknownIe);

}  // namespace

// The runtime comes up as its single-mode main brings it up, so that a codec error could be
// reported; none is expected.
int main(int argc, char** argv) {
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(argv[0]);
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_CONTROLPART);
  RANAP__Templates::module_object.pre_init_module();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTCN_Logger::terminate_logger();
  return 0;
}
