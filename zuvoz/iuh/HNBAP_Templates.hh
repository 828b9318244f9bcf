// HNBAP_Templates: the HNBAP messages of HNB registration, UE registration and HNB
// de-registration, each a whole HNBAP-PDU template built from its parameters, and the
// radio-network cause. The caller owns the template it gets.
//
// Every PDU carries criticality reject (also the HNB De-Register, whose procedure says ignore)
// and exactly the IEs named, in order; the UE-Capabilities IE goes with criticality ignore.
// Send templates (ts_) carry no protocol extensions; receive templates (tr_) take any or none.
// The receive templates of the replies that may carry optional IEs after their mandatory ones
// (the registration rejects, the UE registration accept) let any further IEs follow. Defaulted
// receive parameters take the module's default-value objects, `?` once post-initialised.
#ifndef ZUVOZ_IUH_HNBAP_TEMPLATES_HH
#define ZUVOZ_IUH_HNBAP_TEMPLATES_HH

#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"

namespace HNBAP__Templates {

using HNBAP__IEs::Cause_template;
using HNBAP__IEs::CauseRadioNetwork_template;
using HNBAP__IEs::UE__Identity_template;
using HNBAP__PDU__Descriptions::HNBAP__PDU_template;

// The default-value objects of the receive templates' parameters (`?` once post-initialised).
extern OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_hNB__Identity__Info_defval;
extern OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_plmnid_defval;
extern BITSTRING_template tr__HNBAP__HNBRegisterRequest_cell__identity_defval;
extern OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_lac_defval;
extern OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_rac_defval;
extern OCTETSTRING_template tr__HNBAP__HNBRegisterRequest_sac_defval;
extern INTEGER_template tr__HNBAP__HNBRegisterAccept_rnc__id_defval;
extern Cause_template tr__HNBAP__HNBRegisterReject_cause_defval;
extern Cause_template tr__HNBAP__UERegisterReject_cause_defval;

Cause_template ts__HnbapCause(const CauseRadioNetwork_template& cause);

// HNB registration: the request (identity, PLMN, cell, LAC, RAC, SAC; a location without macro
// cell or coordinates), the accept (RNC id), the reject (cause).
HNBAP__PDU_template ts__HNBAP__HNBRegisterRequest(const OCTETSTRING_template& hNB_Identity_Info,
                                                  const OCTETSTRING_template& plmnid,
                                                  const BITSTRING_template& cell_identity,
                                                  const OCTETSTRING_template& lac, const OCTETSTRING_template& rac,
                                                  const OCTETSTRING_template& sac);
HNBAP__PDU_template tr__HNBAP__HNBRegisterRequest(
    const OCTETSTRING_template& hNB_Identity_Info = tr__HNBAP__HNBRegisterRequest_hNB__Identity__Info_defval,
    const OCTETSTRING_template& plmnid = tr__HNBAP__HNBRegisterRequest_plmnid_defval,
    const BITSTRING_template& cell_identity = tr__HNBAP__HNBRegisterRequest_cell__identity_defval,
    const OCTETSTRING_template& lac = tr__HNBAP__HNBRegisterRequest_lac_defval,
    const OCTETSTRING_template& rac = tr__HNBAP__HNBRegisterRequest_rac_defval,
    const OCTETSTRING_template& sac = tr__HNBAP__HNBRegisterRequest_sac_defval);
HNBAP__PDU_template ts__HNBAP__HNBRegisterAccept(const INTEGER_template& rnc_id);
HNBAP__PDU_template tr__HNBAP__HNBRegisterAccept(const INTEGER_template& rnc_id = tr__HNBAP__HNBRegisterAccept_rnc__id_defval);
HNBAP__PDU_template ts__HNBAP__HNBRegisterReject(const Cause_template& cause);
// The Cause IE, then any optional IEs (criticality diagnostics, backoff timer).
HNBAP__PDU_template tr__HNBAP__HNBRegisterReject(const Cause_template& cause = tr__HNBAP__HNBRegisterReject_cause_defval);

// UE registration: the request (UE identity, cause normal, release 8 and beyond, not CSG
// capable), the accept (UE identity, context id), the reject (UE identity, cause).
HNBAP__PDU_template ts__HNBAP__UERegisterRequest(const UE__Identity_template& ue_id);
HNBAP__PDU_template tr__HNBAP__UERegisterRequest(const UE__Identity_template& ue_id);
HNBAP__PDU_template ts__HNBAP__UERegisterAccept(const UE__Identity_template& ue_id,
                                                const BITSTRING_template& context_id);
// The UE identity and any context id, then any further IEs.
HNBAP__PDU_template tr__HNBAP__UERegisterAccept(const UE__Identity_template& ue_id);
HNBAP__PDU_template ts__HNBAP__UERegisterReject(const UE__Identity_template& ue_id, const Cause_template& cause);
// The UE identity and the cause, then any further IEs.
HNBAP__PDU_template tr__HNBAP__UERegisterReject(const UE__Identity_template& ue_id,
                                                const Cause_template& cause = tr__HNBAP__UERegisterReject_cause_defval);

// HNB de-registration with a cause.
HNBAP__PDU_template ts__HNBAP__HNBDe__Register(const Cause_template& cause);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace HNBAP__Templates

#endif
