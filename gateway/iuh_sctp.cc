#include "iuh_sctp.hh"

#include "log.hh"

#include <usrsctp.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

namespace gw::iuh {

// One peer's lower-layer path: the stack's connection address of one association.
struct SctpServer::Link {
  int fd;
  sockaddr_in peer;  // with the peer's UDP port, or port 0 over raw IP
  std::tuple<uint32_t, uint16_t, uint16_t> key;
};

struct SctpServer::Association {
  int id;
  struct socket* so;
  Link* link;
  std::string peer;
  std::string partial;     // the parts of a message read so far
  bool discarding = false; // the message being read is too long and is dropped
};

namespace {

constexpr const char* UNIT = "iuh";
std::set<void*> live_links;  // the links the stack may still send on

uint64_t now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u;
}

// The stack's one way out, called from inside its processing on the loop's thread.
int output(void* addr, void* buffer, size_t length, uint8_t, uint8_t) {
  if (live_links.count(addr) == 0) return 0;
  const auto* link = static_cast<const SctpServer::Link*>(addr);
  sendto(link->fd, buffer, length, 0, (const sockaddr*)&link->peer, sizeof link->peer);
  return 0;
}

bool set_int(struct socket* so, int option, int value) {
  return usrsctp_setsockopt(so, IPPROTO_SCTP, option, &value, sizeof value) == 0;
}

// Non-blocking, with the receive information (PPID, stream) and association changes.
void prepare(struct socket* so) {
  usrsctp_set_non_blocking(so, 1);
  set_int(so, SCTP_RECVRCVINFO, 1);
  set_int(so, SCTP_NODELAY, 1);
  struct sctp_event event;
  memset(&event, 0, sizeof event);
  event.se_assoc_id = SCTP_FUTURE_ASSOC;
  event.se_on = 1;
  event.se_type = SCTP_ASSOC_CHANGE;
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_EVENT, &event, sizeof event);
}

std::string text_of(const sockaddr_in& a, uint16_t sctp_port) {
  char host[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, &a.sin_addr, host, sizeof host);
  std::string s = std::string(host) + ":" + std::to_string(sctp_port);
  if (a.sin_port != 0) s += " (UDP " + std::to_string(ntohs(a.sin_port)) + ")";
  return s;
}

}  // namespace

SctpServer::SctpServer(EventLoop& loop, Events events) : loop_(loop), events_(std::move(events)) {}

SctpServer::~SctpServer() {
  for (auto& [id, a] : assocs_) usrsctp_close(a->so);
  if (listener_ != nullptr) usrsctp_close(listener_);
  if (fd_ >= 0) {
    loop_.unwatch(fd_);
    close(fd_);
  }
}

bool SctpServer::start(const SctpConfig& config, std::string& error) {
  config_ = config;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  if (inet_pton(AF_INET, config.address.c_str(), &local.sin_addr) != 1) {
    error = "not an IPv4 address: " + config.address;
    return false;
  }
  fd_ = config.raw ? socket(AF_INET, SOCK_RAW, IPPROTO_SCTP) : socket(AF_INET, SOCK_DGRAM, 0);
  if (fd_ < 0) {
    error = std::string(config.raw ? "raw IP socket (needs CAP_NET_RAW)" : "UDP socket") + ": " + strerror(errno);
    return false;
  }
  local.sin_port = config.raw ? 0 : htons(config.encaps_port);
  if (bind(fd_, (sockaddr*)&local, sizeof local) != 0) {
    error = "bind " + config.address + (config.raw ? "" : ":" + std::to_string(config.encaps_port)) + ": " +
            strerror(errno);
    return false;
  }
  socklen_t len = sizeof local;
  getsockname(fd_, (sockaddr*)&local, &len);
  encaps_port_ = config.raw ? 0 : ntohs(local.sin_port);
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);

  // Port 0: the stack opens no socket of its own, so it holds no raw socket that would see
  // every SCTP packet of the host. Over raw IP ours does: the stack must answer nothing that is
  // not for an association it has (blackhole), and the gateway hands it only packets for its
  // port.
  usrsctp_init_nothreads(0, output, nullptr);
  usrsctp_sysctl_set_sctp_blackhole(config.raw ? 2 : 0);
  // Checksums on loopback too, so that a capture shows them valid.
  usrsctp_sysctl_set_sctp_no_csum_on_loopback(0);

  listener_ = usrsctp_socket(AF_CONN, SOCK_STREAM, IPPROTO_SCTP, nullptr, nullptr, 0, nullptr);
  if (listener_ == nullptr) {
    error = std::string("usrsctp_socket: ") + strerror(errno);
    return false;
  }
  prepare(listener_);
  sockaddr_conn any{};
  any.sconn_family = AF_CONN;
  any.sconn_port = htons(config.port);
  if (usrsctp_bind(listener_, (sockaddr*)&any, sizeof any) != 0 || usrsctp_listen(listener_, 16) != 0) {
    error = "listen on SCTP port " + std::to_string(config.port) + ": " + strerror(errno);
    return false;
  }
  loop_.watch(fd_, POLLIN, [this](short) { readable(); });
  return true;
}

void SctpServer::readable() {
  unsigned char buffer[65536 + 60];
  for (int i = 0; i < 64; ++i) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, (sockaddr*)&from, &len);
    if (n < 0) break;
    size_t offset = 0;
    if (config_.raw) {
      // A raw IPv4 socket reads the IP header too.
      if (n < 20) continue;
      offset = (size_t)(buffer[0] & 0x0f) * 4;
      if ((size_t)n < offset) continue;
    }
    packet(buffer + offset, (size_t)n - offset, from.sin_addr.s_addr, config_.raw ? 0 : ntohs(from.sin_port));
  }
  serve();
}

// One SCTP packet: to the link of its association, or to a new link when it is an INIT for our
// port. Anything else (another port's traffic, which a raw socket sees too; a stray packet of
// no association) is not the stack's business.
void SctpServer::packet(const unsigned char* p, size_t n, uint32_t from_addr, uint16_t from_udp_port) {
  if (n < 16) return;
  const uint16_t source = (uint16_t)(p[0] << 8 | p[1]), destination = (uint16_t)(p[2] << 8 | p[3]);
  if (destination != config_.port) return;
  const auto key = std::make_tuple(from_addr, from_udp_port, source);
  Link* link;
  auto found = links_.find(key);
  if (found != links_.end()) {
    link = found->second;
  } else {
    if (p[12] != 1) return;  // only an INIT starts an association
    link = new Link{fd_, sockaddr_in{}, key};
    link->peer.sin_family = AF_INET;
    link->peer.sin_addr.s_addr = from_addr;
    link->peer.sin_port = htons(from_udp_port);
    links_[key] = link;
    live_links.insert(link);
    usrsctp_register_address(link);
    arm_ticks();
    // An INIT that never becomes an association (lost, refused, forged) leaves no link behind.
    loop_.after(std::chrono::seconds(30), [this, key, link] {
      auto it = links_.find(key);
      if (it == links_.end() || it->second != link) return;
      for (const auto& [id, a] : assocs_)
        if (a->link == link) return;
      retire(link);
    });
  }
  usrsctp_conninput(link, p, n, 0);
}

void SctpServer::serve() {
  accept_all();
  std::vector<int> ids;
  for (const auto& [id, a] : assocs_) ids.push_back(id);
  for (int id : ids) {
    auto it = assocs_.find(id);
    if (it != assocs_.end()) read_all(*it->second);
  }
}

void SctpServer::accept_all() {
  for (;;) {
    sockaddr_conn from{};
    socklen_t len = sizeof from;
    struct socket* so = usrsctp_accept(listener_, (sockaddr*)&from, &len);
    if (so == nullptr) return;
    prepare(so);
    auto a = std::make_unique<Association>();
    a->id = next_assoc_++;
    a->so = so;
    a->link = static_cast<Link*>(from.sconn_addr);
    a->peer = a->link != nullptr ? text_of(a->link->peer, ntohs(from.sconn_port)) : "?";
    const int id = a->id;
    const std::string peer = a->peer;
    assocs_[id] = std::move(a);
    GW_LOG(UNIT, "association %d up from %s", id, peer.c_str());
    if (events_.up) events_.up(id, peer);
  }
}

void SctpServer::read_all(Association& a) {
  char buffer[65536];
  const int id = a.id;
  for (;;) {
    struct sctp_rcvinfo info{};
    socklen_t info_length = sizeof info;
    unsigned int info_type = 0;
    int flags = 0;
    const ssize_t n = usrsctp_recvv(a.so, buffer, sizeof buffer, nullptr, nullptr, &info, &info_length, &info_type,
                                    &flags);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      GW_LOG(UNIT, "association %d ended%s%s", id, n < 0 ? ": " : "", n < 0 ? strerror(errno) : "");
      end(id, true);
      return;
    }
    if (flags & MSG_NOTIFICATION) {
      const auto* note = reinterpret_cast<const union sctp_notification*>(buffer);
      if ((size_t)n >= sizeof note->sn_assoc_change && note->sn_header.sn_type == SCTP_ASSOC_CHANGE &&
          (note->sn_assoc_change.sac_state == SCTP_COMM_LOST || note->sn_assoc_change.sac_state == SCTP_SHUTDOWN_COMP)) {
        GW_LOG(UNIT, "association %d %s", id, note->sn_assoc_change.sac_state == SCTP_COMM_LOST ? "lost" : "shut down");
        end(id, true);
        return;
      }
      continue;
    }
    if (!a.discarding) {
      if (a.partial.size() + (size_t)n > config_.max_message) {
        GW_LOG(UNIT, "association %d: a message longer than %zu octets, dropped", id, config_.max_message);
        a.discarding = true;
        a.partial.clear();
      } else {
        a.partial.append(buffer, (size_t)n);
      }
    }
    if (!(flags & MSG_EOR)) continue;
    if (a.discarding) {
      a.discarding = false;
      continue;
    }
    std::string message;
    message.swap(a.partial);
    const uint32_t ppid = info_type == SCTP_RECVV_RCVINFO ? ntohl(info.rcv_ppid) : 0;
    const uint16_t stream = info_type == SCTP_RECVV_RCVINFO ? info.rcv_sid : 0;
    if (events_.message) events_.message(id, ppid, stream, std::move(message));
    // The handler may have ended this association.
    if (assocs_.count(id) == 0) return;
  }
}

bool SctpServer::send(int assoc, uint32_t ppid, const std::string& message) {
  auto it = assocs_.find(assoc);
  if (it == assocs_.end()) {
    GW_LOG(UNIT, "association %d is gone: %zu octets not sent", assoc, message.size());
    return false;
  }
  struct sctp_sndinfo info{};
  info.snd_ppid = htonl(ppid);
  if (usrsctp_sendv(it->second->so, message.data(), message.size(), nullptr, 0, &info, sizeof info,
                    SCTP_SENDV_SNDINFO, 0) < 0) {
    GW_LOG(UNIT, "association %d: sending %zu octets failed: %s", assoc, message.size(), strerror(errno));
    return false;
  }
  return true;
}

void SctpServer::abort(int assoc) {
  auto it = assocs_.find(assoc);
  if (it == assocs_.end()) return;
  struct linger l{1, 0};
  usrsctp_setsockopt(it->second->so, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  end(assoc, false);
}

void SctpServer::end(int assoc, bool report) {
  auto it = assocs_.find(assoc);
  if (it == assocs_.end()) return;
  std::unique_ptr<Association> a = std::move(it->second);
  assocs_.erase(it);
  usrsctp_close(a->so);
  retire(a->link);
  if (report && events_.down) events_.down(assoc);
}

// A link leaves the lookup at once, so that the same peer can start a new association, and
// stays known to the stack a while for the last packets of the old one.
void SctpServer::retire(Link* link) {
  if (link == nullptr) return;
  auto found = links_.find(link->key);
  if (found != links_.end() && found->second == link) links_.erase(found);
  loop_.after(std::chrono::seconds(5), [link] {
    live_links.erase(link);
    usrsctp_deregister_address(link);
    delete link;
  });
}

void SctpServer::arm_ticks() {
  if (ticking_) return;
  ticking_ = true;
  last_tick_ms_ = now_ms();
  loop_.after(std::chrono::milliseconds(10), [this] { tick(); });
}

// The stack's timers, every 10 ms while any link is known to it.
void SctpServer::tick() {
  const uint64_t now = now_ms();
  usrsctp_handle_timers((uint32_t)(now - last_tick_ms_));
  last_tick_ms_ = now;
  serve();
  if (live_links.empty()) {
    ticking_ = false;
    return;
  }
  loop_.after(std::chrono::milliseconds(10), [this] { tick(); });
}

}  // namespace gw::iuh
