// A media gateway (MGCP over UDP) and a UPF (PFCP over UDP) that answer the gateway's call agent
// and PFCP client on the gateway's loop, recording every command they get. The MGW answers the
// first CRCX of a call with its RAN-side connection and the second with its CN-side one; the UPF
// accepts the association and every session, its access and core F-TEIDs numbered per session.
#pragma once

#include "event_loop.hh"
#include "pfcp_wire.hh"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace iu_test {

// A UDP socket on 127.0.0.1, any port, served by the loop.
class UdpPeer {
 public:
  explicit UdpPeer(gw::EventLoop& loop) : loop_(loop) {
    // Non-blocking is required: readable() reads until recvfrom fails, which on a blocking socket
    // would stall the loop and the gateway running on it.
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    addr_.sin_family = AF_INET;
    addr_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the kernel picks a free one; getsockname then writes it back
    // into addr_, where port() finds it.
    bind(fd_, (sockaddr*)&addr_, sizeof addr_);
    socklen_t len = sizeof addr_;
    getsockname(fd_, (sockaddr*)&addr_, &len);
    // The callback holds this, so the peer must stay at its address while it is watched.
    loop_.watch(fd_, POLLIN, [this](short) { readable(); });
  }
  virtual ~UdpPeer() {
    // Unwatch comes before close, so the loop never polls a descriptor number that is closed or
    // already reused. The loop must outlive the peer.
    loop_.unwatch(fd_);
    close(fd_);
  }
  int port() const { return ntohs(addr_.sin_port); }
  // Sees every datagram: sent (by the peer), from, to, payload.
  std::function<void(bool, const sockaddr_in&, const sockaddr_in&, const std::string&)> tap;

 protected:
  // Called from readable() on the loop, once for each datagram received.
  virtual void datagram(const std::string& in, const sockaddr_in& from) = 0;
  // Sends from the receiving socket, so the answer comes from the port the request went to.
  void send_to(const std::string& out, const sockaddr_in& to) {
    sendto(fd_, out.data(), out.size(), 0, (const sockaddr*)&to, sizeof to);
  }

 private:
  void readable() {
    // Larger than any UDP payload, so nothing is cut off.
    char buf[65536];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    // Drains the socket. A result of 0 is an empty datagram and is passed on; only a negative
    // result ends the loop. recvfrom overwrites len, hence the reset on every round.
    for (ssize_t n; (n = recvfrom(fd_, buf, sizeof buf, 0, (sockaddr*)&from, &len)) >= 0; len = sizeof from)
      datagram(std::string(buf, (size_t)n), from);
  }
  gw::EventLoop& loop_;
  int fd_ = -1;
  sockaddr_in addr_{};
};

class FakeMgw : public UdpPeer {
 public:
  // Fields that a command lacks stay empty or 0. has_sdp is set by the blank line after the
  // headers, whether or not anything follows it.
  struct Command {
    std::string verb, tid, endpoint, call, conn, sdp_ip;
    int sdp_port = 0;
    bool has_sdp = false;
  };
  std::vector<Command> got;
  bool silent = false;  // answers nothing
  // The MGW's RTP ends as its answers give them.
  std::string ran_ip = "127.0.0.7", cn_ip = "127.0.0.8", mdcx_ip = "127.0.0.7";
  int ran_port = 4002, cn_port = 4004;

  using UdpPeer::UdpPeer;
  // Counts distinct transactions, since a repeated tid is not recorded again.
  size_t count(const std::string& verb) const {
    size_t n = 0;
    for (const Command& c : got) n += c.verb == verb;
    return n;
  }

 protected:
  // Parses the command, records it, shows it to tap and then answers. Recording and tap come
  // before the silent check, so a silent MGW still shows what it was sent.
  void datagram(const std::string& in, const sockaddr_in& from) override {
    Command c;
    std::istringstream lines(in);
    std::string l;
    std::getline(lines, l);
    std::istringstream head(l);
    // Takes the first three words of the command line and ignores the protocol version after them.
    head >> c.verb >> c.tid >> c.endpoint;
    bool body = false;
    while (std::getline(lines, l)) {
      // getline splits at the line feed only; without this the carriage return would stay and the
      // blank line would not look empty.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (l.empty()) {
        body = c.has_sdp = true;
        continue;
      }
      // rfind with position 0 is a prefix test. Header lines count only before the blank line and
      // SDP lines only after it.
      if (!body && l.rfind("C: ", 0) == 0) c.call = l.substr(3);
      if (!body && l.rfind("I: ", 0) == 0) c.conn = l.substr(3);
      if (body && l.rfind("c=IN IP4 ", 0) == 0) c.sdp_ip = l.substr(9);
      // stoi stops at the first non-digit, so "m=audio 4002 RTP/AVP 96" gives 4002.
      if (body && l.rfind("m=audio ", 0) == 0) c.sdp_port = std::stoi(l.substr(8));
    }
    // A repetition of a command already recorded is answered again, not recorded twice.
    bool again = false;
    for (const Command& g : got) again |= g.tid == c.tid;
    if (!again) got.push_back(c);
    if (tap) tap(false, from, own(), in);
    if (silent) return;
    std::string answer;
    if (c.verb == "CRCX") {
      // The old count is tested: 0 for the first CRCX to arrive for a call, which gets the RAN
      // side, and 1 or more after that, which gets the CN side.
      const bool cn_side = crcx_of_call_[c.call]++ > 0;
      // Named once per call, so both of its connections share an endpoint; the first call gets
      // rtpbridge/1@mgw.
      if (!endpoint_of_call_.count(c.call)) endpoint_of_call_[c.call] = "rtpbridge/" + std::to_string(++endpoints_) + "@mgw";
      answer = "200 " + c.tid + " OK\r\nI: " + (cn_side ? "cn" : "ran") + c.call + "\r\nZ: " + endpoint_of_call_[c.call] +
               "\r\n\r\n" + sdp(cn_side ? cn_ip : ran_ip, cn_side ? cn_port : ran_port);
    } else if (c.verb == "MDCX") {
      // The connection id is echoed, and the address is mdcx_ip whichever side is modified.
      answer = "200 " + c.tid + " OK\r\nI: " + c.conn + "\r\n\r\n" + sdp(mdcx_ip, ran_port);
    } else if (c.verb == "DLCX") {
      answer = "250 " + c.tid + " OK\r\n";
    } else {
      answer = "510 " + c.tid + " not here\r\n";
    }
    send_to(answer, from);
    if (tap) tap(true, own(), from, answer);
  }

 private:
  static std::string sdp(const std::string& ip, int port) {
    return "v=0\r\no=- 1 1 IN IP4 " + ip + "\r\ns=-\r\nc=IN IP4 " + ip + "\r\nt=0 0\r\nm=audio " + std::to_string(port) +
           " RTP/AVP 96\r\na=rtpmap:96 VND.3GPP.IUFP/16000\r\n";
  }
  sockaddr_in own() const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)port());
    return a;
  }
  // Keyed by call id and not cleared by DLCX, so a call id used again continues its old count and
  // endpoint.
  std::map<std::string, int> crcx_of_call_;
  std::map<std::string, std::string> endpoint_of_call_;
  int endpoints_ = 0;
};

class FakeUpf : public UdpPeer {
 public:
  struct Request {
    uint8_t type = 0;
    uint64_t seid = 0;   // of the header
    std::string body;    // its IEs, as sent
  };
  std::vector<Request> got;  // session requests only
  bool associated = false;
  static constexpr const char* ACCESS_IP = "127.0.0.5";
  static constexpr const char* CORE_IP = "127.0.0.6";
  // The TEIDs of the n-th session (from 1): access 0x1000 * n + 1, core 0x1000 * n + 2.
  static uint32_t access_teid(int n) { return 0x1000u * (uint32_t)n + 1; }
  static uint32_t core_teid(int n) { return 0x1000u * (uint32_t)n + 2; }

  using UdpPeer::UdpPeer;
  // Unlike the MGW's count, this includes repeated requests, as nothing here compares sequence
  // numbers.
  size_t count(uint8_t type) const {
    size_t n = 0;
    for (const Request& r : got) n += r.type == type;
    return n;
  }

 protected:
  void datagram(const std::string& in, const sockaddr_in& from) override {
    namespace p = gw::pfcp;
    if (tap) tap(false, from, own(), in);
    p::Header h;
    std::string_view body;
    std::string error;
    // An unreadable header gets no answer, though tap has already seen the datagram.
    if (!p::read_header(in, h, body, error)) return;
    std::string ip;
    p::ipv4_octets("127.0.0.1", ip);
    const std::string node = p::ie(p::NODE_ID, p::node_id_value({false, ip}));
    const std::string accepted = p::ie(p::CAUSE, p::u8(p::REQUEST_ACCEPTED));
    // The same value in every answer, so the UPF never appears to have restarted.
    const std::string recovery = p::ie(p::RECOVERY_TIME_STAMP, p::u32(3900000000u));
    std::string answer;
    if (h.type == p::ASSOCIATION_SETUP_REQUEST) {
      associated = true;
      // Node messages carry no SEID, hence nullopt; the echoed sequence number ties the answer to
      // its request.
      answer = p::message({p::ASSOCIATION_SETUP_RESPONSE, std::nullopt, h.seq}, node + accepted + recovery);
    } else if (h.type == p::HEARTBEAT_REQUEST) {
      answer = p::message({p::HEARTBEAT_RESPONSE, std::nullopt, h.seq}, recovery);
    } else if (h.type == p::SESSION_ESTABLISHMENT_REQUEST) {
      // body is a view into the datagram, so it is copied to outlive this call.
      got.push_back({h.type, h.seid.value_or(0), std::string(body)});
      std::vector<p::Ie> ies;
      p::Fseid cp;
      // The response must be addressed to the SEID that the client chose, which is found in the
      // F-SEID IE of the request.
      if (p::read_ies(body, ies, error))
        for (const p::Ie& ie : ies)
          if (ie.type == p::F_SEID) p::read_fseid(ie.value, cp, error);
      const int n = ++sessions_;
      // The first session gets 0x5501. Later requests carry this SEID, and cp_of_up_ turns it back
      // into the client's.
      const uint64_t up_seid = 0x5500 + (uint64_t)n;
      cp_of_up_[up_seid] = cp.seid;
      std::string access, core;
      p::ipv4_octets(ACCESS_IP, access);
      p::ipv4_octets(CORE_IP, core);
      auto created = [](uint16_t pdr, uint32_t teid, const std::string& addr) {
        return p::ie(p::CREATED_PDR, p::ie(p::PDR_ID, p::u16(pdr)) + p::ie(p::F_TEID, p::fteid_value({false, teid, addr})));
      };
      // PDR 1 is taken as the access side and PDR 2 as the core side, without looking at the rules
      // requested. The first session gets TEIDs 0x1001 and 0x1002.
      answer = p::message({p::SESSION_ESTABLISHMENT_RESPONSE, cp.seid, h.seq},
                          node + accepted + p::ie(p::F_SEID, p::fseid_value({up_seid, ip})) +
                              created(1, access_teid(n), access) + created(2, core_teid(n), core));
    } else if (h.type == p::SESSION_MODIFICATION_REQUEST || h.type == p::SESSION_DELETION_REQUEST) {
      got.push_back({h.type, h.seid.value_or(0), std::string(body)});
      // In PFCP the response type is the request type plus one. A SEID not in the map is answered
      // with 0.
      answer = p::message({(uint8_t)(h.type + 1), cp_of_up_[h.seid.value_or(0)], h.seq}, accepted);
    } else {
      return;
    }
    send_to(answer, from);
    if (tap) tap(true, own(), from, answer);
  }

 private:
  sockaddr_in own() const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((uint16_t)port());
    return a;
  }
  int sessions_ = 0;
  std::map<uint64_t, uint64_t> cp_of_up_;
};

}  // namespace iu_test
