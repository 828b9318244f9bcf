// What every codec port over the IP test port does the same way, whatever its protocol: decode
// a received payload without letting the codec raise an error into the component, log a payload
// that does not decode with its octets before dropping it, and log the translated primitives in
// the dual-port categories.
#ifndef KIT_CODEC_PORT_HH
#define KIT_CODEC_PORT_HH

#include <TTCN3.hh>

#include <string>

namespace kit {

// Every codec error class ignored for the scope's lifetime (the decoding reports it through the
// last error instead of raising it), and the behaviours restored after.
class CodecErrorsReported {
public:
  CodecErrorsReported() {
    for (int et = 0; et < TTCN_EncDec::ET_ALL; ++et) {
      saved_[et] = TTCN_EncDec::get_error_behavior((TTCN_EncDec::error_type_t)et);
      TTCN_EncDec::set_error_behavior((TTCN_EncDec::error_type_t)et, TTCN_EncDec::EB_IGNORE);
    }
  }
  ~CodecErrorsReported() {
    for (int et = 0; et < TTCN_EncDec::ET_ALL; ++et)
      TTCN_EncDec::set_error_behavior((TTCN_EncDec::error_type_t)et, saved_[et]);
  }
  CodecErrorsReported(const CodecErrorsReported&) = delete;
  CodecErrorsReported& operator=(const CodecErrorsReported&) = delete;

private:
  TTCN_EncDec::error_behavior_t saved_[TTCN_EncDec::ET_ALL];
};

// A type's decoder entry point: the octets (the rest written back), the value, the coding name.
template <class Pdu>
using DecoderEntry = INTEGER (*)(OCTETSTRING&, Pdu&, const UNIVERSAL_CHARSTRING&);

// One payload decoded as a whole PDU by the type's decoder entry point (octets after the PDU are
// not looked at); false, with the reason, when it is cut off or no PDU.
template <class Pdu>
bool decode_payload(const OCTETSTRING& payload, Pdu& pdu, DecoderEntry<Pdu> decoder, const char* coding,
                    std::string& reason) {
  CodecErrorsReported scope;
  OCTETSTRING rest(payload);
  const int result = (int)decoder(rest, pdu, UNIVERSAL_CHARSTRING(coding));
  if (result == 0 && pdu.is_bound()) return true;
  const char* text = TTCN_EncDec::get_error_str();
  reason = result == 2 ? "incomplete message" : "invalid message";
  if (text != NULL && *text != '\0') reason += std::string(": ") + text;
  return false;
}

// The warning for a dropped payload: "<what> that does not decode (<reason>): <octets>", where
// `what` says whose payload it was (protocol, connection, sender).
inline void log_undecodable(const std::string& what, const std::string& reason, const OCTETSTRING& payload) {
  TTCN_Logger::begin_event(TTCN_Logger::WARNING_UNQUALIFIED);
  TTCN_Logger::log_event_str(what.c_str());
  TTCN_Logger::log_event(" that does not decode (%s): ", reason.c_str());
  payload.log();
  TTCN_Logger::end_event();
}

// The translated primitive handed to the provider, in the dual-send category.
template <class Asp>
void log_dual_send(const Asp& asp, const char* asp_type_name) {
  if (!TTCN_Logger::log_this_event(TTCN_Logger::PORTEVENT_DUALSEND)) return;
  TTCN_Logger::begin_event(TTCN_Logger::PORTEVENT_DUALSEND, TRUE);
  asp.log();
  TTCN_Logger::log_dualport_map(FALSE, asp_type_name, TTCN_Logger::end_event_log2str(), 0);
}

// The translated message about to be queued as number `msg_number`, in the dual-receive category.
template <class Message>
void log_dual_receive(const Message& message, const char* type_name, int msg_number) {
  if (!TTCN_Logger::log_this_event(TTCN_Logger::PORTEVENT_DUALRECV)) return;
  TTCN_Logger::begin_event(TTCN_Logger::PORTEVENT_DUALRECV, TRUE);
  message.log();
  TTCN_Logger::log_dualport_map(TRUE, type_name, TTCN_Logger::end_event_log2str(), msg_number);
}

}  // namespace kit

#endif
