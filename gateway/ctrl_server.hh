// CTRL over IPA: the gateway's control interface for programs. Each IPA frame is a two-octet
// length (of what follows the stream identifier), a one-octet stream identifier and the payload;
// CTRL rides in the extension stream (0xEE) with the extension octet 0x00 first, its payload a
// text command: "GET <id> <variable>" is answered "GET_REPLY <id> <variable> <value>" or
// "ERROR <id> <reason>". The variables are the rate counters "rate_ctr.abs.<group>.<instance>.
// <counter>" of model.stats (groups "hnb", "msc", "sgsn"); an instance the gateway does not have
// is an error. IPA's own pings are answered; any other frame is logged and dropped.
#pragma once

#include "gateway.hh"
#include "tcp_server.hh"

#include <string>

namespace gw {

class CtrlServer {
 public:
  explicit CtrlServer(Gateway& g);
  // Reads "ctrl.bind" and "ctrl.port" and listens; false with `error`.
  bool start(std::string& error);
  int port() const { return server_.port(); }

  // The answer to one CTRL command text.
  std::string answer(const std::string& command) const;

 private:
  Gateway& g_;
  TcpServer server_;
  void data(TcpServer::Id id, std::string& in);
  bool read_counter(const std::string& variable, long& value) const;
};

}  // namespace gw
