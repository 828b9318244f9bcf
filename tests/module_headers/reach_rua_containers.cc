/*
 * Supplies the name, module object and one descriptor, leaving the rest null.
 */
#include "zuvoz/asn1-common/RUA_Containers.hh"

#include "module_reach.hh"

ModuleReach reach_rua_containers() {
  return {"RUA-Containers", &RUA__Containers::module_object, &RUA__Containers::RUA__PROTOCOL__EXTENSION_id_descr_,
          nullptr, nullptr, nullptr};
}
