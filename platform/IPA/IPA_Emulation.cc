/*
 * Runs a CTRL client over a TCP connection with IPA framing. Octets read from the socket are
 * collected in a buffer, cut into frames and queued as texts on the TCP port; main__client parses
 * each text and passes the message to the user port, and turns the user's messages back into texts
 * for the peer. Pings are answered inside the TCP port and do not reach the component. The port
 * must be mapped and connected before the relay loop starts.
 */
#include "IPA_Emulation.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/start_function.hh"
#include "kit/text.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/tcp_client/tcp_client.hh"

#include <sstream>

namespace IPA__Emulation {

using kit::cs;
using kit::str;

static const char module_name[] = "IPA_Emulation";
static const unsigned char module_checksum[] = {0x49, 0x50, 0x41, 0x5f, 0x45, 0x6d, 0x75, 0x6c,
                                                0x61, 0x74, 0x69, 0x6f, 0x6e, 0x00, 0x01, 0x00};

// The names given here must match those in init_system_port, which finds the ports by component
// type and port name.
IPA__CTRL__TCP__PT IPA__Emulation__CT_component_IPA__PORT("IPA_PORT");
IPA__CTRL__PT IPA__Emulation__CT_component_IPA__CTRL__PORT("IPA_CTRL_PORT");

namespace {

constexpr unsigned char STREAM_CCM = 0xfe, STREAM_EXT = 0xee, EXT_CTRL = 0x00;
constexpr unsigned char CCM_PING = 0x00, CCM_PONG = 0x01;


// Captures what the value's log() writes as a string, so that a text with unprintable characters
// shows up in the runtime's own notation. The std::string is built before the temporary holding
// the captured text goes away.
template <class V>
std::string text_of(const V& v) {
  TTCN_Logger::begin_event_log2str();
  v.log();
  return (const char*)TTCN_Logger::end_event_log2str();
}

void log_warning(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED, text.c_str()); }

}  // namespace

// --- CTRL texts ------------------------------------------------------------------------------

std::string ctrl_text(const CtrlMessage& msg) {
  // The inverse of ctrl_parse for the forms both know. A command's value is appended only when
  // present, so a GET ends with its variable: "GET 5 rate". A trap has no id of its own and is
  // written with 0.
  switch (msg.get_selection()) {
  case CtrlMessage_info::ALT_cmd: {
    const CtrlCommand& c = msg.cmd();
    std::string t = str(c.verb()) + " " + str(c.id()) + " " + str(c.variable());
    if (c.val().ispresent()) t += " " + str(c.val()());
    return t;
  }
  case CtrlMessage_info::ALT_resp: {
    const CtrlResponse& r = msg.resp();
    return str(r.verb()) + " " + str(r.id()) + " " + str(r.variable()) + " " + str(r.val());
  }
  case CtrlMessage_info::ALT_err:
    return "ERROR " + str(msg.err().id()) + " " + str(msg.err().reason());
  case CtrlMessage_info::ALT_trap:
    return "TRAP 0 " + str(msg.trap().variable()) + " " + str(msg.trap().val());
  default:
    TTCN_error("IPA_Emulation: an unbound CTRL message cannot be sent");
  }
}

// Returns false without touching msg when a verb is unknown or a needed word is absent. "SET_REPLY
// 7 name my cell" gives id 7, variable "name" and value "my cell", since only the first space of
// the rest separates.
bool ctrl_parse(const std::string& text, CtrlMessage& msg) {
  // "<verb> <id> <rest>": the variable is one word, the value (or an error's reason) the rest.
  const size_t s1 = text.find(' ');
  if (s1 == std::string::npos) return false;
  const size_t s2 = text.find(' ', s1 + 1);
  const std::string verb = text.substr(0, s1);
  const std::string id = text.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
  const std::string rest = s2 == std::string::npos ? "" : text.substr(s2 + 1);
  if (id.empty()) return false;
  // An error has no variable, so this case comes before the variable is split off; its reason may
  // be empty.
  if (verb == "ERROR") {
    msg.err() = CtrlError(cs(id), cs(rest));
    return true;
  }
  const size_t s3 = rest.find(' ');
  // With no space left, s3 is npos and substr takes the whole rest as the variable.
  const std::string variable = rest.substr(0, s3);
  const std::string value = s3 == std::string::npos ? "" : rest.substr(s3 + 1);
  if (variable.empty()) return false;
  if (verb == "GET_REPLY" || verb == "SET_REPLY") {
    msg.resp() = CtrlResponse(cs(verb), cs(id), cs(variable), cs(value));
    return true;
  }
  if (verb == "TRAP") {
    msg.trap() = CtrlTrap(cs(variable), cs(value));
    return true;
  }
  // The value starts as omitted and is set for SET alone, where it may be an empty string; text
  // behind the variable of a GET is not kept.
  if (verb == "GET" || verb == "SET") {
    CtrlCommand c(cs(verb), cs(id), cs(variable), OMIT_VALUE);
    if (verb == "SET") c.val() = cs(value);
    msg.cmd() = c;
    return true;
  }
  return false;
}

// --- The TCP side ------------------------------------------------------------------------------

IPA__CTRL__TCP__PT__PROVIDER::~IPA__CTRL__TCP__PT__PROVIDER() {
  if (fd_ >= 0) ::close(fd_);
}

// An earlier connection is dropped first and the input buffer emptied, so half a frame from the
// old stream cannot be joined to the new one. The descriptor is watched only once the connection
// stands.
bool IPA__CTRL__TCP__PT__PROVIDER::connect(const std::string& host, int port, double connect_timeout,
                                           std::string& error) {
  disconnect();
  fd_ = tcp_client::connect_to(host, std::to_string(port), connect_timeout, error);
  if (fd_ < 0) return false;
  in_.clear();
  Handler_Add_Fd_Read(fd_);
  return true;
}

void IPA__CTRL__TCP__PT__PROVIDER::user_unmap(const char*) { disconnect(); }

// May be called repeatedly: a negative fd_ means there is nothing to close. The handler is removed
// while the descriptor is still open, before its number can be used again.
void IPA__CTRL__TCP__PT__PROVIDER::disconnect() {
  if (fd_ < 0) return;
  Handler_Remove_Fd_Read(fd_);
  ::close(fd_);
  fd_ = -1;
}

// The length counts the payload but not the stream octet, high octet first: 300 octets give 01 2C.
// Only two octets are available for it, so callers must keep the payload within 65535. A closed
// connection or a failed write is logged and the frame is lost.
void IPA__CTRL__TCP__PT__PROVIDER::send_frame(unsigned char stream, const std::string& payload) {
  if (fd_ < 0) {
    log_warning(std::string(get_name()) + ": not connected; an IPA frame is not sent");
    return;
  }
  std::string f;
  f += (char)(payload.size() >> 8);
  f += (char)(payload.size() & 0xff);
  f += (char)stream;
  f += payload;
  std::string error;
  if (!tcp_client::write_all(fd_, f, error)) log_warning(std::string(get_name()) + ": sending failed: " + error);
}

void IPA__CTRL__TCP__PT__PROVIDER::outgoing_send(const CHARSTRING& text) {
  // The extension octet belongs to the payload and counts towards the limit, which leaves 65534
  // octets for the text.
  const std::string payload = std::string(1, (char)EXT_CTRL) + str(text);
  if (payload.size() > 0xffff) TTCN_error("%s: a CTRL command of %zu octets does not fit an IPA frame", get_name(), payload.size());
  send_frame(STREAM_EXT, payload);
}

void IPA__CTRL__TCP__PT__PROVIDER::Handle_Fd_Event_Readable(int fd) {
  // Everything there is: the runtime reports the socket once for what has arrived.
  for (;;) {
    char buf[16384];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    // Zero is the end of the stream, and other read errors end the connection too. Frames that
    // arrived in full before that are still handled below.
    if (n <= 0) {
      log_warning(std::string(get_name()) + ": the CTRL peer closed the connection");
      disconnect();
      break;
    }
    in_.append(buf, n);
  }
  size_t pos = 0;
  // A frame needs 3 header octets plus len more. Whatever is incomplete stays in in_ for the next
  // event: with 00 05 EE and two payload octets buffered, nothing is consumed.
  while (in_.size() - pos >= 3) {
    const size_t len = ((unsigned char)in_[pos] << 8) | (unsigned char)in_[pos + 1];
    const unsigned char stream = in_[pos + 2];
    if (in_.size() - pos - 3 < len) break;
    const std::string payload = in_.substr(pos + 3, len);
    pos += 3 + len;
    // The ping is answered from here, so it works even while the component is busy elsewhere in
    // its loop.
    if (stream == STREAM_CCM && payload.size() == 1 && (unsigned char)payload[0] == CCM_PING) {
      send_frame(STREAM_CCM, std::string(1, (char)CCM_PONG));
    } else if (stream == STREAM_EXT && !payload.empty() && (unsigned char)payload[0] == EXT_CTRL) {
      incoming_message(cs(payload.substr(1)));
    } else {
      log_warning(std::string(get_name()) + ": dropped an IPA frame of stream " + std::to_string(stream) + ", " +
                  std::to_string(len) + " octets");
    }
  }
  // Consumed frames are removed in one go after the loop, which keeps pos valid while frames are
  // being cut.
  in_.erase(0, pos);
}

// --- The component -------------------------------------------------------------------------------

void main__client(const CHARSTRING& remote_host, const INTEGER& remote_port) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main_client");
  IPA__CTRL__TCP__PT& IPA = IPA__Emulation__CT_component_IPA__PORT;
  IPA__CTRL__PT& CTRL = IPA__Emulation__CT_component_IPA__CTRL__PORT;
  Map_Params params(0);
  // The mapping to the system component is what allows IPA.send below to address SYSTEM_COMPREF.
  TTCN_Runtime::map_port(self, IPA.get_name(), SYSTEM_COMPREF, "IPA_CTRL", params);
  std::string error;
  if (!IPA.connect(str(remote_host), (int)remote_port, 5.0, error))
    Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL, cs("CTRL: cannot connect to " + error));
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("CTRL: connected to " + str(remote_host) + ":" +
                                                       std::to_string((int)remote_port)).c_str());
  const CHARSTRING_template any_text(ANY_VALUE);
  const CtrlMessage_template any_msg(ANY_VALUE);
  for (;;) {
    CHARSTRING text;
    CtrlMessage msg;
    // The result is the index of the alternative that was taken: 0 for a text from the peer, 1 for
    // a message from the user.
    const size_t taken = kit::alt("IPA_Emulation, the loop of main_client",
                                  {[&] { return IPA.receive(any_text, &text); },
                                   [&] { return CTRL.receive(any_msg, &msg); }});
    if (taken == 0) {
      CtrlMessage parsed;
      if (ctrl_parse(str(text), parsed))
        CTRL.send(parsed);
      else
        log_warning("IPA_Emulation: dropped a CTRL text that is no CTRL message: " + text_of(text));
    } else if (taken == 1) {
      // Checked before sending because send_frame merely logs a warning on a closed connection,
      // and the user would wait for a reply that cannot come.
      if (!IPA.connected())
        Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL,
                                   cs("CTRL: the connection is closed; cannot send " + ctrl_text(msg)));
      IPA.send(cs(ctrl_text(msg)), SYSTEM_COMPREF);
    }
  }
}

void start_main__client(const COMPONENT& c, const CHARSTRING& remote_host, const INTEGER& remote_port) {
  kit::start_on(c, module_name, "main_client", remote_host, remote_port);
}

// The types and their order must match the arguments start_main__client hands to kit::start_on.
// FALSE says that the function is not one of this module's.
static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "main_client") == 0)
    return kit::run_started<CHARSTRING, INTEGER>(
        function_name, buf, [](const CHARSTRING& h, const INTEGER& p) { main__client(h, p); });
  return FALSE;
}

// Activates both ports for this component type only; FALSE leaves other types alone.
static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "IPA_Emulation_CT") != 0) return FALSE;
  IPA__Emulation__CT_component_IPA__PORT.activate_port();
  IPA__Emulation__CT_component_IPA__CTRL__PORT.activate_port();
  return TRUE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"IPA_Emulation_CT", "IPA_PORT", IPA__Emulation__CT_component_IPA__PORT},
                                 {"IPA_Emulation_CT", "IPA_CTRL_PORT", IPA__Emulation__CT_component_IPA__CTRL__PORT}},
                                component_type, port_name);
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, init_system_port, start_ptc_function, NULL);

void pre_init_module() {
  // Both forms are registered under one name: the function itself and the one that starts it on
  // another component.
  kit::pre_init(module_object, {&Misc__Helpers::module_object},
                {{"main_client", (genericfunc_t)&main__client, (genericfunc_t)&start_main__client}});
}

void post_init_module() { kit::post_init(module_object, {&Misc__Helpers::module_object}); }

}  // namespace IPA__Emulation
