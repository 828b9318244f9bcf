// MgmtRegistered_Tests: the management planes against the fixture gateway itself, around a real
// registration: the suite's Iuh emulation registers HNB 0, and then CTRL reads group "hnb"
// instance 0 "iuh:established" as 1 (instance 1, absent, as -1), the VTY's memory query counts one
// "struct hnb_context", and the StatsD checker sees the counter's increment under the HNB's name.
//
// Module parameters: mp_iuh_port, mp_ctrl_port, mp_statsd_port; the VTY's address is a port
// parameter.
#include "kit/alt.hh"
#include "platform/StatsD/StatsD_Checker.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Adapter.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Functions.hh"
#include "platform/Vexolan_VTY_Functions/Vexolan_VTY_Functions.hh"
#include "tests/fixtures/mtc_program.hh"
#include "zuvoz/iuh/HNBAP_Templates.hh"
#include "zuvoz/iuh/Iuh_Emulation.hh"

#include <string>

namespace MgmtRegistered__Tests {

using namespace Vexolan__VTY__Functions;
using namespace Vexolan__CTRL__Functions;
using namespace StatsD__Checker;
using namespace Iuh__Emulation;
using namespace HNBAP__Templates;

static const unsigned char module_checksum[] = {0x4d, 0x67, 0x6d, 0x74, 0x52, 0x65, 0x67, 0x69,
                                                0x73, 0x74, 0x65, 0x72, 0x65, 0x64, 0x00, 0x01};
static const char module_name[] = "MgmtRegistered_Tests";

static INTEGER mp_iuh_port(29169), mp_ctrl_port(4262), mp_statsd_port(8125);

// The names given here are the strings that connect_port, map_port and init_system_port use to
// find the ports, so they must change together.
static TELNETasp__PT HNBGWVTY("HNBGWVTY");
static HNBAP__PT HNBAP("HNBAP");
static RUA__PT RUA("RUA");
// This port belongs to the CTRL adapter's component type. It is therefore set up by
// initialize_component in init_comp_type and not by an activate_port call there.
static IPA__Emulation::IPA__CTRL__PT& IPA_CTRL = Vexolan__CTRL__Adapter::CTRL__Adapter__CT_component_IPA__CTRL;

// A failed check does not end the test case. A verdict can only get worse, so the setverdict(PASS)
// at the end does not hide an earlier FAIL.
static void check(bool ok, const std::string& why) {
  if (!ok) TTCN_Runtime::setverdict(FAIL, why.c_str());
}

// Two digits make one octet: "00F110" gives three.
static OCTETSTRING hex(const char* h) { return str2oct(CHARSTRING(h)); }

// HNB 0 of the suite's default set-up registers; its accept within 2 s.
static void register_hnb0() {
  const COMPONENT emu(TTCN_Runtime::create_component("Iuh_Emulation", "Iuh_Emulation_CT", "HNB0-Iuh", NULL, TRUE));
  // The ports are connected before the emulation starts, so that its first events already have a
  // receiver.
  TTCN_Runtime::connect_port(self, "HNBAP", emu, "HNBAP");
  TTCN_Runtime::connect_port(self, "RUA", emu, "RUA");
  Iuh__conn__parameters p;
  p.remote__ip() = "127.0.0.1";
  p.remote__sctp__port() = mp_iuh_port;
  p.local__ip() = "127.0.0.1";
  p.local__sctp__port() = -1;
  start_main_(emu, p, CHARSTRING("HNB0-Iuh"));
  const std::string id = "TTCN3-HNB-0";
  // These values make up the name the StatsD check expects: 00F110 is 001-01, hex 0926 is L2342,
  // 0B is R11, 0037 is S55 and the cell identity 1 is C1. Changing one here means changing the
  // metric name in tc_registered_hnb.
  HNBAP.send(ts__HNBAP__HNBRegisterRequest(OCTETSTRING((int)id.size(), (const unsigned char*)id.data()), hex("00F110"),
                                           int2bit(1, 28), hex("0926"), hex("0B"), hex("0037")));
  TIMER t("T", 5.0);
  t.start();
  for (;;) {
    // The result is the index of the branch taken: 0 the accept, 1 an event of the emulation, 2
    // the time-out. Events arrive on the same port as the accept and would block it at the head of
    // the queue, so they are taken and the loop goes round again. The timer is not restarted, so
    // events cannot prolong the wait.
    const size_t taken = kit::alt("MgmtRegistered_Tests register", {[&] { return HNBAP.receive(tr__HNBAP__HNBRegisterAccept()); },
                                                                     [&] { return HNBAP.receive(IUHEM__Event_template(ANY_VALUE)); },
                                                                     [&] { return t.timeout(); }});
    if (taken == 0) return;
    if (taken == 2) {
      TTCN_Runtime::setverdict(FAIL, "no HNB Register Accept");
      // Ends the test case here, so a normal return from this function means that the accept has
      // arrived.
      TTCN_Runtime::stop_execution();
    }
  }
}

static void tc_registered_hnb() {
  COMPONENT vc;
  f__init__statsd("VirtZUVOZ", vc, "127.0.0.1", mp_statsd_port, 5.0);
  TTCN_Runtime::connect_port(self, "STATSD_PROC", vc, "STATSD_PROC");
  Vexolan__CTRL__Adapter::f__ipa__ctrl__start__client("127.0.0.1", mp_ctrl_port);
  // Read before the registration, so that the 1 read afterwards can only come from it.
  check(f__ctrl__get__ctr(IPA_CTRL, "hnb", 0, "iuh:established") == -1, "an HNB's counter before any registration");
  // The reset has to come before the registration: the expectation at the end counts from here,
  // and a later reset would lose the increment.
  f__statsd__reset();

  register_hnb0();
  check(f__ctrl__get__ctr(IPA_CTRL, "hnb", 0, "iuh:established") == 1, "hnb 0 iuh:established is not 1");
  check(f__ctrl__get__ctr(IPA_CTRL, "hnb", 1, "iuh:established") == -1, "an absent HNB's counter does not read -1");

  Map_Params params(0);
  // The port must be mapped before the prompts are set and the first command is sent over it.
  TTCN_Runtime::map_port(self, "HNBGWVTY", SYSTEM_COMPREF, "HNBGWVTY", params);
  f__vty__set__prompts(HNBGWVTY);
  f__vty__transceive(HNBGWVTY, "enable");
  CharstringList names(NULL_VALUE);
  names[0] = "struct hnb_context";
  f__verify__talloc__count(HNBGWVTY, names, 1);

  StatsDExpects e(NULL_VALUE);
  // The least and the greatest value are both 1, so a second registration would fail this as much
  // as a missing one.
  e[0] = StatsDExpect("TTCN3.hnb.001-01-L2342-R11-S55-C1.iuh.established", "c", 1, 1);
  check((bool)f__statsd__expect(e, TRUE), "the registration's count");
  TTCN_Runtime::setverdict(PASS);
}

// FALSE tells the runtime that this module does not know the component type. Mgmt_CT also contains
// the adapter's and the checker's component types, whose ports are initialised through their own
// modules.
static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "System_CT") == 0) return TRUE;
  if (strcmp(component_type, "Mgmt_CT") != 0) return FALSE;
  Module_List::initialize_component("Vexolan_CTRL_Adapter", "CTRL_Adapter_CT", TRUE);
  Module_List::initialize_component("StatsD_Checker", "StatsD_ConnHdlr", TRUE);
  HNBGWVTY.activate_port();
  HNBAP.activate_port();
  RUA.activate_port();
  return TRUE;
}

// Only the VTY port is mapped to the system; HNBAP and RUA are connected to the emulation
// component and need no entry.
static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"Mgmt_CT", "HNBGWVTY", HNBGWVTY}}, component_type, port_name);
}

// The static local is built on the first call and lives until the program ends, so the returned
// reference stays valid.
static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&Vexolan__VTY__Functions::module_object, &Vexolan__CTRL__Adapter::module_object,
                               &Vexolan__CTRL__Functions::module_object, &StatsD__Checker::module_object,
                               &Iuh__Emulation::module_object, &HNBAP__Templates::module_object},
                              {{"mp_iuh_port", mp_iuh_port}, {"mp_ctrl_port", mp_ctrl_port}, {"mp_statsd_port", mp_statsd_port}},
                              {},
                              {{"tc_registered_hnb", tc_registered_hnb}},
                              NULL,
                              "Mgmt_CT"};
  return p;
}

// The last argument is NULL because this module starts no function of its own on another
// component.
MTC_PROGRAM_MODULE(program, init_comp_type, init_system_port, NULL)

}  // namespace MgmtRegistered__Tests
