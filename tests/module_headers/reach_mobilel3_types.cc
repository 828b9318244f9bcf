// MobileL3_Types declares its PDU types, their encoders and its module object.
#include "platform/MobileL3/MobileL3_Types.hh"

#include "module_reach.hh"

// Encodes an IMSI detach to 080502: skip indicator 0 with protocol discriminator 8, message type
// 05, then detach type 2 with the power-off bit clear.
ModuleReach reach_mobilel3_types() {
  return {"MobileL3_Types", &MobileL3__Types::module_object, &MobileL3__Types::PDU__L3__MS__SGSN_descr_, nullptr,
          nullptr, [] {
            using namespace MobileL3__GMM__SM__Types;
            MobileL3__Types::PDU__L3__MS__SGSN pdu;
            pdu.skipIndicator() = 0;
            // Both omitted fields add no octets, so the message ends after the detach type.
            pdu.msgs().detachRequest() = DetachRequest__MS__SGSN(DetachTypeMO::IMSI__DETACH, false, OMIT_VALUE, OMIT_VALUE);
            return MobileL3__Types::enc__PDU__L3__MS__SGSN(pdu);
          }};
}
