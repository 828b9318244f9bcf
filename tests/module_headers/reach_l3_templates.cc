// L3_Templates declares its templates, their defaults and its module object.
#include "platform/L3_Templates/L3_Templates.hh"

#include "module_reach.hh"

ModuleReach reach_l3_templates() {
  return {"L3_Templates", &L3__Templates::module_object, nullptr, nullptr, nullptr, [] {
            const unsigned char tmsi[] = {0, 0, 0, 1};
            return MobileL3__Types::enc__PDU__ML3__MS__NW(
                L3__Templates::ts__PAG__RESP(L3__Templates::ts__MI__TMSI__LV(OCTETSTRING(4, tmsi))).valueof());
          }};
}
