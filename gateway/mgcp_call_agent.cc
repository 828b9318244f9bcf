/*
 * Sends MGCP commands to one media gateway over UDP and reports the outcome of each through its
 * callback, driven by the event loop. crcx(), mdcx() and dlcx() compose the parameters and pass
 * them to begin(), which records a transaction in pending_ under its id, sends it and starts its
 * timers. Either on_response() or timed_out() ends the transaction through finish(). start() has
 * to succeed first, because it opens the socket that commands are sent on.
 */
#include "mgcp_call_agent.hh"

#include "log.hh"
#include "output_corruption.hh"
#include "udp_endpoint.hh"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

namespace gw {

namespace {

constexpr const char* UNIT = "mgcp";
constexpr uint32_t MAX_TRANS_ID = 999999999;  // nine digits (RFC 3435 section 3.2.1.2)

// The lines of a text, each without its end (CR LF or LF).
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The first line of a datagram, printable, for the log.
std::string first_line(const std::string& text) {
  std::string l = text.substr(0, text.find_first_of("\r\n"));
  // Octets above 0x7e become dots whether char is signed (they are negative) or unsigned.
  for (char& c : l)
    if (c < 0x20 || c > 0x7e) c = '.';
  return l;
}

// An empty string is refused too, as the number conversions behind this check would throw on it.
bool digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

// Takes the first c= line and the first m= line with a nonzero port, in either order; both are
// needed. "m=audio 4000/2 ..." gives port 4000. A c= line that is not IN IP4 fails the whole body.
// On false, ip and port may be partly set.
bool mgcp_sdp_rtp_address(const std::string& sdp, std::string& ip, int& port) {
  ip.clear();
  port = 0;
  for (const std::string& l : lines_of(sdp)) {
    std::istringstream f(l.size() > 2 ? l.substr(2) : "");
    if (l.rfind("c=", 0) == 0 && ip.empty()) {
      std::string net, type, addr;
      if (!(f >> net >> type >> addr) || net != "IN" || type != "IP4") return false;
      ip = addr;
    } else if (l.rfind("m=", 0) == 0 && port == 0) {
      std::string media, p;
      if (!(f >> media >> p) || !digits(p.substr(0, p.find('/'))) || p.size() > 11) return false;
      port = std::stoi(p.substr(0, p.find('/')));
    }
  }
  sockaddr_in check;
  return port > 0 && port <= 65535 && ipv4_address(ip, 0, check);
}

MgcpCallAgent::MgcpCallAgent(EventLoop& loop, const Config& cfg)
    : loop_(loop),
      endpoint_(cfg.str("mgcp.endpoint", "rtpbridge/*@mgw")),
      retransmit_(cfg.num("mgcp.retransmit_ms", 200)),
      retransmit_max_(cfg.num("mgcp.retransmit_max_ms", 4000)),
      timeout_(cfg.num("mgcp.transaction_timeout_ms", 5000)) {
  // The results are not looked at here; start() inspects the stored addresses and reports bad
  // ones.
  ipv4_address(cfg.str("mgcp.local_ip", "127.0.0.1"), cfg.num("mgcp.local_port", 2727), local_);
  ipv4_address(cfg.str("mgcp.remote_ip", "127.0.0.1"), cfg.num("mgcp.remote_port", 2427), remote_);
  std::random_device rd;
  // Starts between 1 and 100000000, within the nine digits allowed. The random start makes it
  // unlikely that a restarted process reuses an id the gateway still remembers and would answer as
  // a repeat.
  next_tid_ = 1 + rd() % 100000000;
  next_call_ = rd();
}

MgcpCallAgent::~MgcpCallAgent() {
  // The timers capture `this`, so they must not outlive the object. Callbacks of outstanding
  // transactions are dropped without being called.
  for (auto& [tid, t] : pending_) {
    loop_.cancel(t.retransmit_timer);
    loop_.cancel(t.timeout_timer);
  }
  if (fd_ >= 0) {
    loop_.unwatch(fd_);
    close(fd_);
  }
}

bool MgcpCallAgent::start(std::string& error) {
  if (local_.sin_family != AF_INET || remote_.sin_family != AF_INET || remote_.sin_addr.s_addr == 0) {
    error = "mgcp: bad local or remote address in the configuration";
    return false;
  }
  fd_ = bound_udp_socket(local_, UNIT, error);
  if (fd_ < 0) return false;
  loop_.watch(fd_, POLLIN, [this](short) { on_readable(); });
  GW_LOG(UNIT, "call agent on %s, MGW at %s", address_text(local_).c_str(), address_text(remote_).c_str());
  return true;
}

std::string MgcpCallAgent::new_call_id() {
  char id[16];
  std::snprintf(id, sizeof id, "%x", ++next_call_);
  return id;
}

// The offer of one IuUP medium (RFC 3407's 3GPP Iu framing at 16 kHz) at `rtp_ip`:`rtp_port`; its
// session id is the id of the command that carries it, unique per run.
std::string MgcpCallAgent::sdp_offer(const std::string& rtp_ip, int rtp_port) const {
  char ip[INET_ADDRSTRLEN] = "0.0.0.0";
  inet_ntop(AF_INET, &local_.sin_addr, ip, sizeof ip);
  // next_tid_ is still the coming command's id here, because the offer is built as an argument of
  // begin(), before begin() advances the counter.
  return "v=0\r\no=- " + std::to_string(next_tid_) + " 1 IN IP4 " + ip + "\r\ns=-\r\nc=IN IP4 " + rtp_ip +
         "\r\nt=0 0\r\nm=audio " + std::to_string(rtp_port) +
         " RTP/AVP 96\r\na=rtpmap:96 VND.3GPP.IUFP/16000\r\na=ptime:20\r\n";
}

uint32_t MgcpCallAgent::crcx(const std::string& call_id, const std::string& rtp_ip, int rtp_port, Callback cb,
                             const std::string& endpoint) {
  // Without a peer yet (the RAN side before the HNB's answer) there is nothing to offer.
  return begin("CRCX", endpoint.empty() ? endpoint_ : endpoint, "", "C: " + call_id + "\r\nL: p:20, a:VND.3GPP.IUFP\r\nM: recvonly\r\n",
               rtp_ip.empty() ? "" : sdp_offer(rtp_ip, rtp_port), std::move(cb));
}

uint32_t MgcpCallAgent::mdcx(const std::string& endpoint, const std::string& call_id, const std::string& conn_id,
                             const std::string& rtp_ip, int rtp_port, Callback cb) {
  // Without a peer yet (the RAN side before the HNB's answer) it offers nothing and only receives.
  const bool peer = !rtp_ip.empty();
  return begin("MDCX", endpoint, conn_id,
               "C: " + call_id + "\r\nI: " + conn_id + "\r\nM: " + (peer ? "sendrecv" : "recvonly") + "\r\n",
               peer ? sdp_offer(rtp_ip, rtp_port) : "", std::move(cb));
}

uint32_t MgcpCallAgent::dlcx(const std::string& endpoint, const std::string& call_id, const std::string& conn_id,
                             Callback cb) {
  // Without a connection id: every connection of the call on the endpoint (RFC 3435 section 2.3.9).
  return begin("DLCX", endpoint, conn_id, "C: " + call_id + "\r\n" + (conn_id.empty() ? "" : "I: " + conn_id + "\r\n"), "",
               std::move(cb));
}

// Returns the transaction id before the callback can run, since finish() is reached only from the
// socket and timer handlers.
uint32_t MgcpCallAgent::begin(const std::string& verb, const std::string& endpoint, const std::string& conn_id,
                              const std::string& params, const std::string& sdp, Callback cb) {
  const uint32_t tid = next_tid_;
  // After 999999999 the next id is 1; 0 is not used.
  next_tid_ = next_tid_ >= MAX_TRANS_ID ? 1 : next_tid_ + 1;
  Transaction& t = pending_[tid];
  // `params` already ends in CR LF, so the extra one forms the empty line that separates the SDP.
  t.text = verb + " " + std::to_string(tid) + " " + endpoint + " MGCP 1.0\r\n" + params + (sdp.empty() ? "" : "\r\n" + sdp);
  t.endpoint = endpoint;
  t.conn_id = conn_id;
  t.cb = std::move(cb);
  t.next_retransmit = retransmit_;
  // Captures the id instead of the entry, which may have been erased by the time a timer runs.
  t.timeout_timer = loop_.after(timeout_, [this, tid] { timed_out(tid); });
  GW_LOG(UNIT, "sending %s %u on %s", verb.c_str(), tid, endpoint.c_str());
  send_text(t.text);
  arm_retransmit(tid);
  return tid;
}

void MgcpCallAgent::send_text(const std::string& text) {
  // apply() can turn one text into several datagrams or none. A failed send is only logged, and
  // the transaction stays pending for the next repeat. The tap sees just what was sent.
  for (const std::string& m : output_corruption().apply(GatewayInterface::MGCP, text))
    if (sendto(fd_, m.data(), m.size(), 0, reinterpret_cast<const sockaddr*>(&remote_), sizeof remote_) < 0)
      GW_LOG(UNIT, "sending to %s failed: %s", address_text(remote_).c_str(), std::strerror(errno));
    else if (tap_)
      tap_(true, local_, remote_, m);
}

// The transaction must exist, or at() throws. The wait doubles up to the maximum: with the
// defaults, repeats go out 200, 600, 1400 and 3000 ms after the command, and the timeout at 5000
// ms comes before a fifth.
void MgcpCallAgent::arm_retransmit(uint32_t tid) {
  Transaction& t = pending_.at(tid);
  t.retransmit_timer = loop_.after(t.next_retransmit, [this, tid] {
    auto it = pending_.find(tid);
    if (it == pending_.end()) return;
    GW_LOG(UNIT, "no answer to %u yet, sending it again", tid);
    send_text(it->second.text);
    it->second.next_retransmit = std::min(it->second.next_retransmit * 2, retransmit_max_);
    arm_retransmit(tid);
  });
}

void MgcpCallAgent::timed_out(uint32_t tid) {
  auto it = pending_.find(tid);
  if (it == pending_.end()) return;
  GW_LOG(UNIT, "transaction %u timed out after %lld ms", tid, static_cast<long long>(timeout_.count()));
  Result r;
  r.kind = Result::TIMEOUT;
  r.endpoint = it->second.endpoint;
  r.conn_id = it->second.conn_id;
  // This timer has just fired, so its id is cleared before finish() cancels both timers.
  it->second.timeout_timer = 0;
  finish(it, r);
}

void MgcpCallAgent::finish(std::map<uint32_t, Transaction>::iterator it, const Result& r) {
  loop_.cancel(it->second.retransmit_timer);
  loop_.cancel(it->second.timeout_timer);
  // Moved out because erasing the entry destroys it. With the entry gone, a late duplicate
  // response finds no transaction and is dropped.
  Callback cb = std::move(it->second.cb);
  pending_.erase(it);
  if (cb) cb(r);  // last: the callback may start the next transaction
}

void MgcpCallAgent::on_readable() {
  // Reads until recvfrom() fails, so one wakeup handles all the datagrams waiting. Callbacks run
  // inside this loop.
  for (;;) {
    char buf[4096];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) return;
    const std::string text(buf, static_cast<size_t>(n));
    if (from.sin_addr.s_addr != remote_.sin_addr.s_addr || from.sin_port != remote_.sin_port) {
      GW_LOG(UNIT, "dropped a datagram from %s, which is not the MGW: %s", address_text(from).c_str(),
             first_line(text).c_str());
      continue;
    }
    if (tap_) tap_(false, local_, from, text);
    on_response(text);
  }
}

// A response dropped here leaves its transaction pending: any repeats still armed go on, and the
// timeout ends it if nothing usable arrives.
void MgcpCallAgent::on_response(const std::string& text) {
  std::istringstream head(text.substr(0, text.find_first_of("\r\n")));
  std::string code, tid_text;
  head >> code >> tid_text;
  // At most nine digits keeps the id within 32 bits.
  if (code.size() != 3 || !digits(code) || !digits(tid_text) || tid_text.size() > 9) {
    GW_LOG(UNIT, "dropped a datagram that is no MGCP response: %s", first_line(text).c_str());
    return;
  }
  const uint32_t tid = static_cast<uint32_t>(std::stoul(tid_text));
  auto it = pending_.find(tid);
  if (it == pending_.end()) {
    GW_LOG(UNIT, "dropped response %s %u: no such transaction is outstanding", code.c_str(), tid);
    return;
  }
  const int c = std::stoi(code);
  if (c < 200) {
    GW_LOG(UNIT, "provisional response %d to %u: no more repeats, waiting for the final one", c, tid);
    // The timeout keeps running, so a gateway that never sends the final response still ends in
    // TIMEOUT.
    loop_.cancel(it->second.retransmit_timer);
    it->second.retransmit_timer = 0;
    return;
  }
  Result r;
  r.kind = c < 300 ? Result::OK : Result::ERROR;
  r.code = c;
  std::getline(head >> std::ws, r.comment);
  r.endpoint = it->second.endpoint;
  r.conn_id = it->second.conn_id;
  // The parameter lines end at the first empty line; the SDP body follows it.
  size_t body_pos = std::string::npos;
  for (size_t pos = 0, lf; (lf = text.find('\n', pos)) != std::string::npos; pos = lf + 1)
    if (lf == pos || (lf == pos + 1 && text[pos] == '\r')) {
      body_pos = lf + 1;
      break;
    }
  // Without an empty line body_pos is npos and the whole text is header. The loop below starts at
  // 1 to skip the response line.
  const std::vector<std::string> header = lines_of(text.substr(0, body_pos));
  for (size_t i = 1; i < header.size() && !header[i].empty(); ++i) {
    const std::string& l = header[i];
    const size_t colon = l.find(':');
    if (colon == std::string::npos) {
      GW_LOG(UNIT, "dropped response %d to %u: parameter line \"%s\" has no colon", c, tid, l.c_str());
      return;
    }
    const std::string name = l.substr(0, colon);
    std::string value = l.substr(colon + 1);
    // A value of blanks alone becomes empty, as npos erases everything.
    value.erase(0, value.find_first_not_of(" \t"));
    if (name == "I" || name == "i") r.conn_id = value;
    if (name == "Z" || name == "z") r.endpoint = value;
  }
  const std::string sdp = body_pos == std::string::npos ? "" : text.substr(body_pos);
  // A response without SDP is accepted and leaves rtp_ip empty; a body without a usable address is
  // not.
  if (!sdp.empty() && !mgcp_sdp_rtp_address(sdp, r.rtp_ip, r.rtp_port)) {
    GW_LOG(UNIT, "dropped response %d to %u: its SDP names no RTP address", c, tid);
    return;
  }
  GW_LOG(UNIT, "response %d to %u: endpoint %s, connection %s, RTP %s:%d", c, tid, r.endpoint.c_str(),
         r.conn_id.c_str(), r.rtp_ip.empty() ? "-" : r.rtp_ip.c_str(), r.rtp_port);
  finish(it, r);
}

}  // namespace gw
