/*
 * Turns configured IPv4 addresses into socket addresses and text, and opens bound UDP sockets from
 * them.
 */
#include "udp_endpoint.hh"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw {

bool ipv4_address(const std::string& ip, long port, sockaddr_in& out) {
  out = sockaddr_in{};
  out.sin_family = AF_INET;
  out.sin_port = htons(static_cast<uint16_t>(port));
  // The range is checked on the original long: 65536 was narrowed to 0 above, yet still gives
  // false.
  return port >= 0 && port <= 65535 && inet_pton(AF_INET, ip.c_str(), &out.sin_addr) == 1;
}

std::string address_text(const sockaddr_in& a) {
  char ip[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, &a.sin_addr, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(ntohs(a.sin_port));
}

int bound_udp_socket(sockaddr_in& local, const char* unit, std::string& error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    // The text is built before close(), which could change errno.
    error = std::string(unit) + ": cannot bind " + address_text(local) + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return -1;
  }
  socklen_t len = sizeof local;
  getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
  return fd;
}

}  // namespace gw
