// MobileL3_MM_Types declares its message types, their writers and its module object.
#include "platform/MobileL3/MobileL3_MM_Types.hh"

#include "module_reach.hh"

ModuleReach reach_mobilel3_mm_types() {
  return {"MobileL3_MM_Types", &MobileL3__MM__Types::module_object, &MobileL3__MM__Types::CmServiceType_descr_,
          nullptr, nullptr, nullptr};
}
