// The control-function module declares the IP test port's functions for the MGCP codec port.
#include "platform/MGCP/MGCP_CodecPort_CtrlFunct.hh"

#include "module_reach.hh"

ModuleReach reach_mgcp_codecport_ctrlfunct() {
  (void)&MGCP__CodecPort__CtrlFunct::f__IPL4__listen;
  return {"MGCP_CodecPort_CtrlFunct", &MGCP__CodecPort__CtrlFunct::module_object, nullptr, nullptr, nullptr, nullptr};
}
