// The gateway's SCTP: the one userspace stack (Debian's libusrsctp) of the process, run without
// threads of its own from the event loop, over one lower-layer socket that every SCTP server of
// the gateway (the Iuh side, the STP) shares: a UDP socket for SCTP over UDP (RFC 6951, the
// suite's default stack) or a raw IP socket (plain SCTP on the wire; needs root or CAP_NET_RAW).
// Each association has its own path (a link: the peer's address, UDP port and SCTP ports), made
// when the peer's INIT reaches a listening port; the stack's connection address (AF_CONN) is the
// link, and the stack calls nothing but a link's send.
//
// A server unit listens on an SCTP port and gets each association's arrival, every complete
// message (joined to its end, MSG_EOR; payload protocol id, stream) and the association's end,
// all on the loop's thread.
//
// Configuration keys (read by read_config):
//   sctp.address = 127.0.0.1   sctp.stack = usrsctp-udp | usrsctp-raw
//   sctp.udp_port = 9899 (0: a free one)   sctp.max_message = 1048576 (octets of one message)
#pragma once

#include "config.hh"
#include "event_loop.hh"

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct socket;  // libusrsctp's socket

namespace gw {

struct SctpConfig {
  std::string address = "127.0.0.1";  // IPv4
  bool raw = false;                   // raw IP instead of UDP encapsulation
  uint16_t udp_port = 9899;           // UDP port of the encapsulation; 0 takes a free one
  size_t max_message = 1u << 20;      // a longer message is dropped, the association kept
};

// The keys above; false with the reason for a value out of range.
bool read_config(const Config& cfg, SctpConfig& out, std::string& error);

class SctpStack {
 public:
  struct Server {
    virtual ~Server() = default;
    virtual void sctp_up(int assoc, const std::string& peer) = 0;
    virtual void sctp_message(int assoc, uint32_t ppid, uint16_t stream, const std::string& message) = 0;
    virtual void sctp_down(int assoc) = 0;
  };

  explicit SctpStack(EventLoop& loop);
  ~SctpStack();

  // Opens the lower-layer socket and starts the stack; false with the reason when it cannot.
  bool start(const SctpConfig& config, std::string& error);
  // The UDP port of the encapsulation as bound (0 over raw IP).
  uint16_t encaps_port() const { return udp_port_; }
  // "usrsctp-udp" or "usrsctp-raw".
  const char* stack_name() const { return config_.raw ? "usrsctp-raw" : "usrsctp-udp"; }

  bool listen(uint16_t sctp_port, Server* server, std::string& error);
  // An association of our own to SCTP port `sctp_port` of the peer whose UDP encapsulation port
  // is `host`:`udp_port`, on a UDP socket of its own (over UDP only: the tests' emulated peers);
  // `server` hears sctp_up once it is up (or sctp_down when it fails). The association's id, or
  // -1 with the reason.
  int connect(const std::string& host, uint16_t udp_port, uint16_t sctp_port, Server* server, std::string& error);
  // Sends one message; false (logged) when the association is gone or the stack refuses it.
  bool send(int assoc, uint32_t ppid, uint16_t stream, const std::string& message);
  // Ends the association (with an ABORT when `abort`); its server hears no sctp_down for it.
  void close(int assoc, bool abort);
  // The streams the peer accepted towards it (1 when unknown).
  uint16_t out_streams(int assoc) const;

  // Sees every SCTP packet (without its UDP or IP header) of the shared socket as it arrives or
  // leaves, with the peer's IPv4 address and whether it is outgoing: for captures.
  using Tap = std::function<void(bool outgoing, uint32_t peer_ipv4, uint32_t own_ipv4, const std::string& packet)>;
  void set_tap(Tap tap) { tap_ = std::move(tap); }

  struct Link;         // one peer's path
  struct Association;  // one association's socket and reading state

 private:
  EventLoop& loop_;
  SctpConfig config_;
  int fd_ = -1;  // the shared lower-layer socket
  uint16_t udp_port_ = 0;
  uint32_t own_ipv4_ = 0;
  std::map<uint16_t, std::pair<struct socket*, Server*>> listeners_;
  std::map<int, std::unique_ptr<Association>> assocs_;
  std::map<std::string, std::unique_ptr<Link>> links_;  // by path; a retired link under a name of its own
  int next_assoc_ = 1;
  uint64_t next_retired_ = 1;
  uint64_t last_tick_ms_ = 0;
  Tap tap_;

  void readable();
  void packet(const unsigned char* p, size_t n, const sockaddr_in& from);
  void client_readable(Link* link);
  void serve();
  void accept_new();
  void read_association(int id);
  void retire(Link* link);
  void tick();
  void schedule_tick();
  void forget_link_later(const std::string& key);
  friend int sctp_stack_output(void*, void*, size_t, uint8_t, uint8_t);
};

}  // namespace gw
