// ROVAZ_Idade: the HNB gateway's test module. Every test case runs on test_CT, which brings up
// every peer around the gateway (f_init: the guard, the mutex dispatcher, the StatsD receiver,
// the gateway's VTY and CTRL, the emulated UPF, one Iuh and RUA emulation per HNB, the CN links,
// the emulated MGW, the HNB registrations), speaks HNBAP itself, starts connection handlers
// (ConnHdlr) for everything connection-oriented, and ends through f_shutdown_helper. The
// module's parameters configure the gateway's and the peers' addresses; its control part runs
// the test cases in their order, each under a test case timer. The data types are the module's
// table (ROVAZ_Idade.types).
#ifndef ZUVOZ_ROVAZ_IDADE_HH
#define ZUVOZ_ROVAZ_IDADE_HH

#include "kit/module_functions.hh"
#include "zuvoz/ConnHdlr/ConnHdlr.hh"
#include "platform/RAN/RAN_Adapter.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Functions.hh"
#include "zuvoz/ROVAZ_Idade_types.hh"
#include "zuvoz/iuh/Iuh_Emulation.hh"

namespace ROVAZ__Idade {

using ConnHdlr::HnbConfig;
using ConnHdlr::TestHdlrParams;
using ConnHdlr::TestHdlrParams_template;
using Vexolan__CTRL__Functions::CounterNameVals;
using Vexolan__CTRL__Functions::CounterNameValsList;

// --- Module parameters -------------------------------------------------------------------------
extern CHARSTRING mp__hnodeb__ip;
extern INTEGER mp__hnodeb__port;
extern CHARSTRING mp__zuvoz__ip;
extern INTEGER mp__zuvoz__iuh__port;
extern INTEGER mp__zuvoz__ctrl__port;
extern CHARSTRING mp__local__statsd__ip;
extern INTEGER mp__local__statsd__port;
extern CHARSTRING mp__statsd__prefix;
extern CHARSTRING mp__mgw__ip;
extern INTEGER mp__mgw__port;
extern RAN__Adapter::RAN__Configurations mp__cn__cfg;
extern BOOLEAN mp__enable__pfcp__tests;
extern CHARSTRING mp__pfcp__ip__local;
extern CHARSTRING mp__pfcp__ip__remote;
extern CHARSTRING mp__pfcp__upf__node__id;
extern BOOLEAN mp__validate__talloc__asn1;
extern INTEGER mp__zuvoz__timer__x31;

// --- Constants ---------------------------------------------------------------------------------
constexpr int NUM_MSC_ = 4, NUM_SGSN_ = 4, NUM_HNB_ = 2, NUM_CN_ = NUM_MSC_ + NUM_SGSN_;
extern const INTEGER& NUM__MSC;
extern const INTEGER& NUM__SGSN;
extern const INTEGER& FIRST__MSC__IDX;
extern const INTEGER& FIRST__SGSN__IDX;
extern const INTEGER& NUM__HNB;
extern const RAN__Emulation::RanOps& MSC__RanOps;
extern const CounterNameVals& counternames__hnb;
extern const CounterNameVals& counternames__cnpool;

// --- Component test_CT: its own members (the bases' are their modules') ------------------------
extern RAN__Adapter::RAN__Adapter test__CT_component_g__cn[NUM_CN_];
extern HnbConfig test__CT_component_g__hnb__cfg[NUM_HNB_];
extern COMPONENT test__CT_component_vc__Iuh[NUM_HNB_];
extern COMPONENT test__CT_component_vc__RUA[NUM_HNB_];
extern PORT_ARRAY<Iuh__Emulation::HNBAP__PT, NUM_HNB_, 0> test__CT_component_HNBAP;
extern INTEGER test__CT_component_g__num__hnbs;
extern COMPONENT test__CT_component_vc__MGCP;
extern TELNETasp__PortType::TELNETasp__PT test__CT_component_HNBGWVTY;
extern TELNETasp__PortType::TELNETasp__PT test__CT_component_STPVTY;
extern COMPONENT test__CT_component_vc__STATSD;
extern COMPONENT test__CT_component_vc__PFCP;
extern TIMER test__CT_component_T__guard;
extern FLOAT test__CT_component_g__statd__timeout;
extern CHARSTRING test__CT_component_g__ctr__cn__node__name;
extern CounterNameValsList test__CT_component_g__ctr__cn;
extern CounterNameValsList test__CT_component_g__ctr__hnb;
extern RAN__Emulation::RanOps test__CT_component_g__ran__ops;
extern COMPONENT test__CT_component_vc__mutex__disp;

// --- Functions (defaults are objects filled at post-initialisation) ----------------------------
extern const INTEGER& f__cn__idx_cn__nr_defval;
INTEGER f__cn__idx(const BOOLEAN& is_ps, const INTEGER& cn_nr = f__cn__idx_cn__nr_defval);
RANAP__PDU__Descriptions::RANAP__PDU_template MSC__UnitdataCallback(const RANAP__PDU__Descriptions::RANAP__PDU& ranap);

alt_status as__Tguard_instance();
void as__Tguard();
DEFAULT activate_as__Tguard();

extern const CHARSTRING& f__init__vty_id_defval;
void f__init__vty(const CHARSTRING& id = f__init__vty_id_defval);
void f__init__vty__stp();
void f__vty__stp__zuvoz__asp__cmd(const CHARSTRING& cmd);
void f__init__mgcp(const CHARSTRING& id);
BOOLEAN f__statsd__pfcp__associated();
extern const BOOLEAN& f__pfcp__wait__assoc__setup__req_fail__timeout_defval;
void f__pfcp__wait__assoc__setup__req(const BOOLEAN& fail_timeout = f__pfcp__wait__assoc__setup__req_fail__timeout_defval);
void f__init__pfcp(const CHARSTRING& id);
void f__init__hnodeb(const CHARSTRING& id, const INTEGER& hnb_idx, const RUA__Emulation::RuaOps& rua_ops);
void f__drop__hnodeb(const INTEGER& hnb_idx);
void f__vty__cnlink__allow__attach(TELNETasp__PortType::TELNETasp__PT& pt, const BOOLEAN& is_ps,
                                   const BooleanList& allow_attach_list);
void f__cn__nr__init(const BOOLEAN& is_ps, const INTEGER& cn_nr);
void f__cn__idx__disconnect(const INTEGER& cn_idx);
extern const CHARSTRING& f__init_id_defval;
extern const FLOAT& f__init_guard__timeout_defval;
extern const INTEGER& f__init_nr__msc_defval;
extern const INTEGER& f__init_nr__sgsn_defval;
extern const BOOLEAN& f__init_start__hnb_defval;
void f__init(const CHARSTRING& id = f__init_id_defval, const FLOAT& guard_timeout = f__init_guard__timeout_defval,
             const INTEGER& nr_msc = f__init_nr__msc_defval, const INTEGER& nr_sgsn = f__init_nr__sgsn_defval,
             const BOOLEAN& start_hnb = f__init_start__hnb_defval);
[[noreturn]] void f__shutdown__helper();
void f__start__hnbs();

// The handlers (ConnHdlr) and the per-HNB StatsD prefix.
CHARSTRING f__hnb__ctr__prefix(const HnbConfig& hnb_cfg);
extern const BOOLEAN& f__TestHdlrParams_ps__domain_defval;
extern const BOOLEAN& f__TestHdlrParams_expect__separate__sccp__cr_defval;
extern const INTEGER& f__TestHdlrParams_tx__sccp__cr__data__len_defval;
extern const BOOLEAN& f__TestHdlrParams_expect__compl__l3__success_defval;
extern const INTEGER& f__TestHdlrParams_cn__nr_defval;
extern const RANAP__IEs::Cause_template& f__TestHdlrParams_rab__rel__cause_defval;
TestHdlrParams f__TestHdlrParams(
    const INTEGER& imsi_suffix, const BOOLEAN& ps_domain = f__TestHdlrParams_ps__domain_defval,
    const BOOLEAN& expect_separate_sccp_cr = f__TestHdlrParams_expect__separate__sccp__cr_defval,
    const INTEGER& tx_sccp_cr_data_len = f__TestHdlrParams_tx__sccp__cr__data__len_defval,
    const BOOLEAN& expect_compl_l3_success = f__TestHdlrParams_expect__compl__l3__success_defval,
    const INTEGER& cn_nr = f__TestHdlrParams_cn__nr_defval,
    const RANAP__IEs::Cause_template& rab_rel_cause = f__TestHdlrParams_rab__rel__cause_defval);
COMPONENT IuhRanapCreateCallback(const BITSTRING& context_id, const RUA__IEs::CN__DomainIndicator& domain,
                                 const CHARSTRING& emu_id);
RANAP__PDU__Descriptions::RANAP__PDU_template IuhRanapUnitdataCallback(const RANAP__PDU__Descriptions::RANAP__PDU& ranap);
COMPONENT f__start__handler__create(const TestHdlrParams& pars);
void f__start__handler__run(const COMPONENT& vc_conn, const ConnHdlr::void__fn& fn, const TestHdlrParams& pars);
COMPONENT f__start__handler__with__pars(const ConnHdlr::void__fn& fn, const TestHdlrParams_template& pars);
void f__ConnHdlrList__all__done(const ConnHdlr::ConnHdlrList& vcs);

// HNB and UE registration: each sets the verdict and returns.
extern const INTEGER& f__hnbap__hnb__register_hnb__idx_defval;
extern const BOOLEAN& f__hnbap__hnb__register_expect__reject_defval;
void f__hnbap__hnb__register(const INTEGER& hnb_idx = f__hnbap__hnb__register_hnb__idx_defval,
                             const BOOLEAN& expect_reject = f__hnbap__hnb__register_expect__reject_defval);
extern const INTEGER& f__hnbap__ue__register_hnb__idx_defval;
extern const BOOLEAN& f__hnbap__ue__register_expect__reject_defval;
void f__hnbap__ue__register(const INTEGER& hnb_idx, const HNBAP__IEs::UE__Identity_template& uid,
                            const BOOLEAN& expect_reject = f__hnbap__ue__register_expect__reject_defval);

// The per-HNB rate counters over CTRL, and a command in the gateway's "zuvoz" node.
extern const INTEGER& f__ctrs__hnb__init_hnb__start_defval;
extern const INTEGER& f__ctrs__hnb__init_hnb__count_defval;
extern const CounterNameVals& f__ctrs__hnb__init_counternames_defval;
void f__ctrs__hnb__init(const INTEGER& hnb_start = f__ctrs__hnb__init_hnb__start_defval,
                        const INTEGER& hnb_count = f__ctrs__hnb__init_hnb__count_defval,
                        const CounterNameVals& counternames = f__ctrs__hnb__init_counternames_defval);
void f__ctrs__hnb__verify();
extern const INTEGER& f__ctrs__hnb__expect_val_defval;
void f__ctrs__hnb__expect(const INTEGER& hnb_idx, const CHARSTRING& countername,
                          const INTEGER& val = f__ctrs__hnb__expect_val_defval);
extern const INTEGER& f__ctrs__hnb__add_val_defval;
void f__ctrs__hnb__add(const INTEGER& hnb_idx, const CHARSTRING& countername,
                       const INTEGER& val = f__ctrs__hnb__add_val_defval);
void f__ctrs__hnb__set__all(const INTEGER& hnb_idx, const INTEGER& val);
void f__vty__run__zuvoz(TELNETasp__PortType::TELNETasp__PT& pt, const CHARSTRING& cmd);
// The seconds of the gateway's timer `name` in the text of its running configuration (a line
// "timer zuvoz NAME N" of the "zuvoz" node); -1 when the text does not show it; a value there
// that is no whole number within 0..2^31-1 fails the test case (verdict fail, the test ends),
// the reason naming the timer and the text.
INTEGER f__zuvoz__timer__of__config(const CHARSTRING& config, const CHARSTRING& name);

// CS and PS RAB assignment and release: the handlers' behaviours (each given the handler's id,
// which it does not read).
void f__tc__rab__assignment(const CHARSTRING& id);
void f__tc__rab__assignment__concurrent(const CHARSTRING& id);
void f__tc__rab__assign__fail(const CHARSTRING& id);
void f__tc__rab__release(const CHARSTRING& id);
void f__tc__rab__assign__mgcp__to(const CHARSTRING& id);
void f__tc__ps__rab__assignment(const CHARSTRING& id);
void f__ps__tc__rab__release(const CHARSTRING& id);
void f__tc__second__rab__assignment(const CHARSTRING& id);

// --- Initial UE and the SCCP CR limit ----------------------------------------------------------
// The handler of every initial UE test: the subscriber's Initial UE through the gateway to its CN
// link, inside the CR or after a CR without data as the parameters say.
void f__tc__initial__ue(const CHARSTRING& id);
// "sccp max-optional-data" in "cs7 instance 0": `val` octets, or "standard" below 0.
extern const INTEGER& f__vty__set__sccp__max__optional__data_val_defval;
void f__vty__set__sccp__max__optional__data(TELNETasp__PortType::TELNETasp__PT& pt,
                                            const INTEGER& val = f__vty__set__sccp__max__optional__data_val_defval);

// --- RANAP and RUA connection races ----------------------------------------------------------
// Handlers (on ConnHdlr), and the test-level functions of the pairs that confirm the SCCP
// connection themselves.
void f__tc__ranap__bidir(const CHARSTRING& id);
void f__tc__ranap__mo__disconnect(const CHARSTRING& id);
void f__tc__ranap__creq__cref__ConnHdlr(const CHARSTRING& id);
void f__tc__ranap__creq__cref(const INTEGER& imsi_suffix, const BOOLEAN& ps_domain);
void f__tc__rua__disconnect__during__sccp__cr__cc(const CHARSTRING& id);
void f__TC__rua__disconnect__during__sccp__cr__cc(const BOOLEAN& ps_domain);
void f__tc__cs__iu__release__req__rua__disconnect(const CHARSTRING& id);
void f__tc__ps__iu__release__req__rua__disconnect(const CHARSTRING& id);
void f__tc__rua__dt__during__sccp__wait__cc(const CHARSTRING& id);
void f__TC__rua__dt__during__sccp__wait__cc(const BOOLEAN& ps_domain);
// A handler's waits for the gateway's release of the connection: its RUA Disconnect at the HNB,
// its SCCP release at the CN link. A RANAP message queued ahead (a release can carry one, which
// comes first) is logged and passed over; the handler's t_guard ends the wait with fail.
void f__await__rua__disc__ind();
void f__await__sccp__release();

// --- CN pool and CN link tests -----------------------------------------------------------------
// The Complete Layer 3 message of kind `t` for identity `mi` (a specific value), encoded; `ps_nri`
// 0 or more goes into the NRI container of the Attach and Routing Area Update Requests. The
// lists cycle through their kinds and identities independently; `mis` omit: IMSIs 0 to count-1.
extern const INTEGER& f__gen__one__compl__l3_ps__nri_defval;
OCTETSTRING f__gen__one__compl__l3(const Compl3Type& t, const MobileL3__CommonIE__Types::MobileIdentityLV_template& mi,
                                   const INTEGER& ps_nri = f__gen__one__compl__l3_ps__nri_defval);
ro__octetstring f__gen__compl__l3(const ro__Compl3Type& types, const ro__MobileIdentityLV& mis, const INTEGER& count);
MobileL3__CommonIE__Types::MobileIdentityLV f__gen__mi__imsi(const INTEGER& nr);
ro__MobileIdentityLV f__gen__mi__imsis(const INTEGER& count);
extern const ro__MobileIdentityLV_template& f__gen__compl3__by__domain_mis_defval;
ro__octetstring f__gen__compl3__by__domain(const BOOLEAN& is_ps, const INTEGER& count,
                                           const ro__MobileIdentityLV_template& mis = f__gen__compl3__by__domain_mis_defval);

// The CN pool rate counters of every link of one pool over CTRL: a snapshot, expectations added
// per link and counter, and a check of all of them.
extern const INTEGER& f__ctrs__cn__init_cn__count_defval;
extern const CounterNameVals& f__ctrs__cn__init_counternames_defval;
void f__ctrs__cn__init(const BOOLEAN& is_ps, const INTEGER& cn_count = f__ctrs__cn__init_cn__count_defval,
                       const CounterNameVals& counternames = f__ctrs__cn__init_counternames_defval);
void f__ctrs__cn__verify();
extern const INTEGER& f__ctrs__cn__add_val_defval;
void f__ctrs__cn__add(const INTEGER& cn_nr, const CHARSTRING& countername, const INTEGER& val = f__ctrs__cn__add_val_defval);
extern const INTEGER& f__ctrs__cn__expect_val_defval;
void f__ctrs__cn__expect(const INTEGER& cn_nr, const CHARSTRING& countername,
                         const INTEGER& val = f__ctrs__cn__expect_val_defval);
// One handler sends one NAS PDU as Complete Layer 3, expected at CN link `cn_nr` of the domain
// (or refused); then, unless omit, counter `inc_countername` of that link must have grown by one.
void f__tc__cnpool__compl__l3(const CHARSTRING& id);
extern const CHARSTRING_template& f__TC__cnpool__compl__l3_inc__countername_defval;
extern const BOOLEAN& f__TC__cnpool__compl__l3_expect__compl__l3__success_defval;
void f__TC__cnpool__compl__l3(const BOOLEAN& is_ps, const OCTETSTRING& nas_pdu, const INTEGER& cn_nr,
                              const CHARSTRING_template& inc_countername = f__TC__cnpool__compl__l3_inc__countername_defval,
                              const BOOLEAN& expect_compl_l3_success =
                                  f__TC__cnpool__compl__l3_expect__compl__l3__success_defval);
extern const BOOLEAN& f__TC__cnpool__compl__l3__list_expect__compl__l3__success_defval;
void f__TC__cnpool__compl__l3__list(const BOOLEAN& is_ps, const ro__octetstring& nas_pdus, const ro__integer& cn_nrs,
                                    const CHARSTRING_template& inc_countername,
                                    const BOOLEAN& expect_compl_l3_success =
                                        f__TC__cnpool__compl__l3__list_expect__compl__l3__success_defval);
void f__vty__set__roundrobin__next(TELNETasp__PortType::TELNETasp__PT& pt, const BOOLEAN& is_ps, const INTEGER& cn_nr);

// The bodies shared by the MSC and the SGSN pool's test cases.
void f__TC__cnpool__L3Compl__on__1__cnlink(const BOOLEAN& is_ps);
void f__TC__cnpool__L3Complete__by__imsi__round__robin(const BOOLEAN& is_ps);
void f__TC__cnpool__LU__by__tmsi__null__nri__N__round__robin(const BOOLEAN& is_ps, const INTEGER& null_nri);
void f__TC__cnpool__L3Complete__by__tmsi__unassigned__nri__round__robin(const BOOLEAN& is_ps);
void f__TC__cnpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin(const BOOLEAN& is_ps);
void f__TC__cnpool__L3Complete__valid__nri__1(const BOOLEAN& is_ps);
void f__TC__cnpool__L3Complete__valid__nri__2(const BOOLEAN& is_ps);
void f__TC__cnpool__nri__from__other__PLMN(const BOOLEAN& is_ps);
void f__TC__cnpool__sccp__n__pcstate__detaches__cnlink(const BOOLEAN& is_ps);
void f__TC__cnpool__sccp__n__pcstate__attaches__cnlink(const BOOLEAN& is_ps);
void f__TC__cnpool__L3Compl__no__cn(const BOOLEAN& is_ps);
// Paging: the handlers (CN link 0 pages, the subscriber answers).
void f__tc__mscpool__paging__imsi(const CHARSTRING& id);
void f__tc__mscpool__paging__tmsi(const CHARSTRING& id);
void f__tc__mscpool__paging__imsi__lai__registered(const CHARSTRING& id);
void f__tc__mscpool__paging__imsi__rai__registered(const CHARSTRING& id);
// The SCCP address book over VTY, and the CN link statistics test's RANAP Reset answer.
extern const INTEGER& f__vty__add__sccp__addr_cs7__nr_defval;
void f__vty__add__sccp__addr(TELNETasp__PortType::TELNETasp__PT& pt, const CHARSTRING& addr_name, const CHARSTRING& pc,
                             const INTEGER& cs7_nr = f__vty__add__sccp__addr_cs7__nr_defval);
void f__vty__set__cnlink__addr(TELNETasp__PortType::TELNETasp__PT& pt, const CHARSTRING& cnlink_and_nr,
                               const CHARSTRING& sccp_addr_name);
void f__vty__apply__sccp(TELNETasp__PortType::TELNETasp__PT& pt);
// The "remote-addr" of a CN link node ("msc 0") in a running configuration; "" when it has none.
CHARSTRING f__cnlink__remote__addr__of__config(const CHARSTRING& config, const CHARSTRING& cnlink_and_nr);
void f__tc__apply__sccp(const CHARSTRING& id);
RANAP__PDU__Descriptions::RANAP__PDU_template f__TC__stat__stp__sctp__disconnected__UnitdataCallback(
    const RANAP__PDU__Descriptions::RANAP__PDU& pdu);

// --- Test cases --------------------------------------------------------------------------------
// A test case gets this timer when its caller gives none: its guard (45 s) and a margin for the
// set-up and the shutdown.
constexpr double TESTCASE_TIMER = 60.0;
// TC_stat_stp_sctp_disconnected waits up to three times 15 s for the gateway's gauges around two
// RAB assignments: its guard, and its test case timer with the same margin.
constexpr double STAT_STP_GUARD = 120.0;
constexpr double TESTCASE_TIMER_STAT_STP = STAT_STP_GUARD + 15.0;

void TC__hnb__register();
void TC__hnb__register__duplicate();
void TC__hnb__register__duplicate__reuse__sctp__assoc();
void TC__hnb__reregister__reuse__sctp__assoc();
void TC__hnb__disconnected__timeout();
void TC__ue__register();
void TC__ue__register__tmsi__lai();
void TC__ue__register__before__hnb__register();

// CS and PS RAB assignment and release.
void TC__rab__assignment();
void TC__rab__assignment__concurrent();
void TC__rab__assign__fail();
void TC__rab__release();
void TC__rab__release__abnormal();
void TC__rab__assign__mgcp__to();
void TC__rab__assign__mgw__iuup__addr__chg();
void TC__ps__rab__assignment();
void TC__ps__rab__assignment__concurrent();
void TC__ps__rab__release();
void TC__ps__rab__release__abnormal();
void TC__second__rab__assignment();

void TC__ranap__cs__initial__ue();
void TC__ranap__ps__initial__ue();
void TC__ranap__cs__initial__ue__empty__cr();
void TC__ranap__ps__initial__ue__empty__cr();
void TC__sccp__cr__limit();

void TC__ranap__cs__bidir();
void TC__ranap__ps__bidir();
void TC__ranap__cs__mo__disconnect();
void TC__ranap__ps__mo__disconnect();
void TC__ranap__cs__creq__cref();
void TC__ranap__ps__creq__cref();
void TC__cs__rua__disconnect__during__sccp__cr__cc();
void TC__ps__rua__disconnect__during__sccp__cr__cc();
void TC__cs__iu__release__req__rua__disconnect();
void TC__ps__iu__release__req__rua__disconnect();
void TC__cs__rua__dt__during__sccp__wait__cc();
void TC__ps__rua__dt__during__sccp__wait__cc();

// CN pool routing, paging, attach control and link state; the CN links themselves.
void TC__mscpool__L3Compl__on__1__cnlink();
void TC__sgsnpool__L3Compl__on__1__cnlink();
void TC__mscpool__L3Complete__by__imsi__round__robin();
void TC__sgsnpool__L3Complete__no__nri__round__robin();
void TC__mscpool__LU__by__tmsi__null__nri__0__round__robin();
void TC__mscpool__LU__by__tmsi__null__nri__1__round__robin();
void TC__mscpool__L3Complete__by__tmsi__unassigned__nri__round__robin();
void TC__mscpool__L3Complete__by__tmsi__valid__nri__msc__not__connected__round__robin();
void TC__mscpool__L3Complete__by__tmsi__valid__nri__1();
void TC__sgsnpool__L3Complete__valid__nri__1();
void TC__mscpool__L3Complete__by__tmsi__valid__nri__2();
void TC__sgsnpool__L3Complete__valid__nri__2();
void TC__mscpool__LU__by__tmsi__from__other__PLMN();
void TC__sgsnpool__nri__from__other__PLMN();
void TC__mscpool__paging__imsi();
void TC__mscpool__paging__tmsi();
void TC__mscpool__paging__imsi__lai__registered();
void TC__mscpool__paging__imsi__rai__registered();
void TC__mscpool__no__allow__attach__round__robin();
void TC__mscpool__no__allow__attach__valid__nri();
void TC__mscpool__sccp__n__pcstate__detaches__cnlink();
void TC__sgsnpool__sccp__n__pcstate__detaches__cnlink();
void TC__mscpool__sccp__n__pcstate__attaches__cnlink();
void TC__sgsnpool__sccp__n__pcstate__attaches__cnlink();
void TC__mscpool__L3Compl__no__cn();
void TC__sgsnpool__L3Compl__no__cn();
void TC__apply__sccp();
void TC__stat__stp__sctp__disconnected();

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();
// The module's functions by name, in its order, startable ones with their start entries and
// runners (the start hook's table).
const std::vector<kit::Function>& functions();
// The module object's parameter hooks: a parameter of this module's by name (FALSE for any
// other), and all of them into the current log event, "name := value" in table order.
boolean set_module_param(Module_Param& param);
void log_module_param();

}  // namespace ROVAZ__Idade

#endif
