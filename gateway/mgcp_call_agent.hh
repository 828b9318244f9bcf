// The gateway's MGCP call agent (RFC 3435): it asks the media gateway for RTP endpoints on the
// RAB logic's behalf. CRCX on a wildcard endpoint with an SDP offer, MDCX with the peer's address,
// DLCX; each result (the MGW's answer, or a time-out) comes back once through the caller's
// callback. It writes and reads its MGCP and SDP text by hand.
//
// Transactions: ids unique per run (a counter from a random start, so that a restarted gateway
// does not meet the answers an MGW still keeps of the last run); a command is sent again while
// unanswered, after mgcp.retransmit_ms, doubling up to mgcp.retransmit_max_ms, with the same id
// (RFC 3435 section 3.5); a provisional answer (1xx) stops the repeats; without a final answer
// within mgcp.transaction_timeout_ms the caller is told of a time-out. Datagrams from anyone but
// the configured MGW, and answers to no outstanding transaction, are logged and dropped.
//
// Configuration keys (defaults): mgcp.local_ip (127.0.0.1), mgcp.local_port (2727; 0 takes any),
// mgcp.remote_ip (127.0.0.1), mgcp.remote_port (2427), mgcp.endpoint ("rtpbridge/*@mgw", the
// wildcard a CRCX asks on), mgcp.retransmit_ms (200), mgcp.retransmit_max_ms (4000),
// mgcp.transaction_timeout_ms (5000).
#pragma once

#include "config.hh"
#include "event_loop.hh"

#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace gw {

class MgcpCallAgent {
 public:
  struct Result {
    enum Kind { OK, ERROR, TIMEOUT } kind = TIMEOUT;
    int code = 0;              // the response code (200, 250, 4xx, 5xx); 0 for a time-out
    std::string comment;       // its commentary
    std::string endpoint;      // Z: of the answer, else the endpoint the command named
    std::string conn_id;       // I: of the answer, else the one the command named
    std::string rtp_ip;        // the MGW's RTP address from the answer's SDP (c= and m=), if any
    int rtp_port = 0;
  };
  using Callback = std::function<void(const Result&)>;
  // Sees every datagram sent and received (for captures): sent, local and remote address, text.
  using Tap = std::function<void(bool sent, const sockaddr_in& local, const sockaddr_in& remote, const std::string&)>;

  MgcpCallAgent(EventLoop& loop, const Config& cfg);
  ~MgcpCallAgent();
  MgcpCallAgent(const MgcpCallAgent&) = delete;
  MgcpCallAgent& operator=(const MgcpCallAgent&) = delete;

  // Opens the socket; false with `error` when it cannot.
  bool start(std::string& error);
  const sockaddr_in& local_address() const { return local_; }
  void set_tap(Tap tap) { tap_ = std::move(tap); }

  // A new call id (hexadecimal, unique per run).
  std::string new_call_id();

  // Each sends its command and answers its transaction id. A CRCX asks on the configured wildcard
  // endpoint unless given another; a CRCX or MDCX offers no SDP when `rtp_ip` is empty (no peer
  // known yet); a DLCX without `conn_id` deletes every connection of the call on the endpoint.
  uint32_t crcx(const std::string& call_id, const std::string& rtp_ip, int rtp_port, Callback cb,
                const std::string& endpoint = "");
  uint32_t mdcx(const std::string& endpoint, const std::string& call_id, const std::string& conn_id,
                const std::string& rtp_ip, int rtp_port, Callback cb);
  uint32_t dlcx(const std::string& endpoint, const std::string& call_id, const std::string& conn_id, Callback cb);

 private:
  struct Transaction {
    std::string text, endpoint, conn_id;
    Callback cb;
    std::chrono::milliseconds next_retransmit;
    EventLoop::TimerId retransmit_timer = 0, timeout_timer = 0;
  };

  uint32_t begin(const std::string& verb, const std::string& endpoint, const std::string& conn_id,
                 const std::string& params, const std::string& sdp, Callback cb);
  void send_text(const std::string& text);
  void arm_retransmit(uint32_t tid);
  void timed_out(uint32_t tid);
  void on_readable();
  void on_response(const std::string& text);
  void finish(std::map<uint32_t, Transaction>::iterator it, const Result& r);
  std::string sdp_offer(const std::string& rtp_ip, int rtp_port) const;

  EventLoop& loop_;
  int fd_ = -1;
  sockaddr_in local_{}, remote_{};
  std::string endpoint_;
  std::chrono::milliseconds retransmit_, retransmit_max_, timeout_;
  uint32_t next_tid_, next_call_;
  std::map<uint32_t, Transaction> pending_;
  Tap tap_;
};

// The MGW's RTP address in an SDP body (session or first medium's c= and the first m=);
// false when the body has none or is malformed.
bool mgcp_sdp_rtp_address(const std::string& sdp, std::string& ip, int& port);

}  // namespace gw
