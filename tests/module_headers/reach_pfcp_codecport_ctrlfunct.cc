// The control-function module declares the IP test port's functions for the PFCP codec port.
#include "zuvoz/pfcp/PFCP_CodecPort_CtrlFunct.hh"

#include "module_reach.hh"

ModuleReach reach_pfcp_codecport_ctrlfunct() {
  (void)&PFCP__CodecPort__CtrlFunct::f__IPL4__listen;
  return {"PFCP_CodecPort_CtrlFunct", &PFCP__CodecPort__CtrlFunct::module_object, nullptr, nullptr, nullptr, nullptr};
}
