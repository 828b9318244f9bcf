// MobileL3_MM_Types: the CS messages that open a connection (MobileL3_MM_Types.types) and the
// writers of their bodies, everything after the message type octet.
#ifndef PLATFORM_MOBILEL3_MOBILEL3_MM_TYPES_HH
#define PLATFORM_MOBILEL3_MOBILEL3_MM_TYPES_HH

#include "platform/MobileL3/MobileL3_CommonIE_Types.hh"
#include "platform/MobileL3/MobileL3_MM_Types_types.hh"

namespace MobileL3__MM__Types {

void put_location_updating_request(kit::l3::Writer& w, const LocationUpdatingRequest& v);
void put_cm_service_request(kit::l3::Writer& w, const CMServiceRequest& v);
void put_imsi_detach_indication(kit::l3::Writer& w, const IMSI__DetachIndication& v);
void put_paging_response(kit::l3::Writer& w, const PagingResponse& v);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MobileL3__MM__Types

#endif
