// The codec functions of a message type (`enc_<T>`, `dec_<T>`, `enc_<T>_fast`,
// `dec_<T>_backtrack`): a whole message into the octets of one datagram and back, with the RAW
// coding of its descriptor. Written once; a module's generated unit defines the four of each
// message type as calls of these and registers them by name.
//
// Each logs what it codes under the runtime's encoder and decoder debug class. The encoders and
// `dec_<T>` code under the runtime's default error behaviour (which they leave set, as the
// component's codec functions always have); `dec_<T>` then reports octets left after a
// successful decoding as extra data. `dec_<T>_backtrack` answers a failed decoding by its
// result instead: it codes with every error a warning and puts back the behaviour it found, so
// that later codings in the component fail as they should.
#ifndef KIT_MESSAGE_CODEC_HH
#define KIT_MESSAGE_CODEC_HH

#include "codec_base/descriptor.hh"

#include <TTCN3.hh>

namespace kit {
namespace message_codec {

// One event "<function>(): <what><name of the type, when given><value>".
template <class T>
void log_event(const char* function, const char* what, const char* type_name, const T& value) {
  if (!TTCN_Logger::log_this_event(TTCN_Logger::DEBUG_ENCDEC)) return;
  TTCN_Logger::begin_event(TTCN_Logger::DEBUG_ENCDEC);
  TTCN_Logger::log_event("%s(): %s", function, what);
  if (type_name) TTCN_Logger::log_event("%s: ", type_name);
  value.log();
  TTCN_Logger::end_event();
}

// The error behaviour of every kind, kept and put back when the scope ends.
class BehaviourKept {
public:
  BehaviourKept() {
    for (int i = 0; i < TTCN_EncDec::ET_ALL; ++i) kept_[i] = TTCN_EncDec::get_error_behavior((TTCN_EncDec::error_type_t)i);
  }
  ~BehaviourKept() {
    for (int i = 0; i < TTCN_EncDec::ET_ALL; ++i) TTCN_EncDec::set_error_behavior((TTCN_EncDec::error_type_t)i, kept_[i]);
  }
  BehaviourKept(const BehaviourKept&) = delete;
  BehaviourKept& operator=(const BehaviourKept&) = delete;

private:
  TTCN_EncDec::error_behavior_t kept_[TTCN_EncDec::ET_ALL];
};

template <class T>
void encode(const char* function, const T& value, const Descriptor& td, OCTETSTRING& out) {
  log_event(function, "Encoding ", td.name, value);
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
  TTCN_Buffer buf;
  value.encode(td, buf, TTCN_EncDec::CT_RAW);
  buf.get_string(out);
  log_event(function, "Stream after encoding: ", NULL, out);
}

// Decodes `stream` into `value`; when the decoding reported nothing, octets after the message
// are reported as extra data. Answers whether the decoding reported nothing.
template <class T>
bool decode(const char* function, const OCTETSTRING& stream, T& value, const Descriptor& td) {
  log_event(function, "Stream before decoding: ", NULL, stream);
  TTCN_EncDec::clear_error();
  TTCN_Buffer buf(stream);
  value.decode(td, buf, TTCN_EncDec::CT_RAW);
  log_event(function, "Decoded ", td.name, value);
  if (TTCN_EncDec::get_last_error_type() != TTCN_EncDec::ET_NONE) return false;
  if (buf.get_pos() < buf.get_len()) {
    buf.cut();
    OCTETSTRING rest;
    buf.get_string(rest);
    TTCN_Logger::begin_event_log2str();
    rest.log();
    const CHARSTRING text = TTCN_Logger::end_event_log2str();
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_EXTRA_DATA,
                                    "%s(): Data remained at the end of the stream after successful decoding: %s",
                                    function, (const char*)text);
  }
  return true;
}

template <class T>
OCTETSTRING enc(const char* function, const T& value, const Descriptor& td) {
  OCTETSTRING out;
  encode(function, value, td, out);
  return out;
}

template <class T>
T dec(const char* function, const OCTETSTRING& stream, const Descriptor& td) {
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
  T value;
  decode(function, stream, value, td);
  return value;
}

template <class T>
INTEGER dec_backtrack(const char* function, const OCTETSTRING& stream, T& value, const Descriptor& td) {
  const BehaviourKept kept;
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_WARNING);
  return decode(function, stream, value, td) ? 0 : 1;
}

}  // namespace message_codec
}  // namespace kit

#endif
