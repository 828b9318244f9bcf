// The IP test port's control functions, for any codec port that is its own provider (a
// kit::MessagePort over IPL4asp_PT_PROVIDER): listen, connect, close and the user data of a
// connection, each forwarded to the provider the runtime finds behind the port. A codec port's
// control-function module is these functions over its own port type: its header says
// IPL4_CODEC_PORT_CTRL_DECLARATIONS(Port), its unit IPL4_CODEC_PORT_CTRL_MODULE("Name", Port, codec
// port module object) after its checksum. It lives beside the port, not in the kit, because it
// names the port's own functions and types.
#ifndef PLATFORM_IPL4ASP_CODEC_PORT_CTRL_HH
#define PLATFORM_IPL4ASP_CODEC_PORT_CTRL_HH

#include "kit/hand_written_module.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"

// The control functions of a codec port module whose port type is `Port`, and its module hooks.
#define IPL4_CODEC_PORT_CTRL_DECLARATIONS(Port)                                                                     \
  Result f__IPL4__listen(Port& portRef, const HostName& locName, const PortNumber& locPort,                         \
                         const ProtoTuple& proto, const OptionList& options = OptionList(NULL_VALUE));              \
  Result f__IPL4__connect(Port& portRef, const HostName& remName, const PortNumber& remPort,                        \
                          const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,           \
                          const ProtoTuple& proto, const OptionList& options = OptionList(NULL_VALUE));             \
  Result f__IPL4__close(Port& portRef, const ConnectionId& connId, const ProtoTuple& proto);                        \
  Result f__IPL4__close(Port& portRef, const ConnectionId& connId);                                                 \
  Result f__IPL4__setUserData(Port& portRef, const ConnectionId& connId, const INTEGER& userData);                  \
  Result f__IPL4__getUserData(Port& portRef, const ConnectionId& connId, INTEGER& userData);                        \
  extern TTCN_Module module_object;                                                                                 \
  void pre_init_module();                                                                                           \
  void post_init_module()

// Their definitions, each forwarding to the provider, and the module `name` that registers them by
// name; it imports the codec port's module `codec_port_module` (a module object) only.
#define IPL4_CODEC_PORT_CTRL_MODULE(name, Port, codec_port_module)                                                  \
  Result f__IPL4__listen(Port& portRef, const HostName& locName, const PortNumber& locPort,                         \
                         const ProtoTuple& proto, const OptionList& options) {                                      \
    return ::ipl4::listen(portRef, locName, locPort, proto, options);                                               \
  }                                                                                                                 \
  Result f__IPL4__connect(Port& portRef, const HostName& remName, const PortNumber& remPort,                        \
                          const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,           \
                          const ProtoTuple& proto, const OptionList& options) {                                     \
    return ::ipl4::connect(portRef, remName, remPort, locName, locPort, connId, proto, options);                    \
  }                                                                                                                 \
  Result f__IPL4__close(Port& portRef, const ConnectionId& connId, const ProtoTuple& proto) {                       \
    return ::ipl4::close(portRef, connId, proto);                                                                   \
  }                                                                                                                 \
  Result f__IPL4__close(Port& portRef, const ConnectionId& connId) {                                                \
    return ::ipl4::close(portRef, connId, ::ipl4::unspecified_proto());                                             \
  }                                                                                                                 \
  Result f__IPL4__setUserData(Port& portRef, const ConnectionId& connId, const INTEGER& userData) {                 \
    return ::ipl4::set_user_data(portRef, connId, userData);                                                        \
  }                                                                                                                 \
  Result f__IPL4__getUserData(Port& portRef, const ConnectionId& connId, INTEGER& userData) {                       \
    return ::ipl4::get_user_data(portRef, connId, userData);                                                        \
  }                                                                                                                 \
  KIT_MODULE_OBJECT(name);                                                                                          \
  void pre_init_module() {                                                                                          \
    kit::pre_init(                                                                                                  \
        module_object, {&codec_port_module},                                                                        \
        {{"f_IPL4_listen", (genericfunc_t)(Result(*)(Port&, const HostName&, const PortNumber&, const ProtoTuple&,  \
                                                     const OptionList&))&f__IPL4__listen},                          \
         {"f_IPL4_connect",                                                                                         \
          (genericfunc_t)(Result(*)(Port&, const HostName&, const PortNumber&, const HostName&, const PortNumber&,  \
                                    const ConnectionId&, const ProtoTuple&, const OptionList&))&f__IPL4__connect},  \
         {"f_IPL4_close",                                                                                           \
          (genericfunc_t)(Result(*)(Port&, const ConnectionId&, const ProtoTuple&))&f__IPL4__close},                \
         {"f_IPL4_setUserData", (genericfunc_t)&f__IPL4__setUserData},                                              \
         {"f_IPL4_getUserData", (genericfunc_t)&f__IPL4__getUserData}});                                            \
  }                                                                                                                 \
  void post_init_module() { kit::post_init(module_object, {&codec_port_module}); }

namespace ipl4 {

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

}  // namespace ipl4

#endif
