// PFCPEmulation_Tests: the PFCP emulation under the main controller against the fixture gateway
// (pfcp_peer, whose script is told there). The MTC is one client (a PFCP_ConnHdlr subscribed to
// broadcast, as the suite's test component is while it waits for the association); a second
// client, a PTC, claims a SEID. Both send a request that the gateway answers in reverse order,
// each must get its own answer; the gateway's Association Setup Request reaches the MTC, which
// answers with the emulation's recovery time stamp; its Session Establishment Request reaches
// the SEID's client, and its repetition is answered by the emulation without reaching the client
// again. Once the MTC has left the broadcast, the emulation answers an Association
// Setup Request itself. The peer judges the wire side, the clients the emulation's routing.
//
// The PDUs are the peer's own hand-written octets (pfcp_wire.hh), decoded by dec_PDU_PFCP, and
// what the clients receive is encoded again and read by hand.
//
// Module parameters (set by the test script): mp_gw_port (the gateway's UDP port on 127.0.0.1),
// mp_emu_port (where the emulation binds).
#include "kit/alt.hh"
#include "kit/start_function.hh"
#include "pfcp_wire.hh"
#include "tests/fixtures/mtc_program.hh"
#include "zuvoz/pfcp/PFCP_Emulation.hh"

#include <string>

namespace PFCPEmulation__Tests {

using namespace PFCP__Emulation;

static const unsigned char module_checksum[] = {0x50, 0x46, 0x43, 0x50, 0x45, 0x6d, 0x75, 0x6c,
                                                0x61, 0x74, 0x69, 0x6f, 0x6e, 0x5f, 0x54, 0x01};
static const char module_name[] = "PFCPEmulation_Tests";

constexpr uint64_t CLIENT_SEID = 0x1122334455667788ULL;

static INTEGER mp_gw_port(0), mp_emu_port(0);

// The test system: the emulation maps its own port to it.
static boolean init_comp_type(const char* component_type, boolean) { return strcmp(component_type, "System_CT") == 0; }

static PFCPEM__PT& PFCP = PFCP__ConnHdlr_component_PFCP;

[[noreturn]] static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("unexpected: " + why).c_str());
  TTCN_Runtime::stop_execution();
}

static OCTETSTRING octets(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }

static void send(const std::string& wire) { PFCP.send(PFCP__Types::dec__PDU__PFCP(octets(wire))); }

// The next PDU the emulation hands this client, as octets read by hand.
static pfcp_wire::Header next_pdu(const std::string& what, double seconds = 60.0) {
  TIMER guard("T_guard", seconds);
  guard.start();
  PDU__PFCP pdu;
  const size_t taken = kit::alt("PFCPEmulation_Tests next_pdu",
                                {[&] { return PFCP.receive(PDU__PFCP_template(ANY_VALUE), &pdu); },
                                 [&] { return guard.timeout(); }});
  if (taken != 0) fail("nothing came: " + what);
  const OCTETSTRING os = PFCP__Types::enc__PDU__PFCP(pdu);
  const auto h = pfcp_wire::parse(std::string((const char*)(const unsigned char*)os, os.lengthof()));
  if (!h) fail("not a PFCP message: " + what);
  return *h;
}

static pfcp_wire::Header expect(uint8_t type, const std::string& what) {
  const pfcp_wire::Header h = next_pdu(what);
  if (h.type != type) fail(what + ": message type " + std::to_string(h.type) + " came");
  return h;
}

static void expect_heartbeat_response(uint32_t rts, const std::string& what) {
  const pfcp_wire::Header h = expect(pfcp_wire::HEARTBEAT_RESPONSE, what);
  if (pfcp_wire::recovery_time_stamp_of(h) != rts) fail(what + ": another client's answer came");
}

// The second client: claims the SEID, sends its request, takes its answer and the session.
static void f__client__b() {
  f__PFCPEM__subscribe__seid(octets(pfcp_wire::be(CLIENT_SEID, 8)));
  send(pfcp_wire::heartbeat_request(0, 222));
  expect_heartbeat_response(222, "client B's Heartbeat Response");
  const pfcp_wire::Header est = expect(pfcp_wire::SESSION_ESTABLISHMENT_REQUEST, "the Session Establishment Request");
  if (est.seid != CLIENT_SEID) fail("the Session Establishment Request is for another SEID");
  const auto cp_seid = pfcp_wire::f_seid_of(est);
  if (!cp_seid) fail("the Session Establishment Request has no F-SEID");
  send(pfcp_wire::session_establishment_response(*cp_seid, est.seq, CLIENT_SEID));
  // The gateway repeats its request at once: the emulation answers it, this client hears nothing.
  TIMER quiet("T_quiet", 1.0);
  quiet.start();
  PDU__PFCP repeated;
  if (kit::alt("PFCPEmulation_Tests client B",
               {[&] { return PFCP.receive(PDU__PFCP_template(ANY_VALUE), &repeated); }, [&] { return quiet.timeout(); }}) == 0)
    fail("the repeated Session Establishment Request reached the client again");
  TTCN_Runtime::setverdict(PASS);
}

static void start_f__client__b(const COMPONENT& c) { kit::start_on(c, module_name, "f_client_b"); }

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "f_client_b") == 0) return kit::run_started<>(function_name, buf, [] { f__client__b(); });
  return FALSE;
}

static COMPONENT client(const COMPONENT& emu, const char* name) {
  const COMPONENT c(TTCN_Runtime::create_component("PFCP_Emulation", "PFCP_ConnHdlr", name, NULL, FALSE));
  TTCN_Runtime::connect_port(c, "PFCP", emu, "CLIENT");
  TTCN_Runtime::connect_port(c, "PFCP_PROC", emu, "CLIENT_PROC");
  return c;
}

static void emulation() {
  const COMPONENT emu(TTCN_Runtime::create_component("PFCP_Emulation", "PFCP_Emulation_CT", "pfcp", NULL, FALSE));
  TTCN_Runtime::connect_port(self, "PFCP", emu, "CLIENT");
  TTCN_Runtime::connect_port(self, "PFCP_PROC", emu, "CLIENT_PROC");
  const COMPONENT b = client(emu, "client_b");
  PFCP__Emulation__Cfg cfg("127.0.0.1", mp_emu_port, "127.0.0.1", mp_gw_port, PFCP__Role::UPF);
  start_main_(emu, cfg);
  f__PFCPEM__subscribe__bcast();
  const INTEGER rts = f__PFCPEM__get__recovery__timestamp();
  if (rts != mp__pfcp__recovery__timestamp) fail("the emulation's recovery time stamp is not the run's");
  start_f__client__b(b);

  send(pfcp_wire::heartbeat_request(0, 111));
  expect_heartbeat_response(111, "the MTC's Heartbeat Response");
  // The gateway repeats client B's answer: its number is no longer pending, so the broadcast
  // subscriber gets it.
  expect_heartbeat_response(222, "the repeated answer, by broadcast");
  const pfcp_wire::Header assoc = expect(pfcp_wire::ASSOCIATION_SETUP_REQUEST, "the Association Setup Request");
  send(pfcp_wire::association_setup_response(assoc.seq, (uint32_t)rts.get_long_long_val()));
  expect(pfcp_wire::ASSOCIATION_RELEASE_REQUEST, "the gateway's sign to unsubscribe");
  // Nobody subscribed now: the gateway's next Association Setup Request is the emulation's to
  // answer; this client's own request still gets its answer.
  f__PFCPEM__unsubscribe__bcast();
  send(pfcp_wire::heartbeat_request(0, 333));
  expect_heartbeat_response(333, "the last Heartbeat Response");

  if (!mtc::done_within(b, 10.0, "PFCPEmulation_Tests done")) fail("client B did not end");
  TTCN_Runtime::setverdict(PASS);
}

// The MTC is a client of the emulation: a PFCP_ConnHdlr.
static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&PFCP__Emulation::module_object},
                              {{"mp_gw_port", mp_gw_port}, {"mp_emu_port", mp_emu_port}},
                              {{"f_client_b", (genericfunc_t)&f__client__b, (genericfunc_t)&start_f__client__b}},
                              {{"tc_emulation", emulation}},
                              "PFCP_Emulation",
                              "PFCP_ConnHdlr"};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, start_ptc_function)

}  // namespace PFCPEmulation__Tests
