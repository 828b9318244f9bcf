/*
 * Lets the Iuh codec port be controlled like the IP test port itself: each wrapper passes its port
 * and arguments to the shared kit::ipl4 helper and returns that helper's Result. The wrappers keep
 * no state; the connection id in a Result is what the caller holds on to for later calls. The
 * module object ties in the init functions, which initialise Iuh_CodecPort first and register the
 * wrappers by name.
 */
#include "Iuh_CodecPort_CtrlFunct.hh"

#include "kit/codec_port_ctrl.hh"
#include "kit/module_frame.hh"

#include <climits>

namespace Iuh__CodecPort__CtrlFunct {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x5f, 0x43, 0x74, 0x72, 0x6c,
                                                0x46, 0x75, 0x6e, 0x63, 0x74, 0x00, 0x01, 0x00};

Result f__IPL4__listen(Iuh__CODEC__PT& portRef, const HostName& locName, const PortNumber& locPort,
                       const ProtoTuple& proto, const OptionList& options) {
  return kit::ipl4::listen(portRef, locName, locPort, proto, options);
}

// The remote address comes before the local one. Both pairs have the same types, so swapped
// arguments would still compile.
Result f__IPL4__connect(Iuh__CODEC__PT& portRef, const HostName& remName, const PortNumber& remPort,
                        const HostName& locName, const PortNumber& locPort, const ConnectionId& connId,
                        const ProtoTuple& proto, const OptionList& options) {
  return kit::ipl4::connect(portRef, remName, remPort, locName, locPort, connId, proto, options);
}

Result f__IPL4__close(Iuh__CODEC__PT& portRef, const ConnectionId& connId, const ProtoTuple& proto) {
  return kit::ipl4::close(portRef, connId, proto);
}

// Without a protocol argument the helper gets the unspecified protocol value in its place.
Result f__IPL4__close(Iuh__CODEC__PT& portRef, const ConnectionId& connId) {
  return kit::ipl4::close(portRef, connId, kit::ipl4::unspecified_proto());
}

Result f__IPL4__setUserData(Iuh__CODEC__PT& portRef, const ConnectionId& connId, const INTEGER& userData) {
  return kit::ipl4::set_user_data(portRef, connId, userData);
}

// userData is an output: the helper gets the caller's variable by reference, while the Result
// reports on the call.
Result f__IPL4__getUserData(Iuh__CODEC__PT& portRef, const ConnectionId& connId, INTEGER& userData) {
  return kit::ipl4::get_user_data(portRef, connId, userData);
}

// The runtime reaches both init functions through this object, which runs each of them once even
// when several modules import this one.
TTCN_Module module_object("Iuh_CodecPort_CtrlFunct", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0,
                          UINT_MAX, UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL,
                          NULL, NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("Iuh_CodecPort_CtrlFunct", 0, TTCN_Location::LOCATION_UNKNOWN,
                                 "Iuh_CodecPort_CtrlFunct");
  // The imported module comes first, so its functions and port are set up before this module adds
  // its own.
  Iuh__CodecPort::module_object.pre_init_module();
  module_object.add_function("f_IPL4_listen", (genericfunc_t)(Result(*)(Iuh__CODEC__PT&, const HostName&,
                             const PortNumber&, const ProtoTuple&, const OptionList&))&f__IPL4__listen, NULL);
  module_object.add_function("f_IPL4_connect", (genericfunc_t)(Result(*)(Iuh__CODEC__PT&, const HostName&,
                             const PortNumber&, const HostName&, const PortNumber&, const ConnectionId&,
                             const ProtoTuple&, const OptionList&))&f__IPL4__connect, NULL);
  // f__IPL4__close is overloaded, so the cast to the full signature is needed to pick one; the
  // name stands for the form with a protocol argument.
  module_object.add_function("f_IPL4_close",
                             (genericfunc_t)(Result(*)(Iuh__CODEC__PT&, const ConnectionId&, const ProtoTuple&))
                                 &f__IPL4__close, NULL);
  // The last argument is the start entry. NULL means that the function can be called by name but
  // not started on another component.
  module_object.add_function("f_IPL4_setUserData", (genericfunc_t)&f__IPL4__setUserData, NULL);
  module_object.add_function("f_IPL4_getUserData", (genericfunc_t)&f__IPL4__getUserData, NULL);
}

void post_init_module() {
  TTCN_Location current_location("Iuh_CodecPort_CtrlFunct", 0, TTCN_Location::LOCATION_UNKNOWN,
                                 "Iuh_CodecPort_CtrlFunct");
  // This module has no constants or templates of its own to complete, so only the import is
  // post-initialised.
  Iuh__CodecPort::module_object.post_init_module();
}

}  // namespace Iuh__CodecPort__CtrlFunct
