#include "RUA_Types.hh"

#include "kit/module_frame.hh"

#include <climits>

namespace RUA__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x52, 0x55, 0x41, 0x5f, 0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

TTCN_Module module_object("RUA_Types", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("RUA_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "RUA_Types");
  RUA__PDU__Descriptions::module_object.pre_init_module();
  module_object.add_function("enc_RUA_PDU", (genericfunc_t)&enc__RUA__PDU, NULL);
  module_object.add_function("dec_RUA_PDU", (genericfunc_t)&dec__RUA__PDU, NULL);
}

void post_init_module() {}

}  // namespace RUA__Types
