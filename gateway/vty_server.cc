#include "vty_server.hh"

#include "log.hh"
#include "output_corruption.hh"

namespace gw {

namespace {

// RFC 854 and the options of RFC 857 (echo) and RFC 858 (suppress go-ahead).
constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr unsigned char OPT_ECHO = 1, OPT_SGA = 3;

std::string option(unsigned char verb, unsigned char opt) { return std::string{(char)IAC, (char)verb, (char)opt}; }

// A command line as the log shows it: printable, and not too long.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char ch : s.substr(0, 200)) out += (ch >= 32 && ch < 127) ? (char)ch : '.';
  return s.size() > 200 ? out + "..." : out;
}

}  // namespace

VtyServer::VtyServer(Gateway& g, VtyCommands::Role role, const std::string& key_prefix, int default_port,
                     const std::string& default_name)
    : g_(g),
      key_prefix_(key_prefix),
      unit_(key_prefix),
      default_port_(default_port),
      commands_(g.model, role, g.cfg.str(key_prefix + ".name", default_name)),
      server_(g.loop, unit_.c_str(),
              {[this](TcpServer::Id id) { opened(id); }, [this](TcpServer::Id id, std::string& in) { data(id, in); },
               [this](TcpServer::Id id) { conns_.erase(id); }}) {}

bool VtyServer::start(std::string& error) {
  commands_.attach(&g_);
  // The test aids that break the operator's interface on purpose: the gateway's VTY only.
  if (key_prefix_ == "vty") {
    if (g_.cfg.flag("fault.vty_number_out_of_range", false)) {
      commands_.show_number_out_of_range();
      GW_LOG(unit_.c_str(), "test aid fault.vty_number_out_of_range on: the running configuration shows X35 99999999999");
    }
    greeting_mangled_ = g_.cfg.flag("fault.telnet_greeting_mangled", false);
    if (greeting_mangled_)
      GW_LOG(unit_.c_str(), "test aid fault.telnet_greeting_mangled on: the first session's greeting is an endless "
                            "subnegotiation that hides its prompt");
  }
  const std::string ip = g_.cfg.str(key_prefix_ + ".bind", "127.0.0.1");
  if (!server_.listen(ip, (int)g_.cfg.num(key_prefix_ + ".port", default_port_), error)) return false;
  GW_LOG(unit_.c_str(), "listening on %s:%d", ip.c_str(), server_.port());
  return true;
}

void VtyServer::opened(TcpServer::Id id) {
  Conn& c = conns_[id];
  c.telnet.offered[OPT_ECHO] = c.telnet.offered[OPT_SGA] = true;
  // The mangled greeting opens a subnegotiation (terminal type) that never ends, so the client
  // never sees the prompt inside it; the session itself works.
  const std::string mangle = greeting_mangled_ ? std::string{(char)IAC, (char)SB, 24} + "\x01\x02garbage" : "";
  if (greeting_mangled_) GW_LOG(unit_.c_str(), "connection %llu: fault.telnet_greeting_mangled: greeting mangled",
                                (unsigned long long)id);
  greeting_mangled_ = false;
  server_.send(id, output_corruption().stream(GatewayInterface::VTY, option(WILL, OPT_ECHO) + option(WILL, OPT_SGA) +
                                                                         mangle + "\r\n" + commands_.prompt(c.session)));
}

void VtyServer::data(TcpServer::Id id, std::string& in) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return in.clear();
  size_t pos = 0;
  while (pos < in.size() && conns_.count(id)) {
    Conn& c = conns_[id];
    const unsigned char ch = in[pos];
    if (ch == IAC) {
      if (!telnet_command(id, c, in, pos)) break;
      continue;
    }
    ++pos;
    if (c.after_cr && (ch == '\n' || ch == '\0')) {
      c.after_cr = false;
      continue;
    }
    c.after_cr = ch == '\r';
    if (ch == '\r' || ch == '\n') {
      line_done(id, c);
      continue;
    }
    if (c.line.size() < max_line)
      c.line += (char)ch;
    else
      ++c.overlong;
  }
  in.erase(0, pos);
}

bool VtyServer::telnet_command(TcpServer::Id id, Conn& c, std::string& in, size_t& pos) {
  if (pos + 1 >= in.size()) return false;
  const unsigned char verb = in[pos + 1];
  if (verb == IAC) {  // a data octet 255
    pos += 2;
    if (c.line.size() < max_line) c.line += (char)IAC;
    return true;
  }
  if (verb == SB) {  // a subnegotiation we never asked for: skipped up to IAC SE
    const size_t end = in.find(std::string{(char)IAC, (char)SE}, pos + 2);
    if (end == std::string::npos) {
      if (in.size() - pos < max_line) return false;
      pos = in.size();  // an endless one is dropped whole
      return true;
    }
    pos = end + 2;
    return true;
  }
  if (verb < WILL) {  // NOP, GA, IP and the like: nothing to do
    pos += 2;
    return true;
  }
  if (pos + 2 >= in.size()) return false;
  const unsigned char opt = in[pos + 2];
  pos += 3;
  Telnet& t = c.telnet;
  const bool ours = opt == OPT_ECHO || opt == OPT_SGA;
  std::string reply;
  switch (verb) {
  case DO:
    if (!ours) {
      reply = option(WONT, opt);
    } else if (!t.will[opt]) {
      if (!t.offered[opt]) reply = option(WILL, opt);
      t.will[opt] = true;
    }
    t.offered[opt] = false;
    break;
  case DONT:
    if (t.will[opt]) reply = option(WONT, opt);
    t.will[opt] = t.offered[opt] = false;
    break;
  case WILL:  // the server wants nothing of the client
    reply = option(DONT, opt);
    break;
  default:  // WONT: the client does not do what it never was asked for
    break;
  }
  // last: a send may drop the connection, and `c` with it
  server_.send(id, output_corruption().stream(GatewayInterface::VTY, reply));
  return true;
}

void VtyServer::line_done(TcpServer::Id id, Conn& c) {
  std::string out;
  if (c.telnet.will[OPT_ECHO]) out += c.line + "\r\n";
  if (c.overlong) {
    GW_LOG(unit_.c_str(), "connection %llu: a line of %zu octets, not run", (unsigned long long)id,
           c.line.size() + c.overlong);
    out += "% Command too long (" + std::to_string(c.line.size() + c.overlong) + " octets), ignored.\r\n";
  } else {
    GW_LOG(unit_.c_str(), "connection %llu: %s", (unsigned long long)id, printable(c.line).c_str());
    out += commands_.run(c.session, c.line);
  }
  c.line.clear();
  c.overlong = 0;
  const bool close = c.session.close;
  if (!close) out += commands_.prompt(c.session);
  // last: a send may drop the connection, and `c` with it
  server_.send(id, output_corruption().stream(GatewayInterface::VTY, out));
  if (close) server_.close_after_output(id);
}

}  // namespace gw
