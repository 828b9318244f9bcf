/*
 * Builds an HNBDe-Register message with one IE and encodes it with PER, so the module's nested
 * list, open value and encoder are all exercised.
 */
#include "zuvoz/hnbap/HNBAP_PDU_Contents.hh"

#include "module_reach.hh"

using namespace HNBAP__PDU__Contents;

ModuleReach reach_hnbap_pdu_contents() {
  return {"HNBAP-PDU-Contents", &module_object, &HNBDe__Register_protocolIEs_descr_,
          &HNBDe__Register_protocolIEs_default_coding, &const_HNBDe__RegisterIEs_2_id, [] {
            HNBDe__Register message;
            // Indexing element 0 creates the list's only entry. Its id 16 appears as 0010, and the
            // timer 3600 as the length 02 followed by 0e10.
            message.protocolIEs()[0].id() = 16;
            message.protocolIEs()[0].criticality() = HNBAP__CommonDataTypes::Criticality::reject;
            message.protocolIEs()[0].value__().backoffTimer() = 3600;
            message.protocolExtensions() = OMIT_VALUE;
            OCTETSTRING out;
            HNBDe__Register_encoder(message, out, "PER");
            return out;
          }};
}
