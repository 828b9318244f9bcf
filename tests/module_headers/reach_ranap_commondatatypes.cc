/*
 * Reaches the module's TriggeringMessage type and encodes one value: outcome is the last of four,
 * so PER writes the bits 11, padded to c0.
 */
#include "platform/RANAP/RANAP_CommonDataTypes.hh"

#include "module_reach.hh"

using namespace RANAP__CommonDataTypes;

ModuleReach reach_ranap_commondatatypes() {
  return {"RANAP-CommonDataTypes", &module_object, &TriggeringMessage_descr_, &TriggeringMessage_default_coding,
          &maxProtocolIEs, [] {
            OCTETSTRING out;
            TriggeringMessage_encoder(TriggeringMessage(TriggeringMessage::outcome), out, "PER");
            return out;
          }};
}
