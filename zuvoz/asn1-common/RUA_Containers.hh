// Module RUA-Containers: the protocol-IE, protocol-extension and private-IE containers of
// RUA, instantiated by the modules that use them.
#ifndef ZUVOZ_RUA_CONTAINERS_HH
#define ZUVOZ_RUA_CONTAINERS_HH

#include "RUA_CommonDataTypes.hh"

namespace RUA__Containers {

extern const kit::Descriptor RUA__PROTOCOL__IES_id_descr_;
extern const kit::Descriptor RUA__PROTOCOL__EXTENSION_id_descr_;

extern TTCN_Module module_object;
void pre_init_module();

}  // namespace RUA__Containers

#endif
