// IPL4asp_PortType: the IP test port's own port type IPL4asp_PT (a component maps it to the
// system and speaks the primitives of IPL4asp_Types directly) and the control functions.
// The provider underneath is IPL4asp_PT_PROVIDER; codec ports over it call the f_IPL4_PROVIDER_*
// functions with themselves.
#ifndef PLATFORM_IPL4ASP_IPL4ASP_PORTTYPE_HH
#define PLATFORM_IPL4ASP_IPL4ASP_PORTTYPE_HH

#include "IPL4asp_PT_PROVIDER.hh"
#include "kit/message_port.hh"

namespace IPL4asp__PortType {

class IPL4asp__PT
    : public kit::MessagePort<IPL4asp__PT, IPL4asp__PT__PROVIDER,
                              kit::Messages<ASP__RecvFrom, PortEvent, ASP__ConnId__ReadyToRelease>,
                              kit::Messages<ASP__Send, ASP__SendTo>> {
public:
  using MessagePort::MessagePort;

protected:
  // The provider's arrivals come from the system.
  void incoming_message(const ASP__RecvFrom& m) override { enqueue(m); }
  void incoming_message(const PortEvent& m) override { enqueue(m); }
  void incoming_message(const ASP__ConnId__ReadyToRelease& m) override { enqueue(m); }
};

// The control functions, for any port whose provider is the IP test port.
Result f__IPL4__PROVIDER__listen(IPL4asp__PT__PROVIDER& port, const HostName& locName, const PortNumber& locPort,
                                 const ProtoTuple& proto, const OptionList& options);
Result f__IPL4__PROVIDER__connect(IPL4asp__PT__PROVIDER& port, const HostName& remName, const PortNumber& remPort,
                                  const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,
                                  const ProtoTuple& proto, const OptionList& options);
Result f__IPL4__PROVIDER__close(IPL4asp__PT__PROVIDER& port, const ConnectionId& connId, const ProtoTuple& proto);
Result f__IPL4__PROVIDER__setUserData(IPL4asp__PT__PROVIDER& port, const ConnectionId& connId, const INTEGER& userData);
Result f__IPL4__PROVIDER__getUserData(IPL4asp__PT__PROVIDER& port, const ConnectionId& connId, INTEGER& userData);

// The same for this module's port type (the option list defaults to the empty list, the
// protocol of close to unspecified).
Result f__IPL4__listen(IPL4asp__PT& port, const HostName& locName, const PortNumber& locPort, const ProtoTuple& proto,
                       const OptionList& options = OptionList(NULL_VALUE));
Result f__IPL4__connect(IPL4asp__PT& port, const HostName& remName, const PortNumber& remPort, const HostName& locName,
                        const PortNumber& locPort, const ConnectionId& connId, const ProtoTuple& proto,
                        const OptionList& options = OptionList(NULL_VALUE));
Result f__IPL4__close(IPL4asp__PT& port, const ConnectionId& connId, const ProtoTuple& proto);
Result f__IPL4__close(IPL4asp__PT& port, const ConnectionId& connId);
Result f__IPL4__setUserData(IPL4asp__PT& port, const ConnectionId& connId, const INTEGER& userData);
Result f__IPL4__getUserData(IPL4asp__PT& port, const ConnectionId& connId, INTEGER& userData);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace IPL4asp__PortType

#endif
