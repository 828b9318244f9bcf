// L3_Templates: the layer 3 messages a mobile station opens a connection with, and the IEs they
// carry, as send templates of their parameters (the types of MobileL3_Types). A length indicator
// and an element identifier are the encoder's to write, so the templates keep 0 and the
// identifier of the IE's usual place in them. A parameter with a default takes a module-level
// object reachable as `<template>_<parameter>_defval` (a caller that leaves the argument out
// passes it); an omitted optional IE is left out of the message.
#ifndef PLATFORM_L3_TEMPLATES_L3_TEMPLATES_HH
#define PLATFORM_L3_TEMPLATES_L3_TEMPLATES_HH

#include "platform/MobileL3/MobileL3_Types.hh"

namespace L3__Templates {

using namespace MobileL3__CommonIE__Types;
using namespace MobileL3__MM__Types;
using namespace MobileL3__GMM__SM__Types;
using namespace MobileL3__Types;

// ---- Mobile identities ----

// The IMSI of the digits given (1 to 15), in length-value form.
MobileIdentityLV_template ts__MI__IMSI__LV(const HEXSTRING& imsi_digits);

// The TMSI that Vexolan_Types' f_gen_tmsi makes of suffix 0 and this NRI (`nri_bitlen` bits from
// bit 23 down), in length-value form: both come from one function, so a Paging by
// f_gen_tmsi(0, nri) and a Paging Response by ts_MI_TMSI_NRI_LV(nri) name the same TMSI.
extern const INTEGER& ts__MI__TMSI__NRI__LV_nri__bitlen_defval;
MobileIdentityLV_template ts__MI__TMSI__NRI__LV(const INTEGER& nri,
                                               const INTEGER& nri_bitlen = ts__MI__TMSI__NRI__LV_nri__bitlen_defval);

// The TMSI of four octets, in length-value form.
MobileIdentityLV_template ts__MI__TMSI__LV(const OCTETSTRING& tmsi);

// A mobile identity's value in type-length-value form (IEI 18, the P-TMSI's place).
MobileIdentityTLV_template ts__MI__TLV(const MobileIdentityV_template& mi);

// ---- CS messages ----

// Location Updating Request of `lu_type` with the old location area of `plmn` (three octets) and
// `lac`, classmark 1 '57'O (R99, controlled early classmark sending), no ciphering key.
extern const OCTETSTRING& ts__LU__REQ_lac_defval;
PDU__ML3__MS__NW_template ts__LU__REQ(const LocationUpdatingType& lu_type, const MobileIdentityLV_template& mi_lv,
                                      const OCTETSTRING& plmn, const OCTETSTRING& lac = ts__LU__REQ_lac_defval);

// CM Service Request with classmark 2 '5758A6'O, no ciphering key.
PDU__ML3__MS__NW_template ts__CM__SERV__REQ(const CmServiceType& serv_type, const MobileIdentityLV_template& mi_lv);

// Paging Response (RR) with classmark 2 '5758A6'O, no ciphering key.
PDU__ML3__MS__NW_template ts__PAG__RESP(const MobileIdentityLV_template& mi_lv);

// IMSI Detach Indication with classmark 1 `cm1`.
extern const OCTETSTRING& ts__ML3__MO__MM__IMSI__DET__Ind_cm1_defval;
PDU__ML3__MS__NW_template ts__ML3__MO__MM__IMSI__DET__Ind(
    const MobileIdentityLV_template& mi_lv, const OCTETSTRING& cm1 = ts__ML3__MO__MM__IMSI__DET__Ind_cm1_defval);

// ---- PS messages ----

// The NRI container (IE 10) of this NRI: bits 23 to 14 of the TMSI that ts_MI_TMSI_NRI_LV makes
// of the same arguments.
extern const INTEGER& ts__GMM__NRI_nri__bitlen_defval;
NetworkResourceIdentifierContainerTLV_template ts__GMM__NRI(const INTEGER& nri,
                                                            const INTEGER& nri_bitlen = ts__GMM__NRI_nri__bitlen_defval);

// The defaults of the optional IEs below: omitted.
extern const BOOLEAN& ts__GMM__ATTACH__REQ_combined_defval;
extern const BOOLEAN& ts__GMM__ATTACH__REQ_follow__on__pending_defval;
extern const MobileStationClassmark2__TLV_template& ts__GMM__ATTACH__REQ_cm2__tlv_defval;
extern const MobileStationClassmark3__TLV_template& ts__GMM__ATTACH__REQ_cm3__tlv_defval;
extern const NetworkResourceIdentifierContainerTLV_template& ts__GMM__ATTACH__REQ_nri_defval;
extern const P__TMSISignatureTV_template& ts__GMM__ATTACH__REQ_p__tmsi__sig_defval;
extern const P__TMSITypeTV_template& ts__GMM__ATTACH__REQ_p__tmsi__type_defval;
extern const MobileIdentityTLV_template& ts__GMM__ATTACH__REQ_add__p__tmsi_defval;
extern const RoutingAreaIdentificationTLV_template& ts__GMM__ATTACH__REQ_add__rai_defval;

// Attach Request: a GPRS attach, or a combined GPRS/IMSI attach; MS network capability 'E5E0'O,
// no DRX, a radio access capability of GSM E with UMTS FDD, no ciphering key.
PDU__L3__MS__SGSN_template ts__GMM__ATTACH__REQ(
    const MobileIdentityLV_template& mi_lv, const RoutingAreaIdentificationV_template& old_ra,
    const BOOLEAN& combined = ts__GMM__ATTACH__REQ_combined_defval,
    const BOOLEAN& follow_on_pending = ts__GMM__ATTACH__REQ_follow__on__pending_defval,
    const MobileStationClassmark2__TLV_template& cm2_tlv = ts__GMM__ATTACH__REQ_cm2__tlv_defval,
    const MobileStationClassmark3__TLV_template& cm3_tlv = ts__GMM__ATTACH__REQ_cm3__tlv_defval,
    const NetworkResourceIdentifierContainerTLV_template& nri = ts__GMM__ATTACH__REQ_nri_defval,
    const P__TMSISignatureTV_template& p_tmsi_sig = ts__GMM__ATTACH__REQ_p__tmsi__sig_defval,
    const P__TMSITypeTV_template& p_tmsi_type = ts__GMM__ATTACH__REQ_p__tmsi__type_defval,
    const MobileIdentityTLV_template& add_p_tmsi = ts__GMM__ATTACH__REQ_add__p__tmsi_defval,
    const RoutingAreaIdentificationTLV_template& add_rai = ts__GMM__ATTACH__REQ_add__rai_defval);

extern const BOOLEAN& ts__GMM__RAU__REQ_follow__on__pending_defval;
extern const MobileStationClassmark2__TLV_template& ts__GMM__RAU__REQ_cm2__tlv_defval;
extern const MobileStationClassmark3__TLV_template& ts__GMM__RAU__REQ_cm3__tlv_defval;
extern const MobileIdentityTLV_template& ts__GMM__RAU__REQ_p__tmsi_defval;
extern const NetworkResourceIdentifierContainerTLV_template& ts__GMM__RAU__REQ_nri_defval;
extern const P__TMSISignatureTV_template& ts__GMM__RAU__REQ_p__tmsi__sig_defval;
extern const P__TMSITypeTV_template& ts__GMM__RAU__REQ_p__tmsi__type_defval;
extern const MobileIdentityTLV_template& ts__GMM__RAU__REQ_add__p__tmsi_defval;
extern const RoutingAreaIdentificationTLV_template& ts__GMM__RAU__REQ_add__rai_defval;
extern const MSNetworkCapabilityTLV_template& ts__GMM__RAU__REQ_ms__network__cap_defval;

// Routing Area Update Request. In Iu mode the mobile names itself by the P-TMSI IE (18): that
// is `p_tmsi` when given, else `mi_lv`'s identity there. The MS network capability IE is
// 'E5E0'O unless `ms_network_cap` is given.
PDU__L3__MS__SGSN_template ts__GMM__RAU__REQ(
    const MobileIdentityLV_template& mi_lv, const GprsUpdateType& upd_type,
    const RoutingAreaIdentificationV_template& old_ra,
    const BOOLEAN& follow_on_pending = ts__GMM__RAU__REQ_follow__on__pending_defval,
    const MobileStationClassmark2__TLV_template& cm2_tlv = ts__GMM__RAU__REQ_cm2__tlv_defval,
    const MobileStationClassmark3__TLV_template& cm3_tlv = ts__GMM__RAU__REQ_cm3__tlv_defval,
    const MobileIdentityTLV_template& p_tmsi = ts__GMM__RAU__REQ_p__tmsi_defval,
    const NetworkResourceIdentifierContainerTLV_template& nri = ts__GMM__RAU__REQ_nri_defval,
    const P__TMSISignatureTV_template& p_tmsi_sig = ts__GMM__RAU__REQ_p__tmsi__sig_defval,
    const P__TMSITypeTV_template& p_tmsi_type = ts__GMM__RAU__REQ_p__tmsi__type_defval,
    const MobileIdentityTLV_template& add_p_tmsi = ts__GMM__RAU__REQ_add__p__tmsi_defval,
    const RoutingAreaIdentificationTLV_template& add_rai = ts__GMM__RAU__REQ_add__rai_defval,
    const MSNetworkCapabilityTLV_template& ms_network_cap = ts__GMM__RAU__REQ_ms__network__cap_defval);

// Detach Request from the mobile with the identity in the P-TMSI IE.
extern const P__TMSISignature2TLV_template& ts__GMM__DET__REQ__MO__mi_p__tmsi__sig_defval;
PDU__L3__MS__SGSN_template ts__GMM__DET__REQ__MO__mi(
    const DetachTypeMO& dtt, const BOOLEAN& power_off, const MobileIdentityTLV_template& mi_tlv,
    const P__TMSISignature2TLV_template& p_tmsi_sig = ts__GMM__DET__REQ__MO__mi_p__tmsi__sig_defval);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace L3__Templates

#endif
