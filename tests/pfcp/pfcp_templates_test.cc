// PFCP_Templates: each send template encodes to the octets a TS 29.244 peer expects, and tshark
// reads each message with the intended field values and no expert note; each receive template
// matches its send twin and what a peer sends, and not what it must not. Also the code points of
// the enumerations and the DNS label form of a network instance.
#include "zuvoz/pfcp/PFCP_Templates.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include "pfcp_grouped_support.hh"
#include "pfcp_wireshark.hh"
#include "runtime_fixture.hh"
#include "module_start.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace PFCP__Templates;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;
using pfcp_grouped::grouped;
using pfcp_grouped::joined;
using testing::HasSubstr;

namespace {

// CTest runs every test in a process of its own: the module is started as the runtime starts it,
// before any test.
const ::testing::Environment* const template_module = fixture::start_modules({&PFCP__Templates::module_object});

// valueof() turns the template into a concrete value first, and it fails on a template that still
// holds a wildcard, so this helper serves send templates only. The hex string it returns can be
// compared directly with the constants and message() below.
std::string encoded(const PDU__PFCP_template& t) {
  return hex(enc__PDU__PFCP(t.valueof()));
}

// The encoder is passed in because each IE type has an encoding function of its own. They share
// one call shape: the value, an octet string to fill, and the name of the coding, here RAW.
template <class T, class Encoder>
std::string encoded_ie(const T& t, Encoder encoder) {
  OCTETSTRING out;
  encoder(t.valueof(), out, "RAW");
  return hex(out);
}

// A PFCP message written by hand: version 1, the S flag when there is a SEID, the length over
// everything after it.
std::string message(int type, const std::string& seid, int sequence, const std::string& body) {
  // Eight hex digits go in here: the flag octet, the message type and a two-octet length.
  char head[32];
  // Version 1 sits in the top three bits of the first octet, giving 0x20, and the S flag in the
  // lowest bit makes it 0x21. Two hex digits are one octet, hence the division; the 4 added stands
  // for the three-octet sequence number and the spare octet behind it. A heartbeat body of 16
  // digits gives 16 / 2 + 4 = 12, written 000c; a session deletion request with a SEID and no body
  // also gives 12.
  snprintf(head, sizeof head, "%02x%02x%04x", seid.empty() ? 0x20 : 0x21, type,
           (unsigned)((seid.size() + body.size()) / 2 + 4));
  // Three octets of sequence number, then a zero spare octet: 4711 becomes 00126700. The number
  // must stay below 2^24, since %06x pads but does not cut, and a longer number would shift
  // everything behind it.
  char seq[16];
  snprintf(seq, sizeof seq, "%06x00", sequence);
  return head + seid + seq + body;
}

// An n of zero gives an empty string. The label tests use this to write 63 equal octets without
// spelling them out.
std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

// Any non-zero argument gives the one-bit string '1'B. The two strings are static so that the
// returned reference stays valid after the call.
const BITSTRING& bit(int b) {
  static const BITSTRING zero = int2bit(0, 1), one = int2bit(1, 1);
  return b ? one : zero;
}

// IEs as TS 29.244 lays them out.
const std::string NODE_V4 = "003c0005" "00" "0a000001", NODE_FQDN = "003c000d" "02" "03757066076578616d706c65",
                  RECOVERY_1234 = "00600004" "000004d2", CAUSE_OK = "0013000101", CAUSE_REJECTED = "0013000140",
                  F_SEID = "0039000d" "02" "0000000000000001" "0a000001",
                  F_TEID = "00150009" "01" "a1b2c3d4" "0a000001", UE_V4 = "005d0005" "06" "0a2d0001",
                  INTERNET = "00160009" "08" "696e7465726e6574", FORW = "002c000102",
                  OHC = "0054000a" "0100" "00000200" "0a000014", PDR_1 = "003800020001", FAR_7 = "006c000400000007",
                  FAR_1 = "006c000400000001", PRECEDENCE_0 = "001d000400000000", SRC_ACCESS = "0014000100",
                  SRC_CORE = "0014000101", DST_CORE = "002a000101", DST_ACCESS = "002a000100";
// A SEID is eight octets, so both are 16 digits long. message() takes an empty string, not SEID_0,
// to mean that there is no SEID: SEID_0 still sets the S flag and takes up eight octets.
const std::string SEID_1 = "0000000000000001", SEID_0 = "0000000000000000";

// The node ID as the suite's UPF names itself: an FQDN already in DNS label form.
const CHARSTRING UPF_NAME("\x03upf\x07" "example");

// The smallest PDI in use here: the source interface alone, with F-TEID, UE address and network
// instance left to their defaults, which omit them.
PDI__IE_template pdi_access() { return ts__PFCP__PDI(e__PFCP__Src__Iface::ACCESS); }
// PDR 1 points at FAR 7, while one_create_far() builds FAR 1. The two numbers differ so that a
// reading of a whole message tells the reference from the definition: tshark must list the FAR IDs
// as "7,1". Changing either one changes CREATE_PDR, CREATE_FAR and that expected list as well.
Create__PDR__list_template one_create_pdr() {
  Create__PDR__list_template l;
  // The default for outer header removal is passed by name because the FAR ID comes after it in
  // the parameter list. It omits the IE, so CREATE_PDR goes straight from the PDI to the FAR ID.
  l[0] = ts__PFCP__Create__PDR(1, pdi_access(), ts__PFCP__Create__PDR_ohr_defval, 7);
  return l;
}
// Assigning to element 0 makes a list template of exactly one element. The forwarding parameters
// name only the destination interface, so their group in CREATE_FAR has a single member.
Create__FAR__list_template one_create_far() {
  Create__FAR__list_template l;
  l[0] = ts__PFCP__Create__FAR(1, ts__PFCP__Apply__Action__FORW, ts__PFCP__Forwarding__Parameters(e__PFCP__Dest__Iface::CORE));
  return l;
}
// This list type belongs to the establishment response, unlike the two lists above.
PFCP__Session__Establishment__Response_created__PDR__list_template one_created_pdr() {
  PFCP__Session__Establishment__Response_created__PDR__list_template l;
  // The PDR ID is handed over as a value, taken out of its template with valueof(), while the
  // F-TEID goes in as a template.
  l[0] = ts__PFCP__Created__PDR(ts__PFCP__PDR__ID(octets("0001")).valueof(),
                                ts__PFCP__F__TEID__ipv4(octets("a1b2c3d4"), octets("0a000001")));
  return l;
}
// The update a handover or a new tunnel endpoint would carry: FAR 1 forwards towards the access
// side with a GTP-U header of TEID 0x200 to 10.0.0.20. Its expected octets are UPDATE_FAR, and the
// modification request cases check the same values again through tshark.
Update__FAR_template update_far() {
  return ts__PFCP__Update__FAR(
      1, ts__PFCP__Apply__Action__FORW,
      ts__PFCP__Update__Forwarding__Parameters(ts__PFCP__Destination__Interface(e__PFCP__Dest__Iface::ACCESS),
                                               ts__PFCP__Outer__Header__Creation__GTP__ipv4(octets("00000200"),
                                                                                            octets("0a000014"))));
}

// The first argument of grouped() is the IE type in decimal, and the members follow in the order
// they must have on the wire. CREATE_PDR holds 6 octets of PDR ID, 8 of precedence, 9 of PDI (a
// 4-octet header and a 5-octet source interface) and 8 of FAR ID, 31 in all. These strings are
// both the expected output of the send templates and the input of the receive tests, so a change
// here reaches both.
const std::string CREATE_PDR = grouped(1, {PDR_1, PRECEDENCE_0, grouped(2, {SRC_ACCESS}), FAR_7}),
                  CREATE_FAR = grouped(3, {FAR_1, FORW, grouped(4, {DST_CORE})}),
                  CREATED_PDR = grouped(8, {PDR_1, F_TEID}),
                  UPDATE_FAR = grouped(10, {FAR_1, FORW, grouped(11, {DST_ACCESS, OHC})});

// ---- Code points ----

TEST(PfcpTemplates, EnumerationsNameTheirCodePointsAndKeepSmallMarkers) {
  // The descriptor carries the TTCN-3 name with its module, in single underscores, where the C++
  // identifiers double them. The error texts checked further down quote this same name.
  EXPECT_STREQ(e__PFCP__Cause_descr_.name, "@PFCP_Templates.e_PFCP_Cause");
  EXPECT_STREQ(e__PFCP__Outer__Header__Removal_descr_.name, "@PFCP_Templates.e_PFCP_Outer_Header_Removal");
  // The two markers share the number range with the real code points and must not meet one. Source
  // interfaces run up to 4, so UNKNOWN_VALUE is 5 there; outer header removals run up to 8, so it
  // is 9. A new enumerator that took one of these numbers would be indistinguishable from the
  // marker.
  EXPECT_EQ((int)e__PFCP__Cause::UNKNOWN_VALUE, 3);
  EXPECT_EQ((int)e__PFCP__Cause::UNBOUND_VALUE, 4);
  EXPECT_EQ((int)e__PFCP__Src__Iface::UNKNOWN_VALUE, 5);
  EXPECT_EQ((int)e__PFCP__Dest__Iface::UNBOUND_VALUE, 7);
  EXPECT_EQ((int)e__PFCP__Outer__Header__Removal::UNKNOWN_VALUE, 9);
  EXPECT_EQ(e__PFCP__Cause(64), e__PFCP__Cause::REQUEST__REJECTED);
  // Numbers that stand for no code point have no name of their own, so the text is "<unknown>" and
  // not a null pointer.
  EXPECT_STREQ(e__PFCP__Cause::enum_to_str((e__PFCP__Cause::enum_type)3), "<unknown>");
  EXPECT_STREQ(e__PFCP__Outer__Header__Removal::enum_to_str((e__PFCP__Outer__Header__Removal::enum_type)10),
               "<unknown>");
  // The lookup takes the TTCN-3 spelling, REQUEST_ACCEPTED, not the C++ one with doubled
  // underscores. It is exact: other case or a trailing blank gives UNKNOWN_VALUE and raises no
  // error, so a caller has to compare the result.
  EXPECT_EQ(e__PFCP__Cause::str_to_enum("REQUEST_ACCEPTED"), e__PFCP__Cause::REQUEST__ACCEPTED);
  EXPECT_EQ(e__PFCP__Cause::str_to_enum("request_accepted"), e__PFCP__Cause::UNKNOWN_VALUE);
  EXPECT_EQ(e__PFCP__Cause::str_to_enum("REQUEST_ACCEPTED "), e__PFCP__Cause::UNKNOWN_VALUE);
  // Order follows the code points, here 1 < 64, not the names.
  EXPECT_TRUE(e__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED) < e__PFCP__Cause(e__PFCP__Cause::REQUEST__REJECTED));
  // The values sit at the edges: 3 is the number of the UNKNOWN_VALUE marker, 63 lies just below
  // the first rejection cause 64, 80 just above the last one 79, and -1 is negative. The
  // constructor refuses the marker's number too, so a variable cannot be made "unknown" from an
  // integer.
  for (int n : {3, 63, 80, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ttcn_error([n] { e__PFCP__Cause c(n); }),
              "Initializing a variable of enumerated type @PFCP_Templates.e_PFCP_Cause with invalid numeric value " +
                  std::to_string(n) + ".");
  }
  // A default-constructed enumeration is unbound. The template converts it to an integer while it
  // is being built, so the error comes from the call itself, with no valueof() or encoding needed.
  EXPECT_THAT(ttcn_error([] { ts__PFCP__Outer__Header__Removal(e__PFCP__Outer__Header__Removal()); }),
              HasSubstr("The argument of function enum2int() is an unbound value of enumerated type "
                        "@PFCP_Templates.e_PFCP_Outer_Header_Removal."));
}

// ---- IE send templates: exact octets ----

TEST(PfcpTemplates, IeSendTemplatesWriteTheirIes) {
  using E = e__PFCP__Cause;
  // Each row holds a callable and not a finished string, so building and encoding happen inside
  // the loop, where SCOPED_TRACE names the row that failed.
  struct Case {
    const char* name;
    std::function<std::string()> encode;
    std::string wire;
  };
  // An expected IE is a two-octet type, a two-octet length over what follows, and the value: cause
  // 79 is 0013 0001 4f. Where an IE begins with flags, the rows differ in them. The UE address has
  // 02 for an IPv4 address and 06 once it is marked as a destination. The F-TEID has 01 for IPv4,
  // 05 when the peer is to choose, and 0d when a choose ID follows; the choose forms carry neither
  // TEID nor address, which leaves a length of 1 or 2.
  const Case cases[] = {
      {"cause accepted", [] { return encoded_ie(ts__PFCP__Cause(E::REQUEST__ACCEPTED), Cause_encoder); }, CAUSE_OK},
      {"cause reserved", [] { return encoded_ie(ts__PFCP__Cause(E::RESERVED), Cause_encoder); }, "0013000100"},
      {"cause rejected", [] { return encoded_ie(ts__PFCP__Cause(E::REQUEST__REJECTED), Cause_encoder); }, CAUSE_REJECTED},
      {"cause 79",
       [] { return encoded_ie(ts__PFCP__Cause(E::ALL__DYNAMIC__ADDRESSES__ARE__OCCUPIED), Cause_encoder); },
       "001300014f"},
      {"node ID v4", [] { return encoded_ie(ts__PFCP__Node__ID__ipv4(octets("0a000001")), Node__ID_encoder); }, NODE_V4},
      {"node ID fqdn", [] { return encoded_ie(ts__PFCP__Node__ID__fqdn(UPF_NAME), Node__ID_encoder); }, NODE_FQDN},
      {"node ID fqdn, characters as they stand",
       [] { return encoded_ie(ts__PFCP__Node__ID__fqdn("a.b"), Node__ID_encoder); }, "003c0004" "02" "612e62"},
      {"recovery", [] { return encoded_ie(ts__PFCP__Recovery__Timestamp(1234), Recovery__Time__Stamp_encoder); },
       RECOVERY_1234},
      {"F-SEID", [] { return encoded_ie(ts__PFCP__F__SEID__ipv4(octets("0a000001"), octets(SEID_1)), F__SEID_encoder); },
       F_SEID},
      {"source 5G VN internal",
       [] { return encoded_ie(ts__PFCP__Src__Iface(e__PFCP__Src__Iface::x__5G__VN__INTERNAL), Source__Interface_encoder); },
       "0014000104"},
      {"destination 5G VN internal",
       [] {
         // The same interface has a different code point on each side: 5G VN internal is 4 as a
         // source and 5 as a destination, so the two enumerations cannot stand in for each other.
         return encoded_ie(ts__PFCP__Destination__Interface(e__PFCP__Dest__Iface::x__5G__VN__INTERNAL),
                           Destination__Interface_encoder);
       },
       "002a000105"},
      {"UE IP v4, destination",
       [] { return encoded_ie(ts__PFCP__UE__IP__Address__v4(octets("0a2d0001")), UE__IP__Address_encoder); }, UE_V4},
      {"UE IP v4, source",
       [] { return encoded_ie(ts__PFCP__UE__IP__Address__v4(octets("0a2d0001"), false), UE__IP__Address_encoder); },
       "005d0005" "02" "0a2d0001"},
      {"F-TEID v4", [] { return encoded_ie(ts__PFCP__F__TEID__ipv4(octets("a1b2c3d4"), octets("0a000001")), F__TEID_encoder); },
       F_TEID},
      {"F-TEID choose", [] { return encoded_ie(ts__PFCP__F__TEID__choose__v4(), F__TEID_encoder); }, "0015000105"},
      {"F-TEID choose with ID", [] { return encoded_ie(ts__PFCP__F__TEID__choose__v4(octets("07")), F__TEID_encoder); },
       "001500020d07"},
      {"network instance", [] { return encoded_ie(ts__PFCP__Network__Instance("internet"), Network__Instance_encoder); },
       INTERNET},
      {"network instance, two labels",
       [] { return encoded_ie(ts__PFCP__Network__Instance("apn.example"), Network__Instance_encoder); },
       "0016000c" "03" "61706e" "07" "6578616d706c65"},
      {"apply action defaults", [] { return encoded_ie(ts__PFCP__Apply__Action(), Apply__Action_encoder); }, "002c000100"},
      {"apply action FORW", [] { return encoded_ie(ts__PFCP__Apply__Action__FORW, Apply__Action_encoder); }, FORW},
      {"apply action DROP", [] { return encoded_ie(ts__PFCP__Apply__Action__DROP, Apply__Action_encoder); }, "002c000101"},
      {"apply action BUFF", [] { return encoded_ie(ts__PFCP__Apply__Action__BUFF, Apply__Action_encoder); }, "002c000104"},
      {"outer header creation",
       [] {
         // Ten octets of value: two for the description, 0100 for GTP-U over UDP over IPv4, four
         // for the TEID and four for the address.
         return encoded_ie(ts__PFCP__Outer__Header__Creation__GTP__ipv4(octets("00000200"), octets("0a000014")),
                           Outer__Header__Creation_encoder);
       },
       OHC},
      {"outer header removal 0",
       [] {
         // Description 0 is a real choice, so the IE must be written with its value octet, not
         // dropped as if it were empty. No octet for extension header deletion follows, which
         // keeps the length at 1.
         return encoded_ie(ts__PFCP__Outer__Header__Removal(e__PFCP__Outer__Header__Removal::GTP__U__UDP__IPV4),
                           Outer__Header__Removal_encoder);
       },
       "005f000100"},
      {"outer header removal 8",
       [] {
         // The highest description in the enumeration, one below its UNKNOWN_VALUE marker.
         return encoded_ie(ts__PFCP__Outer__Header__Removal(e__PFCP__Outer__Header__Removal::S__TAG__AND__C__TAG),
                           Outer__Header__Removal_encoder);
       },
       "005f000108"},
      {"FAR ID", [] { return encoded_ie(ts__PFCP__FAR__ID(7), FAR__ID_encoder); }, FAR_7},
      {"PDR ID", [] { return encoded_ie(ts__PFCP__PDR__ID(octets("0001")), PDR__ID_encoder); }, PDR_1},
      {"precedence", [] { return encoded_ie(ts__PFCP__Precedence(0), Precedence_encoder); }, PRECEDENCE_0},
      {"PDI, source interface alone",
       [] { return encoded_ie(ts__PFCP__PDI(e__PFCP__Src__Iface::CORE), PDI__IE_encoder); }, grouped(2, {SRC_CORE})},
      {"PDI, every parameter (fields in table order)",
       [] {
         // The arguments give the UE address before the network instance, yet the network instance
         // comes first on the wire. The order of the record's fields decides, not the order of the
         // parameters.
         return encoded_ie(ts__PFCP__PDI(e__PFCP__Src__Iface::ACCESS,
                                         ts__PFCP__F__TEID__ipv4(octets("a1b2c3d4"), octets("0a000001")),
                                         ts__PFCP__UE__IP__Address__v4(octets("0a2d0001")),
                                         ts__PFCP__Network__Instance("internet")),
                           PDI__IE_encoder);
       },
       grouped(2, {SRC_ACCESS, F_TEID, INTERNET, UE_V4})},
      {"forwarding parameters",
       [] { return encoded_ie(ts__PFCP__Forwarding__Parameters(e__PFCP__Dest__Iface::CORE), Forwarding__Parameters_encoder); },
       grouped(4, {DST_CORE})},
      {"forwarding parameters with OHC and network instance",
       [] {
         // Here too the arguments and the wire differ: the outer header creation is passed before
         // the network instance and encoded after it.
         return encoded_ie(
             ts__PFCP__Forwarding__Parameters(
                 e__PFCP__Dest__Iface::CORE,
                 ts__PFCP__Outer__Header__Creation__GTP__ipv4(octets("00000200"), octets("0a000014")),
                 ts__PFCP__Network__Instance("internet")),
             Forwarding__Parameters_encoder);
       },
       grouped(4, {DST_CORE, INTERNET, OHC})},
      {"update forwarding parameters, nothing",
       [] { return encoded_ie(ts__PFCP__Update__Forwarding__Parameters(), Update__Forwarding__Parameters_encoder); },
       "000b0000"},
      {"create FAR", [] { return encoded_ie(one_create_far()[0], Create__FAR_encoder); }, CREATE_FAR},
      {"update FAR", [] { return encoded_ie(update_far(), Update__FAR_encoder); }, UPDATE_FAR},
      {"create PDR", [] { return encoded_ie(one_create_pdr()[0], Create__PDR_encoder); }, CREATE_PDR},
      {"create PDR with outer header removal",
       [] {
         // 65535 is the largest PDR ID that fits in two octets, ffff; the check after the loop
         // takes 65536 and expects the conversion to fail. With outer header removal given, its IE
         // lands between the PDI and the FAR ID.
         return encoded_ie(ts__PFCP__Create__PDR(65535, pdi_access(),
                                                 ts__PFCP__Outer__Header__Removal(
                                                     e__PFCP__Outer__Header__Removal::GTP__U__UDP__IPV4),
                                                 7),
                           Create__PDR_encoder);
       },
       grouped(1, {"00380002ffff", PRECEDENCE_0, grouped(2, {SRC_ACCESS}), "005f000100", FAR_7})},
      {"created PDR", [] { return encoded_ie(one_created_pdr()[0], Created__PDR_encoder); }, CREATED_PDR},
  };
  // The encode call runs under the trace, so a dynamic test case error thrown while building is
  // tied to its row as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.encode(), c.wire);
  }
  // A PDR ID takes two octets.
  EXPECT_THAT(ttcn_error([] { ts__PFCP__Create__PDR(65536, pdi_access(), ts__PFCP__Create__PDR_ohr_defval, 7); }),
              HasSubstr("int2oct"));
}

// ---- Network instance: one length octet per label ----

TEST(PfcpTemplates, NetworkInstanceNamesTakeTheDnsLabelForm) {
  // The name is dotted text; qname holds the expected octets in hex.
  struct Case {
    std::string name, qname;
  };
  // Each label is preceded by its length, and no zero octet closes the name as it would in a DNS
  // message. "ims.mnc001.mcc001.gprs" has labels of 3, 6, 6 and 4 characters, so the dots vanish
  // and the lengths 03, 06, 06 and 04 appear. The empty name gives no octets at all, not a single
  // zero. The longest label, 63 characters, has the length octet 3f.
  const Case cases[] = {
      {"internet", "08696e7465726e6574"},                                   // one label
      {"ims.mnc001.mcc001.gprs", "03696d73066d6e63303031066d6363303031" "0467707273"},  // several
      {"a.b", "01610162"},                                                  // a dot is no character of a label
      {"", ""},                                                             // no label at all
      {std::string(63, 'x'), "3f" + repeated("78", 63)},                    // the longest label
  };
  // Only names that convert are in the table; names that must raise an error are checked
  // separately below.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hex(f__netinst__str__to__qname(CHARSTRING(c.name.c_str()))), c.qname);
  }
  // One octet over the limit of 63. The "a." put in front moves the label to offset 2, so the
  // message must count from the start of the name and not just report the first label.
  const std::string label64(64, 'x');
  EXPECT_THAT(ttcn_error([&] { f__netinst__str__to__qname(CHARSTRING(("a." + label64).c_str())); }),
              HasSubstr("f_netinst_str_to_qname: the label at offset 2 of the name \"a." + label64 +
                        "\" has 64 octets; a DNS name's labels hold 1 to 63 octets."));
  // An empty label in the middle, at the start and at the end. A trailing dot is an error too, and
  // is not read as the DNS root. Only the wholly empty name is accepted without a label.
  for (const char* bad : {"a..b", ".a", "a."}) {
    SCOPED_TRACE(bad);
    EXPECT_THAT(ttcn_error([bad] { f__netinst__str__to__qname(bad); }), HasSubstr("has an empty label at offset"));
  }
  // Registered by name, for callers that reach it so.
  EXPECT_EQ(PFCP__Templates::module_object.get_function_address_by_name("f_netinst_str_to_qname"),
            (genericfunc_t)&f__netinst__str__to__qname);
}

// ---- Message send templates: exact octets, and tshark's reading of them ----

struct MessageCase {
  // Shown by SCOPED_TRACE both in the encoding test and in the one that pairs send and receive
  // templates.
  const char* name;
  // Builds a fresh template on each call, so the tests that share the table do not share template
  // objects.
  std::function<PDU__PFCP_template()> make;
  // The complete message in hex, header included, as message() writes it.
  std::string wire;
  // When a field occurs more than once its values are joined with commas in wire order. An empty
  // string demands that the field be absent, as pfcp.ie_type is in a session deletion request.
  std::map<std::string, std::string> fields;  // tshark field -> the values it must show
};

// The order of the rows is part of the contract: EachReceiveTemplateMatchesItsSendTwin pairs row i
// with receive template i. A row added, removed or moved here needs the same change there.
// Requests have sequence number 0, since their templates take none; most responses take the number
// of the request they answer as first argument, and the heartbeat response leaves it at 0.
std::vector<MessageCase> message_cases() {
  return {
      {"heartbeat request", [] { return ts__PFCP__Heartbeat__Req(1234); }, message(1, "", 0, RECOVERY_1234),
       {{"pfcp.ie_type", "96"}}},
      {"heartbeat response", [] { return ts__PFCP__Heartbeat__Resp(1234); }, message(2, "", 0, RECOVERY_1234), {}},
      {"association setup request", [] { return ts__PFCP__Assoc__Setup__Req(ts__PFCP__Node__ID__ipv4(octets("0a000001")), 1234); },
       message(5, "", 0, NODE_V4 + RECOVERY_1234), {{"pfcp.node_id_ipv4", "10.0.0.1"}}},
      {"association setup response",
       [] {
         // The node ID reaches the wire as labels, 03 "upf" 07 "example", and tshark turns it back
         // into "upf.example". This proves that UPF_NAME is passed through as it stands and not
         // converted a second time.
         return ts__PFCP__Assoc__Setup__Resp(7, ts__PFCP__Node__ID__fqdn(UPF_NAME),
                                             ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED), 1234);
       },
       message(6, "", 7, NODE_FQDN + CAUSE_OK + RECOVERY_1234),
       {{"pfcp.node_id_fqdn", "upf.example"}, {"pfcp.cause", "1"}, {"pfcp.seqno", "7"}}},
      {"association release request", [] { return ts__PFCP__Assoc__Release__Req(ts__PFCP__Node__ID__ipv4(octets("0a000001"))); },
       message(9, "", 0, NODE_V4), {{"pfcp.node_id_ipv4", "10.0.0.1"}}},
      {"association release response",
       [] {
         // The cause is 64, 0x40 on the wire, and follows the node ID.
         return ts__PFCP__Assoc__Release__Resp(3, ts__PFCP__Node__ID__ipv4(octets("0a000001")),
                                               ts__PFCP__Cause(e__PFCP__Cause::REQUEST__REJECTED));
       },
       message(10, "", 3, NODE_V4 + CAUSE_REJECTED), {{"pfcp.cause", "64"}, {"pfcp.seqno", "3"}}},
      {"session establishment request",
       [] {
         // The header carries SEID 0 because the peer has not yet assigned one, while the sender's
         // own SEID travels in the F-SEID. The two FAR IDs tshark must show are the reference
         // inside the Create PDR, 7, and then the Create FAR's own, 1.
         return ts__PFCP__Session__Est__Req(ts__PFCP__Node__ID__ipv4(octets("0a000001")),
                                            ts__PFCP__F__SEID__ipv4(octets("0a000001"), octets(SEID_1)), one_create_pdr(),
                                            one_create_far());
       },
       message(50, SEID_0, 0, NODE_V4 + F_SEID + CREATE_PDR + CREATE_FAR),
       {{"pfcp.seid", "0x0000000000000000,0x0000000000000001"},  // the header's, then the F-SEID's
        {"pfcp.f_seid.ipv4", "10.0.0.1"},
        {"pfcp.pdr_id", "1"},
        {"pfcp.far_id", "7,1"},
        {"pfcp.source_interface", "0"},
        {"pfcp.dst_interface", "1"},
        {"pfcp.apply_action.forw", "1"}}},
      {"session establishment response",
       [] {
         // No cause is passed, yet CAUSE_OK is expected: this template accepts unless told
         // otherwise. The header SEID and the one in the F-SEID are separate arguments that are
         // both 1 here, which is why tshark shows the value twice.
         return ts__PFCP__Session__Est__Resp(5, ts__PFCP__Node__ID__ipv4(octets("0a000001")), octets(SEID_1),
                                             ts__PFCP__F__SEID__ipv4(octets("0a000001"), octets(SEID_1)),
                                             one_created_pdr());
       },
       message(51, SEID_1, 5, NODE_V4 + CAUSE_OK + F_SEID + CREATED_PDR),
       {{"pfcp.seid", "0x0000000000000001,0x0000000000000001"}, {"pfcp.cause", "1"}, {"pfcp.f_teid.teid", "0xa1b2c3d4"}}},
      {"session modification request", [] { return ts__PFCP__Session__Mod__Req(octets(SEID_1), update_far()); },
       message(52, SEID_1, 0, UPDATE_FAR),
       {{"pfcp.far_id", "1"},
        {"pfcp.dst_interface", "0"},
        {"pfcp.outer_hdr_creation.teid", "0x00000200"},
        {"pfcp.outer_hdr_creation.ipv4", "10.0.0.20"}}},
      {"session modification response", [] { return ts__PFCP__Session__Mod__Resp(9, octets(SEID_1)); },
       message(53, SEID_1, 9, CAUSE_OK), {{"pfcp.cause", "1"}, {"pfcp.seqno", "9"}}},
      {"session deletion request", [] { return ts__PFCP__Session__Del__Req(octets(SEID_1)); }, message(54, SEID_1, 0, ""),
       {{"pfcp.seid", "0x0000000000000001"}, {"pfcp.ie_type", ""}}},
      {"session deletion response",
       [] { return ts__PFCP__Session__Del__Resp(4, octets(SEID_1), ts__PFCP__Cause(e__PFCP__Cause::SYSTEM__FAILURE)); },
       message(55, SEID_1, 4, "001300014d"), {{"pfcp.cause", "77"}}},
  };
}

// Two stages: the encoder's output is compared with the handwritten octets, then tshark reads
// those same octets. The first stage needs no tool and runs in every environment.
TEST(PfcpTemplates, MessageSendTemplatesEncodeAsAPeerReadsThem) {
  const std::vector<MessageCase> cases = message_cases();
  std::vector<std::string> wires;
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encoded(c.make()), c.wire);
    // What goes to tshark is the expected string, not the encoder's output. A row whose encoding
    // is wrong therefore fails above, while tshark still judges the handwritten message on its
    // own.
    wires.push_back(c.wire);
  }

  // The skip stands after the loop so that the octet comparisons have already run when tshark is
  // missing.
  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  // The positions matter: the checks below read the message type as column 0 and the expert note
  // as column 1. The columns added after these are looked up by name.
  std::vector<std::string> columns = {"pfcp.msg_type", "_ws.expert.message", "pfcp.ie_type"};
  // Collects the fields of all rows, each once, since one set of columns serves every message. A
  // field that a row does not mention is shown for it but not compared.
  for (const MessageCase& c : cases)
    for (const auto& f : c.fields)
      if (std::find(columns.begin(), columns.end(), f.first) == columns.end()) columns.push_back(f.first);
  const auto rows = pfcp_wireshark::read_with_tshark(wires, columns, true);
  // An ASSERT and not an EXPECT, because the loop indexes rows by the number of cases and would
  // run past the end if tshark returned fewer.
  ASSERT_EQ(rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE(cases[i].name);
    // Digits 2 and 3 of the message are its type in hex, which tshark prints in decimal: "32"
    // becomes 50 for a session establishment request.
    EXPECT_EQ(rows[i][0], std::to_string(std::stoi(cases[i].wire.substr(2, 2), nullptr, 16)));
    // An empty expert column means that tshark had no complaint about the message.
    EXPECT_EQ(rows[i][1], "");
    for (const auto& f : cases[i].fields) {
      // The search always succeeds, as every field of every case was added to columns above, so
      // col is a valid index.
      const size_t col = std::find(columns.begin(), columns.end(), f.first) - columns.begin();
      EXPECT_EQ(rows[i][col], f.second) << f.first;
    }
  }
}

// Looks at the values before encoding. A test or template that reads the message type, the length
// or the S flag from such a value sees zero, not what will be on the wire.
TEST(PfcpTemplates, SendTemplatesLeaveTypeLengthAndFlagToTheEncoder) {
  const PDU__PFCP resp = ts__PFCP__Heartbeat__Resp(1234).valueof();
  EXPECT_EQ(resp.version(), 1);
  EXPECT_EQ(resp.s__flag(), bit(0));
  EXPECT_FALSE(resp.seid().ispresent());
  EXPECT_EQ(resp.sequence__number(), 0);
  EXPECT_EQ(resp.message__type(), 0);
  EXPECT_EQ(resp.lengthIndicator(), 0);
  // The IE differs from the message header in one respect: its type, 96, is already set in the
  // value, and only its length is left at 0 for the encoder.
  const Recovery__Time__Stamp& ie = resp.message__body().heartbeat__response().recovery__time__stamp();
  EXPECT_EQ(ie.elementIdentifier(), 96);
  EXPECT_EQ(ie.lengthIndicator(), 0);
  EXPECT_EQ(ie.time__value(), 1234);

  // The same look at a message that has a SEID and nested lists.
  const PDU__PFCP est = ts__PFCP__Session__Est__Req(ts__PFCP__Node__ID__ipv4(octets("0a000001")),
                                                   ts__PFCP__F__SEID__ipv4(octets("0a000001"), octets(SEID_1)),
                                                   one_create_pdr(), one_create_far())
                            .valueof();
  // The SEID is present and yet the flag is 0. The encoder sets the flag from the SEID's presence:
  // the same template encodes with 0x21 as its first octet in message_cases().
  EXPECT_EQ(est.s__flag(), bit(0));
  // The first call reaches the optional field, the second the value inside it; the second would
  // fail if the field were omitted.
  EXPECT_EQ(est.seid()(), octets(SEID_0));
  // Follows the one Create PDR down to its members. The single FAR ID given as a plain number is
  // stored as a list with one element, while the optional members not given are omitted and not
  // left unbound.
  const Create__PDR_grouped__ie& pdr = est.message__body().pfcp__session__establishment__request().create__PDR__list()[0].grouped__ie();
  EXPECT_EQ(pdr.FAR__ID__list()().size_of(), 1);
  EXPECT_FALSE(pdr.outer__header__removal().ispresent());
  EXPECT_FALSE(pdr.uRR__ID__list().ispresent());

  // The association response as the suite sends it repeats the request's number and omits the
  // function features and the resource list.
  const PDU__PFCP setup = ts__PFCP__Assoc__Setup__Resp(77, ts__PFCP__Node__ID__fqdn(UPF_NAME),
                                                      ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED), 1234)
                              .valueof();
  // The number appears unchanged in the value, so a responder has to pass on the one it received.
  EXPECT_EQ(setup.sequence__number(), 77);
  const PFCP__Association__Setup__Response& body = setup.message__body().pfcp__association__setup__response();
  EXPECT_FALSE(body.up__function__features().ispresent());
  EXPECT_FALSE(body.cp__function__features().ispresent());
  EXPECT_FALSE(body.UP__IP__resource__list().ispresent());

  // A send template given a non-specific argument builds, and fails where a value is asked of it.
  EXPECT_THAT(ttcn_error([] { ts__PFCP__Assoc__Release__Req(Node__ID_template(ANY_VALUE)).valueof(); }),
              HasSubstr("non-specific template"));
}

// ---- Receive templates ----

struct MatchCase {
  // One row is a receive template, the message it is shown and the verdict it must give.
  const char* name;
  std::function<PDU__PFCP_template()> make;
  // Decoded before matching, so it has to be a well-formed message even where no match is
  // expected.
  std::string wire;
  // False rows are as important as true ones: they show which part of a message each template
  // really looks at.
  bool matches;
};

TEST(PfcpTemplates, ReceiveTemplatesMatchWhatAPeerSends) {
  // Type 43 with two octets of value; together with the vendor IE it shows that extra IEs do not
  // hinder a match.
  const std::string node_features = "002b0002" "0100";  // UP function features, which the suite ignores
  const std::string vendor = pfcp_grouped::VENDOR;
  // Some rows depend on details of their octets. The version 2 heartbeat is written out in full,
  // since message() knows version 1 only: 40 is version 2 in the top three bits. The setup request
  // with the recovery time stamp before the node ID must still match, so the order of IEs does not
  // count. An establishment request needs a SEID that is present and zero, and SEID 1 or none at
  // all is refused. A heartbeat, in contrast, matches with or without a SEID.
  const MatchCase cases[] = {
      {"heartbeat request, any sequence number", [] { return tr__PFCP__Heartbeat__Req(); },
       message(1, "", 4711, RECOVERY_1234), true},
      {"heartbeat request with a SEID", [] { return tr__PFCP__Heartbeat__Req(); }, message(1, SEID_1, 1, RECOVERY_1234), true},
      {"heartbeat request of another start time", [] { return tr__PFCP__Heartbeat__Req(1); },
       message(1, "", 1, RECOVERY_1234), false},
      {"heartbeat request of version 2", [] { return tr__PFCP__Heartbeat__Req(); },
       "4001000c" "00000100" + RECOVERY_1234, false},
      {"heartbeat response is no request", [] { return tr__PFCP__Heartbeat__Req(); }, message(2, "", 1, RECOVERY_1234), false},
      {"heartbeat response", [] { return tr__PFCP__Heartbeat__Resp(1234); }, message(2, "", 1, RECOVERY_1234), true},
      {"association setup request with features and a vendor IE", [] { return tr__PFCP__Assoc__Setup__Req(); },
       message(5, "", 12, NODE_FQDN + RECOVERY_1234 + node_features + vendor), true},
      {"association setup request from the named node",
       [] { return tr__PFCP__Assoc__Setup__Req(tr__PFCP__Node__ID__fqdn(octets("03757066076578616d706c65"))); },
       message(5, "", 12, RECOVERY_1234 + NODE_FQDN), true},
      {"association setup request from an IPv4 node, FQDN expected",
       [] { return tr__PFCP__Assoc__Setup__Req(tr__PFCP__Node__ID__fqdn(ANY_VALUE)); },
       message(5, "", 12, NODE_V4 + RECOVERY_1234), false},
      {"association setup response, any cause", [] { return tr__PFCP__Assoc__Setup__Resp(); },
       message(6, "", 12, NODE_V4 + CAUSE_REJECTED + RECOVERY_1234), true},
      {"association setup response, cause accepted expected",
       [] { return tr__PFCP__Assoc__Setup__Resp(tr__PFCP__Node__ID(), tr__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED)); },
       message(6, "", 12, NODE_V4 + CAUSE_REJECTED + RECOVERY_1234), false},
      {"association release request", [] { return tr__PFCP__Assoc__Release__Req(tr__PFCP__Node__ID__ipv4(octets("0a000001"))); },
       message(9, "", 2, NODE_V4), true},
      {"association release response", [] { return tr__PFCP__Assoc__Release__Resp(); },
       message(10, "", 2, CAUSE_OK + NODE_V4), true},
      {"session establishment request to SEID 0", [] { return tr__PFCP__Session__Est__Req(); },
       message(50, SEID_0, 3, NODE_V4 + F_SEID + CREATE_PDR + CREATE_FAR + "0063000101"), true},
      {"session establishment request to another SEID", [] { return tr__PFCP__Session__Est__Req(); },
       message(50, SEID_1, 3, NODE_V4 + F_SEID + CREATE_PDR + CREATE_FAR), false},
      {"session establishment request without a SEID", [] { return tr__PFCP__Session__Est__Req(); },
       message(50, "", 3, NODE_V4 + F_SEID + CREATE_PDR + CREATE_FAR), false},
      {"session establishment response", [] { return tr__PFCP__Session__Est__Resp(); },
       message(51, SEID_1, 5, NODE_V4 + CAUSE_OK + F_SEID + CREATED_PDR + grouped(8, {"003800020002", F_TEID})), true},
      {"session establishment response of that sequence number", [] { return tr__PFCP__Session__Est__Resp(5); },
       message(51, SEID_1, 6, NODE_V4 + CAUSE_OK + F_SEID + CREATED_PDR), false},
      {"session establishment response with that UP F-SEID",
       [] {
         return tr__PFCP__Session__Est__Resp(ANY_VALUE, ANY_VALUE, ANY_VALUE,
                                             tr__PFCP__F__SEID__ipv4(octets("0a000001"), octets(SEID_1)));
       },
       message(51, SEID_1, 6, NODE_V4 + CAUSE_OK + F_SEID + CREATED_PDR), true},
      {"session establishment response with another UP F-SEID",
       [] { return tr__PFCP__Session__Est__Resp(ANY_VALUE, ANY_VALUE, ANY_VALUE, tr__PFCP__F__SEID__ipv4(octets("0a000002"))); },
       message(51, SEID_1, 6, NODE_V4 + CAUSE_OK + F_SEID + CREATED_PDR), false},
      {"session establishment response rejected", [] { return tr__PFCP__Session__Est__Resp(); },
       message(51, SEID_1, 5, NODE_V4 + CAUSE_REJECTED + F_SEID + CREATED_PDR), false},
      {"session modification request, one update FAR among other IEs", [] { return tr__PFCP__Session__Mod__Req(octets(SEID_1)); },
       message(52, SEID_1, 8, grouped(15, {PDR_1}) + UPDATE_FAR + "0031000102"), true},
      {"session modification request, two update FARs", [] { return tr__PFCP__Session__Mod__Req(); },
       message(52, SEID_1, 8, UPDATE_FAR + UPDATE_FAR), false},
      {"session modification request, no update FAR", [] { return tr__PFCP__Session__Mod__Req(); },
       message(52, SEID_1, 8, grouped(15, {PDR_1})), false},
      {"session modification request, the update FAR expected",
       [] {
         // The SEID is left open and the Update FAR is spelled out. The outer header creation
         // template without arguments takes whatever TEID and address the peer put in, but the IE
         // itself has to be there. The rows above show that the list must hold exactly one Update
         // FAR.
         return tr__PFCP__Session__Mod__Req(ANY_VALUE,
                                            tr__PFCP__Update__FAR(1, tr__PFCP__Apply__Action__FORW,
                                                                  tr__PFCP__Update__Forwarding__Parameters(
                                                                      tr__PFCP__Destination__Interface(e__PFCP__Dest__Iface::ACCESS),
                                                                      tr__PFCP__Outer__Header__Creation__GTP__ipv4())));
       },
       message(52, SEID_1, 8, UPDATE_FAR), true},
      {"session modification request of another session", [] { return tr__PFCP__Session__Mod__Req(octets(SEID_0)); },
       message(52, SEID_1, 8, UPDATE_FAR), false},
      {"session modification response with two created PDRs", [] { return tr__PFCP__Session__Mod__Resp(octets(SEID_1)); },
       message(53, SEID_1, 8, CAUSE_OK + CREATED_PDR + grouped(8, {"003800020002"})), true},
      {"session modification response rejected", [] { return tr__PFCP__Session__Mod__Resp(); },
       message(53, SEID_1, 8, CAUSE_REJECTED), false},
      {"session deletion request", [] { return tr__PFCP__Session__Del__Req(octets(SEID_1)); }, message(54, SEID_1, 8, ""), true},
      {"session deletion request of another session", [] { return tr__PFCP__Session__Del__Req(octets(SEID_0)); },
       message(54, SEID_1, 8, ""), false},
      {"session deletion response accepted", [] { return tr__PFCP__Session__Del__Resp(octets(SEID_1)); },
       message(55, SEID_1, 8, CAUSE_OK + grouped(79, {"0051000400000001", "0068000400000000", "003f00020008"})), true},
      {"session deletion response rejected", [] { return tr__PFCP__Session__Del__Resp(octets(SEID_1)); },
       message(55, SEID_1, 8, CAUSE_REJECTED), false},
      {"session deletion response is no modification response", [] { return tr__PFCP__Session__Mod__Resp(); },
       message(55, SEID_1, 8, CAUSE_OK), false},
  };
  // Every row goes through the real decoder, so the templates see what a received message looks
  // like: type, length and S flag filled in, lists split into elements.
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PDU__PFCP pdu = dec__PDU__PFCP(octets(c.wire));
    // The runtime's match result is cast to bool so that it compares with the plain bool of the
    // row.
    EXPECT_EQ((bool)c.make().match(pdu), c.matches);
  }
}

// Guards the link between both directions: a field that a send template fills but its receive
// template refuses would show up here.
TEST(PfcpTemplates, EachReceiveTemplateMatchesItsSendTwin) {
  const std::vector<MessageCase> sends = message_cases();
  // Entry i belongs to row i of message_cases(); nothing but the position links them. The size
  // check below notices a missing entry, but not two that have changed places.
  const std::vector<std::function<PDU__PFCP_template()>> receives = {
      [] { return tr__PFCP__Heartbeat__Req(1234); },
      [] { return tr__PFCP__Heartbeat__Resp(1234); },
      [] { return tr__PFCP__Assoc__Setup__Req(tr__PFCP__Node__ID__ipv4(octets("0a000001"))); },
      [] {
        // The send side takes the name as a character string, the receive side as octets, hence
        // char2oct().
        return tr__PFCP__Assoc__Setup__Resp(tr__PFCP__Node__ID__fqdn(char2oct(UPF_NAME)),
                                            tr__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED));
      },
      [] { return tr__PFCP__Assoc__Release__Req(tr__PFCP__Node__ID__ipv4(octets("0a000001"))); },
      [] { return tr__PFCP__Assoc__Release__Resp(ANY_VALUE, tr__PFCP__Cause(e__PFCP__Cause::REQUEST__REJECTED)); },
      [] {
        // A list template with one element matches a list of exactly one element, so a request
        // with two Create PDRs would be refused.
        Create__PDR__list_template pdrs;
        // ANY_OR_OMIT is needed for outer header removal, as the twin leaves that IE out;
        // ANY_VALUE would demand that it be present. FAR 7 is the reference made by
        // one_create_pdr().
        pdrs[0] = tr__PFCP__Create__PDR(1, tr__PFCP__PDI(e__PFCP__Src__Iface::ACCESS), ANY_OR_OMIT, 7);
        Create__FAR__list_template fars;
        // FAR 1 with FORW and the core side, the same values that one_create_far() sends.
        fars[0] = tr__PFCP__Create__FAR(1, tr__PFCP__Apply__Action__FORW,
                                        tr__PFCP__Forwarding__Parameters(e__PFCP__Dest__Iface::CORE));
        // The two lists are passed as they are; the header SEID is no parameter, as this template
        // fixes it to 0.
        return tr__PFCP__Session__Est__Req(tr__PFCP__Node__ID__ipv4(octets("0a000001")),
                                           tr__PFCP__F__SEID__ipv4(octets("0a000001"), octets(SEID_1)), pdrs, fars);
      },
      [] { return tr__PFCP__Session__Est__Resp(5, ANY_VALUE, octets(SEID_1)); },
      [] { return tr__PFCP__Session__Mod__Req(octets(SEID_1), tr__PFCP__Update__FAR(1)); },
      [] { return tr__PFCP__Session__Mod__Resp(octets(SEID_1)); },
      [] { return tr__PFCP__Session__Del__Req(octets(SEID_1)); },
      [] { return tr__PFCP__Session__Del__Resp(octets(SEID_1), tr__PFCP__Cause(e__PFCP__Cause::SYSTEM__FAILURE)); },
  };
  // Has to stop the test on a mismatch, since the loop uses one index for both vectors.
  ASSERT_EQ(receives.size(), sends.size());
  // Each template also has to refuse the message of its predecessor. The index is taken modulo the
  // size, so the last message, a session deletion response, is tried against the first template,
  // the heartbeat request.
  for (size_t i = 0; i < sends.size(); i++) {
    SCOPED_TRACE(sends[i].name);
    // This value has not been encoded, so its message type and length are still 0. That the
    // receive template accepts it shows that it tells messages apart by the body and not by the
    // type octet.
    const PDU__PFCP value = sends[i].make().valueof();
    EXPECT_TRUE(receives[i]().match(value));
    // And as a peer receives it: decoded from the octets, where the type, length and S flag are set.
    EXPECT_TRUE(receives[i]().match(dec__PDU__PFCP(enc__PDU__PFCP(value))));
    // A receive template of another message does not take it.
    EXPECT_FALSE(receives[(i + 1) % receives.size()]().match(value));
  }
}

TEST(PfcpTemplates, IeReceiveTemplatesCheckWhatTheirParametersGive) {
  // Generic over decoder and IE type. A result of 0 is required, so that a decoding failure is
  // reported with its octets and not as a puzzling mismatch later. The value is overwritten on
  // each use, which lets one variable serve several inputs.
  auto decoded = [](auto decoder, auto& value, const std::string& wire) {
    OCTETSTRING os = octets(wire);
    EXPECT_EQ(decoder(os, value, "RAW"), 0) << wire;
  };
  Cause cause;
  decoded(Cause_decoder, cause, "001300020100");  // a surplus octet: the length says 2
  // The cause is the first value octet, 01. The surplus octet is 00, the code of RESERVED, so the
  // next line also shows that it is not taken for the cause.
  EXPECT_TRUE(tr__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED).match(cause));
  EXPECT_FALSE(tr__PFCP__Cause(e__PFCP__Cause::RESERVED).match(cause));
  // 0x4f is 79, the highest cause in the enumeration.
  decoded(Cause_decoder, cause, "001300014f");
  EXPECT_TRUE(tr__PFCP__Cause(e__PFCP__Cause::ALL__DYNAMIC__ADDRESSES__ARE__OCCUPIED).match(cause));

  Node__ID node;
  // One FQDN node ID against three templates. The IPv4 template refuses it although any address
  // would do, because the kind of node ID differs; without arguments any kind is accepted.
  decoded(Node__ID_decoder, node, NODE_FQDN);
  EXPECT_FALSE(tr__PFCP__Node__ID__ipv4(ANY_VALUE).match(node));
  EXPECT_TRUE(tr__PFCP__Node__ID().match(node));
  EXPECT_TRUE(tr__PFCP__Node__ID__fqdn(char2oct(UPF_NAME)).match(node));

  Apply__Action aa;
  // 0xfa is 1111 1010 in binary: DROP (1) and BUFF (4) are clear, FORW (2) is set, and all higher
  // bits are set. The match shows that the templates look at no more than the lowest three bits.
  decoded(Apply__Action_decoder, aa, "002c0001fa");  // FORW with NOCP, DUPL and the spare bits set
  EXPECT_TRUE(tr__PFCP__Apply__Action__FORW.match(aa));
  EXPECT_FALSE(tr__PFCP__Apply__Action__DROP.match(aa));
  // 0x06 is 2 + 4. The named templates demand that their own bit be set and the other two of the
  // three be clear, so a peer that forwards and buffers at once matches neither of them.
  decoded(Apply__Action_decoder, aa, "002c000106");  // FORW and BUFF
  EXPECT_FALSE(tr__PFCP__Apply__Action__FORW.match(aa));
  EXPECT_FALSE(tr__PFCP__Apply__Action__BUFF.match(aa));
  // The general form lets each bit be chosen. The middle argument is DROP, the one bit that is
  // clear here.
  EXPECT_TRUE(tr__PFCP__Apply__Action(bit(1), bit(0), bit(1)).match(aa));

  Source__Interface src;
  // The interface is the low half of the octet: f4 holds 4, and the spare upper half is not
  // compared.
  decoded(Source__Interface_decoder, src, "00140001f4");  // spare bits set
  EXPECT_TRUE(tr__PFCP__Src__Iface(e__PFCP__Src__Iface::x__5G__VN__INTERNAL).match(src));
  Destination__Interface dst;
  // 5 is the destination code of 5G VN internal; it matches that enumerator and no neighbour.
  decoded(Destination__Interface_decoder, dst, "002a000105");
  EXPECT_TRUE(tr__PFCP__Destination__Interface(e__PFCP__Dest__Iface::x__5G__VN__INTERNAL).match(dst));
  EXPECT_FALSE(tr__PFCP__Destination__Interface(e__PFCP__Dest__Iface::LI__FUNCTION).match(dst));
  Outer__Header__Removal ohr;
  // The counterpart of the "outer header removal 8" row, read back from its octets.
  decoded(Outer__Header__Removal_decoder, ohr, "005f000108");
  EXPECT_TRUE(tr__PFCP__Outer__Header__Removal(e__PFCP__Outer__Header__Removal::S__TAG__AND__C__TAG).match(ohr));

  // A PDI with any other members, an SDF filter among them.
  PDI__IE pdi;
  // The SDF filter has 14 octets (0x0e): two of flags and spare, two for the length of the flow
  // description, and ten of text. It stands in front of the source interface, so this also shows
  // that the members of a group may come in another order than the table's.
  decoded(PDI__IE_decoder, pdi, grouped(2, {"0017000e" "0100" "000a" "7065726d6974206f7574", SRC_CORE, F_TEID}));
  // With only the source interface given, the F-TEID and the filter are accepted as they are.
  EXPECT_TRUE(tr__PFCP__PDI(e__PFCP__Src__Iface::CORE).match(pdi));
  EXPECT_FALSE(tr__PFCP__PDI(e__PFCP__Src__Iface::ACCESS).match(pdi));
  // OMIT_VALUE as F-TEID means that there must be none, which differs from leaving the argument
  // out. This PDI carries one and is refused.
  EXPECT_FALSE(tr__PFCP__PDI(e__PFCP__Src__Iface::CORE, OMIT_VALUE).match(pdi));

  // Exactly one FAR ID, any precedence.
  Create__PDR pdr;
  // The precedence is 0x63, or 99, where the send template writes 0; the receive template does not
  // hold the peer to that.
  decoded(Create__PDR_decoder, pdr, grouped(1, {PDR_1, "001d000400000063", grouped(2, {SRC_ACCESS}), FAR_7}));
  EXPECT_TRUE(tr__PFCP__Create__PDR(1).match(pdr));
  // ANY_OR_OMIT lets the absent outer header removal pass, and 7 is compared with the single FAR
  // ID in the list.
  EXPECT_TRUE(tr__PFCP__Create__PDR(1, ANY_VALUE, ANY_OR_OMIT, 7).match(pdr));
  EXPECT_FALSE(tr__PFCP__Create__PDR(2).match(pdr));
  // Two FAR IDs here, and none in the next input; neither matches, even though the PDR ID is
  // right.
  decoded(Create__PDR_decoder, pdr, grouped(1, {PDR_1, grouped(2, {SRC_ACCESS}), FAR_7, FAR_1}));
  EXPECT_FALSE(tr__PFCP__Create__PDR(1).match(pdr));
  decoded(Create__PDR_decoder, pdr, grouped(1, {PDR_1, grouped(2, {SRC_ACCESS})}));
  EXPECT_FALSE(tr__PFCP__Create__PDR(1).match(pdr));

  // Create FAR: any forwarding parameters, or none.
  Create__FAR far;
  // The action is DROP and there are no forwarding parameters, as a dropped packet goes nowhere.
  // The template without arguments has to accept their absence.
  decoded(Create__FAR_decoder, far, grouped(3, {FAR_1, "002c000101"}));
  EXPECT_TRUE(tr__PFCP__Create__FAR().match(far));
  EXPECT_TRUE(tr__PFCP__Create__FAR(1, tr__PFCP__Apply__Action__DROP).match(far));
  EXPECT_FALSE(tr__PFCP__Create__FAR(1, tr__PFCP__Apply__Action__FORW).match(far));

  // The flags octet says which addresses follow the SEID: 02 for IPv4, 01 for IPv6.
  F__SEID fseid;
  // Flags 03 announce both addresses, and the length 0x1d is 29: one octet of flags, eight of
  // SEID, four of IPv4 and sixteen of IPv6. The template insists on IPv4 alone, so a dual-stack
  // peer does not match it.
  decoded(F__SEID_decoder, fseid, "0039001d03" + SEID_1 + "0a000001" "20010db8000000000000000000000001");
  EXPECT_FALSE(tr__PFCP__F__SEID__ipv4().match(fseid));  // an IPv6 address as well
  decoded(F__SEID_decoder, fseid, F_SEID);
  EXPECT_TRUE(tr__PFCP__F__SEID__ipv4().match(fseid));

  Recovery__Time__Stamp rts;
  // The decoded IE has its length set to 4, while the value built from the send template in the
  // last check still has 0. Both match, so the receive template does not compare the length.
  decoded(Recovery__Time__Stamp_decoder, rts, RECOVERY_1234);
  EXPECT_TRUE(tr__PFCP__Recovery__Timestamp().match(rts));
  EXPECT_TRUE(tr__PFCP__Recovery__Timestamp(1234).match(rts));
  EXPECT_TRUE(tr__PFCP__Recovery__Timestamp(1234).match(ts__PFCP__Recovery__Timestamp(1234).valueof()));
}

// Constants, the common header and parameter defaults are runtime objects that get their values
// when the module starts. The checks read them directly, as a failure here would otherwise surface
// as an unbound value in some template.
TEST(PfcpTemplates, ModuleStartUpFillsConstantsHeadersAndDefaults) {
  // The lookup goes by the TTCN-3 module name, with a single underscore, and must give the very
  // object that start_modules() was handed.
  EXPECT_EQ(Module_List::lookup_module("PFCP_Templates"), &PFCP__Templates::module_object);
  // The node ID kinds as they stand on the wire: NODE_V4 begins its value with 00 and NODE_FQDN
  // with 02.
  EXPECT_EQ(PFCP__Node__ID__IPv4, 0);
  EXPECT_EQ(PFCP__Node__ID__IPv6, 1);
  EXPECT_EQ(PFCP__Node__ID__FQDN, 2);
  // The common header is bound as a whole while its message body is still unbound. It can be
  // copied and read, but it is no complete message until a body has been set.
  EXPECT_TRUE(ts__PDU__PFCP__.is_bound());
  EXPECT_FALSE(ts__PDU__PFCP__.valueof().message__body().is_bound());
  // True gives the flags octet 06 in the UE address row; a caller who wants a source address has
  // to pass false and gets 02.
  EXPECT_EQ(ts__PFCP__UE__IP__Address__v4_is__destination_defval, TRUE);
  // Omitted, not unbound: a PDI built from the source interface alone can be encoded and simply
  // has no F-TEID.
  EXPECT_TRUE(ts__PFCP__PDI_local__F__TEID_defval.is_omit());
  // The default demands acceptance, which is why a rejected establishment response fails to match
  // a template called without arguments. A test that expects a rejection has to pass its own
  // cause.
  EXPECT_TRUE(tr__PFCP__Session__Est__Resp_cause_defval.match(ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED).valueof()));
  EXPECT_FALSE(tr__PFCP__Session__Est__Resp_cause_defval.match(ts__PFCP__Cause(e__PFCP__Cause::RESERVED).valueof()));
  // On the send side the default is a single value, accepted, so the short form of the deletion
  // response can be encoded.
  EXPECT_EQ(ts__PFCP__Session__Del__Resp_cause_defval.valueof(), ts__PFCP__Cause(e__PFCP__Cause::REQUEST__ACCEPTED).valueof());
}

}  // namespace
