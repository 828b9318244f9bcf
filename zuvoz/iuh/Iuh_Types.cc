#include "Iuh_Types.hh"

#include "HNBAP_Types.hh"
#include "RUA_Types.hh"

#include <climits>

namespace Iuh__Types {

UNIVERSAL_CHARSTRING Iuh__PDU_hnbap_default_coding(""), Iuh__PDU_rua_default_coding("");

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x5f, 0x54, 0x79, 0x70, 0x65,
                                                0x73, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

TTCN_Module module_object("Iuh_Types", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("Iuh_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "Iuh_Types");
  HNBAP__Types::module_object.pre_init_module();
  RUA__Types::module_object.pre_init_module();
}

void post_init_module() {
  TTCN_Location current_location("Iuh_Types", 0, TTCN_Location::LOCATION_UNKNOWN, "Iuh_Types");
  HNBAP__Types::module_object.post_init_module();
  RUA__Types::module_object.post_init_module();
}

}  // namespace Iuh__Types
