// Iuh_CodecPort_CtrlFunct: the IP test port's control functions for the Iuh codec port, which is
// its own provider.
#ifndef ZUVOZ_IUH_IUH_CODECPORT_CTRLFUNCT_HH
#define ZUVOZ_IUH_IUH_CODECPORT_CTRLFUNCT_HH

#include "zuvoz/iuh/Iuh_CodecPort.hh"

namespace Iuh__CodecPort__CtrlFunct {

using namespace Iuh__CodecPort;

Result f__IPL4__listen(Iuh__CODEC__PT& portRef, const HostName& locName, const PortNumber& locPort,
                       const ProtoTuple& proto, const OptionList& options = OptionList(NULL_VALUE));
Result f__IPL4__connect(Iuh__CODEC__PT& portRef, const HostName& remName, const PortNumber& remPort,
                        const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,
                        const ProtoTuple& proto, const OptionList& options = OptionList(NULL_VALUE));
Result f__IPL4__close(Iuh__CODEC__PT& portRef, const ConnectionId& connId, const ProtoTuple& proto);
Result f__IPL4__close(Iuh__CODEC__PT& portRef, const ConnectionId& connId);
Result f__IPL4__setUserData(Iuh__CODEC__PT& portRef, const ConnectionId& connId, const INTEGER& userData);
Result f__IPL4__getUserData(Iuh__CODEC__PT& portRef, const ConnectionId& connId, INTEGER& userData);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Iuh__CodecPort__CtrlFunct

#endif
