// The adapter module declares its data types, its functions and its module object.
#include "platform/RAN/RAN_Adapter.hh"

#include "module_reach.hh"

ModuleReach reach_ran_adapter() {
  (void)&RAN__Adapter::f__ran__adapter__start;
  return {"RAN_Adapter", &RAN__Adapter::module_object, &RAN__Adapter::RAN__Configurations_descr_, nullptr, nullptr,
          nullptr};
}
