/*
 * Reaches a typed constant and its descriptor; the null members say there is nothing to encode.
 */
#include "platform/RANAP/RANAP_Constants.hh"

#include "module_reach.hh"

ModuleReach reach_ranap_constants() {
  return {"RANAP-Constants", &RANAP__Constants::module_object, &RANAP__Constants::_T_id__GlobalRNC__ID_descr_, nullptr,
          &RANAP__Constants::id__GlobalRNC__ID, nullptr};
}
