// A TCP listener on the event loop with buffered, non-blocking connections: what the VTY and
// CTRL units share. A unit sees each connection's input as it accumulates and takes what it can
// parse; the server writes what the unit queues as the peer accepts it. A peer that closes, or
// that does not read while more than `max_output` octets wait for it, is dropped, and the others
// are served on.
#pragma once

#include "event_loop.hh"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gw {

class TcpServer {
 public:
  using Id = uint64_t;
  struct Handlers {
    std::function<void(Id)> opened;
    // New input: `in` holds everything not yet taken; the handler erases what it took.
    std::function<void(Id, std::string& in)> data;
    std::function<void(Id)> closed;
  };

  TcpServer(EventLoop& loop, const char* unit, Handlers handlers);
  ~TcpServer();

  // Listens on ip:port (port 0: an ephemeral one); false with `error` when it cannot.
  bool listen(const std::string& ip, int port, std::string& error);
  int port() const { return port_; }

  void send(Id id, const std::string& octets);
  // Closes once what is queued has gone out.
  void close_after_output(Id id);
  size_t connections() const { return conns_.size(); }

  static constexpr size_t max_output = 1 << 20;

 private:
  struct Conn {
    int fd;
    std::string in, out;
    bool closing = false;
  };
  EventLoop& loop_;
  const char* unit_;
  Handlers h_;
  int listen_fd_ = -1;
  int port_ = 0;
  Id next_id_ = 1;
  std::map<Id, Conn> conns_;

  void accept_one();
  void on_event(Id id, short revents);
  void flush(Id id);
  void drop(Id id, const char* why);
  void rewatch(Id id);
};

}  // namespace gw
