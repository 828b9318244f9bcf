/*
 * Encodes a Cause that uses an extension alternative, which PER wraps with a length.
 */
#include "platform/RANAP/RANAP_IEs.hh"

#include "module_reach.hh"

using namespace RANAP__IEs;

ModuleReach reach_ranap_ies() {
  return {"RANAP-IEs", &module_object, &Cause_radioNetworkExtension_descr_, &Cause_radioNetworkExtension_default_coding,
          nullptr, [] {
            Cause cause;
            // The range starts at 257, so 300 is written as 43, giving 80 01 2b.
            cause.radioNetworkExtension() = 300;
            OCTETSTRING out;
            Cause_encoder(cause, out, "PER");
            return out;
          }};
}
