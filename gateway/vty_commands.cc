/*
 * Interprets one VTY line at a time according to the session's node and returns the text to show,
 * empty when a command is accepted. run() splits the line and passes it to in_enable(),
 * in_config() or in_node(); the last two try leave() first, so "exit" and "end" work alike in
 * every configuration node. Commands record their effect in model_, and some also call the running
 * units through gateway_, which may be null. running_config() prints the recorded settings back as
 * commands.
 */
#include "vty_commands.hh"

#include "log.hh"

#include <cstdlib>
#include <sstream>

namespace gw {

namespace {

const char UNKNOWN[] = "% Unknown command.\r\n";
const char INCOMPLETE[] = "% Command incomplete.\r\n";

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// A decimal number within [lo, hi], or -1.
long number(const std::string& s, long lo, long hi) {
  // Nine digits at most, so the value fits an int, to which callers cast it. A sign, a blank or an
  // empty word gives -1 as well.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
  const long v = std::strtol(s.c_str(), nullptr, 10);
  return v < lo || v > hi ? -1 : v;
}

// "A.B.C" of three numbers (the ITU 3-8-3 notation), or a plain number.
bool point_code(const std::string& s) {
  // 16383 is the largest 14-bit value, the same as 7.255.7 (7 * 2048 + 255 * 8 + 7).
  if (number(s, 0, 16383) >= 0) return true;
  std::istringstream in(s);
  std::string a, b, c;
  if (!std::getline(in, a, '.') || !std::getline(in, b, '.') || !std::getline(in, c)) return false;
  return number(a, 0, 7) >= 0 && number(b, 0, 255) >= 0 && number(c, 0, 7) >= 0;
}

// The rest of `line` after its first `n` words.
std::string rest_after(const std::string& line, size_t n) {
  // Keeps the spacing within the rest: "show memory struct hnb_context" after two words gives
  // "struct hnb_context". A line with no more than `n` words gives an empty string.
  size_t pos = line.find_first_not_of(' ');
  for (size_t i = 0; i < n && pos != std::string::npos; ++i) {
    pos = line.find(' ', pos);
    if (pos != std::string::npos) pos = line.find_first_not_of(' ', pos);
  }
  return pos == std::string::npos ? "" : line.substr(pos);
}

}  // namespace

std::string VtyCommands::prompt(const VtySession& s) const {
  switch (s.node) {
  case VtyNode::VIEW: return name_ + "> ";
  case VtyNode::ENABLE: return name_ + "# ";
  case VtyNode::CONFIG: return name_ + "(config)# ";
  // One node serves both kinds of link, and the session's flag picks the prompt.
  case VtyNode::CNLINK: return name_ + (s.link_is_ps ? "(config-sgsn)# " : "(config-msc)# ");
  case VtyNode::CS7: return name_ + "(config-cs7)# ";
  case VtyNode::SCCP_ADDRESS: return name_ + "(config-cs7-sccpaddr)# ";
  case VtyNode::ZUVOZ: return name_ + "(config-zuvoz)# ";
  case VtyNode::ASP: return name_ + "(config-cs7-asp)# ";
  }
  return name_ + "# ";
}

std::string VtyCommands::run(VtySession& s, const std::string& line) {
  const std::vector<std::string> w = words(line);
  // Blank lines and "!" comment lines are accepted silently in every node, such as the "!" that
  // running_config() prints first.
  if (w.empty() || w[0][0] == '!') return "";
  // Handled before the nodes are told apart, so a mark can be set from any of them. With fewer
  // than four words the line goes on to the node like any other.
  if (w[0] == "logp" && w.size() >= 4) {
    // An operator's mark in the log: "logp <category> <level> <text>".
    GW_LOG("vty", "marker: %s", rest_after(line, 3).c_str());
    return "";
  }
  switch (s.node) {
  case VtyNode::VIEW:
    if (w[0] == "enable" && w.size() == 1) {
      s.node = VtyNode::ENABLE;
      return "";
    }
    if ((w[0] == "exit" || w[0] == "quit") && w.size() == 1) {
      s.close = true;
      return "";
    }
    // VIEW shares the "show" commands with ENABLE; in_enable() turns away everything else when the
    // session is not in ENABLE.
    if (w[0] == "show") return in_enable(s, w, line);
    return UNKNOWN;
  case VtyNode::ENABLE:
    return in_enable(s, w, line);
  case VtyNode::CONFIG:
    return in_config(s, w);
  default:
    return in_node(s, w);
  }
}

std::string VtyCommands::in_enable(VtySession& s, const std::vector<std::string>& w, const std::string& line) {
  if (w[0] == "show") {
    if (w.size() == 2 && w[1] == "running-config") return running_config();
    // "show memory <object name>": how many objects of that name the gateway holds now.
    if (w.size() >= 3 && w[1] == "memory") return memory_query(rest_after(line, 2));
    return w.size() == 1 ? INCOMPLETE : UNKNOWN;
  }
  if (s.node != VtyNode::ENABLE) return UNKNOWN;
  if (w[0] == "configure" && w.size() == 2 && w[1] == "terminal") {
    s.node = VtyNode::CONFIG;
    return "";
  }
  if (w[0] == "disable" && w.size() == 1) {
    s.node = VtyNode::VIEW;
    return "";
  }
  if ((w[0] == "exit" || w[0] == "quit") && w.size() == 1) {
    s.close = true;
    return "";
  }
  // What follows concerns CN links and their pools, which the STP role does not offer.
  if (role_ == Role::STP) return UNKNOWN;
  // "msc N ranap reset" / "sgsn N ranap reset": the Iu unit sends RANAP RESET on that link.
  if ((w[0] == "msc" || w[0] == "sgsn") && w.size() >= 2) {
    // The commands share this pattern: too few words are called incomplete, a full line with a
    // wrong word unknown. So "msc 0 ranap" is incomplete and "msc 0 ranap stop" unknown.
    if (w.size() != 4 || w[2] != "ranap" || w[3] != "reset") return w.size() < 4 ? INCOMPLETE : UNKNOWN;
    const long n = number(w[1], 0, 1000);
    if (n < 0) return UNKNOWN;
    CnLink* link = model_.cn_link(w[0] == "sgsn", (int)n);
    if (!link) return "% No such link: " + w[0] + " " + w[1] + "\r\n";
    // The request is counted in the model even when no gateway is attached to carry it out.
    ++link->ranap_resets_requested;
    GW_LOG("vty", "%s: RANAP RESET requested", link->name().c_str());
    if (gateway_ && gateway_->iu_side) gateway_->iu_side->ranap_reset(w[0] == "sgsn", (int)n);
    return "";
  }
  // "cnpool roundrobin next msc|sgsn N".
  if (w[0] == "cnpool") {
    if (w.size() != 5 || w[1] != "roundrobin" || w[2] != "next") return w.size() < 5 ? INCOMPLETE : UNKNOWN;
    const long n = number(w[4], 0, 1000);
    if ((w[3] != "msc" && w[3] != "sgsn") || n < 0) return UNKNOWN;
    // The comparison serves as the index: 0 for the MSC pool, 1 for the SGSN pool.
    model_.settings.roundrobin_next[w[3] == "sgsn"] = (int)n;
    GW_LOG("vty", "round robin of the %s pool goes to link %ld next", w[3].c_str(), n);
    return "";
  }
  return UNKNOWN;
}

// Returns true when the line was "exit" or "end" and has been dealt with. "end" goes straight to
// ENABLE, while "exit" climbs one level: from ASP to CS7, then CONFIG, then ENABLE. A new node
// below CS7 needs its own case, or the default takes it to CONFIG.
bool VtyCommands::leave(VtySession& s, const std::vector<std::string>& w) {
  if (w.size() != 1) return false;
  if (w[0] == "end") {
    s.node = VtyNode::ENABLE;
    return true;
  }
  if (w[0] != "exit") return false;
  switch (s.node) {
  case VtyNode::CONFIG: s.node = VtyNode::ENABLE; break;
  case VtyNode::SCCP_ADDRESS:
  case VtyNode::ASP: s.node = VtyNode::CS7; break;
  default: s.node = VtyNode::CONFIG; break;
  }
  return true;
}

std::string VtyCommands::in_config(VtySession& s, const std::vector<std::string>& w) {
  if (leave(s, w)) return "";
  if (w[0] == "cs7") {
    if (w.size() != 3 || w[1] != "instance") return w.size() < 3 ? INCOMPLETE : UNKNOWN;
    // With both bounds 0, number() gives 0 for instance 0 and -1 for anything else.
    if (number(w[2], 0, 0) != 0) return "% Only cs7 instance 0 exists\r\n";
    s.node = VtyNode::CS7;
    return "";
  }
  if (role_ == Role::STP) return UNKNOWN;
  if (w[0] == "msc" || w[0] == "sgsn") {
    if (w.size() != 2) return w.size() < 2 ? INCOMPLETE : UNKNOWN;
    const long n = number(w[1], 0, 1000);
    if (n < 0) return UNKNOWN;
    const bool ps = w[0] == "sgsn";
    // Naming a link that does not exist creates it; an existing one is entered with its settings
    // untouched.
    if (!model_.cn_link(ps, (int)n)) {
      CnLink l;
      l.is_ps = ps;
      l.index = (int)n;
      model_.cn_links.push_back(l);
      GW_LOG("vty", "%s configured", l.name().c_str());
    }
    s.node = VtyNode::CNLINK;
    // The session remembers kind and index rather than a pointer, and in_node() looks the link up
    // afresh for every line.
    s.link_is_ps = ps;
    s.link_index = (int)n;
    return "";
  }
  if (w[0] == "zuvoz" && w.size() == 1) {
    s.node = VtyNode::ZUVOZ;
    return "";
  }
  if (w[0] == "apply" && w.size() == 2 && w[1] == "sccp") {
    // Until this command, a changed remote-addr or point-code is only stored in the model; here
    // the Iu unit is told to apply it.
    ++model_.settings.sccp_apply_requests;
    GW_LOG("vty", "apply sccp: the links' changed SCCP addresses are to be taken into use");
    if (gateway_ && gateway_->iu_side) gateway_->iu_side->apply_sccp();
    return "";
  }
  return UNKNOWN;
}

std::string VtyCommands::in_node(VtySession& s, const std::vector<std::string>& w) {
  if (leave(s, w)) return "";
  Settings& st = model_.settings;
  switch (s.node) {
  case VtyNode::CNLINK: {
    CnLink* link = model_.cn_link(s.link_is_ps, s.link_index);
    if (!link) return "% The link is gone\r\n";
    if (w.size() == 1 && w[0] == "allow-attach") {
      link->allow_attach = true;
    } else if (w.size() == 2 && w[0] == "no" && w[1] == "allow-attach") {
      link->allow_attach = false;
    } else if (w[0] == "remote-addr") {
      if (w.size() != 2) return w.size() < 2 ? INCOMPLETE : UNKNOWN;
      // The address must have been entered by name before, though it may still lack a point code.
      if (!st.sccp_addresses.count(w[1])) return "% No such SCCP address: " + w[1] + "\r\n";
      link->remote_addr = w[1];
    } else {
      return UNKNOWN;
    }
    GW_LOG("vty", "%s: %s, remote-addr \"%s\"", link->name().c_str(),
           link->allow_attach ? "allow-attach" : "no allow-attach", link->remote_addr.c_str());
    return "";
  }
  case VtyNode::CS7:
    if (role_ == Role::STP) {
      // "asp NAME LOCAL-PORT REMOTE-PORT m3ua"
      if (w[0] != "asp") return UNKNOWN;
      if (w.size() != 5) return w.size() < 5 ? INCOMPLETE : UNKNOWN;
      if (number(w[2], 0, 65535) < 0 || number(w[3], 0, 65535) < 0 || w[4] != "m3ua") return UNKNOWN;
      // emplace() keeps an existing entry, so entering the node of an ASP that is shut down does
      // not bring it back.
      st.stp_asp_shutdown.emplace(w[1], false);
      s.asp = w[1];
      s.node = VtyNode::ASP;
      return "";
    }
    if (w[0] == "sccp" && w.size() >= 2 && w[1] == "max-optional-data") {
      // A gateway without the command (a valid alternative the suite must live with).
      if (gateway_ && gateway_->cfg.flag("variant.no_sccp_max_optional_data", false)) {
        GW_LOG("vty", "test aid variant.no_sccp_max_optional_data on: \"sccp max-optional-data\" refused");
        return UNKNOWN;
      }
      if (w.size() != 3) return w.size() < 3 ? INCOMPLETE : UNKNOWN;
      // "standard" is stored as -1, the same value number() gives for a bad word, so the next line
      // looks at the word itself to tell them apart.
      const long n = w[2] == "standard" ? -1 : number(w[2], 0, 999999);
      if (n < 0 && w[2] != "standard") return UNKNOWN;
      st.sccp_max_optional_data = (int)n;
      GW_LOG("vty", "sccp max-optional-data %s", w[2].c_str());
      if (gateway_ && gateway_->iu_side) gateway_->iu_side->set_max_optional_data((int)n);
      return "";
    }
    if (w[0] == "sccp-address") {
      if (w.size() != 2) return w.size() < 2 ? INCOMPLETE : UNKNOWN;
      // A new address starts with an empty point code, while a known one keeps what it has.
      st.sccp_addresses.emplace(w[1], "");
      s.sccp_address = w[1];
      s.node = VtyNode::SCCP_ADDRESS;
      return "";
    }
    return UNKNOWN;
  case VtyNode::SCCP_ADDRESS:
    if (w[0] != "point-code") return UNKNOWN;
    if (w.size() != 2) return w.size() < 2 ? INCOMPLETE : UNKNOWN;
    if (!point_code(w[1])) return "% Not a point code: " + w[1] + "\r\n";
    st.sccp_addresses[s.sccp_address] = w[1];
    GW_LOG("vty", "sccp-address %s point-code %s", s.sccp_address.c_str(), w[1].c_str());
    return "";
  case VtyNode::ZUVOZ:
    // "timer zuvoz <name> <seconds>"
    if (w[0] != "timer") return UNKNOWN;
    if (w.size() != 4) return w.size() < 4 ? INCOMPLETE : UNKNOWN;
    if (w[1] != "zuvoz" || number(w[3], 0, 1000000) < 0) return UNKNOWN;
    // The model's own timers take effect at their next start; the others wait for their unit.
    if (w[2] == "X35")
      model_.timers.x35_s = number(w[3], 0, 1000000);
    else
      st.timers[w[2]] = number(w[3], 0, 1000000);
    GW_LOG("vty", "timer %s set to %s s", w[2].c_str(), w[3].c_str());
    return "";
  case VtyNode::ASP: {
    const bool down = w.size() == 1 && w[0] == "shutdown";
    if (!down && !(w.size() == 2 && w[0] == "no" && w[1] == "shutdown")) return UNKNOWN;
    // Recorded whether or not the STP has an ASP of this name; a name it lacks is only logged, and
    // the operator gets the same empty answer.
    st.stp_asp_shutdown[s.asp] = down;
    GW_LOG("stp-vty", "asp %s %s", s.asp.c_str(), down ? "shut down" : "back in service");
    if (gateway_ && gateway_->stp && !gateway_->stp->shutdown_asp(s.asp, down))
      GW_LOG("stp-vty", "asp %s is not one of the STP's", s.asp.c_str());
    return "";
  }
  default:
    return UNKNOWN;
  }
}

// Prints the settings as the commands that make them, indented by node. The STP role shows just
// its ASPs; the gateway shows timers, SCCP settings and links.
std::string VtyCommands::running_config() const {
  const Settings& st = model_.settings;
  std::string c = "!\r\n";
  if (role_ == Role::STP) {
    c += "cs7 instance 0\r\n";
    for (const auto& [asp, down] : st.stp_asp_shutdown) {
      c += " asp " + asp + "\r\n";
      if (down) c += "  shutdown\r\n";
    }
    return c + "end\r\n";
  }
  c += "zuvoz\r\n";
  // With number_out_of_range_ set, the line shows an eleven-digit value, longer than number()
  // accepts; the timer in the model is not changed.
  c += " timer zuvoz X35 " + (number_out_of_range_ ? "99999999999" : std::to_string(model_.timers.x35_s)) + "\r\n";
  for (const auto& [name, v] : st.timers) c += " timer zuvoz " + name + " " + std::to_string(v) + "\r\n";
  c += "cs7 instance 0\r\n";
  c += std::string(" sccp max-optional-data ") +
       (st.sccp_max_optional_data < 0 ? "standard" : std::to_string(st.sccp_max_optional_data)) + "\r\n";
  for (const auto& [name, pc] : st.sccp_addresses) {
    c += " sccp-address " + name + "\r\n";
    // An address without a point code gets no such line, as the command would be incomplete
    // without its value.
    if (!pc.empty()) c += "  point-code " + pc + "\r\n";
  }
  for (bool ps : {false, true})
    for (const CnLink& l : model_.cn_links) {
      // The links are gone through twice, so those with is_ps false come first, and each group
      // keeps the order in which the model holds them.
      if (l.is_ps != ps) continue;
      c += l.name() + "\r\n";
      if (!l.remote_addr.empty()) c += " remote-addr " + l.remote_addr + "\r\n";
      c += l.allow_attach ? " allow-attach\r\n" : " no allow-attach\r\n";
    }
  return c + "end\r\n";
}

// The gateway's records by the names an operator asks for: an HNB's record is a
// "struct hnb_context"; "asn1_context" is the decoding scratch context, one byte when empty.
std::string VtyCommands::memory_query(const std::string& object) const {
  // An unknown object name is no error: it is answered with 0 objects and 0 bytes.
  long count = 0, bytes = 0;
  if (object == "struct hnb_context") {
    count = (long)model_.hnbs.size();
    // Counts the size of the records themselves, not memory they may hold elsewhere.
    bytes = count * (long)sizeof(Hnb);
  } else if (object == "asn1_context") {
    count = 1;
    // The one byte is the empty context, so 200 octets held are reported as 201.
    bytes = 1 + (long)model_.asn1_bytes_held;
  }
  return object + ": " + std::to_string(count) + " objects, " + std::to_string(bytes) + " bytes\r\n";
}

}  // namespace gw
