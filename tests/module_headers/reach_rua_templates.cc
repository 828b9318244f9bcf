// The templates module declares its templates, default-value objects and module object.
#include "zuvoz/iuh/RUA_Templates.hh"

#include "module_reach.hh"

ModuleReach reach_rua_templates() {
  return {"RUA_Templates", &RUA__Templates::module_object, &RUA__PDU__Descriptions::RUA__PDU_descr_, nullptr,
          nullptr, [] {
            OCTETSTRING out;
            RUA__PDU__Descriptions::RUA__PDU_encoder(
                RUA__Templates::ts__RUA__ConnectionlessTransfer(OCTETSTRING(1, (const unsigned char*)"\xab")).valueof(),
                out, "PER");
            return out;
          }};
}
