// What the operator sets over the VTY beyond the CN links' own nodes: the gateway's timers, its
// SCCP layer's settings, the CN pool's round robin and the STP's ASPs. The VTY stores them; the
// units they concern read them when they act.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace gw {

struct Settings {
  // "timer zuvoz <name> <seconds>" in node "zuvoz" for the timers Model::timers does not hold:
  // as set, else the unit's default.
  std::map<std::string, long> timers;
  long timer(const std::string& name, long dflt) const {
    auto it = timers.find(name);
    return it == timers.end() ? dflt : it->second;
  }
  // "sccp max-optional-data N|standard" in "cs7 instance 0": -1 is "standard" (128 octets).
  int sccp_max_optional_data = -1;
  // "sccp-address NAME" with its "point-code A.B.C" in "cs7 instance 0".
  std::map<std::string, std::string> sccp_addresses;
  // "apply sccp": each one asks the Iu unit to take the links' changed addresses into use.
  unsigned sccp_apply_requests = 0;
  // "cnpool roundrobin next msc|sgsn N": the link the next new subscriber of the domain goes to
  // (the first usable one from N on); the CN pool moves it past each link it chooses.
  std::optional<int> roundrobin_next[2];
  // The STP: each ASP configured under "cs7 instance 0" ("asp NAME LPORT RPORT m3ua"), shut
  // down or not.
  std::map<std::string, bool> stp_asp_shutdown;
};

}  // namespace gw
