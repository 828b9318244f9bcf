// A TCP client socket for the test ports that own one (the telnet port of the VTY, the IPA port
// of CTRL): connect with a time limit, then non-blocking reads on the runtime's fd handler and
// whole writes. Header only: each port's library takes its own copy.
#ifndef PLATFORM_TCP_CLIENT_TCP_CLIENT_HH
#define PLATFORM_TCP_CLIENT_TCP_CLIENT_HH

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace tcp_client {

// Connects to host:port within `seconds`; the socket (non-blocking), or -1 with `error`.
inline int connect_to(const std::string& host, const std::string& port, double seconds, std::string& error) {
  addrinfo hints{}, *res = nullptr;
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &res);
  if (rc != 0) {
    error = host + ":" + port + ": " + gai_strerror(rc);
    return -1;
  }
  int fd = -1;
  error = host + ":" + port + ": no address";
  for (addrinfo* a = res; a != nullptr; a = a->ai_next) {
    fd = socket(a->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (r != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      r = poll(&p, 1, (int)(seconds * 1000));
      int err = 0;
      socklen_t len = sizeof err;
      if (r == 1) getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      r = (r == 1 && err == 0) ? 0 : -1;
      errno = r == 0 ? 0 : (err != 0 ? err : ETIMEDOUT);
    }
    if (r == 0) break;
    error = host + ":" + port + ": " + strerror(errno);
    ::close(fd);
    fd = -1;
  }
  freeaddrinfo(res);
  if (fd >= 0) {
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  return fd;
}

// Writes all of `data`, waiting while the peer's window is full; false with `error`.
inline bool write_all(int fd, const std::string& data, std::string& error) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, 10000) == 1) continue;
      error = "the peer takes nothing for 10 s";
      return false;
    }
    error = strerror(errno);
    return false;
  }
  return true;
}

}  // namespace tcp_client

#endif
