/*
 * Reaches the module's Cause type and PER-encodes a Cause whose radioNetwork alternative is
 * unspecified; choice index and enumerated value share the single octet 0a.
 */
#include "zuvoz/hnbap/HNBAP_IEs.hh"

#include "module_reach.hh"

using namespace HNBAP__IEs;

ModuleReach reach_hnbap_ies() {
  return {"HNBAP-IEs", &module_object, &Cause_radioNetwork_descr_, &Cause_radioNetwork_default_coding,
          &const_HNB__Location__Information__ExtIEs_1_id, [] {
            Cause cause;
            cause.radioNetwork() = CauseRadioNetwork::unspecified;
            OCTETSTRING out;
            Cause_encoder(cause, out, "PER");
            return out;
          }};
}
