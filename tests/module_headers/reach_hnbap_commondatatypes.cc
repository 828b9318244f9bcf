/*
 * Reaches the module's Criticality type and encodes one value of it: ignore is the second of three
 * values, so PER writes the bits 01, padded to the octet 40.
 */
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

#include "module_reach.hh"

using namespace HNBAP__CommonDataTypes;

ModuleReach reach_hnbap_commondatatypes() {
  return {"HNBAP-CommonDataTypes", &module_object, &Criticality_descr_, &Criticality_default_coding, &maxProtocolIEs,
          [] {
            OCTETSTRING out;
            Criticality_encoder(Criticality(Criticality::ignore), out, "PER");
            return out;
          }};
}
