// The MGCP emulation module declares its data types, ports, functions and module object.
#include "platform/MGCP/MGCP_Emulation.hh"

#include "module_reach.hh"

ModuleReach reach_mgcp_emulation() {
  (void)&MGCP__Emulation::start_main_;
  (void)&MGCP__Emulation::f__create__mgcp__expect;
  return {"MGCP_Emulation", &MGCP__Emulation::module_object, &MGCP__Emulation::ExpectCriteria_descr_, nullptr,
          nullptr, nullptr};
}
