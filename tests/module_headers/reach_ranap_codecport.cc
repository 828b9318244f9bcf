// The module declares the unitdata request, its template and its module object.
#include "platform/RANAP/RANAP_CodecPort.hh"

#include "module_reach.hh"

ModuleReach reach_ranap_codecport() {
  (void)&RANAP__CodecPort::ts__RANAP__UNITDATA__req;
  return {"RANAP_CodecPort", &RANAP__CodecPort::module_object, &RANAP__CodecPort::RANAP__N__UNITDATA__req_descr_,
          nullptr, nullptr, nullptr};
}
