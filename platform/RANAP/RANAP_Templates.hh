// RANAP_Templates: the RANAP values and templates that the suite sends and expects, as functions
// of their parameters. A send template (ts_, f_ts_) is a specific value; a receive template (tr_)
// names the IEs it checks and lets any other IE through, wherever it stands, so that an IE of a
// later release (kept as unknown) never disturbs a match. Parameters that TTCN-3 gives a default
// take it here too (an absent optional IE: OMIT_VALUE). Names are the code names of the TTCN-3
// ones (`ts_RAB_SML` is ts__RAB__SML).
#ifndef PLATFORM_RANAP_RANAP_TEMPLATES_HH
#define PLATFORM_RANAP_RANAP_TEMPLATES_HH

#include "platform/RANAP/RANAP_PDU_Descriptions.hh"

namespace RANAP__Templates {

using namespace RANAP__PDU__Contents;
using RANAP__PDU__Descriptions::RANAP__PDU;
using RANAP__PDU__Descriptions::RANAP__PDU_template;
using RANAP__CommonDataTypes::Criticality;
using RANAP__IEs::Cause;
using RANAP__IEs::Cause_template;
using RANAP__IEs::CN__DomainIndicator;
using RANAP__IEs::CriticalityDiagnostics;
using RANAP__IEs::GlobalRNC__ID;
using RANAP__IEs::IuTransportAssociation;
using RANAP__IEs::LAI;
using RANAP__IEs::PagingAreaID;
using RANAP__IEs::RAB__Parameters;
using RANAP__IEs::RAI;
using RANAP__IEs::SAI;
using RANAP__IEs::TemporaryUE__ID;
using RANAP__IEs::TransportLayerInformation;
using RANAP__IEs::UserPlaneInformation;

// Protocol extensions of a message: none unless given.
using RabAssReqExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst1;
using RabAssRespExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst5;
using IuRelCmdExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst10;
using IuRelComplExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst11;
using ResetExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst12;
using ResetAckExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst13;
using IuRelReqExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst14;
using PagingExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst15;
using CommonIdExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst16;
using InitialUeExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst17;
using DirectTransferExts = _root_RANAP__Containers_ProtocolExtensionContainer_RANAP__PDU__Contents_inst18;
using DirectTransferIEs = _root_RANAP__Containers_ProtocolIE__Container_RANAP__PDU__Contents_inst13;

// ---- Causes ----
Cause ts__RanapCause__nas__normal();           // nAS: normal-release (83)
Cause ts__RanapCause__radio__conn__lost();      // radioNetwork: radio-connection-with-UE-lost (46)
Cause ts__RanapCause__radio__conn__release();   // radioNetwork: release-due-to-UE-generated-signalling-connection-release (40)
Cause ts__RanapCause__radio__rab__preempted();  // radioNetwork: rab-pre-empted (1)
Cause ts__RanapCause__om__intervention();      // misc: om-intervention (113)

// ---- Identities and areas ----
LAI ts__RANAP__LAI(const OCTETSTRING& plmn, const OCTETSTRING& lac);
RAI ts__RANAP__RAI(const LAI& lai, const OCTETSTRING& rac);
PagingAreaID ts__RANAP__PagingAreaID__LAI(const LAI& lai);
PagingAreaID ts__RANAP__PagingAreaID__RAI(const RAI& rai);
TemporaryUE__ID ts__RANAP__TemporaryUE__ID__TMSI(const OCTETSTRING& tmsi);

// ---- RABs ----
BITSTRING t__RAB__id(int rab_id);  // the RAB ID's eight bits
// The transport layer address of an IPv4 (32 bits) or IPv6 (128 bits) address given as text; an
// address that is neither is a dynamic test-case error.
BITSTRING f__ts__RAB__TLA(const CHARSTRING& ip);
IuTransportAssociation t__RAB__binding__port(int port);  // binding ID: the port, then two zero octets
IuTransportAssociation t__RAB__gtp__tei(const OCTETSTRING& tei);
// The RAB parameters of a PS bearer (background class); those of a CS speech bearer (AMR).
RAB__Parameters ts__RabParams();
RAB__Parameters ts__RabParams__cs();
UserPlaneInformation ts__UserPlaneInfo(bool support_mode);
TransportLayerInformation ts__TLI(const BITSTRING& tla, const IuTransportAssociation& association);

// One CS setup item (speech parameters, support mode, the MGW's address and binding ID).
RAB__SetupOrModifyList ts__RAB__SML(const BITSTRING& rab_id, const BITSTRING& tla, const IuTransportAssociation& binding_id);
// One setup item of the given parameters; the second value asks for IPv4 PDP context data
// without volume reports (a PS bearer).
RAB__SetupOrModifyList ts__RAB__SML2(const BITSTRING& rab_id, const RAB__Parameters& rab_params,
                                   const OPTIONAL<UserPlaneInformation>& user_plane_info,
                                   const OPTIONAL<TransportLayerInformation>& transport_layer_info);
RAB__SetupOrModifiedList ts__RAB__SMdL(const BITSTRING& rab_id, const BITSTRING& tla, const IuTransportAssociation& iu_ta);
RAB__SetupOrModifiedList ts__RAB__SMdL__no__tla(const BITSTRING& rab_id);
RAB__ReleaseList ts__RAB__RL(const BITSTRING& rab_id, const Cause& cause);
RAB__ReleasedList ts__RAB__RLD(const BITSTRING& rab_id);
RAB__FailedList ts__RAB__FL(const BITSTRING& rab_id, const Cause& cause);

// ---- Messages, each in its RANAP-PDU: the kind, procedure code and criticality of its
// procedure ----
RANAP__PDU ts__RANAP__RabAssReq(const OPTIONAL<RAB__SetupOrModifyList>& rab_sml = OMIT_VALUE,
                                          const OPTIONAL<RAB__ReleaseList>& rab_rl = OMIT_VALUE,
                                          const OPTIONAL<RabAssReqExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__RabAssResp(const OPTIONAL<RAB__SetupOrModifiedList>& rab_sml = OMIT_VALUE,
                                            const OPTIONAL<RAB__ReleasedList>& rab_rl = OMIT_VALUE,
                                            const OPTIONAL<RAB__FailedList>& rab_fl = OMIT_VALUE,
                                            const OPTIONAL<RabAssRespExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__IuReleaseCommand(const Cause& cause, const OPTIONAL<IuRelCmdExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__IuReleaseComplete(const OPTIONAL<CriticalityDiagnostics>& crit_diag = OMIT_VALUE,
                                               const OPTIONAL<IuRelComplExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__IuReleaseRequest(const Cause& cause, const OPTIONAL<IuRelReqExts>& exts = OMIT_VALUE);
RANAP__PDU f__ts__RANAP__Reset(const Cause& cause, CN__DomainIndicator::enum_type domain,
                       const OPTIONAL<GlobalRNC__ID>& grnc_id = OMIT_VALUE, const OPTIONAL<ResetExts>& exts = OMIT_VALUE);
RANAP__PDU f__ts__RANAP__ResetAck(CN__DomainIndicator::enum_type domain,
                                     const OPTIONAL<GlobalRNC__ID>& grnc_id = OMIT_VALUE,
                                     const OPTIONAL<CriticalityDiagnostics>& crit_diag = OMIT_VALUE,
                                     const OPTIONAL<ResetAckExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__Paging(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi,
                       const OPTIONAL<PagingExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__Paging__temp__id(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi,
                               const TemporaryUE__ID& temp_ue_id, const OPTIONAL<PagingExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__Paging__pag__area__id(CN__DomainIndicator::enum_type domain, const OCTETSTRING& imsi,
                                   const PagingAreaID& pag_area_id, const OPTIONAL<PagingExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__CommonId(const OCTETSTRING& imsi, const OPTIONAL<CommonIdExts>& exts = OMIT_VALUE);
// Initial UE of the CS domain (no RAC) and of the PS domain (with the RAC).
RANAP__PDU ts__RANAP__initialUE__CS(const LAI& lai, const SAI& sai, const OCTETSTRING& nas_pdu,
                                         const BITSTRING& sigc_id, const GlobalRNC__ID& grnc_id,
                                         const OPTIONAL<InitialUeExts>& exts = OMIT_VALUE);
RANAP__PDU ts__RANAP__initialUE__PS(const LAI& lai, const OCTETSTRING& rac, const SAI& sai,
                                         const OCTETSTRING& nas_pdu, const BITSTRING& sigc_id,
                                         const GlobalRNC__ID& grnc_id, const OPTIONAL<InitialUeExts>& exts = OMIT_VALUE);
// Direct Transfer of a NAS PDU; `ies` are further IEs (LAI, RAC, SAI) that go before the SAPI.
RANAP__PDU ts__RANAP__DirectTransfer(const OCTETSTRING& nas_pdu, const OPTIONAL<RANAP__IEs::SAPI>& sapi = OMIT_VALUE,
                                       const OPTIONAL<DirectTransferIEs>& ies = OMIT_VALUE,
                                       const OPTIONAL<DirectTransferExts>& exts = OMIT_VALUE);

// ---- Receive templates: the named IEs, anything else let through; extensions: any or none ----
RANAP__PDU_template tr__RANAP__IuReleaseRequest(const Cause_template& cause);
RANAP__PDU_template tr__RANAP__IuReleaseCommand(const Cause_template& cause);
RANAP__PDU_template tr__RANAP__IuReleaseComplete();
RANAP__PDU_template tr__RANAP__Reset();  // any Reset
RANAP__PDU_template tr__RANAP__ResetAck();  // any Reset Acknowledge
RANAP__PDU_template tr__RANAP__DirectTransfer(const OCTETSTRING_template& nas_pdu);
RANAP__PDU_template tr__RANAP__RabAssReq(const RAB__SetupOrModifyList_template& rab_sml);
RANAP__PDU_template tr__RANAP__RabAssResp(const RAB__SetupOrModifiedList_template& rab_sml);

extern TTCN_Module module_object;
void pre_init_module();

}  // namespace RANAP__Templates

#endif
