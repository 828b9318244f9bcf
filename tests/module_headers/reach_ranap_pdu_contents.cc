/*
 * Builds an Iu-ReleaseRequest with a single Cause IE and encodes it with PER, although the
 * descriptor it reports is that of another type, RAB-SetupOrModifyList.
 */
#include "platform/RANAP/RANAP_PDU_Contents.hh"

#include "module_reach.hh"

using namespace RANAP__PDU__Contents;

ModuleReach reach_ranap_pdu_contents() {
  return {"RANAP-PDU-Contents", &module_object, &RAB__SetupOrModifyList_descr_, &RAB__SetupOrModifyList_default_coding,
          &const_RAB__SetupOrModifyItem__IEs_1_id, [] {
            Iu__ReleaseRequest message;
            message.protocolIEs()[0].id() = 4;
            message.protocolIEs()[0].criticality() = RANAP__CommonDataTypes::Criticality::ignore;
            // The NAS range starts at 81, so 83 is written as 2 behind choice index 2, giving the
            // octet 22.
            message.protocolIEs()[0].value__().cause().nAS() = 83;
            message.protocolExtensions() = OMIT_VALUE;
            OCTETSTRING out;
            Iu__ReleaseRequest_encoder(message, out, "PER");
            return out;
          }};
}
