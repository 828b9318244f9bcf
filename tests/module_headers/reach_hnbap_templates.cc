// The templates module declares its templates, default-value objects and module object.
#include "zuvoz/iuh/HNBAP_Templates.hh"

#include "module_reach.hh"

ModuleReach reach_hnbap_templates() {
  return {"HNBAP_Templates", &HNBAP__Templates::module_object, &HNBAP__PDU__Descriptions::HNBAP__PDU_descr_, nullptr,
          nullptr, [] {
            OCTETSTRING out;
            HNBAP__PDU__Descriptions::HNBAP__PDU_encoder(HNBAP__Templates::ts__HNBAP__HNBRegisterAccept(23).valueof(),
                                                         out, "PER");
            return out;
          }};
}
