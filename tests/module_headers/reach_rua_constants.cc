/*
 * Pairs the module object with a descriptor and a constant; nothing is encoded.
 */
#include "zuvoz/asn1-common/RUA_Constants.hh"

#include "module_reach.hh"

ModuleReach reach_rua_constants() {
  return {"RUA-Constants", &RUA__Constants::module_object, &RUA__Constants::_T_id__Context__ID_descr_, nullptr,
          &RUA__Constants::id__Context__ID, nullptr};
}
