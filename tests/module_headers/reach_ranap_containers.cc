/*
 * Reaches a class field's descriptor only; coding name, constant and encoder are all null.
 */
#include "platform/RANAP/RANAP_Containers.hh"

#include "module_reach.hh"

ModuleReach reach_ranap_containers() {
  return {"RANAP-Containers", &RANAP__Containers::module_object, &RANAP__Containers::RANAP__PROTOCOL__IES__PAIR_id_descr_,
          nullptr, nullptr, nullptr};
}
