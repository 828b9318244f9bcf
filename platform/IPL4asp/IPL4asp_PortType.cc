/*
 * Forwards the control functions of the IP test port to the provider's member functions and
 * registers the port type module with the runtime. The f__IPL4__PROVIDER__ functions take a
 * reference to the provider class, so a port derived from it can pass itself; the f__IPL4__
 * functions take IPL4asp__PT and go through them, which leaves one path to the provider. Arguments
 * and the Result pass through unchanged, and no connection state is held here. pre_init_module
 * publishes the f__IPL4__ functions under their TTCN-3 names.
 */
#include "IPL4asp_PortType.hh"

#include "kit/hand_written_module.hh"

namespace IPL4asp__PortType {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x50, 0x4c, 0x34, 0x61, 0x73, 0x70, 0x5f,
                                                0x50, 0x6f, 0x72, 0x74, 0x54, 0x00, 0x01, 0x00};

Result f__IPL4__PROVIDER__listen(IPL4asp__PT__PROVIDER& port, const HostName& locName, const PortNumber& locPort,
                                 const ProtoTuple& proto, const OptionList& options) {
  return port.listen(locName, locPort, proto, options);
}

// The remote end comes before the local one. Both ends have the same C++ types, so swapped
// arguments would still compile.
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

// userData is an output: the caller's variable goes by reference down to the provider, while the
// returned Result tells how the call went.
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

// Stands in for a default protocol argument. Assigning NULL_VALUE through unspecified() selects
// that alternative, so the provider gets a bound ProtoTuple; a freshly constructed one has no
// alternative selected.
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

KIT_MODULE_OBJECT("IPL4asp_PortType");

void pre_init_module() {
  // Each function is entered by name with its address cast to the generic pointer type.
  // f__IPL4__close is overloaded, so its address alone would be ambiguous: the inner cast picks
  // the form with three parameters. A changed signature there must be changed in the cast too.
  kit::pre_init(module_object, {&IPL4asp__Types::module_object},
                {{"f_IPL4_listen", (genericfunc_t)&f__IPL4__listen},
                 {"f_IPL4_connect", (genericfunc_t)&f__IPL4__connect},
                 {"f_IPL4_close",
                  (genericfunc_t)(Result(*)(IPL4asp__PT&, const ConnectionId&, const ProtoTuple&))&f__IPL4__close},
                 {"f_IPL4_setUserData", (genericfunc_t)&f__IPL4__setUserData},
                 {"f_IPL4_getUserData", (genericfunc_t)&f__IPL4__getUserData}});
}

void post_init_module() { kit::post_init(module_object, {&IPL4asp__Types::module_object}); }

}  // namespace IPL4asp__PortType
