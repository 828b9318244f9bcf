/*
 * Supplies this module's object, a descriptor, its default coding and a constant, with a lambda
 * that PER-encodes a ConnectionlessTransfer of one element.
 */
#include "zuvoz/rua/RUA_PDU_Contents.hh"

#include "module_reach.hh"

using namespace RUA__PDU__Contents;

ModuleReach reach_rua_pdu_contents() {
  return {"RUA-PDU-Contents", &module_object, &ConnectionlessTransfer_protocolIEs_descr_,
          &ConnectionlessTransfer_protocolIEs_default_coding, &const_ConnectionlessTransferIEs_1_id, [] {
            ConnectionlessTransfer message;
            // Indexing element 0 of the still empty list creates it, giving a list of one.
            message.protocolIEs()[0].id() = 4;
            message.protocolIEs()[0].criticality() = RUA__CommonDataTypes::Criticality::reject;
            message.protocolIEs()[0].value__().rANAP__Message() = OCTETSTRING(1, (const unsigned char*)"\xab");
            message.protocolExtensions() = OMIT_VALUE;
            OCTETSTRING out;
            ConnectionlessTransfer_encoder(message, out, "PER");
            return out;
          }};
}
