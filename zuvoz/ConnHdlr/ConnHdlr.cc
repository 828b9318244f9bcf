#include "ConnHdlr.hh"

#include "kit/alt.hh"
#include "kit/default_altstep.hh"
#include "kit/hand_written_module.hh"
#include "kit/log_text.hh"
#include "kit/text.hh"
#include "kit/module_functions.hh"
#include "kit/module_value.hh"
#include "platform/GSM_Types/GSM_Types.hh"
#include "platform/L3_Common/L3_Common.hh"
#include "platform/L3_Templates/L3_Templates.hh"
#include "platform/MGCP/MGCP_Templates.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/MobileL3/MobileL3_Types.hh"
#include "platform/RANAP/RANAP_Constants.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "platform/Vexolan_VTY_Functions/Vexolan_VTY_Functions.hh"
#include "zuvoz/pfcp/PFCP_Templates.hh"

#include <map>
#include <string>
#include <vector>

namespace ConnHdlr {

using namespace RANAP__Templates;
using kit::str;
using kit::text_of;
using RAN__Emulation::RAN__Conn__Prim;
using RUA__Emulation::RUA__Conn__Req;
using RUA__Emulation::RUA__Disc__Ind;
using RUA__Emulation::RUA__Disc__Req;

static const char module_name[] = "ConnHdlr";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x43, 0x6f, 0x6e, 0x6e, 0x48, 0x64, 0x6c, 0x72,
                                                0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

TestHdlrParams ConnHdlr_component_g__pars;
TELNETasp__PortType::TELNETasp__PT ConnHdlr_component_HNBGWVTY("HNBGWVTY");

KIT_MODULE_VALUE(const_, CHARSTRING, MGCP_CRCX_LOCK)
KIT_MODULE_VALUE(const_, CHARSTRING, PFCP_SESSION_LOCK)
KIT_MODULE_VALUE(const_, INTEGER, t__pars_hnb__idx_defval)
KIT_MODULE_VALUE(const_, FLOAT, t__pars_t__guard_defval)
KIT_MODULE_VALUE(template_, RANAP__PDU_template, f__iuh2iu__connect_exp__rx_defval)
KIT_MODULE_VALUE(template_, RANAP__PDU_template, f__iuh2iu_exp__rx_defval)
KIT_MODULE_VALUE(template_, RANAP__PDU_template, f__iu2iuh_exp__rx_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__perform__compl__l3_do__clear_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__perform__compl__l3_expect__success_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__cn__iu__release__procedure_mgcp__teardown_defval)
KIT_MODULE_VALUE(const_, BOOLEAN, f__cn__iu__release__procedure_pfcp__teardown_defval)

namespace {

TestHdlrParams& g_pars = ConnHdlr_component_g__pars;
TELNETasp__PortType::TELNETasp__PT& HNBGWVTY = ConnHdlr_component_HNBGWVTY;
RUA__Emulation::RUA__Conn__PT& RUA = RUA__Emulation::RUA__ConnHdlr_component_RUA;
RAN__Emulation::RAN__Conn__PT& RAN_CONN = RAN__Emulation::RAN__ConnHdlr_component_RAN__CONN;
MGCP__Emulation::MGCP__Conn__PT& MGCP = MGCP__Emulation::MGCP__ConnHdlr_component_MGCP;
PFCP__Emulation::PFCPEM__PT& PFCP = PFCP__Emulation::PFCP__ConnHdlr_component_PFCP;

// The handler's PFCP session: the gateway's SEID (from its CP F-SEID) and whether one stands.
OCTETSTRING g_pfcp_cp_seid;
bool g_pfcp_session = false;
// A GTP-U tunnel end: its IPv4 address (dotted, or a text saying it has none) and TEI.
struct GtpuEnd {
  std::string ip;
  long teid = -1;
};
// The handler's session as the emulated UPF holds it: the local F-TEIDs of its access-side and
// core-side PDRs, by PDR ID (what the HNB and the SGSN must be told instead of each other's
// ends, whether the UPF chose them or the gateway did); the far ends its FARs forward to (their
// Outer Header Creation), by FAR ID; the TEIs the UPF chose per CHOOSE ID, and how many it chose.
struct UpfSession {
  std::map<long, GtpuEnd> access, core;
  std::map<long, GtpuEnd> far_ends;
  std::map<long, long> by_choose_id;
  int chosen = 0;
};
UpfSession g_upf;

// Ends the test: verdict fail with the reason, from wherever the handler is.
[[noreturn]] void fail(int line, const std::string& reason) {
  Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(line), VERDICTTYPE(FAIL), CHARSTRING(reason.c_str()));
}

double t_guard() { return (double)(const FLOAT&)g_pars.t__guard(); }

RANAP__PDU_template any_ranap() { return RANAP__PDU_template(ANY_VALUE); }

// The expected message: the template, or the sent message itself where it is omit.
RANAP__PDU_template expected_or(const RANAP__PDU_template& exp_rx, const RANAP__PDU& tx) {
  return exp_rx.get_selection() == OMIT_VALUE ? RANAP__PDU_template(tx) : exp_rx;
}

// The RAN emulation's notice that a CR without data came while the handler waited for its
// connection (maybe another handler's): no failure, but a sign when the first message never
// comes.
RAN__Emulation::RAN__Conn__Prim_template empty_cr_seen() {
  RAN__Emulation::RAN__Conn__Prim_template t;
  t.prim() = RAN__Emulation::RAN__Conn__Prim__Type::MSC__CONN__PRIM__EMPTY__CR__SEEN;
  t.reason() = ANY_VALUE;
  return t;
}

// What else may stand at the head of a port while a handler waits for RANAP there: the RUA
// emulation's and the RAN emulation's connection primitives, taken with their text. A notice of
// an empty CR is taken with no text: the caller passes it over.
alt_status take_other(RUA__Emulation::RUA__Conn__PT& port, std::string& text) {
  RUA__Disc__Ind ind;
  const alt_status s = port.receive(RUA__Emulation::RUA__Disc__Ind_template(ANY_VALUE), &ind);
  if (s == ALT_YES) text = "the RUA release " + text_of(ind);
  if (s != ALT_NO) return s;
  const alt_status any = port.receive();
  if (any == ALT_YES) text = "a message of another kind";
  return any;
}
std::string cn_link_name(const TestHdlrParams& pars);
// A connectionless message of the handler's that the gateway returned (UDTS or XUDTS; the RAN
// emulation's notice carries the return cause) fails the test whatever the handler waits for.
alt_status fail_on_returned_unitdata(RAN__Emulation::RAN__Conn__PT& port) {
  RAN__Conn__Prim returned;
  const alt_status s = port.receive(RAN__Emulation::tr__MSC__CONN__PRIM__UNITDATA__RETURNED(), &returned);
  if (s != ALT_YES) return s;
  const int cause = returned.reason().ispresent() ? (int)(const INTEGER&)returned.reason() : -1;
  fail(__LINE__, "the gateway returned the connectionless message CN link " + cn_link_name(g_pars) +
                     " sent (UDTS or XUDTS, return cause " + std::to_string(cause) + ": " +
                     RAN__Emulation::sccp_return_cause_text(cause) + ")");
}
alt_status take_other(RAN__Emulation::RAN__Conn__PT& port, std::string& text) {
  const alt_status seen = port.receive(empty_cr_seen());
  if (seen == ALT_YES) text.clear();
  if (seen != ALT_NO) return seen;
  const alt_status returned = fail_on_returned_unitdata(port);
  if (returned != ALT_NO) return returned;
  RAN__Conn__Prim prim;
  const alt_status s = port.receive(RAN__Emulation::RAN__Conn__Prim_template(ANY_VALUE), &prim);
  if (s == ALT_YES) text = "the connection primitive " + text_of(prim);
  if (s != ALT_NO) return s;
  const alt_status any = port.receive();
  if (any == ALT_YES) text = "a message of another kind";
  return any;
}

// The next RANAP message on `port` (at `where`): it must match `expected` and come within the
// handler's guard; anything else ends the test with what came instead.
template <class Port>
RANAP__PDU expect_ranap(Port& port, const RANAP__PDU_template& expected, const char* where, int line) {
  TIMER T("T", t_guard());
  T.start();
  for (;;) {
    RANAP__PDU rx;
    std::string other;
    const size_t taken = kit::alt(
        "file ConnHdlr, a RANAP wait",
        {[&] { return port.receive(expected, &rx); }, [&] { return port.receive(any_ranap(), &rx); },
         [&] { return take_other(port, other); }, [&] { return T.timeout(); }});
    switch (taken) {
    case 0:
      return rx;
    case 1:
      fail(line, std::string("Unexpected RANAP ") + where + ": " + text_of(rx) + ", expected " + text_of(expected));
    case 2:
      if (other.empty()) continue;
      fail(line, std::string("Unexpected ") + other + " " + where + ", expected RANAP " + text_of(expected));
    case 3:
      fail(line, std::string("Timeout waiting for RANAP ") + where + ": " + text_of(expected));
    default:
      continue;  // an activated default took the event
    }
  }
}

// The handler's CN link as the gateway names it: "msc N" (index N) or "sgsn N" (index 4 + N).
std::string cn_link_name(const TestHdlrParams& pars) {
  const int idx = (int)pars.cn__idx();
  const bool ps = (bool)pars.ps__domain();
  if (ps && idx >= 4 && idx < 8) return "sgsn " + std::to_string(idx - 4);
  if (!ps && idx >= 0 && idx < 4) return "msc " + std::to_string(idx);
  return std::string(ps ? "of the PS domain" : "of the CS domain") + " at index " + std::to_string(idx);
}

OCTETSTRING plmn_octets(const HnbConfig& hnb) { return hex2oct(hnb.lai().mcc__mnc()); }

// The first NAS message of the subscriber: a Location Updating Request (CS) or a GPRS Attach
// Request (PS) by IMSI, in the HNB's location area.
OCTETSTRING default_nas(const TestHdlrParams& pars, const HnbConfig& hnb) {
  const auto mi = L3__Templates::ts__MI__IMSI__LV(pars.imsi());
  const OCTETSTRING lac = int2oct(hnb.lai().lac(), 2);
  if (!pars.ps__domain())
    return MobileL3__Types::enc__PDU__ML3__MS__NW(
        L3__Templates::ts__LU__REQ(MobileL3__MM__Types::LocationUpdatingType::LU__Type__IMSI__Attach, mi,
                                   plmn_octets(hnb), lac)
            .valueof());
  HEXSTRING mcc, mnc;
  GSM__Types::f__dec__mcc__mnc(plmn_octets(hnb), mcc, mnc);
  return MobileL3__Types::enc__PDU__L3__MS__SGSN(
      L3__Templates::ts__GMM__ATTACH__REQ(mi, L3__Common::f__RAI(mcc, mnc, lac, int2oct(hnb.rac(), 1))).valueof());
}

RANAP__PDU initial_ue(const TestHdlrParams& pars, const HnbConfig& hnb, const OCTETSTRING& nas) {
  const OCTETSTRING plmn = plmn_octets(hnb);
  const OCTETSTRING lac = int2oct(hnb.lai().lac(), 2);
  const RANAP__IEs::LAI lai = ts__RANAP__LAI(plmn, lac);
  const RANAP__IEs::SAI sai(plmn, lac, int2oct(hnb.sac(), 2), OMIT_VALUE);
  // The signalling connection's id and the RNC: the handler's own, for the CN side's logs.
  const BITSTRING sigc_id = int2bit(pars.cn__idx() * 65536 + (int)Vexolan__Types::f__rnd__int(65536), 24);
  const RANAP__IEs::GlobalRNC__ID rnc(plmn, 23);
  return pars.ps__domain() ? ts__RANAP__initialUE__PS(lai, int2oct(hnb.rac(), 1), sai, nas, sigc_id, rnc)
                           : ts__RANAP__initialUE__CS(lai, sai, nas, sigc_id, rnc);
}

int encoded_length(const RANAP__PDU& pdu) { return RANAP__Types::enc__RANAP__PDU(pdu).lengthof(); }

}  // namespace

// --- Parameters ----------------------------------------------------------------------------------

MgcpParameters_template t__MgcpParams(const INTEGER& imsi_suffix) {
  kit::TemplateLocation location(module_name, "t_MgcpParams");
  const int n = (int)imsi_suffix;
  const std::string id = std::to_string(n);
  MgcpParameters p;
  p.got__crcx__count() = 0;
  p.got__dlcx__count() = 0;
  p.mgcp__ep() = ("rtpbridge/" + id + "@mgw").c_str();
  p.mgw__conn__ran() = MgwConnParameters("127.1.2.1", "127.1.2.1", 10000 + 4 * n, ("1" + id + "01").c_str());
  p.mgw__conn__cn() = MgwConnParameters("127.1.2.2", "127.1.2.2", 10002 + 4 * n, ("1" + id + "02").c_str());
  p.cn__rtp__ip() = "127.1.3.1";
  p.cn__rtp__port() = 20000 + 2 * n;
  p.hnb__rtp__ip() = "127.1.4.1";
  p.hnb__rtp__port() = 30000 + 2 * n;
  return MgcpParameters_template(p);
}

PfcpParameters_template t__PfcpParams(const BOOLEAN& pfcp_enabled, const CHARSTRING& pfcp_local_addr,
                                      const CHARSTRING& upf_node_id, const INTEGER& upf_seid) {
  kit::TemplateLocation location(module_name, "t_PfcpParams");
  return PfcpParameters_template(
      PfcpParameters(pfcp_enabled, pfcp_local_addr, upf_node_id, upf_seid, "127.0.0.5", "127.0.0.6"));
}

TestHdlrParams_template t__pars(const INTEGER& imsi_suffix, const BOOLEAN& ps_domain, const INTEGER& hnb_idx,
                                const BOOLEAN& expect_separate_sccp_cr, const INTEGER& tx_sccp_cr_data_len,
                                const BOOLEAN& expect_compl_l3_success, const INTEGER& cn_idx,
                                const MgcpParameters_template& mgcp_pars, const PfcpParameters_template& pfcp_pars,
                                const RANAP__IEs::Cause_template& rab_rel_cause, const INTEGER& zuvoz_timer_x31,
                                const FLOAT& t_guard) {
  kit::TemplateLocation location(module_name, "t_pars");
  TestHdlrParams_template t;
  t.hnb__idx() = hnb_idx;
  t.cn__idx() = cn_idx;
  t.imsi() = Vexolan__Types::f__gen__imsi(imsi_suffix);
  t.ps__domain() = ps_domain;
  t.hnb() = OMIT_VALUE;
  t.nas__pdu() = OMIT_VALUE;
  t.expect__separate__sccp__cr() = expect_separate_sccp_cr;
  t.tx__sccp__cr__data__len() = tx_sccp_cr_data_len;
  t.expect__compl__l3__success() = expect_compl_l3_success;
  t.mgcp__pars() = mgcp_pars;
  t.pfcp__pars() = pfcp_pars;
  t.rab__rel__cause() = rab_rel_cause;
  t.zuvoz__timer__x31() = zuvoz_timer_x31;
  t.t__guard() = t_guard;
  t.sccp__addr__zuvoz() = OMIT_VALUE;
  t.sccp__addr__msc() = OMIT_VALUE;
  return t;
}

// --- The handler's start ------------------------------------------------------------------------

void f__handler__init(const void__fn& fn, const CHARSTRING& id, const TestHdlrParams& pars) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_handler_init");
  g_pars = pars;
  g_pfcp_session = false;
  Map_Params params(0);
  TTCN_Runtime::map_port(self, HNBGWVTY.get_name(), SYSTEM_COMPREF, "HNBGWVTY", params);
  Vexolan__VTY__Functions::f__vty__set__prompts(HNBGWVTY);
  Vexolan__VTY__Functions::f__vty__transceive(HNBGWVTY, "enable");
  fn.invoke(id);
}

void start_f__handler__init(const COMPONENT& c, const void__fn& fn, const CHARSTRING& id, const TestHdlrParams& pars) {
  kit::Startable<module_object, &f__handler__init>::start(c, fn, id, pars);
}

void f__handler__init__behind(const COMPONENT& gate, const void__fn& fn, const CHARSTRING& id,
                              const TestHdlrParams& pars) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_handler_init_behind");
  kit::await("done", [&] { return gate.done(NULL, NULL); });
  f__handler__init(fn, id, pars);
}

void start_f__handler__init__behind(const COMPONENT& c, const COMPONENT& gate, const void__fn& fn, const CHARSTRING& id,
                                    const TestHdlrParams& pars) {
  kit::Startable<module_object, &f__handler__init__behind>::start(c, gate, fn, id, pars);
}

// --- The connection -------------------------------------------------------------------------------

RANAP__PDU f__build__initial__ue(const TestHdlrParams& pars) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_build_initial_ue");
  if (!pars.hnb().ispresent()) fail(__LINE__, "f_build_initial_ue: the parameters name no HNB cell (hnb is omit)");
  const HnbConfig& hnb = pars.hnb()();
  OCTETSTRING nas = pars.nas__pdu().ispresent() ? (const OCTETSTRING&)pars.nas__pdu()() : default_nas(pars, hnb);
  RANAP__PDU pdu = initial_ue(pars, hnb, nas);
  const int want = (int)pars.tx__sccp__cr__data__len();
  if (want <= 0) return pdu;
  // Padding the NAS message grows the encoding octet by octet, except where a length determinant
  // goes from one octet to two: a few rounds settle on the length, or show it cannot be reached.
  for (int round = 0; round < 4; ++round) {
    const int have = encoded_length(pdu);
    if (have == want) return pdu;
    const int pad = want - have;
    if (pad < 0 && -pad > nas.lengthof()) break;
    nas = pad > 0 ? nas + OCTETSTRING(pad, std::vector<unsigned char>(pad, 0).data()) : substr(nas, 0, nas.lengthof() + pad);
    pdu = initial_ue(pars, hnb, nas);
  }
  fail(__LINE__, "f_build_initial_ue: no Initial UE encodes to " + std::to_string(want) + " octets (closest " +
                     std::to_string(encoded_length(pdu)) + ")");
}

// The connection's first message at the handler's CN link, judged also by how it came: inside
// the SCCP CR, or after a CR without data (the link tells the handler so just before the
// message), as the parameters expect. A CR without data that no message followed (the link's
// notice of an empty CR) shows the gateway lost the message; a release at the HNB, that the
// gateway gave the connection to another link, which refused it.
RANAP__PDU f__iuh2iu__connect(const RANAP__PDU& tx, const RANAP__PDU_template& exp_rx) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_iuh2iu_connect");
  OCTETSTRING nas;
  if (!RAN__Emulation::f__ranap__initial__ue__nas(tx, nas))
    fail(__LINE__, "f_iuh2iu_connect: the first message is no Initial UE with a NAS PDU: " + text_of(tx));
  // The CN link hands the handler the connection whose Initial UE carries this NAS message.
  RAN__Emulation::f__ran__register__l3(nas);
  RUA.send(RUA__Conn__Req(g_pars.ps__domain(), tx));
  const RANAP__PDU_template expected = expected_or(exp_rx, tx);
  const bool separate = g_pars.expect__separate__sccp__cr();
  const std::string link = cn_link_name(g_pars);
  const std::string octets = std::to_string(encoded_length(tx)) + " octets";
  const char* where = "at the CN link (the connection's first)";
  TIMER T("T", t_guard());
  T.start();
  bool after_empty_cr = false;
  int empty_crs = 0;
  for (;;) {
    RANAP__PDU rx;
    RUA__Disc__Ind released;
    std::string other;
    const size_t taken = kit::alt(
        "file ConnHdlr, f_iuh2iu_connect",
        {[&] { return RAN_CONN.receive(RAN__Emulation::tr__MSC__CONN__PRIM__CR__WITHOUT__DATA()); },
         [&] { return RAN_CONN.receive(empty_cr_seen()); }, [&] { return RAN_CONN.receive(any_ranap(), &rx); },
         [&] { return take_other(RAN_CONN, other); },
         [&] { return RUA.receive(RUA__Emulation::RUA__Disc__Ind_template(ANY_VALUE), &released); },
         [&] { return T.timeout(); }});
    switch (taken) {
    case 0:
      after_empty_cr = true;
      continue;
    case 1:
      ++empty_crs;
      continue;
    case 2:
      if (separate && !after_empty_cr)
        fail(__LINE__, "the gateway carried the first message (" + octets + ") inside the SCCP CR at CN link " + link +
                           ", where a CR without data and the message after it were expected (" + octets +
                           " is over the CR's limit)");
      if (!separate && after_empty_cr)
        fail(__LINE__, "the gateway sent a CR without data at CN link " + link + " and the first message (" + octets +
                           ") after it, where the message was expected inside the SCCP CR (" + octets +
                           " is within the CR's limit)");
      if (!expected.match(rx))
        fail(__LINE__, std::string("Unexpected RANAP ") + where + ": " + text_of(rx) + ", expected " + text_of(expected));
      return rx;
    case 3:
      if (other.empty()) continue;
      fail(__LINE__, "Unexpected " + other + " " + where + ", expected RANAP " + text_of(expected));
    case 4:
      fail(__LINE__, "the gateway released the connection at the HNB (RUA Disconnect " + text_of(released) +
                         ") instead of delivering its Complete Layer 3 at CN link " + link);
    case 5:
      if (empty_crs > 0)
        fail(__LINE__, "the gateway lost the first message (" + octets + (separate ? ", too long for the SCCP CR" : "") +
                           "): it sent a CR without data at CN link " + link + " but not the message after it");
      if (separate)
        fail(__LINE__, "the gateway lost the first message (" + octets +
                           ", too long for the SCCP CR): it neither carried it inside a CR nor sent a CR without data at CN link " +
                           link);
      fail(__LINE__, "Timeout waiting for RANAP at the CN link (the connection's first, expected at CN link " + link +
                         "): " + text_of(expected));
    default:
      continue;  // an activated default took the event
    }
  }
}

RANAP__PDU f__iuh2iu(const RANAP__PDU& tx, const RANAP__PDU_template& exp_rx) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_iuh2iu");
  RUA.send(tx);
  return expect_ranap(RAN_CONN, expected_or(exp_rx, tx), "at the CN link", __LINE__);
}

RANAP__PDU f__iu2iuh(const RANAP__PDU& tx, const RANAP__PDU_template& exp_rx) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_iu2iuh");
  RAN_CONN.send(tx);
  return expect_ranap(RUA, expected_or(exp_rx, tx), "at the HNB", __LINE__);
}

RANAP__PDU f__rua__expect(const RANAP__PDU_template& exp_rx) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_rua_expect");
  return expect_ranap(RUA, exp_rx, "at the HNB", __LINE__);
}

RANAP__PDU f__bssap__expect(const RANAP__PDU_template& exp_rx) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_bssap_expect");
  return expect_ranap(RAN_CONN, exp_rx, "at the CN link", __LINE__);
}

void f__perform__compl__l3(const OCTETSTRING& nas_pdu, const BOOLEAN& do_clear, const BOOLEAN& expect_success) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_perform_compl_l3");
  g_pars.nas__pdu() = nas_pdu;
  const RANAP__PDU tx = f__build__initial__ue(g_pars);
  if (expect_success) {
    f__iuh2iu__connect(tx);
    if (do_clear) f__cn__iu__release__procedure();
    return;
  }
  // No CN link may take it: the gateway refuses the RUA connection. The handler's own link, if
  // it is still there, is registered for it, so that a delivery after all is seen.
  OCTETSTRING nas;
  (void)RAN__Emulation::f__ranap__initial__ue__nas(tx, nas);
  if (RAN__Emulation::RAN__ConnHdlr_component_RAN__CONN__PROC.check_port_state("Connected"))
    RAN__Emulation::f__ran__register__l3(nas);
  RUA.send(RUA__Conn__Req(g_pars.ps__domain(), tx));
  TIMER T("T", t_guard());
  T.start();
  RANAP__PDU rx;
  for (;;) {
    // The link's notices (a CR without data) come before the message they announce: taken, so
    // that the message behind them is seen.
    const size_t taken = kit::alt("file ConnHdlr, f_perform_compl_l3",
                                  {[&] { return RUA.receive(RUA__Emulation::RUA__Disc__Ind_template(ANY_VALUE)); },
                                   [&] { return RAN_CONN.receive(any_ranap(), &rx); },
                                   [&] {
                                     const alt_status returned = fail_on_returned_unitdata(RAN_CONN);
                                     if (returned != ALT_NO) return returned;
                                     return RAN_CONN.receive(RAN__Emulation::RAN__Conn__Prim_template(ANY_VALUE));
                                   },
                                   [&] { return T.timeout(); }});
    if (taken == 0) return;
    if (taken == 1)
      fail(__LINE__, "Complete Layer 3 reached a CN link although no link should take it (it reached " +
                         cn_link_name(g_pars) + "): " + text_of(rx));
    if (taken == 3) fail(__LINE__, "Timeout waiting for the gateway to refuse the connection (RUA Disconnect)");
  }
}

// --- The RAB's transport addresses ------------------------------------------------------------------

namespace {

// The user-plane end a RAB message names for its first item: an IPv4 address and the binding
// ID's port (CS) or the GTP TEI (PS). `ip` is the dotted address whatever form the message wrote
// it in, or, for an address that holds no IPv4, a text that says what it holds.
struct RabTransport {
  bool present = false;
  std::string ip;
  long assoc = -1;
  bool tei = false;
  std::string absent;  // when not present: what the message holds instead, for the reason
};

// Whether union `u` holds alternative `alt`: a gateway's IE of an id its set does not know
// decodes to the open type's `unknown`, and reading another alternative of it would raise.
template <class U>
bool holds(const U& u, typename U::union_selection_type alt) {
  return u.get_selection() == alt;
}

// A transport layer address in the forms RANAP allows: 32 bits of IPv4; 128 bits of IPv6; 160
// bits either as an NSAP (AFI 35, the IANA ICP 0001 and an IPv4 address, or 0000 and an IPv6
// address, then padding) or as an IPv4 address followed by an IPv6 address. Answers the IPv4
// address in dotted form, or a text naming what the address is instead.
std::string ip_text(const BITSTRING& tla) {
  const int bits = tla.lengthof();
  if (bits % 8 != 0) return "(a " + std::to_string(bits) + "-bit address, not IPv4)";
  const OCTETSTRING o = bit2oct(tla);
  const unsigned char* b = o;
  auto dotted = [](const unsigned char* a) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." + std::to_string(a[3]);
  };
  if (bits == 32) return dotted(b);
  if (bits == 128) return "(a 128-bit IPv6 address, not IPv4)";
  if (bits == 160 && b[0] == 0x35 && b[1] == 0x00 && b[2] == 0x01) return dotted(b + 3);
  if (bits == 160 && b[0] == 0x35 && b[1] == 0x00 && b[2] == 0x00) return "(a 160-bit NSAP of an IPv6 address, not IPv4)";
  if (bits == 160) return dotted(b);  // IPv4 then IPv6: the IPv4 end
  return "(a " + std::to_string(bits) + "-bit address, not IPv4)";
}

RabTransport transport_of(const BITSTRING& tla, const RANAP__IEs::IuTransportAssociation& a) {
  RabTransport t;
  t.present = true;
  t.ip = ip_text(tla);
  const OCTETSTRING* o = nullptr;
  if (a.get_selection() == RANAP__IEs::IuTransportAssociation_info::ALT_bindingID) o = &a.bindingID();
  if (a.get_selection() == RANAP__IEs::IuTransportAssociation_info::ALT_gTP__TEI) {
    o = &a.gTP__TEI();
    t.tei = true;
  }
  if (o != nullptr && o->lengthof() == 4) {
    const unsigned char* b = *o;
    t.assoc = t.tei ? (long)b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3] : (long)(b[0] << 8 | b[1]);
  }
  return t;
}

RabTransport absent(const std::string& why) {
  RabTransport t;
  t.absent = why;
  return t;
}

// The first setup item of a RAB Assignment Request, of a Response (the caller matched the
// procedure, so the message's own alternative is there); where the gateway put something else
// in the item's place, the transport names it.
RabTransport request_transport(const RANAP__PDU& pdu) {
  const auto& ies = pdu.initiatingMessage().value__().rAB__AssignmentRequest().protocolIEs();
  for (int i = 0; i < ies.lengthof(); ++i) {
    if (ies[i].id() != RANAP__Constants::id__RAB__SetupOrModifyList) continue;
    const auto& value = ies[i].value__();
    if (!holds(value, value.ALT_rAB__SetupOrModifyList)) break;
    const auto& list = value.rAB__SetupOrModifyList();
    if (list.lengthof() == 0 || list[0].lengthof() == 0) break;
    const auto& pair = list[0][0];
    if (!holds(pair.firstValue(), pair.firstValue().ALT_rAB__SetupOrModifyItemFirst))
      return absent("no transport layer address (its first RAB item is an IE of id " +
                    std::to_string(pair.id().get_long_long_val()) + ", not RAB-SetupOrModifyItem)");
    const auto& first = pair.firstValue().rAB__SetupOrModifyItemFirst();
    if (!first.transportLayerInformation().ispresent()) break;
    const auto& tli = first.transportLayerInformation()();
    return transport_of(tli.transportLayerAddress(), tli.iuTransportAssociation());
  }
  return RabTransport();
}

RabTransport response_transport(const RANAP__PDU& pdu) {
  const auto& ies = pdu.outcome().value__().rAB__AssignmentResponse().protocolIEs();
  for (int i = 0; i < ies.lengthof(); ++i) {
    if (ies[i].id() != RANAP__Constants::id__RAB__SetupOrModifiedList) continue;
    const auto& value = ies[i].value__();
    if (!holds(value, value.ALT_rAB__SetupOrModifiedList)) break;
    const auto& list = value.rAB__SetupOrModifiedList();
    if (list.lengthof() == 0 || list[0].lengthof() == 0) break;
    const auto& field = list[0][0];
    if (!holds(field.value__(), field.value__().ALT_rAB__SetupOrModifiedItem))
      return absent("no transport layer address (its first RAB item is an IE of id " +
                    std::to_string(field.id().get_long_long_val()) + ", not RAB-SetupOrModifiedItem)");
    const auto& item = field.value__().rAB__SetupOrModifiedItem();
    if (!item.transportLayerAddress().ispresent() || !item.iuTransportAssociation().ispresent()) break;
    return transport_of(item.transportLayerAddress()(), item.iuTransportAssociation()());
  }
  return RabTransport();
}

std::string text(const RabTransport& t) {
  if (!t.present) return t.absent.empty() ? "no transport layer address" : t.absent;
  return t.ip + (t.tei ? " TEI " : ":") + std::to_string(t.assoc);
}

// A user-plane end a RAB message may name: its address and port (or TEI), and whose it is.
struct Party {
  std::string ip;
  long assoc;
  const char* whose;
};

bool is(const RabTransport& t, const Party& p) { return t.present && t.ip == p.ip && t.assoc == p.assoc; }

// `what` must name one of `wanted`'s ends (the gateway's rewrite); naming `other` (what the far
// side sent) means the gateway passed the address on unchanged, which the reason says.
void check_transport(const RabTransport& t, const std::vector<Party>& wanted, const Party& other, const char* what,
                     int line) {
  for (const Party& p : wanted)
    if (is(t, p)) return;
  std::string want;
  for (const Party& w : wanted) {
    const std::string one = std::string(w.whose) + " " + w.ip + (t.tei ? " TEI " : ":") + std::to_string(w.assoc);
    if (want.find(one) == std::string::npos) want += (want.empty() ? "" : " or ") + one;
  }
  if (is(t, other))
    fail(line, std::string(what) + " carries " + other.whose + " address " + text(t) + ", not rewritten to " + want);
  fail(line, std::string(what) + " carries " + text(t) + ", expected " + want);
}

long tei_number(const OCTETSTRING& tei) {
  const unsigned char* b = tei;
  return tei.lengthof() == 4 ? (long)b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3] : -1;
}

}  // namespace

// --- The MGW ------------------------------------------------------------------------------------

namespace {

MgcpParameters& mgcp_pars() { return g_pars.mgcp__pars(); }

SDP__Types::SDP__Message_template sdp_of(const MgwConnParameters& c, bool mdcx) {
  return MGCP__Templates::ts__SDP(mdcx ? c.mgw__rtp__ip__mdcx() : c.mgw__rtp__ip__crcx(), c.mgw__rtp__port(),
                                  c.mgcp__connection__id(), "112", "112 VND.3GPP.IUFP/16000");
}

// The MGW's connections of the handler's RAB, in the order the gateway's CRCX came: the first is
// answered from mgw_conn_ran, the second from mgw_conn_cn. Which side each serves is the
// gateway's choice (the CN side may come first, both may come at once) and is read from the RANAP
// messages; a message must name a connection where the MGW last put it (an MDCX answer moves it
// to its MDCX address).
bool g_mgw_moved[2] = {false, false};
int g_mgw_conn_at_hnb = -1;  // the connection the HNB was told

int mgw_conns_made() { return (int)mgcp_pars().got__crcx__count(); }
const MgwConnParameters& mgw_conn(int i) { return i == 0 ? mgcp_pars().mgw__conn__ran() : mgcp_pars().mgw__conn__cn(); }
std::string mgw_whose(int i) { return "the MGW's connection " + str(mgw_conn(i).mgcp__connection__id()); }

// Connection i as a RAB message must name it now; with `before_mdcx`, as it was before an MDCX
// answer moved it.
Party mgw_end(int i, const std::string& whose, bool before_mdcx = false) {
  const MgwConnParameters& c = mgw_conn(i);
  const bool moved = g_mgw_moved[i] && !before_mdcx;
  return {str(moved ? c.mgw__rtp__ip__mdcx() : c.mgw__rtp__ip__crcx()), (long)(int)c.mgw__rtp__port(), whose.c_str()};
}

// A message that names connection i where it was before the MGW moved it.
void fail_if_stale(const RabTransport& t, int i, const char* what, int line) {
  const std::string whose = mgw_whose(i);
  if (!g_mgw_moved[i] || mgw_end(i, whose).ip == mgw_end(i, whose, true).ip || !is(t, mgw_end(i, whose, true))) return;
  fail(line, std::string(what) + " carries " + whose + " at " + text(t) + ", where it was before the MGW's MDCX answer" +
                 " moved it to " + mgw_end(i, whose).ip);
}

// Each CRCX gets a connection of its own, whichever side it is for.
alt_status answer_crcx() {
  MGCP__Types::MgcpCommand cmd;
  const alt_status s = MGCP.receive(MGCP__Templates::tr__CRCX(), &cmd);
  if (s != ALT_YES) return s;
  MgcpParameters& p = mgcp_pars();
  const int n = mgw_conns_made();
  if (n >= 2) fail(__LINE__, "Rx a third CRCX for one RAB: " + text_of(cmd));
  const MgwConnParameters& c = mgw_conn(n);
  MGCP.send(MGCP__Templates::ts__CRCX__ACK(cmd.line().trans__id(), c.mgcp__connection__id(), p.mgcp__ep(),
                                           sdp_of(c, false)));
  p.got__crcx__count() = n + 1;
  g_mgw_moved[n] = false;
  // The first CRCX was the one only the lock tied to this handler; a second one follows by its
  // call or by the endpoint the first answer named.
  if (n == 0) Mutex::f__Mutex__unlock(MGCP_CRCX_LOCK);
  return ALT_YES;
}

// An MDCX names its connection (I): it is answered with that connection's MDCX address, where
// the connection is from then on.
alt_status answer_mdcx() {
  MGCP__Types::MgcpCommand cmd;
  const alt_status s = MGCP.receive(MGCP__Templates::tr__MDCX(), &cmd);
  if (s != ALT_YES) return s;
  const CHARSTRING conn_id = MGCP__Templates::f__MgcpCmd__extract__conn__id(cmd);
  for (int i = 0; i < mgw_conns_made(); ++i) {
    const MgwConnParameters& c = mgw_conn(i);
    if (conn_id != c.mgcp__connection__id()) continue;
    MGCP.send(MGCP__Templates::ts__MDCX__ACK(cmd.line().trans__id(), c.mgcp__connection__id(), sdp_of(c, true)));
    g_mgw_moved[i] = true;
    return ALT_YES;
  }
  fail(__LINE__, "Rx an MDCX of connection " + str(conn_id) + ", which the MGW never gave: " + text_of(cmd));
}

// The RAB's messages, waited for with the MGW's commands answered meanwhile: the first of
// `wanted` on `port` ends the wait.
template <class Port>
RANAP__PDU ranap_with_mgw(Port& port, const RANAP__PDU_template& wanted, const char* what, int line) {
  TIMER T("T", t_guard());
  T.start();
  for (;;) {
    RANAP__PDU rx;
    std::string other;
    const size_t taken =
        kit::alt("file ConnHdlr, a RAB step", {[&] { return port.receive(wanted, &rx); }, [] { return answer_crcx(); },
                                               [] { return answer_mdcx(); }, [&] { return port.receive(any_ranap(), &rx); },
                                               [&] { return take_other(port, other); }, [&] { return T.timeout(); }});
    switch (taken) {
    case 0:
      return rx;
    case 1:
    case 2:
      continue;
    case 3:
      fail(line, std::string("Unexpected RANAP while waiting for ") + what + ": " + text_of(rx));
    case 4:
      fail(line, std::string("Unexpected ") + other + " while waiting for " + what);
    case 5:
      fail(line, std::string("Timeout waiting for ") + what);
    default:
      continue;
    }
  }
}

RANAP__PDU_template tr_procedure(bool outcome, int procedure_code) {
  RANAP__PDU_template t;
  auto fill = [&](auto& m) {
    m.procedureCode() = procedure_code;
    m.criticality() = ANY_VALUE;
    m.value__() = ANY_VALUE;
  };
  if (outcome)
    fill(t.outcome());
  else
    fill(t.initiatingMessage());
  return t;
}

RANAP__PDU_template tr_rab_ass_req() { return tr_procedure(false, RANAP__Constants::id__RAB__Assignment); }
RANAP__PDU_template tr_rab_ass_resp() { return tr_procedure(true, RANAP__Constants::id__RAB__Assignment); }

}  // namespace

RANAP__PDU f__rab__ass__req__cs() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_rab_ass_req_cs");
  MgcpParameters& p = mgcp_pars();
  p.got__crcx__count() = 0;
  g_mgw_moved[0] = g_mgw_moved[1] = false;
  g_mgw_conn_at_hnb = -1;
  // The gateway's wildcard CRCX carries nothing of this handler: hold the lock until it has come
  // (answer_crcx gives the lock back).
  Mutex::f__Mutex__lock(MGCP_CRCX_LOCK);
  MGCP__Emulation::ExpectCriteria any_crcx(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE);
  MGCP__Emulation::f__create__mgcp__expect(any_crcx);
  RAN_CONN.send(ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(RAB_ID), f__ts__RAB__TLA(p.cn__rtp__ip()),
                                                  t__RAB__binding__port((int)p.cn__rtp__port()))));
  const RANAP__PDU at_hnb = ranap_with_mgw(RUA, tr_rab_ass_req(), "the RAB Assignment Request at the HNB", __LINE__);
  if ((int)p.got__crcx__count() == 0) {
    Mutex::f__Mutex__unlock(MGCP_CRCX_LOCK);
    fail(__LINE__, "the gateway forwarded the RAB Assignment Request without a CRCX to the MGW");
  }
  // The HNB must send its user plane to one of the MGW's connections, never to the MSC.
  const char* what = "the RAB Assignment Request at the HNB";
  const RabTransport t = request_transport(at_hnb);
  const std::string whose[2] = {mgw_whose(0), mgw_whose(1)};
  for (int i = 0; i < mgw_conns_made(); ++i)
    if (is(t, mgw_end(i, whose[i]))) g_mgw_conn_at_hnb = i;
  if (g_mgw_conn_at_hnb >= 0) return at_hnb;
  for (int i = 0; i < mgw_conns_made(); ++i) fail_if_stale(t, i, what, __LINE__);
  const Party msc{str(p.cn__rtp__ip()), (long)(int)p.cn__rtp__port(), "the MSC's"};
  if (mgw_conns_made() == 1) check_transport(t, {mgw_end(0, whose[0])}, msc, what, __LINE__);
  check_transport(t, {mgw_end(0, whose[0]), mgw_end(1, whose[1])}, msc, what, __LINE__);
  fail(__LINE__, std::string(what) + " names none of the MGW's connections");
}

void f__create__rab__cs() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_create_rab_cs");
  (void)f__rab__ass__req__cs();
  const MgcpParameters& p = mgcp_pars();
  RUA.send(ts__RANAP__RabAssResp(ts__RAB__SMdL(t__RAB__id(RAB_ID), f__ts__RAB__TLA(p.hnb__rtp__ip()),
                                               t__RAB__binding__port((int)p.hnb__rtp__port()))));
  const RANAP__PDU at_msc =
      ranap_with_mgw(RAN_CONN, tr_rab_ass_resp(), "the RAB Assignment Response at the MSC", __LINE__);
  // The MSC must send its user plane to the MGW's other connection, never to the HNB nor to the
  // connection the HNB was told.
  const char* what = "the RAB Assignment Response at the MSC";
  const RabTransport t = response_transport(at_msc);
  const int at_hnb = g_mgw_conn_at_hnb, other = 1 - at_hnb;
  const std::string hnb_whose = mgw_whose(at_hnb), other_whose = mgw_whose(other);
  const Party hnb{str(p.hnb__rtp__ip()), (long)(int)p.hnb__rtp__port(), "the HNB's"};
  if (mgw_conns_made() == 2 && is(t, mgw_end(other, other_whose))) return;
  if (is(t, mgw_end(at_hnb, hnb_whose)))
    fail(__LINE__, std::string(what) + " carries " + hnb_whose + " at " + text(t) +
                       ", which the HNB was told too: the MSC must be told the MGW's other connection");
  if (mgw_conns_made() < 2)
    fail(__LINE__, std::string(what) + " carries " + (is(t, hnb) ? "the HNB's address " : "") + text(t) +
                       ", but the gateway made only one MGW connection (one CRCX): the MSC must be told a second one");
  fail_if_stale(t, other, what, __LINE__);
  check_transport(t, {mgw_end(other, other_whose)}, hnb, what, __LINE__);
}

// --- The UPF ---------------------------------------------------------------------------------------

namespace {

PfcpParameters& pfcp_pars() { return g_pars.pfcp__pars(); }

OCTETSTRING ip4_octets(const CHARSTRING& addr) {
  const std::string a = (const char*)addr;
  unsigned char o[4] = {0, 0, 0, 0};
  if (sscanf(a.c_str(), "%hhu.%hhu.%hhu.%hhu", &o[0], &o[1], &o[2], &o[3]) != 4)
    fail(__LINE__, "not an IPv4 address: " + a);
  return OCTETSTRING(4, o);
}

OCTETSTRING upf_seid() { return int2oct(pfcp_pars().upf__seid(), 8); }

// The SGSN's and the HNB's GTP-U ends of the handler's RAB: their TEIs from the UPF's SEID, so
// handlers differ.
const char SGSN_GTPU_ADDR[] = "127.1.5.1";
const char HNB_GTPU_ADDR[] = "127.1.6.1";
OCTETSTRING sgsn_tei() { return int2oct(pfcp_pars().upf__seid(), 4); }
OCTETSTRING hnb_tei() { return int2oct(pfcp_pars().upf__seid() + 1, 4); }

bool flag(const BITSTRING& b) { return b.lengthof() == 1 && (int)bit2int(b) == 1; }

std::string ip4_text(const OCTETSTRING& o) {
  if (o.lengthof() != 4) return "(no IPv4 address)";
  const unsigned char* b = o;
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." + std::to_string(b[3]);
}

std::string text(const GtpuEnd& e) { return e.ip + " TEI " + std::to_string(e.teid); }

// A PDR's local F-TEID as the UPF takes it: for CHOOSE, a TEI of the UPF's own at its side's
// address (one per CHOOSE ID, which PDRs that share a tunnel name alike), reported back in a
// Created PDR; otherwise the F-TEID the gateway chose, as it stands. A PDR of another source
// interface (SGi-LAN, CP function) is neither side's.
void take_pdr(const PFCP__Types::PDR__ID& pdr_id, const PFCP__Types::PDI__IE& pdi, PFCP__Types::Created__PDR_template* created,
              int& n_created) {
  const auto& p = pdi.grouped__ie();
  const int source = (int)p.source__interface().interfacevalue();
  if ((source != 0 && source != 1) || !p.local__F__TEID().ispresent()) return;
  const bool access = source == 0;
  const long id = (long)oct2int(pdr_id.rule__id());
  const PFCP__Types::F__TEID& f = p.local__F__TEID()();
  GtpuEnd end;
  if (flag(f.ch())) {
    const long choose_id = flag(f.chid()) && f.choose__id().ispresent() ? (long)oct2int(f.choose__id()()) : -1;
    auto known = g_upf.by_choose_id.find(choose_id);
    if (choose_id < 0 || known == g_upf.by_choose_id.end()) {
      const long teid = (((int)pfcp_pars().upf__seid() & 0xffff) * 16 + g_upf.chosen++) & 0xffffffffL;
      if (choose_id >= 0) g_upf.by_choose_id.emplace(choose_id, teid);
      end.teid = teid;
    } else {
      end.teid = known->second;
    }
    end.ip = (const char*)(access ? pfcp_pars().upf__gtpu__addr__access() : pfcp_pars().upf__gtpu__addr__core());
    created[n_created++] = PFCP__Templates::ts__PFCP__Created__PDR(
        pdr_id, PFCP__Templates::ts__PFCP__F__TEID__ipv4(int2oct(end.teid, 4), ip4_octets(end.ip.c_str())));
  } else {
    end.teid = f.teid().ispresent() ? tei_number(f.teid()()) : -1;
    end.ip = flag(f.v4()) && f.ipv4__address().ispresent() ? ip4_text(f.ipv4__address()())
                                                           : std::string("(an F-TEID without an IPv4 address)");
  }
  (access ? g_upf.access : g_upf.core)[id] = end;
}

// A FAR's ID: 32 bits, a predefined FAR's with the top bit set, which no int holds.
long far_id(const PFCP__Types::FAR__ID& id) { return (long)id.id__value().get_long_long_val(); }

// A FAR's Outer Header Creation: the far end it forwards to, when it is a GTP-U/UDP/IPv4 tunnel.
template <class ForwardingParameters>
void take_forwarding(long far_id, const ForwardingParameters& fp) {
  if (!fp.outer__header__creation().ispresent()) return;
  const auto& ohc = fp.outer__header__creation()();
  if (((int)bit2int(ohc.ohc__description__oct5()) & 1) == 0 || !ohc.teid().ispresent() || !ohc.ipv4().ispresent()) {
    g_upf.far_ends.erase(far_id);
    return;
  }
  g_upf.far_ends[far_id] = GtpuEnd{ip4_text(ohc.ipv4()()), tei_number(ohc.teid()())};
}

void take_create_far(const PFCP__Types::Create__FAR& far) {
  const auto& f = far.grouped__ie();
  const long id = far_id(f.far__id());
  g_upf.far_ends.erase(id);
  if (f.forwarding__parameters().ispresent()) take_forwarding(id, f.forwarding__parameters()().grouped__ie());
}

// Whether any FAR of the session forwards to `end`.
bool learnt(const GtpuEnd& end) {
  for (const auto& f : g_upf.far_ends)
    if (f.second.ip == end.ip && f.second.teid == end.teid) return true;
  return false;
}

std::vector<Party> parties(const std::map<long, GtpuEnd>& pdrs, const char* whose) {
  std::vector<Party> out;
  for (const auto& p : pdrs) out.push_back(Party{p.second.ip, p.second.teid, whose});
  return out;
}

// The gateway's Session Establishment Request: answered as the UPF (a Created PDR for each PDR
// whose F-TEID said CHOOSE); the rules it names recorded; the session's SEID claimed for what
// follows.
void answer_session_establishment(const PFCP__Types::PDU__PFCP& req) {
  using namespace PFCP__Types;
  const auto& body = req.message__body().pfcp__session__establishment__request();
  g_pfcp_cp_seid = body.CP__F__SEID().seid();
  g_upf = UpfSession();
  PFCP__Session__Establishment__Response_created__PDR__list_template created(NULL_VALUE);
  int n_created = 0;
  const auto& pdrs = body.create__PDR__list();
  std::vector<Created__PDR_template> each(pdrs.lengthof());
  for (int i = 0; i < pdrs.lengthof(); ++i)
    take_pdr(pdrs[i].grouped__ie().pdr__id(), pdrs[i].grouped__ie().pdi(), each.data(), n_created);
  for (int i = 0; i < n_created; ++i) created[i] = each[i];
  const auto& fars = body.create__FAR__list();
  for (int i = 0; i < fars.lengthof(); ++i) take_create_far(fars[i]);
  PFCP.send(PFCP__Templates::ts__PFCP__Session__Est__Resp(
      req.sequence__number(), PFCP__Templates::ts__PFCP__Node__ID__fqdn(pfcp_pars().upf__node__id()), g_pfcp_cp_seid,
      PFCP__Templates::ts__PFCP__F__SEID__ipv4(ip4_octets(pfcp_pars().pfcp__local__addr()), upf_seid()), created));
  PFCP__Emulation::f__PFCPEM__subscribe__seid(upf_seid());
  g_pfcp_session = true;
}

alt_status take_session_establishment() {
  PFCP__Types::PDU__PFCP req;
  const alt_status s = PFCP.receive(PFCP__Templates::tr__PFCP__Session__Est__Req(), &req);
  if (s == ALT_YES) answer_session_establishment(req);
  return s;
}

// Any Session Modification Request of the session, in whatever layout the gateway chose: its
// removals first, then its new and changed rules, as the UPF applies them; answered with a
// Created PDR for each new PDR whose F-TEID said CHOOSE.
alt_status answer_session_modification() {
  PFCP__Types::PDU__PFCP req;
  PFCP__Types::PDU__PFCP_template any_modification = PFCP__Templates::tr__PFCP__Session__Mod__Req(upf_seid());
  any_modification.message__body().pfcp__session__modification__request() = ANY_VALUE;
  const alt_status s = PFCP.receive(any_modification, &req);
  if (s != ALT_YES) return s;
  const auto& body = req.message__body().pfcp__session__modification__request();
  if (body.remove__PDR__list().ispresent())
    for (int i = 0; i < body.remove__PDR__list()().lengthof(); ++i) {
      const long id = (long)oct2int(body.remove__PDR__list()()[i].grouped__ie().pdr__id().rule__id());
      g_upf.access.erase(id);
      g_upf.core.erase(id);
    }
  if (body.remove__FAR__list().ispresent())
    for (int i = 0; i < body.remove__FAR__list()().lengthof(); ++i)
      g_upf.far_ends.erase(far_id(body.remove__FAR__list()()[i].grouped__ie().far__id()));
  std::vector<PFCP__Types::Created__PDR_template> created;
  int n_created = 0;
  if (body.create__PDR__list().ispresent()) {
    const auto& pdrs = body.create__PDR__list()();
    created.resize(pdrs.lengthof());
    for (int i = 0; i < pdrs.lengthof(); ++i)
      take_pdr(pdrs[i].grouped__ie().pdr__id(), pdrs[i].grouped__ie().pdi(), created.data(), n_created);
  }
  // An Update PDR with a new PDI replaces the PDR's F-TEID; CHOOSE has no meaning there.
  if (body.update__PDR__list().ispresent())
    for (int i = 0; i < body.update__PDR__list()().lengthof(); ++i) {
      const auto& u = body.update__PDR__list()()[i].grouped__ie();
      if (!u.pdi().ispresent()) continue;
      PFCP__Types::Created__PDR_template ignored[1];
      int none = 0;
      take_pdr(u.pdr__id(), u.pdi()(), ignored, none);
    }
  if (body.create__FAR__list().ispresent())
    for (int i = 0; i < body.create__FAR__list()().lengthof(); ++i) take_create_far(body.create__FAR__list()()[i]);
  if (body.update__FAR__list().ispresent())
    for (int i = 0; i < body.update__FAR__list()().lengthof(); ++i) {
      const auto& u = body.update__FAR__list()()[i].grouped__ie();
      if (u.forwarding__parameters().ispresent())
        take_forwarding(far_id(u.far__id()), u.forwarding__parameters()().grouped__ie());
    }
  PFCP__Types::PDU__PFCP_template resp =
      PFCP__Templates::ts__PFCP__Session__Mod__Resp(req.sequence__number(), g_pfcp_cp_seid);
  if (n_created > 0) {
    auto& list = resp.message__body().pfcp__session__modification__response().created__PDR();
    for (int i = 0; i < n_created; ++i) list[i] = created[i];
  }
  PFCP.send(resp);
  return s;
}

}  // namespace

// The PS RAB through the gateway: the SGSN's RAB Assignment Request to the HNB and the HNB's
// Response back, with, when PFCP is on, the UPF's session in whatever order and layout the
// gateway chooses. The HNB must be told the F-TEID of an access-side PDR (as soon as the session
// has one: at establishment or modification), the SGSN that of a core-side PDR; and the UPF must
// have learnt both far ends (the SGSN's from its Request, the HNB's from its Response) as Outer
// Header Creation of the session's FARs.
//
// When to judge the far ends: the gateway may send the rule that names the HNB's end before or
// after it forwards the Response to the SGSN, and may spread its rules over several
// modifications; nothing in the exchange says that the last rule has come. So the handler waits,
// within its guard, until the Response is at the SGSN and both ends are named; when the guard
// runs out it fails naming what is still missing. A gateway that never names an end thus takes
// the whole guard to fail, and one that names it late, within the guard, passes.
void f__create__rab__ps() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_create_rab_ps");
  const bool pfcp = (bool)pfcp_pars().pfcp__enabled();
  // The gateway's Session Establishment Request goes to every broadcast subscriber and carries
  // nothing that names the handler before the answer: one handler at a time is subscribed.
  if (pfcp) {
    Mutex::f__Mutex__lock(PFCP_SESSION_LOCK);
    PFCP__Emulation::f__PFCPEM__subscribe__bcast();
  }
  const Party sgsn{SGSN_GTPU_ADDR, tei_number(sgsn_tei()), "the SGSN's"};
  const Party hnb{HNB_GTPU_ADDR, tei_number(hnb_tei()), "the HNB's"};
  const GtpuEnd sgsn_end{SGSN_GTPU_ADDR, tei_number(sgsn_tei())}, hnb_end{HNB_GTPU_ADDR, tei_number(hnb_tei())};
  g_upf = UpfSession();
  RAN_CONN.send(ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(RAB_ID), f__ts__RAB__TLA(SGSN_GTPU_ADDR),
                                                  t__RAB__gtp__tei(sgsn_tei()))));
  TIMER T("T", t_guard());
  T.start();
  bool establishment_taken = !pfcp, at_hnb = false, hnb_answered = false, at_sgsn = false, sgsn_judged = false;
  RANAP__PDU req_at_hnb, resp_at_sgsn;
  for (;;) {
    // What can be judged now is judged now: the Request at the HNB once an access-side PDR has
    // an F-TEID, the Response at the SGSN once a core-side one has.
    if (at_hnb && !hnb_answered && (!pfcp || (g_pfcp_session && !g_upf.access.empty()))) {
      check_transport(request_transport(req_at_hnb),
                      pfcp ? parties(g_upf.access, "the UPF's access-side F-TEID") : std::vector<Party>{sgsn}, sgsn,
                      "the RAB Assignment Request at the HNB", __LINE__);
      RUA.send(ts__RANAP__RabAssResp(ts__RAB__SMdL(t__RAB__id(RAB_ID), f__ts__RAB__TLA(HNB_GTPU_ADDR),
                                                   t__RAB__gtp__tei(hnb_tei()))));
      hnb_answered = true;
    }
    if (at_sgsn && !sgsn_judged && (!pfcp || !g_upf.core.empty())) {
      check_transport(response_transport(resp_at_sgsn),
                      pfcp ? parties(g_upf.core, "the UPF's core-side F-TEID") : std::vector<Party>{hnb}, hnb,
                      "the RAB Assignment Response at the SGSN", __LINE__);
      sgsn_judged = true;
    }
    if (sgsn_judged && (!pfcp || (learnt(sgsn_end) && learnt(hnb_end)))) return;
    RANAP__PDU rx;
    std::string other;
    const size_t taken = kit::alt(
        "file ConnHdlr, f_create_rab_ps",
        {[&] { return at_hnb ? ALT_NO : RUA.receive(tr_rab_ass_req(), &rx); },
         [&] { return establishment_taken ? ALT_NO : take_session_establishment(); },
         [&] { return pfcp && g_pfcp_session ? answer_session_modification() : ALT_NO; },
         [&] { return hnb_answered && !at_sgsn ? RAN_CONN.receive(tr_rab_ass_resp(), &rx) : ALT_NO; },
         [&] { return RUA.receive(any_ranap(), &rx); }, [&] { return take_other(RUA, other); },
         [&] { return RAN_CONN.receive(any_ranap(), &rx); }, [&] { return take_other(RAN_CONN, other); },
         [&] { return T.timeout(); }});
    switch (taken) {
      case 0:
        at_hnb = true;
        req_at_hnb = rx;
        break;
      case 1:
        establishment_taken = true;
        PFCP__Emulation::f__PFCPEM__unsubscribe__bcast();
        Mutex::f__Mutex__unlock(PFCP_SESSION_LOCK);
        break;
      case 2: break;
      case 3:
        at_sgsn = true;
        resp_at_sgsn = rx;
        break;
      case 4: fail(__LINE__, "Unexpected RANAP at the HNB during the PS RAB assignment: " + text_of(rx));
      case 5: fail(__LINE__, "Unexpected " + other + " at the HNB during the PS RAB assignment");
      case 6: fail(__LINE__, "Unexpected RANAP at the SGSN during the PS RAB assignment: " + text_of(rx));
      case 7: fail(__LINE__, "Unexpected " + other + " at the SGSN during the PS RAB assignment");
      case 8: {
        if (!at_hnb) fail(__LINE__, "Timeout waiting for the RAB Assignment Request at the HNB");
        if (pfcp && !g_pfcp_session) fail(__LINE__, "Timeout waiting for PFCP Session Establishment Request");
        if (!hnb_answered)
          fail(__LINE__, "the gateway's session has no access-side PDR with an F-TEID (neither its Session "
                         "Establishment nor a Modification names one) to judge the RAB Assignment Request at the HNB by");
        if (!at_sgsn) fail(__LINE__, "Timeout waiting for the RAB Assignment Response at the SGSN");
        if (!sgsn_judged)
          fail(__LINE__, "the gateway's session has no core-side PDR with an F-TEID (neither its Session "
                         "Establishment nor a Modification names one) to judge the RAB Assignment Response at the SGSN by");
        std::string missing;
        if (!learnt(hnb_end))
          missing = "the UPF never learnt the HNB's GTP-U end " + text(hnb_end) +
                    " (from its RAB Assignment Response)";
        if (!learnt(sgsn_end))
          missing += (missing.empty() ? "the UPF never learnt " : "; nor ") + std::string("the SGSN's GTP-U end ") +
                     text(sgsn_end) + " (from its RAB Assignment Request)";
        std::string named;
        for (const auto& f : g_upf.far_ends) named += (named.empty() ? "" : ", ") + text(f.second);
        fail(__LINE__, missing + ": no Create FAR or Update FAR of the session names it as Outer Header Creation"
                       " within the guard (the FARs forward to " + (named.empty() ? "no GTP-U end" : named) + ")");
      }
      default:
        break;  // an activated default took the event
    }
  }
}

// --- The release ------------------------------------------------------------------------------------

alt_status as__mgcp__dlcx_instance() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_ALTSTEP, "as_mgcp_dlcx");
  MGCP__Types::MgcpCommand cmd;
  const alt_status s = MGCP.receive(MGCP__Templates::tr__DLCX(), &cmd);
  if (s != ALT_YES) return s;
  MGCP.send(MGCP__Templates::ts__DLCX__ACK(cmd.line().trans__id()));
  mgcp_pars().got__dlcx__count() = mgcp_pars().got__dlcx__count() + 1;
  return ALT_YES;
}
void as__mgcp__dlcx() { kit::run_altstep("as_mgcp_dlcx", as__mgcp__dlcx_instance); }
DEFAULT activate_as__mgcp__dlcx() { return kit::activate("as_mgcp_dlcx", as__mgcp__dlcx_instance); }

alt_status as__pfcp__handle__del__req_instance() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_ALTSTEP, "as_pfcp_handle_del_req");
  PFCP__Types::PDU__PFCP req;
  const alt_status s = PFCP.receive(PFCP__Templates::tr__PFCP__Session__Del__Req(upf_seid()), &req);
  if (s != ALT_YES) return s;
  // The answer names the gateway's own SEID, which only its Session Establishment Request told.
  if (!g_pfcp_cp_seid.is_bound())
    fail(__LINE__, "Rx a PFCP Session Deletion Request of the UPF's SEID before any Session Establishment Request: " +
                       text_of(req));
  PFCP.send(PFCP__Templates::ts__PFCP__Session__Del__Resp(req.sequence__number(), g_pfcp_cp_seid));
  if (g_pfcp_session) PFCP__Emulation::f__PFCPEM__unsubscribe__seid(upf_seid());
  g_pfcp_session = false;
  return ALT_YES;
}
void as__pfcp__handle__del__req() { kit::run_altstep("as_pfcp_handle_del_req", as__pfcp__handle__del__req_instance); }
DEFAULT activate_as__pfcp__handle__del__req() {
  return kit::activate("as_pfcp_handle_del_req", as__pfcp__handle__del__req_instance);
}

TeardownAnswered::TeardownAnswered()
    : mgw_(kit::activate("as_mgcp_dlcx",
                         [this] {
                           const alt_status s = as__mgcp__dlcx_instance();
                           if (s == ALT_YES) ++dlcx_;
                           return s;
                         })),
      upf_(kit::activate("as_pfcp_handle_del_req", [this] {
        const alt_status s = as__pfcp__handle__del__req_instance();
        if (s == ALT_YES) ++pfcp_deletions_;
        return s;
      })) {}

TeardownAnswered::~TeardownAnswered() {
  TTCN_Default::deactivate(upf_);
  TTCN_Default::deactivate(mgw_);
}

bool TeardownAnswered::await(const int& answered, TIMER& T) {
  while (answered == 0) {
    // Only the defaults answer: the alt ends when one has taken an event.
    if (kit::alt("file ConnHdlr, a teardown wait", {[&] { return T.timeout(); }}) == 0) return false;
  }
  return true;
}

void f__cn__iu__release__procedure(const BOOLEAN& mgcp_teardown, const BOOLEAN& pfcp_teardown) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_cn_iu_release_procedure");
  // The gateway may delete at the MGW and the UPF before it relays the Iu Release Command, or
  // while the release goes on, or after it.
  TeardownAnswered teardown;
  f__iu2iuh(ts__RANAP__IuReleaseCommand(g_pars.rab__rel__cause()), tr__RANAP__IuReleaseCommand(ANY_VALUE));
  RUA__Disc__Req release;
  release.cause().radioNetwork() = RUA__IEs::CauseRadioNetwork::normal;
  release.ranap() = ts__RANAP__IuReleaseComplete();
  RUA.send(release);
  f__bssap__expect(tr__RANAP__IuReleaseComplete());
  RAN_CONN.send(RAN__Emulation::ts__MSC__CONN__PRIM__DISC__REQ(0));
  TIMER T("T", t_guard());
  T.start();
  // BOOLEAN's && evaluates both sides: plain bools, so that only the wanted waits are made.
  if ((bool)mgcp_teardown && !teardown.await_dlcx(T)) fail(__LINE__, "Timeout waiting for DLCX");
  if ((bool)pfcp_teardown && !teardown.await_pfcp_deletion(T)) fail(__LINE__, "Timeout waiting for PFCP Sess Del Req");
}

// --- The module ---------------------------------------------------------------------------------------

namespace {

const std::vector<kit::Function>& functions() {
  static const std::vector<kit::Function> f{
      kit::startable<module_object, &f__handler__init>("f_handler_init"),
      kit::startable<module_object, &f__handler__init__behind>("f_handler_init_behind"),
      kit::plain(&t__MgcpParams, "t_MgcpParams"),
      kit::plain(&t__PfcpParams, "t_PfcpParams"),
      kit::plain(&t__pars, "t_pars"),
      kit::startable<module_object, &f__build__initial__ue>("f_build_initial_ue"),
      kit::startable<module_object, &f__iuh2iu__connect>("f_iuh2iu_connect"),
      kit::startable<module_object, &f__iuh2iu>("f_iuh2iu"),
      kit::startable<module_object, &f__iu2iuh>("f_iu2iuh"),
      kit::startable<module_object, &f__rua__expect>("f_rua_expect"),
      kit::startable<module_object, &f__bssap__expect>("f_bssap_expect"),
      kit::startable<module_object, &f__perform__compl__l3>("f_perform_compl_l3"),
      kit::startable<module_object, &f__rab__ass__req__cs>("f_rab_ass_req_cs"),
      kit::startable<module_object, &f__create__rab__cs>("f_create_rab_cs"),
      kit::startable<module_object, &f__create__rab__ps>("f_create_rab_ps"),
      kit::startable<module_object, &f__cn__iu__release__procedure>("f_cn_iu_release_procedure")};
  return f;
}

// The bases of ConnHdlr, each by its own module.
const struct {
  const char* module;
  const char* type;
} bases[] = {{"RUA_Emulation", "RUA_ConnHdlr"},       {"PFCP_Emulation", "PFCP_ConnHdlr"},
             {"RAN_Emulation", "RAN_ConnHdlr"},       {"MGCP_Emulation", "MGCP_ConnHdlr"},
             {"StatsD_Checker", "StatsD_ConnHdlr"},   {"Mutex", "MutexCT"}};

boolean start_ptc_function(const char* name, Text_Buf& buf) { return kit::run_by_name(functions(), name, buf); }

boolean init_comp_type(const char* component_type, boolean init_base_comps) {
  if (strcmp(component_type, "ConnHdlr") != 0) return FALSE;
  if (init_base_comps)
    for (const auto& b : bases) Module_List::initialize_component(b.module, b.type, FALSE);
  g_pars.clean_up();
  g_pfcp_cp_seid.clean_up();
  g_pfcp_session = false;
  g_upf = UpfSession();
  HNBGWVTY.activate_port();
  return TRUE;
}

boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"ConnHdlr", "HNBGWVTY", HNBGWVTY}}, component_type, port_name);
}

}  // namespace

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, init_system_port, start_ptc_function, NULL);

static const std::initializer_list<TTCN_Module*> imports = {
    &RUA__Emulation::module_object,   &PFCP__Emulation::module_object,     &RAN__Emulation::module_object,
    &MGCP__Emulation::module_object,  &StatsD__Checker::module_object,     &Mutex::module_object,
    &MGCP__Templates::module_object,  &PFCP__Templates::module_object,     &RANAP__Templates::module_object,
    &RANAP__Types::module_object,     &L3__Templates::module_object,       &L3__Common::module_object,
    &MobileL3__Types::module_object,  &GSM__Types::module_object,          &Vexolan__Types::module_object,
    &Vexolan__VTY__Functions::module_object, &Misc__Helpers::module_object};

void pre_init_module() {
  kit::pre_init(module_object, imports, {},
                {{"as_mgcp_dlcx", (genericfunc_t)&as__mgcp__dlcx_instance, (genericfunc_t)&activate_as__mgcp__dlcx,
                  (genericfunc_t)&as__mgcp__dlcx},
                 {"as_pfcp_handle_del_req", (genericfunc_t)&as__pfcp__handle__del__req_instance,
                  (genericfunc_t)&activate_as__pfcp__handle__del__req, (genericfunc_t)&as__pfcp__handle__del__req}},
                [] {
                  kit::add_functions(module_object, functions());
                  const_MGCP_CRCX_LOCK = "MGCP_CRCX";
                  const_PFCP_SESSION_LOCK = "PFCP_SESSION";
                });
}

void post_init_module() {
  kit::post_init(module_object, imports, [] {
    const_t__pars_hnb__idx_defval = 0;
    const_t__pars_t__guard_defval = 20.0;
    template_f__iuh2iu__connect_exp__rx_defval = OMIT_VALUE;
    template_f__iuh2iu_exp__rx_defval = OMIT_VALUE;
    template_f__iu2iuh_exp__rx_defval = OMIT_VALUE;
    const_f__perform__compl__l3_do__clear_defval = TRUE;
    const_f__perform__compl__l3_expect__success_defval = TRUE;
    const_f__cn__iu__release__procedure_mgcp__teardown_defval = FALSE;
    const_f__cn__iu__release__procedure_pfcp__teardown_defval = FALSE;
  });
}

}  // namespace ConnHdlr
