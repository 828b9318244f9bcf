// Vexolan_Types declares functions and its module object; it has no types of its own.
#include "platform/Vexolan_Types/Vexolan_Types.hh"

#include "module_reach.hh"

ModuleReach reach_vexolan_types() {
  return {"Vexolan_Types", &Vexolan__Types::module_object, nullptr, nullptr, &Vexolan__Types::f__gen__tmsi_nri__bitlen_defval,
          nullptr};
}
