// GatewayIuh_Tests: the fixture gateway's HNB and UE registration under the main controller,
// driven by the suite's own Iuh emulation (one per HNB, each its own association) and HNBAP
// templates. Each test case judges the gateway's answers by verdicts: an HNB registers; a second
// HNB of the same cell is rejected with the Cause IE alone; UEs register by IMSI and by TMSI with
// LAI; a UE registering before its HNB is rejected and the association stays up; an HNB
// de-registers and registers again on the same association.
//
// Module parameters (set by the test script): mp_gw_host, mp_gw_iuh_port.
#include "kit/alt.hh"
#include "tests/fixtures/mtc_program.hh"
#include "zuvoz/iuh/HNBAP_Templates.hh"
#include "zuvoz/iuh/Iuh_Emulation.hh"

#include <string>

namespace GatewayIuh__Tests {

using namespace Iuh__Emulation;
using namespace HNBAP__Templates;
using HNBAP__IEs::CauseRadioNetwork;

static const unsigned char module_checksum[] = {0x47, 0x61, 0x74, 0x65, 0x77, 0x61, 0x79, 0x49,
                                                0x75, 0x68, 0x5f, 0x54, 0x65, 0x73, 0x00, 0x01};
static const char module_name[] = "GatewayIuh_Tests";

static CHARSTRING mp_gw_host("127.0.0.1");
static INTEGER mp_gw_iuh_port(29169);

// --- The MTC: the clients of two HNBs' emulations ---------------------------------------------------

static HNBAP__PT Mtc__CT_component_HNBAP0("HNBAP0"), Mtc__CT_component_HNBAP1("HNBAP1");
static RUA__PT Mtc__CT_component_RUA0("RUA0"), Mtc__CT_component_RUA1("RUA1");
static HNBAP__PT* const HNBAP[2] = {&Mtc__CT_component_HNBAP0, &Mtc__CT_component_HNBAP1};
static RUA__PT* const RUA[2] = {&Mtc__CT_component_RUA0, &Mtc__CT_component_RUA1};

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "Mtc_CT") == 0) {
    for (int i = 0; i < 2; ++i) {
      HNBAP[i]->activate_port();
      RUA[i]->activate_port();
    }
    return TRUE;
  }
  return strcmp(component_type, "System_CT") == 0;
}

static OCTETSTRING text_octets(const std::string& s) {
  return OCTETSTRING((int)s.size(), (const unsigned char*)s.data());
}
static OCTETSTRING hex_octets(const char* hex) { return str2oct(CHARSTRING(hex)); }

// HNB i of the cell of HNB `cell` (0: LAC 2342, RAC 11, cell 1; 1: LAC 2343, RAC 12, cell 2), PLMN
// 001-01, SAC 55, identity "TTCN3-HNB-<i>".
static HNBAP__PDU_template register_request(int i, int cell) {
  return ts__HNBAP__HNBRegisterRequest(text_octets("TTCN3-HNB-" + std::to_string(i)), hex_octets("00F110"),
                                       int2bit(cell + 1, 28), cell == 0 ? hex_octets("0926") : hex_octets("0927"),
                                       cell == 0 ? hex_octets("0B") : hex_octets("0C"), hex_octets("0037"));
}

static void start_hnb(int i) {
  const std::string name = "HNB" + std::to_string(i) + "-Iuh";
  const COMPONENT emu(TTCN_Runtime::create_component("Iuh_Emulation", "Iuh_Emulation_CT", name.c_str(), NULL, TRUE));
  TTCN_Runtime::connect_port(self, HNBAP[i]->get_name(), emu, "HNBAP");
  TTCN_Runtime::connect_port(self, RUA[i]->get_name(), emu, "RUA");
  Iuh__conn__parameters p;
  p.remote__ip() = mp_gw_host;
  p.remote__sctp__port() = mp_gw_iuh_port;
  p.local__ip() = "127.0.0.1";
  p.local__sctp__port() = -1;
  start_main_(emu, p, CHARSTRING(name.c_str()));
}

// Waits up to 2 s on HNB i's port for `good` (pass) or `bad` (fail with `bad_text`); association
// events are consumed and the wait goes on.
static void await(int i, const HNBAP__PDU_template& good, const HNBAP__PDU_template& bad, const char* bad_text,
                  const char* timeout_text) {
  TIMER t("T", 2.0);
  t.start();
  HNBAP__PT& port = *HNBAP[i];
  for (;;) {
    const size_t taken = kit::alt("GatewayIuh_Tests await", {[&] { return port.receive(good); },
                                                            [&] { return port.receive(bad); },
                                                            [&] { return port.receive(IUHEM__Event_template(ANY_VALUE)); },
                                                            [&] { return t.timeout(); }});
    switch (taken) {
      case 0: TTCN_Runtime::setverdict(PASS); return;
      case 1: TTCN_Runtime::setverdict(FAIL, bad_text); return;
      case 2: continue;
      default: TTCN_Runtime::setverdict(FAIL, timeout_text); return;
    }
  }
}

static void hnb_register(int i, int cell) {
  HNBAP[i]->send(register_request(i, cell));
  await(i, tr__HNBAP__HNBRegisterAccept(), tr__HNBAP__HNBRegisterReject(), "Rx HNB Register Reject while expecting accept",
        "Timeout waiting for HNB Register response");
}

static UE__Identity_template imsi() {
  UE__Identity_template u;
  u.iMSI() = hex_octets("00011032547698F0");
  return u;
}

static UE__Identity_template tmsi_lai() {
  UE__Identity_template u;
  u.tMSILAI().tMSI() = oct2bit(hex_octets("C0000001"));
  u.tMSILAI().lAI().pLMNID() = hex_octets("00F110");
  u.tMSILAI().lAI().lAC() = hex_octets("2342");
  return u;
}

static void ue_register(int i, const UE__Identity_template& ue, bool expect_reject) {
  HNBAP[i]->send(ts__HNBAP__UERegisterRequest(ue));
  if (expect_reject)
    await(i, tr__HNBAP__UERegisterReject(ue), tr__HNBAP__UERegisterAccept(ue), "Rx UE Register Accept while expecting reject",
          "Timeout waiting for UE Register response");
  else
    await(i, tr__HNBAP__UERegisterAccept(ue), tr__HNBAP__UERegisterReject(ue), "Rx UE Register Reject while expecting accept",
          "Timeout waiting for UE Register response");
}

// --- Test cases ----------------------------------------------------------------------------------

static void tc_hnb_register() {
  start_hnb(0);
  hnb_register(0, 0);
}

// HNB 1 claims HNB 0's cell: the reject carries exactly one IE, the Cause.
static void tc_hnb_register_duplicate() {
  start_hnb(0);
  start_hnb(1);
  hnb_register(0, 0);
  HNBAP[1]->send(register_request(1, 0));
  await(1, ts__HNBAP__HNBRegisterReject(ts__HnbapCause(CauseRadioNetwork::unspecified)), tr__HNBAP__HNBRegisterReject(),
        "Rx HNB Register Reject with more than the Cause IE", "Timeout waiting for HNB Register response");
  // HNB 1 of its own cell is served on the same association.
  hnb_register(1, 1);
}

static void tc_ue_register_imsi() {
  start_hnb(0);
  hnb_register(0, 0);
  ue_register(0, imsi(), false);
}

static void tc_ue_register_tmsi_lai() {
  start_hnb(0);
  hnb_register(0, 0);
  ue_register(0, tmsi_lai(), false);
}

// Rejected before the HNB registers; the association stays and the HNB then registers on it.
static void tc_ue_register_before_hnb_register() {
  start_hnb(0);
  ue_register(0, imsi(), true);
  hnb_register(0, 0);
  ue_register(0, imsi(), false);
}

static void tc_hnb_reregister_reuse_sctp_assoc() {
  start_hnb(0);
  hnb_register(0, 0);
  HNBAP[0]->send(ts__HNBAP__HNBDe__Register(ts__HnbapCause(CauseRadioNetwork::unspecified)));
  hnb_register(0, 0);
  hnb_register(0, 0);
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&Iuh__Emulation::module_object, &HNBAP__Templates::module_object},
                              {{"mp_gw_host", mp_gw_host}, {"mp_gw_iuh_port", mp_gw_iuh_port}},
                              {},
                              {{"tc_hnb_register", tc_hnb_register},
                               {"tc_hnb_register_duplicate", tc_hnb_register_duplicate},
                               {"tc_ue_register_imsi", tc_ue_register_imsi},
                               {"tc_ue_register_tmsi_lai", tc_ue_register_tmsi_lai},
                               {"tc_ue_register_before_hnb_register", tc_ue_register_before_hnb_register},
                               {"tc_hnb_reregister_reuse_sctp_assoc", tc_hnb_reregister_reuse_sctp_assoc}}};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, NULL)

}  // namespace GatewayIuh__Tests
