// Iuh_Tests: the fixture gateway (iuh_peer) and Misc_Helpers under the main controller. A test
// component speaks the IP test port's primitives to the gateway over the SCTP stack the .cfg
// chooses, as an HNB in client mode (it connects) or in server mode (it listens and the gateway
// dials in): it registers, opens a RUA connection, sends RUA both ways and has the gateway abort
// the association. The component judges order, PPIDs and octets itself; the MTC waits for it.
//
// Module parameters (set by the test script): mp_peer_host, mp_peer_sctp_port,
// mp_local_sctp_port (where the server-mode HNB listens), mp_garbage (the gateway was started
// with --garbage and sends its bad messages before each HNBRegisterAccept).
#include "iuh_wire.hh"
#include "kit/alt.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "platform/IPL4asp/SCTP_Templates.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "tests/fixtures/mtc_program.hh"

#include <string>

namespace Iuh__Tests {

using namespace IPL4asp__PortType;
using namespace SCTP__Templates;

static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x5f, 0x54, 0x65, 0x73, 0x74,
                                                0x73, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
static const char module_name[] = "Iuh_Tests";

// --- Module parameters ---------------------------------------------------------------------------

static CHARSTRING mp_peer_host("127.0.0.1");
static INTEGER mp_peer_sctp_port(0), mp_local_sctp_port(0);
static BOOLEAN mp_garbage(FALSE);

// --- Components ----------------------------------------------------------------------------------

static IPL4asp__PT Hnb__CT_component_IPL4("IPL4");
static IPL4asp__PT System__CT_component_IPL4("IPL4");

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "Hnb_CT") == 0) {
    Hnb__CT_component_IPL4.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "System_CT") == 0) {
    System__CT_component_IPL4.activate_port();
    return TRUE;
  }
  return strcmp(component_type, "Mtc_CT") == 0;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  if (strcmp(component_type, "System_CT") == 0 && strcmp(port_name, "IPL4") == 0) {
    System__CT_component_IPL4.safe_start();
    return TRUE;
  }
  return FALSE;
}

// --- The HNB's side ------------------------------------------------------------------------------

static IPL4asp__PT& port = Hnb__CT_component_IPL4;

static OCTETSTRING bytes(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }

static ProtoTuple sctp_proto(int ppid) {
  ProtoTuple p;
  p.sctp() = ts__SctpTuple(INTEGER_template(ppid)).valueof();
  return p;
}

static void send_sctp(int conn_id, int ppid, const std::string& octets) {
  ASP__Send s;
  s.connId() = conn_id;
  s.proto() = sctp_proto(ppid);
  s.msg() = bytes(octets);
  port.send(s, SYSTEM_COMPREF);
}

static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("unexpected: " + why).c_str());
}

// What arrives next on the port (a message or an event), within `seconds`; false when nothing
// came.
static bool next(ASP__RecvFrom& m, PortEvent& e, bool& is_event, double seconds = 5.0) {
  TIMER guard("T_guard", seconds);
  guard.start();
  const size_t taken = kit::alt("Iuh_Tests next", {[&] { return port.receive(ASP__RecvFrom_template(ANY_VALUE), &m); },
                                                   [&] { return port.receive(PortEvent_template(ANY_VALUE), &e); },
                                                   [&] { return guard.timeout(); }});
  is_event = taken == 1;
  return taken < 2;
}

// Expects the next arrival to be the message `octets` with `ppid` on `conn`.
static void expect_message(int conn, long long ppid, const std::string& octets, const std::string& what) {
  ASP__RecvFrom m;
  PortEvent e;
  bool is_event = false;
  if (!next(m, e, is_event)) return fail(what + ": nothing came");
  if (is_event) return fail(what + ": an event came instead");
  const bool ok = (int)m.connId() == conn && m.proto().get_selection() == ProtoTuple_info::ALT_sctp &&
                  m.proto().sctp().sinfo__ppid().ispresent() &&
                  ((const INTEGER&)m.proto().sctp().sinfo__ppid()).get_long_long_val() == ppid && m.msg() == bytes(octets);
  if (!ok) return fail(what + ": another message came");
  TTCN_Runtime::setverdict(PASS);
}

static int expect_event(PortEvent_info::union_selection_type kind, const std::string& what, double seconds = 5.0) {
  ASP__RecvFrom m;
  PortEvent e;
  bool is_event = false;
  if (!next(m, e, is_event, seconds)) return fail(what + ": nothing came"), -1;
  if (!is_event || e.get_selection() != kind) return fail(what + ": something else came"), -1;
  TTCN_Runtime::setverdict(PASS);
  return kind == PortEvent_info::ALT_connOpened ? (int)e.connOpened().connId() : (int)e.connClosed().connId();
}

static iuh_wire::Pdu register_request() {
  using namespace iuh_wire;
  return {INITIATING, HNBAP_HNB_REGISTER, REJECT,
          {{3, REJECT, std::string("\x00\x80hnb", 5)},  // HNB-Identity "hnb"
           {8, REJECT, std::string(1, '\0')},           // HNB-Location-Information, empty
           {9, REJECT, "\x62\xf2\x10"},                 // PLMN identity
           {11, REJECT, "\x12\x34\x56\x70"},            // cell identity (28 bits)
           {6, REJECT, "\xab\xcd"},                     // LAC
           {7, REJECT, "\x7f"},                         // RAC
           {10, REJECT, "\xfe\xdc"}}};                  // SAC
}

static iuh_wire::Pdu rua(int procedure) {
  using namespace iuh_wire;
  Pdu p{INITIATING, procedure, IGNORE,
        {{RUA_ID_CN_DOMAIN, REJECT, std::string(1, '\0')}, {RUA_ID_CONTEXT_ID, REJECT, std::string("\x00\x00\x2a", 3)}}};
  if (procedure == RUA_CONNECT) p.ies.push_back({6, REJECT, std::string(1, '\x40')});  // normal call
  if (procedure == RUA_DISCONNECT) p.ies.push_back({1, REJECT, std::string(1, '\0')});  // cause: radio network, normal
  p.ies.push_back({RUA_ID_RANAP_MESSAGE, REJECT, std::string("\x04\x00\x11\x22\x33", 5)});
  return p;
}

// One HNB's life at the gateway: up, registered, RUA both ways, aborted by the gateway.
static void f__hnb(const BOOLEAN& server) {
  Map_Params params(0);
  TTCN_Runtime::map_port(self, port.get_name(), SYSTEM_COMPREF, "IPL4", params);
  int conn = -1;
  if (server) {
    const Result listening = f__IPL4__listen(port, CHARSTRING("127.0.0.1"), mp_local_sctp_port, sctp_proto(0));
    if (!listening.connId().ispresent()) return fail("listen failed");
    conn = expect_event(PortEvent_info::ALT_connOpened, "the gateway dials in", 10.0);
  } else {
    const Result res = f__IPL4__connect(port, mp_peer_host, mp_peer_sctp_port, CHARSTRING("127.0.0.1"), -1, -1,
                                        sctp_proto(0));
    if (!res.connId().ispresent()) return fail("connect failed");
    conn = (int)(const INTEGER&)res.connId();
  }
  if (conn <= 0) return;
  send_sctp(conn, 20, iuh_wire::encode(register_request()));
  const std::string accept = iuh_wire::hnb_register_accept(23);
  if (mp_garbage) {
    expect_message(conn, 20, "\xde\xad\xbe\xef", "octets that are no HNBAP PDU");
    expect_message(conn, 20, accept.substr(0, accept.size() - 3), "a cut-off HNBRegisterAccept");
    expect_message(conn, 4242, "not for the emulation", "a message with an unknown PPID");
  }
  expect_message(conn, 20, accept, "HNBRegisterAccept");
  send_sctp(conn, 19, iuh_wire::encode(rua(iuh_wire::RUA_CONNECT)));
  expect_message(conn, 19, iuh_wire::rua_answer_to_connect(rua(iuh_wire::RUA_CONNECT)), "DirectTransfer after Connect");
  send_sctp(conn, 19, iuh_wire::encode(rua(iuh_wire::RUA_DIRECT_TRANSFER)));
  expect_message(conn, 19, iuh_wire::encode(rua(iuh_wire::RUA_DIRECT_TRANSFER)), "DirectTransfer sent back");
  send_sctp(conn, 19, iuh_wire::encode(rua(iuh_wire::RUA_DISCONNECT)));
  if (expect_event(PortEvent_info::ALT_connClosed, "the gateway aborts after Disconnect") != conn)
    fail("connClosed names another connection");
  TTCN_Runtime::unmap_port(self, port.get_name(), SYSTEM_COMPREF, "IPL4", params);
}

// Ends the test case from a test component with the verdict pass and never comes back.
static void f__shutdown__pass() {
  Misc__Helpers::f__shutdown(CHARSTRING("Iuh_Tests"), INTEGER(__LINE__), VERDICTTYPE(PASS),
                             CHARSTRING("ended by f_shutdown"));
  TTCN_Runtime::setverdict(FAIL, "f_shutdown came back");
}

// --- Starting functions on components ------------------------------------------------------------

static boolean start_ptc_function(const char* function_name, Text_Buf& args) {
  auto run = [&](auto body) {
    TTCN_Logger::log_str(TTCN_Logger::PARALLEL_PTC, (std::string("Starting function ") + function_name + ".").c_str());
    TTCN_Runtime::function_started(args);
    body();
    TTCN_Runtime::function_finished(function_name);
    return TRUE;
  };
  if (strcmp(function_name, "f_hnb") == 0) {
    BOOLEAN server;
    server.decode_text(args);
    return run([&] { f__hnb(server); });
  }
  if (strcmp(function_name, "f_shutdown_pass") == 0) return run([] { f__shutdown__pass(); });
  return FALSE;
}

static void start_on(const COMPONENT& c, const char* function, const BOOLEAN* arg = nullptr) {
  TTCN_Logger::log_str(TTCN_Logger::PARALLEL_PTC, (std::string("Starting function ") + function + " on a component.").c_str());
  Text_Buf buf;
  TTCN_Runtime::prepare_start_component(c, module_name, function, buf);
  if (arg != nullptr) arg->encode_text(buf);
  TTCN_Runtime::send_start_component(buf);
}

// --- Test cases ----------------------------------------------------------------------------------

static void run_hnb(bool server) {
  const COMPONENT c(TTCN_Runtime::create_component(module_name, "Hnb_CT", server ? "hnb_server" : "hnb", NULL, FALSE));
  const BOOLEAN arg(server);
  start_on(c, "f_hnb", &arg);
  if (!mtc::done_within(c, 60.0, "Iuh_Tests done")) TTCN_Runtime::setverdict(FAIL, "the component did not finish");
}

// f_shutdown on a test component ends the whole test case with its verdict; the MTC would
// otherwise give up after 10 s with fail.
static void shutdown_ends_the_test_case() {
  const COMPONENT c(TTCN_Runtime::create_component(module_name, "Hnb_CT", "shutdown", NULL, FALSE));
  start_on(c, "f_shutdown_pass");
  TIMER guard("T_shutdown", 10.0);
  guard.start();
  kit::await("timeout", [&] { return guard.timeout(); });
  TTCN_Runtime::setverdict(FAIL, "f_shutdown did not end the test case");
}

static const mtc::Program& program() {
  static const mtc::Program p{
      module_name,
      {&IPL4asp__PortType::module_object, &SCTP__Templates::module_object, &Misc__Helpers::module_object},
      {{"mp_peer_host", mp_peer_host},
       {"mp_peer_sctp_port", mp_peer_sctp_port},
       {"mp_local_sctp_port", mp_local_sctp_port},
       {"mp_garbage", mp_garbage}},
      {},
      {{"tc_gateway_client", [] { run_hnb(false); }},
       {"tc_gateway_server", [] { run_hnb(true); }},
       {"tc_shutdown", shutdown_ends_the_test_case}}};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, init_system_port, start_ptc_function)

}  // namespace Iuh__Tests
