// IPL4asp_Tests: the IP test port under the main controller. The MTC creates test components
// that map the port to the system, talk SCTP (libusrsctp over UDP encapsulation, or another
// stack chosen in the .cfg) and UDP to the peer program that the test script starts, and report
// every primitive they see to the MTC over a connected internal port. The MTC judges the
// reports, so that the order and the count of events are checked, not only their presence.
//
// Module parameters (set by the test script in the .cfg): mp_peer_host, mp_peer_sctp_port,
// mp_peer_encaps_port (the peer's UDP encapsulation port), mp_peer_echo_port (its UDP echo),
// mp_local_sctp_port (where the server test listens), mp_local_encaps_port (the UDP
// encapsulation port of that listener, as its port parameter says), mp_unused_port.
#include "kit/alt.hh"
#include "kit/message_port.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "platform/IPL4asp/SCTP_Templates.hh"
#include "tests/fixtures/mtc_program.hh"

#include <deque>
#include <map>
#include <string>

namespace IPL4asp__Tests {

using namespace IPL4asp__PortType;
using namespace SCTP__Templates;

static const unsigned char module_checksum[] = {0x49, 0x50, 0x4c, 0x34, 0x5f, 0x54, 0x65, 0x73,
                                                0x74, 0x73, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
static const char module_name[] = "IPL4asp_Tests";

// --- The type declarations of the module -------------------------------------------------------

// What a test component saw: the result of a control function, a message, or an event.
extern const kit::Descriptor Report_descr_;
struct Report_info {
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_result = 1, ALT_recv = 2, ALT_event = 3 };
  using alternative_types = std::tuple<Result, ASP__RecvFrom, PortEvent>;
  static constexpr kit::Alternative alternatives[] = {
      {"result", "result", nullptr}, {"recv", "recv", nullptr}, {"event", "event", nullptr}};
  static constexpr const kit::Descriptor& descr = Report_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static constexpr const char* code_name = "Report";
};
#define Report_ALTERNATIVES(X) X(1, result, Result) X(2, recv, ASP__RecvFrom) X(3, event, PortEvent)
KIT_UNION_CLASSES(Report, Report_ALTERNATIVES)
const kit::Descriptor Report_descr_ = {
    {"@IPL4asp_Tests.Report", NULL, NULL, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE}, NULL};

// The internal port that carries the reports from a test component to the MTC.
class Report__PT : public kit::MessagePort<Report__PT, PORT, kit::Messages<Report>, kit::Messages<Report>> {
public:
  using MessagePort::MessagePort;
};

// --- Module parameters ---------------------------------------------------------------------------

static CHARSTRING mp_peer_host("127.0.0.1");
static INTEGER mp_peer_sctp_port(0), mp_peer_encaps_port(0), mp_peer_echo_port(0), mp_local_sctp_port(0),
    mp_local_encaps_port(9899), mp_unused_port(9);

// --- Components -----------------------------------------------------------------------------------

// Test component: the port to the system and the report port to the MTC.
static IPL4asp__PT Sctp__CT_component_IPL4("IPL4");
static Report__PT Sctp__CT_component_REPORT("REPORT");
// The MTC: the report port.
static Report__PT Mtc__CT_component_REPORT("REPORT");
// The test system interface.
static IPL4asp__PT System__CT_component_IPL4("IPL4");

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "Sctp_CT") == 0) {
    Sctp__CT_component_IPL4.activate_port();
    Sctp__CT_component_REPORT.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "Mtc_CT") == 0) {
    Mtc__CT_component_REPORT.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "System_CT") == 0) {
    System__CT_component_IPL4.activate_port();
    return TRUE;
  }
  return FALSE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  if (strcmp(component_type, "System_CT") == 0 && strcmp(port_name, "IPL4") == 0) {
    System__CT_component_IPL4.safe_start();
    return TRUE;
  }
  return FALSE;
}

// --- Helpers of the test components ---------------------------------------------------------------

static void log_user(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, text.c_str()); }

static OCTETSTRING bytes(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }

static ProtoTuple sctp_proto(int ppid) {
  ProtoTuple p;
  p.sctp() = ts__SctpTuple(INTEGER_template(ppid)).valueof();
  return p;
}

static ProtoTuple udp_proto() {
  ProtoTuple p;
  p.udp() = NULL_VALUE;
  return p;
}

static void report(const Report& r) { Sctp__CT_component_REPORT.send(r); }
static void report_result(const Result& r) {
  Report rep;
  rep.result() = r;
  report(rep);
}

static void map_ipl4() {
  Map_Params params(0);
  TTCN_Runtime::map_port(self, Sctp__CT_component_IPL4.get_name(), SYSTEM_COMPREF, "IPL4", params);
}
static void unmap_ipl4() {
  Map_Params params(0);
  TTCN_Runtime::unmap_port(self, Sctp__CT_component_IPL4.get_name(), SYSTEM_COMPREF, "IPL4", params);
}

static void send_sctp(int conn_id, int ppid, const std::string& text) {
  ASP__Send s;
  s.connId() = conn_id;
  s.proto() = sctp_proto(ppid);
  s.msg() = bytes(text);
  Sctp__CT_component_IPL4.send(s, SYSTEM_COMPREF);
}

// Reports whatever the port delivers until `seconds` pass without anything, or `stop` says the
// last report was the awaited one. Every loop is bounded by the guard.
template <class Stop>
static void relay(double seconds, Stop stop) {
  for (int i = 0; i < 1000; ++i) {
    TIMER quiet("T_quiet", seconds);
    quiet.start();
    ASP__RecvFrom m;
    PortEvent e;
    Report r;
    const size_t taken = kit::alt(
        "IPL4asp_Tests relay",
        {[&] { return Sctp__CT_component_IPL4.receive(ASP__RecvFrom_template(ANY_VALUE), &m); },
         [&] { return Sctp__CT_component_IPL4.receive(PortEvent_template(ANY_VALUE), &e); },
         [&] { return quiet.timeout(); }});
    if (taken == 2) return;
    if (taken == 0)
      r.recv() = m;
    else
      r.event() = e;
    report(r);
    if (stop(r)) return;
  }
}

static bool never(const Report&) { return false; }

// --- Functions that run on the test components -----------------------------------------------------

// Connects to the peer, sends an HNBAP-like and a RUA-like message and the command that makes
// the peer answer garbage and abort; reports everything until the port is quiet.
static void f__client(const CHARSTRING& name, const INTEGER& local_port) {
  map_ipl4();
  const Result res = f__IPL4__connect(Sctp__CT_component_IPL4, mp_peer_host, mp_peer_sctp_port, CHARSTRING("127.0.0.1"),
                                      local_port, -1, sctp_proto(0));
  report_result(res);
  if (res.connId().ispresent()) {
    const int conn = (int)(const INTEGER&)res.connId();
    send_sctp(conn, 20, std::string("HNBAP-") + (const char*)name);
    send_sctp(conn, 19, std::string("RUA-") + (const char*)name);
    send_sctp(conn, 0, "garbage-then-abort");
    relay(1.5, never);
  }
  unmap_ipl4();
}

// Only connects and reports the result (failure tests).
static void f__connect__only(const INTEGER& remote_port) {
  map_ipl4();
  report_result(f__IPL4__connect(Sctp__CT_component_IPL4, mp_peer_host, remote_port, CHARSTRING("127.0.0.1"), -1, -1,
                                 sctp_proto(0)));
  relay(0.3, never);
  unmap_ipl4();
}

// Listens, asks the peer (over an association of its own) to connect twice, one after the
// other, and runs on each accepted association the exchange of f_client.
static void f__server() {
  map_ipl4();
  const Result listening = f__IPL4__listen(Sctp__CT_component_IPL4, CHARSTRING("127.0.0.1"), mp_local_sctp_port,
                                           sctp_proto(0));
  report_result(listening);
  const Result control = f__IPL4__connect(Sctp__CT_component_IPL4, mp_peer_host, mp_peer_sctp_port,
                                          CHARSTRING("127.0.0.1"), -1, -1, sctp_proto(0));
  report_result(control);
  if (listening.connId().ispresent() && control.connId().ispresent()) {
    const int control_id = (int)(const INTEGER&)control.connId();
    for (int round = 1; round <= 2; ++round) {
      send_sctp(control_id, 0,
                "dial:" + std::to_string((int)mp_local_sctp_port) + ":" + std::to_string((int)mp_local_encaps_port));
      int accepted = -1;
      relay(3.0, [&](const Report& r) {
        if (r.get_selection() != Report_info::ALT_event) return false;
        if (r.event().get_selection() == PortEvent_info::ALT_connOpened && accepted < 0) {
          accepted = (int)r.event().connOpened().connId();
          send_sctp(accepted, 20, "HNBAP-S" + std::to_string(round));
          send_sctp(accepted, 19, "RUA-S" + std::to_string(round));
          send_sctp(accepted, 0, "garbage-then-abort");
          return false;
        }
        return r.event().get_selection() == PortEvent_info::ALT_connClosed;
      });
    }
    relay(0.5, never);
  }
  unmap_ipl4();
}

// Listens on the server test's port and reports the result: the port must be free again.
static void f__listen__only() {
  map_ipl4();
  report_result(f__IPL4__listen(Sctp__CT_component_IPL4, CHARSTRING("127.0.0.1"), mp_local_sctp_port, sctp_proto(0)));
  unmap_ipl4();
}

// UDP: one datagram per ASP_SendTo to the peer's echo, sizes 1, 0, 1400, 3.
static void f__udp() {
  map_ipl4();
  const Result res = f__IPL4__listen(Sctp__CT_component_IPL4, CHARSTRING("127.0.0.1"), 0, udp_proto());
  report_result(res);
  if (res.connId().ispresent()) {
    for (int size : {1, 0, 1400, 3}) {
      ASP__SendTo s;
      s.connId() = res.connId();
      s.remName() = mp_peer_host;
      s.remPort() = mp_peer_echo_port;
      s.proto() = udp_proto();
      s.msg() = bytes(std::string((size_t)size, (char)('a' + size % 26)));
      Sctp__CT_component_IPL4.send(s, SYSTEM_COMPREF);
    }
    relay(1.0, never);
  }
  unmap_ipl4();
}

// --- Starting functions on components --------------------------------------------------------------

// Writes the arguments for a function started on another component.
static void encode_args(Text_Buf&) {}
template <class A, class... R>
static void encode_args(Text_Buf& buf, const A& a, const R&... rest) {
  a.encode_text(buf);
  encode_args(buf, rest...);
}

template <class... A>
static void start_on(const COMPONENT& c, const char* function, const A&... args) {
  TTCN_Logger::begin_event(TTCN_Logger::PARALLEL_PTC);
  TTCN_Logger::log_event("Starting function %s(...) on component ", function);
  c.log();
  TTCN_Logger::log_char('.');
  TTCN_Logger::end_event();
  Text_Buf buf;
  TTCN_Runtime::prepare_start_component(c, module_name, function, buf);
  encode_args(buf, args...);
  TTCN_Runtime::send_start_component(buf);
}

static boolean start_ptc_function(const char* function_name, Text_Buf& args) {
  auto run = [&](auto body) {
    TTCN_Logger::log_str(TTCN_Logger::PARALLEL_PTC, (std::string("Starting function ") + function_name + ".").c_str());
    TTCN_Runtime::function_started(args);
    body();
    TTCN_Runtime::function_finished(function_name);
    return TRUE;
  };
  if (strcmp(function_name, "f_client") == 0) {
    CHARSTRING name;
    INTEGER local_port;
    name.decode_text(args);
    local_port.decode_text(args);
    return run([&] { f__client(name, local_port); });
  }
  if (strcmp(function_name, "f_connect_only") == 0) {
    INTEGER port;
    port.decode_text(args);
    return run([&] { f__connect__only(port); });
  }
  if (strcmp(function_name, "f_server") == 0) return run([] { f__server(); });
  if (strcmp(function_name, "f_listen_only") == 0) return run([] { f__listen__only(); });
  if (strcmp(function_name, "f_udp") == 0) return run([] { f__udp(); });
  return FALSE;
}

// --- The MTC's judging ------------------------------------------------------------------------------

static std::map<component, std::deque<Report>> pending_reports;

// The next report of component `from`, waiting at most `seconds`; false when none came.
static bool next_report(const COMPONENT& from, Report& out, double seconds = 5.0) {
  std::deque<Report>& queue = pending_reports[(component)from];
  for (int i = 0; i < 1000 && queue.empty(); ++i) {
    TIMER guard("T_guard", seconds);
    guard.start();
    Report r;
    COMPONENT sender;
    const size_t taken = kit::alt("IPL4asp_Tests reports", {[&] {
                                    return Mtc__CT_component_REPORT.receive(Report_template(ANY_VALUE), &r, any_compref,
                                                                            &sender);
                                  },
                                                              [&] { return guard.timeout(); }});
    if (taken != 0) return false;
    pending_reports[(component)sender].push_back(r);
  }
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

// A verdict with what was expected and what came.
static void judge(bool ok, const std::string& expected, const Report* got) {
  std::string text = expected;
  if (got != nullptr) {
    TTCN_Logger::begin_event_log2str();
    got->log();
    text += ", got " + std::string((const char*)TTCN_Logger::end_event_log2str());
  }
  TTCN_Runtime::setverdict(ok ? PASS : FAIL, ok ? "" : text.c_str());
  if (!ok) log_user("unexpected: " + text);
}

// Expects the next report of `from` to satisfy `check`.
template <class Check>
static bool expect(const COMPONENT& from, const std::string& what, Check check) {
  Report r;
  if (!next_report(from, r)) {
    judge(false, what + " (nothing came)", nullptr);
    return false;
  }
  const bool ok = check(r);
  judge(ok, what, &r);
  return ok;
}

static bool is_result_ok(const Report& r, int& conn_id) {
  if (r.get_selection() != Report_info::ALT_result || !r.result().connId().ispresent()) return false;
  conn_id = (int)(const INTEGER&)r.result().connId();
  return conn_id > 0;
}

static bool is_message(const Report& r, int conn_id, long long ppid, const OCTETSTRING& msg) {
  if (r.get_selection() != Report_info::ALT_recv) return false;
  const ASP__RecvFrom& m = r.recv();
  return (int)m.connId() == conn_id && m.proto().get_selection() == ProtoTuple_info::ALT_sctp &&
         m.proto().sctp().sinfo__ppid().ispresent() &&
         ((const INTEGER&)m.proto().sctp().sinfo__ppid()).get_long_long_val() == ppid && m.msg() == msg;
}

static bool is_event(const Report& r, PortEvent_info::union_selection_type kind, int conn_id) {
  if (r.get_selection() != Report_info::ALT_event || r.event().get_selection() != kind) return false;
  const ConnectionOpenedEvent& e = kind == PortEvent_info::ALT_connOpened ? r.event().connOpened() : r.event().connClosed();
  return conn_id < 0 || (int)e.connId() == conn_id;
}

static const OCTETSTRING& garbage() {
  static const unsigned char octets[] = {0xde, 0xad, 0xbe, 0xef};
  static const OCTETSTRING os(4, octets);
  return os;
}

// The exchange of f_client (or of one round of f_server) on association `conn`: both echoes in
// order with their PPIDs, the peer's garbage with its unknown PPID, then one connClosed.
static void expect_exchange(const COMPONENT& c, int conn, const std::string& hnbap, const std::string& rua) {
  expect(c, "echo with PPID 20", [&](const Report& r) { return is_message(r, conn, 20, bytes(hnbap)); });
  expect(c, "echo with PPID 19", [&](const Report& r) { return is_message(r, conn, 19, bytes(rua)); });
  expect(c, "garbage with the unknown PPID 4242", [&](const Report& r) { return is_message(r, conn, 4242, garbage()); });
  expect(c, "one connClosed", [&](const Report& r) { return is_event(r, PortEvent_info::ALT_connClosed, conn); });
}

static void expect_silence_and_done(const COMPONENT& c) {
  Report r;
  if (next_report(c, r, 2.5)) judge(false, "nothing more", &r);
  kit::await("done", [&] { return c.done(NULL, NULL); });
}

static COMPONENT create(const char* name) {
  COMPONENT c(TTCN_Runtime::create_component(module_name, "Sctp_CT", name, NULL, FALSE));
  TTCN_Runtime::connect_port(self, Mtc__CT_component_REPORT.get_name(), c, Sctp__CT_component_REPORT.get_name());
  return c;
}

// --- Test cases ---------------------------------------------------------------------------------------

// A client association over the userspace stack: no connOpened for our own connect, the
// messages both ways with PPIDs 20 and 19, the garbage delivered, exactly one connClosed.
static void sctp_client() {
  const COMPONENT c = create("client");
  start_on(c, "f_client", CHARSTRING("one"), INTEGER(-1));
  int conn = -1;
  if (expect(c, "connect succeeds", [&](const Report& r) { return is_result_ok(r, conn); }))
    expect_exchange(c, conn, "HNBAP-one", "RUA-one");
  expect_silence_and_done(c);
}

// Two components connect at the same time from ephemeral local ports: the peer tells their
// associations apart, and each gets its own echoes.
static void two_clients() {
  const COMPONENT a = create("client_a");
  const COMPONENT b = create("client_b");
  start_on(a, "f_client", CHARSTRING("a"), INTEGER(0));
  start_on(b, "f_client", CHARSTRING("b"), INTEGER(-1));
  for (const auto& who : {std::make_pair(a, "a"), std::make_pair(b, "b")}) {
    int conn = -1;
    if (expect(who.first, "connect succeeds", [&](const Report& r) { return is_result_ok(r, conn); }))
      expect_exchange(who.first, conn, std::string("HNBAP-") + who.second, std::string("RUA-") + who.second);
  }
  expect_silence_and_done(a);
  expect_silence_and_done(b);
}

// Server mode: each association the peer opens gets a new connection id and one connOpened,
// and the same exchange as a client's; then another component can listen on the same port.
static void sctp_server() {
  const COMPONENT c = create("server");
  start_on(c, "f_server");
  int listener = -1, control = -1;
  expect(c, "listen succeeds", [&](const Report& r) { return is_result_ok(r, listener); });
  expect(c, "connect succeeds with a new id",
         [&](const Report& r) { return is_result_ok(r, control) && control != listener; });
  int last = control;
  for (int round = 1; round <= 2; ++round) {
    int accepted = -1;
    expect(c, "connOpened with a new id", [&](const Report& r) {
      if (!is_event(r, PortEvent_info::ALT_connOpened, -1)) return false;
      accepted = (int)r.event().connOpened().connId();
      return accepted > last;
    });
    last = accepted;
    expect_exchange(c, accepted, "HNBAP-S" + std::to_string(round), "RUA-S" + std::to_string(round));
  }
  expect_silence_and_done(c);
  const COMPONENT again = create("listen_again");
  start_on(again, "f_listen_only");
  int id = -1;
  expect(again, "the port is free again after unmap", [&](const Report& r) { return is_result_ok(r, id); });
  expect_silence_and_done(again);
}

// A refused association (the peer's stack aborts the INIT: nobody listens there) and an
// unanswered one (no peer on the UDP port; connectTimeout bounds the wait) give a Result
// without connId, never an error.
static void connect_fails() {
  const struct {
    const char* component;
    int port;
    const char* error;
  } cases[] = {{"refused", (int)mp_unused_port, "ERROR_SOCKET"}, {"unanswered", (int)mp_peer_sctp_port, "ERROR_TIMEOUT"}};
  for (const auto& k : cases) {
    const COMPONENT c = create(k.component);
    start_on(c, "f_connect_only", INTEGER(k.port));
    expect(c, std::string(k.component) + ": a Result without connId, " + k.error, [&](const Report& r) {
      if (r.get_selection() != Report_info::ALT_result || r.result().connId().ispresent() ||
          !r.result().errorCode().ispresent())
        return false;
      TTCN_Logger::begin_event_log2str();
      r.result().errorCode().log();
      return std::string((const char*)TTCN_Logger::end_event_log2str()).find(k.error) != std::string::npos;
    });
    expect_silence_and_done(c);
  }
}

// The kernel's stack where it is asked for: an association where the kernel has SCTP, else a
// Result that says the kernel has none and names the userspace stack.
static void kernel_stack() {
  const COMPONENT c = create("kernel");
  start_on(c, "f_connect_only", INTEGER(mp_peer_sctp_port));
  expect(c, "an association, or the reason why the kernel gives none", [&](const Report& r) {
    if (r.get_selection() != Report_info::ALT_result) return false;
    if (r.result().connId().ispresent()) return true;
    if (!r.result().os__error__text().ispresent()) return false;
    const std::string text = (const char*)(const CHARSTRING&)r.result().os__error__text();
    return text.find("no SCTP") != std::string::npos && text.find("usrsctp-udp") != std::string::npos;
  });
  expect_silence_and_done(c);
}

// UDP: each ASP_SendTo is one datagram, each datagram one ASP_RecvFrom, the empty one too.
static void udp() {
  const COMPONENT c = create("udp");
  start_on(c, "f_udp");
  int conn = -1;
  expect(c, "UDP listen succeeds", [&](const Report& r) { return is_result_ok(r, conn); });
  for (int size : {1, 0, 1400, 3}) {
    expect(c, "the echo of " + std::to_string(size) + " octets", [&](const Report& r) {
      if (r.get_selection() != Report_info::ALT_recv) return false;
      const ASP__RecvFrom& m = r.recv();
      return (int)m.connId() == conn && m.proto().get_selection() == ProtoTuple_info::ALT_udp &&
             (int)m.remPort() == (int)mp_peer_echo_port &&
             m.msg() == bytes(std::string((size_t)size, (char)('a' + size % 26)));
    });
  }
  expect_silence_and_done(c);
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&IPL4asp__PortType::module_object, &SCTP__Templates::module_object},
                              {{"mp_peer_host", mp_peer_host},
                               {"mp_peer_sctp_port", mp_peer_sctp_port},
                               {"mp_peer_encaps_port", mp_peer_encaps_port},
                               {"mp_peer_echo_port", mp_peer_echo_port},
                               {"mp_local_sctp_port", mp_local_sctp_port},
                               {"mp_local_encaps_port", mp_local_encaps_port},
                               {"mp_unused_port", mp_unused_port}},
                              {},
                              {{"tc_sctp_client", sctp_client},
                               {"tc_two_clients", two_clients},
                               {"tc_sctp_server", sctp_server},
                               {"tc_connect_fails", connect_fails},
                               {"tc_kernel_stack", kernel_stack},
                               {"tc_udp", udp}},
                              NULL,
                              "Mtc_CT",
                              // Reports left from an earlier test case are not this one's.
                              [] { pending_reports.clear(); }};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, init_system_port, start_ptc_function)

}  // namespace IPL4asp__Tests
