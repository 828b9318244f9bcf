// The constants modules declare constants and their typed constants' descriptors, no coders.
#include "zuvoz/asn1-common/HNBAP_Constants.hh"

#include "module_reach.hh"

ModuleReach reach_hnbap_constants() {
  return {"HNBAP-Constants", &HNBAP__Constants::module_object, &HNBAP__Constants::_T_id__HNBRegister_descr_, nullptr,
          &HNBAP__Constants::id__HNBRegister, nullptr};
}
