// Grouped PFCP IEs and message bodies on the wire: members in any order, repeated members in
// arrival order, IEs that no member takes passed over whole, several levels deep.
#include "pfcp_grouped_support.hh"
#include "pfcp_ie_tables.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PFCP__Types;
using namespace pfcp_tables;
using namespace pfcp_grouped;

namespace {


// Member IEs used below.
const std::string QER_ID_1 = "006d000400000001", GATE_OPEN = "0019000100", GATE_CLOSED = "001900010a",
                  MBR_1 = "001a000a" "0000000064" "00000000c8", QFI_9 = "007c000109", RQI_1 = "007b000101";
// NODE_ID, CP_F_SEID and INTERNET are whole IEs, but UE_V4 is only the four address octets, to be
// put behind a flags octet. The lengths count everything after the four-octet header: CP_F_SEID
// has 0x0d = 13, one flags octet, eight of SEID and four of address.
const std::string NODE_ID = "003c000500" "0a000001", CP_F_SEID = "0039000d02" "0000000000000001" "0a000001",
                  INTERNET = "00160009" "08696e7465726e6574", UE_V4 = "0a2d0001";

// The length may stay 0 in values that are only encoded: the encoder works out the real one. It
// must be given where a decoded value is compared as text, since decoding stores the length read
// from the wire.
Create__QER qer(const Create__QER_grouped__ie& body, int length = 0) { return Create__QER(7, length, body); }
// Sets the two mandatory members and omits the optional ones; tests that need an MBR, QFI or RQI
// assign it to the returned body.
Create__QER_grouped__ie qer_body(int id, const Gate__Status& gate) {
  return Create__QER_grouped__ie(QER__ID(109, 4, id), omit, gate, omit, omit, omit, omit, omit, omit);
}
// Each gate is a two-bit value below four spare bits, so 2 and 2 give the octet 2 * 4 + 2 = 0x0a,
// the content of GATE_CLOSED.
const Gate__Status open_gates(25, 1, 0, 0, bits(0, 4)), closed_gates(25, 1, 2, 2, bits(0, 4));

class PfcpGrouped : public IeTables {};

// The example of a Create QER with QER ID 1 and both gates open, in either order.
TEST_F(PfcpGrouped, CreateQerInEitherMemberOrder) {
  // 13 is the body's length: eight octets of QER ID IE and five of Gate Status IE. It is 0x000d in
  // both wires below, since swapping the members does not change it.
  const Create__QER expected = qer(qer_body(1, open_gates), 13);
  for (const std::string& wire : {std::string("0007000d006d0004000000010019000100"),
                                  std::string("0007000d0019000100006d000400000001")}) {
    SCOPED_TRACE(wire);
    Create__QER value;
    const Decoded d = decode_with(Create__QER_decoder, value, wire);
    EXPECT_EQ(d.result, OK);
    EXPECT_EQ(d.rest, "");
    EXPECT_EQ(text(value), text(expected));
    EXPECT_TRUE(value == expected);
    // Both wires encode to the same octets: the value does not remember the arrival order, so the
    // second wire is not reproduced.
    EXPECT_EQ(encode_with(Create__QER_encoder, value), "0007000d006d0004000000010019000100");
  }
}

// Decoding takes the members wherever they stand and passes over what no member takes.
TEST_F(PfcpGrouped, CreateQerBodies) {
  // The closed gates and the three optional members make this the value of in_order below; a
  // change to one needs the same change to the other.
  Create__QER_grouped__ie full = qer_body(1, closed_gates);
  full.mbr() = MBR(26, 10, o("0000000064"), o("00000000c8"));
  full.qfi() = QFI(124, 1, o("09"));
  full.rqi() = RQI(123, 1, bit(1), bits(0, 7));
  // This must stay in declaration order, because it is also the wire that encoding `full` is
  // expected to give at the end of the test.
  const std::vector<std::string> in_order = {QER_ID_1, GATE_CLOSED, MBR_1, QFI_9, RQI_1};
  // A row holds its name, the wire, the result, the octets left over and the value. A failed
  // decode consumes nothing, so those rows expect their whole input back. A foreign IE type is
  // INVALID; a lack of octets or of a mandatory member is INCOMPLETE. In the row with length
  // 0x000a the group has ten octets: eight go to the QER ID and two are left, too few for the next
  // member's header. Three stray octets fail for the same reason, although both mandatory members
  // are there.
  std::vector<Decoding<Create__QER>> rows = {
      {"member order", grouped(7, in_order), OK, "", qer(full)},
      {"reversed", grouped(7, reversed(in_order)), OK, "", qer(full)},
      {"unknown IEs first, between and last",
       grouped(7, {UNKNOWN, QFI_9, VENDOR, QER_ID_1, EMPTY_UNKNOWN, RQI_1, GATE_CLOSED, MBR_1, UNKNOWN}), OK, "",
       qer(full)},
      {"a second QER ID is passed over, the first kept", grouped(7, {QER_ID_1, GATE_OPEN, "006d000400000002"}), OK,
       "", qer(qer_body(1, open_gates))},
      {"octets after the grouped IE stay", grouped(7, {GATE_OPEN, QER_ID_1}) + "ff", OK, "ff",
       qer(qer_body(1, open_gates))},
      {"the gate status missing", grouped(7, {QER_ID_1, UNKNOWN}), INCOMPLETE, grouped(7, {QER_ID_1, UNKNOWN}), {}},
      {"the QER ID missing", grouped(7, {GATE_OPEN}), INCOMPLETE, grouped(7, {GATE_OPEN}), {}},
      {"an empty body", "00070000", INCOMPLETE, "00070000", {}},
      {"a member IE too short for its fields", grouped(7, {QER_ID_1, "00190000"}), INCOMPLETE,
       grouped(7, {QER_ID_1, "00190000"}), {}},
      {"a member whose length runs past the group", "0007000a" + QER_ID_1 + "00190002", INCOMPLETE,
       "0007000a" + QER_ID_1 + "00190002", {}},
      {"three octets after the last member", grouped(7, {QER_ID_1, GATE_OPEN, "000000"}), INCOMPLETE,
       grouped(7, {QER_ID_1, GATE_OPEN, "000000"}), {}},
      {"another grouped IE", grouped(5, {QER_ID_1, GATE_OPEN}), INVALID, grouped(5, {QER_ID_1, GATE_OPEN}), {}},
  };
  decodes<Create__QER>(Create__QER_decoder, rows);

  // Encoding writes the members in declaration order, whatever order they came in.
  encodes<Create__QER>(Create__QER_encoder, Create__QER_decoder,
                       {{"every member", qer(full), grouped(7, in_order)},
                        {"the mandatory members only", qer(qer_body(1, open_gates)), grouped(7, {QER_ID_1, GATE_OPEN})}});
}

// A list of grouped IEs takes each whole IE; the body of each is bounded by its own length.
TEST_F(PfcpGrouped, ListsOfGroupedIes) {
  // The first element has its gate status before its QER ID, so the list decoder meets a group in
  // each member order.
  const std::string first = grouped(7, {GATE_OPEN, QER_ID_1}), second = grouped(7, {"006d000400000002", GATE_CLOSED});
  Create__QER__list list;
  // No count precedes the elements: the first group's own length, 13, tells where the second
  // begins. The first body must stop there, or it would run into the second group's octets.
  const Decoded d = decode_with(Create__QER__list_decoder, list, first + second);
  EXPECT_EQ(d.result, OK);
  // An assertion and not an expectation, because the lines below index both elements.
  ASSERT_EQ(list.size_of(), 2);
  EXPECT_EQ(text(list[0]), text(qer(qer_body(1, open_gates), 13)));
  EXPECT_EQ(text(list[1]), text(qer(qer_body(2, closed_gates), 13)));
  // The first element comes back with its QER ID in front, the second as it was sent: encoding
  // reorders the members inside an element, never the elements.
  EXPECT_EQ(encode_with(Create__QER__list_encoder, list),
            grouped(7, {QER_ID_1, GATE_OPEN}) + grouped(7, {"006d000400000002", GATE_CLOSED}));
}

// A body on its own entry point: the members of a grouped IE without its header.
TEST_F(PfcpGrouped, BodyEntryPoint) {
  Create__QER_grouped__ie body;
  // Without a header there is no length to bound the body, so the members are taken from the whole
  // input.
  Decoded d = decode_with(Create__QER_grouped__ie_decoder, body, GATE_OPEN + UNKNOWN + QER_ID_1);
  EXPECT_EQ(d.result, OK);
  EXPECT_EQ(text(body), text(qer_body(1, open_gates)));
  EXPECT_EQ(encode_with(Create__QER_grouped__ie_encoder, body), QER_ID_1 + GATE_OPEN);
  // No member of this body is bound. Encoding such a value is a codec error, so the guard has to
  // be in place before the encoder is called; with errors turned into warnings the encoder returns
  // and has written nothing.
  Create__QER_grouped__ie unbound;
  fixture::CodecErrorsAsWarnings warnings;
  EXPECT_EQ(encode_with(Create__QER_grouped__ie_encoder, unbound), "");
}

// Templates of a grouped IE match member by member, several levels down.
TEST_F(PfcpGrouped, TemplatesMatchMemberByMember) {
  // The wire is deliberately out of declaration order: matching works on the decoded members, so
  // the arrival order must make no difference.
  Create__QER decoded;
  ASSERT_EQ(decode_with(Create__QER_decoder, decoded, grouped(7, {GATE_CLOSED, MBR_1, QER_ID_1})).result, OK);

  // Touching a member of a template that is `?` turns it into a specific value, which is what lets
  // the lines below restrict single members of it.
  Create__QER_grouped__ie_template body(ANY_VALUE);
  body.qer__id() = ANY_VALUE;
  // GATE_CLOSED carries 0x0a, whose upper pair of bits, the uplink gate, is 2. This is the one
  // member of the body held to a value.
  body.gate__status().ul__gate() = 2;
  body.gate__status().dl__gate() = ANY_VALUE;
  body.gate__status().spare() = ANY_VALUE;
  body.gate__status().elementIdentifier() = ANY_VALUE;
  body.gate__status().lengthIndicator() = ANY_VALUE;
  Create__QER_template t(ANY_VALUE);
  t.elementIdentifier() = 7;
  t.lengthIndicator() = ANY_VALUE;
  t.grouped__ie() = body;
  // The optional members are any-or-omit after the body became a specific value from `?`.
  EXPECT_TRUE(t.match(decoded));
  // From here on the changes go to the body inside t; `body` was copied into it and is not used
  // again.
  t.grouped__ie().mbr() = OMIT_VALUE;
  EXPECT_FALSE(t.match(decoded)) << "the MBR is present";
  // The MBR is opened again first, so that the mismatch expected next can come only from the
  // uplink gate.
  t.grouped__ie().mbr() = ANY_VALUE;
  t.grouped__ie().gate__status().ul__gate() = 0;
  EXPECT_FALSE(t.match(decoded)) << "the uplink gate is closed";
}

// ---- The Ethernet IEs ----

const std::string MAC_A = "001122334455", MAC_B = "66778899aabb", CTAG_5_1_0x123 = "00860003071d23",
                  ETHERTYPE_IPV4 = "008800020800", FILTER_ID_7 = "008a000400000007", BIDE = "008b000101",
                  SDF_ID_5 = "00170006" "1000" "00000005";

// Each subject joins an IE's encoder and decoder with one whole sample IE. The MAC address sample
// has length 0x0d = 13: a flags octet of 03 and the two six-octet addresses it announces.
TEST_F(PfcpGrouped, EthernetIesMeetTheCommonRules) {
  meet_common_rules({
      subject("MAC_address", MAC__address_encoder, MAC__address_decoder, "0085000d03" + MAC_A + MAC_B),
      subject("C_TAG", C__TAG_encoder, C__TAG_decoder, CTAG_5_1_0x123),
      subject("S_TAG", S__TAG_encoder, S__TAG_decoder, "00870003071d23"),
      subject("Ether_Type", Ether__Type_encoder, Ether__Type_decoder, ETHERTYPE_IPV4),
      subject("Proxying", Proxying_encoder, Proxying_decoder, "0089000103"),
      subject("Ethernet_Filter_ID", Ethernet__Filter__ID_encoder, Ethernet__Filter__ID_decoder, FILTER_ID_7),
      subject("Ethernet_Filter_Properties", Ethernet__Filter__Properties_encoder,
              Ethernet__Filter__Properties_decoder, BIDE),
  });
}

TEST_F(PfcpGrouped, MacAddressFlagsFollowTheAddresses) {
  // Bits 0 to 3 of `flags` stand for source, destination, upper source and upper destination, in
  // the order of the four address arguments. Those are `auto` because a call passes either an
  // octetstring or omit, which are different types.
  auto mac = [](int flags, auto a, auto b, auto c, auto d) {
    return MAC__address(133, 0, bit(flags & 1), bit(flags >> 1 & 1), bit(flags >> 2 & 1), bit(flags >> 3 & 1),
                        bits(0, 4), a, b, c, d);
  };
  // The addresses follow the flags octet in the order of their bits, without gaps for absent ones.
  // All four give a length of 1 + 4 * 6 = 25 = 0x19, none gives 1.
  encodes<MAC__address>(MAC__address_encoder, MAC__address_decoder,
                        {{"source", mac(1, o(MAC_A), omit, omit, omit), "0085000701" + MAC_A},
                         {"destination", mac(2, omit, o(MAC_A), omit, omit), "0085000702" + MAC_A},
                         {"upper source", mac(4, omit, omit, o(MAC_A), omit), "0085000704" + MAC_A},
                         {"upper destination", mac(8, omit, omit, omit, o(MAC_B)), "0085000708" + MAC_B},
                         {"all four", mac(15, o(MAC_A), o(MAC_B), o(MAC_A), o(MAC_B)),
                          "008500190f" + MAC_A + MAC_B + MAC_A + MAC_B},
                         {"none", mac(0, omit, omit, omit, omit), "0085000100"}});
  // The encoder derives the flags from the addresses that are present and ignores those in the
  // value: flags 3 with only a source go out as 01, flags 0 with a destination as 02. Decoding
  // such a wire therefore cannot give the original value back.
  encodes<MAC__address>(MAC__address_encoder, MAC__address_decoder,
                        {{"a flag without its address is cleared", mac(3, o(MAC_A), omit, omit, omit),
                          "0085000701" + MAC_A, false},
                         {"an address without its flag sets it", mac(0, omit, o(MAC_B), omit, omit),
                          "0085000702" + MAC_B, false}});
  // In the second row the length 6 leaves five octets after the flags, one short of an address.
  // The decode still succeeds and takes those octets, and the source flag stays set although the
  // address is omitted, so a reader has to test the address and not the flag.
  decodes<MAC__address>(MAC__address_decoder,
                        {{"spare bits kept", "00850001f0", OK, "",
                          MAC__address(133, 0, bit(0), bit(0), bit(0), bit(0), bits(15, 4), omit, omit, omit, omit)},
                         {"an address cut off by the length is absent", "0085000601" "0011223344", OK, "",
                          mac(1, omit, omit, omit, omit)}});
}

// The VLAN identifier goes most significant part first: its four high bits in the upper half of
// the octet that holds the PCP value and the DEI flag, its low eight bits in the next octet.
TEST_F(PfcpGrouped, VlanTags) {
  // The low three bits of `flags` are the presence flags in the first content octet. They are set
  // apart from the values, so a case can carry a value whose flag is clear.
  auto ctag = [](int flags, int pcp, int dei, int vid) {
    return C__TAG(134, 0, bit(flags & 1), bit(flags >> 1 & 1), bit(flags >> 2 & 1), bits(0, 5), bits(pcp, 3), bit(dei),
                  bits(vid, 12));
  };
  auto stag = [](int flags, int pcp, int dei, int vid) {
    return S__TAG(135, 0, bit(flags & 1), bit(flags >> 1 & 1), bit(flags >> 2 & 1), bits(0, 5), bits(pcp, 3), bit(dei),
                  bits(vid, 12));
  };
  // For VID 0x123 with PCP 5 and DEI set, the second content octet is 0x1d: the VID's high bits 1
  // in the upper half, DEI * 8 + PCP = 13 = 0xd in the lower. The third octet is 0x23. VID 0x800
  // and VID 1 each set a single bit at one end of the identifier, which would show swapped halves.
  // The flags do not gate the values: with flags 0 the octets are still 0x0a and 0xa5.
  encodes<C__TAG>(C__TAG_encoder, C__TAG_decoder,
                  {{"PCP 5, DEI, VID 0x123", ctag(7, 5, 1, 0x123), CTAG_5_1_0x123},
                   {"VID 0xfff", ctag(4, 0, 0, 0xfff), "0086000304f0ff"},
                   {"VID 0x800", ctag(4, 0, 0, 0x800), "00860003048000"},
                   {"VID 1", ctag(4, 0, 0, 1), "00860003040001"},
                   {"PCP 7 alone", ctag(1, 7, 0, 0), "00860003010700"},
                   {"no flags, values still written", ctag(0, 2, 1, 0x0a5), "00860003000aa5"}});
  // The S-TAG has the same layout under its own type: 0xabc with PCP 3 splits into 0xa3 and 0xbc.
  encodes<S__TAG>(S__TAG_encoder, S__TAG_decoder,
                  {{"PCP 3, VID 0xabc", stag(5, 3, 0, 0xabc), "0087000305a3bc"}});
  // The same content under type 0x0087 is another IE and thus INVALID, while a length of 2 under
  // the right type lacks the third content octet and is INCOMPLETE.
  decodes<C__TAG>(C__TAG_decoder, {{"an S-TAG", "00870003071d23", INVALID, "00870003071d23", {}},
                                   {"length 2", "00860002071d", INCOMPLETE, "00860002071d", {}}});

  // A plain return, so the test passes on the codec checks above when tshark is not there.
  if (!pfcp_wireshark::tshark_available()) return;
  // The encoder and decoder could share a mistake in the bit layout and still agree with each
  // other; tshark reads the same octets independently. Each IE gives one row, with the columns in
  // the order of the field names.
  const auto rows = pfcp_wireshark::read_with_tshark(
      {CTAG_5_1_0x123, "0086000304f0ff", "0087000305a3bc"},
      {"pfcp.c_tag.cvid", "pfcp.c_tag.pcp", "pfcp.c_tag.dei_flag", "pfcp.s_tag.svid", "pfcp.s_tag.pcp"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "0x0123");
  EXPECT_EQ(rows[0][1], "5");
  EXPECT_EQ(rows[0][2], "1");
  EXPECT_EQ(rows[1][0], "0x0fff");
  // Row 2 is the S-TAG, so its values are in the last two columns, not in the C-TAG ones.
  EXPECT_EQ(rows[2][3], "0x0abc");
  EXPECT_EQ(rows[2][4], "3");
}

TEST_F(PfcpGrouped, EtherTypeProxyingAndFilterIes) {
  // The value has element identifier 0 and the wire still starts with 0088: the encoder writes the
  // IE's own type whatever the value says.
  encodes<Ether__Type>(Ether__Type_encoder, Ether__Type_decoder,
                       {{"IPv4", Ether__Type(0, 0, o("0800")), ETHERTYPE_IPV4},
                        {"VLAN", Ether__Type(136, 0, o("8100")), "008800028100"}});
  encodes<Proxying>(Proxying_encoder, Proxying_decoder,
                    {{"ARP", Proxying(137, 0, bit(1), bit(0), bits(0, 6)), "0089000101"},
                     {"INS", Proxying(137, 0, bit(0), bit(1), bits(0, 6)), "0089000102"}});
  // The largest identifier, 2^32 - 1, does not fit a signed 32-bit int, hence the INTEGER made
  // from a string.
  encodes<Ethernet__Filter__ID>(
      Ethernet__Filter__ID_encoder, Ethernet__Filter__ID_decoder,
      {{"7", Ethernet__Filter__ID(0, 0, 7), FILTER_ID_7},
       {"the largest", Ethernet__Filter__ID(138, 0, INTEGER("4294967295")), "008a0004ffffffff"}});
  encodes<Ethernet__Filter__Properties>(
      Ethernet__Filter__Properties_encoder, Ethernet__Filter__Properties_decoder,
      {{"BIDE", Ethernet__Filter__Properties(139, 0, bit(1), bits(0, 7)), BIDE},
       {"none", Ethernet__Filter__Properties(139, 0, bit(0), bits(0, 7)), "008b000100"}});
  // 0xfd is the ARP bit, a clear INS bit and six spare bits set: 0x3f * 4 + 1. The spare bits must
  // survive decoding.
  decodes<Proxying>(Proxying_decoder, {{"spare bits kept", "00890001fd", OK, "",
                                        Proxying(137, 1, bit(1), bit(0), bits(0x3f, 6))}});
}

TEST_F(PfcpGrouped, EveryGroupedIeInAnyOrder) {
  // The pieces shared by the groups below are whole IEs. A member list must be in declaration
  // order, because the first check expects it to encode back unchanged.
  const std::string FTEID_V4 = "0015000901" "a1b2c3d4" "0a000001", TE_ID = "0083000101", UE = "005d000502" + UE_V4,
                    OHC = "0054000a0100" "00000100" "0a000009", TLM = "001e0002b8fc";
  const std::string AGG_URR = grouped(118, {"0078000400000003", "0077000c" "0000000000000005" "ffffffff"});
  // The filter goes into a PDI, and that into a Create PDR, so a filter's members are decoded
  // three groups deep. Its two SDF filters are elements of one list.
  const std::string EPF = grouped(132, {FILTER_ID_7, BIDE, "0085000701" + MAC_A, ETHERTYPE_IPV4, CTAG_5_1_0x123,
                                        "00870003071d23", SDF_ID_5, SDF_ID_5});
  // Only the body is compared, not the whole IE: the unknown IEs added to the second wire lengthen
  // the group, so the length indicators of the two decoded values differ.
  auto body = [](auto& v) -> auto& { return grouped_body(v); };

  // `false` because the filter ID is optional here: without its first member the filter is still
  // complete, so the check for a missing member does not apply.
  decodes_in_any_order<Ethernet__Packet__Filter>(
      {"Ethernet_Packet_Filter", Ethernet__Packet__Filter_encoder, Ethernet__Packet__Filter_decoder}, 132,
      {FILTER_ID_7, BIDE, "0085000701" + MAC_A, ETHERTYPE_IPV4, CTAG_5_1_0x123, "00870003071d23", SDF_ID_5}, false,
      body);
  decodes_in_any_order<PDI__IE>({"PDI", PDI__IE_encoder, PDI__IE_decoder}, 2,
                                {"0014000100", "0015000105", INTERNET, UE, TE_ID, SDF_ID_5, "00180002abcd", EPF, QFI_9},
                                true, body);
  // The two URR IDs form one entry because entries are reversed as units. As separate entries they
  // would arrive as 2, 1, and the decoded list would rightly differ.
  decodes_in_any_order<Create__PDR>({"Create_PDR", Create__PDR_encoder, Create__PDR_decoder}, 1,
                                    {"003800020001", "001d0004000000ff",
                                     grouped(2, {"0014000100", "0015000105", UE, SDF_ID_5 + SDF_ID_5, EPF, QFI_9}),
                                     "005f000100", "006c000400000001", "0051000400000001" "0051000400000002",
                                     QER_ID_1, "006a000472756c65"},
                                    true, body);
  decodes_in_any_order<Forwarding__Parameters>(
      {"Forwarding_Parameters", Forwarding__Parameters_encoder, Forwarding__Parameters_decoder}, 4,
      {"002a000101", INTERNET, OHC, TLM, TE_ID}, true, body);
  decodes_in_any_order<Duplicating__Parameters>(
      {"Duplicating_Parameters", Duplicating__Parameters_encoder, Duplicating__Parameters_decoder}, 5,
      {"002a000103", OHC, TLM}, true, body);
  // Both nested groups carry a destination interface and an outer header creation with the same IE
  // types; the enclosing group's type, 4 or 5, alone decides which member they fill.
  decodes_in_any_order<Create__FAR>({"Create_FAR", Create__FAR_encoder, Create__FAR_decoder}, 3,
                                    {"006c000400000001", "002c000112", grouped(4, {"002a000101", OHC}),
                                     grouped(5, {"002a000103", OHC}), "0058000105"},
                                    true, body);
  decodes_in_any_order<Create__BAR>({"Create_BAR", Create__BAR_encoder, Create__BAR_decoder}, 85,
                                    {"0058000105", "002e000102"}, true, body);
  decodes_in_any_order<Create__Traffic__Endpoint>(
      {"Create_Traffic_Endpoint", Create__Traffic__Endpoint_encoder, Create__Traffic__Endpoint_decoder}, 127,
      {TE_ID, "0015000105", INTERNET, UE}, true, body);
  decodes_in_any_order<Aggregated__URR>({"Aggregated_URR", Aggregated__URR_encoder, Aggregated__URR_decoder}, 118,
                                        {"0078000400000003", "0077000c" "0000000000000005" "ffffffff"}, true, body);
  // The aggregated URRs are one entry, as elements of the same list, so this covers a repeated
  // member that is itself a group.
  decodes_in_any_order<Create__URR>({"Create_URR", Create__URR_encoder, Create__URR_decoder}, 6,
                                    {"0051000400000001", "003e000103", "00250002" "0300", "001f000901" "0000000000100000",
                                     "0020000400000e10", "0052000400000002", AGG_URR + AGG_URR},
                                    true, body);
  decodes_in_any_order<Created__PDR>({"Created_PDR", Created__PDR_encoder, Created__PDR_decoder}, 8,
                                     {"003800020001", FTEID_V4}, true, body);
  decodes_in_any_order<Load__Control__Information>(
      {"Load_Control_Information", Load__Control__Information_encoder, Load__Control__Information_decoder}, 51,
      {"0034000400000001", "0035000150"}, true, body);
  decodes_in_any_order<Overload__Control__Information>(
      {"Overload_Control_Information", Overload__Control__Information_encoder,
       Overload__Control__Information_decoder},
      54, {"0034000400000002", "0035000150", "0037000123", "006e000101"}, true, body);
  decodes_in_any_order<Created__Traffic__Endpoint>(
      {"Created_Traffic_Endpoint", Created__Traffic__Endpoint_encoder, Created__Traffic__Endpoint_decoder}, 128,
      {TE_ID, FTEID_V4}, true, body);

  // A message body has no IE header and so no length of its own that the unknown IEs could change:
  // the whole value can be compared.
  auto itself = [](auto& v) -> auto& { return v; };
  // The minus sign marks a message body, here of message type 51: no IE header is put around the
  // members, and tshark, where available, reads them in a session message. The grouped(51, ...)
  // among the members is an IE type and has nothing to do with that number.
  decodes_in_any_order<PFCP__Session__Establishment__Response>(
      {"PFCP_Session_Establishment_Response", PFCP__Session__Establishment__Response_encoder,
       PFCP__Session__Establishment__Response_decoder},
      -51,
      {NODE_ID, "0013000101", "0028000200ff", "0039000d02" "0000000000000002" "0a000002",
       grouped(8, {"003800020001", FTEID_V4}) + grouped(8, {"003800020002"}),
       grouped(51, {"0034000400000001", "0035000150"}),
       grouped(54, {"0034000400000002", "0035000150", "0037000123"}), "00720005" "03" "00000001",
       grouped(128, {TE_ID, FTEID_V4})},
      true, itself);
}

// ---- A Session Establishment Request as a CP function sends it ----


std::string create_pdr(const std::string& id, const std::string& source, const std::string& ue_flags,
                       bool choose_teid, const std::string& far) {
  // The arguments are hex pasted behind fixed lengths, so each needs its exact size: two octets
  // for the PDR ID, one for the source interface and for the UE address flags, four for the FAR
  // ID. The IEs are in declaration order, on which the comparison of the encoded request with its
  // wire depends.
  std::vector<std::string> pdi = {"00140001" + source};
  if (choose_teid) pdi.push_back("0015000105");  // V4 and CH: the UP function chooses the TEID
  pdi.push_back(INTERNET);
  // The length 5 is the flags octet and the IPv4 address. Flags 02 mean IPv4 alone, 06 add the S/D
  // bit, which the test reads back as `sd`.
  pdi.push_back("005d0005" + ue_flags + UE_V4);
  return grouped(1, {"00380002" + id, "001d0004000000ff", grouped(2, pdi), "005f000100", "006c0004" + far,
                     "0051000400000001", QER_ID_1});
}
std::string create_far(const std::string& id, const std::string& destination, const std::string& teid,
                       const std::string& peer) {
  // The outer header creation has length 0x0a = 10: two octets of description, four of TEID and
  // four of peer address.
  return grouped(3, {"006c0004" + id, "002c000102",
                     grouped(4, {"002a0001" + destination, INTERNET, "0054000a0100" + teid + peer})});
}
// The two directions mirror each other: the uplink PDR takes source interface 0, lets the UP
// function choose its TEID and points to FAR 1, which sends to interface 1; the downlink PDR takes
// interface 1 and points to FAR 2, which sends to 0. Both use URR 1 and QER 1. These strings are
// initialised in the order of their definitions, so each must stay below those it is built from.
const std::string PDR_UP = create_pdr("0001", "00", "02", true, "00000001"),
                  PDR_DOWN = create_pdr("0002", "01", "06", false, "00000002"),
                  FAR_UP = create_far("00000001", "01", "00000100", "0a000009"),
                  FAR_DOWN = create_far("00000002", "00", "00000200", "0a000014"),
                  QER = grouped(7, {QER_ID_1, GATE_OPEN, MBR_1}),
                  URR = grouped(6, {"0051000400000001", "003e000102", "00250002" "0200",
                                    "001f000901" "0000000000100000"}),
                  PDN_IPV4 = "0071000101";
// Declaration order, with the uplink PDR and FAR before the downlink ones: the test indexes the
// lists as [0] and [1] accordingly.
const std::vector<std::string> REQUEST = {NODE_ID, CP_F_SEID, PDR_UP, PDR_DOWN, FAR_UP, FAR_DOWN, URR, QER, PDN_IPV4};


TEST(PfcpSessionEstablishment, RequestOfACpFunction) {
  const std::string wire = joined(REQUEST);
  PFCP__Session__Establishment__Request req;
  Decoded d = decode_with(PFCP__Session__Establishment__Request_decoder, req, wire);
  // Every later step uses `req` as its reference, so the test ends here if it did not decode.
  ASSERT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "");

  // Field by field.
  EXPECT_EQ(req.node__id().node__id__value(), o("0a000001"));
  EXPECT_EQ(req.CP__F__SEID().seid(), o("0000000000000001"));
  EXPECT_EQ(req.CP__F__SEID().ipv4__address()(), o("0a000001"));
  ASSERT_EQ(req.create__PDR__list().size_of(), 2);
  const auto& up = req.create__PDR__list()[0].grouped__ie();
  EXPECT_EQ(up.pdr__id().rule__id(), o("0001"));
  EXPECT_EQ(up.precedence()().precedence__value(), 255);
  const auto& up_pdi = up.pdi().grouped__ie();
  EXPECT_EQ(up_pdi.source__interface().interfacevalue(), 0);
  // The F-TEID's flags octet is 05: bit 0 is V4 and bit 2 is CH. With CH set no TEID follows, so
  // the member must be absent, not zero.
  EXPECT_EQ(up_pdi.local__F__TEID()().ch(), bit(1));
  EXPECT_EQ(up_pdi.local__F__TEID()().v4(), bit(1));
  EXPECT_FALSE(up_pdi.local__F__TEID()().teid().ispresent());
  EXPECT_EQ(up_pdi.pdn__instance()().pdn__instance(), o("08696e7465726e6574"));
  EXPECT_EQ(up_pdi.ue__ip__address()().sd(), bit(0));
  EXPECT_EQ(up_pdi.ue__ip__address()().ipv4__address()(), o(UE_V4));
  EXPECT_FALSE(up_pdi.sdf__filter__list().ispresent());
  EXPECT_EQ(up.outer__header__removal()().ohc__description(), 0);
  // The FAR ID is a list in this type even though each PDR here carries just one.
  ASSERT_EQ(up.FAR__ID__list()().size_of(), 1);
  EXPECT_EQ(up.FAR__ID__list()()[0].id__value(), 1);
  EXPECT_EQ(up.uRR__ID__list()()[0].id__value(), 1);
  EXPECT_EQ(up.qER__ID__list()()[0].id__value(), 1);
  const auto& down = req.create__PDR__list()[1].grouped__ie();
  EXPECT_EQ(down.pdr__id().rule__id(), o("0002"));
  EXPECT_FALSE(down.pdi().grouped__ie().local__F__TEID().ispresent());
  EXPECT_EQ(down.pdi().grouped__ie().ue__ip__address()().sd(), bit(1));
  EXPECT_EQ(down.FAR__ID__list()()[0].id__value(), 2);
  ASSERT_EQ(req.create__FAR__list().size_of(), 2);
  const auto& far_down = req.create__FAR__list()[1].grouped__ie();
  EXPECT_EQ(far_down.far__id().id__value(), 2);
  EXPECT_EQ(far_down.apply__action().forw(), bit(1));
  const auto& fwd = far_down.forwarding__parameters()().grouped__ie();
  EXPECT_EQ(fwd.destination__interface().interface__value(), 0);
  EXPECT_EQ(fwd.outer__header__creation()().teid()(), o("00000200"));
  EXPECT_EQ(fwd.outer__header__creation()().ipv4()(), o("0a000014"));
  EXPECT_EQ(req.create__FAR__list()[0].grouped__ie().forwarding__parameters()().grouped__ie().outer__header__creation()()
                .teid()(),
            o("00000100"));
  ASSERT_EQ(req.create__URR__list()().size_of(), 1);
  const auto& urr = req.create__URR__list()()[0].grouped__ie();
  EXPECT_EQ(urr.measurement__method().volum(), bit(1));
  EXPECT_EQ(urr.reporting__triggers().volth(), bit(1));
  // 0x0000000000100000 octets, that is 2^20.
  EXPECT_EQ(urr.volume__threshold()().total__volume()(), 1048576);
  ASSERT_EQ(req.create__QER__list()().size_of(), 1);
  EXPECT_EQ(req.create__QER__list()()[0].grouped__ie().gate__status().ul__gate(), 0);
  EXPECT_EQ(req.create__QER__list()()[0].grouped__ie().mbr()().dl__mbr(), o("00000000c8"));
  // The request carries neither of these two, and optional members that did not arrive must read
  // as omitted.
  EXPECT_FALSE(req.create__BAR().ispresent());
  EXPECT_FALSE(req.create__traffic__endpoint__list().ispresent());
  EXPECT_EQ(req.pdn__type()().pdn__type(), 1);

  // A template made from the value matches it, and one other UE address does not.
  PFCP__Session__Establishment__Request_template matching(req);
  EXPECT_TRUE(matching.match(req));
  // A copy, so that changing the address deep in its second PDR leaves `req` intact for the
  // comparisons that follow.
  PFCP__Session__Establishment__Request other = req;
  other.create__PDR__list()[1].grouped__ie().pdi().grouped__ie().ue__ip__address()().ipv4__address()() = o("0a2d0002");
  EXPECT_FALSE(matching.match(other));

  // The round trip is exact only because REQUEST and the groups in it are written in declaration
  // order.
  EXPECT_EQ(encode_with(PFCP__Session__Establishment__Request_encoder, req), wire);

  // The IEs reversed, inside the grouped IEs too, give the same value: the IEs of one list keep
  // their order, for that is the order of the list's elements.
  const std::string reversed_wire =
      joined({PDN_IPV4, grouped(7, {MBR_1, GATE_OPEN, QER_ID_1}), URR, FAR_UP,
              grouped(1, {QER_ID_1, "0051000400000001", "006c000400000001", "005f000100",
                          grouped(2, {"005d0005" "02" + UE_V4, INTERNET, "0015000105", "0014000100"}),
                          "001d0004000000ff", "003800020001"}),
              FAR_DOWN, PDR_DOWN, CP_F_SEID, NODE_ID});
  PFCP__Session__Establishment__Request back;
  d = decode_with(PFCP__Session__Establishment__Request_decoder, back, reversed_wire);
  EXPECT_EQ(d.result, OK);
  // Reordering members changes no group's length, so the length indicators agree too and whole
  // values can be compared, unlike in the tests that put unknown IEs into a group.
  EXPECT_TRUE(back == req);
  EXPECT_EQ(text(back), text(req));
  PFCP__Session__Establishment__Request all_reversed;
  d = decode_with(PFCP__Session__Establishment__Request_decoder, all_reversed, joined(reversed(REQUEST)));
  EXPECT_EQ(d.result, OK);
  // The two PDRs and the two FARs come in the other order; everything else is the same.
  EXPECT_TRUE(all_reversed.create__PDR__list()[0] == req.create__PDR__list()[1]);
  EXPECT_TRUE(all_reversed.create__FAR__list()[1] == req.create__FAR__list()[0]);
  EXPECT_TRUE(all_reversed.node__id() == req.node__id());

  // Unknown IEs among the message's own and inside a PDR are passed over.
  PFCP__Session__Establishment__Request with_unknown;
  d = decode_with(PFCP__Session__Establishment__Request_decoder, with_unknown,
                  joined({UNKNOWN, NODE_ID, VENDOR, CP_F_SEID, PDR_UP, PDR_DOWN, EMPTY_UNKNOWN, FAR_UP, FAR_DOWN, URR,
                          QER, PDN_IPV4, UNKNOWN}));
  EXPECT_EQ(d.result, OK);
  // The unknown IEs stand between the message's own members, outside the groups, so no group's
  // length changes and equality holds for the whole request.
  EXPECT_TRUE(with_unknown == req);

  // Without its FARs the request lacks a mandatory member.
  PFCP__Session__Establishment__Request no_far;
  // The PDN type is left out as well, but it is optional; the lists of FARs alone make the result
  // INCOMPLETE.
  d = decode_with(PFCP__Session__Establishment__Request_decoder, no_far,
                  joined({NODE_ID, CP_F_SEID, PDR_UP, PDR_DOWN, URR, QER}));
  EXPECT_EQ(d.result, INCOMPLETE);

  // tshark reads the request inside its PFCP header: every IE where we put it, and no complaint.
  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  // The session header has to be there because tshark is given a whole message: type 50, with the
  // request as its body.
  const auto rows = pfcp_wireshark::read_with_tshark(
      {session_message(50, wire)},
      {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message", "pfcp.f_teid_flags.ch", "pfcp.ue_ip_addr_ipv4",
       "pfcp.outer_hdr_creation.teid", "pfcp.outer_hdr_creation.ipv4", "pfcp.far_id", "pfcp.pdr_id",
       "pfcp.node_id_ipv4"},
      true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "50");
  EXPECT_EQ(rows[0][1], ie_types_in(wire));
  EXPECT_EQ(rows[0][2], "");
  // Only the uplink PDR has an F-TEID, hence a single value; fields that occur more than once are
  // joined with commas in wire order.
  EXPECT_EQ(rows[0][3], "1");
  EXPECT_EQ(rows[0][4], "10.45.0.1,10.45.0.1");
  EXPECT_EQ(rows[0][5], "0x00000100,0x00000200");
  EXPECT_EQ(rows[0][6], "10.0.0.9,10.0.0.20");
  // FAR IDs occur in two places: 1,2 are the references in the two PDRs, the second 1,2 the FARs'
  // own IDs.
  EXPECT_EQ(rows[0][7], "1,2,1,2");
  EXPECT_EQ(rows[0][8], "1,2");
  EXPECT_EQ(rows[0][9], "10.0.0.1");
}

}  // namespace
