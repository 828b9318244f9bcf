/*
 * Fills in the addressing of the core network links from the configuration, deriving a default
 * from domain and number for each key left out. Both readers stop at the first bad value and put
 * its key in the error text. After a false return the list may hold just the links read before
 * that value, so use it only after true.
 */
#include "cn_link_config.hh"

#include "sccp_wire.hh"

namespace gw {

namespace {
bool point_code(const Config& cfg, const std::string& key, const std::string& dflt, uint32_t& pc, std::string& error) {
  const std::string text = cfg.str(key, dflt);
  if (sccp::parse_point_code(text, pc)) return true;
  error = key + ": not a point code: " + text;
  return false;
}
}  // namespace

bool read_gateway_point_code(const Config& cfg, uint32_t& pc, std::string& error) {
  return point_code(cfg, "cs7.point_code", "0.1.1", pc, error);
}

bool read_cn_links(const Config& cfg, std::vector<CnLinkConfig>& links, std::string& error) {
  links.clear();
  for (bool is_ps : {false, true}) {
    const std::string domain = is_ps ? "sgsn" : "msc";
    for (int n = 0; n < CN_LINKS_PER_DOMAIN; ++n) {
      const std::string head = domain + "." + std::to_string(n) + ".";
      CnLinkConfig l;
      l.is_ps = is_ps;
      l.index = n;
      if (!point_code(cfg, head + "point_code", "0." + std::string(is_ps ? "3." : "2.") + std::to_string(n), l.point_code, error))
        return false;
      const long ssn = cfg.num(head + "ssn", 142);
      // Checked while still a long, since the cast to eight bits would turn 256 into 0.
      if (ssn < 1 || ssn > 255) return error = head + "ssn: out of range", false;
      l.ssn = (uint8_t)ssn;
      l.asp = cfg.str(head + "asp", domain + "-" + std::to_string(n));
      l.routing_context = (uint32_t)cfg.num(head + "routing_context", (is_ps ? 20 : 10) + n);
      links.push_back(l);
    }
  }
  return true;
}

}  // namespace gw
