// HNBAP PDUs through the Iuh codec port and the userspace SCTP stack (libusrsctp over UDP
// encapsulation), both ways: the port encodes an HNBRegisterRequest per send, the fixture
// gateway (iuh_peer, started here) answers each with an HNBRegisterAccept, which the port
// decodes and queues. Counted per PDU one way; a batch of sends goes out before its answers are
// taken, so the stack is kept busy. Beside it the codec functions alone, without the stack.
//   build-dir/bench/iuh_codecport_bench [--benchmark_filter=...]
#include "tests/iuh/iuh_wire.hh"
#include "kit/alt.hh"
#include "zuvoz/iuh/HNBAP_Types.hh"
#include "zuvoz/iuh/Iuh_CodecPort_CtrlFunct.hh"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace Iuh__CodecPort;

namespace {

OCTETSTRING bytes(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }

iuh_wire::Pdu register_request() {
  using namespace iuh_wire;
  return {INITIATING, HNBAP_HNB_REGISTER, REJECT,
          {{3, REJECT, std::string("\x00\x80hnb", 5)}, {8, REJECT, std::string(1, '\0')}, {9, REJECT, "\x62\xf2\x10"},
           {11, REJECT, "\x12\x34\x56\x70"}, {6, REJECT, "\xab\xcd"}, {7, REJECT, "\x7f"}, {10, REJECT, "\xfe\xdc"}}};
}

const HNBAP__PDU__Descriptions::HNBAP__PDU& request() {
  static const HNBAP__PDU__Descriptions::HNBAP__PDU pdu =
      HNBAP__Types::dec__HNBAP__PDU(bytes(iuh_wire::encode(register_request())));
  return pdu;
}

Iuh__CODEC__PT port("Iuh");
int conn_id = -1;
int peer_pid = 0;

// Starts the gateway and connects the port to it; false (and why) when that fails.
bool connect_to_gateway(std::string& why) {
  const char* peer = getenv("IUH_PEER");
  if (peer == nullptr) peer = IUH_PEER_PATH;
  // The shell tells the gateway's process id (to end it after the run), then the gateway its ports.
  FILE* out = popen((std::string(peer) + " --lifetime 300 & echo pid=$!").c_str(), "r");
  unsigned sctp = 0, encaps = 0;
  if (out == nullptr || fscanf(out, "pid=%d ready sctp=%u encaps=%u", &peer_pid, &sctp, &encaps) != 3) {
    why = std::string("the gateway ") + peer + " did not start";
    return false;
  }
  port.activate_port();
  port.start();
  port.set_parameter("sctpStack", "usrsctp-udp");
  port.set_parameter("sctpUdpEncapsRemotePort", std::to_string(encaps).c_str());
  Map_Params params(0);
  TTCN_Runtime::map_port(MTC_COMPREF, "Iuh", SYSTEM_COMPREF, "Iuh_CODEC_PT", params);
  ProtoTuple proto;
  proto.sctp() = SctpTuple(OMIT_VALUE, 0, OMIT_VALUE, OMIT_VALUE);
  const Result res = Iuh__CodecPort__CtrlFunct::f__IPL4__connect(port, "127.0.0.1", (int)sctp, "127.0.0.1", -1, -1, proto);
  if (!res.connId().ispresent()) {
    why = "no association with the gateway";
    return false;
  }
  conn_id = (int)(const INTEGER&)res.connId();
  return true;
}

void ThroughPortAndStack(benchmark::State& state) {
  static std::string why;
  static const bool up = connect_to_gateway(why);
  if (!up) {
    state.SkipWithError(why.c_str());
    return;
  }
  const int batch = (int)state.range(0);
  const Iuh__Send send(conn_id, [] {
    Iuh__Types::Iuh__PDU m;
    m.hnbap() = request();
    return m;
  }());
  const Iuh__RecvFrom_template accept = t__Iuh__RecvFrom__HNBAP();
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) port.send(send, SYSTEM_COMPREF);
    for (int i = 0; i < batch; ++i) {
      Iuh__RecvFrom r;
      kit::await("receive", [&] { return port.receive(accept, &r); });
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * batch * 2);  // each request out and each accept in
}

void CodecFunctionsOnly(benchmark::State& state) {
  const OCTETSTRING accept = bytes(iuh_wire::hnb_register_accept(23));
  for (auto _ : state) {
    OCTETSTRING out = HNBAP__Types::enc__HNBAP__PDU(request());
    HNBAP__PDU__Descriptions::HNBAP__PDU in = HNBAP__Types::dec__HNBAP__PDU(accept);
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(in);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

BENCHMARK(ThroughPortAndStack)->Arg(1)->Arg(64)->UseRealTime();
BENCHMARK(CodecFunctionsOnly);

}  // namespace

// The runtime comes up as its single-mode main brings it up, inside a test case (so that the
// port can be mapped); logging goes to a file nobody reads.
int main(int argc, char** argv) {
  TTCN_Logger::initialize_logger();
  TTCN_Logger::set_executable_name(argv[0]);
  TTCN_Logger::set_start_time();
  TTCN_Runtime::set_state(TTCN_Runtime::SINGLE_TESTCASE);
  self = MTC_COMPREF;
  TTCN_Logger::load_plugins(NULL_COMPREF, "SINGLE");
  TTCN_Logger::set_plugin_parameters(NULL_COMPREF, "SINGLE");
  TTCN_Logger::set_file_name("/dev/null", FALSE);
  TTCN_Logger::open_file();
  TTCN_Snapshot::initialize();  // the event handling the port's sockets are served by
  Module_List::pre_init_modules();
  Module_List::post_init_modules();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (peer_pid > 0) kill(peer_pid, SIGTERM);
  // The port is still mapped with its association open: the process ends here rather than
  // tearing the runtime down around it.
  fflush(stdout);
  _exit(0);
}
