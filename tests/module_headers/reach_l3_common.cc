// L3_Common declares f_RAI and its module object.
#include "platform/L3_Common/L3_Common.hh"

#include "module_reach.hh"

// The area code 2a2a and the routing code 17 differ, so returning rac shows that f__RAI put its
// last argument in that field.
ModuleReach reach_l3_common() {
  return {"L3_Common", &L3__Common::module_object, nullptr, nullptr, nullptr, [] {
            const unsigned char lac[] = {0x2a, 0x2a}, rac[] = {0x17};
            return L3__Common::f__RAI(str2hex("001"), str2hex("01"), OCTETSTRING(2, lac), OCTETSTRING(1, rac)).rac();
          }};
}
