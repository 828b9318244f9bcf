/*
 * Fills a ModuleReach with this module's object, descriptor and default coding, and a lambda that
 * PER-encodes a release-complete outcome.
 */
#include "platform/RANAP/RANAP_PDU_Descriptions.hh"

#include "module_reach.hh"

using namespace RANAP__PDU__Descriptions;

ModuleReach reach_ranap_pdu_descriptions() {
  return {"RANAP-PDU-Descriptions", &module_object, &RANAP__PDU_outcome_descr_, &RANAP__PDU_outcome_default_coding,
          nullptr, [] {
            RANAP__PDU pdu;
            pdu.successfulOutcome().procedureCode() = 1;
            pdu.successfulOutcome().criticality() = RANAP__CommonDataTypes::Criticality::reject;
            // An empty list and an omitted optional field, so neither is left unbound for the
            // encoder.
            pdu.successfulOutcome().value__().iu__ReleaseComplete() =
                RANAP__PDU__Contents::Iu__ReleaseComplete(NULL_VALUE, OMIT_VALUE);
            OCTETSTRING out;
            RANAP__PDU_encoder(pdu, out, "PER");
            return out;
          }};
}
