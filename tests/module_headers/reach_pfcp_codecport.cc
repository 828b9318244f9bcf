// The codec port module declares its records, translations, template and module object.
#include "zuvoz/pfcp/PFCP_CodecPort.hh"

#include "module_reach.hh"

// Sends a 16-octet heartbeat through the decoder and then through the port's outgoing translation,
// expecting the same octets back. Its length field is 000c, or 12, as it leaves out the first four
// octets.
ModuleReach reach_pfcp_codecport() {
  return {"PFCP_CodecPort", &PFCP__CodecPort::module_object, &PFCP__CodecPort::PFCP__Peer_descr_, nullptr, nullptr, [] {
            const unsigned char heartbeat[] = {0x20, 0x01, 0x00, 0x0c, 0x00, 0x00, 0x01, 0x00,
                                               0x00, 0x60, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05};
            PFCP__CodecPort::PFCP__Unitdata ud;
            ud.peer() = PFCP__CodecPort::PFCP__Peer(1, "127.0.0.1", 8805);
            ud.pdu() = PFCP__Types::dec__PDU__PFCP(OCTETSTRING(sizeof heartbeat, heartbeat));
            IPL4asp__Types::ASP__SendTo out;
            PFCP__CodecPort::f__enc__pfcp__unitdata(ud, out);
            // Only the payload is returned, so the peer's values do not show in the compared
            // octets.
            return out.msg();
          }};
}
