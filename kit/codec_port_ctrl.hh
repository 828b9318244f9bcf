// The IP test port's control functions, for any codec port that is its own provider (a
// kit::MessagePort over IPL4asp_PT_PROVIDER): listen, connect, close and the user data of a
// connection, each forwarded to the provider the runtime finds behind the port. A codec port's
// control-function module declares its functions with its own port type and forwards here.
#ifndef KIT_CODEC_PORT_CTRL_HH
#define KIT_CODEC_PORT_CTRL_HH

#include "platform/IPL4asp/IPL4asp_PortType.hh"

namespace kit::ipl4 {

using namespace IPL4asp__PortType;

// The provider behind the port (the port itself), found as the runtime finds it.
template <class Port>
IPL4asp__PT__PROVIDER& provider(Port& port) {
  return *static_cast<IPL4asp__PT__PROVIDER*>(port.get_provider_port());
}

template <class Port>
Result listen(Port& port, const HostName& locName, const PortNumber& locPort, const ProtoTuple& proto,
              const OptionList& options) {
  return f__IPL4__PROVIDER__listen(provider(port), locName, locPort, proto, options);
}

template <class Port>
Result connect(Port& port, const HostName& remName, const PortNumber& remPort, const HostName& locName,
               const PortNumber& locPort, const ConnectionId& connId, const ProtoTuple& proto,
               const OptionList& options) {
  return f__IPL4__PROVIDER__connect(provider(port), remName, remPort, locName, locPort, connId, proto, options);
}

template <class Port>
Result close(Port& port, const ConnectionId& connId, const ProtoTuple& proto) {
  return f__IPL4__PROVIDER__close(provider(port), connId, proto);
}

// The protocol a close without one names: any.
inline ProtoTuple unspecified_proto() {
  ProtoTuple unspecified;
  unspecified.unspecified() = NULL_VALUE;
  return unspecified;
}

template <class Port>
Result set_user_data(Port& port, const ConnectionId& connId, const INTEGER& userData) {
  return f__IPL4__PROVIDER__setUserData(provider(port), connId, userData);
}

template <class Port>
Result get_user_data(Port& port, const ConnectionId& connId, INTEGER& userData) {
  return f__IPL4__PROVIDER__getUserData(provider(port), connId, userData);
}

}  // namespace kit::ipl4

#endif
