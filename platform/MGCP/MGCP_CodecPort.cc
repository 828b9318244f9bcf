/*
 * Carries MGCP messages over the IP test port in both directions. Sending encodes a message into
 * one ASP_SendTo and passes it to the base provider; receiving decodes first and queues the result
 * only on success, so the component reads no half-decoded message. The peer (connection id, remote
 * name, remote port) is copied each way, which lets a receiver answer by reusing the peer it was
 * given.
 */
#include "MGCP_CodecPort.hh"

#include "kit/codec_port.hh"
#include "kit/hand_written_module.hh"

#include <string>

namespace MGCP__CodecPort {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x47, 0x43, 0x50, 0x5f, 0x43, 0x6f, 0x64,
                                                0x65, 0x63, 0x50, 0x6f, 0x72, 0x74, 0x00, 0x01};

PORT* MGCP__CODEC__PT::get_provider_port() {
  (void)get_default_destination();
  return this;
}

void MGCP__CODEC__PT::outgoing_send(const MGCP__Unitdata& send_par) {
  ASP__SendTo asp;
  f__enc__mgcp__unitdata(send_par, asp);
  kit::log_dual_send(asp, "@IPL4asp_Types.ASP_SendTo");
  IPL4asp__PT__PROVIDER::outgoing_send(asp);
}

void MGCP__CODEC__PT::incoming_message(const ASP__RecvFrom& m) {
  MGCP__Unitdata ud;
  if (!f__dec__mgcp__unitdata(m, ud)) return;
  // Logged before it is queued, hence the + 1: with a tail count of 4 this message is logged as
  // number 5.
  kit::log_dual_receive(ud, "@MGCP_CodecPort.MGCP_Unitdata", msg_tail_count + 1);
  enqueue(ud);
}

void f__enc__mgcp__unitdata(const MGCP__Unitdata& in, ASP__SendTo& out) {
  TTCN_Location current_location("MGCP_CodecPort", 0, TTCN_Location::LOCATION_FUNCTION, "f_enc_mgcp_unitdata");
  out.connId() = in.peer().conn__id();
  out.remName() = in.peer().remote__name();
  out.remPort() = in.peer().remote__port();
  out.proto()().udp() = NULL_VALUE;
  const std::string text = MGCP__Types::mgcp_encode(in.msg());
  // The length is passed explicitly, so the octets go out as encoded, even if one of them is zero.
  out.msg() = OCTETSTRING((int)text.size(), (const unsigned char*)text.data());
}

bool f__dec__mgcp__unitdata(const ASP__RecvFrom& in, MGCP__Unitdata& out) {
  TTCN_Location current_location("MGCP_CodecPort", 0, TTCN_Location::LOCATION_FUNCTION, "f_dec_mgcp_unitdata");
  // The peer is filled before decoding because the failure branch below logs it.
  out.peer().conn__id() = in.connId();
  out.peer().remote__name() = in.remName();
  out.peer().remote__port() = in.remPort();
  const OCTETSTRING& payload = in.msg();
  std::string error;
  if (MGCP__Types::mgcp_decode(std::string((const char*)(const unsigned char*)payload, payload.lengthof()), out.msg(),
                               error))
    return true;
  // Between these two calls the logger collects its output into a string, so they must stay paired
  // around the peer's log().
  TTCN_Logger::begin_event_log2str();
  out.peer().log();
  const std::string from = (const char*)TTCN_Logger::end_event_log2str();
  kit::log_undecodable("MGCP: dropped a datagram from " + from, "invalid message: " + error, payload);
  return false;
}

MGCP__Unitdata_template tr__MGCP__UD(const MgcpMessage_template& msg) {
  TTCN_Location current_location("MGCP_CodecPort", 0, TTCN_Location::LOCATION_TEMPLATE, "tr_MGCP_UD");
  MGCP__Unitdata_template t;
  t.peer() = ANY_VALUE;
  t.msg() = msg;
  return t;
}

KIT_MODULE_OBJECT("MGCP_CodecPort");

static const std::initializer_list<TTCN_Module*> imports = {&IPL4asp__PortType::module_object,
                                                            &MGCP__Types::module_object};

void pre_init_module() {
  kit::pre_init(module_object, imports,
                {{"f_enc_mgcp_unitdata", (genericfunc_t)&f__enc__mgcp__unitdata},
                 {"f_dec_mgcp_unitdata", (genericfunc_t)&f__dec__mgcp__unitdata}});
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace MGCP__CodecPort
