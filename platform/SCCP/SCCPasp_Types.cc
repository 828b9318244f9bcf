#include "SCCPasp_Types.hh"

#include "kit/hand_written_module.hh"

namespace SCCPasp__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x53, 0x43, 0x43, 0x50, 0x61, 0x73, 0x70, 0x5f,
                                                0x54, 0x79, 0x70, 0x65, 0x73, 0x00, 0x01, 0x00};

KIT_MODULE_OBJECT("SCCPasp_Types");

void pre_init_module() { kit::pre_init(module_object, {}); }
void post_init_module() { kit::post_init(module_object, {}); }

}  // namespace SCCPasp__Types
