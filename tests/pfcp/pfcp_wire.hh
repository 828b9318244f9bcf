// The PFCP octets of the fixture gateway (pfcp_peer) and of the emulation test's clients, written
// by hand from TS 29.244 (header 7.2.2, IEs 8.2) and read back the same way: nothing here comes
// from the suite's own codec, so the two sides check each other.
#ifndef TESTS_PFCP_PFCP_WIRE_HH
#define TESTS_PFCP_PFCP_WIRE_HH

#include <cstdint>
#include <optional>
#include <string>

namespace pfcp_wire {

enum MessageType : uint8_t {
  HEARTBEAT_REQUEST = 1,
  HEARTBEAT_RESPONSE = 2,
  ASSOCIATION_SETUP_REQUEST = 5,
  ASSOCIATION_SETUP_RESPONSE = 6,
  ASSOCIATION_RELEASE_REQUEST = 9,
  SESSION_ESTABLISHMENT_REQUEST = 50,
  SESSION_ESTABLISHMENT_RESPONSE = 51,
  SESSION_MODIFICATION_REQUEST = 52,
};

enum IeType : uint16_t {
  IE_CREATE_PDR = 1,
  IE_PDI = 2,
  IE_CREATE_FAR = 3,
  IE_CREATED_PDR = 8,
  IE_CAUSE = 19,
  IE_SOURCE_INTERFACE = 20,
  IE_PRECEDENCE = 29,
  IE_APPLY_ACTION = 44,
  IE_PDR_ID = 56,
  IE_F_SEID = 57,
  IE_NODE_ID = 60,
  IE_RECOVERY_TIME_STAMP = 96,
  IE_FAR_ID = 108,
};

inline std::string be(uint64_t v, int octets) {
  std::string s;
  for (int i = octets - 1; i >= 0; --i) s += (char)((v >> (8 * i)) & 0xff);
  return s;
}

inline uint64_t read_be(const std::string& s, size_t at, int octets) {
  uint64_t v = 0;
  for (int i = 0; i < octets; ++i) v = (v << 8) | (unsigned char)s[at + i];
  return v;
}

inline std::string ie(uint16_t type, const std::string& value) { return be(type, 2) + be(value.size(), 2) + value; }

// Version 1; the S flag and the SEID when one is given; the length counts what follows it.
inline std::string message(uint8_t type, std::optional<uint64_t> seid, uint32_t seq, const std::string& ies) {
  std::string after_length = (seid ? be(*seid, 8) : std::string()) + be(seq, 3) + std::string(1, '\0') + ies;
  return std::string(1, (char)(0x20 | (seid ? 1 : 0))) + (char)type + be(after_length.size(), 2) + after_length;
}

// Node ID of the IPv4 type (0).
inline std::string node_id_ipv4_loopback() { return ie(IE_NODE_ID, std::string("\x00\x7f\x00\x00\x01", 5)); }
inline std::string recovery_time_stamp(uint32_t t) { return ie(IE_RECOVERY_TIME_STAMP, be(t, 4)); }
// F-SEID with V4 set: the SEID, then 127.0.0.1.
inline std::string f_seid(uint64_t seid) { return ie(IE_F_SEID, std::string(1, '\x02') + be(seid, 8) + std::string("\x7f\x00\x00\x01", 4)); }

inline std::string heartbeat_request(uint32_t seq, uint32_t rts) {
  return message(HEARTBEAT_REQUEST, std::nullopt, seq, recovery_time_stamp(rts));
}
inline std::string heartbeat_response(uint32_t seq, uint32_t rts) {
  return message(HEARTBEAT_RESPONSE, std::nullopt, seq, recovery_time_stamp(rts));
}
inline std::string association_setup_request(uint32_t seq, uint32_t rts) {
  return message(ASSOCIATION_SETUP_REQUEST, std::nullopt, seq, node_id_ipv4_loopback() + recovery_time_stamp(rts));
}
// Cause 1, Request accepted.
inline std::string association_setup_response(uint32_t seq, uint32_t rts) {
  return message(ASSOCIATION_SETUP_RESPONSE, std::nullopt, seq,
                 node_id_ipv4_loopback() + ie(IE_CAUSE, std::string(1, '\x01')) + recovery_time_stamp(rts));
}
inline std::string association_release_request(uint32_t seq) {
  return message(ASSOCIATION_RELEASE_REQUEST, std::nullopt, seq, node_id_ipv4_loopback());
}
// One PDR (id 1, precedence 255, from the access side) and one FAR (id 1, forward).
inline std::string session_establishment_request(uint64_t seid, uint32_t seq, uint64_t cp_seid) {
  const std::string pdr = ie(IE_CREATE_PDR, ie(IE_PDR_ID, be(1, 2)) + ie(IE_PRECEDENCE, be(255, 4)) +
                                                ie(IE_PDI, ie(IE_SOURCE_INTERFACE, std::string(1, '\0'))));
  const std::string far = ie(IE_CREATE_FAR, ie(IE_FAR_ID, be(1, 4)) + ie(IE_APPLY_ACTION, std::string(1, '\x02')));
  return message(SESSION_ESTABLISHMENT_REQUEST, seid, seq, node_id_ipv4_loopback() + f_seid(cp_seid) + pdr + far);
}
inline std::string session_establishment_response(uint64_t seid, uint32_t seq, uint64_t up_seid) {
  return message(SESSION_ESTABLISHMENT_RESPONSE, seid, seq,
                 node_id_ipv4_loopback() + ie(IE_CAUSE, std::string(1, '\x01')) + f_seid(up_seid) +
                     ie(IE_CREATED_PDR, ie(IE_PDR_ID, be(1, 2))));
}
inline std::string session_modification_request(uint64_t seid, uint32_t seq) {
  return message(SESSION_MODIFICATION_REQUEST, seid, seq, "");
}

// A message's header, and its IEs' octets.
struct Header {
  uint8_t type;
  std::optional<uint64_t> seid;
  uint32_t seq;
  std::string ies;
};

inline std::optional<Header> parse(const std::string& m) {
  if (m.size() < 8 || ((unsigned char)m[0] >> 5) != 1) return std::nullopt;
  const bool s = m[0] & 1;
  const size_t length = read_be(m, 2, 2);
  if (m.size() != 4 + length || length < (s ? 12u : 4u)) return std::nullopt;
  Header h;
  h.type = (uint8_t)m[1];
  size_t at = 4;
  if (s) {
    h.seid = read_be(m, at, 8);
    at += 8;
  }
  h.seq = (uint32_t)read_be(m, at, 3);
  h.ies = m.substr(at + 4);
  return h;
}

// The value of the first top-level IE of a type.
inline std::optional<std::string> find_ie(const std::string& ies, uint16_t type) {
  for (size_t at = 0; at + 4 <= ies.size();) {
    const size_t length = read_be(ies, at + 2, 2);
    if (at + 4 + length > ies.size()) return std::nullopt;
    if (read_be(ies, at, 2) == type) return ies.substr(at + 4, length);
    at += 4 + length;
  }
  return std::nullopt;
}

inline std::optional<uint32_t> recovery_time_stamp_of(const Header& h) {
  const auto v = find_ie(h.ies, IE_RECOVERY_TIME_STAMP);
  if (!v || v->size() != 4) return std::nullopt;
  return (uint32_t)read_be(*v, 0, 4);
}

// The SEID of the F-SEID IE.
inline std::optional<uint64_t> f_seid_of(const Header& h) {
  const auto v = find_ie(h.ies, IE_F_SEID);
  if (!v || v->size() < 9) return std::nullopt;
  return read_be(*v, 1, 8);
}

}  // namespace pfcp_wire

#endif
