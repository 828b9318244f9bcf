// The templates module declares its functions and its module object; nothing to code alone.
#include "platform/RANAP/RANAP_Templates.hh"

#include "module_reach.hh"

ModuleReach reach_ranap_templates() {
  return {"RANAP_Templates", &RANAP__Templates::module_object, &RANAP__PDU__Contents::Reset_descr_, nullptr,
          nullptr, [] {
            OCTETSTRING out;
            RANAP__PDU__Contents::Reset_encoder(
                RANAP__Templates::f__ts__RANAP__Reset(RANAP__Templates::ts__RanapCause__om__intervention(),
                                                      RANAP__IEs::CN__DomainIndicator::cs__domain)
                    .initiatingMessage()
                    .value__()
                    .reset(),
                out, "PER");
            return out;
          }};
}
