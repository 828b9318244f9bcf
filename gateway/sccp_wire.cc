/*
 * Turns SCCP messages from octets into Message and back, splits long data into XUDT segments, and
 * converts point codes between number and text. decode() looks up the shape of the message type in
 * layout_of(), reads the fixed part, then follows the pointers to the variable parameters and to
 * the optional part. encode() gathers the optional parameters first and lets assemble() compute
 * the pointers. Decoding reports a failure as false with a reason, while encoding reports it as an
 * empty string, which callers have to check.
 */
#include "sccp_wire.hh"

#include <cstdio>
#include <cstdlib>

namespace gw {
namespace sccp {

namespace {

// Optional parameter names.
enum : uint8_t { P_END = 0x00, P_CALLED = 0x03, P_CALLING = 0x04, P_DATA = 0x0f, P_SEGMENTATION = 0x10 };

// The segmentation parameter's first octet: first segment, class of the original message, and
// the count of remaining segments in bits 1-4.
constexpr uint8_t SEG_FIRST = 0x80, SEG_CLASS_1 = 0x40, SEG_REMAINING = 0x0f;

// What follows the type octet: the mandatory fixed part's length, the number of mandatory
// variable parameters, and whether an optional part may follow.
struct Layout {
  size_t fixed;
  int variable;
  bool optional;
};

// decode() derives its bounds checks and the position of the pointers from these numbers, so they
// must agree with the offsets it reads from the fixed part and with what encode() writes. In the
// notes on the right, the bar separates the fixed part from the variable one.
bool layout_of(uint8_t type, Layout& l) {
  switch (type) {
    case CR: l = {4, 1, true}; return true;     // source ref, class | called
    case CC: l = {7, 0, true}; return true;     // dest ref, source ref, class
    case CREF: l = {4, 0, true}; return true;   // dest ref, refusal cause
    case RLSD: l = {7, 0, true}; return true;   // dest ref, source ref, release cause
    case RLC: l = {6, 0, false}; return true;   // dest ref, source ref
    case DT1: l = {4, 1, false}; return true;   // dest ref, segmenting | data
    case UDT: l = {1, 3, false}; return true;   // class | called, calling, data
    case UDTS: l = {1, 3, false}; return true;  // return cause | called, calling, data
    case ERR: l = {4, 0, false}; return true;   // dest ref, error cause
    case IT: l = {10, 0, false}; return true;   // dest ref, source ref, class, sequencing, credit
    case XUDT: l = {2, 3, true}; return true;   // class, hop counter | called, calling, data
    default: return false;
  }
}

// References travel with the least significant octet first: 0x123456 is 56 34 12 on the wire. The
// caller must have made sure that three octets are there from `at` on.
uint32_t ref(const std::string& s, size_t at) {
  return (uint32_t)(unsigned char)s[at] | (uint32_t)(unsigned char)s[at + 1] << 8 | (uint32_t)(unsigned char)s[at + 2] << 16;
}
std::string ref_octets(uint32_t r) { return std::string{(char)(r & 0xff), (char)(r >> 8 & 0xff), (char)(r >> 16 & 0xff)}; }

// Decodes into a local first, so a malformed address leaves `field` as it was.
bool set_address(std::optional<Address>& field, const std::string& value, const char* which, std::string& why) {
  Address a;
  if (!decode_address(value, a)) return why = std::string("malformed ") + which + " party address", false;
  field = a;
  return true;
}

}  // namespace

const char* type_name(uint8_t type) {
  switch (type) {
    case CR: return "CR";
    case CC: return "CC";
    case CREF: return "CREF";
    case RLSD: return "RLSD";
    case RLC: return "RLC";
    case DT1: return "DT1";
    case UDT: return "UDT";
    case UDTS: return "UDTS";
    case ERR: return "ERR";
    case IT: return "IT";
    case XUDT: return "XUDT";
    default: return "?";
  }
}

bool decode_address(const std::string& in, Address& a) {
  if (in.empty()) return false;
  const uint8_t ind = (uint8_t)in[0];
  a = Address{};
  // The indicator octet holds, from the top, the routing bit 0x40, four bits of title indicator,
  // 0x02 for a subsystem number and 0x01 for a point code. The octets 43 23 01 8E thus read as
  // routing on the subsystem, no title, point code 0x0123 and subsystem 142.
  a.route_on_ssn = (ind & 0x40) != 0;
  a.gti = (ind >> 2) & 0x0f;
  size_t at = 1;
  if (ind & 0x01) {
    if (in.size() < at + 2) return false;
    a.pc = (uint16_t)((unsigned char)in[at] | ((unsigned char)in[at + 1] & 0x3f) << 8);
    at += 2;
  }
  if (ind & 0x02) {
    if (in.size() < at + 1) return false;
    a.ssn = (uint8_t)in[at++];
  }
  // What remains is the title, kept as raw octets; it has no length of its own and runs to the end
  // of the parameter.
  a.gt = in.substr(at);
  // A title is there exactly when its indicator says so; routing on the title needs one, and
  // routing on the subsystem needs its number.
  if (a.gti == 0 ? !a.gt.empty() : a.gt.empty()) return false;
  if (a.route_on_ssn ? !a.ssn : a.gti == 0) return false;
  return true;
}

// Writes the fields in the order decode_address() reads them, with each presence bit taken from
// whether the field is set. It does not check the combination: an address that breaks the title or
// routing rules is written all the same and refused when it is decoded.
std::string encode_address(const Address& a) {
  std::string out(1, (char)((a.route_on_ssn ? 0x40 : 0) | (a.gti & 0x0f) << 2 | (a.ssn ? 0x02 : 0) | (a.pc ? 0x01 : 0)));
  if (a.pc) out += std::string{(char)(*a.pc & 0xff), (char)(*a.pc >> 8 & 0x3f)};
  if (a.ssn) out += (char)*a.ssn;
  return out + a.gt;
}

bool decode(const std::string& in, Message& m, std::string& why) {
  m = Message{};
  if (in.empty()) return why = "empty", false;
  m.type = (uint8_t)in[0];
  Layout l;
  if (!layout_of(m.type, l)) return why = "message type " + std::to_string(m.type), false;
  // The optional part has a pointer of its own after those of the variable parameters, even when
  // the message carries no optional part.
  const size_t pointers = (size_t)l.variable + (l.optional ? 1 : 0);
  // This one check covers every read of the fixed part and of the pointer octets below. A CR needs
  // at least 1 + 4 + 2 = 7 octets.
  if (in.size() < 1 + l.fixed + pointers) return why = std::string(type_name(m.type)) + " cut off", false;
  const std::string f = in.substr(1, l.fixed);
  switch (m.type) {
    case CR: m.src_ref = ref(f, 0); m.protocol_class = (uint8_t)f[3]; break;
    case CC: m.dst_ref = ref(f, 0); m.src_ref = ref(f, 3); m.protocol_class = (uint8_t)f[6]; break;
    case CREF: m.dst_ref = ref(f, 0); m.cause = (uint8_t)f[3]; break;
    case RLSD: m.dst_ref = ref(f, 0); m.src_ref = ref(f, 3); m.cause = (uint8_t)f[6]; break;
    case RLC: m.dst_ref = ref(f, 0); m.src_ref = ref(f, 3); break;
    case DT1: m.dst_ref = ref(f, 0); m.more_data = ((uint8_t)f[3] & 0x01) != 0; break;
    case UDT: m.protocol_class = (uint8_t)f[0]; break;
    case XUDT: m.protocol_class = (uint8_t)f[0]; m.hop_counter = (uint8_t)f[1]; break;
    case UDTS: m.cause = (uint8_t)f[0]; break;
    case ERR: m.dst_ref = ref(f, 0); m.cause = (uint8_t)f[3]; break;
    case IT: m.dst_ref = ref(f, 0); m.src_ref = ref(f, 3); m.protocol_class = (uint8_t)f[6]; break;
  }
  const size_t first_pointer = 1 + l.fixed;
  const size_t variable_start = first_pointer + pointers;
  // Each pointer counts from its own octet to the parameter's length octet.
  std::string values[3];
  for (int i = 0; i < l.variable; ++i) {
    const size_t p = first_pointer + (size_t)i;
    const size_t at = p + (unsigned char)in[p];
    // The order of the tests matters: the position must lie inside the message before its length
    // octet is read. A target before variable_start would point back into the header or the
    // pointers.
    if ((unsigned char)in[p] == 0 || at < variable_start || at >= in.size() || at + 1 + (unsigned char)in[at] > in.size())
      return why = std::string(type_name(m.type)) + ": variable parameter " + std::to_string(i + 1) + " outside the message", false;
    values[i] = in.substr(at + 1, (unsigned char)in[at]);
    if (values[i].empty()) return why = std::string(type_name(m.type)) + ": empty variable parameter", false;
  }
  switch (m.type) {
    case CR:
      if (!set_address(m.called, values[0], "called", why)) return false;
      break;
    case DT1:
      m.data = values[0];
      break;
    case UDT: case UDTS: case XUDT:
      if (!set_address(m.called, values[0], "called", why) || !set_address(m.calling, values[1], "calling", why)) return false;
      m.data = values[2];
      break;
  }
  if (!l.optional) return true;
  const size_t p = first_pointer + (size_t)l.variable;
  // A zero pointer means that there is no optional part. The size check above guarantees that this
  // octet exists.
  if (in[p] == 0) return true;
  size_t at = p + (unsigned char)in[p];
  if (at < variable_start || at >= in.size()) return why = std::string(type_name(m.type)) + ": optional part outside the message", false;
  for (;;) {
    if (at >= in.size()) return why = std::string(type_name(m.type)) + ": optional part without its end", false;
    const uint8_t name = (uint8_t)in[at];
    if (name == P_END) return true;
    if (at + 2 > in.size() || at + 2 + (unsigned char)in[at + 1] > in.size())
      return why = std::string(type_name(m.type)) + ": optional parameter " + std::to_string(name) + " cut off", false;
    const std::string value = in.substr(at + 2, (unsigned char)in[at + 1]);
    // Moves on by name, length and value, at least two octets each time, so the loop ends at the
    // end octet, at a parameter that is cut off or at the end of the message.
    at += 2 + value.size();
    // For XUDT the data and addresses come from the variable part, so optional parameters with
    // these names do not overwrite them there.
    if (name == P_DATA && m.type != XUDT) {
      m.data = value;
    } else if (name == P_CALLED && m.type != XUDT) {
      if (!set_address(m.called, value, "called", why)) return false;
    } else if (name == P_CALLING && m.type == CR) {
      if (!set_address(m.calling, value, "calling", why)) return false;
    } else if (name == P_SEGMENTATION && m.type == XUDT) {
      if (value.size() != 4) return why = "XUDT: segmentation of " + std::to_string(value.size()) + " octets", false;
      const uint8_t flags = (uint8_t)value[0];
      // The four octets are the flags and a three-octet reference. Flags of 0x82 mean a first
      // segment, original class 0, with two more segments to follow.
      m.segmentation = Segmentation{(flags & SEG_FIRST) != 0, (uint8_t)((flags & SEG_CLASS_1) ? 1 : 0),
                                    (uint8_t)(flags & SEG_REMAINING), ref(value, 1)};
    }
    // Credit, importance, hop counter: nothing the gateway uses.
  }
}

namespace {

// The message from its fixed part, its variable parameters and (when it has one) its optional part.
std::string assemble(uint8_t type, const std::string& fixed, const std::string* variable, int count, bool has_optional,
                     const std::string& optional) {
  // A length octet cannot express more than 255, so a longer parameter fails the whole message.
  for (int i = 0; i < count; ++i)
    if (variable[i].size() > 255) return "";
  const int pointers = count + (has_optional ? 1 : 0);
  std::string out = std::string(1, (char)type) + fixed;
  std::string body;
  size_t offset = (size_t)pointers;  // from the first pointer to the first parameter
  for (int i = 0; i < count; ++i) {
    // `offset` is counted from the first pointer, but each pointer counts from its own octet,
    // hence the minus i. A UDT with two addresses of 2 octets gets the pointers 3, 5 and 7.
    const size_t pointer = offset - (size_t)i;
    if (pointer > 255) return "";
    out += (char)pointer;
    body += (char)variable[i].size() + variable[i];
    offset += 1 + variable[i].size();
  }
  if (has_optional) {
    const size_t pointer = offset - (size_t)count;
    // Pointers have a reach of 255 octets. For a segmented XUDT this limits called address,
    // calling address and data to 251 octets together, since the optional pointer is 4 plus their
    // sum.
    if (!optional.empty() && pointer > 255) return "";
    out += optional.empty() ? '\0' : (char)pointer;
  }
  return out + body + optional;
}

// Reports a value that is too long through `ok` and never sets it back to true, so encode() can
// add several parameters and test once at the end.
void add_optional(std::string& opt, uint8_t name, const std::string& value, bool& ok) {
  if (value.size() > 255) ok = false;
  opt += std::string{(char)name, (char)value.size()} + value;
}

}  // namespace

std::string encode(const Message& m) {
  // The connectionless messages carry both parties and the data in their variable part.
  const bool unitdata = m.type == UDT || m.type == UDTS || m.type == XUDT;
  std::string opt;
  bool ok = true;
  if (m.called && m.type != CR && !unitdata) add_optional(opt, P_CALLED, encode_address(*m.called), ok);
  if (m.calling && m.type == CR) add_optional(opt, P_CALLING, encode_address(*m.calling), ok);
  if (m.data && m.type != DT1 && !unitdata) add_optional(opt, P_DATA, *m.data, ok);
  if (m.segmentation && m.type == XUDT) {
    const Segmentation& g = *m.segmentation;
    // The count has only four bits and the class one; larger values would spill into the
    // neighbouring flags.
    if (g.remaining > SEG_REMAINING || g.original_class > 1) return "";
    const char flags = (char)((g.first ? SEG_FIRST : 0) | (g.original_class ? SEG_CLASS_1 : 0) | g.remaining);
    add_optional(opt, P_SEGMENTATION, flags + ref_octets(g.local_ref), ok);
  }
  // The end octet is added only when there is a parameter before it. An empty `opt` stays empty,
  // which assemble() turns into a zero pointer.
  if (!opt.empty()) opt += '\0';
  if (!ok) return "";
  const std::string cls(1, (char)m.protocol_class), cause(1, (char)m.cause);
  switch (m.type) {
    case CR: {
      if (!m.called) return "";
      const std::string v[] = {encode_address(*m.called)};
      return assemble(CR, ref_octets(m.src_ref) + cls, v, 1, true, opt);
    }
    case CC: return assemble(CC, ref_octets(m.dst_ref) + ref_octets(m.src_ref) + cls, nullptr, 0, true, opt);
    case CREF: return assemble(CREF, ref_octets(m.dst_ref) + cause, nullptr, 0, true, opt);
    case RLSD: return assemble(RLSD, ref_octets(m.dst_ref) + ref_octets(m.src_ref) + cause, nullptr, 0, true, opt);
    case RLC: return assemble(RLC, ref_octets(m.dst_ref) + ref_octets(m.src_ref), nullptr, 0, false, "");
    case DT1: {
      if (!m.data || m.data->empty()) return "";
      const std::string v[] = {*m.data};
      return assemble(DT1, ref_octets(m.dst_ref) + std::string(1, m.more_data ? '\x01' : '\0'), v, 1, false, "");
    }
    case UDT: case UDTS: case XUDT: {
      if (!m.called || !m.calling || !m.data || m.data->empty()) return "";
      const std::string v[] = {encode_address(*m.called), encode_address(*m.calling), *m.data};
      if (m.type == UDT) return assemble(UDT, cls, v, 3, false, "");
      if (m.type == UDTS) return assemble(UDTS, cause, v, 3, false, "");
      return assemble(XUDT, cls + std::string(1, (char)m.hop_counter), v, 3, true, opt);
    }
    case IT:
      // The three zero octets stand for sequencing (two) and credit (one), which decode() does not
      // keep either.
      return std::string(1, (char)IT) + ref_octets(m.dst_ref) + ref_octets(m.src_ref) + cls + std::string(3, '\0');
    default: return "";
  }
}

std::vector<Message> xudt_segments(const Address& called, const Address& calling, const std::string& data,
                                   size_t max_data, uint32_t local_ref) {
  if (data.empty() || max_data == 0) return {};
  Message x;
  x.type = XUDT;
  x.protocol_class = 0;
  x.hop_counter = HOP_COUNTER_START;
  x.called = called;
  x.calling = calling;
  // Data that fits goes out as a single class 0 XUDT without segmentation; local_ref is then
  // unused.
  if (data.size() <= max_data) {
    x.data = data;
    return {x};
  }
  // Rounds up: 600 octets with max_data 240 give (600 + 239) / 240 = 3 segments of 240, 240 and
  // 120 octets, with 2, 1 and 0 remaining.
  const size_t count = (data.size() + max_data - 1) / max_data;
  if (count > MAX_SEGMENTS) return {};
  std::vector<Message> out;
  // The segments go out in class 1, sequenced delivery, because the receiver joins them by their
  // order. The segmentation parameter carries 0 as the class of the original message.
  x.protocol_class = 1;
  for (size_t i = 0; i < count; ++i) {
    x.data = data.substr(i * max_data, max_data);
    // The same reference in each segment ties them together. It is masked to the 24 bits that the
    // wire has room for.
    x.segmentation = Segmentation{i == 0, 0, (uint8_t)(count - 1 - i), local_ref & 0xffffff};
    out.push_back(x);
  }
  return out;
}

// The parties change places so that the notice goes back to the sender, with the data as it came.
// encode() accepts the result only if the UDT had both addresses and some data.
Message returned_udt(const Message& udt, uint8_t return_cause) {
  Message r;
  r.type = UDTS;
  r.cause = return_cause;
  r.called = udt.calling;
  r.calling = udt.called;
  r.data = udt.data;
  return r;
}

// Shows the 14 bits in groups of 3, 8 and 3: 4139 is printed as 2.5.3.
std::string point_code_text(uint32_t pc) {
  char text[24];
  std::snprintf(text, sizeof text, "%u.%u.%u", (pc >> 11) & 7, (pc >> 3) & 0xff, pc & 7);
  return text;
}

bool parse_point_code(const std::string& text, uint32_t& pc) {
  unsigned a = 0, b = 0, c = 0;
  char tail = 0;
  // The trailing %c catches anything after the third number: "2.5.3x" yields 4 and not 3, and so
  // is not taken as a dotted code. 2.5.3 gives 4096 + 40 + 3 = 4139.
  if (std::sscanf(text.c_str(), "%u.%u.%u%c", &a, &b, &c, &tail) == 3 && a < 8 && b < 256 && c < 8) {
    pc = a << 11 | b << 3 | c;
    return true;
  }
  char* end = nullptr;
  const unsigned long n = std::strtoul(text.c_str(), &end, 0);
  // Base 0 accepts decimal, 0x for hexadecimal and a leading 0 for octal, so "010" is 8. An empty
  // text would parse as 0 and needs its own test; the limit is 16383, the largest 14-bit value. On
  // failure `pc` is left alone.
  if (text.empty() || *end || n >= (1u << 14)) return false;
  pc = (uint32_t)n;
  return true;
}

}  // namespace sccp
}  // namespace gw
