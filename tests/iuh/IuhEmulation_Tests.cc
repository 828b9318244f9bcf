// IuhEmulation_Tests: the Iuh emulation under the main controller against the fixture gateway
// (iuh_peer). The MTC plays the emulation's clients: its ports HNBAP and RUA are connected to an
// Iuh_Emulation_CT, which it starts with `main` in client mode (it connects) or server mode
// (remote port -1: it listens and the gateway dials in). The MTC sees the association come up,
// registers, relays RUA both ways and sees it go down when the gateway aborts. Over UDP
// encapsulation the gateway first sends octets that are no HNBAP PDU, a cut-off PDU and a message
// with an unknown PPID: the emulation must drop them and go on.
//
// Module parameters (set by the test script): mp_peer_host, mp_peer_sctp_port,
// mp_local_sctp_port (where the server-mode emulation listens), mp_garbage.
#include "iuh_wire.hh"
#include "kit/alt.hh"
#include "tests/fixtures/mtc_program.hh"
#include "zuvoz/iuh/HNBAP_Types.hh"
#include "zuvoz/iuh/Iuh_Emulation.hh"
#include "zuvoz/iuh/RUA_Types.hh"

#include <string>

namespace IuhEmulation__Tests {

using namespace Iuh__Emulation;

static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x45, 0x6d, 0x75, 0x6c, 0x61,
                                                0x74, 0x69, 0x6f, 0x6e, 0x5f, 0x54, 0x00, 0x01};
static const char module_name[] = "IuhEmulation_Tests";

// --- Module parameters ---------------------------------------------------------------------------

static CHARSTRING mp_peer_host("127.0.0.1");
static INTEGER mp_peer_sctp_port(0), mp_local_sctp_port(0);
static BOOLEAN mp_garbage(FALSE);

// --- The MTC: the emulation's clients ---------------------------------------------------------------

static HNBAP__PT Mtc__CT_component_HNBAP("HNBAP");
static RUA__PT Mtc__CT_component_RUA("RUA");
static HNBAP__PT& HNBAP = Mtc__CT_component_HNBAP;
static RUA__PT& RUA = Mtc__CT_component_RUA;

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "Mtc_CT") == 0) {
    HNBAP.activate_port();
    RUA.activate_port();
    return TRUE;
  }
  // The test system: the emulation maps its own port to it.
  return strcmp(component_type, "System_CT") == 0;
}

static OCTETSTRING bytes(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }

static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("unexpected: " + why).c_str());
}

// The PDUs, decoded from the fixture gateway's own octets.
static HNBAP__PDU hnbap(const iuh_wire::Pdu& p) { return HNBAP__Types::dec__HNBAP__PDU(bytes(iuh_wire::encode(p))); }
static RUA__PDU rua(const iuh_wire::Pdu& p) { return RUA__Types::dec__RUA__PDU(bytes(iuh_wire::encode(p))); }

static iuh_wire::Pdu register_request() {
  using namespace iuh_wire;
  return {INITIATING, HNBAP_HNB_REGISTER, REJECT,
          {{3, REJECT, std::string("\x00\x80hnb", 5)}, {8, REJECT, std::string(1, '\0')}, {9, REJECT, "\x62\xf2\x10"},
           {11, REJECT, "\x12\x34\x56\x70"}, {6, REJECT, "\xab\xcd"}, {7, REJECT, "\x7f"}, {10, REJECT, "\xfe\xdc"}}};
}

static iuh_wire::Pdu rua_message(int procedure) {
  using namespace iuh_wire;
  Pdu p{INITIATING, procedure, IGNORE,
        {{RUA_ID_CN_DOMAIN, REJECT, std::string(1, '\0')}, {RUA_ID_CONTEXT_ID, REJECT, std::string("\x00\x00\x2a", 3)}}};
  if (procedure == RUA_CONNECT) p.ies.push_back({6, REJECT, std::string(1, '\x40')});
  if (procedure == RUA_DISCONNECT) p.ies.push_back({1, REJECT, std::string(1, '\0')});
  p.ies.push_back({RUA_ID_RANAP_MESSAGE, REJECT, std::string("\x04\x00\x11\x22\x33", 5)});
  return p;
}

// Takes the next message of `port` within `seconds` and judges it: it must match `expected`.
template <class Port, class Tmpl>
static void expect(Port& port, const Tmpl& expected, const std::string& what, double seconds = 10.0) {
  TIMER guard("T_guard", seconds);
  guard.start();
  const size_t taken = kit::alt("IuhEmulation_Tests expect", {[&] { return port.receive(expected); },
                                                              [&] { return port.receive(); },
                                                              [&] { return guard.timeout(); }});
  if (taken == 0) TTCN_Runtime::setverdict(PASS);
  else fail(what + (taken == 1 ? ": something else came" : ": nothing came"));
}

static IUHEM__Event_template up_down(IUHEM__EventUpDown::enum_type e) {
  IUHEM__Event_template t;
  t.up__down() = e;
  return t;
}

// Register, a RUA connection with one message each way, then the gateway aborts.
static void exchange() {
  using namespace iuh_wire;
  HNBAP.send(hnbap(register_request()));
  expect(HNBAP, HNBAP__PDU__Descriptions::HNBAP__PDU_template(HNBAP__Types::dec__HNBAP__PDU(bytes(hnb_register_accept(23)))),
         "HNBRegisterAccept");
  RUA.send(rua(rua_message(RUA_CONNECT)));
  expect(RUA, RUA__PDU__Descriptions::RUA__PDU_template(
                  RUA__Types::dec__RUA__PDU(bytes(rua_answer_to_connect(rua_message(RUA_CONNECT))))),
         "the gateway's DirectTransfer after Connect");
  RUA.send(rua(rua_message(RUA_DIRECT_TRANSFER)));
  expect(RUA, RUA__PDU__Descriptions::RUA__PDU_template(rua(rua_message(RUA_DIRECT_TRANSFER))),
         "the DirectTransfer sent back");
  RUA.send(rua(rua_message(RUA_DISCONNECT)));
  expect(HNBAP, up_down(IUHEM__EventUpDown::IUHEM__EVENT__DOWN), "IUHEM_EVENT_DOWN after the gateway's abort");
}

static COMPONENT start_emulation(int remote_port, int local_port) {
  const COMPONENT emu(TTCN_Runtime::create_component("Iuh_Emulation", "Iuh_Emulation_CT", "hnb0", NULL, FALSE));
  TTCN_Runtime::connect_port(self, HNBAP.get_name(), emu, "HNBAP");
  TTCN_Runtime::connect_port(self, RUA.get_name(), emu, "RUA");
  Iuh__conn__parameters p;
  p.remote__ip() = mp_peer_host;
  p.remote__sctp__port() = remote_port;
  p.local__ip() = "127.0.0.1";
  p.local__sctp__port() = local_port;
  start_main_(emu, p, CHARSTRING("hnb0"));
  return emu;
}

// --- Test cases ----------------------------------------------------------------------------------

// Client mode: up at once, the exchange, down, and the emulation ends its behaviour.
static void emulation_client() {
  const COMPONENT emu = start_emulation((int)mp_peer_sctp_port, -1);
  expect(HNBAP, up_down(IUHEM__EventUpDown::IUHEM__EVENT__UP), "IUHEM_EVENT_UP after connect");
  exchange();
  if (!mtc::done_within(emu, 5.0, "IuhEmulation_Tests done"))
    fail("the client-mode emulation did not stop after its association closed");
}

// Server mode: up when the gateway dials in; after the abort the emulation reports down, forgets
// the closed connection and serves the gateway's next one.
static void emulation_server() {
  start_emulation(-1, (int)mp_local_sctp_port);
  for (int round = 1; round <= 2; ++round) {
    expect(HNBAP, up_down(IUHEM__EventUpDown::IUHEM__EVENT__UP), "IUHEM_EVENT_UP when the gateway connects", 15.0);
    exchange();
  }
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&Iuh__Emulation::module_object},
                              {{"mp_peer_host", mp_peer_host},
                               {"mp_peer_sctp_port", mp_peer_sctp_port},
                               {"mp_local_sctp_port", mp_local_sctp_port},
                               {"mp_garbage", mp_garbage}},
                              {},
                              {{"tc_emulation_client", emulation_client}, {"tc_emulation_server", emulation_server}}};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, NULL)

}  // namespace IuhEmulation__Tests
