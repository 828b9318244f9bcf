#include "DNS_Helpers.hh"

#include "kit/module_frame.hh"

#include <climits>

namespace DNS__Helpers {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x44, 0x4e, 0x53, 0x5f, 0x48, 0x65, 0x6c, 0x70,
                                                0x65, 0x72, 0x73, 0x00, 0x00, 0x01, 0x00, 0x00};

TTCN_Module module_object("DNS_Helpers", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {}
void post_init_module() {}

}  // namespace DNS__Helpers
