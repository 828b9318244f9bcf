// Harness_Tests: the test module's set-up, waits and connection handler under the main
// controller against the fixture gateway, the MTC a test_CT of ROVAZ_Idade (its f_init, its
// handler start, its shutdown):
//   - tc_registration_ends_on_error_indication: the gateway answers an HNB Register Accept it
//     never asked for with an Error Indication, which stands at the head of the HNBAP queue when
//     the HNB registers (the test waits until it does): the registration fails at once with the
//     PDU ("unexpected HNBAP ..."), not by its timer 2 s later (that would be an error here).
//     This test case must fail.
//   - tc_pfcp_association_wait: a stand-in for the PFCP emulation broadcasts a Heartbeat
//     Response, then the gateway's Association Setup Request: the wait logs the first and goes
//     on, and answers the request with the emulation's recovery time stamp (777 here), which the
//     stand-in checks.
//   - tc_handler_cs_connection: a handler's connection through HNB 0 to MSC link 0 (the first
//     RANAP inside the SCCP CR), a message each way, the CN's Iu release.
//   - tc_handler_ps_cr_without_data: the same on SGSN link 0 with "sccp max-optional-data 0":
//     the CR comes without data and the first message after it.
//   - tc_handler_padded_first_message: first messages of 128 and 129 octets at the standard
//     limit: inside the CR, and after a CR without data.
//   - tc_handler_refused_connection: with SGSN link 0 taken down, a PS Complete Layer 3 that no
//     link can take is refused by the gateway, as the handler is told to expect.
//   - tc_handler_misrouted_connection: a handler aimed at MSC link 1 while the round robin gives
//     its subscriber (a Location Updating by IMSI) to MSC link 0, which refuses it: the gateway's
//     RUA Disconnect ends the handler's wait at once, with a reason that names msc 1. This test
//     case must fail.
// The fixture gateway and the module parameters come from run_against_fixture.sh.
#include "kit/alt.hh"
#include "kit/start_function.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "platform/Vexolan_VTY_Functions/Vexolan_VTY_Functions.hh"
#include "tests/fixtures/mtc_program.hh"
#include "zuvoz/ROVAZ_Idade.hh"
#include "zuvoz/iuh/HNBAP_Templates.hh"
#include "zuvoz/pfcp/PFCP_Templates.hh"

#include <chrono>
#include <string>

namespace Harness__Tests {

using namespace PFCP__Emulation;
namespace R = ROVAZ__Idade;

static const unsigned char module_checksum[] = {0x48, 0x61, 0x72, 0x6e, 0x65, 0x73, 0x73, 0x5f,
                                                0x54, 0x65, 0x73, 0x74, 0x73, 0x00, 0x01, 0x00};
static const char module_name[] = "Harness_Tests";

constexpr int STAND_IN_RTS = 777, ASSOC_SEQ = 4242;

static boolean init_comp_type(const char* component_type, boolean) { return strcmp(component_type, "System_CT") == 0; }

static void init(bool start_hnb) {
  R::test__CT_component_g__num__hnbs = 1;
  R::f__init(R::f__init_id_defval, R::f__init_guard__timeout_defval, R::f__init_nr__msc_defval, R::f__init_nr__sgsn_defval,
             start_hnb);
}

static void tc_registration_ends_on_error_indication() {
  init(false);
  R::test__CT_component_HNBAP[0].send(HNBAP__Templates::ts__HNBAP__HNBRegisterAccept(23));
  // The gateway's answer must stand at the head of the queue before the registration begins,
  // however slowly a loaded machine carries it; the registration is then timed on its own.
  TIMER T("T", 20.0);
  T.start();
  if (kit::alt("the gateway's Error Indication", {[] { return R::test__CT_component_HNBAP[0].check_receive(); },
                                                   [&] { return T.timeout(); }}) != 0) {
    TTCN_Runtime::setverdict(ERROR, "the gateway did not answer the unasked-for Accept within 20 s");
    TTCN_Runtime::stop_execution();
  }
  const auto start = std::chrono::steady_clock::now();
  R::f__hnbap__hnb__register(0);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("the registration wait ended after " + std::to_string(took) + " s").c_str());
  if (TTCN_Runtime::getverdict() != FAIL) TTCN_Runtime::setverdict(ERROR, "the registration did not fail");
  if (took >= 1.5) TTCN_Runtime::setverdict(ERROR, "the registration waited for its timer");
  // The gateway's Accept of the registration is on its way to this component: the emulations are
  // stopped before the test case ends, as the module's shutdown does, or the one that carries it
  // would fail to deliver it (an error of its own).
  TTCN_Runtime::stop_component(ALL_COMPREF);
  TTCN_Runtime::stop_execution();
}

// --- The PFCP association wait ---------------------------------------------------------------------

// The stand-in for the emulation, on a PFCP_Emulation_CT: the client's calls answered in the
// order the wait makes them, the two PDUs sent in between.
static void f__stand__in() {
  PFCPEM__PT& CLIENT = PFCP__Emulation__CT_component_CLIENT;
  PFCPEM__PROC__PT& PROC = PFCP__Emulation__CT_component_CLIENT__PROC;
  COMPONENT client;
  TIMER T("T", 10.0);
  T.start();
  auto fail = [](const char* why) {
    TTCN_Runtime::setverdict(FAIL, why);
    TTCN_Runtime::stop_execution();
  };
  auto answer = [&](auto sig, auto value, const char* what) {
    using Sig = decltype(sig);
    if (kit::alt(what, {[&] { return PROC.getcall(typename Sig::templ(), any_compref, typename Sig::call_redirect(), &client); },
                        [&] { return T.timeout(); }}) != 0)
      fail(what);
    typename Sig::templ r;
    r.template out<0>() = value;
    PROC.reply(r, client);
  };
  answer(PFCPEM__subscribe__bcast(), BOOLEAN(TRUE), "no broadcast subscription");
  CLIENT.send(PFCP__Templates::ts__PFCP__Heartbeat__Resp(5), client);
  PDU__PFCP req = PFCP__Templates::ts__PFCP__Assoc__Setup__Req(PFCP__Templates::ts__PFCP__Node__ID__fqdn("\x02gw"), 5).valueof();
  req.sequence__number() = ASSOC_SEQ;
  CLIENT.send(req, client);
  answer(PFCPEM__get__recovery__timestamp(), INTEGER(STAND_IN_RTS), "the recovery time stamp was not asked for");
  PDU__PFCP got;
  if (kit::alt("the answer", {[&] { return CLIENT.receive(PFCP__Templates::tr__PFCP__Assoc__Setup__Resp(), &got); },
                              [&] { return T.timeout(); }}) != 0)
    fail("no Association Setup Response");
  if (got.sequence__number() != ASSOC_SEQ) fail("the response answers another sequence number");
  if (got.message__body().pfcp__association__setup__response().time__stamp().time__value() != STAND_IN_RTS)
    fail("the response does not carry the emulation's recovery time stamp");
  answer(PFCPEM__unsubscribe__bcast(), BOOLEAN(TRUE), "no unsubscription");
  TTCN_Runtime::setverdict(PASS);
}

static void start_f__stand__in(const COMPONENT& c) { kit::start_on(c, module_name, "f_stand_in"); }

static void tc_pfcp_association_wait() {
  const COMPONENT stand_in(TTCN_Runtime::create_component("PFCP_Emulation", "PFCP_Emulation_CT", "stand-in", NULL, FALSE));
  TTCN_Runtime::connect_port(self, "PFCP", stand_in, "CLIENT");
  TTCN_Runtime::connect_port(self, "PFCP_PROC", stand_in, "CLIENT_PROC");
  start_f__stand__in(stand_in);
  R::f__pfcp__wait__assoc__setup__req(TRUE);
  if (!mtc::done_within(stand_in, 10.0, "Harness_Tests stand-in")) TTCN_Runtime::setverdict(FAIL, "the stand-in did not end");
}

// --- Handlers ----------------------------------------------------------------------------------------

// A connection's life: the first message, one message each way, the CN's release.
static void f__hdlr__connection(const CHARSTRING&) {
  const RANAP__PDU__Descriptions::RANAP__PDU first = ConnHdlr::f__build__initial__ue(ConnHdlr::ConnHdlr_component_g__pars);
  ConnHdlr::f__iuh2iu__connect(first);
  ConnHdlr::f__iu2iuh(RANAP__Templates::ts__RANAP__DirectTransfer(Vexolan__Types::f__rnd__octstring(10)));
  ConnHdlr::f__iuh2iu(RANAP__Templates::ts__RANAP__DirectTransfer(Vexolan__Types::f__rnd__octstring(10)));
  ConnHdlr::f__cn__iu__release__procedure();
  TTCN_Runtime::setverdict(PASS);
}

// A Complete Layer 3 that the gateway must refuse.
static void f__hdlr__refused(const CHARSTRING&) {
  ConnHdlr::f__perform__compl__l3(str2oct("0801"), TRUE, FALSE);
  TTCN_Runtime::setverdict(PASS);
}

static void run_handler(void (*fn)(const CHARSTRING&), const ConnHdlr::TestHdlrParams& pars) {
  const COMPONENT vc = R::f__start__handler__with__pars(ConnHdlr::void__fn(fn), pars);
  kit::await("done", [&] { return vc.done(NULL, NULL); });
}

static void set_max_optional_data(const char* text) {
  Vexolan__VTY__Functions::f__vty__enter__config(R::test__CT_component_HNBGWVTY);
  Vexolan__VTY__Functions::f__vty__transceive(R::test__CT_component_HNBGWVTY, "cs7 instance 0");
  Vexolan__VTY__Functions::f__vty__transceive(R::test__CT_component_HNBGWVTY,
                                              CHARSTRING("sccp max-optional-data ") + text);
  Vexolan__VTY__Functions::f__vty__transceive(R::test__CT_component_HNBGWVTY, "end");
}

static void tc_handler_cs_connection() {
  init(true);
  run_handler(&f__hdlr__connection, R::f__TestHdlrParams(1));
  R::f__shutdown__helper();
}

static void tc_handler_ps_cr_without_data() {
  init(true);
  set_max_optional_data("0");
  run_handler(&f__hdlr__connection, R::f__TestHdlrParams(2, TRUE, TRUE));
  set_max_optional_data("standard");
  R::f__shutdown__helper();
}

static void tc_handler_padded_first_message() {
  init(true);
  run_handler(&f__hdlr__connection, R::f__TestHdlrParams(100, FALSE, FALSE, 128));
  run_handler(&f__hdlr__connection, R::f__TestHdlrParams(101, FALSE, TRUE, 129));
  R::f__shutdown__helper();
}

static void tc_handler_refused_connection() {
  init(true);
  const ConnHdlr::TestHdlrParams pars = R::f__TestHdlrParams(3, TRUE);
  const COMPONENT vc = R::f__start__handler__create(pars);
  R::f__cn__idx__disconnect(4);
  Vexolan__Types::f__sleep(1.0);  // the gateway sees SGSN link 0 go
  R::f__start__handler__run(vc, ConnHdlr::void__fn(&f__hdlr__refused), pars);
  kit::await("done", [&] { return vc.done(NULL, NULL); });
  R::f__shutdown__helper();
}

static void tc_handler_misrouted_connection() {
  R::test__CT_component_g__num__hnbs = 1;
  R::f__init(R::f__init_id_defval, R::f__init_guard__timeout_defval, 2, R::f__init_nr__sgsn_defval, TRUE);
  Vexolan__VTY__Functions::f__vty__transceive(R::test__CT_component_HNBGWVTY, "cnpool roundrobin next msc 0");
  const auto start = std::chrono::steady_clock::now();
  run_handler(&f__hdlr__connection, R::f__TestHdlrParams(5, FALSE, FALSE, 0, TRUE, 1));
  // Not reached when the handler fails as it must: its reason ends the test case.
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  TTCN_Runtime::setverdict(ERROR, ("the misrouted connection did not end the test case (" + std::to_string(took) + " s)").c_str());
  R::f__shutdown__helper();
}

static boolean start_ptc_function(const char* name, Text_Buf& buf) {
  if (strcmp(name, "f_stand_in") == 0) return kit::run_started<>(name, buf, [] { f__stand__in(); });
  return FALSE;
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&R::module_object},
                              {},
                              {{"f_stand_in", (genericfunc_t)&f__stand__in, (genericfunc_t)&start_f__stand__in},
                               // Handed to the handlers by name.
                               {"f_hdlr_connection", (genericfunc_t)&f__hdlr__connection},
                               {"f_hdlr_refused", (genericfunc_t)&f__hdlr__refused}},
                              {{"tc_registration_ends_on_error_indication", tc_registration_ends_on_error_indication},
                               {"tc_pfcp_association_wait", tc_pfcp_association_wait},
                               {"tc_handler_cs_connection", tc_handler_cs_connection},
                               {"tc_handler_ps_cr_without_data", tc_handler_ps_cr_without_data},
                               {"tc_handler_padded_first_message", tc_handler_padded_first_message},
                               {"tc_handler_refused_connection", tc_handler_refused_connection},
                               {"tc_handler_misrouted_connection", tc_handler_misrouted_connection}},
                              "ROVAZ_Idade",
                              "test_CT"};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, start_ptc_function)

}  // namespace Harness__Tests
