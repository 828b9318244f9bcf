/*
 * Supplies this module's object, a descriptor, its default coding and a constant, with a lambda
 * that PER-encodes one enumerated value.
 */
#include "zuvoz/asn1-common/RUA_CommonDataTypes.hh"

#include "module_reach.hh"

using namespace RUA__CommonDataTypes;

ModuleReach reach_rua_commondatatypes() {
  return {"RUA-CommonDataTypes", &module_object, &ProcedureCode_descr_, &ProcedureCode_default_coding,
          &maxPrivateIEs, [] {
            OCTETSTRING out;
            TriggeringMessage_encoder(TriggeringMessage(TriggeringMessage::successful__outcome), out, "PER");
            return out;
          }};
}
