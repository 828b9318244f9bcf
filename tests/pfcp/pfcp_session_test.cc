// PFCP session modification, deletion and report on the wire: the update, remove, query and
// report IEs, the message bodies that carry them, and tshark's reading of each message.
#include "pfcp_grouped_support.hh"
#include "pfcp_ie_tables.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace PFCP__Types;
using namespace pfcp_tables;
using namespace pfcp_grouped;

namespace {

// An IE of `type` around `value` (hex).
std::string ie(int type, const std::string& value) {
  // `value` is hex text, so its octet count is half its length; a value with an odd number of
  // digits would round down and give a wrong length field. Type and length each print as four
  // digits, eight characters plus the terminator, which fits the 16-byte buffer, and the masks
  // keep each number within four digits. For example, ie(75, "e3b0c440") gives "004b0004e3b0c440".
  char head[16];
  snprintf(head, sizeof head, "%04x%04x", type & 0xffff, (unsigned)(value.size() / 2) & 0xffff);
  return head + value;
}
// Turns each character into two hex digits, so "app1" becomes "61707031". The loop variable is
// unsigned char on purpose: a negative char would widen to a value such as ffffffe9, and the
// three-byte buffer would keep only its leading "ff".
std::string ascii(const std::string& s) {
  std::string out;
  char h[3];
  for (unsigned char c : s) {
    snprintf(h, sizeof h, "%02x", c);
    out += h;
  }
  return out;
}

// Single IEs the bodies below are made of.
const std::string CAUSE_ACCEPTED = "0013000101", OFFENDING = "0028000200ff", CP_F_SEID = "0039000d02" "0000000000000001" "0a000001",
                  PDR_1 = "003800020001", PDR_2 = "003800020002", FAR_1 = "006c000400000001", FAR_2 = "006c000400000002",
                  URR_1 = "0051000400000001", URR_2 = "0051000400000002", QER_1 = "006d000400000001",
                  BAR_5 = "0058000105", TE_1 = "0083000101", DDN_DELAY = "002e000102", INTERNET = "00160009" "08696e7465726e6574",
                  UE = "005d0005020a2d0001", FTEID_A = "0015000901" "a1b2c3d4" "0a000001",
                  FTEID_B = "0015000901" "00000bad" "0a000002", FORW = "002c000102", ACCESS = "002a000100",
                  OHC_NEW = "0054000a0100" "00000200" "0a000014", TLM = "001e0002b8fc", SNDEM = "0031000102",
                  GATE_CLOSED = "001900010a", MBR_1 = "001a000a" "0000000064" "00000000c8", QFI_9 = "007c000109",
                  RQI_1 = "007b000101", LOAD = grouped(51, {"0034000400000001", "0035000150"}),
                  OVERLOAD = grouped(54, {"0034000400000002", "0035000150", "0037000123", "006e000101"}),
                  AURI = "007e00028000", FAILED_RULE = "00720005" "03" "00000001", SMRSP_DROBU = "0032000101";

// Usage report members: URR ID, UR-SEQN, the trigger, then what was measured.
const std::string SEQN_0 = "0068000400000000", SEQN_1 = "0068000400000001", TRIGGER_VOLTH = "003f00020200",
                  TRIGGER_TERMR = "003f00020008", START = ie(75, "e3b0c440"), END = ie(76, "e3b0c4a0"),
                  VOLUME = ie(66, "07" "0000000000003000" "0000000000001000" "0000000000002000"),
                  DURATION = ie(67, "00000060"), FIRST = ie(69, "e3b0c441"), LAST = ie(70, "e3b0c49f"),
                  USAGE_BEF = "005a000101", QUERY_REF = ie(125, "00000007");
// The 0022 in front of the flow description counts its characters: "permit out ip from any to
// assigned" is 34 long, 0x22. It is written by hand, so a change to the text needs a new count
// here and in the other place that repeats this IE, the Application Detection Information call
// below.
const std::string APP_DETECTED =
    grouped(68, {ie(24, ascii("app1")), ie(91, "0102"),
                 ie(92, "01" "0022" + ascii("permit out ip from any to assigned"))});

// The update, remove and query IEs of a modification request.
const std::string UPDATE_FORWARDING = grouped(11, {ACCESS, OHC_NEW, SNDEM}),
                  UPDATE_FAR = grouped(10, {FAR_1, FORW, UPDATE_FORWARDING}),
                  UPDATE_BAR_86 = grouped(86, {BAR_5, DDN_DELAY}),
                  UPDATE_BAR_12 = grouped(12, {BAR_5, DDN_DELAY, ie(47, "22"), ie(48, "10")}),
                  REMOVE_PDR_1 = grouped(15, {PDR_1}), REMOVE_PDR_2 = grouped(15, {PDR_2}),
                  REMOVE_FAR = grouped(16, {FAR_2}), REMOVE_URR = grouped(17, {URR_2}), REMOVE_QER = grouped(18, {QER_1}),
                  QUERY_URR = grouped(77, {URR_1});

// The fixture lends its table helpers (`decodes`, `encodes`, `decodes_in_any_order`) to the TEST_F
// cases. Cases that use just decode_with and encode_with are plain TEST and do without it.
class PfcpSession : public IeTables {};

// Each call names a type with its encoder and decoder, the type number, and the member IEs as hex,
// one entry per member. A member that holds a list gets one entry with its elements joined by +,
// as in URR_1 + URR_2. Decoding keeps list elements in arrival order, so splitting such an entry
// would let a reordering change the decoded value.
TEST_F(PfcpSession, EveryGroupedIeInAnyOrder) {
  // A grouped IE wraps its members in a header, so its members have to be reached through
  // grouped_body. The `auto&` return type hands back a reference into the value; plain `auto`
  // would return a copy.
  auto body = [](auto& v) -> auto& { return grouped_body(v); };
  decodes_in_any_order<Remove__BAR>({"Remove_BAR", Remove__BAR_encoder, Remove__BAR_decoder}, 87, {BAR_5}, true, body);
  decodes_in_any_order<Remove__Traffic__Endpoint>(
      {"Remove_Traffic_Endpoint", Remove__Traffic__Endpoint_encoder, Remove__Traffic__Endpoint_decoder}, 130, {TE_1},
      true, body);
  decodes_in_any_order<Remove__PDR>({"Remove_PDR", Remove__PDR_encoder, Remove__PDR_decoder}, 15, {PDR_1}, true, body);
  decodes_in_any_order<Remove__FAR>({"Remove_FAR", Remove__FAR_encoder, Remove__FAR_decoder}, 16, {FAR_1}, true, body);
  decodes_in_any_order<Remove__URR>({"Remove_URR", Remove__URR_encoder, Remove__URR_decoder}, 17, {URR_1}, true, body);
  decodes_in_any_order<Remove__QER>({"Remove_QER", Remove__QER_encoder, Remove__QER_decoder}, 18, {QER_1}, true, body);
  decodes_in_any_order<Query__URR>({"Query_URR", Query__URR_encoder, Query__URR_decoder}, 77, {URR_1}, true, body);
  // Several members here are themselves composite: the entry of type 2 is a grouped IE with its
  // own two members, and the URR entry holds two elements of one list. FAR ID stands before the
  // URR IDs and the QER ID after them, the order in which encoding writes them in
  // ListMembersAmongOtherIes.
  decodes_in_any_order<Update__PDR>({"Update_PDR", Update__PDR_encoder, Update__PDR_decoder}, 9,
                                    {PDR_1, "005f000100", "001d0004000000ff", grouped(2, {"0014000100", FTEID_A}), FAR_1,
                                     URR_1 + URR_2, QER_1, ie(106, ascii("rule")), ie(107, ascii("old"))},
                                    true, body);
  // Some of these values carry lengths inside the IE, apart from the length in its header. 0010
  // counts the 16 characters of the URL, and "02" "6670" is a count of two followed by two octets.
  // Such counts must be changed together with the text they describe, since ie() computes the
  // outer length alone.
  decodes_in_any_order<Update__Forwarding__Parameters>(
      {"Update_Forwarding_Parameters", Update__Forwarding__Parameters_encoder, Update__Forwarding__Parameters_decoder},
      11,
      {ACCESS, INTERNET, ie(38, "02" "0010" + ascii("http://10.0.0.1/")), OHC_NEW, TLM, ie(41, "02" "6670"),
       ie(98, "00" "01" "58" "02" "5959"), SNDEM, TE_1},
      false, body);
  decodes_in_any_order<Update__Duplicating__Parameters>(
      {"Update_Duplicating_Parameters", Update__Duplicating__Parameters_encoder, Update__Duplicating__Parameters_decoder},
      105, {"002a000103", OHC_NEW, TLM, ie(41, "02" "6670")}, false, body);
  // The grouped members nest two levels deep here: the FAR holds forwarding and duplicating
  // parameters, which hold an outer header creation of their own. Their lengths come from
  // `grouped`, so an inner IE can be changed without recounting the outer ones.
  decodes_in_any_order<Update__FAR>({"Update_FAR", Update__FAR_encoder, Update__FAR_decoder}, 10,
                                    {FAR_1, FORW, UPDATE_FORWARDING, grouped(105, {"002a000103", OHC_NEW}), BAR_5}, true,
                                    body);
  // The last entry joins two IEs of type 118 with +, since they are two elements of one member and
  // have to stay in this order. They differ in every field, so elements that were swapped or
  // merged would show up in the decoded value.
  decodes_in_any_order<Update__URR>(
      {"Update_URR", Update__URR_encoder, Update__URR_decoder}, 13,
      {URR_1, "003e000102", "00250002" "0200", ie(64, "00000e10"), ie(31, "01" "0000000000100000"),
       ie(73, "01" "0000000000200000"), ie(32, "00000e10"), ie(74, "00001c20"), ie(71, "0000003c"),
       ie(72, "01" "0000000000000064"), ie(33, "e3b0c440"), ie(34, "01" "0000000000300000"), ie(35, "00000708"),
       ie(121, "01" "0000000000400000"), ie(122, "00000384"), ie(36, "0000001e"), ie(82, "00000009"), ie(100, "02"),
       ie(115, "01" "0000000a"),
       grouped(118, {"0078000400000003", "0077000c" "0000000000000005" "ffffffff"}) +
           grouped(118, {"0078000400000004", "0077000c" "0000000000000001" "00000000"})},
      true, body);
  decodes_in_any_order<Update__QER>({"Update_QER", Update__QER_encoder, Update__QER_decoder}, 14,
                                    {QER_1, ie(28, "0000abcd"), GATE_CLOSED, MBR_1, ie(27, "0000000032" "0000000064"),
                                     ie(94, "03" "01" "0064" "01" "00c8"), ie(97, "01" "b8fc"), QFI_9, RQI_1},
                                    true, body);
  // IE type 86 takes two members. The Update BAR of a report response, checked further down under
  // type 12, takes these two and two more, so the two types cannot share an encoder.
  decodes_in_any_order<Update__BAR>({"Update_BAR", Update__BAR_encoder, Update__BAR_decoder}, 86, {BAR_5, DDN_DELAY},
                                    true, body);
  decodes_in_any_order<Update__Traffic__Endpoint>(
      {"Update_Traffic_Endpoint", Update__Traffic__Endpoint_encoder, Update__Traffic__Endpoint_decoder}, 129,
      {TE_1, FTEID_A, INTERNET, UE}, true, body);
  // The three usage report types share most of their members but are separate IEs. This one, type
  // 78, has the query reference, which the deletion response's type 79 below goes without. Type 80
  // has it too and adds application detection, UE address and network instance.
  decodes_in_any_order<Usage__Report__Modification__Response>(
      {"Usage_Report_Modification_Response", Usage__Report__Modification__Response_encoder,
       Usage__Report__Modification__Response_decoder},
      78, {URR_1, SEQN_0, TRIGGER_VOLTH, START, END, VOLUME, DURATION, FIRST, LAST, USAGE_BEF, QUERY_REF}, true, body);
  decodes_in_any_order<Usage__Report__Deletion__Response>(
      {"Usage_Report_Deletion_Response", Usage__Report__Deletion__Response_encoder,
       Usage__Report__Deletion__Response_decoder},
      79, {URR_1, SEQN_0, TRIGGER_TERMR, START, END, VOLUME, DURATION, FIRST, LAST, USAGE_BEF}, true, body);
  decodes_in_any_order<Application__Detection__Information>(
      {"Application_Detection_Information", Application__Detection__Information_encoder,
       Application__Detection__Information_decoder},
      68, {ie(24, ascii("app1")), ie(91, "0102"), ie(92, "01" "0022" + ascii("permit out ip from any to assigned"))},
      true, body);
  // APP_DETECTED is a grouped IE inside the usage report, so this entry also covers a member whose
  // own body has to be decoded. URR ID, sequence number and trigger come first, as in the other
  // two usage reports, and the measurements follow.
  decodes_in_any_order<Usage__Report__Report__Request>(
      {"Usage_Report_Report_Request", Usage__Report__Report__Request_encoder, Usage__Report__Report__Request_decoder},
      80,
      {URR_1, SEQN_0, TRIGGER_VOLTH, START, END, VOLUME, DURATION, APP_DETECTED, UE, INTERNET, FIRST, LAST, USAGE_BEF,
       QUERY_REF},
      true, body);
  // Both PDR IDs belong to one list member, hence a single entry for the two of them. The list has
  // to hold at least one: RequestOfEachReportType ends with a report that has none and expects it
  // to be incomplete.
  decodes_in_any_order<Downlink__Data__Report>({"Downlink_Data_Report", Downlink__Data__Report_encoder,
                                                Downlink__Data__Report_decoder},
                                               83, {PDR_1 + PDR_2, ie(45, "0129")}, true, body);
  decodes_in_any_order<Error__Indication__Report>(
      {"Error_Indication_Report", Error__Indication__Report_encoder, Error__Indication__Report_decoder}, 99,
      {FTEID_A + FTEID_B}, true, body);
  decodes_in_any_order<Update__BAR__Report__Response>(
      {"Update_BAR_Report_Response", Update__BAR__Report__Response_encoder, Update__BAR__Report__Response_decoder}, 12,
      {BAR_5, DDN_DELAY, ie(47, "22"), ie(48, "10")}, true, body);

  // The message bodies, each read by tshark in its message.
  auto itself = [](auto& v) -> auto& { return v; };
  // For a message body the number is the negated message type, 52 here and in the session_message
  // calls, where a grouped IE passes its own IE type. A body has no header around its members,
  // which is why `itself` takes the place of `body`. The entries deliberately or not reuse IDs,
  // for instance FAR 2 is both removed and created: decoding looks at the structure of each IE and
  // does not compare IDs between them.
  decodes_in_any_order<PFCP__Session__Modification__Request>(
      {"PFCP_Session_Modification_Request", PFCP__Session__Modification__Request_encoder,
       PFCP__Session__Modification__Request_decoder},
      -52,
      {CP_F_SEID, REMOVE_PDR_1 + REMOVE_PDR_2, REMOVE_FAR, REMOVE_URR, REMOVE_QER, grouped(87, {BAR_5}),
       grouped(130, {TE_1}), grouped(1, {PDR_2, grouped(2, {"0014000101"}), FAR_2}),
       grouped(3, {FAR_2, FORW, grouped(4, {"002a000101", OHC_NEW})}),
       grouped(6, {URR_2, "003e000102", "00250002" "0200"}), grouped(7, {"006d000400000002", GATE_CLOSED}),
       grouped(85, {"0058000106"}), grouped(127, {"0083000102", FTEID_B}), grouped(9, {PDR_1, FAR_1}), UPDATE_FAR,
       grouped(13, {URR_1, ie(31, "01" "0000000000100000")}), grouped(14, {QER_1, GATE_CLOSED}), UPDATE_BAR_86,
       grouped(129, {TE_1, UE}), SNDEM, QUERY_URR, "00410007" "01" "0a000001" "0001", ie(117, "0000012c"), QUERY_REF},
      false, itself);
  // The two usage reports differ in URR, sequence number and kind of measurement (volume in one,
  // duration in the other), so a report that took over its neighbour's fields would not compare
  // equal.
  decodes_in_any_order<PFCP__Session__Modification__Response>(
      {"PFCP_Session_Modification_Response", PFCP__Session__Modification__Response_encoder,
       PFCP__Session__Modification__Response_decoder},
      -53,
      {CAUSE_ACCEPTED, OFFENDING, grouped(8, {PDR_2, FTEID_B}), LOAD, OVERLOAD,
       grouped(78, {URR_1, SEQN_0, TRIGGER_VOLTH, VOLUME}) + grouped(78, {URR_2, SEQN_1, TRIGGER_VOLTH, DURATION}),
       FAILED_RULE, AURI, grouped(128, {TE_1, FTEID_A})},
      true, itself);
  decodes_in_any_order<PFCP__Session__Deletion__Response>(
      {"PFCP_Session_Deletion_Response", PFCP__Session__Deletion__Response_encoder,
       PFCP__Session__Deletion__Response_decoder},
      -55,
      {CAUSE_ACCEPTED, OFFENDING, LOAD, OVERLOAD,
       grouped(79, {URR_1, SEQN_0, TRIGGER_TERMR, VOLUME}) + grouped(79, {URR_2, SEQN_0, TRIGGER_TERMR, DURATION})},
      true, itself);
  // One message carries all three kinds of report at once, with the report type octet 07 setting
  // the three low bits. The tests of single reports further down use 01, 02 and 04, one bit each.
  decodes_in_any_order<PFCP__Session__Report__Request>(
      {"PFCP_Session_Report_Request", PFCP__Session__Report__Request_encoder, PFCP__Session__Report__Request_decoder},
      -56,
      {"0027000107", grouped(83, {PDR_1}), grouped(80, {URR_1, SEQN_0, TRIGGER_VOLTH, APP_DETECTED}),
       grouped(99, {FTEID_A}), LOAD, OVERLOAD, AURI},
      true, itself);
  // The Update BAR in this message is the one of IE type 12. With type 86 in its place the member
  // would stay absent, as the last test of the file shows.
  decodes_in_any_order<PFCP__Session__Report__Response>(
      {"PFCP_Session_Report_Response", PFCP__Session__Report__Response_encoder,
       PFCP__Session__Report__Response_decoder},
      -57, {CAUSE_ACCEPTED, OFFENDING, UPDATE_BAR_12, SMRSP_DROBU}, true, itself);
}

// ---- Session modification ----

// The gateway moves the downlink of a RAB: an Update FAR with a new outer header creation.
TEST(PfcpSessionModification, RequestUpdatesTheOuterHeaderCreationOfAFar) {
  // SNDEM occurs twice in these octets: once inside the forwarding parameters of UPDATE_FAR and
  // once at the top level of the message. The checks below read both, and tshark is expected to
  // list the flag twice.
  const std::string wire = joined({UPDATE_FAR, SNDEM});
  PFCP__Session__Modification__Request req;
  Decoded d = decode_with(PFCP__Session__Modification__Request_decoder, req, wire);
  ASSERT_EQ(d.result, OK);
  // `rest` is the input left over after decoding. An empty string means the decoder consumed the
  // whole message, which an OK result by itself does not tell.
  EXPECT_EQ(d.rest, "");
  // An optional member is tested with ispresent() and then opened with an extra pair of
  // parentheses. Presence and size are ASSERTs because the next lines index into the list, and
  // going on without an element would fail in a less readable way.
  ASSERT_TRUE(req.update__FAR__list().ispresent());
  ASSERT_EQ(req.update__FAR__list()().size_of(), 1);
  // `far` refers into `req` and is not a copy, so `req` must stay alive and unchanged while it is
  // in use.
  const Update__FAR_grouped__ie& far = req.update__FAR__list()()[0].grouped__ie();
  EXPECT_EQ(far.far__id().id__value(), 1);
  EXPECT_EQ(far.apply__action()().forw(), bit(1));
  EXPECT_FALSE(far.duplicating__parameters().ispresent());
  const auto& fwd = far.forwarding__parameters()().grouped__ie();
  EXPECT_EQ(fwd.destination__interface()().interface__value(), 0);
  // The value of OHC_NEW is ten octets: the two description octets 01 00, the TEID 00000200 and
  // the address 0a000014. The first description octet is compared as a bit string of length 8 with
  // value 1.
  EXPECT_EQ(fwd.outer__header__creation()().ohc__description__oct5(), bits(1, 8));
  EXPECT_EQ(fwd.outer__header__creation()().teid()(), o("00000200"));
  EXPECT_EQ(fwd.outer__header__creation()().ipv4()(), o("0a000014"));
  EXPECT_EQ(fwd.pfcpSMReq__flags()().sndem(), bit(1));
  EXPECT_EQ(req.pfcpSMReq__flags()().sndem(), bit(1));
  // Members that did not arrive have to be absent, not present and empty. This also shows that the
  // request decodes without an F-SEID.
  EXPECT_FALSE(req.f__seid().ispresent());
  EXPECT_FALSE(req.update__PDR__list().ispresent());
  EXPECT_FALSE(req.remove__PDR__list().ispresent());
  // The input already has its IEs in the order in which the encoder writes them, so the octets
  // must come back identical.
  EXPECT_EQ(encode_with(PFCP__Session__Modification__Request_encoder, req), wire);

  // The lists the message names after its members are types of their own.
  const PFCP__Session__Modification__Request& read_only = req;
  // Reading through the const reference selects the read-only subscript. The list has one element,
  // so index 1 is the first one past its end, and the error text has to give the list's full name,
  // message type included.
  EXPECT_EQ(fixture::ttcn_error([&] { (void)read_only.update__FAR__list()()[1]; }),
            "Index overflow in a value of type @PFCP_Types.PFCP_Session_Modification_Request.update_FAR_list: The "
            "index is 1, but the value has only 1 elements.");

  // GTEST_SKIP leaves the test at once, so the codec checks have to stand above this line to run
  // on machines without tshark. Expectations that have already failed still count as failures.
  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  // The result has one row per message and one string per requested field, in the order of the
  // field list. Adding a field in the middle therefore shifts the indexes used below.
  const auto rows = pfcp_wireshark::read_with_tshark(
      {session_message(52, wire)},
      {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message", "pfcp.far_id", "pfcp.apply_action.forw",
       "pfcp.dst_interface", "pfcp.outer_hdr_creation.teid", "pfcp.outer_hdr_creation.ipv4", "pfcp.smreq_flags.sndem"},
      true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "52");
  // The expected type list is computed from the same hex that was sent, so tshark has to find
  // every nested IE where we placed it. The empty expert message in the next check means that
  // tshark had no complaint about the message.
  EXPECT_EQ(rows[0][1], ie_types_in(wire));
  EXPECT_EQ(rows[0][2], "");
  EXPECT_EQ(rows[0][3], "1");
  EXPECT_EQ(rows[0][4], "1");
  EXPECT_EQ(rows[0][5], "0");
  EXPECT_EQ(rows[0][6], "0x00000200");
  EXPECT_EQ(rows[0][7], "10.0.0.20");
  // A field that occurs more than once comes back as one comma-separated string. The two values
  // are the flag inside the forwarding parameters and the one at the end of the message.
  EXPECT_EQ(rows[0][8], "1,1");
}

// The IEs of a list member keep their arrival order wherever the other IEs stand; encoding puts
// each list together at its member's place.
TEST(PfcpSessionModification, ListMembersAmongOtherIes) {
  PFCP__Session__Modification__Request req;
  // Rule 2 is removed before rule 1, with an Update FAR and a Remove URR in between. The reversed
  // IDs make the test tell arrival order apart from sorting by ID.
  Decoded d = decode_with(PFCP__Session__Modification__Request_decoder, req,
                          joined({REMOVE_PDR_2, UPDATE_FAR, REMOVE_URR, REMOVE_PDR_1, QUERY_URR, REMOVE_FAR}));
  ASSERT_EQ(d.result, OK);
  ASSERT_EQ(req.remove__PDR__list()().size_of(), 2);
  EXPECT_EQ(req.remove__PDR__list()()[0].grouped__ie().pdr__id().rule__id(), o("0002"));
  EXPECT_EQ(req.remove__PDR__list()()[1].grouped__ie().pdr__id().rule__id(), o("0001"));
  EXPECT_EQ(req.remove__FAR__list()()[0].grouped__ie().far__id().id__value(), 2);
  EXPECT_EQ(req.remove__URR__list()()[0].grouped__ie().urr__id().id__value(), 2);
  EXPECT_FALSE(req.remove__QER__list().ispresent());
  EXPECT_EQ(req.query__URR__list()()[0].grouped__ie().urr__id().id__value(), 1);
  // Unlike in the other tests, the output differs from the input. The two Remove PDRs move
  // together but stay in the order 2, 1, and the remaining IEs follow in the order of the
  // message's members.
  EXPECT_EQ(encode_with(PFCP__Session__Modification__Request_encoder, req),
            joined({REMOVE_PDR_2, REMOVE_PDR_1, REMOVE_FAR, REMOVE_URR, UPDATE_FAR, QUERY_URR}));

  // Inside an Update PDR the URR IDs and QER IDs gather the same way; a second FAR ID is passed
  // over and the first kept.
  Update__PDR pdr;
  // Type 81 is the URR ID and type 109 the QER ID, the same types as in URR_1 and QER_1, written
  // out here to give three distinct values: 10, 11 and 12. They stand apart from one another so
  // that the decoder must return to the list after other members.
  d = decode_with(Update__PDR_decoder, pdr,
                  grouped(9, {PDR_1, ie(81, "0000000a"), FAR_1, ie(81, "0000000b"), ie(109, "00000007"), FAR_2,
                              ie(81, "0000000c")}));
  ASSERT_EQ(d.result, OK);
  const Update__PDR_grouped__ie& body = pdr.grouped__ie();
  EXPECT_EQ(body.far__id()().id__value(), 1);
  ASSERT_EQ(body.uRR__ID__list()().size_of(), 3);
  EXPECT_EQ(body.uRR__ID__list()()[0].id__value(), 10);
  EXPECT_EQ(body.uRR__ID__list()()[1].id__value(), 11);
  EXPECT_EQ(body.uRR__ID__list()()[2].id__value(), 12);
  EXPECT_EQ(body.qER__ID__list()().size_of(), 1);
  EXPECT_FALSE(body.pdi().ispresent());
  // size_of() on the body counts present members, not IEs: PDR ID, FAR ID, the URR ID list and the
  // QER ID list make 4, although the URR list alone holds three elements.
  EXPECT_EQ(body.size_of(), 4);
  // The second FAR ID is gone for good: it was not stored, so re-encoding writes FAR_1 alone.
  // Encoding a decoded message therefore need not give back its original octets when a single
  // member was repeated.
  EXPECT_EQ(encode_with(Update__PDR_encoder, pdr),
            grouped(9, {PDR_1, FAR_1, ie(81, "0000000a"), ie(81, "0000000b"), ie(81, "0000000c"), ie(109, "00000007")}));

  // A present list without elements writes no IE and comes back absent.
  Update__PDR_grouped__ie empty_list = body;
  // NULL_VALUE makes the list present with zero elements, which is not the same as omitting it.
  // The change is made on a copy, so `body` and `pdr` keep their three IDs.
  empty_list.uRR__ID__list()() = NULL_VALUE;
  // This encoder works on the body alone, so the expected octets have no outer header of type 9.
  // On the wire an empty list and an absent one look the same, which is why the round trip turns
  // the first into the second.
  const std::string without = encode_with(Update__PDR_grouped__ie_encoder, empty_list);
  EXPECT_EQ(without, joined({PDR_1, FAR_1, ie(109, "00000007")}));
  Update__PDR_grouped__ie back;
  ASSERT_EQ(decode_with(Update__PDR_grouped__ie_decoder, back, without).result, OK);
  EXPECT_FALSE(back.uRR__ID__list().ispresent());
}

// A UPF reports every PDR it created and every traffic endpoint it created or updated, and a CP
// function removes, creates and updates several traffic endpoints at once: each repeats, and
// none of them is lost.
TEST(PfcpSessionModification, TrafficEndpointsAndCreatedPdrsRepeat) {
  // Endpoint IDs 1 and 2 are used in this order for each kind of operation, so the element at
  // index i must hold ID i + 1. The loop below relies on that.
  const std::string TE_2 = "0083000102";
  // The IEs stand in the encoder's own order (remove, create, update) so that the request can be
  // compared octet for octet after encoding. Each pair also differs in its second member, which
  // shows whether the contents stayed with their IDs.
  const std::string request =
      joined({grouped(130, {TE_1}), grouped(130, {TE_2}), grouped(127, {TE_1, FTEID_A}), grouped(127, {TE_2, UE}),
              grouped(129, {TE_1, INTERNET}), grouped(129, {TE_2, FTEID_B})});
  PFCP__Session__Modification__Request req;
  Decoded d = decode_with(PFCP__Session__Modification__Request_decoder, req, request);
  ASSERT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "");
  // These sizes are ASSERTs because the loop reads elements 0 and 1 of each list.
  ASSERT_EQ(req.remove__traffic__endpoint()().size_of(), 2);
  ASSERT_EQ(req.create__traffic__endpoint()().size_of(), 2);
  ASSERT_EQ(req.update__traffic__endpoint()().size_of(), 2);
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(req.remove__traffic__endpoint()()[i].grouped__ie().traffic__endpint__id().endpoint__id(), i + 1);
    EXPECT_EQ(req.create__traffic__endpoint()()[i].grouped__ie().traffic__endpint__id().endpoint__id(), i + 1);
    EXPECT_EQ(req.update__traffic__endpoint()()[i].grouped__ie().traffic__endpint__id().endpoint__id(), i + 1);
  }
  // The IDs alone would not show mixed-up contents. Endpoint 1 was created with FTEID_A and
  // endpoint 2 with a UE address, while it is the update of endpoint 2 that carries FTEID_B.
  EXPECT_EQ(req.create__traffic__endpoint()()[0].grouped__ie().local__F__TEID()().teid()(), o("a1b2c3d4"));
  EXPECT_EQ(req.create__traffic__endpoint()()[1].grouped__ie().ue__ip__address()().ipv4__address()(), o("0a2d0001"));
  EXPECT_EQ(req.update__traffic__endpoint()()[1].grouped__ie().local__F__TEID()().teid()(), o("00000bad"));
  EXPECT_EQ(encode_with(PFCP__Session__Modification__Request_encoder, req), request);

  const std::string response = joined({CAUSE_ACCEPTED, grouped(8, {PDR_1, FTEID_A}), grouped(8, {PDR_2, FTEID_B}),
                                       grouped(128, {TE_1, FTEID_A}), grouped(128, {TE_2, FTEID_B})});
  PFCP__Session__Modification__Response resp;
  // `d` is reused for the response. The request has been checked completely by now, and its
  // decoded value lives on in `req`.
  d = decode_with(PFCP__Session__Modification__Response_decoder, resp, response);
  ASSERT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "");
  ASSERT_EQ(resp.created__PDR()().size_of(), 2);
  EXPECT_EQ(resp.created__PDR()()[0].grouped__ie().pdr__id().rule__id(), o("0001"));
  EXPECT_EQ(resp.created__PDR()()[0].grouped__ie().local__F__TEID()().teid()(), o("a1b2c3d4"));
  EXPECT_EQ(resp.created__PDR()()[1].grouped__ie().pdr__id().rule__id(), o("0002"));
  EXPECT_EQ(resp.created__PDR()()[1].grouped__ie().local__F__TEID()().teid()(), o("00000bad"));
  ASSERT_EQ(resp.created__updated__traffic__endpoint()().size_of(), 2);
  EXPECT_EQ(resp.created__updated__traffic__endpoint()()[0].grouped__ie().traffic__endpint__id().endpoint__id(), 1);
  EXPECT_EQ(resp.created__updated__traffic__endpoint()()[1].grouped__ie().local__F__TEID()().ipv4__address()(),
            o("0a000002"));
  EXPECT_EQ(encode_with(PFCP__Session__Modification__Response_encoder, resp), response);

  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  const auto rows = pfcp_wireshark::read_with_tshark(
      {session_message(52, request), session_message(53, response)},
      {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message", "pfcp.traffic_endpoint_id", "pfcp.pdr_id",
       "pfcp.f_teid.teid"},
      true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "52");
  EXPECT_EQ(rows[0][1], ie_types_in(request));
  EXPECT_EQ(rows[0][2], "");
  // tshark lists the endpoint IDs in wire order: two removed, two created, two updated. The TEID
  // column below has just two entries, because one of the created and one of the updated endpoints
  // carry an F-TEID.
  EXPECT_EQ(rows[0][3], "1,2,1,2,1,2");
  EXPECT_EQ(rows[0][5], "0xa1b2c3d4,0x00000bad");
  EXPECT_EQ(rows[1][0], "53");
  EXPECT_EQ(rows[1][1], ie_types_in(response));
  EXPECT_EQ(rows[1][2], "");
  EXPECT_EQ(rows[1][3], "1,2");
  EXPECT_EQ(rows[1][4], "1,2");
  // Four F-TEIDs: one in each Created PDR, then one in each traffic endpoint IE, with the same
  // pair A, B both times.
  EXPECT_EQ(rows[1][5], "0xa1b2c3d4,0x00000bad,0xa1b2c3d4,0x00000bad");
}

// What a removal IE's decoding refuses, and where it ends.
TEST_F(PfcpSession, RemovalIesOnTheWire) {
  // Each row gives a label, the input, the expected result, the expected leftover and the decoded
  // value. A refused input is left over in full. Another outer type gives INVALID; the right type
  // with a body that yields no BAR ID gives INCOMPLETE. The BAR ID IE is 5 octets long, so a
  // length of 3 cuts it off and a length of 6 reaches past the input.
  decodes<Remove__BAR>(
      Remove__BAR_decoder,
      {{"a BAR ID", grouped(87, {BAR_5}), OK, "", Remove__BAR(87, 5, Remove__BAR_grouped__ie(BAR__ID(88, 1, o("05"))))},
       {"a Remove Traffic Endpoint", grouped(130, {TE_1}), INVALID, grouped(130, {TE_1}), {}},
       {"the BAR ID under another IE type", grouped(86, {BAR_5}), INVALID, grouped(86, {BAR_5}), {}},
       {"a traffic endpoint ID in the body", grouped(87, {TE_1}), INCOMPLETE, grouped(87, {TE_1}), {}},
       {"an empty body", "00570000", INCOMPLETE, "00570000", {}},
       {"a length shorter than the BAR ID", "00570003" + BAR_5, INCOMPLETE, "00570003" + BAR_5, {}},
       {"a length past the input", "00570006" + BAR_5, INCOMPLETE, "00570006" + BAR_5, {}}});
  // The IE header's fields are written from the IE's own type and length, whatever the value holds.
  encodes<Remove__Traffic__Endpoint>(
      Remove__Traffic__Endpoint_encoder, Remove__Traffic__Endpoint_decoder,
      {{"header fields 0", Remove__Traffic__Endpoint(0, 0, Remove__Traffic__Endpoint_grouped__ie(Traffic__Endpoint__ID(131, 1, 1))),
        "0082000500830001" "01"}});
  // The value claims type 0 and length 99, but the octets must say 000f and 0006: type 15, and a
  // body made of the 4-octet header of the PDR ID plus its 2-octet rule number.
  encodes<Remove__PDR>(Remove__PDR_encoder, Remove__PDR_decoder,
                       {{"rule 5", Remove__PDR(0, 99, Remove__PDR_grouped__ie(PDR__ID(56, 2, o("0005")))),
                         "000f0006003800020005"}});
}

// ---- Session deletion ----

// The request names the session in its header alone: its body is empty.
TEST(PfcpSessionDeletion, RequestHasNoIes) {
  // NULL_VALUE gives a bound record without fields. A default-constructed one, such as `back`
  // below, is unbound until something is decoded into it.
  PFCP__Session__Deletion__Request req(NULL_VALUE);
  EXPECT_EQ(encode_with(PFCP__Session__Deletion__Request_encoder, req), "");
  PFCP__Session__Deletion__Request back;
  EXPECT_FALSE(back.is_bound());
  // Decoding zero octets has to succeed and bind the value, so that a received deletion request
  // can be told from one that was never filled in.
  ASSERT_EQ(decode_with(PFCP__Session__Deletion__Request_decoder, back, "").result, OK);
  EXPECT_TRUE(back.is_bound());
  EXPECT_EQ(text(back), "{ }");
  EXPECT_TRUE(PFCP__Session__Deletion__Request_template(NULL_VALUE).match(back));
  // The last encoding is given an unbound request, and the guard makes codec errors warnings while
  // it is in scope. It is declared after the checks above so that they still run with errors as
  // errors.
  fixture::CodecErrorsAsWarnings warnings;
  EXPECT_EQ(encode_with(PFCP__Session__Deletion__Request_encoder, PFCP__Session__Deletion__Request()), "");

  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  const auto rows = pfcp_wireshark::read_with_tshark({session_message(54, "")},
                                                     {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message"}, true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "54");
  EXPECT_EQ(rows[0][1], "");
  EXPECT_EQ(rows[0][2], "");
}

// The UP function's last word on a session: the cause and the final usage of two URRs.
TEST(PfcpSessionDeletion, ResponseWithTwoUsageReports) {
  // The second report sets just the lowest flag bit and carries a single counter, while VOLUME has
  // flags 07 and three counters: total 0x3000, uplink 0x1000 and downlink 0x2000. Together they
  // cover a volume measurement with and without its optional parts.
  const std::string first = grouped(79, {URR_1, SEQN_0, TRIGGER_TERMR, START, END, VOLUME, DURATION, USAGE_BEF}),
                    second = grouped(79, {URR_2, SEQN_1, TRIGGER_TERMR, ie(66, "01" "0000000000000400")}),
                    wire = joined({CAUSE_ACCEPTED, first, second});
  PFCP__Session__Deletion__Response rsp;
  Decoded d = decode_with(PFCP__Session__Deletion__Response_decoder, rsp, wire);
  ASSERT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "");
  EXPECT_EQ(rsp.cause().causeValue(), o("01"));
  ASSERT_EQ(rsp.usage__report()().size_of(), 2);
  const auto& one = rsp.usage__report()()[0].grouped__ie();
  EXPECT_EQ(one.urr__id().id__value(), 1);
  EXPECT_EQ(one.usage__report__trigger().termr(), bit(1));
  EXPECT_EQ(one.start__time()().start__time(), o("e3b0c440"));
  EXPECT_EQ(one.volume__measurement()().total__volume()(), 0x3000);
  EXPECT_EQ(one.volume__measurement()().uplink__volume()(), 0x1000);
  EXPECT_EQ(one.duration__measurement()().duration(), 0x60);
  EXPECT_EQ(one.usage__information()().bef(), bit(1));
  const auto& two = rsp.usage__report()()[1].grouped__ie();
  EXPECT_EQ(two.urr__id().id__value(), 2);
  EXPECT_EQ(two.ur__seqn().ur__seqn(), 1);
  EXPECT_EQ(two.volume__measurement()().total__volume()(), 0x400);
  // The flag octet of the second report is 01, so after the total there is no downlink counter to
  // read. It must come out absent and not as zero.
  EXPECT_FALSE(two.volume__measurement()().downlink__volume().ispresent());
  EXPECT_FALSE(two.start__time().ispresent());
  EXPECT_EQ(encode_with(PFCP__Session__Deletion__Response_encoder, rsp), wire);

  // A usage report of the modification response's IE type is no member here and is passed over.
  PFCP__Session__Deletion__Response other;
  // The type 78 report comes before the valid one, so decoding has to step over it and go on. The
  // report left in the list is URR 2's, at index 0.
  ASSERT_EQ(decode_with(PFCP__Session__Deletion__Response_decoder, other,
                        joined({CAUSE_ACCEPTED, grouped(78, {URR_1, SEQN_0, TRIGGER_TERMR}), second}))
                .result,
            OK);
  ASSERT_EQ(other.usage__report()().size_of(), 1);
  EXPECT_EQ(other.usage__report()()[0].grouped__ie().urr__id().id__value(), 2);

  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  const auto rows = pfcp_wireshark::read_with_tshark(
      {session_message(55, wire)},
      {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message", "pfcp.cause", "pfcp.urr_id", "pfcp.ur_seqn",
       "pfcp.usage_report_trigger.term", "pfcp.volume_measurement.tovol", "pfcp.duration_measurement"},
      true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "55");
  EXPECT_EQ(rows[0][1], ie_types_in(wire));
  EXPECT_EQ(rows[0][2], "");
  EXPECT_EQ(rows[0][3], "1");
  EXPECT_EQ(rows[0][4], "1,2");
  EXPECT_EQ(rows[0][5], "0,1");
  EXPECT_EQ(rows[0][6], "1,1");
  // tshark prints these in decimal: 0x3000 is 12288 and 0x400 is 1024. The duration 0x60 in the
  // next check is 96.
  EXPECT_EQ(rows[0][7], "12288,1024");
  EXPECT_EQ(rows[0][8], "96");
}

// ---- Session report ----

// A report request of each report type, from hand-built octets: each decodes, encodes back
// identically, and tshark reads it with the values we read.
TEST(PfcpSessionReport, RequestOfEachReportType) {
  // One row describes a whole request: its IEs, the checks on the decoded value, and what tshark
  // should show. A new report type needs a row and no change to the loop.
  struct Row {
    const char* what;
    std::vector<std::string> ies;
    // An ASSERT inside the function returns from that function alone. The loop then still encodes
    // the request and runs tshark, so one failing row can report more than one mismatch.
    std::function<void(const PFCP__Session__Report__Request&)> check;
    // The two vectors run in parallel: values[i] is what tshark should print for columns[i]. They
    // must have the same length, since the loop counts by `values` and indexes `columns` with the
    // same number.
    std::vector<std::string> columns, values;
  };
  const std::vector<Row> rows = {
      {"downlink data",
       {"0027000101", grouped(83, {PDR_1, PDR_2, ie(45, "0129")})},
       [](const PFCP__Session__Report__Request& r) {
         EXPECT_EQ(r.report__type().dldr(), bit(1));
         EXPECT_FALSE(r.usage__report().ispresent());
         const auto& ddr = r.downlink__data__report()().grouped__ie();
         // The PDR ID list is mandatory and is read directly, while the service information list
         // is optional and needs the second pair of parentheses.
         ASSERT_EQ(ddr.pdr__id__list().size_of(), 2);
         EXPECT_EQ(ddr.pdr__id__list()[1].rule__id(), o("0002"));
         ASSERT_EQ(ddr.dl__service__information__list()().size_of(), 1);
         // The IE value is 01 29: the first octet flags that a value follows, and 0x29 is compared
         // as a 6-bit string. The tshark column of this row shows the flag, hence "1" there and
         // not 41.
         EXPECT_EQ(ddr.dl__service__information__list()()[0].ppi__value()(), bits(0x29, 6));
       },
       {"pfcp.report_type.dldr", "pfcp.pdr_id", "pfcp.dl_data_service_inf.ppi"},
       {"1", "1,2", "1"}},
      {"usage",
       {"0027000102",
        grouped(80, {URR_1, SEQN_0, TRIGGER_VOLTH, START, END, VOLUME, DURATION, APP_DETECTED, UE, INTERNET, FIRST,
                     LAST, USAGE_BEF, QUERY_REF}),
        grouped(80, {URR_2, SEQN_1, TRIGGER_VOLTH}), AURI},
       [](const PFCP__Session__Report__Request& r) {
         EXPECT_EQ(r.report__type().usar(), bit(1));
         ASSERT_EQ(r.usage__report()().size_of(), 2);
         // The first report carries every optional member used in this file, the second just its
         // three leading IEs. Reading the sequence number of the second one shows that it was
         // decoded separately.
         const auto& ur = r.usage__report()()[0].grouped__ie();
         EXPECT_EQ(ur.usage__report__trigger().volth(), bit(1));
         EXPECT_EQ(ur.volume__measurement()().downlink__volume()(), 0x2000);
         const auto& app = ur.application__detection__information()().grouped__ie();
         EXPECT_EQ(app.application__id().application__id(), o(ascii("app1")));
         EXPECT_EQ(app.application__instance__id()().id__value(), o("0102"));
         // The stored description is the bare text; the flag octet and the two-octet length in
         // front of it on the wire are not part of it.
         EXPECT_EQ(app.flow__information()().flow__description(), o(ascii("permit out ip from any to assigned")));
         EXPECT_EQ(ur.ue__ip__address()().ipv4__address()(), o("0a2d0001"));
         // The leading 08 is part of the value: the name is kept in its wire form, a length octet
         // followed by the eight letters of "internet".
         EXPECT_EQ(ur.pdn__instance()().pdn__instance(), o("08696e7465726e6574"));
         EXPECT_EQ(ur.query__urr__reference()().query__URR__reference__value(), 7);
         EXPECT_EQ(r.usage__report()()[1].grouped__ie().ur__seqn().ur__seqn(), 1);
         EXPECT_EQ(r.additional__usage__reports__information()().auri(), bit(1));
       },
       {"pfcp.report_type.usar", "pfcp.urr_id", "pfcp.application_id_str", "pfcp.flow_desc", "pfcp.ue_ip_addr_ipv4"},
       {"1", "1,2", "app1", "permit out ip from any to assigned", "10.45.0.1"}},
      {"error indication",
       {"0027000104", grouped(99, {FTEID_A, FTEID_B})},
       [](const PFCP__Session__Report__Request& r) {
         EXPECT_EQ(r.report__type().erir(), bit(1));
         // The F-TEID list is a mandatory member of the error indication report, so it is reached
         // without a presence check. Order matters here as well: FTEID_A was sent first.
         const auto& teids = r.error__indication__report()().grouped__ie().f__teid__list();
         ASSERT_EQ(teids.size_of(), 2);
         EXPECT_EQ(teids[0].teid()(), o("a1b2c3d4"));
         EXPECT_EQ(teids[1].teid()(), o("00000bad"));
         EXPECT_EQ(teids[1].ipv4__address()(), o("0a000002"));
       },
       {"pfcp.report_type.erir", "pfcp.f_teid.teid"},
       {"1", "0xa1b2c3d4,0x00000bad"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string wire = joined(row.ies);
    PFCP__Session__Report__Request req;
    const Decoded d = decode_with(PFCP__Session__Report__Request_decoder, req, wire);
    ASSERT_EQ(d.result, OK);
    EXPECT_EQ(d.rest, "");
    row.check(req);
    EXPECT_EQ(encode_with(PFCP__Session__Report__Request_encoder, req), wire);
    // Here `continue` takes the place of GTEST_SKIP, which would leave the test and drop the codec
    // checks of the remaining rows.
    if (!pfcp_wireshark::tshark_available()) continue;
    // Three columns are common to all rows and come first, so the row's own columns start at index
    // 3. The final loop reads them as 3 + i.
    std::vector<std::string> columns = {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message"};
    columns.insert(columns.end(), row.columns.begin(), row.columns.end());
    const auto read = pfcp_wireshark::read_with_tshark({session_message(56, wire)}, columns, true);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0][0], "56");
    EXPECT_EQ(read[0][1], ie_types_in(wire));
    EXPECT_EQ(read[0][2], "");
    for (size_t i = 0; i < row.values.size(); ++i) EXPECT_EQ(read[0][3 + i], row.values[i]) << row.columns[i];
  }

  // A downlink data report without a PDR ID is incomplete.
  PFCP__Session__Report__Request no_pdr;
  // The report IE itself is recognised, but its body lacks a mandatory member. That failure
  // reaches the whole message; the IE is not passed over as one of an unknown type would be.
  EXPECT_EQ(decode_with(PFCP__Session__Report__Request_decoder, no_pdr,
                        joined({"0027000101", grouped(83, {ie(45, "0129")})}))
                .result,
            INCOMPLETE);
}

// Two IEs share the name Update BAR: the one a report response carries (IE type 12, with the
// buffering duration and packet count) and the one a modification request carries (IE type 86).
// Each body takes only its own.
TEST_F(PfcpSession, UpdateBarOfTheReportResponseIsNotThatOfTheModificationRequest) {
  // The octet 22 of IE type 47 is split into two fields: its low five bits are the value 2 and its
  // top three bits the unit 1 (001 00010). The header arguments are the inner IEs' types, 88, 46,
  // 47 and 48, each with length 1.
  const Update__BAR__Report__Response_grouped__ie report_body(BAR__ID(88, 1, o("05")),
                                                              Downlink__Data__Notification__Delay(46, 1, 2),
                                                              DL__Buffering__Duration(47, 1, bits(2, 5), bits(1, 3)),
                                                              DL__Buffering__Suggested__Packet__Count(48, 1, o("10")));
  // The outer type and length are given as 0, so the 12 in the expected octets comes from the
  // encoder of this type and not from the value.
  encodes<Update__BAR__Report__Response>(Update__BAR__Report__Response_encoder, Update__BAR__Report__Response_decoder,
                                         {{"IE type 12", Update__BAR__Report__Response(0, 0, report_body), UPDATE_BAR_12}});
  encodes<Update__BAR>(Update__BAR_encoder, Update__BAR_decoder,
                       {{"IE type 86",
                         Update__BAR(0, 0, Update__BAR_grouped__ie(BAR__ID(88, 1, o("05")),
                                                                   Downlink__Data__Notification__Delay(46, 1, 2))),
                         UPDATE_BAR_86}});
  // The two bodies begin with the same members, so it is the outer type that must be refused.
  // INVALID with the whole input left over lets the caller try another decoder.
  decodes<Update__BAR__Report__Response>(Update__BAR__Report__Response_decoder,
                                         {{"IE type 86", UPDATE_BAR_86, INVALID, UPDATE_BAR_86, {}}});
  decodes<Update__BAR>(Update__BAR_decoder, {{"IE type 12", UPDATE_BAR_12, INVALID, UPDATE_BAR_12, {}}});

  PFCP__Session__Report__Response rsp;
  ASSERT_EQ(decode_with(PFCP__Session__Report__Response_decoder, rsp, joined({CAUSE_ACCEPTED, UPDATE_BAR_12})).result, OK);
  ASSERT_TRUE(rsp.update__BAR().ispresent());
  EXPECT_EQ(rsp.update__BAR()().grouped__ie().dl__buffering__duration()().timer__value(), bits(2, 5));
  // The same `rsp` is decoded into a second time. Its Update BAR was present a moment ago, so this
  // also shows that decoding clears members that the new input does not supply.
  ASSERT_EQ(decode_with(PFCP__Session__Report__Response_decoder, rsp, joined({CAUSE_ACCEPTED, UPDATE_BAR_86})).result, OK);
  EXPECT_FALSE(rsp.update__BAR().ispresent());

  PFCP__Session__Modification__Request req;
  ASSERT_EQ(decode_with(PFCP__Session__Modification__Request_decoder, req, UPDATE_BAR_86).result, OK);
  ASSERT_TRUE(req.update__BAR().ispresent());
  EXPECT_EQ(req.update__BAR()().grouped__ie().downlink__data__notification__delay()().delay__value(), 2);
  // The single IE in this input is not a member of the request, yet the result is OK: the IE is
  // passed over, and the request has no member that must be present.
  ASSERT_EQ(decode_with(PFCP__Session__Modification__Request_decoder, req, UPDATE_BAR_12).result, OK);
  EXPECT_FALSE(req.update__BAR().ispresent());

  if (!pfcp_wireshark::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  const auto rows = pfcp_wireshark::read_with_tshark(
      {session_message(57, joined({CAUSE_ACCEPTED, UPDATE_BAR_12, SMRSP_DROBU})), session_message(52, UPDATE_BAR_86)},
      {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message", "pfcp.bar_id", "pfcp.dl_data_notification_delay",
       "pfcp.srrsp_flags.drobu"},
      true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "57");
  // The list runs depth first: a grouped IE's type is followed by those of its members before the
  // next IE of the message. So 12 is followed by 88, 46, 47 and 48, and 50 is back at the top
  // level.
  EXPECT_EQ(rows[0][1], "19,12,88,46,47,48,50");
  EXPECT_EQ(rows[0][2], "");
  EXPECT_EQ(rows[0][3], "5");
  EXPECT_EQ(rows[0][5], "1");
  EXPECT_EQ(rows[1][0], "52");
  EXPECT_EQ(rows[1][1], "86,88,46");
  EXPECT_EQ(rows[1][2], "");
  EXPECT_EQ(rows[1][4], "2");
}

}  // namespace
