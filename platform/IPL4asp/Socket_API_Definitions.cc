#include "Socket_API_Definitions.hh"

#include "kit/hand_written_module.hh"

namespace Socket__API__Definitions {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x53, 0x6f, 0x63, 0x6b, 0x65, 0x74, 0x5f, 0x41,
                                                0x50, 0x49, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

// The types have no codings: a descriptor carries the name only.
#define SAD_DESCR(id, name) \
  const kit::Descriptor id##_descr_ = {                                                          \
      {"@Socket_API_Definitions." name, NULL, NULL, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE}, \
      NULL};
SAD_DESCR(Socket, "Socket")
SAD_DESCR(UdpTuple, "UdpTuple")
SAD_DESCR(SctpTuple, "SctpTuple")
SAD_DESCR(UnspecifiedTuple, "UnspecifiedTuple")
SAD_DESCR(ProtoTuple, "ProtoTuple")
SAD_DESCR(PortError, "PortError")
SAD_DESCR(Result, "Result")
SAD_DESCR(SAC__STATE, "SAC_STATE")
SAD_DESCR(SPC__STATE, "SPC_STATE")
SAD_DESCR(SctpAssocChange, "SctpAssocChange")
SAD_DESCR(SctpPeerAddrChange, "SctpPeerAddrChange")
SAD_DESCR(SctpEvent, "SctpEvent")
SAD_DESCR(ConnectionOpenedEvent, "ConnectionOpenedEvent")
SAD_DESCR(PortEvent, "PortEvent")
const kit::Descriptor SocketList_descr_ = {{"@Socket_API_Definitions.SocketList", NULL, NULL, NULL, NULL, NULL, NULL,
                                            &Socket_descr_, TTCN_Typedescriptor_t::DONTCARE},
                                           NULL};
#undef SAD_DESCR

KIT_UNBOUND_ELEM(SocketList_info);

KIT_MODULE_OBJECT("Socket_API_Definitions");

// The module imports nothing and has no constants, parameters or functions.
void pre_init_module() { kit::pre_init(module_object, {}); }

void post_init_module() { kit::post_init(module_object, {}); }

}  // namespace Socket__API__Definitions
