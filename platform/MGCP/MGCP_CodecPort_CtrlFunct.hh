// MGCP_CodecPort_CtrlFunct: the IP test port's control functions for the MGCP codec port, which
// is its own provider.
#ifndef PLATFORM_MGCP_MGCP_CODECPORT_CTRLFUNCT_HH
#define PLATFORM_MGCP_MGCP_CODECPORT_CTRLFUNCT_HH

#include "platform/IPL4asp/codec_port_ctrl.hh"
#include "platform/MGCP/MGCP_CodecPort.hh"

namespace MGCP__CodecPort__CtrlFunct {

using namespace MGCP__CodecPort;

IPL4_CODEC_PORT_CTRL_DECLARATIONS(MGCP__CODEC__PT);

}  // namespace MGCP__CodecPort__CtrlFunct

#endif
