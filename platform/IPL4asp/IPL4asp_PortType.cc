#include "IPL4asp_PortType.hh"

#include "kit/module_frame.hh"

#include <climits>

namespace IPL4asp__PortType {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x50, 0x4c, 0x34, 0x61, 0x73, 0x70, 0x5f,
                                                0x50, 0x6f, 0x72, 0x74, 0x54, 0x00, 0x01, 0x00};

Result f__IPL4__PROVIDER__listen(IPL4asp__PT__PROVIDER& port, const HostName& locName, const PortNumber& locPort,
                                 const ProtoTuple& proto, const OptionList& options) {
  return port.listen(locName, locPort, proto, options);
}

Result f__IPL4__PROVIDER__connect(IPL4asp__PT__PROVIDER& port, const HostName& remName, const PortNumber& remPort,
                                  const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,
                                  const ProtoTuple& proto, const OptionList& options) {
  return port.connect(remName, remPort, locName, locPort, connId, proto, options);
}

Result f__IPL4__PROVIDER__close(IPL4asp__PT__PROVIDER& port, const ConnectionId& connId, const ProtoTuple& proto) {
  return port.close(connId, proto);
}

Result f__IPL4__PROVIDER__setUserData(IPL4asp__PT__PROVIDER& port, const ConnectionId& connId, const INTEGER& userData) {
  return port.set_user_data(connId, userData);
}

Result f__IPL4__PROVIDER__getUserData(IPL4asp__PT__PROVIDER& port, const ConnectionId& connId, INTEGER& userData) {
  return port.get_user_data(connId, userData);
}

Result f__IPL4__listen(IPL4asp__PT& port, const HostName& locName, const PortNumber& locPort, const ProtoTuple& proto,
                       const OptionList& options) {
  return f__IPL4__PROVIDER__listen(port, locName, locPort, proto, options);
}

Result f__IPL4__connect(IPL4asp__PT& port, const HostName& remName, const PortNumber& remPort, const HostName& locName,
                        const PortNumber& locPort, const ConnectionId& connId, const ProtoTuple& proto,
                        const OptionList& options) {
  return f__IPL4__PROVIDER__connect(port, remName, remPort, locName, locPort, connId, proto, options);
}

Result f__IPL4__close(IPL4asp__PT& port, const ConnectionId& connId, const ProtoTuple& proto) {
  return f__IPL4__PROVIDER__close(port, connId, proto);
}

Result f__IPL4__close(IPL4asp__PT& port, const ConnectionId& connId) {
  ProtoTuple unspecified;
  unspecified.unspecified() = NULL_VALUE;
  return f__IPL4__PROVIDER__close(port, connId, unspecified);
}

Result f__IPL4__setUserData(IPL4asp__PT& port, const ConnectionId& connId, const INTEGER& userData) {
  return f__IPL4__PROVIDER__setUserData(port, connId, userData);
}

Result f__IPL4__getUserData(IPL4asp__PT& port, const ConnectionId& connId, INTEGER& userData) {
  return f__IPL4__PROVIDER__getUserData(port, connId, userData);
}

TTCN_Module module_object("IPL4asp_PortType", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0,
                          UINT_MAX, UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL,
                          NULL, NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("IPL4asp_PortType", 0, TTCN_Location::LOCATION_UNKNOWN, "IPL4asp_PortType");
  IPL4asp__Types::module_object.pre_init_module();
  module_object.add_function("f_IPL4_listen", (genericfunc_t)&f__IPL4__listen, NULL);
  module_object.add_function("f_IPL4_connect", (genericfunc_t)&f__IPL4__connect, NULL);
  module_object.add_function("f_IPL4_close",
                             (genericfunc_t)(Result(*)(IPL4asp__PT&, const ConnectionId&, const ProtoTuple&))&f__IPL4__close,
                             NULL);
  module_object.add_function("f_IPL4_setUserData", (genericfunc_t)&f__IPL4__setUserData, NULL);
  module_object.add_function("f_IPL4_getUserData", (genericfunc_t)&f__IPL4__getUserData, NULL);
}

void post_init_module() {
  TTCN_Location current_location("IPL4asp_PortType", 0, TTCN_Location::LOCATION_UNKNOWN, "IPL4asp_PortType");
  IPL4asp__Types::module_object.post_init_module();
}

}  // namespace IPL4asp__PortType
