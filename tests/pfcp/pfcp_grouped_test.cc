// Grouped PFCP IEs and message bodies on the wire: members in any order, repeated members in
// arrival order, IEs that no member takes passed over whole, several levels deep.
#include "pfcp_ie_tables.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PFCP__Types;
using namespace pfcp_tables;

namespace {

// The IEs of a grouped body given as whole IEs (hex), wrapped in the grouped IE's header.
std::string grouped(int type, const std::vector<std::string>& members) {
  std::string body;
  for (const std::string& m : members) body += m;
  char head[16];
  snprintf(head, sizeof head, "%04x%04x", type & 0xffff, (unsigned)(body.size() / 2) & 0xffff);
  return head + body;
}
std::vector<std::string> reversed(std::vector<std::string> v) { return {v.rbegin(), v.rend()}; }

// Member IEs used below.
const std::string QER_ID_1 = "006d000400000001", GATE_OPEN = "0019000100", GATE_CLOSED = "001900010a",
                  MBR_1 = "001a000a" "0000000064" "00000000c8", QFI_9 = "007c000109", RQI_1 = "007b000101";
// IEs of types the bodies do not know: one from a later release, one vendor-specific (enterprise
// ID first), and one of no content.
const std::string UNKNOWN = "00ff0002abcd", VENDOR = "8001000600004e20beef", EMPTY_UNKNOWN = "00fe0000";

Create__QER qer(const Create__QER_grouped__ie& body, int length = 0) { return Create__QER(7, length, body); }
Create__QER_grouped__ie qer_body(int id, const Gate__Status& gate) {
  return Create__QER_grouped__ie(QER__ID(109, 4, id), omit, gate, omit, omit, omit, omit, omit, omit);
}
const Gate__Status open_gates(25, 1, 0, 0, bits(0, 4)), closed_gates(25, 1, 2, 2, bits(0, 4));

class PfcpGrouped : public IeTables {};

// The example of a Create QER with QER ID 1 and both gates open, in either order.
TEST_F(PfcpGrouped, CreateQerInEitherMemberOrder) {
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
    EXPECT_EQ(encode_with(Create__QER_encoder, value), "0007000d006d0004000000010019000100");
  }
}

// Decoding takes the members wherever they stand and passes over what no member takes.
TEST_F(PfcpGrouped, CreateQerBodies) {
  Create__QER_grouped__ie full = qer_body(1, closed_gates);
  full.mbr() = MBR(26, 10, o("0000000064"), o("00000000c8"));
  full.qfi() = QFI(124, 1, o("09"));
  full.rqi() = RQI(123, 1, bit(1), bits(0, 7));
  const std::vector<std::string> in_order = {QER_ID_1, GATE_CLOSED, MBR_1, QFI_9, RQI_1};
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
  const std::string first = grouped(7, {GATE_OPEN, QER_ID_1}), second = grouped(7, {"006d000400000002", GATE_CLOSED});
  Create__QER__list list;
  const Decoded d = decode_with(Create__QER__list_decoder, list, first + second);
  EXPECT_EQ(d.result, OK);
  ASSERT_EQ(list.size_of(), 2);
  EXPECT_EQ(text(list[0]), text(qer(qer_body(1, open_gates), 13)));
  EXPECT_EQ(text(list[1]), text(qer(qer_body(2, closed_gates), 13)));
  EXPECT_EQ(encode_with(Create__QER__list_encoder, list),
            grouped(7, {QER_ID_1, GATE_OPEN}) + grouped(7, {"006d000400000002", GATE_CLOSED}));
}

// A body on its own entry point: the members of a grouped IE without its header.
TEST_F(PfcpGrouped, BodyEntryPoint) {
  Create__QER_grouped__ie body;
  Decoded d = decode_with(Create__QER_grouped__ie_decoder, body, GATE_OPEN + UNKNOWN + QER_ID_1);
  EXPECT_EQ(d.result, OK);
  EXPECT_EQ(text(body), text(qer_body(1, open_gates)));
  EXPECT_EQ(encode_with(Create__QER_grouped__ie_encoder, body), QER_ID_1 + GATE_OPEN);
  Create__QER_grouped__ie unbound;
  fixture::CodecErrorsAsWarnings warnings;
  EXPECT_EQ(encode_with(Create__QER_grouped__ie_encoder, unbound), "");
}

// ---- A Session Establishment Request as a CP function sends it ----

const std::string NODE_ID = "003c000500" "0a000001", CP_F_SEID = "0039000d02" "0000000000000001" "0a000001",
                  INTERNET = "00160009" "08696e7465726e6574", UE_V4 = "0a2d0001";

std::string create_pdr(const std::string& id, const std::string& source, const std::string& ue_flags,
                       bool choose_teid, const std::string& far) {
  std::vector<std::string> pdi = {"00140001" + source};
  if (choose_teid) pdi.push_back("0015000105");  // V4 and CH: the UP function chooses the TEID
  pdi.push_back(INTERNET);
  pdi.push_back("005d0005" + ue_flags + UE_V4);
  return grouped(1, {"00380002" + id, "001d0004000000ff", grouped(2, pdi), "005f000100", "006c0004" + far,
                     "0051000400000001", QER_ID_1});
}
std::string create_far(const std::string& id, const std::string& destination, const std::string& teid,
                       const std::string& peer) {
  return grouped(3, {"006c0004" + id, "002c000102",
                     grouped(4, {"002a0001" + destination, INTERNET, "0054000a0100" + teid + peer})});
}
const std::string PDR_UP = create_pdr("0001", "00", "02", true, "00000001"),
                  PDR_DOWN = create_pdr("0002", "01", "06", false, "00000002"),
                  FAR_UP = create_far("00000001", "01", "00000100", "0a000009"),
                  FAR_DOWN = create_far("00000002", "00", "00000200", "0a000014"),
                  QER = grouped(7, {QER_ID_1, GATE_OPEN, MBR_1}),
                  URR = grouped(6, {"0051000400000001", "003e000102", "00250002" "0200",
                                    "001f000901" "0000000000100000"}),
                  PDN_IPV4 = "0071000101";
const std::vector<std::string> REQUEST = {NODE_ID, CP_F_SEID, PDR_UP, PDR_DOWN, FAR_UP, FAR_DOWN, URR, QER, PDN_IPV4};

std::string joined(const std::vector<std::string>& ies) {
  std::string out;
  for (const std::string& ie : ies) out += ie;
  return out;
}

// The PFCP header of a Session Establishment Request (type 50) with the S flag and SEID 0.
std::string establishment_message(const std::string& body) {
  char head[16];
  snprintf(head, sizeof head, "2132%04x", (unsigned)(body.size() / 2 + 12) & 0xffff);
  return head + std::string("0000000000000000" "00002a00") + body;
}

TEST(PfcpSessionEstablishment, RequestOfACpFunction) {
  const std::string wire = joined(REQUEST);
  PFCP__Session__Establishment__Request req;
  Decoded d = decode_with(PFCP__Session__Establishment__Request_decoder, req, wire);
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
  EXPECT_EQ(up_pdi.local__F__TEID()().ch(), bit(1));
  EXPECT_EQ(up_pdi.local__F__TEID()().v4(), bit(1));
  EXPECT_FALSE(up_pdi.local__F__TEID()().teid().ispresent());
  EXPECT_EQ(up_pdi.pdn__instance()().pdn__instance(), o("08696e7465726e6574"));
  EXPECT_EQ(up_pdi.ue__ip__address()().sd(), bit(0));
  EXPECT_EQ(up_pdi.ue__ip__address()().ipv4__address()(), o(UE_V4));
  EXPECT_FALSE(up_pdi.sdf__filter__list().ispresent());
  EXPECT_EQ(up.outer__header__removal()().ohc__description(), 0);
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
  EXPECT_EQ(urr.volume__threshold()().total__volume()(), 1048576);
  ASSERT_EQ(req.create__QER__list()().size_of(), 1);
  EXPECT_EQ(req.create__QER__list()()[0].grouped__ie().gate__status().ul__gate(), 0);
  EXPECT_EQ(req.create__QER__list()()[0].grouped__ie().mbr()().dl__mbr(), o("00000000c8"));
  EXPECT_FALSE(req.create__BAR().ispresent());
  EXPECT_FALSE(req.create__traffic__endpoint__list().ispresent());
  EXPECT_EQ(req.pdn__type()().pdn__type(), 1);

  // A template made from the value matches it, and one other UE address does not.
  PFCP__Session__Establishment__Request_template matching(req);
  EXPECT_TRUE(matching.match(req));
  PFCP__Session__Establishment__Request other = req;
  other.create__PDR__list()[1].grouped__ie().pdi().grouped__ie().ue__ip__address()().ipv4__address()() = o("0a2d0002");
  EXPECT_FALSE(matching.match(other));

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
  EXPECT_TRUE(with_unknown == req);

  // Without its FARs the request lacks a mandatory member.
  PFCP__Session__Establishment__Request no_far;
  d = decode_with(PFCP__Session__Establishment__Request_decoder, no_far,
                  joined({NODE_ID, CP_F_SEID, PDR_UP, PDR_DOWN, URR, QER}));
  EXPECT_EQ(d.result, INCOMPLETE);

  // tshark reads the request inside its PFCP header: every IE where we put it, and no complaint.
  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  const auto rows = pfcp_wireshark::read_with_tshark(
      {establishment_message(wire)},
      {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message", "pfcp.f_teid_flags.ch", "pfcp.ue_ip_addr_ipv4",
       "pfcp.outer_hdr_creation.teid", "pfcp.outer_hdr_creation.ipv4", "pfcp.far_id", "pfcp.pdr_id",
       "pfcp.node_id_ipv4"},
      true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "50");
  EXPECT_EQ(rows[0][1], ie_types_in(wire));
  EXPECT_EQ(rows[0][2], "");
  EXPECT_EQ(rows[0][3], "1");
  EXPECT_EQ(rows[0][4], "10.45.0.1,10.45.0.1");
  EXPECT_EQ(rows[0][5], "0x00000100,0x00000200");
  EXPECT_EQ(rows[0][6], "10.0.0.9,10.0.0.20");
  EXPECT_EQ(rows[0][7], "1,2,1,2");
  EXPECT_EQ(rows[0][8], "1,2");
  EXPECT_EQ(rows[0][9], "10.0.0.1");
}

}  // namespace
