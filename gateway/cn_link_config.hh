// The CN links' keys, read once for the units that need them (the STP routes to their ASPs, the
// Iu side addresses their SCCP): links 0-3 of each domain, "msc.N.*" and "sgsn.N.*".
//
//   <domain>.<N>.point_code       ITU point code "a.b.c" (3-8-3 bits) or a number; MSC N: 0.2.N,
//                                 SGSN N: 0.3.N
//   <domain>.<N>.ssn              subsystem number, 142 (RANAP)
//   <domain>.<N>.asp              the name of its ASP at the STP; "msc-N", "sgsn-N"
//   <domain>.<N>.routing_context  its ASP's routing context; MSC N: 10+N, SGSN N: 20+N
//   cs7.point_code                the gateway's own point code (subsystem 142): 0.1.1
#pragma once

#include "config.hh"

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct CnLinkConfig {
  bool is_ps = false;
  int index = 0;
  uint32_t point_code = 0;
  uint8_t ssn = 142;
  std::string asp;
  uint32_t routing_context = 0;
};

constexpr int CN_LINKS_PER_DOMAIN = 4;

// The eight links, MSC 0-3 then SGSN 0-3; false with the key and reason on a bad value.
bool read_cn_links(const Config& cfg, std::vector<CnLinkConfig>& links, std::string& error);
bool read_gateway_point_code(const Config& cfg, uint32_t& pc, std::string& error);

}  // namespace gw
