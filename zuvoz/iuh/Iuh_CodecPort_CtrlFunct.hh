// Iuh_CodecPort_CtrlFunct: the IP test port's control functions for the Iuh codec port, which is
// its own provider.
#ifndef ZUVOZ_IUH_IUH_CODECPORT_CTRLFUNCT_HH
#define ZUVOZ_IUH_IUH_CODECPORT_CTRLFUNCT_HH

#include "platform/IPL4asp/codec_port_ctrl.hh"
#include "zuvoz/iuh/Iuh_CodecPort.hh"

namespace Iuh__CodecPort__CtrlFunct {

using namespace Iuh__CodecPort;

IPL4_CODEC_PORT_CTRL_DECLARATIONS(Iuh__CODEC__PT);

}  // namespace Iuh__CodecPort__CtrlFunct

#endif
