/*
 * Carries PFCP messages over UDP in both directions. A send is translated by f_enc_pfcp_unitdata
 * and passed to the provider base class; a received datagram goes through f_dec_pfcp_unitdata and
 * is enqueued only if that answers true. Neither translation keeps state between datagrams.
 */
#include "PFCP_CodecPort.hh"

#include "kit/codec_port.hh"
#include "kit/hand_written_module.hh"

#include <string>

namespace PFCP__CodecPort {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x50, 0x46, 0x43, 0x50, 0x5f, 0x43, 0x6f, 0x64,
                                                0x65, 0x63, 0x50, 0x6f, 0x72, 0x74, 0x00, 0x01};

PORT* PFCP__PT::get_provider_port() {
  (void)get_default_destination();
  return this;
}

void PFCP__PT::outgoing_send(const PFCP__Unitdata& send_par) {
  ASP__SendTo asp;
  f__enc__pfcp__unitdata(send_par, asp);
  kit::log_dual_send(asp, "@IPL4asp_Types.ASP_SendTo");
  // The qualified name is needed because this class's own outgoing_send hides the base's.
  IPL4asp__PT__PROVIDER::outgoing_send(asp);
}

void PFCP__PT::incoming_message(const ASP__RecvFrom& m) {
  PFCP__Unitdata ud;
  if (!f__dec__pfcp__unitdata(m, ud)) return;
  // Logged before enqueue, hence the + 1: with a tail count of 4 the log shows 5.
  kit::log_dual_receive(ud, "@PFCP_CodecPort.PFCP_Unitdata", msg_tail_count + 1);
  enqueue(ud);
}

void f__enc__pfcp__unitdata(const PFCP__Unitdata& in, ASP__SendTo& out) {
  TTCN_Location current_location("PFCP_CodecPort", 0, TTCN_Location::LOCATION_FUNCTION, "f_enc_pfcp_unitdata");
  out.connId() = in.peer().conn__id();
  out.remName() = in.peer().remote__name();
  out.remPort() = in.peer().remote__port();
  // proto is optional: the extra () makes it present, and the assignment selects udp in its union.
  out.proto()().udp() = NULL_VALUE;
  out.msg() = PFCP__Types::enc__PDU__PFCP(in.pdu());
}

bool f__dec__pfcp__unitdata(const ASP__RecvFrom& in, PFCP__Unitdata& out) {
  TTCN_Location current_location("PFCP_CodecPort", 0, TTCN_Location::LOCATION_FUNCTION, "f_dec_pfcp_unitdata");
  // Filled before decoding, because the drop message below logs the sender from out.peer().
  out.peer().conn__id() = in.connId();
  out.peer().remote__name() = in.remName();
  out.peer().remote__port() = in.remPort();
  std::string reason;
  if (kit::decode_payload(in.msg(), out.pdu(), &PFCP__Types::PDU__PFCP_decoder, "RAW", reason)) return true;
  TTCN_Logger::begin_event_log2str();
  out.peer().log();
  // Ends the capture begun above; the text is copied at once because the cast points into a
  // temporary.
  const std::string from = (const char*)TTCN_Logger::end_event_log2str();
  kit::log_undecodable("PFCP: dropped a datagram from " + from, reason, in.msg());
  return false;
}

PFCP__Unitdata_template tr__PFCP__UD(const PDU__PFCP_template& pdu) {
  TTCN_Location current_location("PFCP_CodecPort", 0, TTCN_Location::LOCATION_TEMPLATE, "tr_PFCP_UD");
  PFCP__Unitdata_template t;
  // A receiver that wants one sender must compare the peer itself, as from_gateway in
  // PFCP_Emulation does.
  t.peer() = ANY_VALUE;
  t.pdu() = pdu;
  return t;
}

KIT_MODULE_OBJECT("PFCP_CodecPort");

void pre_init_module() {
  // The casts erase the signatures, so a caller by name must cast back to the exact type.
  kit::pre_init(module_object, {&IPL4asp__PortType::module_object, &PFCP__Types::module_object},
                {{"f_enc_pfcp_unitdata", (genericfunc_t)&f__enc__pfcp__unitdata},
                 {"f_dec_pfcp_unitdata", (genericfunc_t)&f__dec__pfcp__unitdata}});
}

void post_init_module() {
  kit::post_init(module_object, {&IPL4asp__PortType::module_object, &PFCP__Types::module_object});
}

}  // namespace PFCP__CodecPort
