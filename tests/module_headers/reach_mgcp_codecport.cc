// The MGCP codec port module declares its messages, port, translations and template.
#include "platform/MGCP/MGCP_CodecPort.hh"

#include "module_reach.hh"

ModuleReach reach_mgcp_codecport() {
  (void)&MGCP__CodecPort::f__dec__mgcp__unitdata;
  return {"MGCP_CodecPort", &MGCP__CodecPort::module_object, &MGCP__CodecPort::MGCP__Peer_descr_, nullptr,
          nullptr, nullptr};
}
