// RANAP_CodecPort: the unitdata request a CN link's user sends on its connection port to have
// RANAP sent connectionless (the module's table), its template and the module's start-up.
#ifndef PLATFORM_RANAP_RANAP_CODECPORT_HH
#define PLATFORM_RANAP_RANAP_CODECPORT_HH

#include "platform/RANAP/RANAP_CodecPort_types.hh"
#include "platform/SCCP/SCCPasp_Types.hh"

namespace RANAP__CodecPort {

using RANAP__PDU__Descriptions::RANAP__PDU_template;
using SCCPasp__Types::SCCP__PAR__Address_template;

// RANAP `data` from `calling` to `called`.
RANAP__N__UNITDATA__req_template ts__RANAP__UNITDATA__req(const SCCP__PAR__Address_template& called,
                                                          const SCCP__PAR__Address_template& calling,
                                                          const RANAP__PDU_template& data);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RANAP__CodecPort

#endif
