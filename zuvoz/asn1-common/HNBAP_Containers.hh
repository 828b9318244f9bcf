// Module HNBAP-Containers: the protocol-IE, protocol-extension and private-IE containers of
// HNBAP, instantiated by the modules that use them.
#ifndef ZUVOZ_HNBAP_CONTAINERS_HH
#define ZUVOZ_HNBAP_CONTAINERS_HH

#include "HNBAP_CommonDataTypes.hh"

namespace HNBAP__Containers {

extern const kit::Descriptor HNBAP__PROTOCOL__IES_id_descr_;
extern const kit::Descriptor HNBAP__PROTOCOL__EXTENSION_id_descr_;

extern TTCN_Module module_object;
void pre_init_module();

}  // namespace HNBAP__Containers

#endif
