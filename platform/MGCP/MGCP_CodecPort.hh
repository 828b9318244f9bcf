// MGCP_CodecPort: the UDP codec port MGCP_CODEC_PT under the MGCP emulation. It is the IP test
// port's provider and translates between its primitives and MGCP messages: an outgoing
// MGCP_Unitdata becomes one datagram (ASP_SendTo) holding the message's text, every received
// datagram (ASP_RecvFrom) one MGCP_Unitdata with the sender as its peer.
//
// A datagram whose text does not decode (see MGCP_Types) is logged with the decoder's reason, its
// octets and its sender, and dropped: nothing a peer sends can raise an error in the component
// that owns the port.
#ifndef PLATFORM_MGCP_MGCP_CODECPORT_HH
#define PLATFORM_MGCP_MGCP_CODECPORT_HH

#include "kit/message_port.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "platform/MGCP/MGCP_CodecPort_types.hh"
#include "platform/MGCP/MGCP_Types.hh"

namespace MGCP__CodecPort {

using namespace IPL4asp__PortType;
using MGCP__Types::MgcpMessage;
using MGCP__Types::MgcpMessage_template;

class MGCP__CODEC__PT
    : public kit::MessagePort<MGCP__CODEC__PT, IPL4asp__PT__PROVIDER,
                              kit::Messages<MGCP__Unitdata, ASP__ConnId__ReadyToRelease, PortEvent>,
                              kit::Messages<MGCP__Unitdata>> {
public:
  using MessagePort::MessagePort;

  // The port is its own provider: the IP test port's control functions reach it through here.
  PORT* get_provider_port() override;

  void outgoing_send(const MGCP__Unitdata& send_par);

protected:
  void incoming_message(const ASP__RecvFrom& m) override;
  void incoming_message(const PortEvent& m) override { enqueue(m); }
  void incoming_message(const ASP__ConnId__ReadyToRelease& m) override { enqueue(m); }
};

// The translations, also registered by name. f_dec_mgcp_unitdata answers false (and logs the
// datagram) when its text does not decode; the peer is filled either way.
void f__enc__mgcp__unitdata(const MGCP__Unitdata& in, ASP__SendTo& out);
bool f__dec__mgcp__unitdata(const ASP__RecvFrom& in, MGCP__Unitdata& out);

// Any datagram from any peer whose message matches `msg` (default: any message).
MGCP__Unitdata_template tr__MGCP__UD(const MgcpMessage_template& msg = MgcpMessage_template(ANY_VALUE));

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace MGCP__CodecPort

#endif
