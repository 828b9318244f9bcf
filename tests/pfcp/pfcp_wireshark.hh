// Wireshark's PFCP dissector as an independent reader of our octets: IEs put into PFCP Heartbeat
// Requests (beside their Recovery Time Stamp) in UDP datagrams to port 8805, all in one capture
// file, read back by tshark as columns of field values.
#ifndef TESTS_PFCP_PFCP_WIRESHARK_HH
#define TESTS_PFCP_PFCP_WIRESHARK_HH

#include "tshark.hh"
#include "runtime_fixture.hh"

#include <TTCN3.hh>

#include <string>
#include <vector>

namespace pfcp_wireshark {

inline std::string bytes_of(const std::string& hex) {
  const OCTETSTRING os = fixture::octets(hex);
  return std::string((const char*)(const unsigned char*)os, os.lengthof());
}

inline void put16(std::string& s, unsigned v) {
  s += (char)(v >> 8);
  s += (char)v;
}
// A PFCP message in IPv4 and UDP to port 8805.
inline std::string in_udp(const std::string& pfcp) {
  std::string udp;
  put16(udp, 8805);
  put16(udp, 8805);
  put16(udp, 8 + (unsigned)pfcp.size());
  put16(udp, 0);
  std::string ip = "\x45";
  ip += '\0';
  put16(ip, 20 + (unsigned)(udp.size() + pfcp.size()));
  ip += std::string(4, '\0');  // identification, fragment
  ip += "\x40\x11";            // TTL, UDP
  put16(ip, 0);                // checksum, not checked by the dissector
  ip += bytes_of("7f0000017f000002");
  return ip + udp + pfcp;
}

// A Heartbeat Request carrying a Recovery Time Stamp and the IE, in IPv4 and UDP to port 8805.
inline std::string datagram(const std::string& ie) {
  std::string body = std::string("\x00\x00\x01\x00", 4) + bytes_of("006000045f5f5f5f") + ie;
  std::string pfcp = "\x20\x01";
  put16(pfcp, (unsigned)body.size());
  pfcp += body;
  return in_udp(pfcp);
}

using fixture::tshark_available;

// Each IE (hex) in a packet of its own, or with `messages` each whole PFCP message; for each
// packet that tshark reads, the values of `columns` as tshark prints them (every occurrence,
// separated by commas).
inline std::vector<std::vector<std::string>> read_with_tshark(const std::vector<std::string>& ies,
                                                              const std::vector<std::string>& columns,
                                                              bool messages = false) {
  std::vector<std::string> packets;
  for (const std::string& ie : ies) packets.push_back(messages ? in_udp(bytes_of(ie)) : datagram(bytes_of(ie)));
  return fixture::read_fields(packets, fixture::LINK_RAW_IPV4, columns).rows;
}

}  // namespace pfcp_wireshark

#endif
