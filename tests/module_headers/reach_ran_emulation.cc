// The emulation module declares its data types, ports, functions and module object.
#include "platform/RAN/RAN_Emulation.hh"

#include "module_reach.hh"

ModuleReach reach_ran_emulation() {
  (void)&RAN__Emulation::start_main_;
  (void)&RAN__Emulation::RanapExpectedCreateCallback;
  return {"RAN_Emulation", &RAN__Emulation::module_object, &RAN__Emulation::RanOps_descr_, nullptr, nullptr, nullptr};
}
