/*
 * Converts M3UA messages between their structured form and their octets on the wire. Encoding runs
 * from the public entry points through write_pdu, which frames each parameter, to write_value,
 * which writes its contents; decoding mirrors this with read_pdu and read_value. Lengths are
 * written as zeros and patched once the contents are known. A parameter that read_value cannot
 * interpret is kept as raw octets under its tag, so one unfamiliar parameter does not make the
 * whole message undecodable.
 */
#include "M3UA_Types.hh"

#include "kit/binary_codec.hh"
#include "kit/hand_written_module.hh"

#include <string>

namespace M3UA__Types {

using kit::binary::Incomplete;
using kit::binary::Invalid;
using kit::binary::number;
using kit::binary::Reader;
using kit::binary::Refused;
using kit::binary::Writer;

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x33, 0x55, 0x41, 0x5f, 0x54, 0x79, 0x70,
                                                0x65, 0x73, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};

namespace {

constexpr unsigned VERSION = 1;
// The message header is version, spare, class and type, one octet each, plus a four-octet length.
// A parameter header is a two-octet tag and a two-octet length.
constexpr size_t HEADER = 8, PARAMETER_HEADER = 4;
constexpr uint32_t U32 = 0xffffffffu;

// Zero octets needed to reach a multiple of four. For n = 9 this is (4 - 1) % 4 = 3; for n = 8 the
// inner result is 4, which the outer remainder turns into 0.
size_t padding(size_t n) { return (4 - n % 4) % 4; }

// A parameter's value.
void write_value(const M3UA__Parameter& p, unsigned& tag, Writer& w) {
  using S = M3UA__Parameter_info;
  // Each case also reports its tag through the reference, because write_pdu has reserved the
  // header already and fills in the tag afterwards.
  switch (p.get_selection()) {
  case S::ALT_infoString: {
    tag = M3UA_TAG_INFO_STRING;
    const CHARSTRING& s = p.infoString();
    for (int i = 0; i < s.lengthof(); ++i) w.u8((unsigned char)((const char*)s)[i]);
    break;
  }
  case S::ALT_routingContext: {
    tag = M3UA_TAG_ROUTING_CONTEXT;
    const M3UA__Routing__Contexts& l = p.routingContext();
    // An empty list is refused because read_value does not accept an empty value for this tag
    // either, and would hand it back as other.
    if (l.lengthof() == 0) throw Refused{"a routing context parameter holds at least one value"};
    for (int i = 0; i < l.lengthof(); ++i) w.msb(number(l[i].rctx(), U32, "a routing context"), 4);
    break;
  }
  case S::ALT_heartbeatData:
    tag = M3UA_TAG_HEARTBEAT_DATA;
    w.octets(p.heartbeatData());
    break;
  case S::ALT_trafficModeType:
    tag = M3UA_TAG_TRAFFIC_MODE_TYPE;
    w.msb(number(p.trafficModeType(), U32, "the traffic mode type"), 4);
    break;
  case S::ALT_errorCode:
    tag = M3UA_TAG_ERROR_CODE;
    w.msb(number(p.errorCode(), U32, "the error code"), 4);
    break;
  case S::ALT_status:
    tag = M3UA_TAG_STATUS;
    w.msb(number(p.status().statusType(), 0xffff, "the status type"), 2);
    w.msb(number(p.status().statusInfo(), 0xffff, "the status information"), 2);
    break;
  case S::ALT_aspIdentifier:
    tag = M3UA_TAG_ASP_IDENTIFIER;
    w.msb(number(p.aspIdentifier(), U32, "the ASP identifier"), 4);
    break;
  case S::ALT_affectedPointCode: {
    tag = M3UA_TAG_AFFECTED_POINT_CODE;
    const M3UA__Affected__PCs& l = p.affectedPointCode();
    if (l.lengthof() == 0) throw Refused{"an affected point code parameter holds at least one point code"};
    for (int i = 0; i < l.lengthof(); ++i) {
      // One octet of mask and three of point code make the four-octet entry that read_value counts
      // on.
      w.u8(number(l[i].mask(), 0xff, "an affected point code's mask"));
      w.msb(number(l[i].pc(), 0xffffff, "an affected point code"), 3);
    }
    break;
  }
  case S::ALT_networkAppearance:
    tag = M3UA_TAG_NETWORK_APPEARANCE;
    w.msb(number(p.networkAppearance(), U32, "the network appearance"), 4);
    break;
  case S::ALT_protocolData: {
    tag = M3UA_TAG_PROTOCOL_DATA;
    const M3UA__Protocol__Data& d = p.protocolData();
    // The fields before the user data take 4 + 4 + 1 + 1 + 1 + 1 = 12 octets, the minimum that
    // read_value demands.
    w.msb(number(d.opc(), U32, "the originating point code"), 4);
    w.msb(number(d.dpc(), U32, "the destination point code"), 4);
    w.u8(number(d.si(), 0xff, "the service indicator"));
    w.u8(number(d.ni(), 0xff, "the network indicator"));
    w.u8(number(d.mp(), 0xff, "the message priority"));
    w.u8(number(d.sls(), 0xff, "the signalling link selection"));
    w.octets(d.data());
    break;
  }
  case S::ALT_other:
    // Tag and value are written as given. If the tag is one that read_value knows and the value
    // fits it, decoding yields the named alternative instead of other.
    tag = number(p.other().tag(), 0xffff, "a parameter's tag");
    w.octets(p.other().value__());
    break;
  default:
    throw Refused{"a parameter with no alternative chosen"};
  }
}

void write_pdu(const M3UA__PDU& pdu, Writer& w) {
  w.u8(VERSION);
  w.u8(0);
  w.u8(number(pdu.msgClass(), 0xff, "the message class"));
  w.u8(number(pdu.msgType(), 0xff, "the message type"));
  // Holds the place of the message length, patched at offset 4 at the end; that offset assumes the
  // writer was empty when this function began.
  w.msb(0, 4);
  const M3UA__Parameters& ps = pdu.parameters();
  for (int i = 0; i < ps.lengthof(); ++i) {
    const size_t start = w.size();
    w.msb(0, 4);
    unsigned tag = 0;
    write_value(ps[i], tag, w);
    // Counts the parameter header and value but not the padding. An info string of five characters
    // gives 9, is followed by three zero octets and so takes up 12.
    const size_t len = w.size() - start;
    if (len > 0xffff) throw Refused{"a parameter is longer than its length field counts"};
    w.set_msb(start, tag, 2);
    w.set_msb(start + 2, (uint32_t)len, 2);
    for (size_t k = padding(len); k > 0; --k) w.u8(0);
  }
  // Unlike a parameter's length, the message length includes all padding, that of the last
  // parameter too. With the single 12-octet parameter above it is 8 + 12 = 20.
  w.set_msb(4, (uint32_t)w.size(), 4);
}

// A parameter the suite reads, from its value `v` (a whole tag's octets); false when the value
// has no room for its fields, so that it is kept as `other`.
bool read_value(unsigned tag, Reader v, M3UA__Parameter& p) {
  // The reader is taken by value, so when this function returns false the caller's copy is still
  // at the start and can deliver the whole value as raw octets.
  const size_t n = v.left();
  switch (tag) {
  case M3UA_TAG_INFO_STRING: {
    std::string s;
    while (v.left() > 0) {
      const unsigned c = v.u8("the info string");
      // A zero octet would also end the C string used below and cut the text short.
      if (c == 0 || c > 127) return false;  // not text the runtime's charstring holds
      s += (char)c;
    }
    p.infoString() = CHARSTRING(s.c_str());
    return true;
  }
  case M3UA_TAG_ROUTING_CONTEXT: {
    if (n == 0 || n % 4 != 0) return false;
    M3UA__Routing__Contexts& l = p.routingContext();
    // Makes the list bound and empty; indexing one past the end in the loop then extends it.
    l = NULL_VALUE;
    for (int i = 0; v.left() > 0; ++i) {
      INTEGER x;
      // A 32-bit value can exceed the range of int: 4294967295 would turn into -1, so the long
      // long setter is used. Fields of three octets or fewer fit an int and are converted
      // directly.
      x.set_long_long_val(v.msb(4, "a routing context"));
      l[i].rctx() = x;
    }
    return true;
  }
  case M3UA_TAG_HEARTBEAT_DATA:
    p.heartbeatData() = v.octets(n, "the heartbeat data");
    return true;
  case M3UA_TAG_TRAFFIC_MODE_TYPE:
  case M3UA_TAG_ERROR_CODE:
  case M3UA_TAG_ASP_IDENTIFIER:
  case M3UA_TAG_NETWORK_APPEARANCE: {
    if (n != 4) return false;
    INTEGER x;
    x.set_long_long_val(v.msb(4, "a number"));
    if (tag == M3UA_TAG_TRAFFIC_MODE_TYPE) p.trafficModeType() = x;
    else if (tag == M3UA_TAG_ERROR_CODE) p.errorCode() = x;
    else if (tag == M3UA_TAG_ASP_IDENTIFIER) p.aspIdentifier() = x;
    else p.networkAppearance() = x;
    return true;
  }
  case M3UA_TAG_STATUS:
    if (n != 4) return false;
    p.status().statusType() = INTEGER((int)v.msb(2, "the status type"));
    p.status().statusInfo() = INTEGER((int)v.msb(2, "the status information"));
    return true;
  case M3UA_TAG_AFFECTED_POINT_CODE: {
    if (n == 0 || n % 4 != 0) return false;
    M3UA__Affected__PCs& l = p.affectedPointCode();
    l = NULL_VALUE;
    for (int i = 0; v.left() > 0; ++i) {
      l[i].mask() = INTEGER((int)v.u8("a mask"));
      l[i].pc() = INTEGER((int)v.msb(3, "an affected point code"));
    }
    return true;
  }
  case M3UA_TAG_PROTOCOL_DATA: {
    // Exactly 12 octets is accepted and gives empty user data.
    if (n < 12) return false;
    M3UA__Protocol__Data& d = p.protocolData();
    INTEGER opc, dpc;
    opc.set_long_long_val(v.msb(4, "the originating point code"));
    dpc.set_long_long_val(v.msb(4, "the destination point code"));
    d.opc() = opc;
    d.dpc() = dpc;
    d.si() = INTEGER((int)v.u8("the service indicator"));
    d.ni() = INTEGER((int)v.u8("the network indicator"));
    d.mp() = INTEGER((int)v.u8("the message priority"));
    d.sls() = INTEGER((int)v.u8("the signalling link selection"));
    d.data() = v.octets(v.left(), "the protocol data");
    return true;
  }
  default:
    return false;
  }
}

size_t read_pdu(Reader& in, M3UA__PDU& pdu) {
  // The header is read from a copy so that the input stays at the version octet, from which the
  // message length is counted.
  Reader h = in;
  const unsigned version = h.u8("the version");
  h.u8("the spare octet");
  const unsigned cls = h.u8("the message class");
  const unsigned type = h.u8("the message type");
  const uint32_t length = h.msb(4, "the message length");
  if (version != VERSION) throw Invalid{"version " + std::to_string(version) + " is not 1"};
  // Without this check a length below 8 would leave no room for the step past the header that
  // follows.
  if (length < HEADER) throw Invalid{"message length " + std::to_string(length) + " is below the header's"};
  Reader body = in.sub(length, "the message").at(HEADER, "the parameters");
  pdu.msgClass() = INTEGER((int)cls);
  pdu.msgType() = INTEGER((int)type);
  M3UA__Parameters& ps = pdu.parameters();
  ps = NULL_VALUE;
  for (int i = 0; body.left() > 0; ++i) {
    const unsigned tag = body.msb(2, "a parameter's tag");
    const unsigned len = body.msb(2, "a parameter's length");
    // The subtraction below is unsigned, so a length of 3 would wrap to a huge size. A length of 4
    // is valid and means an empty value.
    if (len < PARAMETER_HEADER) throw Invalid{"parameter length " + std::to_string(len) + " is below its header's"};
    Reader value = body.sub(len - PARAMETER_HEADER, "a parameter");
    // The last parameter's padding may be left out.
    body.skip(std::min(padding(len), body.left()), "a parameter's padding");
    // Declared inside the loop so that no alternative chosen for one parameter carries over to the
    // next.
    M3UA__Parameter p;
    if (!read_value(tag, value, p)) {
      p.other().tag() = INTEGER((int)tag);
      p.other().value__() = value.octets(value.left(), "a parameter");
    }
    ps[i] = p;
  }
  // The length includes the header, so it is the full number of octets this message occupies in
  // the input.
  return length;
}

}  // namespace

void M3UA__PDU_encoder(const M3UA__PDU& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding) {
  kit::binary::encode_entry<M3UA__PDU>(M3UA__PDU_descr_, value, os, coding, write_pdu);
}

INTEGER M3UA__PDU_decoder(OCTETSTRING& os, M3UA__PDU& value, const UNIVERSAL_CHARSTRING& coding) {
  return kit::binary::decode_entry<M3UA__PDU>(M3UA__PDU_descr_, os, value, coding, read_pdu);
}

OCTETSTRING enc__M3UA__PDU(const M3UA__PDU& pdu) {
  OCTETSTRING os(0, NULL);
  M3UA__PDU_encoder(pdu, os, UNIVERSAL_CHARSTRING("RAW"));
  return os;
}

bool dec__M3UA__PDU(const OCTETSTRING& os, M3UA__PDU& pdu) {
  // The decoder takes its input by non-const reference, so it works on a copy and the caller's
  // octets stay as they were.
  OCTETSTRING in = os;
  // Success needs both a zero result and nothing left over, so a valid message followed by extra
  // octets returns false. The decoder call must come first, since the second test looks at what it
  // left in the copy.
  return (int)M3UA__PDU_decoder(in, pdu, UNIVERSAL_CHARSTRING("RAW")) == 0 && in.lengthof() == 0;
}

KIT_MODULE_OBJECT("M3UA_Types");

void pre_init_module() { kit::pre_init(module_object, {}); }
void post_init_module() { kit::post_init(module_object, {}); }

}  // namespace M3UA__Types
