// MobileL3_CommonIE_Types declares its IE types, their writers and its module object.
#include "platform/MobileL3/MobileL3_CommonIE_Types.hh"

#include "module_reach.hh"

ModuleReach reach_mobilel3_commonie_types() {
  return {"MobileL3_CommonIE_Types", &MobileL3__CommonIE__Types::module_object,
          &MobileL3__CommonIE__Types::MobileIdentityLV_descr_, nullptr, nullptr, nullptr};
}
