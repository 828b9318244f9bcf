// PFCP_CodecPort_CtrlFunct: the IP test port's control functions for the PFCP codec port, which is
// its own provider.
#ifndef ZUVOZ_PFCP_PFCP_CODECPORT_CTRLFUNCT_HH
#define ZUVOZ_PFCP_PFCP_CODECPORT_CTRLFUNCT_HH

#include "zuvoz/pfcp/PFCP_CodecPort.hh"

namespace PFCP__CodecPort__CtrlFunct {

using namespace PFCP__CodecPort;

Result f__IPL4__listen(PFCP__PT& portRef, const HostName& locName, const PortNumber& locPort,
                       const ProtoTuple& proto, const OptionList& options = OptionList(NULL_VALUE));
Result f__IPL4__connect(PFCP__PT& portRef, const HostName& remName, const PortNumber& remPort,
                        const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,
                        const ProtoTuple& proto, const OptionList& options = OptionList(NULL_VALUE));
Result f__IPL4__close(PFCP__PT& portRef, const ConnectionId& connId, const ProtoTuple& proto);
Result f__IPL4__close(PFCP__PT& portRef, const ConnectionId& connId);
Result f__IPL4__setUserData(PFCP__PT& portRef, const ConnectionId& connId, const INTEGER& userData);
Result f__IPL4__getUserData(PFCP__PT& portRef, const ConnectionId& connId, INTEGER& userData);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace PFCP__CodecPort__CtrlFunct

#endif
