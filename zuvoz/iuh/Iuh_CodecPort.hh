// Iuh_CodecPort: the SCTP codec port Iuh_CODEC_PT under the Iuh emulation. It is the IP test
// port's provider and translates between its primitives and Iuh messages: an outgoing Iuh_Send
// is encoded by its alternative (RUA with PPID 19, HNBAP with 20, raw octets with 0), a received
// message is decoded by its PPID (19 RUA, 20 HNBAP, any other kept as raw octets).
//
// A received HNBAP or RUA payload that does not decode (cut off, not a PDU at all) is logged
// with its octets and dropped: nothing a peer sends can raise an error in the component that
// owns the port.
#ifndef ZUVOZ_IUH_IUH_CODECPORT_HH
#define ZUVOZ_IUH_IUH_CODECPORT_HH

#include "kit/message_port.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "zuvoz/iuh/Iuh_CodecPort_types.hh"

namespace Iuh__CodecPort {

using namespace IPL4asp__PortType;
using Iuh__Types::Iuh__PDU;
using Iuh__Types::Iuh__PDU_template;

constexpr int PPID_RUA = 19, PPID_HNBAP = 20;

class Iuh__CODEC__PT
    : public kit::MessagePort<Iuh__CODEC__PT, IPL4asp__PT__PROVIDER,
                              kit::Messages<Iuh__RecvFrom, ASP__ConnId__ReadyToRelease, PortEvent>,
                              kit::Messages<Iuh__Send>> {
public:
  using MessagePort::MessagePort;

  // The port is its own provider: the IP test port's control functions reach it through here.
  PORT* get_provider_port() override;

  // To the system: translated, then handed to the IP test port.
  void outgoing_send(const Iuh__Send& send_par);

protected:
  void incoming_message(const ASP__RecvFrom& m) override;
  void incoming_message(const PortEvent& m) override { enqueue(m); }
  void incoming_message(const ASP__ConnId__ReadyToRelease& m) override { enqueue(m); }
};

// The translations, also registered by name. IPL4_to_Iuh_RecvFrom answers false (and logs the
// payload) when an HNBAP or RUA payload does not decode.
void Iuh__to__IPL4__Send(const Iuh__Send& in, ASP__Send& out);
bool IPL4__to__Iuh__RecvFrom(const ASP__RecvFrom& in, Iuh__RecvFrom& out);

// Any received message whose payload is `msg` (any addresses and connection).
Iuh__RecvFrom_template t__Iuh__RecvFrom(const Iuh__PDU_template& msg);
Iuh__RecvFrom_template t__Iuh__RecvFrom__HNBAP(
    const HNBAP__PDU__Descriptions::HNBAP__PDU_template& hnbap_msg =
        HNBAP__PDU__Descriptions::HNBAP__PDU_template(ANY_VALUE));
Iuh__RecvFrom_template t__Iuh__RecvFrom__RUA(
    const RUA__PDU__Descriptions::RUA__PDU_template& rua_msg = RUA__PDU__Descriptions::RUA__PDU_template(ANY_VALUE));
// The PDU to send on association `conn_id`.
Iuh__Send_template t__Iuh__Send__HNBAP(const INTEGER_template& conn_id,
                                       const HNBAP__PDU__Descriptions::HNBAP__PDU_template& pdu);
Iuh__Send_template t__Iuh__Send__RUA(const INTEGER_template& conn_id,
                                     const RUA__PDU__Descriptions::RUA__PDU_template& pdu);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Iuh__CodecPort

#endif
