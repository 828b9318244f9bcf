// PFCP_CodecPort: the UDP codec port PFCP_PT under the PFCP emulation. It is the IP test port's
// provider and translates between its primitives and PFCP messages: an outgoing PFCP_Unitdata
// becomes one datagram (ASP_SendTo) to its peer holding the encoded PDU, every received datagram
// (ASP_RecvFrom) one PFCP_Unitdata with the sender as its peer. One datagram, one PFCP message.
//
// A datagram whose PFCP message does not decode (cut off, not PFCP at all) is logged with its
// octets and its sender and dropped: nothing a peer sends can raise an error in the component
// that owns the port.
#ifndef ZUVOZ_PFCP_PFCP_CODECPORT_HH
#define ZUVOZ_PFCP_PFCP_CODECPORT_HH

#include "kit/message_port.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "zuvoz/pfcp/PFCP_CodecPort_types.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

namespace PFCP__CodecPort {

using namespace IPL4asp__PortType;
using PFCP__Types::PDU__PFCP;
using PFCP__Types::PDU__PFCP_template;

class PFCP__PT : public kit::MessagePort<PFCP__PT, IPL4asp__PT__PROVIDER,
                                         kit::Messages<PFCP__Unitdata, ASP__ConnId__ReadyToRelease, PortEvent>,
                                         kit::Messages<PFCP__Unitdata>> {
public:
  using MessagePort::MessagePort;

  // The port is its own provider: the IP test port's control functions reach it through here.
  PORT* get_provider_port() override;

  // To the system: translated, then handed to the IP test port.
  void outgoing_send(const PFCP__Unitdata& send_par);

protected:
  void incoming_message(const ASP__RecvFrom& m) override;
  void incoming_message(const PortEvent& m) override { enqueue(m); }
  void incoming_message(const ASP__ConnId__ReadyToRelease& m) override { enqueue(m); }
};

// The translations, also registered by name. f_dec_pfcp_unitdata answers false (and logs the
// datagram) when its PFCP message does not decode; the peer is filled either way.
void f__enc__pfcp__unitdata(const PFCP__Unitdata& in, ASP__SendTo& out);
bool f__dec__pfcp__unitdata(const ASP__RecvFrom& in, PFCP__Unitdata& out);

// Any datagram from any peer whose PDU matches `pdu` (default: any PDU).
PFCP__Unitdata_template tr__PFCP__UD(const PDU__PFCP_template& pdu = PDU__PFCP_template(ANY_VALUE));

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace PFCP__CodecPort

#endif
