/*
 * Runs each connection from accept to close on the event loop, and the unit sees it only as an Id.
 * Input is read in on_event() and passed to the data handler; output is queued by send() and
 * written by flush(), which then has rewatch() choose the events to wait for. Any handler or write
 * may end in drop(), so the methods look the Id up again after such a call instead of keeping a
 * reference.
 */
#include "tcp_server.hh"

#include "log.hh"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gw {

TcpServer::TcpServer(EventLoop& loop, const char* unit, Handlers handlers)
    : loop_(loop), unit_(unit), h_(std::move(handlers)) {}

// Closes everything without calling the closed handler.
TcpServer::~TcpServer() {
  for (auto& [id, c] : conns_) {
    loop_.unwatch(c.fd);
    ::close(c.fd);
  }
  if (listen_fd_ >= 0) {
    loop_.unwatch(listen_fd_);
    ::close(listen_fd_);
  }
}

bool TcpServer::listen(const std::string& ip, int port, std::string& error) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  if (inet_pton(AF_INET, ip.c_str(), &a.sin_addr) != 1) {
    error = ip + ": not an IPv4 address";
    return false;
  }
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (listen_fd_ < 0 || bind(listen_fd_, (sockaddr*)&a, sizeof a) != 0 || ::listen(listen_fd_, 64) != 0) {
    error = ip + ":" + std::to_string(port) + ": " + strerror(errno);
    return false;
  }
  // Reads the address back, so that port() gives the real port when 0 was asked for.
  socklen_t len = sizeof a;
  getsockname(listen_fd_, (sockaddr*)&a, &len);
  port_ = ntohs(a.sin_port);
  loop_.watch(listen_fd_, POLLIN, [this](short) { accept_one(); });
  return true;
}

void TcpServer::accept_one() {
  sockaddr_in peer{};
  socklen_t len = sizeof peer;
  const int fd = accept4(listen_fd_, (sockaddr*)&peer, &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // Ids only rise and are not reused, unlike descriptors, so a late call with an old Id finds
  // nothing.
  const Id id = next_id_++;
  conns_[id] = Conn{fd, {}, {}};
  char addr[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, &peer.sin_addr, addr, sizeof addr);
  GW_LOG(unit_, "connection %llu from %s:%u", (unsigned long long)id, addr, ntohs(peer.sin_port));
  rewatch(id);
  if (h_.opened) h_.opened(id);
}

void TcpServer::rewatch(Id id) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  // POLLOUT is asked for only while output waits; an idle socket is nearly always writable and
  // would keep waking the loop.
  const short events = POLLIN | (it->second.out.empty() ? 0 : POLLOUT);
  loop_.watch(it->second.fd, events, [this, id](short revents) { on_event(id, revents); });
}

void TcpServer::on_event(Id id, short revents) {
  if (revents & POLLOUT) flush(id);
  if (!(revents & (POLLIN | POLLHUP | POLLERR))) return;
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  char buf[16384];
  const ssize_t n = ::read(it->second.fd, buf, sizeof buf);
  if (n == 0) return drop(id, "closed by the peer");
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) return;
    return drop(id, strerror(errno));
  }
  // The handler works on its own copy of the input: what it sends may drop the connection.
  std::string in = std::move(it->second.in);
  in.append(buf, n);
  if (h_.data) h_.data(id, in);
  it = conns_.find(id);
  if (it != conns_.end()) it->second.in = std::move(in);
}

void TcpServer::send(Id id, const std::string& octets) {
  auto it = conns_.find(id);
  if (it == conns_.end() || octets.empty()) return;
  it->second.out += octets;
  // The new octets count towards the limit, as it is checked before any of them is written.
  if (it->second.out.size() > max_output) return drop(id, "does not read what it is sent");
  flush(id);
}

void TcpServer::flush(Id id) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  Conn& c = it->second;
  while (!c.out.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error here instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) break;
      return drop(id, strerror(errno));
    }
    // A write may be partial: of 10000 octets with 4000 taken, 6000 stay queued until POLLOUT.
    c.out.erase(0, n);
  }
  if (c.out.empty() && c.closing) return drop(id, "closed after its last answer");
  rewatch(id);
}

void TcpServer::close_after_output(Id id) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  it->second.closing = true;
  flush(id);
}

void TcpServer::drop(Id id, const char* why) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  GW_LOG(unit_, "connection %llu ends: %s", (unsigned long long)id, why);
  loop_.unwatch(it->second.fd);
  ::close(it->second.fd);
  conns_.erase(it);
  // Called after the erase, so a send() from the handler to this Id does nothing.
  if (h_.closed) h_.closed(id);
}

}  // namespace gw
