/*
 * Translates between the Iuh messages of the owning component and the SCTP primitives of the IP
 * test port. A send goes through Iuh__to__IPL4__Send and on to the provider class; a receipt goes
 * through IPL4__to__Iuh__RecvFrom and is queued only if that answers true. Both translators pair a
 * PPID with a message alternative, so a change to one needs its counterpart in the other. The
 * templates at the end build messages to send and patterns to receive.
 */
#include "Iuh_CodecPort.hh"

#include "HNBAP_Types.hh"
#include "RUA_Types.hh"
#include "kit/codec_port.hh"
#include "kit/hand_written_module.hh"

#include <string>

namespace Iuh__CodecPort {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x5f, 0x43, 0x6f, 0x64, 0x65,
                                                0x63, 0x50, 0x6f, 0x72, 0x74, 0x00, 0x01, 0x00};

namespace {

void log_dropped(const ASP__RecvFrom& in, const char* protocol, const std::string& reason) {
  TTCN_Logger::begin_event_log2str();
  in.connId().log();
  const std::string conn = (const char*)TTCN_Logger::end_event_log2str();
  kit::log_undecodable(std::string("Iuh: dropped a payload with the ") + protocol + " PPID on connection " + conn,
                       reason, in.msg());
}

}  // namespace

// get_default_destination is called for its check alone: the runtime raises an error unless the
// port has exactly one mapping or connection to use. The port must therefore be mapped before a
// control function asks for its provider.
PORT* Iuh__CODEC__PT::get_provider_port() {
  (void)get_default_destination();
  return this;
}

void Iuh__CODEC__PT::outgoing_send(const Iuh__Send& send_par) {
  ASP__Send asp;
  Iuh__to__IPL4__Send(send_par, asp);
  kit::log_dual_send(asp, "@IPL4asp_Types.ASP_Send");
  IPL4asp__PT__PROVIDER::outgoing_send(asp);
}

void Iuh__CODEC__PT::incoming_message(const ASP__RecvFrom& m) {
  Iuh__RecvFrom r;
  if (!IPL4__to__Iuh__RecvFrom(m, r)) return;
  // Logged before queueing, so the id is one past the current tail, the place this message is
  // about to take.
  kit::log_dual_receive(r, "@Iuh_CodecPort.Iuh_RecvFrom", msg_tail_count + 1);
  enqueue(r);
}

void Iuh__to__IPL4__Send(const Iuh__Send& in, ASP__Send& out) {
  int ppid = 0;
  if (in.is_bound() && in.msg().is_bound() && in.msg().get_selection() == Iuh__Types::Iuh__PDU_info::ALT_rua) {
    ppid = PPID_RUA;
    out.msg() = RUA__Types::enc__RUA__PDU(in.msg().rua());
  } else if (in.is_bound() && in.msg().is_bound() &&
             in.msg().get_selection() == Iuh__Types::Iuh__PDU_info::ALT_hnbap) {
    ppid = PPID_HNBAP;
    out.msg() = HNBAP__Types::enc__HNBAP__PDU(in.msg().hnbap());
  } else {
    // Neither PDU alternative is chosen: the octets go out unencoded and ppid keeps its initial 0.
    out.msg() = in.msg().payload();
  }
  out.connId() = in.connId();
  // The second pair of parentheses makes the optional proto present, and sctp() selects its
  // alternative. The fields without a value are set to omit explicitly, since a field left unset
  // would be unbound rather than absent.
  SctpTuple& sctp = out.proto()().sctp();
  sctp.sinfo__stream() = OMIT_VALUE;
  sctp.sinfo__ppid() = ppid;
  sctp.remSocks() = OMIT_VALUE;
  sctp.assocId() = OMIT_VALUE;
}

bool IPL4__to__Iuh__RecvFrom(const ASP__RecvFrom& in, Iuh__RecvFrom& out) {
  out.connId() = in.connId();
  out.remName() = in.remName();
  out.remPort() = in.remPort();
  out.locName() = in.locName();
  out.locPort() = in.locPort();
  // A PPID is an unsigned 32-bit number, so a peer's value above 2147483647 would not fit an int;
  // the wider type lets it fall through to the raw branch.
  const long long ppid = ((const INTEGER&)in.proto().sctp().sinfo__ppid()).get_long_long_val();
  std::string reason;
  if (ppid == PPID_RUA) {
    RUA__PDU__Descriptions::RUA__PDU pdu;
    // On failure the comma expression logs the reason and then yields false, so out keeps its
    // addresses but gets no msg, and incoming_message must not queue it.
    if (!kit::decode_payload(in.msg(), pdu, &RUA__PDU__Descriptions::RUA__PDU_decoder, "PER", reason))
      return log_dropped(in, "RUA", reason), false;
    out.msg().rua() = pdu;
  } else if (ppid == PPID_HNBAP) {
    HNBAP__PDU__Descriptions::HNBAP__PDU pdu;
    if (!kit::decode_payload(in.msg(), pdu, &HNBAP__PDU__Descriptions::HNBAP__PDU_decoder, "PER", reason))
      return log_dropped(in, "HNBAP", reason), false;
    out.msg().hnbap() = pdu;
  } else {
    out.msg().payload() = in.msg();
  }
  return true;
}

// The templates: any connection and addresses, the given payload.
Iuh__RecvFrom_template t__Iuh__RecvFrom(const Iuh__PDU_template& msg) {
  TTCN_Location current_location("Iuh_CodecPort", 0, TTCN_Location::LOCATION_TEMPLATE, "t_Iuh_RecvFrom");
  Iuh__RecvFrom_template t;
  t.connId() = ANY_VALUE;
  t.remName() = ANY_VALUE;
  t.remPort() = ANY_VALUE;
  t.locName() = ANY_VALUE;
  t.locPort() = ANY_VALUE;
  t.msg() = msg;
  return t;
}

Iuh__RecvFrom_template t__Iuh__RecvFrom__HNBAP(const HNBAP__PDU__Descriptions::HNBAP__PDU_template& hnbap_msg) {
  Iuh__PDU_template msg;
  // Assigning through hnbap() selects that alternative, so a RUA or raw message does not match,
  // whatever hnbap_msg allows.
  msg.hnbap() = hnbap_msg;
  return t__Iuh__RecvFrom(msg);
}

Iuh__RecvFrom_template t__Iuh__RecvFrom__RUA(const RUA__PDU__Descriptions::RUA__PDU_template& rua_msg) {
  Iuh__PDU_template msg;
  msg.rua() = rua_msg;
  return t__Iuh__RecvFrom(msg);
}

Iuh__Send_template t__Iuh__Send__HNBAP(const INTEGER_template& conn_id,
                                       const HNBAP__PDU__Descriptions::HNBAP__PDU_template& pdu) {
  TTCN_Location current_location("Iuh_CodecPort", 0, TTCN_Location::LOCATION_TEMPLATE, "t_Iuh_Send_HNBAP");
  Iuh__Send_template t;
  t.connId() = conn_id;
  // The alternative selected here decides the encoder and the PPID when the message reaches
  // Iuh__to__IPL4__Send.
  t.msg().hnbap() = pdu;
  return t;
}

Iuh__Send_template t__Iuh__Send__RUA(const INTEGER_template& conn_id,
                                     const RUA__PDU__Descriptions::RUA__PDU_template& pdu) {
  TTCN_Location current_location("Iuh_CodecPort", 0, TTCN_Location::LOCATION_TEMPLATE, "t_Iuh_Send_RUA");
  Iuh__Send_template t;
  t.connId() = conn_id;
  t.msg().rua() = pdu;
  return t;
}

KIT_MODULE_OBJECT("Iuh_CodecPort");

void pre_init_module() {
  // The casts to genericfunc_t drop the signatures, so the compiler cannot check a use by name
  // against a changed parameter list.
  kit::pre_init(module_object, {&IPL4asp__PortType::module_object, &Iuh__Types::module_object},
                {{"IPL4_to_Iuh_RecvFrom", (genericfunc_t)&IPL4__to__Iuh__RecvFrom},
                 {"Iuh_to_IPL4_Send", (genericfunc_t)&Iuh__to__IPL4__Send}});
}

void post_init_module() {
  kit::post_init(module_object, {&IPL4asp__PortType::module_object, &Iuh__Types::module_object});
}

}  // namespace Iuh__CodecPort
