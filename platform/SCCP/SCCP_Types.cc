/*
 * Turns SCCP messages and party addresses into octets and back. On the way out, write_pdu writes
 * the fixed fields, has each variable part built as a string of its own, and leaves pointers and
 * length octets to write_parts. On the way in, read_pdu picks the message by its type octet,
 * read_parts follows the pointers to one reader per part, and small helpers parse those. A value
 * that does not fit the layout throws Refused, and octets that do not fit it throw Invalid. The
 * layout is spelled out once in each direction, so the write and read functions have to change
 * together.
 */
#include "SCCP_Types.hh"

#include "kit/binary_codec.hh"
#include "kit/hand_written_module.hh"

#include <string>

namespace SCCP__Types {

using kit::binary::bytes_of;
using kit::binary::Incomplete;
using kit::binary::Invalid;
using kit::binary::number;
using kit::binary::Reader;
using kit::binary::Refused;
using kit::binary::Writer;
using SCCPasp__Types::SCCP__PAR__Global__Title;
using SCCPasp__Types::SCCP__RoutingIndicator;

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x53, 0x43, 0x43, 0x50, 0x5f, 0x54, 0x79, 0x70,
                                                0x65, 0x73, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};

namespace {

// Optional parameter names (Q.713 3.1).
constexpr unsigned P_EOP = 0x00, P_CALLED = 0x03, P_CALLING = 0x04, P_DATA = 0x0f, P_SEGMENTATION = 0x10,
                   P_IMPORTANCE = 0x12;
// The first octet of a segmentation (Q.713 3.17): first-segment indication, the class of the
// segmented message (set: class 1), the number of segments that follow.
constexpr unsigned SEG_FIRST = 0x80, SEG_CLASS_1 = 0x40, SEG_REMAINING = 0x0f;
// One octet of flags and count, then a local reference of three octets. segmentation_octets builds
// exactly this, and segmentation_of accepts no other length.
constexpr size_t SEGMENTATION_LENGTH = 4;
// Importance is bits 1-3 of its octet (Q.713 3.19); the other bits are spare.
constexpr unsigned IMPORTANCE_MASK = 0x07;

// Address indicator bits (Q.713 3.4.1, ITU).
constexpr unsigned AI_PC = 0x01, AI_SSN = 0x02, AI_ROUTE_ON_SSN = 0x40;
// The global title indicator sits above the two presence bits: indicator 4 becomes 0x10, and
// together with a subsystem number the address indicator is 0x12.
constexpr int GTI_SHIFT = 2;
// Encoding schemes of a global title: BCD with an odd or an even number of digits.
constexpr unsigned ES_BCD_ODD = 1, ES_BCD_EVEN = 2;

// --- Addresses ---------------------------------------------------------------------------------

// The global title indicator that the present fields announce, 0 for none.
unsigned gt_indicator(const SCCP__PAR__Global__Title& gt) {
  // Only the presence of the three fields decides, and the cases exclude each other, so their
  // order does not matter. A title with none of them, or with numberingPlan alone, is refused. The
  // 0 for an absent title comes from write_address, which does not call this function then.
  const bool tt = gt.translationType().ispresent(), np = gt.numberingPlan().ispresent(),
             nai = gt.natureOfAddress().ispresent();
  if (nai && !tt && !np) return 1;
  if (tt && !np && !nai) return 2;
  if (tt && np && !nai) return 3;
  if (tt && np && nai) return 4;
  throw Refused{"a global title needs natureOfAddress alone, translationType alone, translationType and "
                "numberingPlan, or all three"};
}

// Packs two digits into an octet, the earlier one in the low half: 12345 becomes 21 43 05. With an
// odd count the last high half is a filler 0, which looks like a digit, so the parity has to
// travel elsewhere in the address.
void write_digits(const HEXSTRING& digits, Writer& w) {
  const CHARSTRING text = hex2str(digits);
  const char* s = text;
  const int n = text.lengthof();
  for (int i = 0; i < n; i += 2) {
    // Each digit is put in a string of its own because strtoul reads on to the end of the digits;
    // given s + i it would take all the remaining ones as a single number.
    const unsigned lo = (unsigned)strtoul(std::string(1, s[i]).c_str(), NULL, 16);
    const unsigned hi = i + 1 < n ? (unsigned)strtoul(std::string(1, s[i + 1]).c_str(), NULL, 16) : 0;
    w.u8(lo | hi << 4);
  }
}

// Takes every octet left in `r`, so the digits have to be the last field read. The octets 21 03
// give 1230, and with `odd` set the filler is dropped, which leaves 123.
HEXSTRING read_digits(Reader& r, bool odd) {
  std::string text;
  static const char hex[] = "0123456789ABCDEF";
  while (r.left() > 0) {
    const unsigned b = r.u8("a global title digit");
    text += hex[b & 15];
    text += hex[b >> 4];
  }
  if (odd) {
    // Checked first because pop_back on an empty string is undefined.
    if (text.empty()) throw Invalid{"a global title with an odd number of digits has none"};
    text.pop_back();
  }
  return str2hex(text.c_str());
}

// The indicator octet goes first and announces what follows, so presence and title kind are
// settled before anything is written. Point code 5 and subsystem 142, routed on the SSN without a
// title, give 43 05 00 8e: 0x43 is 0x40 for the routing, 0x02 for the SSN and 0x01 for the point
// code.
void write_address(const SCCP__PAR__Address& a, Writer& w) {
  unsigned ai = a.routingIndicator() == SCCP__RoutingIndicator::route__on__SSN ? AI_ROUTE_ON_SSN : 0;
  if (a.signPointCode().ispresent()) ai |= AI_PC;
  if (a.subsystemNumber().ispresent()) ai |= AI_SSN;
  unsigned gti = 0;
  if (a.globalTitle().ispresent()) gti = gt_indicator(a.globalTitle());
  w.u8(ai | gti << GTI_SHIFT);
  // Point codes have 14 bits and fill two octets, low octet first: 0x1234 goes out as 34 12.
  if (a.signPointCode().ispresent()) w.lsb(number(a.signPointCode(), 0x3fff, "the signalling point code"), 2);
  if (a.subsystemNumber().ispresent()) w.u8(number(a.subsystemNumber(), 0xff, "the subsystem number"));
  if (gti == 0) return;
  const SCCP__PAR__Global__Title& gt = a.globalTitle();
  const bool odd = gt.digits().lengthof() % 2 == 1;
  // Indicator 1 has no encoding scheme, so the top bit of the nature of address marks an odd
  // number of digits: nature 4 with three digits is written as 0x84.
  if (gti == 1) {
    w.u8(number(gt.natureOfAddress(), 0x7f, "the nature of address") | (odd ? 0x80 : 0));
  } else {
    // Indicators 3 and 4 carry the parity as the encoding scheme, in the low half of the numbering
    // plan's octet: plan 1 gives 0x11 for an odd count and 0x12 for an even one. Indicator 2 has
    // neither octet and so no parity mark.
    w.u8(number(gt.translationType(), 0xff, "the translation type"));
    if (gti >= 3)
      w.u8(number(gt.numberingPlan(), 0x0f, "the numbering plan") << 4 | (odd ? ES_BCD_ODD : ES_BCD_EVEN));
    if (gti == 4) w.u8(number(gt.natureOfAddress(), 0x7f, "the nature of address"));
  }
  write_digits(gt.digits(), w);
}

// An address from all of `r` (the octets its length octet counts).
SCCP__PAR__Address read_address(Reader& r) {
  SCCP__PAR__Address a;
  const unsigned ai = r.u8("the address indicator");
  a.routingIndicator() = (ai & AI_ROUTE_ON_SSN) ? SCCP__RoutingIndicator::route__on__SSN
                                                : SCCP__RoutingIndicator::route__on__GT;
  // The two bits above the 14-bit point code are masked off. A field the indicator does not
  // announce is set to omit, since one left alone would stay unbound.
  if (ai & AI_PC)
    a.signPointCode() = INTEGER((int)(r.lsb(2, "the signalling point code") & 0x3fff));
  else
    a.signPointCode() = OMIT_VALUE;
  if (ai & AI_SSN)
    a.subsystemNumber() = INTEGER((int)r.u8("the subsystem number"));
  else
    a.subsystemNumber() = OMIT_VALUE;
  const unsigned gti = (ai >> GTI_SHIFT) & 0x0f;
  if (gti == 0) {
    // Without a title nothing else would consume the remaining octets, so they are rejected here.
    // With a title, read_digits takes all that is left.
    if (r.left() > 0) throw Invalid{"an address without a global title has octets after its fields"};
    a.globalTitle() = OMIT_VALUE;
    return a;
  }
  // The indicator has four bits, so 5 to 15 can arrive too; their layout is not handled here.
  if (gti > 4) throw Invalid{"global title indicator " + std::to_string(gti) + " is not one of 1 to 4"};
  SCCP__PAR__Global__Title gt;
  // All three start as omitted, and the branches below fill in just those the indicator announces.
  // A decoded title therefore gets the same indicator from gt_indicator when it is encoded again.
  gt.translationType() = OMIT_VALUE;
  gt.numberingPlan() = OMIT_VALUE;
  gt.natureOfAddress() = OMIT_VALUE;
  bool odd = false;
  if (gti == 1) {
    // The reverse of the writer's packing: 0x84 is nature of address 4 with an odd number of
    // digits.
    const unsigned b = r.u8("the nature of address");
    gt.natureOfAddress() = INTEGER((int)(b & 0x7f));
    odd = b & 0x80;
  } else {
    gt.translationType() = INTEGER((int)r.u8("the translation type"));
    if (gti >= 3) {
      const unsigned b = r.u8("the numbering plan and encoding scheme");
      gt.numberingPlan() = INTEGER((int)(b >> 4));
      // The digits are unpacked as BCD below, so any other scheme is turned away before they are
      // read. An octet of 0x11 is numbering plan 1 with an odd count.
      if ((b & 0x0f) != ES_BCD_ODD && (b & 0x0f) != ES_BCD_EVEN)
        throw Invalid{"global title encoding scheme " + std::to_string(b & 0x0f) + " is not BCD"};
      odd = (b & 0x0f) == ES_BCD_ODD;
    }
    // The top bit is dropped here, as the parity has already come from the encoding scheme.
    if (gti == 4) gt.natureOfAddress() = INTEGER((int)(r.u8("the nature of address") & 0x7f));
  }
  gt.digits() = read_digits(r, odd);
  a.globalTitle() = gt;
  return a;
}

// --- Message parts -----------------------------------------------------------------------------

// Local references, like point codes, go least significant octet first.
void write_ref(const INTEGER& ref, Writer& w, const char* what) { w.lsb(number(ref, 0xffffff, what), 3); }
// Three octets give at most 0xffffff, so the cast to int cannot turn negative.
INTEGER read_ref(Reader& r, const char* what) { return INTEGER((int)r.lsb(3, what)); }

// A variable part: its length octet and its octets.
void write_variable(const std::string& octets, Writer& w, size_t max, const char* what) {
  // The size goes into a single octet, so callers must keep `max` at 255 or below.
  if (octets.size() > max) throw Refused{std::string(what) + " is longer than " + std::to_string(max) + " octets"};
  w.u8((unsigned)octets.size());
  // Without the cast to unsigned char, an octet such as 0x8e would be sign-extended to a huge
  // number where char is signed.
  for (char c : octets) w.u8((unsigned char)c);
}
// The address gets a writer of its own because its length octet precedes it and the size is known
// only once it has been built.
std::string address_octets(const SCCP__PAR__Address& a) {
  Writer w;
  write_address(a, w);
  return w.bytes();
}

// The mandatory variable parts behind their pointers: one pointer octet per part, each counting
// from itself to the part's length octet; then the pointer to the optional part, when the
// message has one (0 when it carries no optional parameter).
struct Variable {
  // The contents alone: write_variable puts the length octet in front and enforces `max`, with
  // `what` naming the part in the refusal.
  std::string octets;
  size_t max;
  const char* what;
};
// Differs from a mandatory part in that no pointer of its own leads to it; its name octet, written
// before the length, identifies it.
struct Optional {
  unsigned name;
  std::string octets;
  size_t max;
  const char* what;
};

void write_parts(const std::vector<Variable>& mandatory, bool has_optional_part, const std::vector<Optional>& optional,
                 Writer& w) {
  // Remembered as the base for filling in the pointers, which are written before the places they
  // lead to are known.
  const size_t pointers = w.size();
  const size_t n = mandatory.size() + (has_optional_part ? 1 : 0);
  // Reserves the pointer octets as zeros. The optional part's pointer keeps its 0 when there is
  // nothing to point at.
  for (size_t i = 0; i < n; ++i) w.u8(0);
  for (size_t i = 0; i < mandatory.size(); ++i) {
    // Has to run before the part is written, while the writer's end is still where the length
    // octet will go. With three pointers and two addresses of 4 octets each, the pointers become
    // 3, 7 and 11: each address takes 5 octets with its length, and each pointer counts from one
    // octet further on.
    w.set_u8(pointers + i, (unsigned)(w.size() - (pointers + i)));
    write_variable(mandatory[i].octets, w, mandatory[i].max, mandatory[i].what);
  }
  // Leaves no end marker either: the marker belongs to the optional part, and a pointer of 0 says
  // there is none.
  if (!has_optional_part || optional.empty()) return;
  const size_t at = pointers + mandatory.size();
  // The pointer is one octet, so the distance is checked before it is stored. In a CR with a
  // called address of 4 octets, the pointer is 6: itself, the address's length octet and its 4
  // octets.
  if (w.size() - at > 0xff) throw Refused{"the optional part lies beyond what its pointer reaches"};
  w.set_u8(at, (unsigned)(w.size() - at));
  for (const Optional& o : optional) {
    w.u8(o.name);
    write_variable(o.octets, w, o.max, o.what);
  }
  // The end marker is a lone octet without a length, and it is what stops the loop in read_parts.
  w.u8(P_EOP);
}

// The message's pointers read from `r` (positioned at the first one) over the whole message `msg`:
// the mandatory variable parts, and the optional parameters by name (the last of a name wins;
// names the message does not keep are passed over).
struct Parts {
  // Each reader covers the contents of one part without its length octet, in the order of the
  // pointers.
  std::vector<Reader> mandatory;
  std::vector<std::pair<unsigned, Reader>> optional;
};

// Pointer positions are taken from `r` but looked up in `msg`, so both must count from the same
// start. read_pdu sees to that by making `r` a copy of the untouched message reader.
Parts read_parts(Reader& r, const Reader& msg, size_t n_mandatory, bool has_optional_part) {
  Parts p;
  // The first position behind all the pointers. With three pointers from position 2 on it is 5, so
  // the first pointer must be at least 3; a smaller one would have a pointer octet read as a
  // length.
  const size_t fixed_end = r.pos() + n_mandatory + (has_optional_part ? 1 : 0);
  for (size_t i = 0; i < n_mandatory; ++i) {
    // Taken before the pointer is read, because a pointer counts from its own octet and reading
    // moves `r` on.
    const size_t at = r.pos();
    const unsigned ptr = r.u8("a pointer");
    if (ptr == 0) throw Invalid{"a mandatory variable part's pointer is 0"};
    Reader part = msg.at(at + ptr, "a mandatory variable part");
    if (at + ptr < fixed_end) throw Invalid{"a mandatory variable part overlaps the fixed part"};
    const unsigned len = part.u8("a variable part's length");
    p.mandatory.push_back(part.sub(len, "a variable part"));
  }
  if (!has_optional_part) return p;
  const size_t at = r.pos();
  const unsigned ptr = r.u8("the pointer to the optional part");
  // Here 0 is valid and means no optional parameters, whereas for a mandatory part it is an error.
  if (ptr == 0) return p;
  if (at + ptr < fixed_end) throw Invalid{"the optional part overlaps the fixed part"};
  Reader opt = msg.at(at + ptr, "the optional part");
  // Collects parameters up to the end marker without judging their names. A name nobody asks for
  // through find still has to have a length, which is how it is stepped over.
  for (;;) {
    const unsigned name = opt.u8("an optional parameter's name");
    if (name == P_EOP) break;
    const unsigned len = opt.u8("an optional parameter's length");
    p.optional.emplace_back(name, opt.sub(len, "an optional parameter"));
  }
  return p;
}

// The optional parameter `name`, if the message carried it.
const Reader* find(const Parts& p, unsigned name) {
  // The loop does not stop at the first match, so a later parameter of the same name replaces an
  // earlier one. The result points into `p` and is valid only as long as `p` lives unchanged.
  const Reader* found = nullptr;
  for (const auto& o : p.optional)
    if (o.first == name) found = &o.second;
  return found;
}

// The reader is taken by value, so parsing advances a copy and the one stored in Parts stays at
// the start of its part.
SCCP__PAR__Address address_of(Reader r) { return read_address(r); }
OCTETSTRING octets_of(Reader r) { return r.octets(r.left(), "data"); }

// Writes the field in both cases, as an optional field that is never assigned would be unbound
// rather than omitted.
template <class Opt>
void optional_address(Opt&& field, const Parts& p, unsigned name) {
  const Reader* r = find(p, name);
  if (r)
    field = address_of(*r);
  else
    field = OMIT_VALUE;
}
template <class Opt>
void optional_data(Opt&& field, const Parts& p) {
  const Reader* r = find(p, P_DATA);
  // A data parameter of length 0 counts as absent, so the field never holds an empty string after
  // decoding.
  if (r && r->left() > 0)
    field = octets_of(*r);
  else
    field = OMIT_VALUE;
}

// Checks only that the value fits its octet, not whether the message permits that class.
unsigned class_octet(const INTEGER& c) { return number(c, 0xff, "the protocol class"); }

// --- Connectionless messages -------------------------------------------------------------------

// UDT, UDTS, XUDT and XUDTS carry the same three variable parts behind their pointers; the
// extended two add an optional part with segmentation and importance.
template <class M>
void write_unitdata_parts(const M& m, bool has_optional_part, const std::vector<Optional>& optional, Writer& w) {
  // The order of the three parts is the order of their pointers, and read_unitdata_parts relies on
  // it when it takes them by index.
  write_parts({{address_octets(m.calledPAddress()), 0xff, "the called party address"},
               {address_octets(m.callingPAddress()), 0xff, "the calling party address"},
               {bytes_of(m.data()), 0xff, "the data"}},
              has_optional_part, optional, w);
}

// A first segment of a class 1 message with three more to follow starts with 0xc3: 0x80, 0x40 and
// the count 3. The count has four bits, so more than 15 remaining segments are refused.
std::string segmentation_octets(const SCCP__Segmentation& s) {
  Writer w;
  w.u8((s.firstSegment() ? SEG_FIRST : 0) |
       (number(s.protocolClass(), 1, "the segmented message's protocol class") ? SEG_CLASS_1 : 0) |
       number(s.remainingSegments(), SEG_REMAINING, "the remaining segments"));
  write_ref(s.localRef(), w, "the segmentation local reference");
  return w.bytes();
}

template <class M>
void write_extended_parts(const M& m, Writer& w) {
  // The list may stay empty; the pointer to the optional part is written all the same, as XUDT and
  // XUDTS have a fixed place for it.
  std::vector<Optional> opt;
  if (m.segmentation().ispresent())
    opt.push_back({P_SEGMENTATION, segmentation_octets(m.segmentation()), SEGMENTATION_LENGTH, "the segmentation"});
  if (m.importance().ispresent())
    opt.push_back({P_IMPORTANCE, std::string(1, (char)number(m.importance(), IMPORTANCE_MASK, "the importance")), 1,
                   "the importance"});
  write_unitdata_parts(m, true, opt, w);
}

template <class M>
void read_unitdata_parts(M& m, const Parts& p) {
  // Needs a Parts read with three mandatory parts, as the indexes are not checked here.
  m.calledPAddress() = address_of(p.mandatory[0]);
  m.callingPAddress() = address_of(p.mandatory[1]);
  m.data() = octets_of(p.mandatory[2]);
}

SCCP__Segmentation segmentation_of(Reader r) {
  // Checked up front, so that a longer parameter is not accepted with its extra octets ignored.
  if (r.left() != SEGMENTATION_LENGTH)
    throw Invalid{"a segmentation parameter of " + std::to_string(r.left()) + " octets, not " +
                  std::to_string(SEGMENTATION_LENGTH)};
  SCCP__Segmentation s;
  const unsigned first = r.u8("the segmentation's first octet");
  s.firstSegment() = (first & SEG_FIRST) != 0;
  s.protocolClass() = (first & SEG_CLASS_1) ? 1 : 0;
  s.remainingSegments() = (int)(first & SEG_REMAINING);
  s.localRef() = read_ref(r, "the segmentation local reference");
  return s;
}

template <class M>
void read_extended_parts(Reader& r, const Reader& msg, M& m) {
  const Parts p = read_parts(r, msg, 3, true);
  read_unitdata_parts(m, p);
  const Reader* seg = find(p, P_SEGMENTATION);
  if (seg)
    m.segmentation() = segmentation_of(*seg);
  else
    m.segmentation() = OMIT_VALUE;
  const Reader* imp = find(p, P_IMPORTANCE);
  if (imp == nullptr) {
    m.importance() = OMIT_VALUE;
    return;
  }
  // find gives a const reader, and reading an octet moves the position, so a copy is read.
  Reader octet = *imp;
  if (octet.left() != 1)
    throw Invalid{"an importance parameter of " + std::to_string(octet.left()) + " octets, not 1"};
  // The spare bits are ignored on input: 0x0d is taken as importance 5. On output they are 0, as
  // values above 7 are refused.
  m.importance() = (int)(octet.u8("the importance") & IMPORTANCE_MASK);
}

// --- Messages ----------------------------------------------------------------------------------

void write_pdu(const SCCP__PDU& pdu, Writer& w) {
  using S = SCCP__PDU_info;
  // Filled only by the connection messages that have an optional part; the extended unitdata ones
  // build a list of their own. In every case below, the fixed fields go out in the order in which
  // read_pdu takes them.
  std::vector<Optional> opt;
  switch (pdu.get_selection()) {
  case S::ALT_udt: {
    const SCCP__UDT& m = pdu.udt();
    w.u8(SCCP_MSG_UDT);
    w.u8(class_octet(m.protocolClass()));
    write_unitdata_parts(m, false, {}, w);
    break;
  }
  case S::ALT_udts: {
    const SCCP__UDTS& m = pdu.udts();
    w.u8(SCCP_MSG_UDTS);
    w.u8(number(m.returnCause(), 0xff, "the return cause"));
    write_unitdata_parts(m, false, {}, w);
    break;
  }
  case S::ALT_xudt: {
    const SCCP__XUDT& m = pdu.xudt();
    w.u8(SCCP_MSG_XUDT);
    w.u8(class_octet(m.protocolClass()));
    w.u8(number(m.hopCounter(), 0xff, "the hop counter"));
    write_extended_parts(m, w);
    break;
  }
  case S::ALT_xudts: {
    const SCCP__XUDTS& m = pdu.xudts();
    w.u8(SCCP_MSG_XUDTS);
    w.u8(number(m.returnCause(), 0xff, "the return cause"));
    w.u8(number(m.hopCounter(), 0xff, "the hop counter"));
    write_extended_parts(m, w);
    break;
  }
  case S::ALT_cr: {
    const SCCP__CR& m = pdu.cr();
    w.u8(SCCP_MSG_CR);
    write_ref(m.sourceLocRef(), w, "the source local reference");
    w.u8(class_octet(m.protocolClass()));
    if (m.callingPAddress().ispresent())
      opt.push_back({P_CALLING, address_octets(m.callingPAddress()), 0xff, "the calling party address"});
    if (m.data().ispresent())
      opt.push_back({P_DATA, bytes_of(m.data()), SCCP_OPTIONAL_DATA_MAX, "the data"});
    write_parts({{address_octets(m.calledPAddress()), 0xff, "the called party address"}}, true, opt, w);
    break;
  }
  case S::ALT_cc: {
    const SCCP__CC& m = pdu.cc();
    w.u8(SCCP_MSG_CC);
    write_ref(m.destLocRef(), w, "the destination local reference");
    write_ref(m.sourceLocRef(), w, "the source local reference");
    w.u8(class_octet(m.protocolClass()));
    if (m.calledPAddress().ispresent())
      opt.push_back({P_CALLED, address_octets(m.calledPAddress()), 0xff, "the called party address"});
    if (m.data().ispresent()) opt.push_back({P_DATA, bytes_of(m.data()), SCCP_OPTIONAL_DATA_MAX, "the data"});
    // Without a mandatory variable part, the pointer to the optional part directly follows the
    // fixed fields. A CC with neither address nor data therefore ends in a single 0 octet.
    write_parts({}, true, opt, w);
    break;
  }
  case S::ALT_cref: {
    const SCCP__CREF& m = pdu.cref();
    w.u8(SCCP_MSG_CREF);
    write_ref(m.destLocRef(), w, "the destination local reference");
    w.u8(number(m.refusalCause(), 0xff, "the refusal cause"));
    if (m.calledPAddress().ispresent())
      opt.push_back({P_CALLED, address_octets(m.calledPAddress()), 0xff, "the called party address"});
    if (m.data().ispresent()) opt.push_back({P_DATA, bytes_of(m.data()), SCCP_OPTIONAL_DATA_MAX, "the data"});
    write_parts({}, true, opt, w);
    break;
  }
  case S::ALT_rlsd: {
    const SCCP__RLSD& m = pdu.rlsd();
    w.u8(SCCP_MSG_RLSD);
    write_ref(m.destLocRef(), w, "the destination local reference");
    write_ref(m.sourceLocRef(), w, "the source local reference");
    w.u8(number(m.releaseCause(), 0xff, "the release cause"));
    if (m.data().ispresent()) opt.push_back({P_DATA, bytes_of(m.data()), SCCP_OPTIONAL_DATA_MAX, "the data"});
    write_parts({}, true, opt, w);
    break;
  }
  // Fixed fields only, so there are no pointers and no call to write_parts. IT and ERR are built
  // the same way.
  case S::ALT_rlc: {
    const SCCP__RLC& m = pdu.rlc();
    w.u8(SCCP_MSG_RLC);
    write_ref(m.destLocRef(), w, "the destination local reference");
    write_ref(m.sourceLocRef(), w, "the source local reference");
    break;
  }
  case S::ALT_dt1: {
    const SCCP__DT1& m = pdu.dt1();
    w.u8(SCCP_MSG_DT1);
    write_ref(m.destLocRef(), w, "the destination local reference");
    w.u8(number(m.more(), 1, "the M bit"));
    // Refused here because the decoder rejects an empty DT1 as well.
    if (m.data().lengthof() == 0) throw Refused{"a DT1 carries at least one octet of data"};
    write_parts({{bytes_of(m.data()), SCCP_DT1_MAX_DATA, "the data"}}, false, {}, w);
    break;
  }
  case S::ALT_it: {
    const SCCP__IT& m = pdu.it();
    w.u8(SCCP_MSG_IT);
    write_ref(m.destLocRef(), w, "the destination local reference");
    write_ref(m.sourceLocRef(), w, "the source local reference");
    w.u8(class_octet(m.protocolClass()));
    // This field is written without a length octet, and the decoder takes exactly two octets; any
    // other size would shift the credit behind it.
    if (m.sequencingSegmenting().lengthof() != 2) throw Refused{"sequencing/segmenting is two octets"};
    w.octets(m.sequencingSegmenting());
    w.u8(number(m.credit(), 0xff, "the credit"));
    break;
  }
  case S::ALT_err: {
    const SCCP__ERR& m = pdu.err();
    w.u8(SCCP_MSG_ERR);
    write_ref(m.destLocRef(), w, "the destination local reference");
    w.u8(number(m.errorCause(), 0xff, "the error cause"));
    break;
  }
  // Reached when the union has no alternative selected.
  default:
    throw Refused{"no message chosen"};
  }
}

size_t read_pdu(Reader& msg, SCCP__PDU& pdu) {
  // All reading goes through this copy. `msg` stays at the start, which the pointer lookups in
  // read_parts need and which makes the count returned at the end the whole input.
  Reader r = msg;
  const unsigned type = r.u8("the message type");
  switch (type) {
  case SCCP_MSG_UDT: {
    // Calling the accessor on the modifiable union selects that alternative, so each case sets the
    // message kind and fills its fields through the same reference.
    SCCP__UDT& m = pdu.udt();
    m.protocolClass() = INTEGER((int)r.u8("the protocol class"));
    read_unitdata_parts(m, read_parts(r, msg, 3, false));
    break;
  }
  case SCCP_MSG_UDTS: {
    SCCP__UDTS& m = pdu.udts();
    m.returnCause() = INTEGER((int)r.u8("the return cause"));
    read_unitdata_parts(m, read_parts(r, msg, 3, false));
    break;
  }
  case SCCP_MSG_XUDT: {
    SCCP__XUDT& m = pdu.xudt();
    m.protocolClass() = INTEGER((int)r.u8("the protocol class"));
    m.hopCounter() = INTEGER((int)r.u8("the hop counter"));
    read_extended_parts(r, msg, m);
    break;
  }
  case SCCP_MSG_XUDTS: {
    SCCP__XUDTS& m = pdu.xudts();
    m.returnCause() = INTEGER((int)r.u8("the return cause"));
    m.hopCounter() = INTEGER((int)r.u8("the hop counter"));
    read_extended_parts(r, msg, m);
    break;
  }
  case SCCP_MSG_CR: {
    SCCP__CR& m = pdu.cr();
    m.sourceLocRef() = read_ref(r, "the source local reference");
    m.protocolClass() = INTEGER((int)r.u8("the protocol class"));
    // Kept in a local because the optional fields are looked up in it after the mandatory address
    // has been read.
    const Parts p = read_parts(r, msg, 1, true);
    m.calledPAddress() = address_of(p.mandatory[0]);
    optional_address(m.callingPAddress(), p, P_CALLING);
    optional_data(m.data(), p);
    break;
  }
  case SCCP_MSG_CC: {
    SCCP__CC& m = pdu.cc();
    m.destLocRef() = read_ref(r, "the destination local reference");
    m.sourceLocRef() = read_ref(r, "the source local reference");
    m.protocolClass() = INTEGER((int)r.u8("the protocol class"));
    // With no mandatory parts, read_parts goes straight to the pointer to the optional part.
    const Parts p = read_parts(r, msg, 0, true);
    optional_address(m.calledPAddress(), p, P_CALLED);
    optional_data(m.data(), p);
    break;
  }
  case SCCP_MSG_CREF: {
    SCCP__CREF& m = pdu.cref();
    m.destLocRef() = read_ref(r, "the destination local reference");
    m.refusalCause() = INTEGER((int)r.u8("the refusal cause"));
    const Parts p = read_parts(r, msg, 0, true);
    optional_address(m.calledPAddress(), p, P_CALLED);
    optional_data(m.data(), p);
    break;
  }
  case SCCP_MSG_RLSD: {
    SCCP__RLSD& m = pdu.rlsd();
    m.destLocRef() = read_ref(r, "the destination local reference");
    m.sourceLocRef() = read_ref(r, "the source local reference");
    m.releaseCause() = INTEGER((int)r.u8("the release cause"));
    const Parts p = read_parts(r, msg, 0, true);
    optional_data(m.data(), p);
    break;
  }
  case SCCP_MSG_RLC: {
    SCCP__RLC& m = pdu.rlc();
    m.destLocRef() = read_ref(r, "the destination local reference");
    m.sourceLocRef() = read_ref(r, "the source local reference");
    break;
  }
  case SCCP_MSG_DT1: {
    SCCP__DT1& m = pdu.dt1();
    m.destLocRef() = read_ref(r, "the destination local reference");
    // Only the lowest bit is the M bit; the others are ignored.
    m.more() = INTEGER((int)(r.u8("segmenting/reassembling") & 1));
    const Parts p = read_parts(r, msg, 1, false);
    if (p.mandatory[0].left() == 0) throw Invalid{"a DT1 without data"};
    m.data() = octets_of(p.mandatory[0]);
    break;
  }
  case SCCP_MSG_IT: {
    SCCP__IT& m = pdu.it();
    m.destLocRef() = read_ref(r, "the destination local reference");
    m.sourceLocRef() = read_ref(r, "the source local reference");
    m.protocolClass() = INTEGER((int)r.u8("the protocol class"));
    m.sequencingSegmenting() = r.octets(2, "sequencing/segmenting");
    m.credit() = INTEGER((int)r.u8("the credit"));
    break;
  }
  case SCCP_MSG_ERR: {
    SCCP__ERR& m = pdu.err();
    m.destLocRef() = read_ref(r, "the destination local reference");
    m.errorCause() = INTEGER((int)r.u8("the error cause"));
    break;
  }
  default:
    throw Invalid{"message type " + std::to_string(type) + " is not one the suite speaks"};
  }
  // A message ends where its parts end: SCCP has no length of its own, so it takes the input.
  return msg.left();
}

}  // namespace

void SCCP__PDU_encoder(const SCCP__PDU& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding) {
  kit::binary::encode_entry<SCCP__PDU>(SCCP__PDU_descr_, value, os, coding, write_pdu);
}

INTEGER SCCP__PDU_decoder(OCTETSTRING& os, SCCP__PDU& value, const UNIVERSAL_CHARSTRING& coding) {
  return kit::binary::decode_entry<SCCP__PDU>(SCCP__PDU_descr_, os, value, coding, read_pdu);
}

void SCCP__PAR__Address_encoder(const SCCP__PAR__Address& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding) {
  kit::binary::encode_entry<SCCP__PAR__Address>(SCCPasp__Types::SCCP__PAR__Address_descr_, value, os, coding,
                                                write_address);
}

INTEGER SCCP__PAR__Address_decoder(OCTETSTRING& os, SCCP__PAR__Address& value, const UNIVERSAL_CHARSTRING& coding) {
  // A lambda adapts read_address, which returns its result, to the form decode_entry takes. Here
  // `r` itself is advanced, so its position is the number of octets used; that is the whole input,
  // since an address either takes all octets or rejects the surplus.
  return kit::binary::decode_entry<SCCP__PAR__Address>(SCCPasp__Types::SCCP__PAR__Address_descr_, os, value, coding,
                                                       [](Reader& r, SCCP__PAR__Address& a) {
                                                         a = read_address(r);
                                                         return r.pos();
                                                       });
}

OCTETSTRING enc__SCCP__PDU(const SCCP__PDU& pdu) {
  OCTETSTRING os(0, NULL);
  SCCP__PDU_encoder(pdu, os, UNIVERSAL_CHARSTRING("RAW"));
  return os;
}

bool dec__SCCP__PDU(const OCTETSTRING& os, SCCP__PDU& pdu) {
  // The decoder takes its input as a modifiable reference, so it gets a copy and the caller's
  // string stays as it was.
  OCTETSTRING in = os;
  // The decoder's result 0 means success; any other value becomes false, so callers cannot tell
  // the kinds of failure apart.
  return (int)SCCP__PDU_decoder(in, pdu, UNIVERSAL_CHARSTRING("RAW")) == 0;
}

KIT_MODULE_OBJECT("SCCP_Types");

// SCCPasp_Types is named in both start-up calls because the address type and its descriptor come
// from that module.
void pre_init_module() { kit::pre_init(module_object, {&SCCPasp__Types::module_object}); }
void post_init_module() { kit::post_init(module_object, {&SCCPasp__Types::module_object}); }

}  // namespace SCCP__Types
