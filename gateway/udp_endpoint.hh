// What the gateway's datagram units (the MGCP call agent, the PFCP client) share of UDP: an IPv4
// address from the configuration, its text for the log, and a bound non-blocking socket.
#pragma once

#include <netinet/in.h>

#include <string>

namespace gw {

// `ip`:`port` as a socket address; false (and `out` half filled) for no IPv4 address or a port
// outside 0-65535.
bool ipv4_address(const std::string& ip, long port, sockaddr_in& out);

// "a.b.c.d:port".
std::string address_text(const sockaddr_in& a);

// A non-blocking UDP socket bound to `local`, whose port is then the one the system gave (when 0
// was asked); -1 and "<unit>: cannot bind <address>: <reason>" in `error` when it cannot.
int bound_udp_socket(sockaddr_in& local, const char* unit, std::string& error);

}  // namespace gw
