// PFCP messages of the benchmarks, as octets: a gateway's Session Establishment Request for one
// UE (two PDRs with their PDIs, two FARs, a URR, a QER) and a Heartbeat Request.
#pragma once

#include <TTCN3.hh>

#include <cstdio>
#include <string>

namespace pfcp_vectors {

// An IE in hex: type and length, then the body.
inline std::string ie(int type, const std::string& body) {
  char head[24];
  snprintf(head, sizeof head, "%04x%04x", type & 0xffff, ((unsigned)body.size() / 2) & 0xffff);
  return head + body;
}

inline OCTETSTRING octets(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += (char)std::stoi(hex.substr(i, 2), nullptr, 16);
  return OCTETSTRING((int)bytes.size(), (const unsigned char*)bytes.data());
}

// The header (version 1, the S flag with a SEID, sequence number 42) before the body.
inline std::string message(int type, const std::string& seid, const std::string& body) {
  char head[16];
  snprintf(head, sizeof head, "%02x%02x%04x", seid.empty() ? 0x20 : 0x21, type,
           (unsigned)(seid.size() + 8 + body.size()) / 2);
  return head + seid + "00002a00" + body;
}

// Uplink from the access side, downlink from the core.
inline OCTETSTRING session_establishment_request() {
  const std::string internet = ie(22, "08696e7465726e6574");
  std::string body = ie(60, "000a000001") + ie(57, "02" "0000000000000001" "0a000001");
  for (int dir = 0; dir < 2; ++dir) {
    const std::string pdi = dir == 0 ? ie(20, "00") + ie(21, "05") + internet
                                     : ie(20, "01") + internet + ie(93, "020a2d0001");
    body += ie(1, ie(56, dir ? "0002" : "0001") + ie(29, "00000064") + ie(2, pdi) +
                      (dir == 0 ? ie(95, "00") : "") + ie(108, dir ? "00000002" : "00000001") +
                      ie(81, "00000001") + ie(109, "00000001"));
  }
  body += ie(3, ie(108, "00000001") + ie(44, "02") + ie(4, ie(42, "01") + internet));
  body += ie(3, ie(108, "00000002") + ie(44, "02") +
                    ie(4, ie(42, "00") + ie(84, "0100" "00000010" "0a000002")));
  body += ie(6, ie(81, "00000001") + ie(62, "02") + ie(37, "0100") + ie(64, "0000003c"));
  body += ie(7, ie(109, "00000001") + ie(25, "00") + ie(26, "0000000064" "00000000c8"));
  body += ie(113, "01");
  return octets(message(50, "0000000000000000", body));
}

inline OCTETSTRING heartbeat_request() { return octets(message(1, "", ie(96, "e63c1a2b"))); }

}  // namespace pfcp_vectors
