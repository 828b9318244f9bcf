// The VTY: a telnet server (RFC 854) for the operator's command line. Each session starts in the
// view node with the prompt "<name>> ", answers every command line with its output and the next
// prompt; the commands are VtyCommands'. The server offers to echo and to suppress go-ahead and
// accepts a refusal; any other option is refused. A line longer than `max_line` is answered
// with an error and not run; garbage is an unknown command; a peer that closes mid-line is
// forgotten. The gateway runs two: its own ("vty.*" keys) and the STP's ("stp_vty.*").
#pragma once

#include "gateway.hh"
#include "tcp_server.hh"
#include "vty_commands.hh"

#include <map>
#include <memory>
#include <string>

namespace gw {

class VtyServer {
 public:
  // Reads "<prefix>.bind", "<prefix>.port" and "<prefix>.name" and listens; false with `error`.
  VtyServer(Gateway& g, VtyCommands::Role role, const std::string& key_prefix, int default_port,
            const std::string& default_name);
  bool start(std::string& error);
  int port() const { return server_.port(); }

  static constexpr size_t max_line = 4096;

 private:
  struct Telnet {
    bool will[256] = {};     // options we do
    bool offered[256] = {};  // options we offered and the peer has not answered yet
  };
  struct Conn {
    VtySession session;
    Telnet telnet;
    std::string line;
    size_t overlong = 0;  // octets of the current line beyond max_line
    bool after_cr = false;
  };

  Gateway& g_;
  std::string key_prefix_, unit_;
  int default_port_;
  VtyCommands commands_;
  TcpServer server_;
  std::map<TcpServer::Id, Conn> conns_;
  // Test aid fault.telnet_greeting_mangled: the next session's greeting is mangled (the first only).
  bool greeting_mangled_ = false;

  void opened(TcpServer::Id id);
  void data(TcpServer::Id id, std::string& in);
  // Consumes one telnet command at the start of `in` (which begins with IAC); false when it is
  // not complete yet.
  bool telnet_command(TcpServer::Id id, Conn& c, std::string& in, size_t& pos);
  void line_done(TcpServer::Id id, Conn& c);
};

}  // namespace gw
