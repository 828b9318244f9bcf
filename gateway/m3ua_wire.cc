/*
 * Translates between M3UA octets and the Message and ProtocolData structures, holding no state
 * between calls. decode() checks the common header before it walks the parameters, and leaves
 * their values as raw octets for find(), read_u32() and decode_protocol_data() to interpret. In
 * the other direction the message builders at the end fill a Message and pass it to encode(),
 * which adds lengths and padding.
 */
#include "m3ua_wire.hh"

namespace gw {
namespace m3ua {

// Returns the first parameter with the tag, or null. The pointer refers into params and dangles
// once that vector is changed.
const Param* Message::find(uint16_t tag) const {
  for (const Param& p : params)
    if (p.tag == tag) return &p;
  return nullptr;
}

namespace {
// The caller must have checked that four octets exist at `at`. The casts stop octets from 0x80 up
// being sign-extended into the higher bits.
uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t)(unsigned char)s[at] << 24 | (uint32_t)(unsigned char)s[at + 1] << 16 |
         (uint32_t)(unsigned char)s[at + 2] << 8 | (unsigned char)s[at + 3];
}
uint16_t be16(const std::string& s, size_t at) { return (uint16_t)((unsigned char)s[at] << 8 | (unsigned char)s[at + 1]); }
std::string u16(uint16_t v) { return std::string{(char)(v >> 8), (char)(v & 0xff)}; }

bool known_type(uint8_t cls, uint8_t type) {
  switch (cls) {
    case MGMT: return type <= MGMT_NTFY;
    case TRANSFER: return type == TRANSFER_DATA;
    case SSNM: return type >= SSNM_DUNA && type <= SSNM_DRST;
    case ASPSM: return type >= ASPSM_UP && type <= ASPSM_BEAT_ACK;
    case ASPTM: return type >= ASPTM_AC && type <= ASPTM_IA_ACK;
    default: return false;
  }
}
}  // namespace

std::string u32(uint32_t v) { return std::string{(char)(v >> 24), (char)(v >> 16 & 0xff), (char)(v >> 8 & 0xff), (char)(v & 0xff)}; }

bool read_u32(const Param* p, uint32_t& v) {
  if (p == nullptr || p->value.size() != 4) return false;
  v = be32(p->value, 0);
  return true;
}

// error_code is set ahead of the checks it belongs to, so a plain early return already carries the
// right code. After a false return m may be partly filled.
bool decode(const std::string& in, Message& m, std::string& why, uint32_t& error_code) {
  error_code = ERR_PROTOCOL_ERROR;
  if (in.size() < 8) return why = "shorter than the common header", false;
  if ((unsigned char)in[0] != 1) {
    error_code = ERR_INVALID_VERSION;
    return why = "version " + std::to_string((unsigned char)in[0]), false;
  }
  if (in[1] != 0) return why = "reserved octet not zero", false;
  m.cls = (uint8_t)in[2];
  m.type = (uint8_t)in[3];
  const uint32_t length = be32(in, 4);
  if (length != in.size()) return why = "length " + std::to_string(length) + " for " + std::to_string(in.size()) + " octets", false;
  // Tested before the type, so that an unserved class such as RKM gets the class error and not the
  // type error.
  if (m.cls != MGMT && m.cls != TRANSFER && m.cls != SSNM && m.cls != ASPSM && m.cls != ASPTM) {
    error_code = ERR_UNSUPPORTED_CLASS;
    return why = "message class " + std::to_string(m.cls), false;
  }
  if (!known_type(m.cls, m.type)) {
    error_code = ERR_UNSUPPORTED_TYPE;
    return why = "message type " + std::to_string(m.type) + " of class " + std::to_string(m.cls), false;
  }
  m.params.clear();
  error_code = ERR_PARAMETER_FIELD_ERROR;
  size_t at = 8;
  while (at < in.size()) {
    if (in.size() - at < 4) return why = "a parameter header cut off", false;
    const uint16_t tag = be16(in, at), len = be16(in, at + 2);
    // The length includes the four header octets. A smaller one would make len - 4u wrap around,
    // and one past the end would read beyond the message.
    if (len < 4 || len > in.size() - at) return why = "parameter " + std::to_string(tag) + " of length " + std::to_string(len), false;
    m.params.push_back({tag, in.substr(at + 4, len - 4u)});
    at += len;
    // Padding is not counted in len: a length of 6 means 2 value octets and 2 of padding, so `at`
    // advances by 8. The last parameter needs its padding too.
    const size_t pad = (4 - len % 4) % 4;
    if (pad > in.size() - at) return why = "parameter " + std::to_string(tag) + " without its padding", false;
    for (size_t i = 0; i < pad; ++i)
      if (in[at + i] != 0) return why = "padding not zero", false;
    at += pad;
  }
  return true;
}

std::string encode(const Message& m) {
  std::string body;
  for (const Param& p : m.params) {
    body += u16(p.tag) + u16((uint16_t)(p.value.size() + 4)) + p.value;
    // The four header octets don't alter the remainder, so the value's size is enough: 5 octets
    // give length 9 and 3 zeros.
    body.append((4 - p.value.size() % 4) % 4, '\0');
  }
  return std::string{1, 0, (char)m.cls, (char)m.type} + u32((uint32_t)(body.size() + 8)) + body;
}

bool decode_protocol_data(const std::string& value, ProtocolData& pd) {
  // Twelve octets are the fixed fields; exactly twelve is accepted and gives empty user data.
  if (value.size() < 12) return false;
  pd.opc = be32(value, 0);
  pd.dpc = be32(value, 4);
  pd.si = (uint8_t)value[8];
  pd.ni = (uint8_t)value[9];
  pd.mp = (uint8_t)value[10];
  pd.sls = (uint8_t)value[11];
  pd.data = value.substr(12);
  return true;
}

std::string encode_protocol_data(const ProtocolData& pd) {
  return u32(pd.opc) + u32(pd.dpc) + std::string{(char)pd.si, (char)pd.ni, (char)pd.mp, (char)pd.sls} + pd.data;
}

std::string data(uint32_t routing_context, const ProtocolData& pd) {
  return encode({TRANSFER, TRANSFER_DATA, {{TAG_ROUTING_CONTEXT, u32(routing_context)}, {TAG_PROTOCOL_DATA, encode_protocol_data(pd)}}});
}

std::string error(uint32_t code, const std::string& diagnostic) {
  Message m{MGMT, MGMT_ERR, {{TAG_ERROR_CODE, u32(code)}}};
  if (!diagnostic.empty()) m.params.push_back({TAG_DIAGNOSTIC_INFO, diagnostic});
  return encode(m);
}

std::string notify_as_state(uint16_t state, const uint32_t* routing_context) {
  Message m{MGMT, MGMT_NTFY, {{TAG_STATUS, u16(STATUS_AS_STATE_CHANGE) + u16(state)}}};
  if (routing_context) m.params.push_back({TAG_ROUTING_CONTEXT, u32(*routing_context)});
  return encode(m);
}

std::string destination_state(uint8_t type, uint32_t point_code, const uint32_t* routing_context) {
  Message m{SSNM, type, {}};
  if (routing_context) m.params.push_back({TAG_ROUTING_CONTEXT, u32(*routing_context)});
  // The point code takes 24 bits; higher bits would spill into the mask octet in front of it.
  m.params.push_back({TAG_AFFECTED_PC, u32(point_code & 0xffffff)});
  return encode(m);
}

}  // namespace m3ua
}  // namespace gw
