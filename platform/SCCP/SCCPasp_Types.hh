// SCCPasp_Types: the SCCP party address (the module's table) and the module's start-up. The
// address is coded as part of the SCCP messages (SCCP_Types).
#ifndef PLATFORM_SCCP_SCCPASP_TYPES_HH
#define PLATFORM_SCCP_SCCPASP_TYPES_HH

#include "platform/SCCP/SCCPasp_Types_types.hh"

namespace SCCPasp__Types {

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace SCCPasp__Types

#endif
