// MTP3asp_Types: the service information octet's fields of a CN link's configuration (the
// module's table) and the module's start-up.
#ifndef PLATFORM_SCCP_MTP3ASP_TYPES_HH
#define PLATFORM_SCCP_MTP3ASP_TYPES_HH

#include "platform/SCCP/MTP3asp_Types_types.hh"

namespace MTP3asp__Types {

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MTP3asp__Types

#endif
