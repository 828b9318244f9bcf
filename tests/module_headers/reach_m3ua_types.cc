// The message module declares its types, its coder entry points and its module object.
#include "platform/M3UA/M3UA_Types.hh"

#include "module_reach.hh"

ModuleReach reach_m3ua_types() {
  return {"M3UA_Types", &M3UA__Types::module_object, &M3UA__Types::M3UA__PDU_descr_, nullptr, nullptr, [] {
            M3UA__Types::M3UA__PDU pdu;
            pdu.msgClass() = M3UA__Types::M3UA_CLASS_ASPSM;
            pdu.msgType() = M3UA__Types::M3UA_ASPSM_ASPUP;
            pdu.parameters() = NULL_VALUE;
            return M3UA__Types::enc__M3UA__PDU(pdu);
          }};
}
