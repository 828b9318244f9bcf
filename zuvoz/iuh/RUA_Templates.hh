// RUA_Templates: the RUA messages that the RUA emulation sends and expects (Connect, Direct
// Transfer, Disconnect, Connectionless Transfer), each a whole RUA-PDU template built from its
// parameters, and the radio-network cause. The caller owns the template it gets.
//
// Send templates (ts_) carry PDU criticality reject and exactly the IEs they name, without
// protocol extensions. Receive templates (tr_) name the same IEs in the same order; the PDU
// criticality may be reject (what our send templates put) or ignore (what the RUA procedures
// define, so what a conformant gateway sends). Each receive parameter defaults to `?`: the
// module's default-value object, set when the module is post-initialised.
#ifndef ZUVOZ_IUH_RUA_TEMPLATES_HH
#define ZUVOZ_IUH_RUA_TEMPLATES_HH

#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

namespace RUA__Templates {

using RUA__IEs::Cause_template;
using RUA__IEs::CauseRadioNetwork_template;
using RUA__IEs::CN__DomainIndicator_template;
using RUA__IEs::Establishment__Cause_template;
using RUA__PDU__Descriptions::RUA__PDU_template;

// The default-value objects of the receive templates' parameters (`?` once post-initialised).
extern CN__DomainIndicator_template tr__RUA__Connect_domain_defval;
extern BITSTRING_template tr__RUA__Connect_context__id_defval;
extern Establishment__Cause_template tr__RUA__Connect_est__cause_defval;
extern OCTETSTRING_template tr__RUA__Connect_ranap__msg_defval;
extern CN__DomainIndicator_template tr__RUA__DirectTransfer_domain_defval;
extern BITSTRING_template tr__RUA__DirectTransfer_context__id_defval;
extern OCTETSTRING_template tr__RUA__DirectTransfer_ranap__msg_defval;
extern CN__DomainIndicator_template tr__RUA__Disconnect_domain_defval;
extern BITSTRING_template tr__RUA__Disconnect_context__id_defval;
extern Cause_template tr__RUA__Disconnect_cause_defval;
extern OCTETSTRING_template tr__RUA__Disconnect_ranap__msg_defval;
extern CN__DomainIndicator_template tr__RUA__Disconnect__opt__ranap_domain_defval;
extern BITSTRING_template tr__RUA__Disconnect__opt__ranap_context__id_defval;
extern Cause_template tr__RUA__Disconnect__opt__ranap_cause_defval;
extern OCTETSTRING_template tr__RUA__ConnectionlessTransfer_ranap__msg_defval;

Cause_template ts__RUA__Cause(const CauseRadioNetwork_template& cause);

// Connect: CN domain, context id, establishment cause, RANAP message.
RUA__PDU_template ts__RUA__Connect(const CN__DomainIndicator_template& domain, const BITSTRING_template& context_id,
                                   const Establishment__Cause_template& est_cause,
                                   const OCTETSTRING_template& ranap_msg);
RUA__PDU_template tr__RUA__Connect(const CN__DomainIndicator_template& domain = tr__RUA__Connect_domain_defval,
                                   const BITSTRING_template& context_id = tr__RUA__Connect_context__id_defval,
                                   const Establishment__Cause_template& est_cause = tr__RUA__Connect_est__cause_defval,
                                   const OCTETSTRING_template& ranap_msg = tr__RUA__Connect_ranap__msg_defval);

// Direct Transfer: CN domain, context id, RANAP message.
RUA__PDU_template ts__RUA__DirectTransfer(const CN__DomainIndicator_template& domain,
                                          const BITSTRING_template& context_id, const OCTETSTRING_template& ranap_msg);
RUA__PDU_template tr__RUA__DirectTransfer(
    const CN__DomainIndicator_template& domain = tr__RUA__DirectTransfer_domain_defval,
    const BITSTRING_template& context_id = tr__RUA__DirectTransfer_context__id_defval,
    const OCTETSTRING_template& ranap_msg = tr__RUA__DirectTransfer_ranap__msg_defval);

// Disconnect: CN domain, context id, cause and (not in the _no_ranap form) a RANAP message.
RUA__PDU_template ts__RUA__Disconnect(const CN__DomainIndicator_template& domain, const BITSTRING_template& context_id,
                                      const Cause_template& cause, const OCTETSTRING_template& ranap_msg);
RUA__PDU_template ts__RUA__Disconnect__no__ranap(const CN__DomainIndicator_template& domain,
                                                 const BITSTRING_template& context_id, const Cause_template& cause);
// Exactly the four IEs.
RUA__PDU_template tr__RUA__Disconnect(const CN__DomainIndicator_template& domain = tr__RUA__Disconnect_domain_defval,
                                      const BITSTRING_template& context_id = tr__RUA__Disconnect_context__id_defval,
                                      const Cause_template& cause = tr__RUA__Disconnect_cause_defval,
                                      const OCTETSTRING_template& ranap_msg = tr__RUA__Disconnect_ranap__msg_defval);
// The first three IEs, then any further IEs (the RANAP message, when the peer sends one).
RUA__PDU_template tr__RUA__Disconnect__opt__ranap(
    const CN__DomainIndicator_template& domain = tr__RUA__Disconnect__opt__ranap_domain_defval,
    const BITSTRING_template& context_id = tr__RUA__Disconnect__opt__ranap_context__id_defval,
    const Cause_template& cause = tr__RUA__Disconnect__opt__ranap_cause_defval);

// Connectionless Transfer: the RANAP message alone.
RUA__PDU_template ts__RUA__ConnectionlessTransfer(const OCTETSTRING_template& ranap_msg);
RUA__PDU_template tr__RUA__ConnectionlessTransfer(
    const OCTETSTRING_template& ranap_msg = tr__RUA__ConnectionlessTransfer_ranap__msg_defval);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RUA__Templates

#endif
