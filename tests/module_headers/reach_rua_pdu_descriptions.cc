/*
 * Supplies this module's object, a descriptor, its default coding and a constant, with a lambda
 * that PER-encodes a whole RUA__PDU: an initiatingMessage carrying a ConnectionlessTransfer of one
 * element.
 */
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

#include "module_reach.hh"

using namespace RUA__PDU__Descriptions;

ModuleReach reach_rua_pdu_descriptions() {
  return {"RUA-PDU-Descriptions", &module_object, &RUA__PDU_initiatingMessage_descr_,
          &RUA__PDU_initiatingMessage_default_coding, &const_connectionlessTransfer_procedureCode, [] {
            RUA__PDU pdu;
            pdu.initiatingMessage().procedureCode() = 4;
            pdu.initiatingMessage().criticality() = RUA__CommonDataTypes::Criticality::ignore;
            // Taking this reference selects the connectionlessTransfer alternative, and the lines
            // below fill the PDU itself, not a copy.
            RUA__PDU__Contents::ConnectionlessTransfer& m = pdu.initiatingMessage().value__().connectionlessTransfer();
            m.protocolIEs()[0].id() = 4;
            m.protocolIEs()[0].criticality() = RUA__CommonDataTypes::Criticality::reject;
            m.protocolIEs()[0].value__().rANAP__Message() = OCTETSTRING(1, (const unsigned char*)"\xab");
            m.protocolExtensions() = OMIT_VALUE;
            OCTETSTRING out;
            RUA__PDU_encoder(pdu, out, "PER");
            return out;
          }};
}
