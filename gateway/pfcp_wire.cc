/*
 * Builds PFCP datagrams from octet strings and decodes received ones through length-checked views.
 * Writing goes from the inside out: a value function gives an IE's value, ie() frames it, and
 * message() puts the header before the joined IEs. Reading starts at read_message(): header first,
 * then the check of the message type against its SEID, then the split into IEs, then one reader
 * per known IE type. The read functions report failure as false with a text in error, and their
 * output may then be partly filled. Ie values are views into the datagram, which must outlive
 * them, while a Message holds copies.
 */
#include "pfcp_wire.hh"

#include <arpa/inet.h>

#include <cstdio>

namespace gw::pfcp {

namespace {

constexpr uint8_t VERSION = 1;
constexpr uint8_t FLAG_S = 0x01, FLAG_MP = 0x02;
// F-TEID flags (octet 5): V4, V6, CH (the peer chooses), CHID (a choose id follows).
constexpr uint8_t FTEID_V4 = 0x01, FTEID_V6 = 0x02, FTEID_CH = 0x04, FTEID_CHID = 0x08;
// F-SEID flags: V6, V4.
constexpr uint8_t FSEID_V6 = 0x01, FSEID_V4 = 0x02;
enum NodeIdType : uint8_t { NODE_IPV4 = 0, NODE_IPV6 = 1, NODE_FQDN = 2 };

// Reads n octets from offset at, most significant first; the octets 01 02 give 1 << 8 | 2 = 258.
// There is no bounds check here, so callers must have made sure that at + n fits in v. The cast to
// uint8_t is needed because a signed char of 0xff would otherwise spread ones over the whole
// result.
uint64_t be(std::string_view v, size_t at, size_t n) {
  uint64_t x = 0;
  for (size_t i = 0; i < n; ++i) x = x << 8 | static_cast<uint8_t>(v[at + i]);
  return x;
}

// Fills the string from its last octet backwards, eight bits a turn: x = 0x1234 with n = 3 gives
// 00 12 34. Bits that do not fit in n octets are dropped without a sign.
std::string be_octets(uint64_t x, size_t n) {
  std::string out(n, '\0');
  for (size_t i = n; i-- > 0; x >>= 8) out[i] = static_cast<char>(x & 0xff);
  return out;
}

// True means failure, the reverse of the readers' own results, so a reader returns false when this
// returns true. error is written only in that case.
bool too_short(const char* what, std::string_view v, size_t need, std::string& error) {
  if (v.size() >= need) return false;
  error = std::string(what) + " has " + std::to_string(v.size()) + " octets, needs " + std::to_string(need);
  return true;
}

}  // namespace

const char* message_name(uint8_t type) {
  switch (type) {
    case HEARTBEAT_REQUEST: return "Heartbeat Request";
    case HEARTBEAT_RESPONSE: return "Heartbeat Response";
    case ASSOCIATION_SETUP_REQUEST: return "Association Setup Request";
    case ASSOCIATION_SETUP_RESPONSE: return "Association Setup Response";
    case ASSOCIATION_RELEASE_REQUEST: return "Association Release Request";
    case ASSOCIATION_RELEASE_RESPONSE: return "Association Release Response";
    case SESSION_ESTABLISHMENT_REQUEST: return "Session Establishment Request";
    case SESSION_ESTABLISHMENT_RESPONSE: return "Session Establishment Response";
    case SESSION_MODIFICATION_REQUEST: return "Session Modification Request";
    case SESSION_MODIFICATION_RESPONSE: return "Session Modification Response";
    case SESSION_DELETION_REQUEST: return "Session Deletion Request";
    case SESSION_DELETION_RESPONSE: return "Session Deletion Response";
    default: return "message";
  }
}

std::string u8(uint8_t v) { return be_octets(v, 1); }
std::string u16(uint16_t v) { return be_octets(v, 2); }
std::string u32(uint32_t v) { return be_octets(v, 4); }

// The length counts the value alone, without the four octets of type and length. It has 16 bits,
// so a value must stay below 65536 octets.
std::string ie(uint16_t type, std::string_view value) {
  return u16(type) + u16(static_cast<uint16_t>(value.size())) + std::string(value);
}

std::string message(const Header& h, std::string_view body) {
  // Whether a SEID is present decides, not its value: a SEID of 0 still takes its eight octets. A
  // body of 10 octets gives 8 + 4 + 10 = 22 with a SEID and 14 without.
  const size_t len = (h.seid ? 8 : 0) + 4 + body.size();  // what follows the first four octets
  std::string out;
  // The version fills the top three bits: 1 << 5 is 0x20, or 0x21 with the S flag.
  out += static_cast<char>(VERSION << 5 | (h.seid ? FLAG_S : 0));
  out += static_cast<char>(h.type);
  out += u16(static_cast<uint16_t>(len));
  if (h.seid) out += be_octets(*h.seid, 8);
  // Only the low 24 bits travel, so whoever matches answers to requests has to compare the masked
  // number.
  out += be_octets(h.seq & 0xffffff, 3);
  out += '\0';  // no message priority
  out += body;
  return out;
}

std::string node_id_value(const NodeId& n) {
  if (!n.fqdn) return u8(NODE_IPV4) + n.value;
  // DNS labels: each behind its length, no root label.
  std::string out = u8(NODE_FQDN);
  // The end of the text stands in for a last dot, and pos = size + 1 then ends the loop. For
  // "upf.example" the first turn writes 3 and "upf" and sets pos to 4, the second writes 7 and
  // "example".
  for (size_t pos = 0; pos <= n.value.size();) {
    size_t dot = n.value.find('.', pos);
    if (dot == std::string::npos) dot = n.value.size();
    out += static_cast<char>(dot - pos);
    out += n.value.substr(pos, dot - pos);
    pos = dot + 1;
  }
  return out;
}

// A CHOOSE is the flags octet alone, 0x05, with neither TEID nor address behind it. Otherwise the
// V4 flag follows from ipv4 being filled, and ipv4 must then hold exactly four octets.
std::string fteid_value(const Fteid& f) {
  if (f.choose) return u8(FTEID_V4 | FTEID_CH);
  return u8(f.ipv4.empty() ? 0 : FTEID_V4) + u32(f.teid) + f.ipv4;
}

// V4 is 0x02 here but 0x01 in an F-TEID, so the two sets of flag constants cannot stand in for
// each other.
std::string fseid_value(const Fseid& f) { return u8(f.ipv4.empty() ? 0 : FSEID_V4) + be_octets(f.seid, 8) + f.ipv4; }

std::string outer_header_creation_value(uint32_t teid, std::string_view ipv4) {
  return u16(0x0100) + u32(teid) + std::string(ipv4);  // description bit GTP-U/UDP/IPv4
}

// The checks are ordered so that each later read stays inside msg: four octets before the flags
// and length are read, then the length against the datagram, then the header against the length.
// body is a view into msg, and octets beyond the stated length are left out of it.
bool read_header(std::string_view msg, Header& h, std::string_view& body, std::string& error) {
  if (too_short("the message", msg, 4, error)) return false;
  const uint8_t flags = static_cast<uint8_t>(msg[0]);
  if (flags >> 5 != VERSION) {
    error = "version " + std::to_string(flags >> 5) + " is not 1";
    return false;
  }
  const size_t len = be(msg, 2, 2);
  if (4 + len > msg.size()) {
    error = "the header's length " + std::to_string(len) + " runs past the datagram's " + std::to_string(msg.size()) + " octets";
    return false;
  }
  const bool s = flags & FLAG_S;
  const size_t head = 4 + (s ? 8 : 0) + 4;
  // The length is already known to fit the datagram, so this also proves that the whole header can
  // be read. With the S flag and a length of 8, 12 octets stand against a header of 16 and the
  // message is refused.
  if (4 + len < head) {
    error = "the header's length " + std::to_string(len) + " leaves no room for the header itself";
    return false;
  }
  h.type = static_cast<uint8_t>(msg[1]);
  h.seid = s ? std::optional<uint64_t>(be(msg, 4, 8)) : std::nullopt;
  // The sequence number lies four octets before the header's end: at offset 12 with a SEID, at 4
  // without.
  h.seq = static_cast<uint32_t>(be(msg, head - 4, 3));
  (void)FLAG_MP;  // message priority is read past: the gateway serves every request alike
  body = msg.substr(head, 4 + len - head);
  return true;
}

// Splits one level only; a grouped IE's value has to be passed in again, as read_created_pdr()
// does. An empty body is valid and gives an empty list.
bool read_ies(std::string_view body, std::vector<Ie>& out, std::string& error) {
  out.clear();
  for (size_t pos = 0; pos < body.size();) {
    if (body.size() - pos < 4) {
      error = "an IE header is cut off after " + std::to_string(body.size() - pos) + " octets";
      return false;
    }
    const uint16_t type = static_cast<uint16_t>(be(body, pos, 2));
    const size_t len = be(body, pos + 2, 2);
    // At least four octets are left after the check above, so the subtraction cannot wrap below
    // zero. With 10 octets left, a length of up to 6 fits.
    if (len > body.size() - pos - 4) {
      error = "IE " + std::to_string(type) + " of length " + std::to_string(len) + " runs past its container (" +
              std::to_string(body.size() - pos - 4) + " octets left)";
      return false;
    }
    out.push_back({type, body.substr(pos + 4, len)});
    pos += 4 + len;
  }
  return true;
}

// Octets behind the first are ignored, so a longer value still decodes; read_u16() and read_u32()
// do the same.
bool read_u8(std::string_view v, uint8_t& out, std::string& error) {
  if (too_short("a one-octet IE", v, 1, error)) return false;
  out = static_cast<uint8_t>(v[0]);
  return true;
}

bool read_u16(std::string_view v, uint16_t& out, std::string& error) {
  if (too_short("a two-octet IE", v, 2, error)) return false;
  out = static_cast<uint16_t>(be(v, 0, 2));
  return true;
}

bool read_u32(std::string_view v, uint32_t& out, std::string& error) {
  if (too_short("a four-octet IE", v, 4, error)) return false;
  out = static_cast<uint32_t>(be(v, 0, 4));
  return true;
}

bool read_node_id(std::string_view v, NodeId& n, std::string& error) {
  if (too_short("Node ID", v, 1, error)) return false;
  const uint8_t type = static_cast<uint8_t>(v[0]) & 0x0f;
  const std::string_view rest = v.substr(1);
  switch (type) {
    case NODE_IPV4:
      if (too_short("Node ID (IPv4)", v, 5, error)) return false;
      n = {false, std::string(rest.substr(0, 4))};
      return true;
    case NODE_IPV6:
      error = "Node ID of type IPv6: the gateway speaks IPv4 only";
      return false;
    case NODE_FQDN: {
      std::string text;
      for (size_t pos = 0; pos < rest.size();) {
        const size_t l = static_cast<uint8_t>(rest[pos]);
        // A zero length passes only as the very last octet; anywhere else the next test refuses
        // it. Names without a root label, as node_id_value() writes them, end through the loop
        // condition instead.
        if (l == 0 && pos + 1 == rest.size()) break;  // a root label
        if (l == 0 || l > rest.size() - pos - 1) {
          error = "Node ID (FQDN): a label of " + std::to_string(l) + " octets at " + std::to_string(pos) +
                  " does not fit its " + std::to_string(rest.size()) + " octets";
          return false;
        }
        if (!text.empty()) text += '.';
        text.append(rest.substr(pos + 1, l));
        pos += 1 + l;
      }
      if (text.empty()) {
        error = "Node ID (FQDN) is empty";
        return false;
      }
      n = {true, text};
      return true;
    }
    default:
      error = "Node ID of unknown type " + std::to_string(type);
      return false;
  }
}

bool read_fteid(std::string_view v, Fteid& f, std::string& error) {
  if (too_short("F-TEID", v, 1, error)) return false;
  const uint8_t flags = static_cast<uint8_t>(v[0]);
  f = {};
  // CH has to be tested first, because no TEID or address follows it even when V4 or V6 is set as
  // well. The choose id is checked for being there but not kept.
  if (flags & FTEID_CH) {  // no TEID nor address: a CHOOSE (and maybe its id)
    f.choose = true;
    return !(flags & FTEID_CHID) || !too_short("F-TEID (CHOOSE with id)", v, 2, error);
  }
  // With both addresses 1 + 4 + 4 + 16 = 25 octets are needed. An IPv6 address is counted but not
  // kept, so an F-TEID with V6 alone decodes with an empty ipv4.
  const size_t need = 5 + (flags & FTEID_V4 ? 4 : 0) + (flags & FTEID_V6 ? 16 : 0);
  if (too_short("F-TEID", v, need, error)) return false;
  f.teid = static_cast<uint32_t>(be(v, 1, 4));
  if (flags & FTEID_V4) f.ipv4 = std::string(v.substr(5, 4));
  return true;
}

bool read_fseid(std::string_view v, Fseid& f, std::string& error) {
  if (too_short("F-SEID", v, 9, error)) return false;
  const uint8_t flags = static_cast<uint8_t>(v[0]);
  // The IPv4 address comes before the IPv6 one, so offset 9 below holds whether or not V6 is set.
  const size_t need = 9 + (flags & FSEID_V4 ? 4 : 0) + (flags & FSEID_V6 ? 16 : 0);
  if (too_short("F-SEID", v, need, error)) return false;
  f = {};
  f.seid = be(v, 1, 8);
  if (flags & FSEID_V4) f.ipv4 = std::string(v.substr(9, 4));
  return true;
}

// The first PDR ID and the first F-TEID count, and later ones are not even decoded. The F-TEID may
// be absent, the PDR ID may not.
bool read_created_pdr(std::string_view v, CreatedPdr& c, std::string& error) {
  std::vector<Ie> ies;
  if (!read_ies(v, ies, error)) {
    error = "Created PDR: " + error;
    return false;
  }
  c = {};
  bool have_id = false;
  for (const Ie& e : ies) {
    if (e.type == PDR_ID && !have_id) {
      if (!read_u16(e.value, c.pdr_id, error)) return false;
      have_id = true;
    } else if (e.type == F_TEID && !c.local_fteid) {
      Fteid f;
      if (!read_fteid(e.value, f, error)) return false;
      c.local_fteid = f;
    }
  }
  if (!have_id) {
    error = "Created PDR without its PDR ID";
    return false;
  }
  return true;
}

bool read_message(std::string_view octets, Message& m, std::string& error) {
  std::string_view body;
  m = {};
  if (!read_header(octets, m.header, body, error)) return false;
  if (is_session_message(m.header.type) != m.header.seid.has_value()) {
    error = std::string(message_name(m.header.type)) + " (type " + std::to_string(m.header.type) + ") " +
            (m.header.seid ? "carries a SEID" : "carries no SEID");
    return false;
  }
  std::vector<Ie> ies;
  if (!read_ies(body, ies, error)) return false;
  for (const Ie& e : ies) {
    bool ok = true;
    switch (e.type) {
      case NODE_ID:
        // emplace() makes the field present before its reader has succeeded, so m must not be used
        // once this function has returned false.
        if (!m.node_id) ok = read_node_id(e.value, m.node_id.emplace(), error);
        break;
      case CAUSE:
        if (!m.cause) ok = read_u8(e.value, m.cause.emplace(), error);
        break;
      case RECOVERY_TIME_STAMP:
        if (!m.recovery_time_stamp) ok = read_u32(e.value, m.recovery_time_stamp.emplace(), error);
        break;
      case F_SEID:
        if (!m.fseid) ok = read_fseid(e.value, m.fseid.emplace(), error);
        break;
      case CREATED_PDR:
        ok = read_created_pdr(e.value, m.created_pdrs.emplace_back(), error);
        break;
      default:
        break;  // not the CP function's business
    }
    if (!ok) return false;
  }
  return true;
}

// An absent address is an empty string and so shows as "-" in the log.
std::string ipv4_text(std::string_view four_octets) {
  if (four_octets.size() != 4) return "-";
  char out[INET_ADDRSTRLEN] = "?";
  inet_ntop(AF_INET, four_octets.data(), out, sizeof out);
  return out;
}

// s_addr is already in network order, so its bytes are copied as they lie. out keeps its old value
// when the text is no address.
bool ipv4_octets(const std::string& dotted, std::string& out) {
  in_addr a{};
  if (inet_pton(AF_INET, dotted.c_str(), &a) != 1) return false;
  out.assign(reinterpret_cast<const char*>(&a.s_addr), 4);
  return true;
}

}  // namespace gw::pfcp
