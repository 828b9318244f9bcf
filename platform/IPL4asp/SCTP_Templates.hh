// SCTP_Templates: the SCTP particulars of a message (ts_SctpTuple) and the matching templates of
// the SCTP notifications (tr_SctpAssocChange, tr_SctpPeerAddrChange), each with default
// arguments.
#ifndef PLATFORM_IPL4ASP_SCTP_TEMPLATES_HH
#define PLATFORM_IPL4ASP_SCTP_TEMPLATES_HH

#include "platform/IPL4asp/Socket_API_Definitions.hh"

namespace SCTP__Templates {

using namespace Socket__API__Definitions;

// Payload protocol id `ppid` (default 0, unspecified), on stream 0, with the given association
// id (default omit).
SctpTuple_template ts__SctpTuple(const INTEGER_template& ppid = INTEGER_template(0),
                                 const INTEGER_template& assoc_id = INTEGER_template(OMIT_VALUE));

// An association change of the given state and connection (default: any) with any SCTP
// particulars.
PortEvent_template tr__SctpAssocChange(const SAC__STATE_template& state = SAC__STATE_template(ANY_VALUE),
                                       const INTEGER_template& conn_id = INTEGER_template(ANY_VALUE),
                                       const SctpTuple_template& sctp = SctpTuple_template(ANY_VALUE));

// A peer address change of the given state and connection (default: any).
PortEvent_template tr__SctpPeerAddrChange(const SPC__STATE_template& state = SPC__STATE_template(ANY_VALUE),
                                          const INTEGER_template& conn_id = INTEGER_template(ANY_VALUE));

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace SCTP__Templates

#endif
