// Socket addresses as the IP test port handles them: from a host name or address and a port,
// and back to the text and number that the primitives carry.
#ifndef PLATFORM_IPL4ASP_NET_ADDRESS_HH
#define PLATFORM_IPL4ASP_NET_ADDRESS_HH

#include <sys/socket.h>

#include <string>

namespace ipl4 {

struct NetAddress {
  sockaddr_storage sa{};
  socklen_t length = 0;

  int family() const { return sa.ss_family; }
  std::string host() const;  // numeric address text
  int port() const;
  void set_port(int port);
  // The address alone (no port) as bytes, to compare hosts.
  std::string host_bytes() const;
};

// Resolves `host` (a name or a numeric address; empty: the wildcard of `family_hint`, or of
// IPv4 when the hint is AF_UNSPEC) with `port`; false with the reason.
bool resolve(const std::string& host, int port, int family_hint, NetAddress& out, std::string& error);

// The local address a socket is bound to.
NetAddress local_address(int fd);

}  // namespace ipl4

#endif
