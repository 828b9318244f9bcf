#include "MGCP_CodecPort_CtrlFunct.hh"

namespace MGCP__CodecPort__CtrlFunct {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x47, 0x43, 0x50, 0x5f, 0x43, 0x74, 0x72,
                                                0x6c, 0x46, 0x75, 0x6e, 0x63, 0x74, 0x00, 0x01};

IPL4_CODEC_PORT_CTRL_MODULE("MGCP_CodecPort_CtrlFunct", MGCP__CODEC__PT, MGCP__CodecPort::module_object)

}  // namespace MGCP__CodecPort__CtrlFunct
