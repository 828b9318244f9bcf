#include "TELNETasp_PortType.hh"

#include "kit/hand_written_module.hh"
#include "platform/tcp_client/tcp_client.hh"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace TELNETasp__PortType {

static const unsigned char module_checksum[] = {0x54, 0x45, 0x4c, 0x4e, 0x45, 0x54, 0x61, 0x73,
                                                0x70, 0x5f, 0x50, 0x54, 0x00, 0x01, 0x00, 0x00};

namespace {

constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
// A line longer than this arrives in pieces of this length.
constexpr size_t MAX_LINE = 65536;

// A peer's octets as a log shows them.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char ch : s) out += ch >= 32 && ch < 127 ? (char)ch : '.';
  return out;
}

bool ends_with(const std::string& s, const char* tail) {
  const size_t n = strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

bool is_prompt(const std::string& prefix, const std::string& text) {
  if (!ends_with(text, "> ") && !ends_with(text, "# ")) return false;
  if (prefix.empty()) return text.size() > 2;
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = text.substr(prefix.size(), text.size() - prefix.size() - 2);
  return rest.empty() || (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')' &&
                          rest.find_first_of("()", 1) == rest.size() - 1);
}

TELNETasp__PT__PROVIDER::~TELNETasp__PT__PROVIDER() {
  if (fd_ >= 0) ::close(fd_);
}

void TELNETasp__PT__PROVIDER::set_parameter(const char* name, const char* value) {
  if (strcmp(name, "host") == 0) {
    host_ = value;
  } else if (strcmp(name, "port") == 0) {
    port_ = value;
  } else if (strcmp(name, "prompt") == 0) {
    prompt_ = value;
  } else if (strcmp(name, "connectTimeout") == 0) {
    connect_timeout_ = atof(value);
  } else {
    TTCN_warning("%s: unknown port parameter %s (ignored)", get_name(), name);
  }
}

// Nothing the peer does may raise inside the map: an error there leaves the main controller
// waiting for the map's end, and no later map of the port would return. A failed connection or
// greeting is kept as the port's failure; the map ends, and the first command fails with it.
void TELNETasp__PT__PROVIDER::user_map(const char* system_port) {
  failure_.clear();
  std::string error;  // the connect helper may leave a text here on success too
  fd_ = tcp_client::connect_to(host_, port_, connect_timeout_, error);
  if (fd_ < 0) {
    failure_ = "cannot connect to the command line at " + error;
    TTCN_warning("%s: %s", get_name(), failure_.c_str());
    return;
  }
  line_.clear();
  pending_.clear();
  after_cr_ = false;
  // The greeting, up to the first prompt, is the interface's and not an answer: it is read here
  // and not handed to the user, so that the first command's answer is the first the user sees.
  // One deadline for all of it: a peer that trickles octets without a prompt must not hold the
  // map for ever.
  greeting_ = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(connect_timeout_);
  std::string seen;
  while (greeting_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    char buf[4096];
    const ssize_t n = left.count() > 0 && poll(&p, 1, (int)left.count()) == 1 ? ::read(fd_, buf, sizeof buf) : -1;
    if (n <= 0) {
      char within[32];
      snprintf(within, sizeof within, "%g", connect_timeout_);
      failure_ = "no prompt from the command line at " + host_ + ":" + port_ + " within " + within + " s" +
                 (n == 0 ? " (the peer closed it)" : "") +
                 "; its greeting began: \"" + printable(seen) + "\"";
      TTCN_warning("%s: %s", get_name(), failure_.c_str());
      disconnect();
      return;
    }
    if (seen.size() < 80) seen.append(buf, std::min<size_t>(n, 80 - seen.size()));
    take(pending_ + std::string(buf, n));
  }
  Handler_Add_Fd_Read(fd_);
  TTCN_Logger::log(TTCN_Logger::PORTEVENT_UNQUALIFIED, "%s: connected to %s:%s", get_name(), host_.c_str(),
                   port_.c_str());
}

void TELNETasp__PT__PROVIDER::user_unmap(const char* system_port) {
  disconnect();
  failure_.clear();
}

void TELNETasp__PT__PROVIDER::disconnect() {
  if (fd_ < 0) return;
  if (!greeting_) Handler_Remove_Fd_Read(fd_);
  greeting_ = false;
  ::close(fd_);
  fd_ = -1;
}

void TELNETasp__PT__PROVIDER::outgoing_send(const CHARSTRING& command) {
  if (fd_ < 0) {
    TTCN_warning("%s: the command line is not connected; \"%s\" is not sent", get_name(), (const char*)command);
    return;
  }
  std::string out;
  for (unsigned char ch : std::string((const char*)command, command.lengthof())) {
    out += (char)ch;
    if (ch == IAC) out += (char)IAC;  // a data octet 255 goes doubled
  }
  out += "\r\n";
  std::string error;
  if (!tcp_client::write_all(fd_, out, error)) TTCN_warning("%s: sending failed: %s", get_name(), error.c_str());
}

void TELNETasp__PT__PROVIDER::Handle_Fd_Event_Readable(int fd) {
  // Everything there is: the runtime reports the socket once for what has arrived.
  for (;;) {
    char buf[16384];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    if (n <= 0) {
      failure_ = std::string("the peer closed the command line") + (n < 0 ? ": " : "") + (n < 0 ? strerror(errno) : "");
      TTCN_warning("%s: %s", get_name(), failure_.c_str());
      disconnect();
      return;
    }
    take(pending_ + std::string(buf, n));
  }
}

void TELNETasp__PT__PROVIDER::deliver() {
  if (!greeting_) incoming_message(CHARSTRING(line_.size(), line_.data()));
  line_.clear();
}

// The peer's octets: telnet commands answered, lines and prompts handed to the user.
void TELNETasp__PT__PROVIDER::take(const std::string& in) {
  pending_.clear();
  std::string reply;
  for (size_t i = 0; i < in.size(); ++i) {
    const unsigned char ch = in[i];
    if (ch == IAC) {
      if (i + 1 >= in.size()) {
        pending_ = in.substr(i);
        break;
      }
      const unsigned char verb = in[i + 1];
      if (verb == IAC) {
        line_ += (char)IAC;
        ++i;
      } else if (verb == SB) {
        const size_t end = in.find(std::string{(char)IAC, (char)SE}, i + 2);
        if (end == std::string::npos) {
          if (in.size() - i < MAX_LINE) pending_ = in.substr(i);
          break;
        }
        i = end + 1;
      } else if (verb >= WILL) {
        if (i + 2 >= in.size()) {
          pending_ = in.substr(i);
          break;
        }
        const unsigned char opt = in[i + 2];
        // Refused politely: the client does nothing and wants nothing (RFC 854); a refusal or
        // a withdrawal needs no answer.
        if (verb == WILL) reply += std::string{(char)IAC, (char)DONT, (char)opt};
        if (verb == DO) reply += std::string{(char)IAC, (char)WONT, (char)opt};
        i += 2;
      } else {
        ++i;  // NOP, GA, ...
      }
      continue;
    }
    if (after_cr_ && (ch == '\n' || ch == '\0')) {
      after_cr_ = false;
      continue;
    }
    after_cr_ = ch == '\r';
    if (ch == '\r' || ch == '\n') {
      deliver();
      continue;
    }
    line_ += (char)ch;
    if (line_.size() >= MAX_LINE) deliver();
  }
  if (!line_.empty() && is_prompt(greeting_ ? "" : prompt_, line_)) {
    const bool first = greeting_;
    greeting_ = false;
    if (first)
      line_.clear();
    else
      deliver();
  }
  std::string error;
  if (!reply.empty() && !tcp_client::write_all(fd_, reply, error))
    TTCN_warning("%s: answering the peer's options failed: %s", get_name(), error.c_str());
}

KIT_MODULE_OBJECT("TELNETasp_PortType");

void pre_init_module() { kit::pre_init(module_object, {}); }

void post_init_module() {}

}  // namespace TELNETasp__PortType
