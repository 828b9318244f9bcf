// The codec module declares its two functions and its module object.
#include "platform/RANAP/RANAP_Types.hh"

#include "module_reach.hh"

ModuleReach reach_ranap_types() {
  // The descriptor is the one of the PDU this codec encodes, borrowed from
  // RANAP__PDU__Descriptions.
  return {"RANAP_Types", &RANAP__Types::module_object, &RANAP__PDU__Descriptions::RANAP__PDU_descr_, nullptr, nullptr,
          [] {
            RANAP__PDU__Descriptions::RANAP__PDU pdu;
            pdu.successfulOutcome().procedureCode() = 1;
            pdu.successfulOutcome().criticality() = RANAP__CommonDataTypes::Criticality::reject;
            pdu.successfulOutcome().value__().iu__ReleaseComplete() =
                RANAP__PDU__Contents::Iu__ReleaseComplete(NULL_VALUE, OMIT_VALUE);
            // The codec function returns the octets itself, so no output string or coding name is
            // passed.
            return RANAP__Types::enc__RANAP__PDU(pdu);
          }};
}
