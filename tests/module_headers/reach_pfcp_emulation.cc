// The emulation module declares its data types, ports, functions, constant and module object.
#include "zuvoz/pfcp/PFCP_Emulation.hh"

#include "module_reach.hh"

ModuleReach reach_pfcp_emulation() {
  (void)&PFCP__Emulation::start_main_;
  return {"PFCP_Emulation", &PFCP__Emulation::module_object, &PFCP__Emulation::PFCP__Emulation__Cfg_descr_, nullptr,
          &PFCP__Emulation::PFCP__PORT, nullptr};
}
