/*
 * Converts between a host and port and the socket address structure that system calls take, for
 * IPv4 and IPv6. resolve and local_address build a NetAddress, whose accessors pick the structure
 * by the stored family. With a family other than these two, such as the zero of a fresh object,
 * they give an empty string or port 0.
 */
#include "net_address.hh"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

namespace ipl4 {

std::string NetAddress::host() const {
  char text[INET6_ADDRSTRLEN] = "";
  if (sa.ss_family == AF_INET)
    inet_ntop(AF_INET, &((const sockaddr_in&)sa).sin_addr, text, sizeof text);
  else if (sa.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &((const sockaddr_in6&)sa).sin6_addr, text, sizeof text);
  return text;
}

int NetAddress::port() const {
  if (sa.ss_family == AF_INET) return ntohs(((const sockaddr_in&)sa).sin_port);
  if (sa.ss_family == AF_INET6) return ntohs(((const sockaddr_in6&)sa).sin6_port);
  return 0;
}

// The port is kept in network byte order: 5060 is stored as the bytes 13 C4. An address of another
// family stays as it is.
void NetAddress::set_port(int port) {
  if (sa.ss_family == AF_INET) ((sockaddr_in&)sa).sin_port = htons((uint16_t)port);
  if (sa.ss_family == AF_INET6) ((sockaddr_in6&)sa).sin6_port = htons((uint16_t)port);
}

std::string NetAddress::host_bytes() const {
  if (sa.ss_family == AF_INET) return std::string((const char*)&((const sockaddr_in&)sa).sin_addr, 4);
  if (sa.ss_family == AF_INET6) return std::string((const char*)&((const sockaddr_in6&)sa).sin6_addr, 16);
  return std::string();
}

bool resolve(const std::string& host, int port, int family_hint, NetAddress& out, std::string& error) {
  // Clearing first means a failed lookup leaves family 0 and length 0, not an earlier result.
  out = NetAddress();
  if (host.empty()) {
    if (family_hint == AF_INET6) {
      sockaddr_in6& a = (sockaddr_in6&)out.sa;
      a.sin6_family = AF_INET6;
      a.sin6_addr = in6addr_any;
      out.length = sizeof a;
    } else {
      sockaddr_in& a = (sockaddr_in&)out.sa;
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_ANY);
      out.length = sizeof a;
    }
    out.set_port(port);
    return true;
  }
  addrinfo hints;
  memset(&hints, 0, sizeof hints);
  hints.ai_family = family_hint;
  addrinfo* found = NULL;
  // No service is passed, so the port is filled in afterwards; of the addresses found, only the
  // first is used.
  const int rc = getaddrinfo(host.c_str(), NULL, &hints, &found);
  if (rc != 0 || found == NULL) {
    error = "cannot resolve host name '" + host + "': " + gai_strerror(rc);
    return false;
  }
  memcpy(&out.sa, found->ai_addr, found->ai_addrlen);
  out.length = found->ai_addrlen;
  freeaddrinfo(found);
  out.set_port(port);
  return true;
}

NetAddress local_address(int fd) {
  NetAddress a;
  // getsockname reads the length as the room available and overwrites it with the size used.
  a.length = sizeof a.sa;
  if (getsockname(fd, (sockaddr*)&a.sa, &a.length) != 0) a.length = 0;
  return a;
}

}  // namespace ipl4
