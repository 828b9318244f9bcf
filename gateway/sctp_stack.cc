#include "sctp_stack.hh"

#include "log.hh"
#include "output_corruption.hh"

#include <usrsctp.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

namespace gw {

struct SctpStack::Link {
  SctpStack* stack;
  sockaddr_in peer;  // with the peer's UDP port, or port 0 over raw IP
  std::string key;
  int users = 0;  // associations on this path
  int fd = -1;    // a UDP socket of its own (an association we started), else the shared one
};

struct SctpStack::Association {
  struct socket* so;
  Link* link;
  Server* server;
  std::string partial;  // a message read in parts, until its end
  uint16_t out_streams = 1;
  bool connecting = false;  // started by us, not up yet
  bool skipping = false;    // the rest of a message too long to take
};

namespace {

// The stack's output hook has no context of ours but the link's address: links known live.
std::set<SctpStack::Link*> live_links;
bool stack_started = false;

uint64_t now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u;
}

std::string dotted(uint32_t ipv4_host_order, uint16_t port) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", ipv4_host_order >> 24, (ipv4_host_order >> 16) & 0xff,
                (ipv4_host_order >> 8) & 0xff, ipv4_host_order & 0xff, port);
  return text;
}

void set_int(struct socket* so, int option, int value) {
  usrsctp_setsockopt(so, IPPROTO_SCTP, option, &value, sizeof value);
}

// Every socket reads with the receive information and hears its association's end.
void prepare(struct socket* so) {
  usrsctp_set_non_blocking(so, 1);
  set_int(so, SCTP_RECVRCVINFO, 1);
  set_int(so, SCTP_NODELAY, 1);
  struct sctp_event event;
  std::memset(&event, 0, sizeof event);
  event.se_assoc_id = SCTP_FUTURE_ASSOC;
  event.se_on = 1;
  event.se_type = SCTP_ASSOC_CHANGE;
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_EVENT, &event, sizeof event);
}

std::string peer_text(const sockaddr_in& peer, uint16_t sctp_port) {
  std::string s = dotted(ntohl(peer.sin_addr.s_addr), sctp_port);
  if (peer.sin_port != 0) s += " (UDP " + std::to_string(ntohs(peer.sin_port)) + ")";
  return s;
}

}  // namespace

bool read_config(const Config& cfg, SctpConfig& out, std::string& error) {
  out.address = cfg.str("sctp.address", out.address);
  const std::string stack = cfg.str("sctp.stack", "usrsctp-udp");
  if (stack != "usrsctp-udp" && stack != "usrsctp-raw")
    return error = "sctp.stack: \"" + stack + "\" is neither usrsctp-udp nor usrsctp-raw", false;
  out.raw = stack == "usrsctp-raw";
  const long port = cfg.num("sctp.udp_port", out.udp_port);
  if (port < 0 || port > 65535) return error = "sctp.udp_port: " + std::to_string(port) + " is not in 0..65535", false;
  out.udp_port = (uint16_t)port;
  const long max = cfg.num("sctp.max_message", (long)out.max_message);
  if (max < 1) return error = "sctp.max_message: " + std::to_string(max) + " is not positive", false;
  out.max_message = (size_t)max;
  return true;
}

int sctp_stack_output(void* addr, void* buffer, size_t length, uint8_t, uint8_t) {
  auto* link = static_cast<SctpStack::Link*>(addr);
  if (live_links.count(link) == 0) return 0;
  SctpStack& s = *link->stack;
  sendto(link->fd >= 0 ? link->fd : s.fd_, buffer, length, 0, (const sockaddr*)&link->peer, sizeof link->peer);
  if (s.tap_ && link->fd < 0) s.tap_(true, ntohl(link->peer.sin_addr.s_addr), s.own_ipv4_, std::string((const char*)buffer, length));
  return 0;
}

SctpStack::SctpStack(EventLoop& loop) : loop_(loop) {}

SctpStack::~SctpStack() {
  for (auto& [id, a] : assocs_) usrsctp_close(a->so);
  for (auto& [port, l] : listeners_) usrsctp_close(l.first);
  for (auto& [key, link] : links_) {
    live_links.erase(link.get());
    usrsctp_deregister_address(link.get());
    if (link->fd >= 0) {
      loop_.unwatch(link->fd);
      ::close(link->fd);
    }
  }
  if (fd_ >= 0) {
    loop_.unwatch(fd_);
    ::close(fd_);
  }
}

bool SctpStack::start(const SctpConfig& config, std::string& error) {
  config_ = config;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = config.raw ? 0 : htons(config.udp_port);
  if (inet_pton(AF_INET, config.address.c_str(), &a.sin_addr) != 1)
    return error = "not an IPv4 address: " + config.address, false;
  fd_ = config.raw ? socket(AF_INET, SOCK_RAW, IPPROTO_SCTP) : socket(AF_INET, SOCK_DGRAM, 0);
  if (fd_ < 0) {
    error = std::string(config.raw ? "raw IP socket (needs CAP_NET_RAW)" : "UDP socket") + ": " + strerror(errno);
    return false;
  }
  if (bind(fd_, (const sockaddr*)&a, sizeof a) != 0) {
    error = "bind " + config.address + (config.raw ? "" : ":" + std::to_string(config.udp_port)) + ": " +
            strerror(errno);
    return false;
  }
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  socklen_t len = sizeof a;
  getsockname(fd_, (sockaddr*)&a, &len);
  udp_port_ = config.raw ? 0 : ntohs(a.sin_port);
  own_ipv4_ = ntohl(a.sin_addr.s_addr);
  if (!stack_started) {
    // Port 0: the stack opens no socket of its own, so it holds no raw socket that would see
    // every SCTP packet of the host; its packets go through our links.
    usrsctp_init_nothreads(0, sctp_stack_output, nullptr);
    // Checksums on loopback too, so that a capture shows them valid.
    usrsctp_sysctl_set_sctp_no_csum_on_loopback(0);
    stack_started = true;
  }
  // Over raw IP our socket sees every SCTP packet of the host: the stack must answer nothing
  // that is not for an association it has (blackhole), and it is handed only packets of its
  // links and INITs for its ports.
  usrsctp_sysctl_set_sctp_blackhole(config.raw ? 2 : 0);
  last_tick_ms_ = now_ms();
  loop_.watch(fd_, POLLIN, [this](short) { readable(); });
  schedule_tick();
  return true;
}

bool SctpStack::listen(uint16_t sctp_port, Server* server, std::string& error) {
  struct socket* so = usrsctp_socket(AF_CONN, SOCK_STREAM, IPPROTO_SCTP, nullptr, nullptr, 0, nullptr);
  if (so == nullptr) return error = std::string("usrsctp_socket: ") + strerror(errno), false;
  prepare(so);
  sockaddr_conn a{};
  a.sconn_family = AF_CONN;
  a.sconn_port = htons(sctp_port);
  a.sconn_addr = nullptr;  // every link
  if (usrsctp_bind(so, (sockaddr*)&a, sizeof a) != 0 || usrsctp_listen(so, 16) != 0) {
    error = "SCTP port " + std::to_string(sctp_port) + ": " + strerror(errno);
    usrsctp_close(so);
    return false;
  }
  listeners_[sctp_port] = {so, server};
  return true;
}

void SctpStack::readable() {
  unsigned char buffer[65536 + 60];
  for (int i = 0; i < 64; ++i) {
    sockaddr_in from{};
    socklen_t from_len = sizeof from;
    const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, (sockaddr*)&from, &from_len);
    if (n < 0) break;
    size_t offset = 0;
    if (config_.raw) {
      // A raw IPv4 socket reads the IP header too; the peer has no UDP port.
      if (n < 20) continue;
      offset = (size_t)(buffer[0] & 0x0f) * 4;
      if ((size_t)n < offset) continue;
      from.sin_port = 0;
    }
    packet(buffer + offset, (size_t)n - offset, from);
  }
  serve();
}

// One SCTP packet: to the link of its path, or to a new link when it is an INIT for a port we
// listen on. Anything else (another port's traffic, which a raw socket sees too; a stray packet
// of no association) is not the stack's business.
void SctpStack::packet(const unsigned char* p, size_t n, const sockaddr_in& from) {
  if (n < 16) return;
  const uint16_t src = (uint16_t)(p[0] << 8 | p[1]), dst = (uint16_t)(p[2] << 8 | p[3]);
  const std::string key = dotted(ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)) + "/" + std::to_string(src) +
                          ">" + std::to_string(dst);
  auto it = links_.find(key);
  if (it == links_.end()) {
    if (p[12] != 1 || listeners_.count(dst) == 0) return;  // only an INIT starts an association
    auto link = std::make_unique<Link>();
    link->stack = this;
    link->peer = from;
    link->key = key;
    live_links.insert(link.get());
    usrsctp_register_address(link.get());
    it = links_.emplace(key, std::move(link)).first;
    // An INIT that never becomes an association (lost, refused, forged) leaves no link behind.
    forget_link_later(key);
  }
  if (tap_) tap_(false, ntohl(from.sin_addr.s_addr), own_ipv4_, std::string((const char*)p, n));
  usrsctp_conninput(it->second.get(), p, n, 0);
}

int SctpStack::connect(const std::string& host, uint16_t udp_port, uint16_t sctp_port, Server* server,
                       std::string& error) {
  if (config_.raw) return error = "own associations run over UDP encapsulation only", -1;
  sockaddr_in local{}, peer{};
  local.sin_family = peer.sin_family = AF_INET;
  peer.sin_port = htons(udp_port);
  if (inet_pton(AF_INET, host.c_str(), &peer.sin_addr) != 1) return error = "not an IPv4 address: " + host, -1;
  local.sin_addr = peer.sin_addr;
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  socklen_t len = sizeof local;
  if (fd < 0 || bind(fd, (const sockaddr*)&local, sizeof local) != 0 || getsockname(fd, (sockaddr*)&local, &len) != 0) {
    error = std::string("UDP socket: ") + strerror(errno);
    if (fd >= 0) ::close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto link = std::make_unique<Link>();
  link->stack = this;
  link->peer = peer;
  link->fd = fd;
  link->key = "own/" + std::to_string(ntohs(local.sin_port));
  link->users = 1;
  Link* raw = link.get();
  live_links.insert(raw);
  usrsctp_register_address(raw);
  links_.emplace(link->key, std::move(link));
  loop_.watch(fd, POLLIN, [this, raw](short) { client_readable(raw); });

  struct socket* so = usrsctp_socket(AF_CONN, SOCK_STREAM, IPPROTO_SCTP, nullptr, nullptr, 0, nullptr);
  auto assoc = std::make_unique<Association>();
  assoc->so = so;
  assoc->link = raw;
  assoc->server = server;
  assoc->connecting = true;
  const int id = next_assoc_++;
  assocs_[id] = std::move(assoc);
  if (so == nullptr) {
    error = std::string("usrsctp_socket: ") + strerror(errno);
    close(id, false);
    return -1;
  }
  prepare(so);
  // The local SCTP port is the UDP socket's number: unique on the host while the socket lives.
  sockaddr_conn a{};
  a.sconn_family = AF_CONN;
  a.sconn_port = local.sin_port;
  a.sconn_addr = raw;
  if (usrsctp_bind(so, (sockaddr*)&a, sizeof a) != 0) {
    error = std::string("bind: ") + strerror(errno);
    close(id, false);
    return -1;
  }
  a.sconn_port = htons(sctp_port);
  if (usrsctp_connect(so, (sockaddr*)&a, sizeof a) != 0 && errno != EINPROGRESS) {
    error = std::string("connect: ") + strerror(errno);
    close(id, false);
    return -1;
  }
  return id;
}

void SctpStack::client_readable(Link* link) {
  unsigned char buffer[65536];
  for (int i = 0; i < 64 && live_links.count(link); ++i) {
    sockaddr_in from{};
    socklen_t from_len = sizeof from;
    const ssize_t n = recvfrom(link->fd, buffer, sizeof buffer, 0, (sockaddr*)&from, &from_len);
    if (n < 0) break;
    if (from.sin_addr.s_addr != link->peer.sin_addr.s_addr || from.sin_port != link->peer.sin_port) continue;
    usrsctp_conninput(link, buffer, (size_t)n, 0);
  }
  serve();
}

void SctpStack::serve() {
  accept_new();
  std::vector<int> ids;
  for (const auto& [id, a] : assocs_) ids.push_back(id);
  for (int id : ids) read_association(id);
}

void SctpStack::accept_new() {
  for (auto& [port, listener] : listeners_) {
    for (;;) {
      sockaddr_conn a{};
      socklen_t len = sizeof a;
      struct socket* so = usrsctp_accept(listener.first, (sockaddr*)&a, &len);
      if (so == nullptr) break;
      prepare(so);
      auto assoc = std::make_unique<Association>();
      assoc->so = so;
      assoc->link = static_cast<Link*>(a.sconn_addr);
      assoc->server = listener.second;
      struct sctp_status status{};
      socklen_t status_len = sizeof status;
      if (usrsctp_getsockopt(so, IPPROTO_SCTP, SCTP_STATUS, &status, &status_len) == 0 && status.sstat_outstrms > 0)
        assoc->out_streams = status.sstat_outstrms;
      std::string peer = "?";
      if (live_links.count(assoc->link)) {
        ++assoc->link->users;
        peer = peer_text(assoc->link->peer, ntohs(a.sconn_port));
      }
      const int id = next_assoc_++;
      Server* server = listener.second;
      assocs_[id] = std::move(assoc);
      GW_LOG("sctp", "association %d up on port %u from %s", id, port, peer.c_str());
      server->sctp_up(id, peer);
    }
  }
}

void SctpStack::read_association(int id) {
  for (;;) {
    auto it = assocs_.find(id);
    if (it == assocs_.end()) return;  // closed by its server meanwhile
    Association& a = *it->second;
    char buffer[65536];
    struct sctp_rcvinfo info{};
    socklen_t info_len = sizeof info;
    unsigned int info_type = 0;
    int flags = 0;
    const ssize_t n = usrsctp_recvv(a.so, buffer, sizeof buffer, nullptr, nullptr, &info, &info_len, &info_type, &flags);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    bool ended = n <= 0;
    if (!ended && (flags & MSG_NOTIFICATION)) {
      const auto* note = (const union sctp_notification*)buffer;
      const bool change = (size_t)n >= sizeof note->sn_assoc_change && note->sn_header.sn_type == SCTP_ASSOC_CHANGE;
      const uint16_t state = change ? note->sn_assoc_change.sac_state : 0;
      if (change && (state == SCTP_COMM_LOST || state == SCTP_SHUTDOWN_COMP || state == SCTP_CANT_STR_ASSOC)) ended = true;
      if (change && state == SCTP_COMM_UP && a.connecting) {
        a.connecting = false;
        if (note->sn_assoc_change.sac_outbound_streams > 0) a.out_streams = note->sn_assoc_change.sac_outbound_streams;
        GW_LOG("sctp", "association %d up (ours)", id);
        a.server->sctp_up(id, "own");
      }
      if (!ended) continue;
    }
    if (ended) {
      Server* server = a.server;
      GW_LOG("sctp", "association %d ended", id);
      close(id, false);
      server->sctp_down(id);
      return;
    }
    if (!a.skipping && a.partial.size() + (size_t)n > config_.max_message) {
      GW_LOG("sctp", "association %d: a message longer than %zu octets, dropped", id, config_.max_message);
      a.partial.clear();
      a.skipping = true;
    }
    if (!a.skipping) a.partial.append(buffer, (size_t)n);
    if (!(flags & MSG_EOR)) continue;
    if (a.skipping) {
      a.skipping = false;
      continue;
    }
    std::string message;
    message.swap(a.partial);
    const uint32_t ppid = info_type == SCTP_RECVV_RCVINFO ? ntohl(info.rcv_ppid) : 0;
    const uint16_t stream = info_type == SCTP_RECVV_RCVINFO ? info.rcv_sid : 0;
    a.server->sctp_message(id, ppid, stream, message);
  }
}

bool SctpStack::send(int assoc, uint32_t ppid, uint16_t stream, const std::string& message) {
  auto it = assocs_.find(assoc);
  if (it == assocs_.end()) {
    GW_LOG("sctp", "association %d is gone: %zu octets not sent", assoc, message.size());
    return false;
  }
  struct sctp_sndinfo info{};
  info.snd_sid = stream;
  info.snd_ppid = htonl(ppid);
  for (const std::string& m : output_corruption().apply(sctp_interface(ppid), message))
    if (usrsctp_sendv(it->second->so, m.data(), m.size(), nullptr, 0, &info, sizeof info, SCTP_SENDV_SNDINFO, 0) < 0) {
      GW_LOG("sctp", "association %d: send of %zu octets failed: %s", assoc, m.size(), strerror(errno));
      return false;
    }
  return true;
}

void SctpStack::close(int assoc, bool abort) {
  auto it = assocs_.find(assoc);
  if (it == assocs_.end()) return;
  std::unique_ptr<Association> a = std::move(it->second);
  assocs_.erase(it);
  if (abort) {
    struct linger l{1, 0};
    usrsctp_setsockopt(a->so, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  }
  usrsctp_close(a->so);
  Link* link = a->link;
  if (live_links.count(link) == 0 || --link->users > 0) return;
  retire(link);
}

// A path without associations leaves the lookup at once, so that the same peer (address and
// ports) can start a new association on a new link, and stays known to the stack a while for
// the last packets of the old one.
void SctpStack::retire(Link* link) {
  auto found = links_.find(link->key);
  if (found == links_.end() || found->second.get() != link) return;
  auto node = links_.extract(found);
  link->key = "retired/" + std::to_string(next_retired_++);
  node.key() = link->key;
  links_.insert(std::move(node));
  forget_link_later(link->key);
}

void SctpStack::forget_link_later(const std::string& key) {
  loop_.after(std::chrono::seconds(10), [this, key] {
    auto found = links_.find(key);
    if (found == links_.end() || found->second->users > 0) return;
    live_links.erase(found->second.get());
    usrsctp_deregister_address(found->second.get());
    if (found->second->fd >= 0) {
      loop_.unwatch(found->second->fd);
      ::close(found->second->fd);
    }
    links_.erase(found);
  });
}

uint16_t SctpStack::out_streams(int assoc) const {
  auto it = assocs_.find(assoc);
  return it == assocs_.end() ? 1 : it->second->out_streams;
}

void SctpStack::tick() {
  const uint64_t now = now_ms();
  if (now > last_tick_ms_) {
    usrsctp_handle_timers((uint32_t)(now - last_tick_ms_));
    last_tick_ms_ = now;
  }
  serve();
  schedule_tick();
}

void SctpStack::schedule_tick() {
  loop_.after(std::chrono::milliseconds(10), [this] { tick(); });
}

}  // namespace gw
