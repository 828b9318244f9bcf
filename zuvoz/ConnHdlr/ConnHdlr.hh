// ConnHdlr: the connection handler of the test module. One ConnHdlr component plays both ends of
// one subscriber connection through the gateway: the HNB side on RUA (RUA_ConnHdlr, through the
// RUA emulation of its HNB), the CN side on RAN_CONN (RAN_ConnHdlr, through the emulation of
// its CN link), the MGW on MGCP (MGCP_ConnHdlr), the UPF on PFCP (PFCP_ConnHdlr), StatsD
// (StatsD_ConnHdlr) and the mutex dispatcher (MutexCT); HNBGWVTY is its own port to the
// gateway's VTY. A test starts it on f_handler_init with its parameters and its behaviour.
//
// Every step that waits for the gateway waits at most the handler's t_guard (seconds) and ends
// the test with fail and the reason ("Timeout waiting for ...", or what came instead); a test's
// own waits (its handler done, the MTC's T_guard) come on top.
//
// Which handler takes which CRCX or PFCP Session Establishment Request: neither carries anything
// of the handler (a wildcard CRCX; a request to SEID 0, broadcast to every subscriber), so the
// handler that makes the gateway send one holds a mutex ("MGCP_CRCX", "PFCP_SESSION") from
// registering for it until it has come; what follows goes by endpoint, connection and SEID
// (see DESIGN.md).
#ifndef PLATFORM_CONNHDLR_CONNHDLR_HH
#define PLATFORM_CONNHDLR_CONNHDLR_HH

#include "zuvoz/ConnHdlr/ConnHdlr_types.hh"
#include "platform/MGCP/MGCP_Emulation.hh"
#include "platform/Mutex/Mutex.hh"
#include "platform/RAN/RAN_Emulation.hh"
#include "platform/StatsD/StatsD_Checker.hh"
#include "platform/TELNETasp/TELNETasp_PortType.hh"
#include "zuvoz/iuh/RUA_Emulation.hh"
#include "zuvoz/pfcp/PFCP_Emulation.hh"

namespace ConnHdlr {

using RANAP__PDU__Descriptions::RANAP__PDU;
using RANAP__PDU__Descriptions::RANAP__PDU_template;

// Component ConnHdlr: its own variable and port (the bases' ports are their modules').
extern TestHdlrParams ConnHdlr_component_g__pars;
extern TELNETasp__PortType::TELNETasp__PT ConnHdlr_component_HNBGWVTY;

// The RAB the handlers assign and release.
constexpr int RAB_ID = 23;
// The locks a handler holds while its wildcard CRCX, or its PFCP Session Establishment Request,
// is on its way.
extern const CHARSTRING& MGCP_CRCX_LOCK;
extern const CHARSTRING& PFCP_SESSION_LOCK;

// The MGW and UPF particulars of subscriber `imsi_suffix`: distinct per suffix, so that sixteen
// handlers at once tell their connections apart.
MgcpParameters_template t__MgcpParams(const INTEGER& imsi_suffix);
PfcpParameters_template t__PfcpParams(const BOOLEAN& pfcp_enabled, const CHARSTRING& pfcp_local_addr,
                                      const CHARSTRING& upf_node_id, const INTEGER& upf_seid);

// A handler's parameters: the subscriber's IMSI (f_gen_imsi of the suffix) and what the test
// says; hnb (filled in when the handler starts), nas_pdu and the SCCP addresses omit.
extern const INTEGER& t__pars_hnb__idx_defval;  // 0
extern const FLOAT& t__pars_t__guard_defval;    // 20.0
TestHdlrParams_template t__pars(const INTEGER& imsi_suffix, const BOOLEAN& ps_domain, const INTEGER& hnb_idx,
                                const BOOLEAN& expect_separate_sccp_cr, const INTEGER& tx_sccp_cr_data_len,
                                const BOOLEAN& expect_compl_l3_success, const INTEGER& cn_idx,
                                const MgcpParameters_template& mgcp_pars, const PfcpParameters_template& pfcp_pars,
                                const RANAP__IEs::Cause_template& rab_rel_cause, const INTEGER& zuvoz_timer_x31,
                                const FLOAT& t_guard);

// Runs on ConnHdlr (started by the test): keeps the parameters, maps HNBGWVTY to the gateway's
// VTY ("enable" sent), then runs `fn` with `id`.
void f__handler__init(const void__fn& fn, const CHARSTRING& id, const TestHdlrParams& pars);
void start_f__handler__init(const COMPONENT& c, const void__fn& fn, const CHARSTRING& id, const TestHdlrParams& pars);
// f_handler_init once `gate` is done. The MTC starts a group of handlers behind a gate, a
// component it kills once it has started them all: none of them can then stop the test case
// while the MTC is still starting the others, a stop the main controller does not survive (it
// answers the pending start with an error after the stop, takes the MTC's answer to that for a
// protocol error and ends the MTC, and with it the run).
void f__handler__init__behind(const COMPONENT& gate, const void__fn& fn, const CHARSTRING& id,
                              const TestHdlrParams& pars);
void start_f__handler__init__behind(const COMPONENT& c, const COMPONENT& gate, const void__fn& fn, const CHARSTRING& id,
                                    const TestHdlrParams& pars);

// The subscriber's RANAP Initial UE: CS (LAI, SAI) or PS (and RAC) by ps_domain, from the HNB's
// cell, carrying nas_pdu when the parameters have one, else a Location Updating Request (CS) or
// GPRS Attach Request (PS) of the IMSI; with tx_sccp_cr_data_len > 0 the NAS message is padded
// so that the whole encoded RANAP message is exactly that long.
RANAP__PDU f__build__initial__ue(const TestHdlrParams& pars);

// The expected message's default: the message sent, unchanged.
extern const RANAP__PDU_template& f__iuh2iu__connect_exp__rx_defval;
extern const RANAP__PDU_template& f__iuh2iu_exp__rx_defval;
extern const RANAP__PDU_template& f__iu2iuh_exp__rx_defval;

// A new connection from the HNB (RUA Connect carrying `tx`) that must arrive at CN link cn_idx
// as a new SCCP connection: its first RANAP inside the CR, or with expect_separate_sccp_cr after
// a CR without data. Answers the message as it arrived. A RUA Disconnect at the HNB while the
// first RANAP is awaited (the gateway gave the connection to a link that refused it, or to none)
// ends the test at once; that reason and the time-out's name the link expected as the gateway
// names it ("msc N", "sgsn N").
RANAP__PDU f__iuh2iu__connect(const RANAP__PDU& tx, const RANAP__PDU_template& exp_rx = f__iuh2iu__connect_exp__rx_defval);
// One message of the connection from the HNB to the CN link, and from the CN link to the HNB.
RANAP__PDU f__iuh2iu(const RANAP__PDU& tx, const RANAP__PDU_template& exp_rx = f__iuh2iu_exp__rx_defval);
RANAP__PDU f__iu2iuh(const RANAP__PDU& tx, const RANAP__PDU_template& exp_rx = f__iu2iuh_exp__rx_defval);
// The next message on RUA (at the HNB), on RAN_CONN (at the CN link) must match.
RANAP__PDU f__rua__expect(const RANAP__PDU_template& exp_rx);
RANAP__PDU f__bssap__expect(const RANAP__PDU_template& exp_rx);

// A new connection with `nas_pdu` as its Complete Layer 3. expect_success: it reaches CN link
// cn_idx (and with do_clear the CN releases it again); else the gateway must refuse it (a RUA
// Disconnect) and no CN link of the handler's sees it.
extern const BOOLEAN& f__perform__compl__l3_do__clear_defval;        // true
extern const BOOLEAN& f__perform__compl__l3_expect__success_defval;  // true
void f__perform__compl__l3(const OCTETSTRING& nas_pdu, const BOOLEAN& do_clear = f__perform__compl__l3_do__clear_defval,
                           const BOOLEAN& expect_success = f__perform__compl__l3_expect__success_defval);

// CS RAB 23: the MSC's RAB Assignment Request (its RTP address cn_rtp_ip:cn_rtp_port) until it
// has reached the HNB, the MGW's CRCX and MDCX answered on the way (answers the request as the
// HNB got it); f_create_rab_cs then has the HNB answer (hnb_rtp_ip:hnb_rtp_port) until the
// response has reached the MSC. Each CRCX gets a connection of its own (the first mgw_conn_ran's,
// the second mgw_conn_cn's), in whatever order and at whatever step the gateway asks; an MDCX
// answer moves its connection to its MDCX address. The gateway must have rewritten the user
// plane's address: the HNB is told one of the MGW's connections, the MSC the other one, each
// where the MGW last put it; the test ends with a reason that names the address that came
// instead ("... not rewritten to ...", "... which the HNB was told too ...").
RANAP__PDU f__rab__ass__req__cs();
void f__create__rab__cs();
// PS RAB 23: the SGSN's request (its GTP-U address and TEI) until the HNB's response has reached
// it; with pfcp_enabled the gateway's PFCP session on the UPF is set up on the way, and the HNB
// must be told the UPF's access-side F-TEID, the SGSN its core-side one (without PFCP each side
// the other's own), in whatever valid layout the session takes, and the session's FARs must name
// both far ends (the HNB's and the SGSN's GTP-U end) within the guard.
void f__create__rab__ps();

// The CN side's Iu release: Iu Release Command (g_pars.rab_rel_cause) to the HNB, which answers
// Iu Release Complete in its RUA Disconnect, the CN link releases the SCCP connection; with
// mgcp_teardown the gateway's DLCX and with pfcp_teardown its Session Deletion Request must
// come. Both are answered at every wait of the procedure (TeardownAnswered): before the Iu
// Release Command reaches the HNB, while the release goes on, or after it.
extern const BOOLEAN& f__cn__iu__release__procedure_mgcp__teardown_defval;  // false
extern const BOOLEAN& f__cn__iu__release__procedure_pfcp__teardown_defval;  // false
void f__cn__iu__release__procedure(const BOOLEAN& mgcp_teardown = f__cn__iu__release__procedure_mgcp__teardown_defval,
                                   const BOOLEAN& pfcp_teardown = f__cn__iu__release__procedure_pfcp__teardown_defval);

// While it lives, the gateway's DLCX and its Session Deletion Request for the handler's session
// are answered at every wait (as_mgcp_dlcx and as_pfcp_handle_del_req as defaults) and counted:
// a gateway may delete at the MGW or UPF before it relays a release, and relay only once
// answered, or delete after relaying it.
class TeardownAnswered {
 public:
  TeardownAnswered();
  ~TeardownAnswered();
  TeardownAnswered(const TeardownAnswered&) = delete;
  TeardownAnswered& operator=(const TeardownAnswered&) = delete;

  int dlcx() const { return dlcx_; }
  int pfcp_deletions() const { return pfcp_deletions_; }
  // Until one has been answered (at once if one has), or false when the running `T` times out.
  bool await_dlcx(TIMER& T) { return await(dlcx_, T); }
  bool await_pfcp_deletion(TIMER& T) { return await(pfcp_deletions_, T); }

 private:
  bool await(const int& answered, TIMER& T);
  int dlcx_ = 0, pfcp_deletions_ = 0;
  DEFAULT mgw_, upf_;
};

// The gateway's DLCX, answered; its Session Deletion Request for the handler's SEID, answered.
alt_status as__mgcp__dlcx_instance();
void as__mgcp__dlcx();
DEFAULT activate_as__mgcp__dlcx();
alt_status as__pfcp__handle__del__req_instance();
void as__pfcp__handle__del__req();
DEFAULT activate_as__pfcp__handle__del__req();

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace ConnHdlr

#endif
