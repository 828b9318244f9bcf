// GSM_Types declares its location area type, its PLMN functions and its module object.
#include "platform/GSM_Types/GSM_Types.hh"

#include "module_reach.hh"

ModuleReach reach_gsm_types() {
  return {"GSM_Types", &GSM__Types::module_object, &GSM__Types::LocationAreaIdentification_descr_, nullptr, nullptr,
          [] { return GSM__Types::f__enc__mcc__mnc(str2hex("001"), str2hex("01")); }};
}
