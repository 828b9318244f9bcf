// MobileL3_GMM_SM_Types: the PS messages that open a connection (MobileL3_GMM_SM_Types.types)
// and the writers of their bodies, everything after the message type octet.
#ifndef PLATFORM_MOBILEL3_MOBILEL3_GMM_SM_TYPES_HH
#define PLATFORM_MOBILEL3_MOBILEL3_GMM_SM_TYPES_HH

#include "platform/MobileL3/MobileL3_CommonIE_Types.hh"
#include "platform/MobileL3/MobileL3_GMM_SM_Types_types.hh"

namespace MobileL3__GMM__SM__Types {

// The detach type of a GPRS detach from the mobile station.
extern const DetachTypeMO& c__GMM__DTT__MO__GPRS;

void put_attach_request(kit::l3::Writer& w, const AttachRequest& v);
void put_routing_area_update_request(kit::l3::Writer& w, const RoutingAreaUpdateRequest& v);
void put_detach_request(kit::l3::Writer& w, const DetachRequest__MS__SGSN& v);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MobileL3__GMM__SM__Types

#endif
