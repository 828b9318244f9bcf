/*
 * Builds the template of a unitdata request from a called address, a calling address and a RANAP
 * PDU template, and gives the runtime that builder under its TTCN-3 name at pre-initialisation;
 * both start-up hooks pass on SCCPasp_Types as the module this one depends on.
 */
#include "RANAP_CodecPort.hh"

#include "kit/hand_written_module.hh"

namespace RANAP__CodecPort {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x52, 0x41, 0x4e, 0x41, 0x50, 0x5f, 0x43, 0x6f,
                                                0x64, 0x65, 0x63, 0x50, 0x6f, 0x72, 0x74, 0x01};

RANAP__N__UNITDATA__req_template ts__RANAP__UNITDATA__req(const SCCP__PAR__Address_template& called,
                                                          const SCCP__PAR__Address_template& calling,
                                                          const RANAP__PDU_template& data) {
  // Lives until the return, so an error raised while the fields are filled is reported with this
  // template's name.
  TTCN_Location current_location("RANAP_CodecPort", 0, TTCN_Location::LOCATION_TEMPLATE, "ts_RANAP_UNITDATA_req");
  RANAP__N__UNITDATA__req_template t;
  t.calledAddress() = called;
  t.callingAddress() = calling;
  t.userData() = data;
  return t;
}

KIT_MODULE_OBJECT("RANAP_CodecPort");

void pre_init_module() {
  kit::pre_init(module_object, {&SCCPasp__Types::module_object},
                {{"ts_RANAP_UNITDATA_req", (genericfunc_t)&ts__RANAP__UNITDATA__req}});
}

void post_init_module() { kit::post_init(module_object, {&SCCPasp__Types::module_object}); }

}  // namespace RANAP__CodecPort
