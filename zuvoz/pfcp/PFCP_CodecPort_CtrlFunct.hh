// PFCP_CodecPort_CtrlFunct: the IP test port's control functions for the PFCP codec port, which is
// its own provider.
#ifndef ZUVOZ_PFCP_PFCP_CODECPORT_CTRLFUNCT_HH
#define ZUVOZ_PFCP_PFCP_CODECPORT_CTRLFUNCT_HH

#include "platform/IPL4asp/codec_port_ctrl.hh"
#include "zuvoz/pfcp/PFCP_CodecPort.hh"

namespace PFCP__CodecPort__CtrlFunct {

using namespace PFCP__CodecPort;

IPL4_CODEC_PORT_CTRL_DECLARATIONS(PFCP__PT);

}  // namespace PFCP__CodecPort__CtrlFunct

#endif
