// RANEmulation_Tests: one emulated CN link under the main controller against sg_peer, which
// plays the STP and the gateway's SCCP and judges the wire. The MTC sets the link up with
// RAN_Adapter (MSC link: point code 1, the gateway 2, SSN 142, the peer's routing context),
// answers connectionless Resets through its unitdata callback (the CN domain found by its IE id),
// and runs two handlers: A takes the connection whose CR carries its Initial UE, answers a Direct
// Transfer with a long one and releases; B takes a connection whose CR came without data (it is
// told of the empty CR while it waits, and that the connection is its own before its Initial UE)
// and ends without releasing, which the link must do for it. Once both have ended (and the link
// has released B's connection), handler C sends a Paging as unitdata, which the peer returns in a
// UDTS: C must hear of it with the return cause. The link tries its Reset twice, as the peer
// returns the first. At the end the MTC takes the link down.
//
// Module parameters (set by the test script): mp_stp_port, mp_rctx.
#include "kit/alt.hh"
#include "kit/start_function.hh"
#include "platform/RAN/RAN_Adapter.hh"
#include "platform/RANAP/RANAP_CodecPort.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/SCCP/SCCP_Templates.hh"
#include "tests/fixtures/mtc_program.hh"

#include <string>

namespace RANEmulation__Tests {

using namespace RAN__Emulation;
namespace RA = ::RAN__Adapter;

static const unsigned char module_checksum[] = {0x52, 0x41, 0x4e, 0x45, 0x6d, 0x75, 0x6c, 0x61,
                                                0x74, 0x69, 0x6f, 0x6e, 0x5f, 0x54, 0x01, 0x00};
static const char module_name[] = "RANEmulation_Tests";

static INTEGER mp_stp_port(0), mp_rctx(0);

static boolean init_comp_type(const char* component_type, boolean) { return strcmp(component_type, "System_CT") == 0; }

static RAN__Conn__PT& RAN_CONN = RAN__ConnHdlr_component_RAN__CONN;

[[noreturn]] static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Runtime::stop_execution();
}

static OCTETSTRING octets(const char* hex) { return str2oct(CHARSTRING(hex)); }

// The unitdata callback: a Reset is answered in the domain it names.
static RANAP__PDU_template f_answer_reset(const RANAP__PDU& pdu) {
  if (!RANAP__Templates::tr__RANAP__Reset().match(pdu)) return RANAP__PDU_template(OMIT_VALUE);
  return RANAP__PDU_template(RANAP__Templates::f__ts__RANAP__ResetAck(f__ranap__reset__domain(pdu)));
}

// The link's notice of a CR without data, which goes to every handler still waiting.
static RAN__Conn__Prim_template empty_cr_seen() {
  RAN__Conn__Prim_template t;
  t.prim() = RAN__Conn__Prim__Type::MSC__CONN__PRIM__EMPTY__CR__SEEN;
  t.reason() = ANY_VALUE;
  return t;
}

// The next RANAP message; notices of another connection's CR without data are passed over.
static RANAP__PDU next_ranap(const char* what) {
  TIMER guard("T_guard", 30.0);
  guard.start();
  RANAP__PDU pdu;
  for (;;) {
    const size_t taken = kit::alt(what, {[&] { return RAN_CONN.receive(RANAP__PDU_template(ANY_VALUE), &pdu); },
                                         [&] { return RAN_CONN.receive(empty_cr_seen()); },
                                         [&] { return guard.timeout(); }});
    if (taken == 0) return pdu;
    if (taken == 2) fail(std::string("no RANAP came: ") + what);
  }
}

static void expect_initial_ue(const char* nas, const char* what) {
  const RANAP__PDU pdu = next_ranap(what);
  TTCN_Logger::begin_event_log2str();
  pdu.log();
  const std::string text = (const char*)TTCN_Logger::end_event_log2str();
  if (text.find("initialUE_Message") == std::string::npos || text.find(nas) == std::string::npos)
    fail(std::string(what) + ": " + text);
}

static void f__hdlr__a() {
  f__ran__register__l3(octets("051801"));
  expect_initial_ue("'051801'O", "connection A's Initial UE");
  const RANAP__PDU dt = next_ranap("the Direct Transfer");
  if (!(dt == RANAP__Templates::ts__RANAP__DirectTransfer(octets("051801"))))
    fail("not the gateway's Direct Transfer");
  RAN_CONN.send(RANAP__Templates::ts__RANAP__DirectTransfer(octets(std::string(600, 'a').c_str())));
  RAN_CONN.send(ts__MSC__CONN__PRIM__DISC__REQ(2));
  TTCN_Runtime::setverdict(PASS);
}

static void f__hdlr__b() {
  f__ran__register__l3(octets("051802"));
  TIMER guard("T_guard", 30.0);
  guard.start();
  RAN__Conn__Prim prim;
  // First the notice that a CR without data came (while B still waits), with the link's local
  // reference; then, at its first message, the notice that the connection is B's.
  if (kit::alt("the link's notice of the empty CR", {[&] { return RAN_CONN.receive(empty_cr_seen(), &prim); },
                                                      [&] { return guard.timeout(); }}) != 0)
    fail("no notice of an empty CR while the handler waits");
  if (!prim.reason().ispresent() || (int)(const INTEGER&)prim.reason() <= 0)
    fail("the notice of the empty CR names no local reference");
  if (kit::alt("connection B's notice", {[&] { return RAN_CONN.receive(tr__MSC__CONN__PRIM__CR__WITHOUT__DATA(), &prim); },
                                         [&] { return guard.timeout(); }}) != 0)
    fail("no notice of a CR without data");
  expect_initial_ue("'051802'O", "connection B's Initial UE");
  TTCN_Runtime::setverdict(PASS);
}

// C sends a Paging as connectionless RANAP, which the peer returns: the link tells C so, with the
// return cause 3 (subsystem failure).
static void f__hdlr__c() {
  RAN_CONN.send(RANAP__CodecPort::ts__RANAP__UNITDATA__req(
      SCCP__Templates::ts__SccpAddr__PC__SSN(2, 142), SCCP__Templates::ts__SccpAddr__PC__SSN(1, 142),
      RANAP__Templates::ts__RANAP__Paging(RANAP__IEs::CN__DomainIndicator::cs__domain, octets("00010100000010f2"))));
  TIMER guard("T_guard", 30.0);
  guard.start();
  RAN__Conn__Prim prim;
  if (kit::alt("the link's notice of the returned Paging",
               {[&] { return RAN_CONN.receive(tr__MSC__CONN__PRIM__UNITDATA__RETURNED(), &prim); },
                [&] { return guard.timeout(); }}) != 0)
    fail("no notice that the gateway returned the Paging");
  if (!prim.reason().ispresent() || (int)(const INTEGER&)prim.reason() != 3)
    fail("the notice of the returned Paging does not carry return cause 3");
  if (sccp_return_cause_text(3) != "subsystem failure") fail("return cause 3 is not named subsystem failure");
  TTCN_Runtime::setverdict(PASS);
}

static void start_f__hdlr__a(const COMPONENT& c) { kit::start_on(c, module_name, "f_hdlr_a"); }
static void start_f__hdlr__b(const COMPONENT& c) { kit::start_on(c, module_name, "f_hdlr_b"); }
static void start_f__hdlr__c(const COMPONENT& c) { kit::start_on(c, module_name, "f_hdlr_c"); }

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "f_hdlr_a") == 0) return kit::run_started<>(function_name, buf, [] { f__hdlr__a(); });
  if (strcmp(function_name, "f_hdlr_b") == 0) return kit::run_started<>(function_name, buf, [] { f__hdlr__b(); });
  if (strcmp(function_name, "f_hdlr_c") == 0) return kit::run_started<>(function_name, buf, [] { f__hdlr__c(); });
  return FALSE;
}

static COMPONENT handler(const RA::RAN__Adapter& ba, const char* name) {
  const COMPONENT c(TTCN_Runtime::create_component("RAN_Emulation", "RAN_ConnHdlr", name, NULL, FALSE));
  TTCN_Runtime::connect_port(c, "RAN_CONN", ba.vc__RAN(), "CLIENT");
  TTCN_Runtime::connect_port(c, "RAN_CONN_PROC", ba.vc__RAN(), "PROC");
  return c;
}

static void link() {
  RA::RAN__Configuration cfg;
  cfg.transport() = RAN__Transport::RANAP__TRANSPORT__IuCS;
  cfg.sccp__service__type() = SCCP__Types::SCCP__ServiceType::mtp3__itu;
  cfg.sio().ni() = 2;
  cfg.sio().prio() = 0;
  cfg.sio().si() = 3;
  cfg.own__pc() = 1;
  cfg.own__ssn() = 142;
  cfg.peer__pc() = 2;
  cfg.peer__ssn() = 142;
  cfg.rctx() = mp_rctx;
  cfg.local__ip() = "127.0.0.1";
  cfg.local__port() = -1;
  cfg.remote__ip() = "127.0.0.1";
  cfg.remote__port() = mp_stp_port;
  RanOps ops = ranap_cn_ops(RanapUnitdataCallback(&f_answer_reset));
  ops.bssap__reset__retries() = 2;

  RA::RAN__Adapter ba;
  RA::f__ran__adapter__init(ba, cfg, "msc0", ops);
  if (!(ba.sccpa().sccp__addr__own() == SCCP__Templates::ts__SccpAddr__PC__SSN(1, 142).valueof()))
    fail("the adapter's own address is not the configured one");
  const COMPONENT a = handler(ba, "hdlr_a"), b = handler(ba, "hdlr_b"), c = handler(ba, "hdlr_c");
  RA::f__ran__adapter__start(ba);
  start_f__hdlr__a(a);
  start_f__hdlr__b(b);
  if (!mtc::done_within(a, 60.0, "handler A") || !mtc::done_within(b, 60.0, "handler B")) fail("a handler did not end");
  // Connection B's release by the link comes within its handler check (1 s), before C's Paging.
  TIMER pause("T_pause", 3.0);
  pause.start();
  kit::alt("the pause before handler C", {[&] { return pause.timeout(); }});
  start_f__hdlr__c(c);
  if (!mtc::done_within(c, 30.0, "handler C")) fail("handler C did not end");
  RA::f__ran__adapter__cleanup(ba);
  TTCN_Runtime::setverdict(PASS);
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&RA::module_object},
                              {{"mp_stp_port", mp_stp_port}, {"mp_rctx", mp_rctx}},
                              {{"f_hdlr_a", (genericfunc_t)&f__hdlr__a, (genericfunc_t)&start_f__hdlr__a},
                               {"f_hdlr_b", (genericfunc_t)&f__hdlr__b, (genericfunc_t)&start_f__hdlr__b},
                               {"f_hdlr_c", (genericfunc_t)&f__hdlr__c, (genericfunc_t)&start_f__hdlr__c},
                               {"f_answer_reset", (genericfunc_t)&f_answer_reset}},
                              {{"tc_link", link}},
                              "RAN_Emulation",
                              "RAN_ConnHdlr"};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, start_ptc_function)

}  // namespace RANEmulation__Tests
