// The containers modules declare their classes' `&id` descriptors and nothing to code.
#include "zuvoz/asn1-common/HNBAP_Containers.hh"

#include "module_reach.hh"

ModuleReach reach_hnbap_containers() {
  return {"HNBAP-Containers", &HNBAP__Containers::module_object, &HNBAP__Containers::HNBAP__PROTOCOL__IES_id_descr_,
          nullptr, nullptr, nullptr};
}
