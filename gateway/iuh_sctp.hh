// The Iuh SCTP server: libusrsctp without threads of its own, driven from the gateway's poll
// loop. Its lower layer is the gateway's own socket: a UDP socket for SCTP over UDP (RFC 6951,
// the suite's default stack) or a raw IP socket (plain SCTP on the wire; needs root or
// CAP_NET_RAW). Every peer association gets its own connection address (AF_CONN) in the stack,
// keyed by the peer's address, UDP port and SCTP port. Messages are handed up whole: the parts
// the stack delivers are joined until the end of the message (MSG_EOR).
#pragma once

#include "event_loop.hh"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct socket;

namespace gw::iuh {

struct SctpConfig {
  std::string address = "127.0.0.1";  // IPv4
  uint16_t port = 29169;              // the SCTP port HNBs connect to
  bool raw = false;                   // raw IP instead of UDP encapsulation
  uint16_t encaps_port = 9899;        // UDP port of the encapsulation; 0 takes a free one
  size_t max_message = 1u << 20;      // a longer message is dropped, the association kept
};

class SctpServer {
 public:
  struct Events {
    std::function<void(int assoc, const std::string& peer)> up;
    std::function<void(int assoc, uint32_t ppid, uint16_t stream, std::string&& message)> message;
    std::function<void(int assoc)> down;
  };

  SctpServer(EventLoop& loop, Events events);
  ~SctpServer();
  // Opens the lower-layer socket and listens; false with the reason when it cannot.
  bool start(const SctpConfig& config, std::string& error);
  // The UDP port of the encapsulation as bound (0 over raw IP).
  uint16_t encaps_port() const { return encaps_port_; }

  // Sends one message on stream 0; false (logged) when the association is gone or the stack
  // refuses it.
  bool send(int assoc, uint32_t ppid, const std::string& message);
  // Ends the association with an ABORT; `down` is not called for it.
  void abort(int assoc);

  struct Link;
  struct Association;

 private:
  EventLoop& loop_;
  Events events_;
  SctpConfig config_;
  int fd_ = -1;
  uint16_t encaps_port_ = 0;
  struct socket* listener_ = nullptr;
  int next_assoc_ = 1;
  std::map<std::tuple<uint32_t, uint16_t, uint16_t>, Link*> links_;  // peer address, UDP port, SCTP port
  std::map<int, std::unique_ptr<Association>> assocs_;
  bool ticking_ = false;
  uint64_t last_tick_ms_ = 0;

  void readable();
  void packet(const unsigned char* p, size_t n, uint32_t from_addr, uint16_t from_udp_port);
  void serve();
  void accept_all();
  void read_all(Association& a);
  void end(int assoc, bool report);
  void retire(Link* link);
  void tick();
  void arm_ticks();
};

}  // namespace gw::iuh
