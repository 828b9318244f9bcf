#include "DNS_Helpers.hh"

#include "kit/hand_written_module.hh"

namespace DNS__Helpers {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x44, 0x4e, 0x53, 0x5f, 0x48, 0x65, 0x6c, 0x70,
                                                0x65, 0x72, 0x73, 0x00, 0x00, 0x01, 0x00, 0x00};

KIT_MODULE_OBJECT("DNS_Helpers");

void pre_init_module() {}
void post_init_module() {}

}  // namespace DNS__Helpers
