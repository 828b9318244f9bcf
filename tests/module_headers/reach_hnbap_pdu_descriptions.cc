/*
 * Encodes a complete HNBAP-PDU that carries a RelocationComplete message, which takes its
 * procedure code and criticality from the module's own constants.
 */
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"

#include "module_reach.hh"

using namespace HNBAP__PDU__Descriptions;

ModuleReach reach_hnbap_pdu_descriptions() {
  return {"HNBAP-PDU-Descriptions", &module_object, &HNBAP__PDU_successfulOutcome_descr_,
          &HNBAP__PDU_default_coding, &tnlUpdate_procedureCode, [] {
            HNBAP__PDU pdu;
            // Accessing the alternative selects it in the union, and the reference then fills it
            // in place.
            InitiatingMessage& relocation = pdu.initiatingMessage();
            relocation.procedureCode() = relocationComplete_procedureCode;
            relocation.criticality() = relocationComplete_criticality;
            HNBAP__PDU__Contents::RelocationComplete& message = relocation.value__().relocationComplete();
            message.protocolIEs()[0].id() = 4;
            message.protocolIEs()[0].criticality() = HNBAP__CommonDataTypes::Criticality::ignore;
            // The explicit length 3 keeps the leading zero octets, giving a 24-bit string. The IE
            // value is thus 03 00002a, and the whole message takes 10 octets, the 0a after the
            // criticality.
            message.protocolIEs()[0].value__().context__ID() = oct2bit(OCTETSTRING(3, (const unsigned char*)"\x00\x00\x2a"));
            message.protocolExtensions() = OMIT_VALUE;
            OCTETSTRING out;
            HNBAP__PDU_encoder(pdu, out, "PER");
            return out;
          }};
}
