// The message module declares its types, its coder entry points and its module object.
#include "platform/SCCP/SCCP_Types.hh"

#include "module_reach.hh"

ModuleReach reach_sccp_types() {
  return {"SCCP_Types", &SCCP__Types::module_object, &SCCP__Types::SCCP__RLC_descr_, nullptr, nullptr, [] {
            SCCP__Types::SCCP__PDU pdu;
            pdu.rlc().destLocRef() = 1;
            pdu.rlc().sourceLocRef() = 2;
            return SCCP__Types::enc__SCCP__PDU(pdu);
          }};
}
