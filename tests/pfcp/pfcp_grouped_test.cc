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

}  // namespace
