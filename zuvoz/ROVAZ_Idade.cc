/*
 * Tests an HNB gateway by playing the peers around it: HNBs, MSC and SGSN links, an MGW, a UPF, a
 * StatsD server and a VTY user. A TC_ body chooses its settings (often g_num_hnbs, sometimes
 * g_ran_ops or g_statd_timeout), runs f_init, which starts the emulations from those settings,
 * then does its own steps and ends in f_shutdown_helper. Steps on a subscriber connection run as
 * f_tc_ functions on ConnHdlr components, which get their parameters from f_TestHdlrParams and are
 * waited for until done. State shared between steps sits in the test__CT_component_ variables,
 * which init_comp_type resets; expected counter values are kept there too and compared with the
 * gateway's on request. The tail of the code registers parameters, functions, test cases and the
 * control part's order with the runtime.
 */
#include "ROVAZ_Idade.hh"

#include "kit/alt.hh"
#include "kit/default_altstep.hh"
#include "kit/hand_written_module.hh"
#include "kit/log_text.hh"
#include "kit/module_functions.hh"
#include "kit/module_value.hh"
#include "kit/test_module.hh"
#include "platform/GSM_Types/GSM_Types.hh"
#include "platform/L3_Common/L3_Common.hh"
#include "platform/L3_Templates/L3_Templates.hh"
#include "platform/MGCP/MGCP_Emulation.hh"
#include "platform/MGCP/MGCP_Templates.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/Mutex/Mutex.hh"
#include "platform/RANAP/RANAP_CodecPort.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/SCCP/SCCP_Templates.hh"
#include "platform/StatsD/StatsD_Checker.hh"
#include "platform/TCCConversion_Functions/TCCConversion_Functions.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Adapter.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "platform/Vexolan_VTY_Functions/Vexolan_VTY_Functions.hh"
#include "zuvoz/iuh/HNBAP_Templates.hh"
#include "zuvoz/pfcp/PFCP_Emulation.hh"
#include "zuvoz/pfcp/PFCP_Templates.hh"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ROVAZ__Idade {

using kit::text_of;
using RANAP__PDU__Descriptions::RANAP__PDU;
using RANAP__PDU__Descriptions::RANAP__PDU_template;
using TELNETasp__PortType::TELNETasp__PT;
using namespace Vexolan__VTY__Functions;

// The name in source locations, in the failures passed to f__shutdown, in both test case frames
// and in the module object; it has to be one and the same string in these places.
static const char module_name[] = "ROVAZ_Idade";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x52, 0x4f, 0x56, 0x41, 0x5a, 0x5f, 0x49, 0x64,
                                                0x61, 0x64, 0x65, 0x00, 0x01, 0x00, 0x00, 0x00};

// --- Module parameters, constants, the component's members ---------------------------------------

CHARSTRING mp__hnodeb__ip, mp__zuvoz__ip, mp__local__statsd__ip, mp__statsd__prefix, mp__mgw__ip,
    mp__pfcp__ip__local, mp__pfcp__ip__remote, mp__pfcp__upf__node__id;
// mp__hnodeb__port is a base and not one port: f_init_hnodeb adds the HNB's index to it.
INTEGER mp__hnodeb__port, mp__zuvoz__iuh__port, mp__zuvoz__ctrl__port, mp__local__statsd__port, mp__mgw__port,
    mp__zuvoz__timer__x31;
// Indexed by CN index, as g_cn is: MSC n at n and SGSN n at 4 + n. A configuration with one MSC
// and one SGSN therefore needs an entry at index 4 as well as at 0. The default is an empty list,
// with which f_cn_nr_init cannot bring up a link.
RAN__Adapter::RAN__Configurations mp__cn__cfg;
// The first switches on the wait for the PFCP association and the UPF part of the PS tests; the
// second lets f_shutdown_helper check the gateway's ASN.1 memory.
BOOLEAN mp__enable__pfcp__tests, mp__validate__talloc__asn1;

// The macro's value is written through the prefixed name, const_ or template_, and read through
// the bare one, as with const_NUM__MSC and NUM__MSC. The values below are assigned in
// pre_init_module, those of the function defaults in post_init_module, so neither may be read
// while static objects are being constructed.
KIT_MODULE_VALUE(const_, INTEGER, NUM__MSC)
KIT_MODULE_VALUE(const_, INTEGER, NUM__SGSN)
KIT_MODULE_VALUE(const_, INTEGER, FIRST__MSC__IDX)
KIT_MODULE_VALUE(const_, INTEGER, FIRST__SGSN__IDX)
KIT_MODULE_VALUE(const_, INTEGER, NUM__HNB)
KIT_MODULE_VALUE(const_, RAN__Emulation::RanOps, MSC__RanOps)
KIT_MODULE_VALUE(const_, CounterNameVals, counternames__hnb)
KIT_MODULE_VALUE(const_, CounterNameVals, counternames__cnpool)

RAN__Adapter::RAN__Adapter test__CT_component_g__cn[NUM_CN_];
// The cell each HNB registers with. f_init fills the entries, so a test that wants another
// identity has to change its entry after f_init and before registering. Handlers get a copy when
// they are started.
HnbConfig test__CT_component_g__hnb__cfg[NUM_HNB_];
// The Iuh emulation of HNB i, with the RUA emulation on top of it at the same index of vc_RUA.
// f_drop_hnodeb kills the pair and f_init_hnodeb puts a new pair into the same slots.
COMPONENT test__CT_component_vc__Iuh[NUM_HNB_];
COMPONENT test__CT_component_vc__RUA[NUM_HNB_];
PORT_ARRAY<Iuh__Emulation::HNBAP__PT, NUM_HNB_, 0> test__CT_component_HNBAP;
// How many HNBs f_init configures and starts, so it has to be set before f_init. It is 2 when the
// component is initialised; the pool tests leave it there, and many of the others set 1.
INTEGER test__CT_component_g__num__hnbs;
COMPONENT test__CT_component_vc__MGCP;
TELNETasp__PT test__CT_component_HNBGWVTY("HNBGWVTY");
TELNETasp__PT test__CT_component_STPVTY("STPVTY");
COMPONENT test__CT_component_vc__STATSD;
COMPONENT test__CT_component_vc__PFCP;
// The 45 s here is only the timer's own default: f_init starts it with its guard_timeout argument.
TIMER test__CT_component_T__guard("T_guard", 45.0);
// Handed to the StatsD checker once, when f_init starts it, so a test that needs longer waits sets
// this before f_init.
FLOAT test__CT_component_g__statd__timeout;
// "msc" or "sgsn": the node kind the snapshot in g_ctr_cn belongs to. f_ctrs_cn_init sets both
// together, and f_ctrs_cn_verify depends on their agreeing.
CHARSTRING test__CT_component_g__ctr__cn__node__name;
// What the gateway's counters are expected to read, not what they read now. It starts as a
// snapshot, the add functions move it, and the verify function compares the gateway against it.
// The HNB list below works the same way.
CounterNameValsList test__CT_component_g__ctr__cn;
CounterNameValsList test__CT_component_g__ctr__hnb;
// The pattern for the CN links' callbacks and behaviour. f_cn_nr_init copies it for each link it
// brings up, so a change takes effect only for links started afterwards; tests make theirs before
// f_init.
RAN__Emulation::RanOps test__CT_component_g__ran__ops;
COMPONENT test__CT_component_vc__mutex__disp;

// The functions' defaults, given their values at post-initialisation.
KIT_MODULE_VALUE(const_, INTEGER, f__cn__idx_cn__nr_defval)
KIT_MODULE_VALUE(const_, CHARSTRING, f__init__vty_id_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__pfcp__wait__assoc__setup__req_fail__timeout_defval)
KIT_MODULE_VALUE(const_, CHARSTRING, f__init_id_defval)
KIT_MODULE_VALUE(const_, FLOAT, f__init_guard__timeout_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__init_nr__msc_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__init_nr__sgsn_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__init_start__hnb_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__TestHdlrParams_ps__domain_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__TestHdlrParams_expect__separate__sccp__cr_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__TestHdlrParams_tx__sccp__cr__data__len_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__TestHdlrParams_expect__compl__l3__success_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__TestHdlrParams_cn__nr_defval)
KIT_MODULE_VALUE(template_, RANAP__IEs::Cause_template, f__TestHdlrParams_rab__rel__cause_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__hnbap__hnb__register_hnb__idx_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__hnbap__hnb__register_expect__reject_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__hnbap__ue__register_hnb__idx_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__hnbap__ue__register_expect__reject_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__hnb__init_hnb__start_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__hnb__init_hnb__count_defval)
KIT_MODULE_VALUE(const_, CounterNameVals, f__ctrs__hnb__init_counternames_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__hnb__expect_val_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__hnb__add_val_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__vty__set__sccp__max__optional__data_val_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__gen__one__compl__l3_ps__nri_defval)
KIT_MODULE_VALUE(template_, ro__MobileIdentityLV_template, f__gen__compl3__by__domain_mis_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__cn__init_cn__count_defval)
KIT_MODULE_VALUE(const_, CounterNameVals, f__ctrs__cn__init_counternames_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__cn__add_val_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__ctrs__cn__expect_val_defval)
KIT_MODULE_VALUE(template_, CHARSTRING_template, f__TC__cnpool__compl__l3_inc__countername_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__TC__cnpool__compl__l3_expect__compl__l3__success_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__TC__cnpool__compl__l3__list_expect__compl__l3__success_defval)
KIT_MODULE_VALUE(const_, INTEGER, f__vty__add__sccp__addr_cs7__nr_defval)

namespace {

// These are second names for the same objects and not copies: a write through g_cn or vc_Iuh is a
// write to the component's member, which init_comp_type later clears.
RAN__Adapter::RAN__Adapter* const g_cn = test__CT_component_g__cn;
HnbConfig* const g_hnb_cfg = test__CT_component_g__hnb__cfg;
COMPONENT* const vc_Iuh = test__CT_component_vc__Iuh;
COMPONENT* const vc_RUA = test__CT_component_vc__RUA;
PORT_ARRAY<Iuh__Emulation::HNBAP__PT, NUM_HNB_, 0>& HNBAP = test__CT_component_HNBAP;
INTEGER& g_num_hnbs = test__CT_component_g__num__hnbs;
COMPONENT& vc_MGCP = test__CT_component_vc__MGCP;
TELNETasp__PT& HNBGWVTY = test__CT_component_HNBGWVTY;
TELNETasp__PT& STPVTY = test__CT_component_STPVTY;
COMPONENT& vc_STATSD = test__CT_component_vc__STATSD;
COMPONENT& vc_PFCP = test__CT_component_vc__PFCP;
TIMER& T_guard = test__CT_component_T__guard;
FLOAT& g_statd_timeout = test__CT_component_g__statd__timeout;
CounterNameValsList& g_ctr_hnb = test__CT_component_g__ctr__hnb;
RAN__Emulation::RanOps& g_ran_ops = test__CT_component_g__ran__ops;
COMPONENT& vc_mutex_disp = test__CT_component_vc__mutex__disp;
// This port and the next belong to the modules of the base component types. test_CT has them
// because init_comp_type initialises those bases along with it.
IPA__Emulation::IPA__CTRL__PT& IPA_CTRL = Vexolan__CTRL__Adapter::CTRL__Adapter__CT_component_IPA__CTRL;
PFCP__Emulation::PFCPEM__PT& PFCP = PFCP__Emulation::PFCP__ConnHdlr_component_PFCP;

using kit::log_user;

std::string str(const INTEGER& i) { return std::to_string((long long)i.get_long_long_val()); }

// An index of one of the component's arrays, checked as the runtime checks its own arrays.
int checked(const INTEGER& i, int size, const char* array) {
  // The value is compared as a long long before it is narrowed, so a large index cannot wrap into
  // the valid range. For an array of size 2, indexes 0 and 1 pass, while -1 and 2 end in
  // TTCN_error, which does not return.
  const long long n = i.get_long_long_val();
  if (n < 0 || n >= size) TTCN_error("Index overflow when accessing %s: %lld (size %d).", array, n, size);
  return (int)n;
}

CHARSTRING testcase_name() { return TTCN_Runtime::get_testcasename(); }

// Supplies this module's two RUA callbacks. Neither contributes anything to a connection: one
// answers the null component, the other answers no reply. f_init uses one such set for its HNBs,
// and TC_hnb_disconnected_timeout builds another when it brings its HNB back.
RUA__Emulation::RuaOps iuh_rua_ops() {
  RUA__Emulation::RuaOps ops;
  ops.create__cb() = RUA__Emulation::RanapCreateCallback(&IuhRanapCreateCallback);
  ops.unitdata__cb() = RUA__Emulation::RanapUnitdataCallback(&IuhRanapUnitdataCallback);
  return ops;
}

// The registration waits: the outcome the test expects, the other one, any association event
// (taken, the wait goes on), any other HNBAP PDU (an Error Indication: it would block the queue,
// so the wait fails at once with it), the timer.
enum RegistrationBranch { REG_ACCEPT, REG_REJECT, REG_EVENT, REG_OTHER, REG_TIMEOUT };

// The branches below stand in the order of RegistrationBranch, because the index that comes back
// is cast to it; a branch added or moved here has to move in the enum too. The specific accept and
// reject templates come ahead of the one that takes an arbitrary HNBAP PDU, which would otherwise
// swallow them. `other` is filled only when that general branch is taken.
RegistrationBranch await_registration(Iuh__Emulation::HNBAP__PT& port, const HNBAP__PDU__Descriptions::HNBAP__PDU_template& accept,
                                      const HNBAP__PDU__Descriptions::HNBAP__PDU_template& reject, TIMER& T,
                                      HNBAP__PDU__Descriptions::HNBAP__PDU& other) {
  // The caller has started T before the call and it is not restarted here, so a stream of
  // association events does not lengthen the wait.
  for (;;) {
    const size_t taken = kit::alt("file ROVAZ_Idade, a registration wait",
                                  {[&] { return port.receive(accept); }, [&] { return port.receive(reject); },
                                   [&] { return port.receive(Iuh__Emulation::IUHEM__Event_template(ANY_VALUE)); },
                                   [&] { return port.receive(HNBAP__PDU__Descriptions::HNBAP__PDU_template(ANY_VALUE), &other); },
                                   [&] { return T.timeout(); }});
    if (taken == REG_EVENT || taken > REG_TIMEOUT) continue;  // an event, or a default took the event
    return (RegistrationBranch)taken;
  }
}

// Turns the outcome into a verdict and returns; it does not end the test. A TTCN-3 verdict can
// only get worse, so a fail set here survives the PASS that f_shutdown_helper sets later, while
// the remaining steps still run.
void registration_verdict(RegistrationBranch b, bool expect_reject, const char* what,
                          const HNBAP__PDU__Descriptions::HNBAP__PDU& other) {
  const std::string w = what;
  switch (b) {
  case REG_ACCEPT:
    if (expect_reject)
      TTCN_Runtime::setverdict(FAIL, ("Rx " + w + " Register Accept while expecting reject").c_str());
    else
      TTCN_Runtime::setverdict(PASS);
    break;
  case REG_REJECT:
    if (expect_reject)
      TTCN_Runtime::setverdict(PASS);
    else
      TTCN_Runtime::setverdict(FAIL, ("Rx " + w + " Register Reject while expecting accept").c_str());
    break;
  // The one case in which `other` holds a message, and so the only place where its text may be
  // taken.
  case REG_OTHER:
    TTCN_Runtime::setverdict(FAIL,
                             ("unexpected HNBAP while waiting for " + w + " Register response: " + text_of(other)).c_str());
    break;
  // In practice the time-out: await_registration keeps association events to itself and does not
  // answer REG_EVENT.
  default:
    TTCN_Runtime::setverdict(FAIL, ("Timeout waiting for " + w + " Register response").c_str());
  }
}

}  // namespace

// --- The callbacks and the guard --------------------------------------------------------------------

INTEGER f__cn__idx(const BOOLEAN& is_ps, const INTEGER& cn_nr) {
  // SGSN numbers follow the MSC block: with FIRST_SGSN_IDX at 4, MSC 1 is index 1 and SGSN 1 is
  // index 5. The number is not checked against its own domain, so MSC 4 would give the slot of
  // SGSN 0. Callers pass the result through checked(), which guards the array bounds only.
  return is_ps ? FIRST__SGSN__IDX + cn_nr : FIRST__MSC__IDX + cn_nr;
}

// The CN links' usual answer to connectionless RANAP: log it and send nothing back, which the
// omitted template stands for. A test whose gateway must get an answer, such as one to a RESET,
// puts its own callback into g_ran_ops before f_init.
RANAP__PDU_template MSC__UnitdataCallback(const RANAP__PDU& ranap) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "MSC_UnitdataCallback");
  log_user("MSC_UnitdataCallback: Ignoring RANAP msg: " + text_of(ranap));
  return RANAP__PDU_template(OMIT_VALUE);
}

// Answers the null component, so a connection arriving from the gateway's side is given no handler
// here; in these tests the handler opens the connection from the HNB.
COMPONENT IuhRanapCreateCallback(const BITSTRING&, const RUA__IEs::CN__DomainIndicator&, const CHARSTRING&) {
  log_user("CreateCallback");
  return COMPONENT(NULL_COMPREF);
}

// The omitted template means that nothing is sent back.
RANAP__PDU_template IuhRanapUnitdataCallback(const RANAP__PDU&) {
  log_user("UnitdataCallback");
  return RANAP__PDU_template(OMIT_VALUE);
}

// Made a default by f_init, so it is tried whenever a wait of the test component finds nothing of
// its own, which is how a stuck wait ends. Any answer but ALT_YES is passed on, so that the
// runtime goes on waiting. The verdict is set before stop_execution, which unwinds out of the
// function; that is why nothing is returned after it.
alt_status as__Tguard_instance() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_ALTSTEP, "as_Tguard");
  const alt_status s = T_guard.timeout();
  if (s != ALT_YES) return s;
  TTCN_Runtime::setverdict(FAIL, "Timeout of T_guard");
  TTCN_Runtime::stop_execution();
}
// The plain call and the activation as a default, both around the one instance function.
// pre_init_module hands all three to the runtime's altstep table.
void as__Tguard() { kit::run_altstep("as_Tguard", as__Tguard_instance); }
DEFAULT activate_as__Tguard() { return kit::activate("as_Tguard", as__Tguard_instance); }

// --- The set-up ---------------------------------------------------------------------------------------

void f__init__vty(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init_vty");
  // Makes the call repeatable: with the port mapped already, the prompts are set and the session
  // is enabled, and nothing is sent again.
  if (HNBGWVTY.check_port_state("Mapped")) return;
  Map_Params params(0);
  TTCN_Runtime::map_port(self, HNBGWVTY.get_name(), SYSTEM_COMPREF, "HNBGWVTY", params);
  f__vty__set__prompts(HNBGWVTY);
  // The privileged mode is needed for the configuration commands that later steps send on this
  // port.
  f__vty__transceive(HNBGWVTY, "enable");
}

void f__init__vty__stp() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init_vty_stp");
  // The same guard as for the gateway's VTY. This port is used by the one test that stops the
  // gateway's ASP in the STP, which maps it after f_init.
  if (STPVTY.check_port_state("Mapped")) return;
  Map_Params params(0);
  TTCN_Runtime::map_port(self, STPVTY.get_name(), SYSTEM_COMPREF, "STPVTY", params);
  // The STP's prompt carries its own host name, so it is named here, whereas the gateway's port
  // uses the default.
  f__vty__set__prompts(STPVTY, "VexoSTP");
  f__vty__transceive(STPVTY, "enable");
}

// Runs one command in the STP's node for the gateway's ASP, such as "shutdown" or "no shutdown".
// STPVTY must be mapped first. The node path names the ASP together with its ports, so it has to
// agree with the STP's configuration.
void f__vty__stp__zuvoz__asp__cmd(const CHARSTRING& cmd) {
  CharstringList nodes(NULL_VALUE);
  nodes[0] = "cs7 instance 0";
  nodes[1] = "asp zuvoz0-0 2906 2905 m3ua";
  f__vty__config2(STPVTY, nodes, cmd);
}

// Starts the MGW's end of MGCP as one component shared by the handlers of the test case;
// f_start_handler_create connects each of them to it.
void f__init__mgcp(const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init_mgcp");
  const CHARSTRING name = id + "-MGCP";
  MGCP__Emulation::MGCPOps ops;
  ops.create__cb() = MGCP__Emulation::MGCPCreateCallback(&MGCP__Emulation::ExpectedCreateCallback);
  ops.unitdata__cb() = MGCP__Emulation::MGCPUnitdataCallback(&MGCP__Emulation::DummyUnitdataCallback);
  const MGCP__Emulation::MGCP__conn__parameters pars(mp__zuvoz__ip, -1, mp__mgw__ip, mp__mgw__port, FALSE);
  // The component is created, its port mapped, and only then is its main function started, so that
  // it does not run on an unmapped port. The last argument makes it an alive component, which
  // outlasts the function it runs.
  vc_MGCP = TTCN_Runtime::create_component("MGCP_Emulation", "MGCP_Emulation_CT", (const char*)name, NULL, TRUE);
  Map_Params params(0);
  TTCN_Runtime::map_port(vc_MGCP, "MGCP", SYSTEM_COMPREF, "MGCP_CODEC_PT", params);
  MGCP__Emulation::start_main_(vc_MGCP, ops, pars, name);
}

// Reads the gateway's gauge for UPF 0, with the default prefix "TTCN3.upf.0.pfcp_associated". A
// gauge the snapshot has no value for counts as not associated, just as a 0 does. STATSD_PROC has
// to be connected to the checker during the call.
BOOLEAN f__statsd__pfcp__associated() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_statsd_pfcp_associated");
  StatsD__Types::StatsDMetricKeys keys(NULL_VALUE);
  keys[0] = StatsD__Types::ts__StatsDMetricKey(mp__statsd__prefix + "upf.0.pfcp_associated", "g").valueof();
  const StatsD__Types::StatsDMetrics m = StatsD__Checker::f__statsd__snapshot(keys, FALSE);
  return m[0].val().ispresent() && m[0].val()() == 1;
}

// The gateway's Association Setup Request, answered with this run's recovery time stamp (the
// one the emulation's heartbeats carry). Anything else broadcast meanwhile is logged and the wait
// goes on; only the timer fails it.
//
// A request that reached the emulation before this subscription was answered by the emulation
// itself: the gateway is then associated and sends no other. So, where the StatsD checker is at
// hand (the set-up's wait), the association gauge is read again every second, and once it reads
// 1 the wait is over; otherwise such a test case would wait the whole 16 s and fail.
void f__pfcp__wait__assoc__setup__req(const BOOLEAN& fail_timeout) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_pfcp_wait_assoc_setup_req");
  // T bounds the whole wait. T_gauge only paces the reading of the gauge and is started again
  // after each reading that is not 1.
  TIMER T("T", 16.0);
  TIMER T_gauge("T_gauge", 1.0);
  // f_init_pfcp connects this port before it calls here. A caller without that connection waits
  // for the request alone, since the gauge branch below then does not fire.
  const bool gauge = StatsD__Checker::StatsD__ConnHdlr_component_STATSD__PROC.check_port_state("Connected");
  // The request is not addressed to a subscriber of the emulation, so this component asks for the
  // broadcast messages, and gives that up again at the end.
  PFCP__Emulation::f__PFCPEM__subscribe__bcast();
  T.start();
  if (gauge) T_gauge.start();
  const PFCP__Types::PDU__PFCP_template req_tmpl = PFCP__Templates::tr__PFCP__Assoc__Setup__Req();
  for (;;) {
    PFCP__Types::PDU__PFCP pdu;
    // The request's template stands before the general one, so that the awaited message is not
    // logged as noise. An index beyond the fourth branch means that a default took the event; none
    // of the ifs below applies then, and the loop waits again.
    const size_t taken =
        kit::alt("file ROVAZ_Idade, f_pfcp_wait_assoc_setup_req",
                 {[&] { return PFCP.receive(req_tmpl, &pdu); },
                  [&] { return PFCP.receive(PFCP__Types::PDU__PFCP_template(ANY_VALUE), &pdu); }, [&] { return T.timeout(); },
                  [&] { return gauge ? T_gauge.timeout() : ALT_NO; }});
    if (taken == 3) {
      if (!f__statsd__pfcp__associated()) {
        // A TTCN-3 timer fires once per start. Without this restart the gauge would be read a
        // single time and a later association would go unnoticed.
        T_gauge.start();
        continue;
      }
      log_user("The gateway is associated with the UPF already (the emulation answered its request)");
      TTCN_Runtime::setverdict(PASS);
      break;
    }
    if (taken == 0) {
      // The response repeats the request's sequence number, by which PFCP pairs a response with
      // its request.
      PFCP__Types::PDU__PFCP_template resp = PFCP__Templates::ts__PFCP__Assoc__Setup__Resp(
          pdu.sequence__number(), PFCP__Templates::ts__PFCP__Node__ID__fqdn(mp__pfcp__upf__node__id),
          PFCP__Templates::ts__PFCP__Cause(PFCP__Templates::e__PFCP__Cause::REQUEST__ACCEPTED),
          PFCP__Emulation::f__PFCPEM__get__recovery__timestamp());
      // The UPF's feature flags are added to the finished template from the emulation, so that
      // what is announced here is what the emulation itself announces.
      resp.message__body().pfcp__association__setup__response().up__function__features() =
          PFCP__Emulation::f__PFCPEM__up__function__features();
      PFCP.send(resp);
      TTCN_Runtime::setverdict(PASS);
      break;
    }
    if (taken == 1) {
      log_user("Ignoring a PFCP message while waiting for " + text_of(req_tmpl) + ": " + text_of(pdu));
      continue;
    }
    if (taken == 2) {
      const std::string reason = "Timeout waiting for PFCP " + text_of(req_tmpl);
      // With fail_timeout the shutdown ends the test case right here. Without it the reason is
      // only logged, no verdict is set, and the clean-up below still runs.
      if (fail_timeout)
        Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(__LINE__), VERDICTTYPE(FAIL),
                                   CHARSTRING(reason.c_str()));
      log_user(reason);
      break;
    }
  }
  // Reached after the gauge, after the answered request and after a tolerated time-out. The
  // subscription is dropped so that later broadcasts do not pile up for a component that no longer
  // reads them.
  T.stop();
  T_gauge.stop();
  PFCP__Emulation::f__PFCPEM__unsubscribe__bcast();
}

void f__init__pfcp(const CHARSTRING& id) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init_pfcp");
  const CHARSTRING name = id + "-PFCP";
  const PFCP__Emulation::PFCP__Emulation__Cfg cfg(mp__pfcp__ip__local, PFCP__Emulation::PFCP__PORT, mp__pfcp__ip__remote,
                                                  PFCP__Emulation::PFCP__PORT, PFCP__Emulation::PFCP__Role::UPF);
  // Started even when PFCP tests are disabled, because f_start_handler_create connects the PFCP
  // ports of each handler to this component whatever the setting.
  vc_PFCP = TTCN_Runtime::create_component("PFCP_Emulation", "PFCP_Emulation_CT", (const char*)name, NULL, TRUE);
  PFCP__Emulation::start_main_(vc_PFCP, cfg);
  if (!mp__enable__pfcp__tests) return;
  // Needs vc_STATSD, so f_init has to start the StatsD checker before it calls this function. The
  // connection lives only as long as the association check and is undone at the end.
  TTCN_Runtime::connect_port(self, "STATSD_PROC", vc_STATSD, "STATSD_PROC");
  // An association left standing makes the gateway send no new request, so the wait is skipped
  // when the gauge already reads 1.
  if (!f__statsd__pfcp__associated()) {
    TTCN_Runtime::connect_port(self, "PFCP", vc_PFCP, "CLIENT");
    TTCN_Runtime::connect_port(self, "PFCP_PROC", vc_PFCP, "CLIENT_PROC");
    f__pfcp__wait__assoc__setup__req(TRUE);
    // The test component takes part in PFCP only for the set-up; from here on the handlers are the
    // emulation's clients.
    TTCN_Runtime::disconnect_port(self, "PFCP", vc_PFCP, "CLIENT");
    TTCN_Runtime::disconnect_port(self, "PFCP_PROC", vc_PFCP, "CLIENT_PROC");
  }
  TTCN_Runtime::disconnect_port(self, "STATSD_PROC", vc_STATSD, "STATSD_PROC");
}

void f__init__hnodeb(const CHARSTRING& id, const INTEGER& hnb_idx, const RUA__Emulation::RuaOps& rua_ops) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init_hnodeb");
  const int i = checked(hnb_idx, NUM_HNB_, "vc_Iuh");
  // The names build on one another: id "X" and index 1 give "X-Iuh1" for the Iuh component and
  // "X-Iuh1-RUA" for the RUA one.
  const CHARSTRING iuh_id = id + "-Iuh" + str(hnb_idx).c_str();
  const CHARSTRING rua_id = iuh_id + "-RUA";
  // The local port moves with the index so that two HNBs do not share one: a configured base of
  // 30000 gives HNB 1 port 30001.
  const Iuh__Emulation::Iuh__conn__parameters pars(mp__zuvoz__ip, mp__zuvoz__iuh__port, mp__hnodeb__ip,
                                                   mp__hnodeb__port + hnb_idx);
  vc_Iuh[i] = TTCN_Runtime::create_component("Iuh_Emulation", "Iuh_Emulation_CT", (const char*)iuh_id, NULL, TRUE);
  // Both links, HNBAP to this component and RUA between the two emulations, are made before either
  // main function starts. A message the gateway sends early thus finds its way to a reader.
  TTCN_Runtime::connect_port(self, HNBAP[i].get_name(), vc_Iuh[i], "HNBAP");
  vc_RUA[i] = TTCN_Runtime::create_component("RUA_Emulation", "RUA_Emulation_CT", (const char*)rua_id, NULL, TRUE);
  TTCN_Runtime::connect_port(vc_RUA[i], "RUA", vc_Iuh[i], "RUA");
  Iuh__Emulation::start_main_(vc_Iuh[i], pars, iuh_id);
  RUA__Emulation::start_main_(vc_RUA[i], rua_ops, rua_id);
}

// Killing a component takes its connections with it; what is left of them is disconnected, so
// that the same index can be brought up again.
void f__drop__hnodeb(const INTEGER& hnb_idx) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_drop_hnodeb");
  const int i = checked(hnb_idx, NUM_HNB_, "vc_Iuh");
  // No HNBAP De-Register goes out first, so to the gateway this is an HNB that simply disappears.
  // TC_hnb_disconnected_timeout is built on that.
  vc_Iuh[i].kill();
  vc_RUA[i].kill();
  TTCN_Runtime::disconnect_port(self, HNBAP[i].get_name(), vc_Iuh[i], "HNBAP");
  TTCN_Runtime::disconnect_port(vc_RUA[i], "RUA", vc_Iuh[i], "RUA");
}

void f__start__hnbs() {
  // Registers the HNBs one after another, each expected to be accepted. A failed registration sets
  // the verdict but does not keep the next HNB from trying.
  for (int i = 0; i < (int)g_num_hnbs; ++i) f__hnbap__hnb__register(i);
}

void f__cn__nr__init(const BOOLEAN& is_ps, const INTEGER& cn_nr) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_cn_nr_init");
  // Works on a copy, because the domain is set per link: writing it into g_ran_ops would carry one
  // link's domain over to the next.
  RAN__Emulation::RanOps ops = g_ran_ops;
  ops.ps__domain() = is_ps;
  const int idx = checked(f__cn__idx(is_ps, cn_nr), NUM_CN_, "g_cn");
  // For example "ZUVOZ_Test.sgsn0" for the first SGSN link. The number in the name counts within
  // the domain, while idx below counts over both.
  const CHARSTRING id = CHARSTRING("ZUVOZ_Test.") + (is_ps ? "sgsn" : "msc") + str(cn_nr).c_str();
  // Read, not indexed for writing: a configuration the list lacks is an error, not a new entry.
  const RAN__Adapter::RAN__Configurations& cfgs = mp__cn__cfg;
  RAN__Adapter::f__ran__adapter__init(g_cn[idx], cfgs[idx], id, ops);
  // Starting is a step of its own, after the adapter is initialised. f_init allows attaching at
  // the gateway only once the links have been through both.
  RAN__Adapter::f__ran__adapter__start(g_cn[idx]);
}

void f__vty__cnlink__allow__attach(TELNETasp__PT& pt, const BOOLEAN& is_ps, const BooleanList& allow_attach_list) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_vty_cnlink_allow_attach");
  // The configuration is read before configuration mode is entered, and only once; the loop
  // decides from this text which nodes exist.
  const CHARSTRING config = f__vty__transceive__ret(pt, "show running-config");
  const CHARSTRING kind = is_ps ? "sgsn" : "msc";
  f__vty__enter__config(pt);
  for (int i = 0; i < allow_attach_list.lengthof(); ++i) {
    const CHARSTRING node = kind + " " + std::to_string(i).c_str();
    // The node name is searched for with a newline on either side, so that it has to be a whole
    // line: "msc 1" is not found in "msc 10", nor in an indented line that mentions it.
    if (TCCConversion__Functions::f__strstr(config, CHARSTRING("\n") + node + "\n") < 0) {
      log_user(std::string((const char*)kind) + " " + std::to_string(i) + " is not configured, skipping");
      // A list longer than the gateway's set of links is therefore fine: f_init passes one entry
      // for each link number of the domain.
      continue;
    }
    f__vty__transceive(pt, node);
    f__vty__transceive(pt, allow_attach_list[i] ? "allow-attach" : "no allow-attach", FALSE);
    // Back to the configuration node, from which the next link's node is entered. The exit after
    // the loop then leaves configuration mode.
    f__vty__transceive(pt, "exit");
  }
  f__vty__transceive(pt, "exit");
}

void f__cn__idx__disconnect(const INTEGER& cn_idx) {
  // Takes the emulated link down without a word to the gateway, which has to learn of the loss by
  // itself. The slot in g_cn is not reused here.
  RAN__Adapter::f__ran__adapter__cleanup(g_cn[checked(cn_idx, NUM_CN_, "g_cn")]);
}

namespace {

// Sets the gateway's SCCP CR limit ("sccp max-optional-data", -1: "standard"); answers the
// gateway's refusal ("% ..."), empty when it took the command.
std::string set_sccp_limit(TELNETasp__PT& pt, const INTEGER& val) {
  // Any negative value selects the keyword, so -1 sends "sccp max-optional-data standard" and 100
  // sends "sccp max-optional-data 100".
  const CHARSTRING text = val < 0 ? CHARSTRING("standard") : CHARSTRING(str(val).c_str());
  f__vty__enter__config(pt);
  f__vty__transceive(pt, "cs7 instance 0");
  // The last argument lets the refusal come back as text, so that the caller decides: f_init only
  // logs it, while f_vty_set_sccp_max_optional_data fails the test.
  const CHARSTRING answer = f__vty__transceive__ret(pt, CHARSTRING("sccp max-optional-data ") + text, FALSE);
  const std::string out((const char*)answer, answer.lengthof());
  // Sent before the answer is looked at, so that the VTY has left configuration mode after a
  // refusal as well.
  f__vty__transceive(pt, "end");
  std::istringstream lines(out);
  // The answer may hold more than the refusal, so it is searched line by line, and the first line
  // that starts with "% " is the one returned.
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, 2, "% ") == 0) return line;
  return "";
}

}  // namespace

// The common set-up, in an order that matters. The guard comes first so that it covers the rest,
// and the StatsD checker precedes PFCP, which reads a gauge through it. The HNB emulations and CN
// links follow, then the MGW, and only then do the HNBs register. Settings the emulations are
// built from, g_num_hnbs, g_ran_ops and g_statd_timeout, must be in place before the call.
void f__init(const CHARSTRING& id, const FLOAT& guard_timeout, const INTEGER& nr_msc, const INTEGER& nr_sgsn,
             const BOOLEAN& start_hnb) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_init");
  // Started and made a default before anything that waits, so that a gateway or emulation that
  // does not answer ends the test case instead of hanging it.
  T_guard.start(guard_timeout);
  (void)activate_as__Tguard();
  // The dispatcher has to exist before handlers do: f_start_handler_create connects each new one
  // to it, for the locks the handlers hold around requests that cannot be told apart.
  vc_mutex_disp = Mutex::f__MutexDisp__start();
  StatsD__Checker::f__init__statsd("VirtZUVOZ", vc_STATSD, mp__local__statsd__ip, mp__local__statsd__port,
                                   g_statd_timeout);
  f__init__vty("VirtZUVOZ");
  // A test case that changed the CR limit and ended early (its guard) left it changed. A gateway
  // without the command keeps its limit where its configuration puts it: only the test cases
  // that change the limit need the command.
  const std::string refused = set_sccp_limit(HNBGWVTY, -1);
  // Only logged, unlike in f_vty_set_sccp_max_optional_data: here the command merely restores a
  // default.
  if (!refused.empty())
    log_user("the gateway has no \"sccp max-optional-data\" (" + refused + "): its CR limit stays as configured");
  Vexolan__CTRL__Adapter::f__ipa__ctrl__start__client(mp__zuvoz__ip, mp__zuvoz__ctrl__port);
  f__init__pfcp(id);
  const RUA__Emulation::RuaOps rua_ops = iuh_rua_ops();
  for (int i = 0; i < (int)g_num_hnbs; ++i) {
    // Each HNB gets a cell of its own: HNB 0 has LAC 2342, RAC 11 and cell 1, HNB 1 has LAC 2343,
    // RAC 12 and cell 2, with PLMN and SAC in common. The StatsD prefix of an HNB is put together
    // from these values, so expectations on counters depend on them.
    HnbConfig& c = g_hnb_cfg[checked(i, NUM_HNB_, "g_hnb_cfg")];
    c.lai().mcc__mnc() = str2hex("00F110");
    c.lai().lac() = 2342 + i;
    c.rac() = 11 + i;
    c.sac() = 55;
    c.cell__id() = i + 1;
    // Starts the emulations only. Registration waits until the CN links and the MGW are up, or is
    // left to the test when start_hnb is false.
    f__init__hnodeb(testcase_name(), i, rua_ops);
  }
  // One pass for the MSC links and one for the SGSN links, each with its own node name, count and
  // allow list.
  for (bool is_ps : {false, true}) {
    const char* kind = is_ps ? "sgsn " : "msc ";
    const int count = is_ps ? NUM_SGSN_ : NUM_MSC_;
    // The reset goes to each link number of the domain, including those this test leaves down,
    // before the emulated links start.
    for (int n = 0; n < count; ++n)
      f__vty__transceive(HNBGWVTY, CHARSTRING(kind) + std::to_string(n).c_str() + " ranap reset", FALSE);
    // The list begins with every link forbidden, and the loop below allows those it brings up.
    // With nr_msc 2 that is TRUE, TRUE and FALSE for the rest, so the gateway's round robin does
    // not pick a link that nobody plays.
    BooleanList allow(NULL_VALUE);
    for (int n = 0; n < count; ++n) allow[n] = FALSE;
    for (int n = 0; n < (int)(is_ps ? nr_sgsn : nr_msc); ++n) {
      allow[n] = TRUE;
      f__cn__nr__init(is_ps, n);
    }
    // Sent after the links have been started. New subscribers are thus not invited to a link
    // before its emulation runs.
    f__vty__cnlink__allow__attach(HNBGWVTY, is_ps, allow);
  }
  f__init__mgcp(id);
  if (start_hnb) f__start__hnbs();
  // A pause before the test's own first step, giving the gateway time to take in the links and
  // registrations.
  Vexolan__Types::f__sleep(1.0);
}

void f__shutdown__helper() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_shutdown_helper");
  // Read through the gateway's VTY while the session still stands: the context asn1_context is
  // checked against the value 1, so decoded messages that the gateway did not free would show up
  // here. It comes before the components are stopped.
  if (mp__validate__talloc__asn1) {
    CharstringList names(NULL_VALUE);
    names[0] = "asn1_context";
    f__verify__talloc__bytes(HNBGWVTY, names, 1);
  }
  TTCN_Runtime::stop_component(ALL_COMPREF);
  // Gives a verdict to a test whose steps set none. It cannot lift an earlier fail, since verdicts
  // only get worse.
  TTCN_Runtime::setverdict(PASS);
  // Does not return, so a call of this helper has to be a test case's last statement.
  TTCN_Runtime::stop_execution();
}

// --- HNB and UE registration ------------------------------------------------------------------------

void f__hnbap__hnb__register(const INTEGER& hnb_idx, const BOOLEAN& expect_reject) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_hnbap_hnb_register");
  const int i = checked(hnb_idx, NUM_HNB_, "HNBAP");
  TIMER T("T", 2.0);
  const HnbConfig& c = g_hnb_cfg[i];
  // The identity is "TTCN3-HNB-" and the index, and the rest is the configured cell put into the
  // fixed widths of the protocol: 28 bits for the cell, two octets each for LAC and SAC, one for
  // RAC. A value that does not fit its width is a runtime error in the conversion, so RAC must
  // stay below 256.
  HNBAP[i].send(HNBAP__Templates::ts__HNBAP__HNBRegisterRequest(
      char2oct(CHARSTRING("TTCN3-HNB-") + str(hnb_idx).c_str()), hex2oct(c.lai().mcc__mnc()), int2bit(c.cell__id(), 28),
      int2oct(c.lai().lac(), 2), int2oct(c.rac(), 1), int2oct(c.sac(), 2)));
  T.start();
  HNBAP__PDU__Descriptions::HNBAP__PDU other;
  // Accept and reject match whatever they carry; only which of the two arrives counts.
  const RegistrationBranch b = await_registration(HNBAP[i], HNBAP__Templates::tr__HNBAP__HNBRegisterAccept(ANY_VALUE),
                                                  HNBAP__Templates::tr__HNBAP__HNBRegisterReject(ANY_VALUE), T, other);
  registration_verdict(b, expect_reject, "HNB", other);
}

void f__hnbap__ue__register(const INTEGER& hnb_idx, const HNBAP__IEs::UE__Identity_template& uid,
                            const BOOLEAN& expect_reject) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_hnbap_ue_register");
  const int i = checked(hnb_idx, NUM_HNB_, "HNBAP");
  TIMER T("T", 2.0);
  HNBAP[i].send(HNBAP__Templates::ts__HNBAP__UERegisterRequest(uid));
  T.start();
  HNBAP__PDU__Descriptions::HNBAP__PDU other;
  // Both answers have to name the identity that was sent. An answer for some other UE matches
  // neither template, falls to the general branch and fails the registration.
  const RegistrationBranch b =
      await_registration(HNBAP[i], HNBAP__Templates::tr__HNBAP__UERegisterAccept(uid),
                         HNBAP__Templates::tr__HNBAP__UERegisterReject(uid, ANY_VALUE), T, other);
  registration_verdict(b, expect_reject, "UE", other);
}

// --- Connection handlers ---------------------------------------------------------------------------

CHARSTRING f__hnb__ctr__prefix(const HnbConfig& hnb_cfg) {
  HEXSTRING mcc, mnc;
  // The PLMN is stored as the hex string of its three packed octets and unpacked here into MCC and
  // MNC digits.
  GSM__Types::f__dec__mcc__mnc(hex2oct(hnb_cfg.lai().mcc__mnc()), mcc, mnc);
  std::ostringstream s;
  // Rebuilds the name the gateway counts an HNB under. With the default prefix, HNB 0 gives
  // "TTCN3.hnb.001-01-L2342-R11-S55-C1."; the final dot is there so that a counter's name can be
  // appended directly.
  s << (const char*)mp__statsd__prefix << "hnb." << (const char*)hex2str(mcc) << "-" << (const char*)hex2str(mnc)
    << "-L" << str(hnb_cfg.lai().lac()) << "-R" << str(hnb_cfg.rac()) << "-S" << str(hnb_cfg.sac()) << "-C"
    << str(hnb_cfg.cell__id()) << ".";
  return CHARSTRING(s.str().c_str());
}

TestHdlrParams f__TestHdlrParams(const INTEGER& imsi_suffix, const BOOLEAN& ps_domain, const BOOLEAN& expect_separate_sccp_cr,
                                 const INTEGER& tx_sccp_cr_data_len, const BOOLEAN& expect_compl_l3_success,
                                 const INTEGER& cn_nr, const RANAP__IEs::Cause_template& rab_rel_cause) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_TestHdlrParams");
  const ConnHdlr::MgcpParameters_template mgcp = ConnHdlr::t__MgcpParams(imsi_suffix);
  // The UPF-side SEID follows the subscriber, 1000 plus the suffix: subscriber 7 uses 1007.
  // Concurrent handlers with distinct suffixes thus have distinct sessions.
  const ConnHdlr::PfcpParameters_template pfcp =
      ConnHdlr::t__PfcpParams(mp__enable__pfcp__tests, mp__pfcp__ip__local, mp__pfcp__upf__node__id, 1000 + imsi_suffix);
  // The caller counts links within a domain, while the parameters carry the index over both: link
  // 0 of the PS domain becomes 4.
  const INTEGER cn_idx = f__cn__idx(ps_domain, cn_nr);
  TestHdlrParams pars =
      ConnHdlr::t__pars(imsi_suffix, ps_domain, ConnHdlr::t__pars_hnb__idx_defval, expect_separate_sccp_cr,
                        tx_sccp_cr_data_len, expect_compl_l3_success, cn_idx, mgcp, pfcp, rab_rel_cause,
                        mp__zuvoz__timer__x31, ConnHdlr::t__pars_t__guard_defval)
          .valueof();
  // The SCCP addresses are read from the running link, so this function has to be called after
  // f_init has brought that link up. The peer of the emulated CN node is the gateway, hence the
  // crossing of names below. The hnb field stays omitted until started_pars fills it.
  const RAN__Adapter::RAN__Adapter& cn = g_cn[checked(cn_idx, NUM_CN_, "g_cn")];
  pars.sccp__addr__zuvoz() = cn.sccpa().sccp__addr__peer();
  pars.sccp__addr__msc() = cn.sccpa().sccp__addr__own();
  return pars;
}

// Creates a handler and wires it up without starting it, so that a group can be complete before
// its first member runs. The links it names must be up, since their component references are used
// here.
COMPONENT f__start__handler__create(const TestHdlrParams& pars) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_start_handler_create");
  const int hnb = checked(pars.hnb__idx(), NUM_HNB_, "vc_RUA");
  const int cn = checked(pars.cn__idx(), NUM_CN_, "g_cn");
  // Test case name and HNB index, such as "TC_rab_assignment0". Handlers of one test on the same
  // HNB share this name; it is the component reference that tells them apart.
  const CHARSTRING name = testcase_name() + str(pars.hnb__idx()).c_str();
  const COMPONENT vc_conn(TTCN_Runtime::create_component("ConnHdlr", "ConnHdlr", (const char*)name, NULL, TRUE));
  const COMPONENT vc_RAN = g_cn[cn].vc__RAN();
  // The handler's ports and where each leads. A port for messages and a procedure port next to it
  // go to the same emulation component. The handler has no link to the Iuh component: it reaches
  // its HNB through the RUA emulation.
  const struct {
    const char* port;
    const COMPONENT& peer;
    const char* peer_port;
  } connections[] = {{"RUA", vc_RUA[hnb], "CLIENT"},         {"RAN_CONN", vc_RAN, "CLIENT"},
                     {"RAN_CONN_PROC", vc_RAN, "PROC"},       {"MGCP", vc_MGCP, "MGCP_CLIENT"},
                     {"MGCP_PROC", vc_MGCP, "MGCP_PROC"},     {"STATSD_PROC", vc_STATSD, "STATSD_PROC"},
                     {"PFCP", vc_PFCP, "CLIENT"},             {"PFCP_PROC", vc_PFCP, "CLIENT_PROC"}};
  for (const auto& c : connections) TTCN_Runtime::connect_port(vc_conn, c.port, c.peer, c.peer_port);
  Mutex::f__MutexDisp__connect(vc_mutex_disp, vc_conn);
  return vc_conn;
}

namespace {

// What a handler starts with: the parameters and its HNB's cell.
TestHdlrParams started_pars(const TestHdlrParams& pars) {
  TestHdlrParams started = pars;
  // The copy is taken when the handler is started, so later changes to g_hnb_cfg do not reach a
  // handler that already runs.
  started.hnb() = g_hnb_cfg[checked(pars.hnb__idx(), NUM_HNB_, "g_hnb_cfg")];
  return started;
}

}  // namespace

void f__start__handler__run(const COMPONENT& vc_conn, const ConnHdlr::void__fn& fn, const TestHdlrParams& pars) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_start_handler_run");
  ConnHdlr::start_f__handler__init(vc_conn, fn, testcase_name(), started_pars(pars));
}

COMPONENT f__start__handler__with__pars(const ConnHdlr::void__fn& fn, const TestHdlrParams_template& pars) {
  // Needs a template with specific values only. The plain parameter sets that most callers pass
  // convert to one.
  const TestHdlrParams p = pars.valueof();
  const COMPONENT vc_conn = f__start__handler__create(p);
  f__start__handler__run(vc_conn, fn, p);
  return vc_conn;
}

void f__ConnHdlrList__all__done(const ConnHdlr::ConnHdlrList& vcs) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ConnHdlrList_all_done");
  // Waiting in list order costs nothing extra: a handler that finished earlier is found done at
  // once, so the whole takes as long as the slowest one. During each wait the T_guard default
  // stays active.
  for (int i = 0; i < vcs.lengthof(); ++i) {
    const COMPONENT vc = vcs[i];
    kit::await("done", [&] { return vc.done(NULL, NULL); });
  }
}

// --- The rate counters of the HNBs ----------------------------------------------------------------

void f__ctrs__hnb__init(const INTEGER& hnb_start, const INTEGER& hnb_count, const CounterNameVals& counternames) {
  // Takes the HNB counters as they stand as the starting point of the expectations. It has to run
  // before the add, set and verify functions, which work on this list.
  g_ctr_hnb = Vexolan__CTRL__Functions::f__counter__name__vals__get__n(IPA_CTRL, "hnb", hnb_count, counternames, hnb_start);
  log_user("initial hnb rate counters: " + text_of(g_ctr_hnb));
}

// Compares the gateway with the expected list and leaves the list alone, so it can be repeated to
// show that nothing has moved.
void f__ctrs__hnb__verify() {
  log_user("verifying hnb rate counters: " + text_of(g_ctr_hnb));
  Vexolan__CTRL__Functions::f__counter__name__vals__expect__n(IPA_CTRL, "hnb", g_ctr_hnb);
}

// Moves the expectation and asks the gateway nothing. Several adds can be collected before one
// verify.
void f__ctrs__hnb__add(const INTEGER& hnb_idx, const CHARSTRING& countername, const INTEGER& val) {
  Vexolan__CTRL__Functions::f__counter__name__vals__list__add(g_ctr_hnb, hnb_idx, countername, val);
}

// Add and verify in one step, for the case in which a single counter changes.
void f__ctrs__hnb__expect(const INTEGER& hnb_idx, const CHARSTRING& countername, const INTEGER& val) {
  f__ctrs__hnb__add(hnb_idx, countername, val);
  f__ctrs__hnb__verify();
}

// Overwrites expected values instead of moving them, for each name in counternames_hnb.
// TC_hnb_disconnected_timeout uses -1 for the time after X35 has run out and 0 for a newly
// registered HNB.
void f__ctrs__hnb__set__all(const INTEGER& hnb_idx, const INTEGER& val) {
  for (int i = 0; i < counternames__hnb.lengthof(); ++i)
    Vexolan__CTRL__Functions::f__counter__name__vals__list__set(g_ctr_hnb, hnb_idx, counternames__hnb[i].name(), val);
}

// Runs one command in the gateway's "zuvoz" node and returns the VTY to where it was, so that the
// next caller can enter configuration mode again.
void f__vty__run__zuvoz(TELNETasp__PT& pt, const CHARSTRING& cmd) {
  f__vty__enter__config(pt);
  f__vty__transceive(pt, "zuvoz");
  f__vty__transceive(pt, cmd);
  f__vty__transceive(pt, "end");
}

INTEGER f__zuvoz__timer__of__config(const CHARSTRING& config, const CHARSTRING& name) {
  std::istringstream lines((const char*)config);
  // The blank at the end of the key makes the timer's name match whole: a search for X3 does not
  // stop at "timer zuvoz X31 5".
  const std::string key = std::string("timer zuvoz ") + (const char*)name + " ";
  for (std::string line; std::getline(lines, line);) {
    // The indentation is skipped and the key must stand right after it, so a line that merely
    // contains the key further on is not taken.
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    // A value the suite cannot set back (no whole number of seconds an integer holds) fails the
    // test case with the text: the gateway shows its timer, but not in a form the test can keep.
    std::string value = line.substr(start + key.size());
    // Removes trailing blanks and a carriage return: " timer zuvoz X35 30" followed by CR gives
    // "30". If only blanks remain, find_last_not_of answers npos, npos + 1 wraps to 0, and the
    // value becomes empty.
    value.erase(value.find_last_not_of(" \t\r") + 1);
    return INTEGER((int)Vexolan__VTY__Functions::vty_number(value, 0, 0x7fffffff,
                                                           "the gateway's timer " + std::string((const char*)name)));
  }
  // Tells the caller that the configuration shows no such timer. TC_hnb_disconnected_timeout then
  // has nothing to set back.
  return INTEGER(-1);
}

// --- The test cases ------------------------------------------------------------------------------------

namespace {

// f_init with the test's one choice (start_hnb) and every other argument at its default.
void init(bool start_hnb) {
  f__init(f__init_id_defval, f__init_guard__timeout_defval, f__init_nr__msc_defval, f__init_nr__sgsn_defval, start_hnb);
}

// Asks the gateway's memory report for exactly one HNB record, which shows that a refused or
// repeated registration left no second one behind.
void verify_one_hnb_record() {
  CharstringList names(NULL_VALUE);
  names[0] = "struct hnb_context";
  f__verify__talloc__count(HNBGWVTY, names, 1);
}

HNBAP__IEs::UE__Identity_template imsi_identity(int suffix) {
  HNBAP__IEs::UE__Identity uid;
  // Assigning iMSI selects that alternative of the identity, and the digits are packed into octets
  // as the protocol carries them.
  uid.iMSI() = Vexolan__Types::imsi__hex2oct(Vexolan__Types::f__gen__imsi(suffix));
  return HNBAP__IEs::UE__Identity_template(uid);
}

}  // namespace

void TC__hnb__register() {
  g_num_hnbs = 1;
  // The HNB is left unregistered by the set-up, so that the registration is this test's own step.
  init(false);
  f__hnbap__hnb__register(0);
  f__shutdown__helper();
}

void TC__hnb__register__duplicate() {
  g_num_hnbs = 2;
  init(false);
  // Has to follow init, which writes both entries. HNB 1 then registers over its own association,
  // under its own identity string, but with the cell of HNB 0, and has to be refused.
  g_hnb_cfg[1] = g_hnb_cfg[0];
  f__hnbap__hnb__register(0);
  f__hnbap__hnb__register(1, TRUE);
  verify_one_hnb_record();
  f__shutdown__helper();
}

void TC__hnb__register__duplicate__reuse__sctp__assoc() {
  g_num_hnbs = 1;
  init(false);
  f__hnbap__hnb__register(0);
  // The same HNB asks again on the association it already has: the gateway must accept it and keep
  // a single record.
  f__hnbap__hnb__register(0);
  verify_one_hnb_record();
  f__shutdown__helper();
}

void TC__hnb__reregister__reuse__sctp__assoc() {
  g_num_hnbs = 1;
  init(false);
  f__hnbap__hnb__register(0);
  // A De-Register has no answer, so the next registration follows at once on the same association.
  // It must be accepted as a fresh one.
  HNBAP[0].send(HNBAP__Templates::ts__HNBAP__HNBDe__Register(
      HNBAP__Templates::ts__HnbapCause(HNBAP__IEs::CauseRadioNetwork::unspecified)));
  f__hnbap__hnb__register(0);
  verify_one_hnb_record();
  f__shutdown__helper();
}

// X35 set to 5 s for the test, and set back afterwards to what the gateway had, so that the test
// leaves the gateway as it found it.
void TC__hnb__disconnected__timeout() {
  g_num_hnbs = 1;
  init(true);
  // Read before the timer is changed, since afterwards the configuration shows the test's own
  // value.
  const INTEGER x35_found = f__zuvoz__timer__of__config(f__vty__transceive__ret(HNBGWVTY, "show running-config"), "X35");
  f__vty__run__zuvoz(HNBGWVTY, "timer zuvoz X35 5");
  // The snapshot is taken while the HNB is registered. The next verify, one second after the drop,
  // expects these very values because X35 is still running.
  f__ctrs__hnb__init();
  f__drop__hnodeb(0);
  Vexolan__Types::f__sleep(1.0);
  f__ctrs__hnb__verify();
  // With the second already slept, six seconds have passed since the drop and X35 at 5 s has run
  // out, so the counters are now expected as -1.
  Vexolan__Types::f__sleep(5.0);
  f__ctrs__hnb__set__all(0, -1);
  f__ctrs__hnb__verify();
  Vexolan__Types::f__sleep(1.0);
  // Brings up the association again without registering. The verify that follows shows that this
  // alone does not bring the counters back.
  f__init__hnodeb("TC_hnb_disconnected_timeout", 0, iuh_rua_ops());
  f__ctrs__hnb__verify();
  f__hnbap__hnb__register(0);
  // After the registration the HNB's counters start over: the expectation is put to 0, and the one
  // connection set-up is added to it.
  f__ctrs__hnb__set__all(0, 0);
  f__ctrs__hnb__add(0, "iuh:established", 1);
  f__ctrs__hnb__verify();
  Vexolan__Types::f__sleep(1.0);
  f__drop__hnodeb(0);
  // The second round repeats the first, so a timer that works only for an HNB's first loss is
  // found out. Right after the drop the value 1 must still be there, and six seconds later it must
  // be gone.
  f__ctrs__hnb__verify();
  Vexolan__Types::f__sleep(6.0);
  f__ctrs__hnb__set__all(0, -1);
  f__ctrs__hnb__verify();
  // A value that was not shown cannot be restored, and a gateway that already had 5 s needs no
  // command.
  if (x35_found < 0)
    log_user("the gateway's running configuration shows no X35: left at 5 s");
  else if (x35_found != 5)
    f__vty__run__zuvoz(HNBGWVTY, CHARSTRING("timer zuvoz X35 ") + str(x35_found).c_str());
  f__shutdown__helper();
}

void TC__ue__register() {
  // The identity does not depend on the set-up, so it can be built before f_init.
  // TC_ue_register_tmsi_lai has to build its own afterwards, because it uses the cell that f_init
  // configures.
  const HNBAP__IEs::UE__Identity_template uid = imsi_identity(1);
  g_num_hnbs = 1;
  init(true);
  f__hnbap__ue__register(0, uid);
  f__shutdown__helper();
}

// The TMSI with the location area of HNB 0, as the cell it registered.
void TC__ue__register__tmsi__lai() {
  g_num_hnbs = 1;
  init(true);
  HNBAP__IEs::UE__Identity uid;
  uid.tMSILAI().tMSI() = oct2bit(Vexolan__Types::f__gen__tmsi(0, Vexolan__Types::f__gen__tmsi_nri__v_defval,
                                                                Vexolan__Types::f__gen__tmsi_nri__bitlen_defval,
                                                                Vexolan__Types::f__gen__tmsi_base__tmsi_defval));
  // The identity is only complete with the location area that assigned the TMSI. PLMN and LAC are
  // taken from HNB 0's entry, so they are exactly what that HNB registered with.
  uid.tMSILAI().lAI().pLMNID() = hex2oct(g_hnb_cfg[0].lai().mcc__mnc());
  uid.tMSILAI().lAI().lAC() = int2oct(g_hnb_cfg[0].lai().lac(), 2);
  f__hnbap__ue__register(0, HNBAP__IEs::UE__Identity_template(uid));
  f__shutdown__helper();
}

void TC__ue__register__before__hnb__register() {
  const HNBAP__IEs::UE__Identity_template uid = imsi_identity(1);
  g_num_hnbs = 1;
  init(false);
  // The association to the gateway exists but no HNB is registered on it, so the UE has to be
  // refused.
  f__hnbap__ue__register(0, uid, TRUE);
  f__shutdown__helper();
}

// --- Initial UE and the SCCP CR limit ------------------------------------------------------------------

namespace {

// These three reach the variables and ports of the ConnHdlr component the code runs on. They are
// for the f_tc_ functions and their helpers; in a TC_ body, which runs on test_CT, they would not
// name the handler's state.
ConnHdlr::TestHdlrParams& hdlr_pars() { return ConnHdlr::ConnHdlr_component_g__pars; }
RUA__Emulation::RUA__Conn__PT& hdlr_RUA() { return RUA__Emulation::RUA__ConnHdlr_component_RUA; }
RAN__Emulation::RAN__Conn__PT& hdlr_RAN_CONN() { return RAN__Emulation::RAN__ConnHdlr_component_RAN__CONN; }

RANAP__PDU hdlr_initial_ue() { return ConnHdlr::f__build__initial__ue(hdlr_pars()); }

// One handler on `fn`, waited for (the guard's default tried meanwhile).
void run_handler(void (*fn)(const CHARSTRING&), const TestHdlrParams& pars) {
  const COMPONENT vc = f__start__handler__with__pars(ConnHdlr::void__fn(fn), pars);
  kit::await("done", [&] { return vc.done(NULL, NULL); });
}

}  // namespace

// The whole test is in the connect call: it sends the Initial UE at the HNB and waits for it at
// the CN link, in the CR or after it as the parameters say.
void f__tc__initial__ue(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_initial_ue");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
}

void f__vty__set__sccp__max__optional__data(TELNETasp__PT& pt, const INTEGER& val) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_vty_set_sccp_max_optional_data");
  const std::string refused = set_sccp_limit(pt, val);
  // Here the refusal ends the test: going on with another limit than the one asked for would make
  // the expectations about the CR meaningless. The message repeats the value in the form it was
  // sent, "standard" for a negative one.
  if (!refused.empty())
    Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(__LINE__), VERDICTTYPE(FAIL),
                               CHARSTRING(("the gateway refused \"sccp max-optional-data " +
                                           (val < 0 ? std::string("standard") : std::to_string((int)val)) + "\" (" +
                                           refused + "): this test case changes the SCCP CR limit and needs the command")
                                              .c_str()));
}

void TC__ranap__cs__initial__ue() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__initial__ue, f__TestHdlrParams(1));
  f__shutdown__helper();
}

void TC__ranap__ps__initial__ue() {
  g_num_hnbs = 1;
  init(true);
  // A different subscriber from the CS test, and the PS domain, which also moves the expected link
  // from CN index 0 to 4.
  run_handler(&f__tc__initial__ue, f__TestHdlrParams(2, TRUE));
  f__shutdown__helper();
}

// With no RANAP allowed inside a CR the gateway must send the CR without data, then the message.
void TC__ranap__cs__initial__ue__empty__cr() {
  g_num_hnbs = 1;
  init(true);
  f__vty__set__sccp__max__optional__data(HNBGWVTY, 0);
  run_handler(&f__tc__initial__ue, f__TestHdlrParams(1, FALSE, TRUE));
  // Set back after the handler is done, when the CR has long been sent. The omitted argument is
  // -1, the standard limit.
  f__vty__set__sccp__max__optional__data(HNBGWVTY);
  f__shutdown__helper();
}

void TC__ranap__ps__initial__ue__empty__cr() {
  g_num_hnbs = 1;
  init(true);
  f__vty__set__sccp__max__optional__data(HNBGWVTY, 0);
  // The same step as in the CS test, with the PS message and the SGSN link.
  run_handler(&f__tc__initial__ue, f__TestHdlrParams(2, TRUE, TRUE));
  f__vty__set__sccp__max__optional__data(HNBGWVTY);
  f__shutdown__helper();
}

// Each limit with a first message of its length (inside the CR) and of one octet more (after a CR
// without data); "standard" is 128. The CS pass, then the PS pass, one handler after another.
void TC__sccp__cr__limit() {
  g_num_hnbs = 1;
  init(true);
  Testdata__CR__Limits tests(NULL_VALUE);
  // A row is the length of the first RANAP message, the limit to configure (-1 for the standard
  // one), and whether the message must come after an empty CR. The pairs sit on the border: 100
  // octets fit a limit of 100 and 101 do not.
  tests[0] = Testdata__CR__Limit(128, -1, FALSE);
  tests[1] = Testdata__CR__Limit(129, -1, TRUE);
  tests[2] = Testdata__CR__Limit(100, 100, FALSE);
  tests[3] = Testdata__CR__Limit(101, 100, TRUE);
  tests[4] = Testdata__CR__Limit(200, 200, FALSE);
  tests[5] = Testdata__CR__Limit(201, 200, TRUE);
  // Reading through a const reference keeps the list as it is; indexing the writable one could add
  // elements.
  const Testdata__CR__Limits& rows = tests;
  for (int p = 0; p < 2; ++p) {
    const BOOLEAN ps_domain = p > 0;
    for (int j = 0; j < rows.lengthof(); ++j) {
      const Testdata__CR__Limit t = rows[j];
      f__logp(HNBGWVTY, CHARSTRING("TEST PART TC_sccp_cr_limit ps_domain=") + Vexolan__Types::f__bool2str(ps_domain) +
                            " data_len=" + str(t.data__len()).c_str() + " max_optional_data=" +
                            str(t.max__optional__data()).c_str() + " expect_separate_sccp_cr=" +
                            Vexolan__Types::f__bool2str(t.expect__separate__sccp__cr()));
      // The limit is configured anew for every row, ahead of its handler, so a row does not depend
      // on the one before it.
      f__vty__set__sccp__max__optional__data(HNBGWVTY, t.max__optional__data());
      // Each row uses its own subscriber, 100 to 105. The PS pass uses the same numbers again, one
      // handler at a time.
      run_handler(&f__tc__initial__ue,
                  f__TestHdlrParams(100 + j, ps_domain, t.expect__separate__sccp__cr(), t.data__len()));
    }
  }
  // Leaves the standard limit behind for the next test.
  f__vty__set__sccp__max__optional__data(HNBGWVTY);
  f__shutdown__helper();
}

// --- RANAP and RUA connection races --------------------------------------------------------------------

namespace {

// The HNB's RUA Disconnect in these tests: misc unspecified, no RANAP in it.
RUA__Emulation::RUA__Disc__Req hnb_rua_disconnect() {
  RUA__Emulation::RUA__Disc__Req r;
  r.cause().misc() = RUA__IEs::CauseMisc::unspecified;
  r.ranap() = OMIT_VALUE;
  return r;
}

// Ten random octets as NAS content. The relay checks compare the message that arrives with this
// very one, so the content does not have to make sense.
RANAP__PDU random_direct_transfer() {
  return RANAP__Templates::ts__RANAP__DirectTransfer(Vexolan__Types::f__rnd__octstring(10));
}

// Ends the test from the handler: verdict fail with the reason.
[[noreturn]] void hdlr_fail(int line, const std::string& reason) {
  Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(line), VERDICTTYPE(FAIL), CHARSTRING(reason.c_str()));
}

// A release of the connection on `port`: `release` ends the wait. A RUA Disconnect or an SCCP
// release that carries RANAP delivers the RANAP first, which would hold the release behind it:
// it is logged and the wait goes on. The handler's guard ends the wait with fail.
template <class Port>
void await_release(Port& port, const std::function<alt_status()>& release, const char* what, int line) {
  // Uses the same bound as the handler's own steps, its t_guard parameter, 20 s by default.
  TIMER T("T", (double)(const FLOAT&)hdlr_pars().t__guard());
  T.start();
  for (;;) {
    RANAP__PDU pdu;
    // The release is tried before the RANAP branch. An index above 2 means that a default handled
    // the event, and the loop waits again on the same running timer.
    const size_t taken =
        kit::alt("file ROVAZ_Idade, a release wait",
                 {release, [&] { return port.receive(RANAP__PDU_template(ANY_VALUE), &pdu); }, [&] { return T.timeout(); }});
    if (taken == 0) break;
    // The timer runs on after this, so RANAP arriving in front of the release does not extend the
    // wait.
    if (taken == 1) log_user(std::string("Taking the RANAP ahead of ") + what + ": " + text_of(pdu));
    if (taken == 2) hdlr_fail(line, std::string("Timeout waiting for ") + what);
  }
  T.stop();
}

// The test-level function of the pairs whose handler confirms (or refuses) the SCCP connection
// itself: the CN links are started without confirming on their own.
void run_without_auto_confirmation(void (*fn)(const CHARSTRING&), int imsi_suffix, const BOOLEAN& ps_domain) {
  g_num_hnbs = 1;
  // Has to precede init, because the links copy g_ran_ops when they are brought up. From then on
  // the gateway's CR stays unanswered until the handler itself confirms or refuses it.
  g_ran_ops.ranap__connect__ind__auto__res() = FALSE;
  init(true);
  run_handler(fn, f__TestHdlrParams(imsi_suffix, ps_domain));
  f__shutdown__helper();
}

}  // namespace

void f__await__rua__disc__ind() {
  RUA__Emulation::RUA__Conn__PT& rua = hdlr_RUA();
  // The RUA Disconnect is accepted whatever its cause. If it carries RANAP, that is logged and
  // passed over by the shared loop.
  await_release(rua, [&] { return rua.receive(RUA__Emulation::RUA__Disc__Ind_template(ANY_VALUE)); },
                "the RUA Disconnect at the HNB", __LINE__);
}

void f__await__sccp__release() {
  RAN__Emulation::RAN__Conn__PT& ran = hdlr_RAN_CONN();
  // The counterpart at the CN link. It confirms that the gateway has let go of the SCCP connection
  // and not only of the RUA one.
  await_release(ran, [&] { return ran.receive(RAN__Emulation::tr__MSC__CONN__PRIM__DISC__IND()); },
                "the SCCP release at the CN link", __LINE__);
}

void f__tc__ranap__bidir(const CHARSTRING&) {
  // One connection carries everything: up with the Initial UE, down, up, and down again with a
  // Common ID holding the handler's IMSI. Each call waits until its message has arrived, so the
  // order is fixed and a message that gets lost is known by its step.
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_ranap_bidir");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  (void)ConnHdlr::f__iu2iuh(random_direct_transfer());
  (void)ConnHdlr::f__iuh2iu(random_direct_transfer());
  (void)ConnHdlr::f__iu2iuh(RANAP__Templates::ts__RANAP__CommonId(hex2oct(hdlr_pars().imsi())));
}

void f__tc__ranap__mo__disconnect(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_ranap_mo_disconnect");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  // Changed in the parameters and not just in the message, because f_cn_iu_release_procedure takes
  // the cause of its Iu Release Command from there. Request and command then agree.
  hdlr_pars().rab__rel__cause() = RANAP__Templates::ts__RanapCause__radio__conn__release();
  (void)ConnHdlr::f__iuh2iu(RANAP__Templates::ts__RANAP__IuReleaseRequest(hdlr_pars().rab__rel__cause()));
  ConnHdlr::f__cn__iu__release__procedure();
}

// The CN refuses the connection before confirming it: the gateway must end the RUA connection.
void f__tc__ranap__creq__cref__ConnHdlr(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_ranap_creq_cref_ConnHdlr");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  // Sent with no confirmation before it, so at SCCP level it is a refusal of the pending
  // connection and not a release of a standing one.
  hdlr_RAN_CONN().send(RAN__Emulation::ts__MSC__CONN__PRIM__DISC__REQ(SCCP__Templates::sccp__par__reason__end__user__failure));
  f__await__rua__disc__ind();
}

void f__tc__ranap__creq__cref(const INTEGER& imsi_suffix, const BOOLEAN& ps_domain) {
  // The CS and PS tests differ only in subscriber and domain. The set-up with unconfirmed links is
  // shared with the other race tests.
  run_without_auto_confirmation(&f__tc__ranap__creq__cref__ConnHdlr, (int)imsi_suffix, ps_domain);
}

// The HNB leaves while the CR waits; once the CN confirms, the gateway must release.
void f__tc__rua__disconnect__during__sccp__cr__cc(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_tc_rua_disconnect_during_sccp_cr_cc");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  hdlr_RUA().send(hnb_rua_disconnect());
  // Gives the gateway time to handle the HNB's disconnect first; without the pause the
  // confirmation could overtake it and the race would not be tested.
  Vexolan__Types::f__sleep(1.0);
  hdlr_RAN_CONN().send(RAN__Emulation::ts__MSC__CONN__PRIM__CONNECT__RES());
  // The confirmation opens an SCCP connection that has no HNB behind it any more. The test passes
  // only if the gateway closes it.
  f__await__sccp__release();
  Vexolan__Types::f__sleep(1.0);
}

void f__TC__rua__disconnect__during__sccp__cr__cc(const BOOLEAN& ps_domain) {
  run_without_auto_confirmation(&f__tc__rua__disconnect__during__sccp__cr__cc, 6, ps_domain);
}

namespace {

// The HNB asks for the release and leaves at once, without the CN's Iu Release Command.
void hnb_release_request_and_leave() {
  // Built once and used for both the message and the expectation, so that the request has to
  // arrive with the same cause.
  const RANAP__IEs::Cause cause = RANAP__Templates::ts__RanapCause__radio__rab__preempted();
  hdlr_RUA().send(RANAP__Templates::ts__RANAP__IuReleaseRequest(cause));
  (void)ConnHdlr::f__bssap__expect(RANAP__Templates::tr__RANAP__IuReleaseRequest(RANAP__IEs::Cause_template(cause)));
  // Sent only after the CN has seen the release request, so the disconnect cannot cost the test
  // that message.
  hdlr_RUA().send(hnb_rua_disconnect());
}

}  // namespace

void f__tc__cs__iu__release__req__rua__disconnect(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_tc_cs_iu_release_req_rua_disconnect");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  ConnHdlr::f__create__rab__cs();
  hnb_release_request_and_leave();
  // Leaving RUA must make the gateway clean up at the MGW on its own, as no Iu Release Command is
  // coming. Five seconds are allowed for that.
  TIMER T("T", 5.0);
  T.start();
  for (;;) {
    const size_t taken = kit::alt("file ROVAZ_Idade, f_tc_cs_iu_release_req_rua_disconnect",
                                  {[] { return ConnHdlr::as__mgcp__dlcx_instance(); }, [&] { return T.timeout(); }});
    if (taken == 0) break;
    if (taken == 1) {
      // Sets the verdict and goes on, so that the SCCP release is still checked. The PS test ends
      // at the corresponding point instead.
      TTCN_Runtime::setverdict(FAIL, "Timeout waiting for DLCX");
      break;
    }
  }
  T.stop();
  // A release that came before the DLCX is not lost: it waits in the queue of the RAN_CONN port,
  // which the loop above does not read.
  f__await__sccp__release();
  Vexolan__Types::f__sleep(1.0);
}

void f__tc__ps__iu__release__req__rua__disconnect(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_tc_ps_iu_release_req_rua_disconnect");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  ConnHdlr::f__create__rab__ps();
  hnb_release_request_and_leave();
  // Without PFCP there is no session to delete, and only the SCCP release below remains to be
  // checked.
  if (hdlr_pars().pfcp__pars().pfcp__enabled()) {
    // As the PS release test's own wait: a gateway that keeps the session fails here, by name.
    TIMER T("T", 15.0);
    T.start();
    for (;;) {
      const size_t taken = kit::alt("file ROVAZ_Idade, f_tc_ps_iu_release_req_rua_disconnect",
                                    {[] { return ConnHdlr::as__pfcp__handle__del__req_instance(); },
                                     [&] { return T.timeout(); }});
      if (taken == 0) break;
      if (taken == 1) hdlr_fail(__LINE__, "Timeout waiting for PFCP Sess Del Req");
    }
    T.stop();
  }
  f__await__sccp__release();
  Vexolan__Types::f__sleep(1.0);
}

// A RANAP message from the HNB while the CR waits: held by the gateway, delivered after the CC.
void f__tc__rua__dt__during__sccp__wait__cc(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_rua_dt_during_sccp_wait_cc");
  (void)ConnHdlr::f__iuh2iu__connect(hdlr_initial_ue());
  const RANAP__PDU held = RANAP__Templates::ts__RANAP__IuReleaseRequest(RANAP__Templates::ts__RanapCause__nas__normal());
  // The HNB's message is sent while the CR is unanswered, so the gateway cannot forward it yet.
  // The pause makes sure that the gateway gets it before the confirmation.
  hdlr_RUA().send(held);
  Vexolan__Types::f__sleep(1.0);
  hdlr_RAN_CONN().send(RAN__Emulation::ts__MSC__CONN__PRIM__CONNECT__RES());
  (void)ConnHdlr::f__bssap__expect(RANAP__PDU_template(held));
  (void)ConnHdlr::f__iu2iuh(random_direct_transfer());
  // By now one message has gone each way, so the connection is known to work after the wait, and
  // it is closed in the ordinary way.
  ConnHdlr::f__cn__iu__release__procedure();
}

void f__TC__rua__dt__during__sccp__wait__cc(const BOOLEAN& ps_domain) {
  // Both domains use subscriber 6; they belong to separate test cases and do not meet.
  run_without_auto_confirmation(&f__tc__rua__dt__during__sccp__wait__cc, 6, ps_domain);
}

void TC__ranap__cs__bidir() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__ranap__bidir, f__TestHdlrParams(3));
  f__shutdown__helper();
}

void TC__ranap__ps__bidir() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__ranap__bidir, f__TestHdlrParams(4, TRUE));
  f__shutdown__helper();
}

void TC__ranap__cs__mo__disconnect() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__ranap__mo__disconnect, f__TestHdlrParams(5));
  f__shutdown__helper();
}

void TC__ranap__ps__mo__disconnect() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__ranap__mo__disconnect, f__TestHdlrParams(6, TRUE));
  f__shutdown__helper();
}

// From here the tests come in CS and PS pairs over a common body. Where the suffix differs, it
// only selects the subscriber.
void TC__ranap__cs__creq__cref() { f__tc__ranap__creq__cref(7, FALSE); }
void TC__ranap__ps__creq__cref() { f__tc__ranap__creq__cref(8, TRUE); }
void TC__cs__rua__disconnect__during__sccp__cr__cc() { f__TC__rua__disconnect__during__sccp__cr__cc(FALSE); }
void TC__ps__rua__disconnect__during__sccp__cr__cc() { f__TC__rua__disconnect__during__sccp__cr__cc(TRUE); }

void TC__cs__iu__release__req__rua__disconnect() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__cs__iu__release__req__rua__disconnect, f__TestHdlrParams(9));
  f__shutdown__helper();
}

void TC__ps__iu__release__req__rua__disconnect() {
  g_num_hnbs = 1;
  init(true);
  run_handler(&f__tc__ps__iu__release__req__rua__disconnect, f__TestHdlrParams(9, TRUE));
  f__shutdown__helper();
}

void TC__cs__rua__dt__during__sccp__wait__cc() { f__TC__rua__dt__during__sccp__wait__cc(FALSE); }
void TC__ps__rua__dt__during__sccp__wait__cc() { f__TC__rua__dt__during__sccp__wait__cc(TRUE); }

// --- CS and PS RAB assignment and release -------------------------------------------------------------
// Each handler plays one subscriber's HNB (RUA), its CN link (RAN_CONN) and the MGW (MGCP) or the
// UPF (PFCP) of its RAB 23; the test component starts it and waits until it is done.

namespace {

// Has to equal the RAB that ConnHdlr's functions assign: the release, failure and second
// assignment messages built here refer to the RAB they set up.
constexpr int RAB_ID = 23;


// The connection's first message, through to the CN link.
void rab_connect() { (void)ConnHdlr::f__iuh2iu__connect(ConnHdlr::f__build__initial__ue(hdlr_pars())); }

// Both bounds are part of the expectation. The callers here pass the same number twice, which asks
// for an exact count.
StatsD__Types::StatsDExpect rab_counter(const CHARSTRING& prefix, const char* name, int min, int max) {
  return StatsD__Types::StatsDExpect(prefix + name, "c", min, max);
}

void expect_counters(std::initializer_list<StatsD__Types::StatsDExpect> list) {
  StatsD__Types::StatsDExpects expects(NULL_VALUE);
  // Assigning at the index equal to the length appends. All expectations go to the checker in one
  // call.
  for (const StatsD__Types::StatsDExpect& e : list) expects[expects.lengthof()] = e;
  (void)StatsD__Checker::f__statsd__expect(expects);
}

// Checks requests, confirmations and failures together, so a counter that moved by mistake shows
// as well. A successful assignment is 1, 1, 0 and a failed one is 1, 0, 1.
void expect_rab_act(const CHARSTRING& prefix, int req, int cnf, int fail) {
  expect_counters({rab_counter(prefix, "ranap.cs.rab_act.req", req, req),
                   rab_counter(prefix, "ranap.cs.rab_act.cnf", cnf, cnf),
                   rab_counter(prefix, "ranap.cs.rab_act.fail", fail, fail)});
}

// The release counter of the handler's cause: only NAS normal-release counts as normal.
const char* rab_rel_counter(bool ps) {
  // Compared by value with the NAS normal-release cause, which is also the default. The tests
  // built with radio_conn_lost take the other counter.
  const bool normal = hdlr_pars().rab__rel__cause() == RANAP__Templates::ts__RanapCause__nas__normal();
  if (ps) return normal ? "ranap.ps.rab_rel.req.normal" : "ranap.ps.rab_rel.req.abnormal";
  return normal ? "ranap.cs.rab_rel.req.normal" : "ranap.cs.rab_rel.req.abnormal";
}

// The gateway's DLCX answered by `teardown` (now or before) while `T` runs; else the verdict
// fails and the handler goes on.
void await_dlcx(ConnHdlr::TeardownAnswered& teardown, TIMER& T) {
  if (!teardown.await_dlcx(T)) TTCN_Runtime::setverdict(FAIL, "Timeout waiting for DLCX");
  // The timer stops on either outcome, so it can be started again or dropped by the caller.
  T.stop();
}

// The MSC's or SGSN's RAB Release Request for RAB 23 with the handler's cause, as sent.
RANAP__PDU send_rab_release() {
  // The request holds a release item and no set-up item. It is returned so that the caller can
  // demand the same message at the HNB.
  const RANAP__PDU req = RANAP__Templates::ts__RANAP__RabAssReq(
      OMIT_VALUE, RANAP__Templates::ts__RAB__RL(RANAP__Templates::t__RAB__id(RAB_ID), hdlr_pars().rab__rel__cause()));
  hdlr_RAN_CONN().send(req);
  return req;
}

// Sixteen handlers at once, subscribers 0 to 15, waited for in start order. A handler that fails
// stops the test case, and the main controller does not survive a stop that meets a connect or a
// start the MTC is waiting for (it answers that with an error after the stop, takes the MTC's
// answer for a protocol error and ends the MTC, and with it the run): so every handler is created
// and connected before the first starts, and they start behind a gate, a component that runs
// until it is killed once all of them are started (a mutex dispatcher that nobody asks).
void run_rab_handlers_concurrent(void (*fn)(const CHARSTRING&), bool ps) {
  ConnHdlr::ConnHdlrList vcs(NULL_VALUE);
  std::vector<TestHdlrParams> pars;
  for (int i = 0; i < 16; ++i) {
    // The HNB's cell is filled in here because these handlers are not started through
    // f_start_handler_run, which would do it. Subscribers 0 to 15 also give sixteen sets of MGW
    // parameters and the SEIDs 1000 to 1015.
    pars.push_back(started_pars(f__TestHdlrParams(i, ps)));
    vcs[i] = f__start__handler__create(pars.back());
  }
  // Created without the alive flag, unlike the emulations: it runs one function and is then
  // killed.
  const COMPONENT gate(TTCN_Runtime::create_component("Mutex", "MutexDispCT", "handlers-gate", NULL, FALSE));
  Mutex::start_main_(gate);
  for (int i = 0; i < 16; ++i)
    ConnHdlr::start_f__handler__init__behind(vcs[i], gate, ConnHdlr::void__fn(fn), testcase_name(), pars[i]);
  // Opens the gate. The handlers, each waiting for this component to be done, now begin more or
  // less together.
  gate.kill();
  f__ConnHdlrList__all__done(vcs);
}

TestHdlrParams rab_pars(int imsi_suffix, bool ps, bool radio_conn_lost) {
  if (!radio_conn_lost) return f__TestHdlrParams(imsi_suffix, ps);
  // The cause is the last parameter, so the defaults before it have to be written out. It ends up
  // both in the messages and in the choice of the release counter.
  return f__TestHdlrParams(imsi_suffix, ps, f__TestHdlrParams_expect__separate__sccp__cr_defval,
                           f__TestHdlrParams_tx__sccp__cr__data__len_defval,
                           f__TestHdlrParams_expect__compl__l3__success_defval, f__TestHdlrParams_cn__nr_defval,
                           RANAP__IEs::Cause_template(RANAP__Templates::ts__RanapCause__radio__conn__lost()));
}

}  // namespace

void f__tc__rab__assignment(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_rab_assignment");
  // hnb is an optional field, hence the second pair of parentheses. It is filled when the handler
  // is started, so the prefix can be built only on the handler.
  const CHARSTRING prefix = f__hnb__ctr__prefix(hdlr_pars().hnb()());
  StatsD__Checker::f__statsd__reset();
  rab_connect();
  // Shows that the connection alone counts nothing, so that the 1s further down are due to the
  // assignment.
  expect_rab_act(prefix, 0, 0, 0);
  ConnHdlr::f__create__rab__cs();
  expect_rab_act(prefix, 1, 1, 0);
  // TRUE asks for the gateway's DLCX as part of the release, since the RAB has connections at the
  // MGW.
  ConnHdlr::f__cn__iu__release__procedure(TRUE);
}

void f__tc__rab__assignment__concurrent(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_rab_assignment_concurrent");
  // No counter is checked here: the sixteen handlers share HNB 0 and therefore its counters, so an
  // exact 1 would not hold for any of them.
  StatsD__Checker::f__statsd__reset();
  rab_connect();
  ConnHdlr::f__create__rab__cs();
  // Keeps the RABs standing for a while, so that the handlers' assignments overlap instead of
  // following one another.
  Vexolan__Types::f__sleep(2.0);
  ConnHdlr::f__cn__iu__release__procedure(TRUE);
}

void f__tc__rab__assign__fail(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_rab_assign_fail");
  const CHARSTRING prefix = f__hnb__ctr__prefix(hdlr_pars().hnb()());
  StatsD__Checker::f__statsd__reset();
  rab_connect();
  expect_rab_act(prefix, 0, 0, 0);
  (void)ConnHdlr::f__rab__ass__req__cs();
  // The failed item's DLCX may come before the response goes on (a gateway may wait for the
  // MGW's answer first) or after it.
  ConnHdlr::TeardownAnswered teardown;
  (void)ConnHdlr::f__iuh2iu(RANAP__Templates::ts__RANAP__RabAssResp(
      OMIT_VALUE, OMIT_VALUE,
      RANAP__Templates::ts__RAB__FL(RANAP__Templates::t__RAB__id(RAB_ID), hdlr_pars().rab__rel__cause())));
  // The request counts, the confirmation does not, and the failure does. This is checked before
  // the DLCX is waited for, since the deletion may still be on its way.
  expect_rab_act(prefix, 1, 0, 1);
  // A DLCX that has been answered already ends the wait at once, so the five seconds matter only
  // if it comes late.
  TIMER T("T", 5.0);
  T.start();
  await_dlcx(teardown, T);
}

void f__tc__rab__release(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_rab_release");
  const CHARSTRING prefix = f__hnb__ctr__prefix(hdlr_pars().hnb()());
  StatsD__Checker::f__statsd__reset();
  rab_connect();
  ConnHdlr::f__create__rab__cs();
  // Picked from the handler's cause, so that one function serves both the normal and the abnormal
  // release test.
  const char* counter = rab_rel_counter(false);
  expect_counters({rab_counter(prefix, counter, 0, 0)});
  // The DLCX and the release at the HNB in either order: a gateway may relay the release only
  // once the MGW has answered.
  ConnHdlr::TeardownAnswered teardown;
  const RANAP__PDU req = send_rab_release();
  // Started once the request is out and shared by both steps: the wait for the DLCX gets what the
  // wait at the HNB has left of the 15 s.
  TIMER T("T", 15.0);
  T.start();
  (void)ConnHdlr::f__rua__expect(RANAP__PDU_template(req));
  await_dlcx(teardown, T);
  // The release is counted once. The HNB's answer is not part of this test, so the count must
  // follow from the request.
  expect_counters({rab_counter(prefix, counter, 1, 1)});
}

void f__tc__rab__assign__mgcp__to(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_rab_assign_mgcp_to");
  TIMER T("T", 15.0);
  // Runs from the start, so the 15 s include the connection set-up and the assignment and not only
  // the gateway's own MGCP time-out.
  T.start();
  // With all three criteria omitted the expectation is not tied to a particular endpoint or
  // connection.
  MGCP__Emulation::f__create__mgcp__expect(MGCP__Emulation::ExpectCriteria(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE));
  rab_connect();
  const ConnHdlr::MgcpParameters& p = hdlr_pars().mgcp__pars();
  // Sent by hand instead of through f_rab_ass_req_cs, which would answer the CRCX. The point here
  // is an MGW that stays silent.
  hdlr_RAN_CONN().send(RANAP__Templates::ts__RANAP__RabAssReq(
      RANAP__Templates::ts__RAB__SML(RANAP__Templates::t__RAB__id(RAB_ID), RANAP__Templates::f__ts__RAB__TLA(p.cn__rtp__ip()),
                                     RANAP__Templates::t__RAB__binding__port((int)p.cn__rtp__port()))));
  MGCP__Emulation::MGCP__Conn__PT& MGCP = MGCP__Emulation::MGCP__ConnHdlr_component_MGCP;
  const RANAP__PDU_template iu_release_request =
      RANAP__Templates::tr__RANAP__IuReleaseRequest(RANAP__IEs::Cause_template(ANY_VALUE));
  for (;;) {
    MGCP__Types::MgcpCommand crcx;
    const size_t taken = kit::alt("file ROVAZ_Idade, f_tc_rab_assign_mgcp_to",
                                  {[&] { return MGCP.receive(MGCP__Templates::tr__CRCX(), &crcx); },
                                   [&] { return hdlr_RAN_CONN().receive(iu_release_request); },
                                   [&] { return T.timeout(); }});
    if (taken == 0) {
      log_user("Ignoreing CRCX1" + text_of(crcx));
      // A CRCX is taken from the queue and left unanswered. The loop goes on because the gateway
      // may repeat it before it gives up.
      continue;
    }
    // What must come is the gateway's own Iu Release Request at the CN. A time-out fails the
    // verdict, but the release below is still carried out.
    if (taken == 2) TTCN_Runtime::setverdict(FAIL, "Timeout waiting for IuRelease");
    break;
  }
  // Without the MGCP teardown: no CRCX was answered, so there is no confirmed connection whose
  // DLCX could be demanded.
  ConnHdlr::f__cn__iu__release__procedure();
}

void f__tc__ps__rab__assignment(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_ps_rab_assignment");
  rab_connect();
  ConnHdlr::f__create__rab__ps();
  Vexolan__Types::f__sleep(2.0);
  // The first argument is spelled out only to reach the second. A session deletion is demanded
  // when the handler runs with PFCP.
  ConnHdlr::f__cn__iu__release__procedure(ConnHdlr::f__cn__iu__release__procedure_mgcp__teardown_defval,
                                          hdlr_pars().pfcp__pars().pfcp__enabled());
}

void f__ps__tc__rab__release(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ps_tc_rab_release");
  const CHARSTRING prefix = f__hnb__ctr__prefix(hdlr_pars().hnb()());
  StatsD__Checker::f__statsd__reset();
  rab_connect();
  ConnHdlr::f__create__rab__ps();
  // The PS counterpart of the CS release test, with two differences: the HNB answers the release,
  // and the user plane to be cleared is a PFCP session and not an MGW connection.
  const char* counter = rab_rel_counter(true);
  expect_counters({rab_counter(prefix, counter, 0, 0)});
  // The session may go with the CN's release (a gateway may relay it only once the UPF has
  // answered) or with the HNB's answer, before or after that goes on.
  ConnHdlr::TeardownAnswered teardown;
  const RANAP__PDU req = send_rab_release();
  (void)ConnHdlr::f__rua__expect(RANAP__PDU_template(req));
  const RANAP__PDU resp = RANAP__Templates::ts__RANAP__RabAssResp(
      OMIT_VALUE, RANAP__Templates::ts__RAB__RLD(RANAP__Templates::t__RAB__id(RAB_ID)));
  // Sent directly and not through f_iuh2iu, which would wait for the message at the SGSN straight
  // away. The session's deletion is checked in between; the response meanwhile waits in the
  // RAN_CONN queue.
  RUA__Emulation::RUA__ConnHdlr_component_RUA.send(resp);
  if (hdlr_pars().pfcp__pars().pfcp__enabled()) {
    TIMER T("T", 15.0);
    T.start();
    // Ends the test when the session is kept. A deletion answered earlier in the procedure counts,
    // because the teardown object was created before the release was sent.
    if (!teardown.await_pfcp_deletion(T))
      Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(__LINE__), VERDICTTYPE(FAIL),
                                 CHARSTRING("Timeout waiting for PFCP Sess Del Req"));
    T.stop();
  }
  (void)ConnHdlr::f__bssap__expect(RANAP__PDU_template(resp));
  expect_counters({rab_counter(prefix, counter, 1, 1)});
}

void f__tc__second__rab__assignment(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_second_rab_assignment");
  rab_connect();
  ConnHdlr::f__create__rab__cs();
  // Without transport layer information the request changes nothing of the user plane: the
  // RAB's MGW connections stand until the release, and a DLCX meanwhile ends the test.
  const DEFAULT connection_kept = kit::activate("as_mgw_connection_kept", [] {
    MGCP__Types::MgcpCommand dlcx;
    // The answer is passed back unless a DLCX has arrived, so that the default stays out of the
    // way of the waits it accompanies.
    const alt_status s = MGCP__Emulation::MGCP__ConnHdlr_component_MGCP.receive(MGCP__Templates::tr__DLCX(), &dlcx);
    if (s == ALT_YES)
      hdlr_fail(__LINE__, "the gateway deleted the RAB's standing MGW connection (DLCX " + text_of(dlcx) +
                              ") on a second RAB Assignment Request without transport layer information; it must "
                              "stay until the RAB is released");
    return s;
  });
  // The last two items are the ones left out, so the request repeats the RAB's parameters without
  // a new transport address.
  const RANAP__PDU req = RANAP__Templates::ts__RANAP__RabAssReq(RANAP__Templates::ts__RAB__SML2(
      RANAP__Templates::t__RAB__id(RAB_ID), RANAP__Templates::ts__RabParams(), OMIT_VALUE, OMIT_VALUE));
  hdlr_RAN_CONN().send(req);
  (void)ConnHdlr::f__rua__expect(RANAP__PDU_template(req));
  // The HNB's answer has no transport address either, matching the request it confirms.
  const RANAP__PDU resp =
      RANAP__Templates::ts__RANAP__RabAssResp(RANAP__Templates::ts__RAB__SMdL__no__tla(RANAP__Templates::t__RAB__id(RAB_ID)));
  RUA__Emulation::RUA__ConnHdlr_component_RUA.send(resp);
  (void)ConnHdlr::f__bssap__expect(RANAP__PDU_template(resp));
  // Must come before the release: there the DLCX is demanded, and the default would turn it into a
  // failure.
  TTCN_Default::deactivate(connection_kept);
  ConnHdlr::f__cn__iu__release__procedure(TRUE);
}

void TC__rab__assignment() {
  // The RAB tests need a single HNB. f_init with its defaults brings up one MSC and one SGSN link
  // and registers that HNB.
  g_num_hnbs = 1;
  f__init();
  run_handler(&f__tc__rab__assignment, rab_pars(3, false, false));
  f__shutdown__helper();
}

void TC__rab__assignment__concurrent() {
  g_num_hnbs = 1;
  f__init();
  Vexolan__Types::f__sleep(1.0);
  run_rab_handlers_concurrent(&f__tc__rab__assignment__concurrent, false);
  f__shutdown__helper();
}

void TC__rab__assign__fail() {
  g_num_hnbs = 1;
  f__init();
  // The radio-connection-lost cause becomes the cause of the failed item in the HNB's response.
  run_handler(&f__tc__rab__assign__fail, rab_pars(4, false, true));
  f__shutdown__helper();
}

void TC__rab__release() {
  g_num_hnbs = 1;
  f__init();
  run_handler(&f__tc__rab__release, rab_pars(5, false, false));
  f__shutdown__helper();
}

void TC__rab__release__abnormal() {
  g_num_hnbs = 1;
  f__init();
  // The same handler as for the normal release; the cause alone moves the expected count to the
  // abnormal counter.
  run_handler(&f__tc__rab__release, rab_pars(8, false, true));
  f__shutdown__helper();
}

void TC__rab__assign__mgcp__to() {
  g_num_hnbs = 1;
  f__init();
  run_handler(&f__tc__rab__assign__mgcp__to, rab_pars(6, false, false));
  f__shutdown__helper();
}

// The MGW answers the MDCX of its RAN-side connection with another IuUP address.
void TC__rab__assign__mgw__iuup__addr__chg() {
  g_num_hnbs = 1;
  f__init();
  TestHdlrParams pars = rab_pars(3, false, false);
  // Has to be set before the handler is started, as the handler works on its own copy. The address
  // differs from the one in the CRCX answer, so the HNB must be told this later one.
  pars.mgcp__pars().mgw__conn__ran().mgw__rtp__ip__mdcx() = "127.3.2.1";
  run_handler(&f__tc__rab__assignment, pars);
  f__shutdown__helper();
}

void TC__ps__rab__assignment() {
  g_num_hnbs = 1;
  f__init();
  Vexolan__Types::f__sleep(1.0);
  // Runs with or without PFCP: the handler's parameters decide whether a session at the UPF is
  // part of it.
  run_handler(&f__tc__ps__rab__assignment, rab_pars(7, true, false));
  f__shutdown__helper();
}

void TC__ps__rab__assignment__concurrent() {
  g_num_hnbs = 1;
  f__init();
  Vexolan__Types::f__sleep(1.0);
  run_rab_handlers_concurrent(&f__tc__ps__rab__assignment, true);
  f__shutdown__helper();
}

void TC__ps__rab__release() {
  g_num_hnbs = 1;
  f__init();
  run_handler(&f__ps__tc__rab__release, rab_pars(5, true, false));
  f__shutdown__helper();
}

void TC__ps__rab__release__abnormal() {
  g_num_hnbs = 1;
  f__init();
  // Subscriber 8 with the radio-connection-lost cause, so the abnormal PS counter is the one that
  // must move.
  run_handler(&f__ps__tc__rab__release, rab_pars(8, true, true));
  f__shutdown__helper();
}

void TC__second__rab__assignment() {
  g_num_hnbs = 1;
  f__init();
  run_handler(&f__tc__second__rab__assignment, rab_pars(3, false, false));
  f__shutdown__helper();
}

// --- CN pool: Complete Layer 3 generation ----------------------------------------------------------
// The first NAS message of a subscriber connection, encoded: the CN pool tests hand it to a
// handler and check at which CN link the gateway delivers it.

namespace {

using MobileL3__CommonIE__Types::MobileIdentityLV;
using MobileL3__CommonIE__Types::MobileIdentityLV_template;
using MobileL3__GMM__SM__Types::NetworkResourceIdentifierContainerTLV_template;

// The routing area of the PS messages (MCC 001, MNC 01, LAC 10794, RAC 23) and the PLMN octets
// of the Location Updating Request's old location area: the gateway's home PLMN.
MobileL3__CommonIE__Types::RoutingAreaIdentificationV home_rai() {
  return L3__Common::f__RAI(str2hex("001"), str2hex("01"), str2oct("2A2A"), str2oct("17"));
}
OCTETSTRING home_lai_plmn() { return str2oct("00F110"); }

NetworkResourceIdentifierContainerTLV_template nri_container(const INTEGER& ps_nri) {
  // A negative number stands for no container. Zero is a real NRI and is sent, which the null-NRI
  // tests need.
  if (ps_nri < 0) return NetworkResourceIdentifierContainerTLV_template(OMIT_VALUE);
  return NetworkResourceIdentifierContainerTLV_template(L3__Templates::ts__GMM__NRI(ps_nri).valueof());
}

// Encodes an MM message. It needs a template in which each field has a specific value, as does the
// GMM encoder below.
OCTETSTRING enc_cs(const MobileL3__Types::PDU__ML3__MS__NW_template& t) {
  return MobileL3__Types::enc__PDU__ML3__MS__NW(t.valueof());
}
OCTETSTRING enc_ps(const MobileL3__Types::PDU__L3__MS__SGSN_template& t) {
  return MobileL3__Types::enc__PDU__L3__MS__SGSN(t.valueof());
}

// i mod n as the language has it: a list of no elements is the runtime's division-by-zero error.
int cycle(int i, int n) { return (int)mod(INTEGER(i), INTEGER(n)); }

}  // namespace

// One encoded first message of the kind asked for. ps_nri matters only to the Attach Request and
// the Routing Area Update Request, which can carry the NRI container; the other kinds ignore it.
OCTETSTRING f__gen__one__compl__l3(const Compl3Type& t, const MobileIdentityLV_template& mi, const INTEGER& ps_nri) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_gen_one_compl_l3");
  namespace L3T = L3__Templates;
  // Handled first because the Detach Request takes the identity with a tag in front. It is rebuilt
  // from the identity's value part instead of the length-value form that the other kinds share.
  if (t == Compl3Type::DETREQ) {
    const MobileL3__CommonIE__Types::MobileIdentityTLV_template tlv = L3T::ts__MI__TLV(mi.mobileIdentityV());
    return enc_ps(L3T::ts__GMM__DET__REQ__MO__mi(MobileL3__GMM__SM__Types::c__GMM__DTT__MO__GPRS, FALSE,
                                                 MobileL3__CommonIE__Types::MobileIdentityTLV_template(tlv.valueof())));
  }
  const MobileIdentityLV_template id(mi.valueof());
  if (t == Compl3Type::LU)
    return enc_cs(L3T::ts__LU__REQ(MobileL3__MM__Types::LocationUpdatingType::LU__Type__IMSI__Attach, id, home_lai_plmn()));
  if (t == Compl3Type::CMSERV)
    return enc_cs(L3T::ts__CM__SERV__REQ(MobileL3__MM__Types::CmServiceType::CM__SERV__MO__CALL, id));
  if (t == Compl3Type::PAGRESP) return enc_cs(L3T::ts__PAG__RESP(id));
  if (t == Compl3Type::IMSIDETACH) return enc_cs(L3T::ts__ML3__MO__MM__IMSI__DET__Ind(id));
  if (t == Compl3Type::ATTACHREQ)
    return enc_ps(L3T::ts__GMM__ATTACH__REQ(
        id, home_rai(), L3T::ts__GMM__ATTACH__REQ_combined_defval, L3T::ts__GMM__ATTACH__REQ_follow__on__pending_defval,
        L3T::ts__GMM__ATTACH__REQ_cm2__tlv_defval, L3T::ts__GMM__ATTACH__REQ_cm3__tlv_defval, nri_container(ps_nri)));
  if (t == Compl3Type::RAUREQ)
    return enc_ps(L3T::ts__GMM__RAU__REQ(id, MobileL3__GMM__SM__Types::GprsUpdateType::GPRS__UPD__PERIODIC, home_rai(),
                                         L3T::ts__GMM__RAU__REQ_follow__on__pending_defval,
                                         L3T::ts__GMM__RAU__REQ_cm2__tlv_defval, L3T::ts__GMM__RAU__REQ_cm3__tlv_defval,
                                         L3T::ts__GMM__RAU__REQ_p__tmsi_defval, nri_container(ps_nri)));
  // A kind added to the enum without a branch above ends here: the verdict fails and the main test
  // component is stopped, and with it the test case. The empty string only completes the function.
  TTCN_Runtime::setverdict(FAIL, "unknown complete layer 3 type");
  TTCN_Runtime::stop_component(MTC_COMPREF);
  return OCTETSTRING(0, NULL);
}

ro__octetstring f__gen__compl__l3(const ro__Compl3Type& types, const ro__MobileIdentityLV& mis, const INTEGER& count) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_gen_compl_l3");
  ro__octetstring result(NULL_VALUE);
  // Kinds and identities wrap independently. With the three PS kinds and a count of 4, message 3
  // is an Attach Request again, but with identity 3 if there are four identities.
  for (int i = 0; i < (int)count; ++i)
    result[i] = f__gen__one__compl__l3(types[cycle(i, types.lengthof())],
                                       MobileIdentityLV_template(mis[cycle(i, mis.lengthof())]), -1);
  return result;
}

// The same number gives the same IMSI as in a handler's parameters, as both come from f_gen_imsi.
MobileIdentityLV f__gen__mi__imsi(const INTEGER& nr) {
  return L3__Templates::ts__MI__IMSI__LV(Vexolan__Types::f__gen__imsi(nr)).valueof();
}

// Subscribers 0 to count - 1, one identity each.
ro__MobileIdentityLV f__gen__mi__imsis(const INTEGER& count) {
  ro__MobileIdentityLV result(NULL_VALUE);
  for (int i = 0; i < (int)count; ++i) result[i] = f__gen__mi__imsi(i);
  return result;
}

ro__octetstring f__gen__compl3__by__domain(const BOOLEAN& is_ps, const INTEGER& count, const ro__MobileIdentityLV_template& mis) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_gen_compl3_by_domain");
  ro__Compl3Type types(NULL_VALUE);
  // The order decides which kind a position in the list gets: three CS messages are a Location
  // Updating Request, a CM Service Request and a Paging Response. The pool tests thus try several
  // kinds without naming them.
  const std::initializer_list<Compl3Type::enum_type> cs = {Compl3Type::LU, Compl3Type::CMSERV, Compl3Type::PAGRESP,
                                                           Compl3Type::IMSIDETACH};
  const std::initializer_list<Compl3Type::enum_type> ps = {Compl3Type::ATTACHREQ, Compl3Type::RAUREQ, Compl3Type::DETREQ};
  for (Compl3Type::enum_type k : is_ps ? ps : cs) types[types.lengthof()] = k;
  // With the identities omitted, subscribers 0 to count - 1 identify themselves by IMSI. Otherwise
  // the given list is used, and it is repeated when it is shorter than count.
  const ro__MobileIdentityLV ids = mis.get_selection() == OMIT_VALUE ? f__gen__mi__imsis(count) : mis.valueof();
  return f__gen__compl__l3(types, ids, count);
}

// --- CN pool: the counters and the common procedure ------------------------------------------------

namespace {

CHARSTRING& g_ctr_cn_node_name = test__CT_component_g__ctr__cn__node__name;
CounterNameValsList& g_ctr_cn = test__CT_component_g__ctr__cn;

// Used for VTY commands, StatsD names and counter groups alike; the gateway uses the same word in
// each of them.
const char* pool_node(bool is_ps) { return is_ps ? "sgsn" : "msc"; }

MobileIdentityLV tmsi_with_nri(int nri) {
  return L3__Templates::ts__MI__TMSI__NRI__LV(nri, L3__Templates::ts__MI__TMSI__NRI__LV_nri__bitlen_defval).valueof();
}

ro__MobileIdentityLV tmsis_with_nris(std::initializer_list<int> nris) {
  ro__MobileIdentityLV list(NULL_VALUE);
  // One identity per NRI, in the order given, so position i of the list belongs to message i.
  for (int nri : nris) list[list.lengthof()] = tmsi_with_nri(nri);
  return list;
}

ro__MobileIdentityLV_template identities(const ro__MobileIdentityLV& list) { return ro__MobileIdentityLV_template(list); }

ro__integer links(std::initializer_list<int> nrs) {
  ro__integer list(NULL_VALUE);
  for (int n : nrs) list[list.lengthof()] = n;
  return list;
}

ro__octetstring by_imsi(bool is_ps, int count) {
  return f__gen__compl3__by__domain(is_ps, count, f__gen__compl3__by__domain_mis_defval);
}

CHARSTRING_template counter(const char* name) { return CHARSTRING_template(CHARSTRING(name)); }

}  // namespace

void f__ctrs__cn__init(const BOOLEAN& is_ps, const INTEGER& cn_count, const CounterNameVals& counternames) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ctrs_cn_init");
  g_ctr_cn_node_name = pool_node(is_ps);
  // Zero, the default, stands for NUM_MSC_ nodes. Links that are down are included too, which the
  // attach_lost check on link 2 relies on.
  const INTEGER n = cn_count == 0 ? INTEGER(NUM_MSC_) : cn_count;
  g_ctr_cn = Vexolan__CTRL__Functions::f__counter__name__vals__get__n(IPA_CTRL, g_ctr_cn_node_name, n, counternames);
  log_user(text_of(CHARSTRING("initial ") + g_ctr_cn_node_name + " rate counters: ") + text_of(g_ctr_cn));
}

void f__ctrs__cn__verify() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ctrs_cn_verify");
  // Asks about the node kind of the last f_ctrs_cn_init. As the whole list is compared, a counter
  // that moved at the wrong link fails the check as well.
  log_user("verifying" + text_of(g_ctr_cn_node_name) + " rate counters: " + text_of(g_ctr_cn));
  Vexolan__CTRL__Functions::f__counter__name__vals__expect__n(IPA_CTRL, g_ctr_cn_node_name, g_ctr_cn);
}

void f__ctrs__cn__add(const INTEGER& cn_nr, const CHARSTRING& countername, const INTEGER& val) {
  // Changes only the expectation. A test whose message moves two counters adds both before it
  // verifies.
  Vexolan__CTRL__Functions::f__counter__name__vals__list__add(g_ctr_cn, cn_nr, countername, val);
}

void f__ctrs__cn__expect(const INTEGER& cn_nr, const CHARSTRING& countername, const INTEGER& val) {
  f__ctrs__cn__add(cn_nr, countername, val);
  f__ctrs__cn__verify();
}

namespace {

// While a handler expects its Complete Layer 3 at one CN link, every other link of its domain
// that is up has a watcher registered for the same message: a link that gets it names itself in
// the failure, which the handler alone could not (it sees only the gateway's release).
struct Watchers {
  std::vector<COMPONENT> components;
  // Creates one watcher after another and returns when all are registered, so it has to finish
  // before the handler sends its message.
  Watchers(bool is_ps, const OCTETSTRING& nas, int own_nr, bool expect_success) {
    const char* node = pool_node(is_ps);
    const int count = is_ps ? NUM_SGSN_ : NUM_MSC_;
    for (int n = 0; n < count; ++n) {
      // When the message must reach no link at all, the handler's own link is watched like the
      // rest.
      if (n == own_nr && expect_success) continue;
      // A link f_init did not bring up has no component reference at all.
      const RAN__Adapter::RAN__Adapter& cn = g_cn[checked(f__cn__idx(is_ps, n), NUM_CN_, "g_cn")];
      if (!cn.is_bound() || !cn.vc__RAN().is_bound() || cn.vc__RAN() == NULL_COMPREF) continue;
      const COMPONENT vc_RAN = cn.vc__RAN();
      const std::string link = std::string(node) + " " + std::to_string(n);
      // Put together now, while both link names are at hand: the watcher itself knows only the
      // message it waits for.
      const std::string reason =
          expect_success ? "the gateway gave the connection to another CN link instead of delivering its Complete Layer 3 at CN link " +
                               std::string(node) + " " + std::to_string(own_nr) + " (it reached " + link + ")"
                         : "Complete Layer 3 reached a CN link although no link should take it (it reached " + link + ")";
      // Alive, because it runs two functions in turn: the registration and then the watch. A plain
      // component would be gone after the first.
      const COMPONENT w(TTCN_Runtime::create_component("RAN_Emulation", "RAN_ConnHdlr",
                                                      ("watch-" + link).c_str(), NULL, TRUE));
      TTCN_Runtime::connect_port(w, "RAN_CONN", vc_RAN, "CLIENT");
      TTCN_Runtime::connect_port(w, "RAN_CONN_PROC", vc_RAN, "PROC");
      RAN__Emulation::start_f__ran__register__l3(w, nas);
      // Waiting for the registration closes the gap in which the message could reach this link
      // before anyone there expects it.
      kit::await("done", [&] { return w.done(NULL, NULL); });
      RAN__Emulation::start_f__ran__watch(w, CHARSTRING(reason.c_str()));
      components.push_back(w);
    }
  }
  // Killed, a watcher's registration is passed over by its link. (Not a destructor: a test case
  // that ends meanwhile unwinds through here, and its end takes every component anyway.)
  void end() {
    // Has to be called once the handler is done. Otherwise the watchers would stay registered for
    // a message that a later step may send again, perhaps rightly to their link.
    for (COMPONENT& w : components) w.kill();
  }
};

}  // namespace

void f__tc__cnpool__compl__l3(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_cnpool_compl_l3");
  // Sends the message the test put into the parameters. On success the connection is released
  // again, so the next message starts from a clean state; if success is not expected, the
  // gateway's refusal is what must come.
  ConnHdlr::f__perform__compl__l3(hdlr_pars().nas__pdu(), ConnHdlr::f__perform__compl__l3_do__clear_defval,
                                  hdlr_pars().expect__compl__l3__success());
}

// One message, one handler and one check of where it goes. cn_nr is the link it must reach, or
// just the link the handler is attached to when no link should take it.
void f__TC__cnpool__compl__l3(const BOOLEAN& is_ps, const OCTETSTRING& nas_pdu, const INTEGER& cn_nr,
                              const CHARSTRING_template& inc_countername, const BOOLEAN& expect_compl_l3_success) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_TC_cnpool_compl_l3");
  // Subscriber 0 each time: what the gateway routes by is the identity inside nas_pdu, not the
  // handler's own IMSI.
  TestHdlrParams pars =
      f__TestHdlrParams(0, is_ps, f__TestHdlrParams_expect__separate__sccp__cr_defval,
                        f__TestHdlrParams_tx__sccp__cr__data__len_defval,
                        f__TestHdlrParams_expect__compl__l3__success_defval, cn_nr);
  pars.nas__pdu() = nas_pdu;
  pars.expect__compl__l3__success() = expect_compl_l3_success;
  log_user("XXX " + text_of(pars));
  // In place before the handler starts and gone before the counters are compared.
  Watchers watchers(is_ps, nas_pdu, (int)cn_nr, expect_compl_l3_success);
  run_handler(&f__tc__cnpool__compl__l3, pars);
  watchers.end();
  // The counter named must have gone up by one at this link and no other expected value may
  // differ. With an omitted name nothing is compared, and a caller with other expectations does
  // its own checks.
  if (inc_countername.get_selection() != OMIT_VALUE) f__ctrs__cn__expect(cn_nr, inc_countername.valueof(), 1);
}

void f__TC__cnpool__compl__l3__list(const BOOLEAN& is_ps, const ro__octetstring& nas_pdus, const ro__integer& cn_nrs,
                                    const CHARSTRING_template& inc_countername, const BOOLEAN& expect_compl_l3_success) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_TC_cnpool_compl_l3_list");
  // The longer list decides how many messages are sent and the shorter one repeats: one message
  // with links 0, 1, 0 is sent three times. An empty list ends in the error that cycle()
  // describes.
  const int n = std::max(nas_pdus.lengthof(), cn_nrs.lengthof());
  for (int i = 0; i < n; ++i)
    f__TC__cnpool__compl__l3(is_ps, nas_pdus[cycle(i, nas_pdus.lengthof())], cn_nrs[cycle(i, cn_nrs.lengthof())],
                             inc_countername, expect_compl_l3_success);
}

void f__vty__set__roundrobin__next(TELNETasp__PT& pt, const BOOLEAN& is_ps, const INTEGER& cn_nr) {
  // Makes the start of the round robin known. Without it the first link would depend on what the
  // gateway served before.
  f__vty__transceive(pt, CHARSTRING("cnpool roundrobin next ") + pool_node(is_ps) + " " + str(cn_nr).c_str());
}

// --- CN pool: routing ------------------------------------------------------------------------------
// Each body: f_init with K links per domain, the round robin set to link R, the counters' snapshot,
// then one handler per message, each checked at its link and by the counters.

namespace {

void pool_setup(bool is_ps, int k, int r) {
  // The same number of links in both domains, although a test uses one of them. g_num_hnbs is not
  // set here, so both HNBs come up and the handlers use HNB 0.
  f__init(f__init_id_defval, f__init_guard__timeout_defval, k, k);
  Vexolan__Types::f__sleep(1.0);
  f__vty__set__roundrobin__next(HNBGWVTY, is_ps, r);
  // The snapshot comes last, so nothing in the set-up is counted as part of the test.
  f__ctrs__cn__init(is_ps);
}

void send_list(bool is_ps, const ro__octetstring& pdus, std::initializer_list<int> cn_nrs, const char* countername) {
  f__TC__cnpool__compl__l3__list(is_ps, pdus, links(cn_nrs), counter(countername));
}

// Message i of its own kind with identity i and that identity's NRI in the NRI container.
ro__octetstring with_nri_container(Compl3Type::enum_type kind, std::initializer_list<int> nris) {
  ro__octetstring list(NULL_VALUE);
  for (int nri : nris) list[list.lengthof()] = f__gen__one__compl__l3(kind, MobileIdentityLV_template(tmsi_with_nri(nri)), nri);
  return list;
}

}  // namespace

void f__TC__cnpool__L3Compl__on__1__cnlink(const BOOLEAN& is_ps) {
  // With the default of one link per domain the round robin has a single candidate, so all four
  // messages must end at link 0 and count as new there.
  f__init();
  f__ctrs__cn__init(is_ps);
  send_list(is_ps, by_imsi(is_ps, 4), {0, 0, 0, 0}, "cnpool:subscr:new");
  f__shutdown__helper();
}

void f__TC__cnpool__L3Complete__by__imsi__round__robin(const BOOLEAN& is_ps) {
  pool_setup(is_ps, 2, 0);
  // Messages without an NRI take turns, and the third comes back to link 0.
  send_list(is_ps, by_imsi(is_ps, 3), {0, 1, 0}, "cnpool:subscr:new");
  f__shutdown__helper();
}

void f__TC__cnpool__LU__by__tmsi__null__nri__N__round__robin(const BOOLEAN& is_ps, const INTEGER& null_nri) {
  pool_setup(is_ps, 2, 0);
  // The null NRI tells the gateway that the subscriber's earlier assignment no longer holds. The
  // message is therefore spread by round robin, and it counts as a reattach and not as new.
  const MobileIdentityLV tmsi = tmsi_with_nri((int)null_nri);
  ro__octetstring pdus(NULL_VALUE);
  // In the PS domain the NRI also goes into the Attach Request's container; in the CS domain the
  // TMSI alone carries it.
  if (is_ps) {
    pdus[0] = f__gen__one__compl__l3(Compl3Type::ATTACHREQ, MobileIdentityLV_template(tmsi), null_nri);
  } else {
    ro__Compl3Type lu(NULL_VALUE);
    lu[0] = Compl3Type::LU;
    ro__MobileIdentityLV ids(NULL_VALUE);
    ids[0] = tmsi;
    pdus = f__gen__compl__l3(lu, ids, 1);
  }
  // One message against three links: the same one is sent three times and has to move on to the
  // next link each time.
  send_list(is_ps, pdus, {0, 1, 0}, "cnpool:subscr:reattach");
  f__shutdown__helper();
}

void f__TC__cnpool__L3Complete__by__tmsi__unassigned__nri__round__robin(const BOOLEAN& is_ps) {
  pool_setup(is_ps, 2, 0);
  // Needs a gateway configuration that gives these three NRIs to no link. The subscribers are then
  // treated like unknown ones and distributed in turn.
  send_list(is_ps, f__gen__compl3__by__domain(is_ps, 3, identities(tmsis_with_nris({1000, 768, 819}))), {0, 1, 0},
            "cnpool:subscr:new");
  f__shutdown__helper();
}

void f__TC__cnpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin(const BOOLEAN& is_ps) {
  pool_setup(is_ps, 2, 0);
  // NRIs that the gateway's configuration has to give to link 2, which stays down because only two
  // links are started.
  const ro__octetstring pdus = f__gen__compl3__by__domain(is_ps, 3, identities(tmsis_with_nris({512, 767, 750})));
  const int serving[] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    // No counter is named, because two move for each message and both have to be added before the
    // comparison.
    f__TC__cnpool__compl__l3(is_ps, pdus[i], serving[i], CHARSTRING_template(OMIT_VALUE));
    // Link 2 counts the subscriber it lost, although it is not connected, and the link that serves
    // instead counts a new one.
    f__ctrs__cn__add(2, "cnpool:subscr:attach_lost");
    f__ctrs__cn__add(serving[i], "cnpool:subscr:new");
    f__ctrs__cn__verify();
  }
  f__shutdown__helper();
}

void f__TC__cnpool__L3Complete__valid__nri__1(const BOOLEAN& is_ps) {
  pool_setup(is_ps, 2, 0);
  // The NRIs belong to link 1, with 256 and 511 as outer values and 260 between them. The round
  // robin stands at link 0, so a gateway that ignored the NRI would be caught by the first
  // message.
  const ro__octetstring pdus =
      is_ps ? with_nri_container(Compl3Type::RAUREQ, {256, 260, 511})
            : f__gen__compl3__by__domain(is_ps, 3, identities(tmsis_with_nris({256, 260, 511})));
  send_list(is_ps, pdus, {1, 1, 1}, "cnpool:subscr:known");
  f__shutdown__helper();
}

void f__TC__cnpool__L3Complete__valid__nri__2(const BOOLEAN& is_ps) {
  // Three links, so that the owner of these NRIs is up this time, and the round robin at link 1,
  // so that it does not point at the expected link 2.
  pool_setup(is_ps, 3, 1);
  const ro__octetstring pdus = is_ps ? with_nri_container(Compl3Type::ATTACHREQ, {512, 678})
                                     : f__gen__compl3__by__domain(is_ps, 2, identities(tmsis_with_nris({512, 678})));
  send_list(is_ps, pdus, {2, 2}, "cnpool:subscr:known");
  // Routing by NRI leaves the round robin where it was: the next new subscriber goes to link 1.
  send_list(is_ps, by_imsi(is_ps, 1), {1}, "cnpool:subscr:new");
  f__shutdown__helper();
}

void f__TC__cnpool__nri__from__other__PLMN(const BOOLEAN& is_ps) {
  pool_setup(is_ps, 3, 0);
  // 260 belongs to link 1 and 555 to link 2 when they come from the home network.
  const MobileIdentityLV_template nri_260(tmsi_with_nri(260)), nri_555(tmsi_with_nri(555));
  OCTETSTRING foreign, home;
  namespace L3T = L3__Templates;
  if (is_ps) {
    // Only the PLMN differs from home_rai; the area codes stay the same, so nothing but the
    // network can make the difference.
    const auto foreign_rai = L3__Common::f__RAI(str2hex("999"), str2hex("99"), str2oct("2A2A"), str2oct("17"));
    foreign = enc_ps(L3T::ts__GMM__ATTACH__REQ(nri_260, foreign_rai, L3T::ts__GMM__ATTACH__REQ_combined_defval,
                                               L3T::ts__GMM__ATTACH__REQ_follow__on__pending_defval,
                                               L3T::ts__GMM__ATTACH__REQ_cm2__tlv_defval,
                                               L3T::ts__GMM__ATTACH__REQ_cm3__tlv_defval, nri_container(260)));
    home = f__gen__one__compl__l3(Compl3Type::ATTACHREQ, nri_555, 555);
  } else {
    const auto lu = MobileL3__MM__Types::LocationUpdatingType::LU__Type__IMSI__Attach;
    foreign = enc_cs(L3T::ts__LU__REQ(lu, nri_260, str2oct("99F999")));
    home = enc_cs(L3T::ts__LU__REQ(lu, nri_555, home_lai_plmn()));
  }
  // The foreign subscriber's NRI must not count: it goes to link 0 by round robin and not to link
  // 1. The home subscriber's 555 is then followed to link 2.
  f__TC__cnpool__compl__l3(is_ps, foreign, 0, counter("cnpool:subscr:new"));
  f__TC__cnpool__compl__l3(is_ps, home, 2, counter("cnpool:subscr:known"));
  f__shutdown__helper();
}

void TC__mscpool__L3Compl__on__1__cnlink() { f__TC__cnpool__L3Compl__on__1__cnlink(FALSE); }
void TC__sgsnpool__L3Compl__on__1__cnlink() { f__TC__cnpool__L3Compl__on__1__cnlink(TRUE); }
void TC__mscpool__L3Complete__by__imsi__round__robin() { f__TC__cnpool__L3Complete__by__imsi__round__robin(FALSE); }
void TC__sgsnpool__L3Complete__no__nri__round__robin() { f__TC__cnpool__L3Complete__by__imsi__round__robin(TRUE); }
void TC__mscpool__LU__by__tmsi__null__nri__0__round__robin() {
  f__TC__cnpool__LU__by__tmsi__null__nri__N__round__robin(FALSE, 0);
}
void TC__mscpool__LU__by__tmsi__null__nri__1__round__robin() {
  f__TC__cnpool__LU__by__tmsi__null__nri__N__round__robin(FALSE, 1);
}
void TC__mscpool__L3Complete__by__tmsi__unassigned__nri__round__robin() {
  f__TC__cnpool__L3Complete__by__tmsi__unassigned__nri__round__robin(FALSE);
}
void TC__mscpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin() {
  f__TC__cnpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin(FALSE);
}
void TC__mscpool__L3Complete__by__tmsi__valid__nri__1() { f__TC__cnpool__L3Complete__valid__nri__1(FALSE); }
void TC__sgsnpool__L3Complete__valid__nri__1() { f__TC__cnpool__L3Complete__valid__nri__1(TRUE); }
void TC__mscpool__L3Complete__by__tmsi__valid__nri__2() { f__TC__cnpool__L3Complete__valid__nri__2(FALSE); }
void TC__sgsnpool__L3Complete__valid__nri__2() { f__TC__cnpool__L3Complete__valid__nri__2(TRUE); }
void TC__mscpool__LU__by__tmsi__from__other__PLMN() { f__TC__cnpool__nri__from__other__PLMN(FALSE); }
void TC__sgsnpool__nri__from__other__PLMN() { f__TC__cnpool__nri__from__other__PLMN(TRUE); }

// --- CN pool: paging ---------------------------------------------------------------------------------
// CN link 0 pages the subscriber; one second later the subscriber answers through its HNB with a
// Paging Response, which must go to link 0 and count as paged there.

namespace {

using RANAP__IEs::CN__DomainIndicator;

CN__DomainIndicator::enum_type hdlr_domain() {
  // Taken from the handler's parameters, so the paging functions serve both domains.
  return hdlr_pars().ps__domain() ? CN__DomainIndicator::ps__domain : CN__DomainIndicator::cs__domain;
}

// The Paging Response a subscriber answers with, by its identity.
OCTETSTRING paging_response(const MobileIdentityLV& response_id) {
  // An MM message for either domain, without an NRI container. The watchers and the handler both
  // build it through here, so that they mean the same octets.
  return f__gen__one__compl__l3(Compl3Type::PAGRESP, MobileIdentityLV_template(response_id), -1);
}

// The handler's CN link sends `paging` to the gateway, then its subscriber answers with a Paging
// Response of `response_id`.
void page_and_answer(const RANAP__PDU& paging, const MobileIdentityLV& response_id) {
  // Paging belongs to no connection, so it goes out as SCCP unitdata with explicit addresses: the
  // gateway's as the called one and the CN link's own as the calling one. The gateway learns from
  // the latter which link is paging.
  hdlr_RAN_CONN().send(RANAP__CodecPort::ts__RANAP__UNITDATA__req(hdlr_pars().sccp__addr__zuvoz()(),
                                                                   hdlr_pars().sccp__addr__msc()(), paging));
  // The gateway has to have recorded the paging before the answer comes, or it would treat the
  // subscriber as an ordinary one.
  Vexolan__Types::f__sleep(1.0);
  ConnHdlr::f__perform__compl__l3(paging_response(response_id));
  Vexolan__Types::f__sleep(1.0);
}

HEXSTRING paged_imsi() { return str2hex("001010000000123"); }
MobileIdentityLV paged_imsi_id() { return L3__Templates::ts__MI__IMSI__LV(paged_imsi()).valueof(); }
// NRI 300 lies in the range that the routing tests find at link 1. The answer must still go to
// link 0, which shows that a paging in progress outweighs the NRI.
MobileIdentityLV paged_tmsi_id() { return tmsi_with_nri(300); }

RANAP__IEs::LAI hnb_lai() {
  const HnbConfig& hnb = hdlr_pars().hnb()();
  // The location area HNB 0 registered with, so that the paging is aimed at an area the gateway
  // knows.
  return RANAP__Templates::ts__RANAP__LAI(hex2oct(hnb.lai().mcc__mnc()), int2oct(hnb.lai().lac(), 2));
}

// `response_id` is the identity the handler's subscriber answers with: every other link of the
// domain watches for that Paging Response, so that a gateway sending it elsewhere is named by the
// link it reached, not only by the release the handler sees.
void paging_test(void (*handler)(const CHARSTRING&), bool is_ps, const MobileIdentityLV& response_id) {
  // Three MSC links but only the default single SGSN link. In the PS variant there is thus no
  // other link up that could be watched.
  f__init(f__init_id_defval, f__init_guard__timeout_defval, 3);
  Vexolan__Types::f__sleep(1.0);
  f__vty__set__roundrobin__next(HNBGWVTY, is_ps, 0);
  f__ctrs__cn__init(is_ps);
  // Built on the test component with the same identity the handler uses, so the identity functions
  // have to give the same result in both places.
  Watchers watchers(is_ps, paging_response(response_id), 0, true);
  run_handler(handler, f__TestHdlrParams(0, is_ps, f__TestHdlrParams_expect__separate__sccp__cr_defval,
                                         f__TestHdlrParams_tx__sccp__cr__data__len_defval,
                                         f__TestHdlrParams_expect__compl__l3__success_defval, 0));
  watchers.end();
  // One more paged subscriber at link 0, and no other counter of the list may have moved.
  f__ctrs__cn__expect(0, "cnpool:subscr:paged");
  f__shutdown__helper();
}

}  // namespace

void f__tc__mscpool__paging__imsi(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_mscpool_paging_imsi");
  // Carries no paging area, so the gateway has to send it on without being told where the
  // subscriber is.
  page_and_answer(RANAP__Templates::ts__RANAP__Paging(hdlr_domain(), Vexolan__Types::imsi__hex2oct(paged_imsi())),
                  paged_imsi_id());
}

void f__tc__mscpool__paging__tmsi(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_mscpool_paging_tmsi");
  // Built with the NRI of paged_tmsi_id, since the answer names the subscriber by TMSI and the
  // gateway has to recognise it from the paging. The IMSI in the paging is a different one from
  // that of the other paging tests.
  const OCTETSTRING tmsi =
      Vexolan__Types::f__gen__tmsi(0, 300, Vexolan__Types::f__gen__tmsi_nri__bitlen_defval, Vexolan__Types::f__gen__tmsi_base__tmsi_defval);
  page_and_answer(RANAP__Templates::ts__RANAP__Paging__temp__id(hdlr_domain(),
                                                                Vexolan__Types::imsi__hex2oct(str2hex("001010000000124")),
                                                                RANAP__Templates::ts__RANAP__TemporaryUE__ID__TMSI(tmsi)),
                  paged_tmsi_id());
}

void f__tc__mscpool__paging__imsi__lai__registered(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_tc_mscpool_paging_imsi_lai_registered");
  const HEXSTRING imsi = paged_imsi();
  // The area is the location area of the registered HNB, so the paging has a cell to go to.
  page_and_answer(RANAP__Templates::ts__RANAP__Paging__pag__area__id(hdlr_domain(), Vexolan__Types::imsi__hex2oct(imsi),
                                                                     RANAP__Templates::ts__RANAP__PagingAreaID__LAI(hnb_lai())),
                  paged_imsi_id());
}

// Paged in the PS domain, answered with the MM Paging Response all the same: the gateway is
// expected to take the response's IMSI as the answer to the paging.
void f__tc__mscpool__paging__imsi__rai__registered(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_tc_mscpool_paging_imsi_rai_registered");
  const HEXSTRING imsi = paged_imsi();
  // The routing area is the HNB's location area and its RAC in one octet, as the HNB registered
  // them.
  const RANAP__IEs::RAI rai = RANAP__Templates::ts__RANAP__RAI(hnb_lai(), int2oct(hdlr_pars().hnb()().rac(), 1));
  page_and_answer(RANAP__Templates::ts__RANAP__Paging__pag__area__id(hdlr_domain(), Vexolan__Types::imsi__hex2oct(imsi),
                                                                     RANAP__Templates::ts__RANAP__PagingAreaID__RAI(rai)),
                  paged_imsi_id());
}

void TC__mscpool__paging__imsi() { paging_test(&f__tc__mscpool__paging__imsi, false, paged_imsi_id()); }
void TC__mscpool__paging__tmsi() { paging_test(&f__tc__mscpool__paging__tmsi, false, paged_tmsi_id()); }
void TC__mscpool__paging__imsi__lai__registered() {
  paging_test(&f__tc__mscpool__paging__imsi__lai__registered, false, paged_imsi_id());
}
void TC__mscpool__paging__imsi__rai__registered() {
  // The only one of the four in the PS domain, where paging by routing area belongs.
  paging_test(&f__tc__mscpool__paging__imsi__rai__registered, true, paged_imsi_id());
}

// --- CN pool: attach control and CN link state -------------------------------------------------------

namespace {

BooleanList allow_list(std::initializer_list<bool> flags) {
  BooleanList list(NULL_VALUE);
  for (bool f : flags) list[list.lengthof()] = f;
  return list;
}

// Three MSC links of which the middle one takes no new subscribers, round robin from link 0.
void no_allow_attach_setup() {
  // f_init itself allows all three links, so the exception for link 1 has to be made after it.
  f__init(f__init_id_defval, f__init_guard__timeout_defval, 3);
  Vexolan__Types::f__sleep(1.0);
  f__vty__cnlink__allow__attach(HNBGWVTY, FALSE, allow_list({true, false, true}));
  f__vty__set__roundrobin__next(HNBGWVTY, FALSE, 0);
  f__ctrs__cn__init(FALSE);
}

StatsD__Types::StatsDExpect cn_link_gauge(bool is_ps, int cn_nr, int value) {
  // Equal bounds ask for an exact gauge value, 1 for a link in service and 0 for one that is down.
  // Link 0 of the MSC pool is "TTCN3.msc.0.connected" with the default prefix.
  return StatsD__Types::StatsDExpect(mp__statsd__prefix + pool_node(is_ps) + "." + str(cn_nr).c_str() + ".connected",
                                     "g", value, value);
}

// The test component's StatsD port joins the checker only around its own expectations.
BOOLEAN statsd_expect_converged(const StatsD__Types::StatsDExpects& expects) {
  // Handlers use the checker through their own ports. The connection is taken down again so that
  // the next call, and a test's own connect, start from an unconnected port.
  TTCN_Runtime::connect_port(self, "STATSD_PROC", vc_STATSD, "STATSD_PROC");
  const BOOLEAN ok = StatsD__Checker::f__statsd__expect(expects, TRUE);
  TTCN_Runtime::disconnect_port(self, "STATSD_PROC", vc_STATSD, "STATSD_PROC");
  return ok;
}

}  // namespace

void TC__mscpool__no__allow__attach__round__robin() {
  no_allow_attach_setup();
  // Link 1 is up but closed to new subscribers, so the round robin has to step over it.
  send_list(false, by_imsi(false, 3), {0, 2, 0}, "cnpool:subscr:new");
  f__shutdown__helper();
}

void TC__mscpool__no__allow__attach__valid__nri() {
  no_allow_attach_setup();
  ro__MobileIdentityLV ids(NULL_VALUE);
  // An NRI of link 1. The subscriber is already known there and must still reach it, because the
  // setting turns away only new ones.
  ids[0] = tmsi_with_nri(260);
  ids[1] = L3__Templates::ts__MI__IMSI__LV(str2hex("001010000000002")).valueof();
  ids[2] = L3__Templates::ts__MI__IMSI__LV(str2hex("001010000000003")).valueof();
  const ro__octetstring pdus = f__gen__compl3__by__domain(FALSE, 3, identities(ids));
  f__TC__cnpool__compl__l3(FALSE, pdus[0], 1, counter("cnpool:subscr:known"));
  // The two IMSIs are new subscribers: they go to 0 and then to 2, past the closed link. The
  // NRI-routed message before them has not moved the round robin.
  f__TC__cnpool__compl__l3(FALSE, pdus[1], 0, counter("cnpool:subscr:new"));
  f__TC__cnpool__compl__l3(FALSE, pdus[2], 2, counter("cnpool:subscr:new"));
  f__shutdown__helper();
}

void f__TC__cnpool__sccp__n__pcstate__detaches__cnlink(const BOOLEAN& is_ps) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_TC_cnpool_sccp_n_pcstate_detaches_cnlink");
  pool_setup(is_ps, 2, 0);
  const ro__octetstring pdus = by_imsi(is_ps, 3);
  // The first two messages show that both links are in use, so that the last one says something
  // about the loss.
  f__TC__cnpool__compl__l3(is_ps, pdus[0], 0, counter("cnpool:subscr:new"));
  f__TC__cnpool__compl__l3(is_ps, pdus[1], 1, counter("cnpool:subscr:new"));
  f__logp(HNBGWVTY, "disconnecting msc0");
  f__cn__idx__disconnect(f__cn__idx(is_ps, 0));
  // The gateway hears of the loss from the STP, after the emulated link is gone: the next
  // message goes out once the link's gauge says it is down, not while the news is on its way.
  StatsD__Types::StatsDExpects down(NULL_VALUE);
  // Link 0's gauge has to reach 0 before the test goes on.
  down[0] = cn_link_gauge(is_ps, 0, 0);
  (void)statsd_expect_converged(down);
  // Link 0 would be next in turn, but it is down, so link 1 takes the subscriber and counts it as
  // new.
  f__TC__cnpool__compl__l3(is_ps, pdus[2], 1, counter("cnpool:subscr:new"));
  f__shutdown__helper();
}

void f__TC__cnpool__sccp__n__pcstate__attaches__cnlink(const BOOLEAN& is_ps) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_TC_cnpool_sccp_n_pcstate_attaches_cnlink");
  f__init();
  Vexolan__Types::f__sleep(1.0);
  f__vty__set__roundrobin__next(HNBGWVTY, is_ps, 0);
  const ro__octetstring pdus = by_imsi(is_ps, 3);
  f__ctrs__cn__init(is_ps);
  // With one link up, two messages in a row go to link 0.
  f__TC__cnpool__compl__l3(is_ps, pdus[0], 0, counter("cnpool:subscr:new"));
  f__TC__cnpool__compl__l3(is_ps, pdus[1], 0, counter("cnpool:subscr:new"));
  f__logp(HNBGWVTY, "connecting cnlink 1");
  // f_init left link 1 down and closed to new subscribers, so it takes both steps: the emulated
  // link is started and then attaching is allowed.
  f__cn__nr__init(is_ps, 1);
  f__vty__cnlink__allow__attach(HNBGWVTY, is_ps, allow_list({true, true}));
  Vexolan__Types::f__sleep(1.0);
  // The next subscriber has to go to the new link, which shows that the gateway took it into the
  // pool while running.
  f__TC__cnpool__compl__l3(is_ps, pdus[2], 1, counter("cnpool:subscr:new"));
  f__shutdown__helper();
}

void f__TC__cnpool__L3Compl__no__cn(const BOOLEAN& is_ps) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_TC_cnpool_L3Compl_no_cn");
  f__init();
  // f_init has closed the other links already, so closing link 0 leaves none that may take a new
  // subscriber.
  f__vty__cnlink__allow__attach(HNBGWVTY, is_ps, allow_list({false}));
  f__ctrs__cn__init(is_ps);
  // With expect_success FALSE the zeros only say which link the handlers are attached to. That
  // link is watched too, so a message that still gets through is reported.
  f__TC__cnpool__compl__l3__list(is_ps, by_imsi(is_ps, 4), links({0, 0, 0, 0}), CHARSTRING_template(OMIT_VALUE), FALSE);
  f__shutdown__helper();
}

void TC__mscpool__sccp__n__pcstate__detaches__cnlink() { f__TC__cnpool__sccp__n__pcstate__detaches__cnlink(FALSE); }
void TC__sgsnpool__sccp__n__pcstate__detaches__cnlink() { f__TC__cnpool__sccp__n__pcstate__detaches__cnlink(TRUE); }
void TC__mscpool__sccp__n__pcstate__attaches__cnlink() { f__TC__cnpool__sccp__n__pcstate__attaches__cnlink(FALSE); }
void TC__sgsnpool__sccp__n__pcstate__attaches__cnlink() { f__TC__cnpool__sccp__n__pcstate__attaches__cnlink(TRUE); }
void TC__mscpool__L3Compl__no__cn() { f__TC__cnpool__L3Compl__no__cn(FALSE); }
void TC__sgsnpool__L3Compl__no__cn() { f__TC__cnpool__L3Compl__no__cn(TRUE); }

// --- SCCP address change and CN link statistics ------------------------------------------------------

void f__vty__add__sccp__addr(TELNETasp__PT& pt, const CHARSTRING& addr_name, const CHARSTRING& pc, const INTEGER& cs7_nr) {
  // Adds or changes an entry of the SCCP address book. This alone changes no CN link: one has to
  // refer to the entry by name.
  f__vty__enter__config(pt);
  f__vty__transceive(pt, CHARSTRING("cs7 instance ") + str(cs7_nr).c_str());
  f__vty__transceive(pt, "sccp-address " + addr_name);
  f__vty__transceive(pt, "point-code " + pc);
  f__vty__transceive(pt, "end");
}

void f__vty__set__cnlink__addr(TELNETasp__PT& pt, const CHARSTRING& cnlink_and_nr, const CHARSTRING& sccp_addr_name) {
  // Points a CN link, given as its node name such as "msc 0", at an address book entry.
  // f_tc_apply_sccp relies on this not taking effect until "apply sccp" is sent.
  f__vty__enter__config(pt);
  f__vty__transceive(pt, cnlink_and_nr);
  f__vty__transceive(pt, "remote-addr " + sccp_addr_name);
  f__vty__transceive(pt, "end");
}

void f__vty__apply__sccp(TELNETasp__PT& pt) {
  // Puts changed SCCP settings into effect, which releases the connections of a link whose address
  // has changed.
  f__vty__enter__config(pt);
  f__vty__transceive(pt, "apply sccp");
  f__vty__transceive(pt, "end");
}

CHARSTRING f__cnlink__remote__addr__of__config(const CHARSTRING& config, const CHARSTRING& cnlink_and_nr) {
  std::istringstream lines((const char*)config);
  bool in_node = false;
  for (std::string line; std::getline(lines, line);) {
    // VTY lines may end in a carriage return. It is removed first, as it would spoil the
    // comparison with the node name and end up in the address.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != ' ') {
      // A line without indentation starts a new node, so this both enters the wanted one and
      // leaves it again. The whole line is compared: "msc 1" does not select "msc 10".
      in_node = line == (const char*)cnlink_and_nr;
      continue;
    }
    const size_t start = line.find_first_not_of(' ');
    if (!in_node || start == std::string::npos) continue;
    const std::string key = "remote-addr ";
    // For "msc 0" followed by an indented "remote-addr addr-a" this gives "addr-a". The address of
    // another link is not taken, because in_node is false there.
    if (line.compare(start, key.size(), key) == 0) return CHARSTRING(line.substr(start + key.size()).c_str());
  }
  return CHARSTRING("");
}

void f__tc__apply__sccp(const CHARSTRING&) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_tc_apply_sccp");
  // The handler has a VTY session of its own; the test component's port is not available on this
  // component.
  TELNETasp__PT& vty = ConnHdlr::ConnHdlr_component_HNBGWVTY;
  // The connection must stay up until "apply sccp" releases it: not cleared after the set-up.
  const ro__octetstring l3 = by_imsi(hdlr_pars().ps__domain(), 1);
  ConnHdlr::f__perform__compl__l3(l3[0], FALSE);
  Vexolan__Types::f__sleep(1.0);
  f__logp(vty, "Changing SCCP address, don't apply yet");
  // A new entry and the link's reference to it are configured, and then traffic is passed both
  // ways. The connection must survive, because nothing has been applied yet.
  f__vty__add__sccp__addr(vty, "msc-foo", "0.42.4");
  f__vty__set__cnlink__addr(vty, "msc 0", "msc-foo");
  Vexolan__Types::f__sleep(1.0);
  (void)ConnHdlr::f__iuh2iu(RANAP__Templates::ts__RANAP__DirectTransfer(Vexolan__Types::f__rnd__octstring(10)));
  (void)ConnHdlr::f__iu2iuh(RANAP__Templates::ts__RANAP__DirectTransfer(Vexolan__Types::f__rnd__octstring(10)));
  f__logp(vty, "Apply SCCP address changes");
  f__vty__apply__sccp(vty);
  // The two ends are awaited one after the other, and the order of their arrival does not matter
  // as each has its own queue. Neither wait has a timer here; the test component's T_guard bounds
  // them.
  kit::await("receive", [] { return hdlr_RUA().receive(RUA__Emulation::RUA__Disc__Ind_template(ANY_VALUE)); });
  kit::await("receive", [] { return hdlr_RAN_CONN().receive(RAN__Emulation::tr__MSC__CONN__PRIM__DISC__IND()); });
  Vexolan__Types::f__sleep(1.0);
}

void TC__apply__sccp() {
  f__init();
  Vexolan__Types::f__sleep(1.0);
  // The link's address as it stands, so that the test leaves it so.
  const CHARSTRING saved = f__cnlink__remote__addr__of__config(f__vty__transceive__ret(HNBGWVTY, "show running-config"), "msc 0");
  run_handler(&f__tc__apply__sccp, f__TestHdlrParams(0));
  // An address is put back only when one was found. The change has to be applied as well, or the
  // gateway would go on using the one from the test.
  if (saved.lengthof() > 0) {
    f__vty__set__cnlink__addr(HNBGWVTY, "msc 0", saved);
    f__vty__apply__sccp(HNBGWVTY);
  }
  f__shutdown__helper();
}

RANAP__PDU_template f__TC__stat__stp__sctp__disconnected__UnitdataCallback(const RANAP__PDU& pdu) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION,
                                 "f_TC_stat_stp_sctp_disconnected_UnitdataCallback");
  // Only a RESET is answered. For anything else the omitted template means no reply, as in the
  // usual callback.
  if (!RANAP__Templates::tr__RANAP__Reset().match(pdu)) return RANAP__PDU_template(OMIT_VALUE);
  log_user("Answering RESET with RESET-ACK: " + text_of(pdu));
  // The acknowledgement names the domain of the request, since this one callback serves the MSC
  // link and the SGSN link.
  return RANAP__PDU_template(RANAP__Templates::f__ts__RANAP__ResetAck(RAN__Emulation::f__ranap__reset__domain(pdu)));
}

void TC__stat__stp__sctp__disconnected() {
  g_num_hnbs = 1;
  // Must be set before f_init, which passes it to the checker. The usual 5 s would be short for
  // the gateway to notice the loss and to come back.
  g_statd_timeout = 15.0;
  // Also before f_init, as the links copy it. A gateway that resets its links after the
  // interruption gets its answer this way.
  g_ran_ops.ranap__unitdata__cb() =
      RAN__Emulation::RanapUnitdataCallback(&f__TC__stat__stp__sctp__disconnected__UnitdataCallback);
  // Three waits of up to 15 s for the gauges and two RAB assignments: more than the usual guard.
  f__init(f__init_id_defval, STAT_STP_GUARD, 1, 1);
  f__init__vty__stp();
  Vexolan__Types::f__sleep(1.0);
  // The port is connected for the reset alone, because statsd_expect_converged connects it again
  // for each expectation.
  TTCN_Runtime::connect_port(self, "STATSD_PROC", vc_STATSD, "STATSD_PROC");
  StatsD__Checker::f__statsd__reset();
  TTCN_Runtime::disconnect_port(self, "STATSD_PROC", vc_STATSD, "STATSD_PROC");
  StatsD__Types::StatsDExpects connected(NULL_VALUE), disconnected(NULL_VALUE);
  // The state of both links, MSC 0 and SGSN 0, is expected together: they share the gateway's one
  // association to the STP, so the ASP's shutdown has to take both down.
  connected[0] = cn_link_gauge(false, 0, 1);
  connected[1] = cn_link_gauge(true, 0, 1);
  disconnected[0] = cn_link_gauge(false, 0, 0);
  disconnected[1] = cn_link_gauge(true, 0, 0);
  (void)statsd_expect_converged(connected);
  // A full RAB assignment shows that the CS link really carries traffic. It is repeated after the
  // restart with another subscriber, because a gauge at 1 alone would not prove it.
  run_handler(&f__tc__rab__assignment, f__TestHdlrParams(3));
  f__logp(HNBGWVTY, "Shutting down ZUVOZ ASP in STP");
  // Taken down from the STP's side, so the gateway is not told in advance and the emulated CN
  // links themselves keep running.
  f__vty__stp__zuvoz__asp__cmd("shutdown");
  (void)statsd_expect_converged(disconnected);
  f__logp(HNBGWVTY, "Restarting ZUVOZ ASP in STP");
  f__vty__stp__zuvoz__asp__cmd("no shutdown");
  (void)statsd_expect_converged(connected);
  run_handler(&f__tc__rab__assignment, f__TestHdlrParams(4));
  f__shutdown__helper();
}

// --- The module's tables and hooks ------------------------------------------------------------------

namespace {

const std::vector<kit::ModuleParam>& params() {
  // Ties the names used in configuration files to the variables. A new parameter needs its
  // variable, an entry here and a value in set_defaults.
  static const std::vector<kit::ModuleParam> p{
      {"mp_hnodeb_ip", mp__hnodeb__ip},
      {"mp_hnodeb_port", mp__hnodeb__port},
      {"mp_zuvoz_ip", mp__zuvoz__ip},
      {"mp_zuvoz_iuh_port", mp__zuvoz__iuh__port},
      {"mp_zuvoz_ctrl_port", mp__zuvoz__ctrl__port},
      {"mp_local_statsd_ip", mp__local__statsd__ip},
      {"mp_local_statsd_port", mp__local__statsd__port},
      {"mp_statsd_prefix", mp__statsd__prefix},
      {"mp_mgw_ip", mp__mgw__ip},
      {"mp_mgw_port", mp__mgw__port},
      {"mp_cn_cfg", mp__cn__cfg},
      {"mp_enable_pfcp_tests", mp__enable__pfcp__tests},
      {"mp_pfcp_ip_local", mp__pfcp__ip__local},
      {"mp_pfcp_ip_remote", mp__pfcp__ip__remote},
      {"mp_pfcp_upf_node_id", mp__pfcp__upf__node__id},
      {"mp_validate_talloc_asn1", mp__validate__talloc__asn1},
      {"mp_zuvoz_timer_x31", mp__zuvoz__timer__x31}};
  return p;
}

// Runs before the parameters are registered, so these values hold for whatever the configuration
// does not set.
void set_defaults() {
  mp__hnodeb__ip = "127.0.0.1";
  mp__hnodeb__port = -1;
  mp__zuvoz__ip = "127.0.0.1";
  mp__zuvoz__iuh__port = 29169;
  mp__zuvoz__ctrl__port = 4262;
  mp__local__statsd__ip = "127.0.0.1";
  mp__local__statsd__port = 8125;
  mp__statsd__prefix = "TTCN3.";
  mp__mgw__ip = "127.0.0.1";
  mp__mgw__port = 2427;
  // An empty list, so the CN links have to be configured: there is no usable default for them.
  mp__cn__cfg = NULL_VALUE;
  mp__enable__pfcp__tests = FALSE;
  mp__pfcp__ip__local = "127.0.0.1";
  mp__pfcp__ip__remote = "127.0.0.2";
  // "upf.zuvoz.test" in DNS label form: each label behind an octet with its length.
  mp__pfcp__upf__node__id = CHARSTRING("\x03upf\x05zuvoz\x04test");
  mp__validate__talloc__asn1 = TRUE;
  // Passed on to each handler through its parameters.
  mp__zuvoz__timer__x31 = 5;
}

RAN__Emulation::RanOps msc_ran_ops() {
  // The starting value of g_ran_ops for every test case. The domain is filled in per link by
  // f_cn_nr_init.
  return RAN__Emulation::ranap_cn_ops(RAN__Emulation::RanapUnitdataCallback(&MSC__UnitdataCallback));
}

CounterNameVals counter_names(std::initializer_list<const char*> names) {
  CounterNameVals v(NULL_VALUE);
  // The value 0 beside the name is a placeholder for a name list; f_ctrs_hnb_init and
  // f_ctrs_cn_init take the list to say which counters to read.
  for (const char* n : names) v[v.lengthof()] = Vexolan__CTRL__Functions::CounterNameVal(n, 0);
  return v;
}

}  // namespace

// The functions by name, in the module's order; startable ones with their start entries.
#define START(f, name) kit::startable<module_object, &f>(name)
// start_ptc_function finds a function here by its string when a component is started, so the
// string has to be exactly the one used for starting. Functions that take a port by reference are
// entered as plain, since a port cannot be handed to another component.
const std::vector<kit::Function>& functions() {
  static const std::vector<kit::Function> f{
      kit::plain(&f__cn__idx, "f_cn_idx"),
      START(MSC__UnitdataCallback, "MSC_UnitdataCallback"),
      START(f__init__vty, "f_init_vty"),
      START(f__init__vty__stp, "f_init_vty_stp"),
      START(f__vty__stp__zuvoz__asp__cmd, "f_vty_stp_zuvoz_asp_cmd"),
      START(f__init__mgcp, "f_init_mgcp"),
      START(f__statsd__pfcp__associated, "f_statsd_pfcp_associated"),
      START(f__pfcp__wait__assoc__setup__req, "f_pfcp_wait_assoc_setup_req"),
      START(f__init__pfcp, "f_init_pfcp"),
      START(f__init__hnodeb, "f_init_hnodeb"),
      START(f__drop__hnodeb, "f_drop_hnodeb"),
      kit::plain(&f__vty__cnlink__allow__attach, "f_vty_cnlink_allow_attach"),
      START(f__cn__nr__init, "f_cn_nr_init"),
      START(f__cn__idx__disconnect, "f_cn_idx_disconnect"),
      START(f__init, "f_init"),
      START(f__shutdown__helper, "f_shutdown_helper"),
      START(f__start__hnbs, "f_start_hnbs"),
      kit::plain(&f__hnb__ctr__prefix, "f_hnb_ctr_prefix"),
      START(f__TestHdlrParams, "f_TestHdlrParams"),
      START(IuhRanapCreateCallback, "IuhRanapCreateCallback"),
      START(IuhRanapUnitdataCallback, "IuhRanapUnitdataCallback"),
      START(f__start__handler__create, "f_start_handler_create"),
      START(f__start__handler__run, "f_start_handler_run"),
      START(f__start__handler__with__pars, "f_start_handler_with_pars"),
      START(f__ConnHdlrList__all__done, "f_ConnHdlrList_all_done"),
      START(f__hnbap__hnb__register, "f_hnbap_hnb_register"),
      START(f__hnbap__ue__register, "f_hnbap_ue_register"),
      START(f__ctrs__hnb__init, "f_ctrs_hnb_init"),
      START(f__ctrs__hnb__verify, "f_ctrs_hnb_verify"),
      START(f__ctrs__hnb__expect, "f_ctrs_hnb_expect"),
      START(f__ctrs__hnb__add, "f_ctrs_hnb_add"),
      START(f__ctrs__hnb__set__all, "f_ctrs_hnb_set_all"),
      kit::plain(&f__vty__run__zuvoz, "f_vty_run_zuvoz"),
      // Initial UE and the SCCP CR limit.
      START(f__tc__initial__ue, "f_tc_initial_ue"),
      kit::plain(&f__vty__set__sccp__max__optional__data, "f_vty_set_sccp_max_optional_data"),
      // CS RAB assignment and release.
      START(f__tc__rab__assignment, "f_tc_rab_assignment"),
      START(f__tc__rab__assignment__concurrent, "f_tc_rab_assignment_concurrent"),
      START(f__tc__rab__assign__fail, "f_tc_rab_assign_fail"),
      START(f__tc__rab__release, "f_tc_rab_release"),
      START(f__tc__rab__assign__mgcp__to, "f_tc_rab_assign_mgcp_to"),
      // RANAP and RUA connection races.
      START(f__tc__ranap__bidir, "f_tc_ranap_bidir"),
      START(f__tc__ranap__mo__disconnect, "f_tc_ranap_mo_disconnect"),
      START(f__tc__ranap__creq__cref__ConnHdlr, "f_tc_ranap_creq_cref_ConnHdlr"),
      START(f__tc__ranap__creq__cref, "f_tc_ranap_creq_cref"),
      START(f__tc__rua__disconnect__during__sccp__cr__cc, "f_tc_rua_disconnect_during_sccp_cr_cc"),
      START(f__TC__rua__disconnect__during__sccp__cr__cc, "f_TC_rua_disconnect_during_sccp_cr_cc"),
      START(f__tc__cs__iu__release__req__rua__disconnect, "f_tc_cs_iu_release_req_rua_disconnect"),
      START(f__tc__ps__iu__release__req__rua__disconnect, "f_tc_ps_iu_release_req_rua_disconnect"),
      START(f__tc__rua__dt__during__sccp__wait__cc, "f_tc_rua_dt_during_sccp_wait_cc"),
      START(f__TC__rua__dt__during__sccp__wait__cc, "f_TC_rua_dt_during_sccp_wait_cc"),
      // PS RAB assignment and release.
      START(f__tc__ps__rab__assignment, "f_tc_ps_rab_assignment"),
      START(f__ps__tc__rab__release, "f_ps_tc_rab_release"),
      // The CN pool counters and the common procedure; Complete Layer 3 generation.
      START(f__ctrs__cn__init, "f_ctrs_cn_init"),
      START(f__ctrs__cn__verify, "f_ctrs_cn_verify"),
      START(f__ctrs__cn__expect, "f_ctrs_cn_expect"),
      START(f__ctrs__cn__add, "f_ctrs_cn_add"),
      START(f__tc__cnpool__compl__l3, "f_tc_cnpool_compl_l3"),
      START(f__TC__cnpool__compl__l3, "f_TC_cnpool_compl_l3"),
      START(f__TC__cnpool__compl__l3__list, "f_TC_cnpool_compl_l3_list"),
      kit::plain(&f__gen__one__compl__l3, "f_gen_one_compl_l3"),
      kit::plain(&f__gen__compl__l3, "f_gen_compl_l3"),
      kit::plain(&f__gen__mi__imsi, "f_gen_mi_imsi"),
      kit::plain(&f__gen__mi__imsis, "f_gen_mi_imsis"),
      kit::plain(&f__vty__set__roundrobin__next, "f_vty_set_roundrobin_next"),
      kit::plain(&f__gen__compl3__by__domain, "f_gen_compl3_by_domain"),
      // CN pool routing.
      START(f__TC__cnpool__L3Compl__on__1__cnlink, "f_TC_cnpool_L3Compl_on_1_cnlink"),
      START(f__TC__cnpool__L3Complete__by__imsi__round__robin, "f_TC_cnpool_L3Complete_by_imsi_round_robin"),
      START(f__TC__cnpool__LU__by__tmsi__null__nri__N__round__robin, "f_TC_cnpool_LU_by_tmsi_null_nri_N_round_robin"),
      START(f__TC__cnpool__L3Complete__by__tmsi__unassigned__nri__round__robin,
            "f_TC_cnpool_L3Complete_by_tmsi_unassigned_nri_round_robin"),
      START(f__TC__cnpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin,
            "f_TC_cnpool_L3Complete_by_tmsi_valid_nri_msc_not_connected_round_robin"),
      START(f__TC__cnpool__L3Complete__valid__nri__1, "f_TC_cnpool_L3Complete_valid_nri_1"),
      START(f__TC__cnpool__L3Complete__valid__nri__2, "f_TC_cnpool_L3Complete_valid_nri_2"),
      START(f__TC__cnpool__nri__from__other__PLMN, "f_TC_cnpool_nri_from_other_PLMN"),
      // Paging.
      START(f__tc__mscpool__paging__imsi, "f_tc_mscpool_paging_imsi"),
      START(f__tc__mscpool__paging__tmsi, "f_tc_mscpool_paging_tmsi"),
      START(f__tc__mscpool__paging__imsi__lai__registered, "f_tc_mscpool_paging_imsi_lai_registered"),
      START(f__tc__mscpool__paging__imsi__rai__registered, "f_tc_mscpool_paging_imsi_rai_registered"),
      // CN link state.
      START(f__TC__cnpool__sccp__n__pcstate__detaches__cnlink, "f_TC_cnpool_sccp_n_pcstate_detaches_cnlink"),
      START(f__TC__cnpool__sccp__n__pcstate__attaches__cnlink, "f_TC_cnpool_sccp_n_pcstate_attaches_cnlink"),
      // SCCP address change.
      kit::plain(&f__vty__add__sccp__addr, "f_vty_add_sccp_addr"),
      kit::plain(&f__vty__set__cnlink__addr, "f_vty_set_cnlink_addr"),
      kit::plain(&f__vty__apply__sccp, "f_vty_apply_sccp"),
      START(f__tc__apply__sccp, "f_tc_apply_sccp"),
      // The second RAB assignment, attach control without a CN, CN link statistics.
      START(f__tc__second__rab__assignment, "f_tc_second_rab_assignment"),
      START(f__TC__cnpool__L3Compl__no__cn, "f_TC_cnpool_L3Compl_no_cn"),
      START(f__TC__stat__stp__sctp__disconnected__UnitdataCallback, "f_TC_stat_stp_sctp_disconnected_UnitdataCallback")};
  return f;
}
#undef START

namespace {

// The two frames differ only in the timer value. The STP test needs the longer one, because its
// guard in f_init is longer than usual too.
const kit::TestCaseFrame frame{module_name, module_name, "test_CT", module_name, "test_CT", TESTCASE_TIMER};
const kit::TestCaseFrame frame_stat_stp{module_name, module_name, "test_CT", module_name, "test_CT",
                                       TESTCASE_TIMER_STAT_STP};

#define TC(body, name) kit::testcase<frame, &body>(name)
// The test cases in the module's order, as they are registered.
const std::vector<kit::TestCase>& testcases() {
  // An entry makes a test case known to the runtime by name. To be run by the control part it
  // needs a line in control_order as well.
  static const std::vector<kit::TestCase> t{
      TC(TC__hnb__register, "TC_hnb_register"),
      TC(TC__hnb__register__duplicate, "TC_hnb_register_duplicate"),
      TC(TC__hnb__register__duplicate__reuse__sctp__assoc, "TC_hnb_register_duplicate_reuse_sctp_assoc"),
      TC(TC__hnb__reregister__reuse__sctp__assoc, "TC_hnb_reregister_reuse_sctp_assoc"),
      TC(TC__hnb__disconnected__timeout, "TC_hnb_disconnected_timeout"),
      TC(TC__ue__register, "TC_ue_register"),
      TC(TC__ue__register__tmsi__lai, "TC_ue_register_tmsi_lai"),
      TC(TC__ue__register__before__hnb__register, "TC_ue_register_before_hnb_register"),
      // Initial UE and the SCCP CR limit.
      TC(TC__ranap__cs__initial__ue, "TC_ranap_cs_initial_ue"),
      TC(TC__ranap__ps__initial__ue, "TC_ranap_ps_initial_ue"),
      TC(TC__ranap__cs__initial__ue__empty__cr, "TC_ranap_cs_initial_ue_empty_cr"),
      TC(TC__ranap__ps__initial__ue__empty__cr, "TC_ranap_ps_initial_ue_empty_cr"),
      TC(TC__sccp__cr__limit, "TC_sccp_cr_limit"),
      // CS RAB assignment and release.
      TC(TC__rab__assignment, "TC_rab_assignment"),
      TC(TC__rab__assignment__concurrent, "TC_rab_assignment_concurrent"),
      TC(TC__rab__assign__fail, "TC_rab_assign_fail"),
      TC(TC__rab__release, "TC_rab_release"),
      TC(TC__rab__release__abnormal, "TC_rab_release_abnormal"),
      TC(TC__rab__assign__mgcp__to, "TC_rab_assign_mgcp_to"),
      TC(TC__rab__assign__mgw__iuup__addr__chg, "TC_rab_assign_mgw_iuup_addr_chg"),
      // RANAP and RUA connection races.
      TC(TC__ranap__cs__bidir, "TC_ranap_cs_bidir"),
      TC(TC__ranap__ps__bidir, "TC_ranap_ps_bidir"),
      TC(TC__ranap__cs__mo__disconnect, "TC_ranap_cs_mo_disconnect"),
      TC(TC__ranap__ps__mo__disconnect, "TC_ranap_ps_mo_disconnect"),
      TC(TC__ranap__cs__creq__cref, "TC_ranap_cs_creq_cref"),
      TC(TC__ranap__ps__creq__cref, "TC_ranap_ps_creq_cref"),
      TC(TC__cs__rua__disconnect__during__sccp__cr__cc, "TC_cs_rua_disconnect_during_sccp_cr_cc"),
      TC(TC__ps__rua__disconnect__during__sccp__cr__cc, "TC_ps_rua_disconnect_during_sccp_cr_cc"),
      TC(TC__cs__iu__release__req__rua__disconnect, "TC_cs_iu_release_req_rua_disconnect"),
      TC(TC__ps__iu__release__req__rua__disconnect, "TC_ps_iu_release_req_rua_disconnect"),
      TC(TC__cs__rua__dt__during__sccp__wait__cc, "TC_cs_rua_dt_during_sccp_wait_cc"),
      TC(TC__ps__rua__dt__during__sccp__wait__cc, "TC_ps_rua_dt_during_sccp_wait_cc"),
      // PS RAB assignment and release.
      TC(TC__ps__rab__assignment, "TC_ps_rab_assignment"),
      TC(TC__ps__rab__assignment__concurrent, "TC_ps_rab_assignment_concurrent"),
      TC(TC__ps__rab__release, "TC_ps_rab_release"),
      TC(TC__ps__rab__release__abnormal, "TC_ps_rab_release_abnormal"),
      // CN pool routing.
      TC(TC__mscpool__L3Compl__on__1__cnlink, "TC_mscpool_L3Compl_on_1_cnlink"),
      TC(TC__sgsnpool__L3Compl__on__1__cnlink, "TC_sgsnpool_L3Compl_on_1_cnlink"),
      TC(TC__mscpool__L3Complete__by__imsi__round__robin, "TC_mscpool_L3Complete_by_imsi_round_robin"),
      TC(TC__sgsnpool__L3Complete__no__nri__round__robin, "TC_sgsnpool_L3Complete_no_nri_round_robin"),
      TC(TC__mscpool__LU__by__tmsi__null__nri__0__round__robin, "TC_mscpool_LU_by_tmsi_null_nri_0_round_robin"),
      TC(TC__mscpool__LU__by__tmsi__null__nri__1__round__robin, "TC_mscpool_LU_by_tmsi_null_nri_1_round_robin"),
      TC(TC__mscpool__L3Complete__by__tmsi__unassigned__nri__round__robin,
         "TC_mscpool_L3Complete_by_tmsi_unassigned_nri_round_robin"),
      TC(TC__mscpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin,
         "TC_mscpool_L3Complete_by_tmsi_valid_nri_msc_not_connected_round_robin"),
      TC(TC__mscpool__L3Complete__by__tmsi__valid__nri__1, "TC_mscpool_L3Complete_by_tmsi_valid_nri_1"),
      TC(TC__sgsnpool__L3Complete__valid__nri__1, "TC_sgsnpool_L3Complete_valid_nri_1"),
      TC(TC__mscpool__L3Complete__by__tmsi__valid__nri__2, "TC_mscpool_L3Complete_by_tmsi_valid_nri_2"),
      TC(TC__sgsnpool__L3Complete__valid__nri__2, "TC_sgsnpool_L3Complete_valid_nri_2"),
      TC(TC__mscpool__LU__by__tmsi__from__other__PLMN, "TC_mscpool_LU_by_tmsi_from_other_PLMN"),
      TC(TC__sgsnpool__nri__from__other__PLMN, "TC_sgsnpool_nri_from_other_PLMN"),
      // Paging.
      TC(TC__mscpool__paging__imsi, "TC_mscpool_paging_imsi"),
      TC(TC__mscpool__paging__tmsi, "TC_mscpool_paging_tmsi"),
      TC(TC__mscpool__paging__imsi__lai__registered, "TC_mscpool_paging_imsi_lai_registered"),
      TC(TC__mscpool__paging__imsi__rai__registered, "TC_mscpool_paging_imsi_rai_registered"),
      // Attach control and CN link state.
      TC(TC__mscpool__no__allow__attach__round__robin, "TC_mscpool_no_allow_attach_round_robin"),
      TC(TC__mscpool__no__allow__attach__valid__nri, "TC_mscpool_no_allow_attach_valid_nri"),
      TC(TC__mscpool__sccp__n__pcstate__detaches__cnlink, "TC_mscpool_sccp_n_pcstate_detaches_cnlink"),
      TC(TC__sgsnpool__sccp__n__pcstate__detaches__cnlink, "TC_sgsnpool_sccp_n_pcstate_detaches_cnlink"),
      TC(TC__mscpool__sccp__n__pcstate__attaches__cnlink, "TC_mscpool_sccp_n_pcstate_attaches_cnlink"),
      TC(TC__sgsnpool__sccp__n__pcstate__attaches__cnlink, "TC_sgsnpool_sccp_n_pcstate_attaches_cnlink"),
      // SCCP address change, the second RAB assignment, no CN, CN link statistics.
      TC(TC__apply__sccp, "TC_apply_sccp"),
      TC(TC__second__rab__assignment, "TC_second_rab_assignment"),
      TC(TC__mscpool__L3Compl__no__cn, "TC_mscpool_L3Compl_no_cn"),
      TC(TC__sgsnpool__L3Compl__no__cn, "TC_sgsnpool_L3Compl_no_cn"),
      kit::testcase<frame_stat_stp, &TC__stat__stp__sctp__disconnected>("TC_stat_stp_sctp_disconnected")};
  return t;
}
#undef TC

// The control part's order, which is not the registration order. TC_apply_sccp changes a CN
// link's address and puts it back; it runs last all the same.
const char* const control_order[] = {"TC_hnb_register",
                                     "TC_hnb_register_duplicate",
                                     "TC_hnb_register_duplicate_reuse_sctp_assoc",
                                     "TC_hnb_disconnected_timeout",
                                     "TC_ue_register",
                                     "TC_ue_register_tmsi_lai",
                                     "TC_ue_register_before_hnb_register",
                                     // Initial UE, the first relays and the SCCP CR limit.
                                     "TC_ranap_cs_initial_ue",
                                     "TC_ranap_ps_initial_ue",
                                     "TC_ranap_cs_initial_ue_empty_cr",
                                     "TC_ranap_ps_initial_ue_empty_cr",
                                     "TC_ranap_cs_bidir",
                                     "TC_ranap_ps_bidir",
                                     "TC_sccp_cr_limit",
                                     // CS RAB assignment and release.
                                     "TC_rab_assignment",
                                     "TC_rab_assignment_concurrent",
                                     "TC_rab_release",
                                     "TC_rab_release_abnormal",
                                     "TC_rab_assign_fail",
                                     "TC_rab_assign_mgcp_to",
                                     "TC_rab_assign_mgw_iuup_addr_chg",
                                     // The releases and races.
                                     "TC_ranap_cs_mo_disconnect",
                                     "TC_ranap_ps_mo_disconnect",
                                     "TC_ranap_cs_creq_cref",
                                     "TC_ranap_ps_creq_cref",
                                     "TC_ps_rua_disconnect_during_sccp_cr_cc",
                                     "TC_cs_rua_disconnect_during_sccp_cr_cc",
                                     "TC_cs_iu_release_req_rua_disconnect",
                                     "TC_ps_iu_release_req_rua_disconnect",
                                     "TC_cs_rua_dt_during_sccp_wait_cc",
                                     "TC_ps_rua_dt_during_sccp_wait_cc",
                                     // PS RAB assignment and release.
                                     "TC_ps_rab_assignment",
                                     "TC_ps_rab_assignment_concurrent",
                                     "TC_ps_rab_release",
                                     "TC_ps_rab_release_abnormal",
                                     // The MSC pool, then the SGSN pool.
                                     "TC_mscpool_L3Compl_on_1_cnlink",
                                     "TC_mscpool_L3Complete_by_imsi_round_robin",
                                     "TC_mscpool_LU_by_tmsi_null_nri_0_round_robin",
                                     "TC_mscpool_LU_by_tmsi_null_nri_1_round_robin",
                                     "TC_mscpool_L3Complete_by_tmsi_unassigned_nri_round_robin",
                                     "TC_mscpool_L3Complete_by_tmsi_valid_nri_msc_not_connected_round_robin",
                                     "TC_mscpool_L3Complete_by_tmsi_valid_nri_1",
                                     "TC_mscpool_L3Complete_by_tmsi_valid_nri_2",
                                     "TC_mscpool_L3Compl_no_cn",
                                     "TC_mscpool_LU_by_tmsi_from_other_PLMN",
                                     "TC_mscpool_paging_imsi",
                                     "TC_mscpool_paging_tmsi",
                                     "TC_mscpool_paging_imsi_lai_registered",
                                     "TC_mscpool_paging_imsi_rai_registered",
                                     "TC_mscpool_no_allow_attach_round_robin",
                                     "TC_mscpool_no_allow_attach_valid_nri",
                                     "TC_mscpool_sccp_n_pcstate_detaches_cnlink",
                                     "TC_mscpool_sccp_n_pcstate_attaches_cnlink",
                                     "TC_sgsnpool_L3Compl_on_1_cnlink",
                                     "TC_sgsnpool_L3Complete_no_nri_round_robin",
                                     "TC_sgsnpool_L3Complete_valid_nri_1",
                                     "TC_sgsnpool_L3Complete_valid_nri_2",
                                     "TC_sgsnpool_L3Compl_no_cn",
                                     "TC_sgsnpool_nri_from_other_PLMN",
                                     "TC_sgsnpool_sccp_n_pcstate_detaches_cnlink",
                                     "TC_sgsnpool_sccp_n_pcstate_attaches_cnlink",
                                     "TC_second_rab_assignment",
                                     "TC_hnb_reregister_reuse_sctp_assoc",
                                     "TC_stat_stp_sctp_disconnected",
                                     "TC_apply_sccp"};

// Looks up each name among the registered test cases and keeps the order of the names. A name
// without a registered test case adds nothing to the list, and no error is raised, so a spelling
// mistake shows only as a missing test.
std::vector<kit::TestCase> control_list() {
  std::vector<kit::TestCase> list;
  for (const char* name : control_order)
    for (const kit::TestCase& t : testcases())
      if (strcmp(t.name, name) == 0) list.push_back(t);
  return list;
}

boolean start_ptc_function(const char* name, Text_Buf& buf) { return kit::run_by_name(functions(), name, buf); }
// Takes the list from control_order, not from the registration table.
void module_control_part() { kit::run_control_part(frame, control_list()); }

// The bases of test_CT, each by its own module, in order.
const struct {
  const char* module;
  const char* type;
} bases[] = {{"Vexolan_CTRL_Adapter", "CTRL_Adapter_CT"}, {"PFCP_Emulation", "PFCP_ConnHdlr"},
             {"StatsD_Checker", "StatsD_ConnHdlr"}};

boolean init_comp_type(const char* component_type, boolean init_base_comps) {
  // FALSE tells the runtime that the type belongs to some other module. This module defines
  // test_CT only.
  if (strcmp(component_type, "test_CT") != 0) return FALSE;
  // The base types come first, each through its own module, so that their ports exist when
  // test_CT's own members are set up.
  if (init_base_comps)
    for (const auto& b : bases) Module_List::initialize_component(b.module, b.type, FALSE);
  // Cleaning makes the values unbound again, so nothing of an earlier test case is left. The
  // watchers depend on this: a link that f_init did not start must have no component reference.
  for (RAN__Adapter::RAN__Adapter& cn : test__CT_component_g__cn) cn.clean_up();
  for (HnbConfig& c : test__CT_component_g__hnb__cfg) c.clean_up();
  for (int i = 0; i < NUM_HNB_; ++i) {
    vc_Iuh[i].clean_up();
    vc_RUA[i].clean_up();
  }
  // The values a test gets if it sets nothing itself: two HNBs here and a StatsD time-out of 5 s
  // below.
  g_num_hnbs = 2;
  vc_MGCP.clean_up();
  vc_STATSD.clean_up();
  vc_PFCP.clean_up();
  g_statd_timeout = 5.0;
  test__CT_component_g__ctr__cn__node__name.clean_up();
  test__CT_component_g__ctr__cn.clean_up();
  g_ctr_hnb.clean_up();
  // Undoes what a test put into the operations, such as switched-off confirmation or another
  // unitdata callback, so that it does not leak into the next one.
  g_ran_ops = MSC__RanOps;
  vc_mutex_disp.clean_up();
  HNBAP.activate_port();
  HNBGWVTY.activate_port();
  STPVTY.activate_port();
  return TRUE;
}

boolean init_system_port(const char* component_type, const char* port_name) {
  if (strcmp(component_type, "test_CT") != 0) return FALSE;
  // HNBAP is an array of ports, so its elements are started one by one here. The single ports go
  // through the table below.
  if (strcmp(port_name, "HNBAP") == 0) {
    for (int i = 0; i < NUM_HNB_; ++i) HNBAP[i].safe_start();
    return TRUE;
  }
  return kit::start_system_port({{"test_CT", "HNBGWVTY", HNBGWVTY},
                                 {"test_CT", "IPA_CTRL", IPA_CTRL},
                                 {"test_CT", "PFCP", PFCP},
                                 {"test_CT", "PFCP_PROC", PFCP__Emulation::PFCP__ConnHdlr_component_PFCP__PROC},
                                 {"test_CT", "STATSD_PROC", StatsD__Checker::StatsD__ConnHdlr_component_STATSD__PROC},
                                 {"test_CT", "STPVTY", STPVTY}},
                                component_type, port_name);
}

}  // namespace

boolean set_module_param(Module_Param& param) { return kit::set_module_param(params(), param); }
void log_module_param() { kit::log_module_params(params()); }

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, set_module_param, log_module_param, init_comp_type, init_system_port,
                             start_ptc_function, module_control_part);

// The modules this one uses. Both pre-initialisation and post-initialisation pass the list on; a
// module whose values are used here belongs in it.
static const std::initializer_list<TTCN_Module*> imports = {
    &ConnHdlr::module_object,           &Iuh__Emulation::module_object,          &RUA__Emulation::module_object,
    &HNBAP__Templates::module_object,   &RAN__Adapter::module_object,            &RAN__Emulation::module_object,
    &MGCP__Emulation::module_object,    &PFCP__Emulation::module_object,         &PFCP__Templates::module_object,
    &StatsD__Checker::module_object,    &Vexolan__CTRL__Adapter::module_object,  &Vexolan__CTRL__Functions::module_object,
    &Vexolan__VTY__Functions::module_object, &Mutex::module_object,             &GSM__Types::module_object,
    &TCCConversion__Functions::module_object, &Vexolan__Types::module_object,    &Misc__Helpers::module_object};

void pre_init_module() {
  // The table entry gives the runtime the altstep in its three forms. The lambda holds this
  // module's own part of the pre-initialisation.
  kit::pre_init(module_object, imports, {},
                {{"as_Tguard", (genericfunc_t)&as__Tguard_instance, (genericfunc_t)&activate_as__Tguard,
                  (genericfunc_t)&as__Tguard}},
                [] {
                  const_NUM__MSC = NUM_MSC_;
                  const_NUM__SGSN = NUM_SGSN_;
                  const_FIRST__MSC__IDX = 0;
                  // Leaves the indexes 0 to 3 to the MSC links. f_cn_idx, g_cn and the order of
                  // mp_cn_cfg all follow from this number, so a change here means a change to the
                  // configurations as well.
                  const_FIRST__SGSN__IDX = 4;
                  // Defaults before registration, so that the runtime finds the parameters with
                  // values.
                  set_defaults();
                  kit::add_module_params(module_object, params());
                  // Built here because init_comp_type copies it for each component, which happens
                  // only when a test case starts.
                  const_MSC__RanOps = msc_ran_ops();
                  const_NUM__HNB = NUM_HNB_;
                  HNBAP.set_name("HNBAP");
                  const_counternames__hnb = counter_names({"iuh:established"});
                  // The pool counters the tests read and compare. A counter expected through
                  // f_ctrs_cn_add has to be in this list, otherwise the snapshot does not contain
                  // it.
                  const_counternames__cnpool =
                      counter_names({"cnpool:subscr:new", "cnpool:subscr:known", "cnpool:subscr:reattach",
                                     "cnpool:subscr:attach_lost", "cnpool:subscr:paged"});
                  kit::add_functions(module_object, functions());
                  kit::add_testcases(module_object, testcases());
                });
}

void post_init_module() {
  kit::post_init(module_object, imports, [] {
    const_f__cn__idx_cn__nr_defval = 0;
    // The value does not matter to f_init_vty, which ignores its argument.
    const_f__init__vty_id_defval = "foo";
    const_f__pfcp__wait__assoc__setup__req_fail__timeout_defval = TRUE;
    const_f__init_id_defval = "ZUVOZ";
    const_f__init_guard__timeout_defval = 45.0;
    // One link per domain unless a test asks for more. The pool tests with two or three pass their
    // own numbers.
    const_f__init_nr__msc_defval = 1;
    const_f__init_nr__sgsn_defval = 1;
    const_f__init_start__hnb_defval = TRUE;
    const_f__TestHdlrParams_ps__domain_defval = FALSE;
    const_f__TestHdlrParams_expect__separate__sccp__cr_defval = FALSE;
    const_f__TestHdlrParams_tx__sccp__cr__data__len_defval = 0;
    const_f__TestHdlrParams_expect__compl__l3__success_defval = TRUE;
    const_f__TestHdlrParams_cn__nr_defval = 0;
    // Normal release by default, which also selects the normal release counter in the RAB tests.
    template_f__TestHdlrParams_rab__rel__cause_defval = RANAP__Templates::ts__RanapCause__nas__normal();
    const_f__hnbap__hnb__register_hnb__idx_defval = 0;
    const_f__hnbap__hnb__register_expect__reject_defval = FALSE;
    const_f__hnbap__ue__register_hnb__idx_defval = 0;
    const_f__hnbap__ue__register_expect__reject_defval = FALSE;
    const_f__ctrs__hnb__init_hnb__start_defval = 0;
    const_f__ctrs__hnb__init_hnb__count_defval = 1;
    // Uses the list filled in during pre-initialisation, as the pool's default further down does.
    const_f__ctrs__hnb__init_counternames_defval = counternames__hnb;
    const_f__ctrs__hnb__expect_val_defval = 1;
    const_f__ctrs__hnb__add_val_defval = 1;
    const_f__vty__set__sccp__max__optional__data_val_defval = -1;
    // Negative, so a PS message carries no NRI container unless a caller gives it an NRI.
    const_f__gen__one__compl__l3_ps__nri_defval = -1;
    // Omitted identities make f_gen_compl3_by_domain use the IMSIs of subscribers 0 and up.
    template_f__gen__compl3__by__domain_mis_defval = ro__MobileIdentityLV_template(OMIT_VALUE);
    const_f__ctrs__cn__init_cn__count_defval = 0;
    const_f__ctrs__cn__init_counternames_defval = counternames__cnpool;
    const_f__ctrs__cn__add_val_defval = 1;
    const_f__ctrs__cn__expect_val_defval = 1;
    // Omitted, so a caller that names no counter gets no counter comparison.
    template_f__TC__cnpool__compl__l3_inc__countername_defval = CHARSTRING_template(OMIT_VALUE);
    const_f__TC__cnpool__compl__l3_expect__compl__l3__success_defval = TRUE;
    const_f__TC__cnpool__compl__l3__list_expect__compl__l3__success_defval = TRUE;
    const_f__vty__add__sccp__addr_cs7__nr_defval = 0;
  });
}

}  // namespace ROVAZ__Idade
