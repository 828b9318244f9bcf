#include "MTP3asp_Types.hh"

#include "kit/hand_written_module.hh"

namespace MTP3asp__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x54, 0x50, 0x33, 0x61, 0x73, 0x70, 0x5f,
                                                0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00};

KIT_MODULE_OBJECT("MTP3asp_Types");

void pre_init_module() { kit::pre_init(module_object, {}); }
void post_init_module() { kit::post_init(module_object, {}); }

}  // namespace MTP3asp__Types
