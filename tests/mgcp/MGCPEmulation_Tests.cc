// MGCPEmulation_Tests: the MGCP emulation under the main controller against the gateway's call
// agent (mgcp_ca_driver, whose script is told there). The MTC starts the emulation as the suite's
// set-up does and two handlers, A and B. Each registers its expectation (the wildcard endpoint
// its call agent asks on), tells the driver to begin its call, and plays the MGW for it: it
// answers the CRCX with 200, its endpoint, its connection and SDP, the MDCX with 200 and SDP of
// another RTP address, the DLCX with 250, checking that every command is of its own call. A
// command of the other handler's call is a failure. A third, C, gets a CRCX and an MDCX that name
// its endpoint, call and connection in upper case (see f_handler_c).
//
// Module parameters (set by the test script): mp_mgw_port (where the emulated MGW listens),
// mp_ctl_port (the driver's control port on 127.0.0.1).
#include "kit/alt.hh"
#include "kit/start_function.hh"
#include "platform/MGCP/MGCP_Emulation.hh"
#include "platform/MGCP/MGCP_Templates.hh"
#include "tests/fixtures/mtc_program.hh"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace MGCPEmulation__Tests {

using namespace MGCP__Emulation;
using namespace MGCP__Templates;

static const unsigned char module_checksum[] = {0x4d, 0x47, 0x43, 0x50, 0x45, 0x6d, 0x75, 0x6c,
                                                0x61, 0x74, 0x69, 0x6f, 0x6e, 0x5f, 0x54, 0x01};
static const char module_name[] = "MGCPEmulation_Tests";

static INTEGER mp_mgw_port(0), mp_ctl_port(0);

// What each handler plays: its wildcard, the endpoint and connection it answers with, its RTP
// addresses before and after the MDCX.
struct Role {
  const char* name;
  const char* wildcard;
  const char* endpoint;
  const char* conn_id;
  const char* mdcx_ip;
  int rtp_port;
};
static const Role ROLES[] = {{"A", "rtpbridge/*@mgw", "rtpbridge/1@mgw", "a1", "127.3.2.1", 7000},
                             {"B", "iuup/*@mgw", "iuup/1@mgw", "b1", "127.0.0.2", 7002}};

static boolean init_comp_type(const char* component_type, boolean) { return strcmp(component_type, "System_CT") == 0; }

[[noreturn]] static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("unexpected: " + why).c_str());
  TTCN_Runtime::stop_execution();
}

// A datagram to the driver's control port from `fd`, where the driver answers.
static void tell_driver(int fd, const std::string& text) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons((uint16_t)(int)mp_ctl_port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(fd, text.data(), text.size(), 0, (sockaddr*)&a, sizeof a);
}

// The handler's last answer is only queued at the emulation when the handler has sent it; were
// the handler to end now, the test case could end and kill the emulation before the answer went
// out. So it waits until the driver says the call agent has its answer.
static void await_driver(int fd, const std::string& text, const std::string& what) {
  pollfd p{fd, POLLIN, 0};
  char buf[64];
  while (poll(&p, 1, 20000) == 1) {
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n > 0 && std::string(buf, (size_t)n) == text) return;
  }
  fail(what + ": the call agent did not report \"" + text + "\" within 20 s");
}

// The next command on the handler's port; it must match `expected`, anything else fails.
static MgcpCommand next_command(const MgcpCommand_template& expected, const std::string& what) {
  MGCP__Conn__PT& port = MGCP__ConnHdlr_component_MGCP;
  TIMER guard("T", 20.0);
  guard.start();
  MgcpCommand cmd;
  const size_t taken = kit::alt("MGCPEmulation_Tests next_command",
                                {[&] { return port.receive(expected, &cmd); },
                                 [&] { return port.receive(MgcpCommand_template(ANY_VALUE), &cmd); },
                                 [&] { return guard.timeout(); }});
  if (taken == 1) fail(what + ": another command came: " + (const char*)cmd.line().verb() + " on " +
                       (const char*)cmd.line().ep());
  if (taken == 2) fail(what + ": nothing came");
  return cmd;
}

static void expect_own(const MgcpCommand& cmd, const std::string& call_id, const char* conn_id, const std::string& what) {
  if (f__MgcpCmd__extract__call__id(cmd) != call_id.c_str()) fail(what + ": a command of another call");
  if (conn_id != nullptr && f__MgcpCmd__extract__conn__id(cmd) != conn_id) fail(what + ": another connection");
}

static void f__handler(const CHARSTRING& which) {
  const Role& r = ROLES[which == "A" ? 0 : 1];
  const std::string what = std::string("handler ") + r.name;
  ExpectCriteria crit;
  crit.connid() = OMIT_VALUE;
  crit.endpoint() = r.wildcard;
  crit.transid() = OMIT_VALUE;
  f__create__mgcp__expect(crit);
  const int driver = socket(AF_INET, SOCK_DGRAM, 0);
  tell_driver(driver, std::string("go ") + r.name);
  MGCP__Conn__PT& port = MGCP__ConnHdlr_component_MGCP;

  const MgcpCommand crcx =
      next_command(tr__CRCX(CHARSTRING(r.wildcard), tr__SDP(ANY_VALUE, ANY_VALUE)), what + " waiting for its CRCX");
  const std::string call_id = (const char*)f__MgcpCmd__extract__call__id(crcx);
  port.send(ts__CRCX__ACK(crcx.line().trans__id(), r.conn_id, r.endpoint,
                          ts__SDP("127.0.0.1", r.rtp_port, "1", "96", "VND.3GPP.IUFP/16000")));

  const MgcpCommand mdcx = next_command(tr__MDCX(tr__SDP(ANY_VALUE, ANY_VALUE)), what + " waiting for its MDCX");
  if (mdcx.line().ep() != r.endpoint) fail(what + ": the MDCX is not on its endpoint");
  expect_own(mdcx, call_id, r.conn_id, what + " MDCX");
  port.send(ts__MDCX__ACK(mdcx.line().trans__id(), r.conn_id,
                          ts__SDP(r.mdcx_ip, r.rtp_port, "1", "96", "VND.3GPP.IUFP/16000")));

  const MgcpCommand dlcx = next_command(tr__DLCX(CHARSTRING(r.endpoint)), what + " waiting for its DLCX");
  expect_own(dlcx, call_id, r.conn_id, what + " DLCX");
  port.send(ts__DLCX__ACK(dlcx.line().trans__id()));
  await_driver(driver, std::string("done ") + r.name, what);
  close(driver);
  TTCN_Runtime::setverdict(PASS);
}

// Handler C: its call agent (the driver, by hand) writes the endpoint, call and connection in
// another case than the expectation and the answer: the CRCX on "CASE/*@MGW" must come to the
// expectation of "case/*@mgw", the MDCX on "CASE/1@MGW" with "I: C1" to the holder of
// "case/1@mgw" and "c1".
static void f__handler__c() {
  const std::string what = "handler C";
  ExpectCriteria crit;
  crit.connid() = OMIT_VALUE;
  crit.endpoint() = "case/*@mgw";
  crit.transid() = OMIT_VALUE;
  f__create__mgcp__expect(crit);
  const int driver = socket(AF_INET, SOCK_DGRAM, 0);
  tell_driver(driver, "go C");
  MGCP__Conn__PT& port = MGCP__ConnHdlr_component_MGCP;
  const MgcpCommand crcx = next_command(MgcpCommand_template(ANY_VALUE), what + " waiting for its CRCX");
  if (crcx.line().verb() != "CRCX" || crcx.line().ep() != "CASE/*@MGW") fail(what + ": not the CRCX on CASE/*@MGW");
  port.send(ts__CRCX__ACK(crcx.line().trans__id(), "c1", "case/1@mgw",
                          ts__SDP("127.0.0.1", 7004, "1", "96", "VND.3GPP.IUFP/16000")));
  const MgcpCommand mdcx = next_command(MgcpCommand_template(ANY_VALUE), what + " waiting for its MDCX");
  if (mdcx.line().verb() != "MDCX" || mdcx.line().ep() != "CASE/1@MGW") fail(what + ": not the MDCX on CASE/1@MGW");
  port.send(ts__MDCX__ACK(mdcx.line().trans__id(), "c1", ts__SDP("127.0.0.1", 7004, "1", "96", "VND.3GPP.IUFP/16000")));
  await_driver(driver, "done C", what);
  close(driver);
  TTCN_Runtime::setverdict(PASS);
}

static void start_f__handler(const COMPONENT& c, const CHARSTRING& which) {
  kit::start_on(c, module_name, "f_handler", which);
}
static void start_f__handler__c(const COMPONENT& c) { kit::start_on(c, module_name, "f_handler_c"); }

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "f_handler") == 0)
    return kit::run_started<CHARSTRING>(function_name, buf, [](const CHARSTRING& w) { f__handler(w); });
  if (strcmp(function_name, "f_handler_c") == 0) return kit::run_started<>(function_name, buf, [] { f__handler__c(); });
  return FALSE;
}

static COMPONENT handler(const COMPONENT& emu, const char* name) {
  const COMPONENT c(TTCN_Runtime::create_component("MGCP_Emulation", "MGCP_ConnHdlr", name, NULL, FALSE));
  TTCN_Runtime::connect_port(c, "MGCP", emu, "MGCP_CLIENT");
  TTCN_Runtime::connect_port(c, "MGCP_PROC", emu, "MGCP_PROC");
  return c;
}

static void two_handlers() {
  // As the suite's set-up starts the emulated MGW.
  const COMPONENT emu(TTCN_Runtime::create_component("MGCP_Emulation", "MGCP_Emulation_CT", "tc-MGCP", NULL, TRUE));
  Map_Params params(0);
  TTCN_Runtime::map_port(emu, "MGCP", SYSTEM_COMPREF, "MGCP_CODEC_PT", params);
  MGCPOps ops;
  ops.create__cb() = &ExpectedCreateCallback;
  ops.unitdata__cb() = &DummyUnitdataCallback;
  const MGCP__conn__parameters pars("127.0.0.1", -1, "127.0.0.1", mp_mgw_port, FALSE);
  const COMPONENT a = handler(emu, "handler-A"), b = handler(emu, "handler-B"), c = handler(emu, "handler-C");
  start_main_(emu, ops, pars, "tc");
  start_f__handler(a, "A");
  start_f__handler(b, "B");
  start_f__handler__c(c);
  if (!mtc::done_within(a, 30.0, "MGCPEmulation_Tests handler A")) fail("handler A did not end");
  if (!mtc::done_within(b, 30.0, "MGCPEmulation_Tests handler B")) fail("handler B did not end");
  if (!mtc::done_within(c, 30.0, "MGCPEmulation_Tests handler C")) fail("handler C did not end");
  TTCN_Runtime::setverdict(PASS);
}

// The MTC only sets up and waits: any component type of the emulation serves.
static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&MGCP__Emulation::module_object, &MGCP__Templates::module_object},
                              {{"mp_mgw_port", mp_mgw_port}, {"mp_ctl_port", mp_ctl_port}},
                              {{"f_handler", (genericfunc_t)&f__handler, (genericfunc_t)&start_f__handler},
                               {"f_handler_c", (genericfunc_t)&f__handler__c, (genericfunc_t)&start_f__handler__c}},
                              {{"tc_two_handlers", two_handlers}},
                              "MGCP_Emulation",
                              "MGCP_ConnHdlr"};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, start_ptc_function)

}  // namespace MGCPEmulation__Tests
