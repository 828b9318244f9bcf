// RuaEmulation_Tests: the RUA emulation under the main controller, on an Iuh emulation connected
// to the fixture gateway (iuh_peer --rua). Handler components (RUA_ConnHdlr) open RUA connections
// through the RUA emulation; the gateway sends back each Connect's RANAP and each Direct
// Transfer, then releases the connection, with the RANAP message in the CS domain and without in
// the PS domain (once with a fourth IE that is another cause). Each handler must see exactly its
// own traffic. The gateway's connectionless RANAP Reset is answered by this module's unitdata
// callback, handed to the emulation by name; the connection the gateway then opens is refused,
// as this module's create callback names no handler (the test script reads both from the
// gateway's output).
//
// Module parameters (set by the test script): mp_peer_host, mp_peer_sctp_port; the others of
// the Iuh programs' configuration are accepted and not used.
#include "kit/alt.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "tests/fixtures/mtc_program.hh"
#include "zuvoz/iuh/Iuh_Emulation.hh"
#include "zuvoz/iuh/RUA_Emulation.hh"

#include <string>
#include <vector>

namespace RuaEmulation__Tests {

using namespace RUA__Emulation;
using Iuh__Emulation::HNBAP__PT;
using Iuh__Emulation::IUHEM__Event_template;
using Iuh__Emulation::IUHEM__EventUpDown;

static const unsigned char module_checksum[] = {0x52, 0x55, 0x41, 0x45, 0x6d, 0x75, 0x6c, 0x61,
                                                0x74, 0x69, 0x6f, 0x6e, 0x5f, 0x54, 0x00, 0x01};
static const char module_name[] = "RuaEmulation_Tests";

// --- Module parameters ---------------------------------------------------------------------------

static CHARSTRING mp_peer_host("127.0.0.1");
static INTEGER mp_peer_sctp_port(0), mp_unused_port(0);
static BOOLEAN mp_unused_flag(FALSE);

// --- The callbacks the emulation calls, in its own component ------------------------------------

// The gateway's connections have no handler here: the emulation must refuse them.
static COMPONENT f_create_cb(const BITSTRING&, const RUA__IEs::CN__DomainIndicator&, const CHARSTRING&) {
  return COMPONENT(NULL_COMPREF);
}

// A Reset is acknowledged for its domain; anything else has no answer.
static RANAP__PDU_template f_unitdata_cb(const RANAP__PDU& ranap) {
  if (!RANAP__Templates::tr__RANAP__Reset().match(ranap)) return RANAP__PDU_template(OMIT_VALUE);
  const auto& ies = ranap.initiatingMessage().value__().reset().protocolIEs();
  for (int i = 0; i < ies.lengthof(); ++i)
    if (ies[i].value__().get_selection() == std::decay_t<decltype(ies[i].value__())>::ALT_cN__DomainIndicator)
      return RANAP__Templates::f__ts__RANAP__ResetAck(ies[i].value__().cN__DomainIndicator());
  return RANAP__PDU_template(OMIT_VALUE);
}

// --- The handlers ---------------------------------------------------------------------------------

static RUA__Conn__PT& RUA = RUA__ConnHdlr_component_RUA;

static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("unexpected: " + why).c_str());
}

// RANAP that tells the handler and the step apart: a Direct Transfer of a NAS PDU of both.
static RANAP__PDU ranap(int handler, int step) {
  const unsigned char nas[] = {0x05, (unsigned char)handler, (unsigned char)step};
  return RANAP__Templates::ts__RANAP__DirectTransfer(OCTETSTRING(3, nas));
}

// Takes the next message of `port` within `seconds`: it must match `expected`.
template <class Port, class Tmpl>
static bool expect(Port& port, const Tmpl& expected, const std::string& what, double seconds = 10.0) {
  TIMER guard("T_guard", seconds);
  guard.start();
  const size_t taken = kit::alt("RuaEmulation_Tests expect", {[&] { return port.receive(expected); },
                                                             [&] { return port.receive(); },
                                                             [&] { return guard.timeout(); }});
  if (taken == 0) return true;
  fail(what + (taken == 1 ? ": something else came" : ": nothing came"));
  return false;
}

static RUA__Conn__Req conn_req(bool ps, const RANAP__PDU& first) {
  RUA__Conn__Req r;
  r.ps__domain() = ps;
  r.ranap() = first;
  return r;
}

// One connection's life: open, a message each way, the gateway's release (with RANAP in the CS
// domain), then a new connection that the handler releases itself.
static void f_handler(const INTEGER& n, const BOOLEAN& ps) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_handler");
  const std::string me = "handler " + std::to_string((int)n);
  RUA.send(conn_req(ps, ranap(n, 1)));
  if (!expect(RUA, RANAP__PDU_template(ranap(n, 1)), me + ": its Connect's RANAP back")) return;
  RUA.send(ranap(n, 2));
  if (!expect(RUA, RANAP__PDU_template(ranap(n, 2)), me + ": its Direct Transfer back")) return;
  if (!ps && !expect(RUA, RANAP__PDU_template(ranap(n, 2)), me + ": the release's RANAP")) return;
  if (!expect(RUA, RUA__Disc__Ind_template(ANY_VALUE), me + ": the release")) return;
  // Released: the next request opens a new connection (a Connect, sent back by the gateway).
  RUA.send(conn_req(ps, ranap(n, 3)));
  if (!expect(RUA, RANAP__PDU_template(ranap(n, 3)), me + ": the new Connect's RANAP back")) return;
  RUA__Disc__Req release;
  release.cause().misc() = RUA__IEs::CauseMisc::unspecified;
  release.ranap() = OMIT_VALUE;
  RUA.send(release);
  TTCN_Runtime::setverdict(PASS);
}

// Opens one connection and sees its RANAP back (or, when `refused`, the refusal).
static void f_open(const INTEGER& n, const BOOLEAN& refused) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_open");
  const std::string me = "handler " + std::to_string((int)n);
  RUA.send(conn_req(false, ranap(n, 1)));
  const bool ok = refused ? expect(RUA, RUA__Disc__Ind_template(ANY_VALUE), me + ": the refusal")
                          : expect(RUA, RANAP__PDU_template(ranap(n, 1)), me + ": its Connect's RANAP back");
  if (ok) TTCN_Runtime::setverdict(PASS);
}

// Opens a connection, sends one more message and ends without waiting for the answer: what the
// gateway sends back (the message and its release) finds no handler.
static void f_abandon(const INTEGER& n, const BOOLEAN& ps) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_abandon");
  RUA.send(conn_req(ps, ranap(n, 1)));
  if (!expect(RUA, RANAP__PDU_template(ranap(n, 1)), "handler " + std::to_string((int)n) + ": its Connect's RANAP back"))
    return;
  RUA.send(ranap(n, 2));
  TTCN_Runtime::setverdict(PASS);
}

// Asks for a connection and ends: the request is all it is for.
static void f_request(const INTEGER& n, const BOOLEAN&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_request");
  RUA.send(conn_req(false, ranap(n, 1)));
  TTCN_Runtime::setverdict(PASS);
}

static void start_on(const COMPONENT& c, const char* function, const INTEGER& n, const BOOLEAN& flag) {
  Text_Buf buf;
  TTCN_Runtime::prepare_start_component(c, module_name, function, buf);
  n.encode_text(buf);
  flag.encode_text(buf);
  TTCN_Runtime::send_start_component(buf);
}

static boolean start_ptc_function(const char* name, Text_Buf& buf) {
  void (*body)(const INTEGER&, const BOOLEAN&) = strcmp(name, "f_handler") == 0   ? &f_handler
                                                  : strcmp(name, "f_open") == 0    ? &f_open
                                                  : strcmp(name, "f_abandon") == 0 ? &f_abandon
                                                  : strcmp(name, "f_request") == 0 ? &f_request
                                                                                   : nullptr;
  if (body == nullptr) return FALSE;
  INTEGER n;
  BOOLEAN flag;
  n.decode_text(buf);
  flag.decode_text(buf);
  TTCN_Runtime::function_started(buf);
  body(n, flag);
  TTCN_Runtime::function_finished(name);
  return TRUE;
}

// --- The MTC ----------------------------------------------------------------------------------------

static HNBAP__PT Mtc__CT_component_HNBAP("HNBAP");
static HNBAP__PT& HNBAP = Mtc__CT_component_HNBAP;

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "Mtc_CT") == 0) {
    HNBAP.activate_port();
    return TRUE;
  }
  return strcmp(component_type, "System_CT") == 0;
}

// The Iuh emulation connects to the gateway.
static Iuh__Emulation::Iuh__conn__parameters iuh_parameters() {
  Iuh__Emulation::Iuh__conn__parameters p;
  p.remote__ip() = mp_peer_host;
  p.remote__sctp__port() = mp_peer_sctp_port;
  p.local__ip() = "127.0.0.1";
  p.local__sctp__port() = -1;
  return p;
}

// An Iuh emulation, started towards the gateway, and a RUA emulation on it, not yet started;
// returns the RUA emulation (and the Iuh emulation in `iuh_out`).
static COMPONENT create_emulations(COMPONENT* iuh_out = NULL) {
  const COMPONENT iuh(TTCN_Runtime::create_component("Iuh_Emulation", "Iuh_Emulation_CT", "iuh0", NULL, FALSE));
  if (iuh_out != NULL) *iuh_out = iuh;
  const COMPONENT rua(TTCN_Runtime::create_component("RUA_Emulation", "RUA_Emulation_CT", "rua0", NULL, FALSE));
  TTCN_Runtime::connect_port(self, HNBAP.get_name(), iuh, "HNBAP");
  TTCN_Runtime::connect_port(rua, "RUA", iuh, "RUA");
  Iuh__Emulation::start_main_(iuh, iuh_parameters(), CHARSTRING("iuh0"));
  return rua;
}

// An Iuh emulation connected to the gateway and a RUA emulation on it, with this module's
// callbacks; returns the RUA emulation once the association is up.
static COMPONENT start_emulations(COMPONENT* iuh_out = NULL) {
  const COMPONENT rua = create_emulations(iuh_out);
  RuaOps ops;
  ops.create__cb() = RanapCreateCallback(&f_create_cb);
  ops.unitdata__cb() = RanapUnitdataCallback(&f_unitdata_cb);
  start_main_(rua, ops, CHARSTRING("rua0"));
  IUHEM__Event_template up;
  up.up__down() = IUHEM__EventUpDown::IUHEM__EVENT__UP;
  expect(HNBAP, up, "IUHEM_EVENT_UP");
  return rua;
}

// Handlers on the RUA emulation's CLIENT port, each started with `function`; waits until all
// have ended.
static void run_handlers(const COMPONENT& rua, const char* function, int first, int count,
                         const std::function<bool(int)>& flag) {
  std::vector<COMPONENT> handlers;
  for (int n = first; n < first + count; ++n) {
    const COMPONENT h(TTCN_Runtime::create_component("RUA_Emulation", "RUA_ConnHdlr", NULL, NULL, FALSE));
    TTCN_Runtime::connect_port(h, "RUA", rua, "CLIENT");
    start_on(h, function, INTEGER(n), BOOLEAN(flag(n)));
    handlers.push_back(h);
  }
  TIMER guard("T_done", 30.0);
  guard.start();
  for (const COMPONENT& h : handlers)
    if (kit::alt("RuaEmulation_Tests done", {[&] { return h.done(NULL, NULL); }, [&] { return guard.timeout(); }}) != 0) {
      fail("a handler did not end");
      return;
    }
}

// Handlers in both domains through the whole life of a connection at the same time; of the two
// PS releases one carries a fourth IE that is no RANAP message, which must not reach a handler.
// Then a handler ends while the gateway still answers it, and the emulation serves the next.
static void rua_handlers() {
  const COMPONENT rua = start_emulations();
  run_handlers(rua, "f_handler", 1, 3, [](int n) { return n != 1; });
  run_handlers(rua, "f_abandon", 4, 1, [](int) { return false; });
  run_handlers(rua, "f_handler", 5, 1, [](int) { return false; });
  TTCN_Runtime::setverdict(PASS);
}

// Sixteen connections at once (the gateway refuses a context id in use or out of range, so
// each handler seeing its own RANAP back means distinct ids in range), then a seventeenth is
// refused.
static void rua_table_full() {
  const COMPONENT rua = start_emulations();
  run_handlers(rua, "f_open", 1, CONNECTION_TABLE_SIZE, [](int) { return false; });
  run_handlers(rua, "f_open", CONNECTION_TABLE_SIZE + 1, 1, [](int) { return true; });
  TTCN_Runtime::setverdict(PASS);
}

// The RANAP reset towards the gateway, run on an RUA emulation in place of its main loop: it
// returns on the gateway's acknowledge (a timeout would end the test with fail).
static void rua_reset() {
  const COMPONENT rua = create_emulations();
  IUHEM__Event_template up;
  up.up__down() = IUHEM__EventUpDown::IUHEM__EVENT__UP;
  expect(HNBAP, up, "IUHEM_EVENT_UP");
  start_f__ranap__reset(rua, RANAP__IEs::CN__DomainIndicator(RANAP__IEs::CN__DomainIndicator::ps__domain),
                        RANAP__IEs::GlobalRNC__ID_template(OMIT_VALUE));
  if (!mtc::done_within(rua, 10.0, "RuaEmulation_Tests reset"))
    fail("f_ranap_reset did not return");
  else
    TTCN_Runtime::setverdict(PASS);
}

// The Iuh emulation ends before the RUA emulation, as when the main controller kills a test
// case's components one by one: what the RUA emulation then sends down is logged and dropped
// (the test script reads the log), and it goes on serving its handlers without an error verdict.
static void rua_iuh_gone() {
  COMPONENT iuh;
  const COMPONENT rua = start_emulations(&iuh);
  iuh.kill();
  run_handlers(rua, "f_request", 1, 2, [](int) { return false; });
  if (!rua.running(NULL))
    fail("the RUA emulation ended when the Iuh emulation had gone");
  else
    TTCN_Runtime::setverdict(PASS);
}

// More connections than mp_max_context_id allows: the emulation ends the test with the reason.
// (The gateway in its plain mode: nothing of its own is under way when the test ends.)
static void rua_no_free_id() {
  const COMPONENT rua = start_emulations();
  for (int n = 1; n <= 3; ++n) run_handlers(rua, "f_open", n, 1, [](int) { return false; });
  TTCN_Runtime::setverdict(PASS);
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&RUA__Emulation::module_object},
                              {{"mp_peer_host", mp_peer_host},
                               {"mp_peer_sctp_port", mp_peer_sctp_port},
                               {"mp_local_sctp_port", mp_unused_port},
                               {"mp_garbage", mp_unused_flag}},
                              // The callbacks cross to the emulation's component by these names.
                              {{"f_create_cb", (genericfunc_t)&f_create_cb},
                               {"f_unitdata_cb", (genericfunc_t)&f_unitdata_cb},
                               {"f_handler", (genericfunc_t)&f_handler},
                               {"f_open", (genericfunc_t)&f_open},
                               {"f_abandon", (genericfunc_t)&f_abandon},
                               {"f_request", (genericfunc_t)&f_request}},
                              {{"tc_rua_handlers", rua_handlers},
                               {"tc_rua_table_full", rua_table_full},
                               // Against the plain gateway, run on its own by the test script.
                               {"tc_rua_no_free_id", rua_no_free_id, false},
                               {"tc_rua_reset", rua_reset},
                               {"tc_rua_iuh_gone", rua_iuh_gone, false}}};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, start_ptc_function)

}  // namespace RuaEmulation__Tests
