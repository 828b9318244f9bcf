// Whole PFCP messages: the header with its S flag, SEID, length and message type, the body the
// message type chooses, and the codec functions that turn a message into a datagram and back.
// Every message here is also read by tshark, as the message type and the IEs it claims.
#include "pfcp_ie_tables.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace PFCP__Types;
using namespace pfcp_tables;

namespace {

// An IE of `type` around `body` (hex), its length computed.
std::string ie(int type, const std::string& body) {
  char head[24];
  snprintf(head, sizeof head, "%04x%04x", type & 0xffff, ((unsigned)body.size() / 2) & 0xffff);
  return head + body;
}
std::string cat(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}
// A message of `type` with sequence number `seq`, its SEID when `seid` is not empty, and `body`.
std::string message(int type, const std::string& seid, int seq, const std::string& body) {
  char head[32];
  snprintf(head, sizeof head, "%02x%02x%04x", seid.empty() ? 0x20 : 0x21, type,
           (unsigned)(seid.size() + 8 + body.size()) / 2);
  char tail[16];
  snprintf(tail, sizeof tail, "%06x00", seq);
  return head + seid + tail + body;
}

const std::string NODE_ID = ie(60, "000a000001"), TIME_STAMP = ie(96, "00000102"), CAUSE = ie(19, "01"),
                  UP_FEATURES = ie(43, "0100"), CP_FEATURES = ie(89, "01"), UP_IP = ie(116, "010a000002"),
                  OFFENDING = ie(40, "0060"), FQ_CSID = ie(65, "010a0000010001"),
                  CP_F_SEID = ie(57, "020000000000000001" "0a000001"), SEID = "0000000000000001";
const std::string FLOW = "7065726d6974206f75742069702066726f6d20616e7920746f20616e79";  // permit out ip from any to any
const std::string PFD_CONTEXT = ie(59, ie(61, "0100" "001d" + FLOW));
const std::string APPLICATION_PFDS = ie(58, ie(24, "616263") + PFD_CONTEXT);

// One message of each type the module maps, in realistic content, and the body it decodes to.
struct Row {
  const char* body;
  std::string wire;
};
std::vector<Row> every_message() {
  return {
      {"heartbeat_request", message(1, "", 1, TIME_STAMP)},
      {"heartbeat_response", message(2, "", 1, TIME_STAMP)},
      {"pfcp_PFD_management_request", message(3, "", 2, APPLICATION_PFDS + APPLICATION_PFDS)},
      {"pfcp_PFD_management_response", message(4, "", 2, CAUSE + OFFENDING)},
      {"pfcp_association_setup_request",
       message(5, "", 3, cat({NODE_ID, TIME_STAMP, UP_FEATURES, CP_FEATURES, UP_IP, UP_IP}))},
      {"pfcp_association_setup_response", message(6, "", 3, cat({NODE_ID, CAUSE, TIME_STAMP, UP_FEATURES}))},
      {"pfcp_association_update_request",
       message(7, "", 4, cat({NODE_ID, UP_FEATURES, ie(111, "01"), ie(112, "25"), UP_IP}))},
      {"pfcp_association_update_response", message(8, "", 4, cat({NODE_ID, CAUSE, CP_FEATURES}))},
      {"pfcp_association_release_request", message(9, "", 5, NODE_ID)},
      {"pfcp_association_release_response", message(10, "", 5, NODE_ID + CAUSE)},
      {"pfcp_version_not_supported_response", message(11, "", 6, "")},
      {"pfcp_node_report_request",
       message(12, "", 7, cat({NODE_ID, ie(101, "01"), ie(102, ie(103, "020a000003") + ie(103, "020a000004"))}))},
      {"pfcp_node_report_response", message(13, "", 7, cat({NODE_ID, CAUSE, OFFENDING}))},
      {"pfcp_session_set_deletion_request", message(14, "", 8, cat({NODE_ID, FQ_CSID, FQ_CSID}))},
      {"pfcp_session_set_deletion_response", message(15, "", 8, cat({NODE_ID, CAUSE}))},
      {"pfcp_session_establishment_request",
       message(50, SEID, 9,
               cat({NODE_ID, CP_F_SEID,
                    ie(1, cat({ie(56, "0001"), ie(29, "00000064"), ie(2, ie(20, "00") + ie(21, "05")),
                               ie(108, "00000001")})),
                    ie(3, ie(108, "00000001") + ie(44, "02"))}))},
      {"pfcp_session_establishment_response",
       message(51, SEID, 9,
               cat({NODE_ID, CAUSE, ie(57, "020000000000000002" "0a000002"),
                    ie(8, ie(56, "0001") + ie(21, "01" "00000010" "0a000002"))}))},
      {"pfcp_session_modification_request",
       message(52, SEID, 10,
               ie(15, ie(56, "0001")) + ie(10, cat({ie(108, "00000001"), ie(44, "02"),
                                                    ie(11, ie(42, "00") + ie(84, "0100" "00000002" "0a000014"))})))},
      {"pfcp_session_modification_response",
       message(53, SEID, 10, CAUSE + ie(51, ie(52, "00000001") + ie(53, "05")))},
      {"pfcp_session_deletion_request", message(54, SEID, 11, "")},
      {"pfcp_session_deletion_response",
       message(55, SEID, 11, CAUSE + ie(79, cat({ie(81, "00000001"), ie(104, "00000000"), ie(63, "0008")})))},
      {"pfcp_session_report_request", message(56, SEID, 12, ie(39, "01") + ie(83, ie(56, "0001")))},
      {"pfcp_session_report_response", message(57, SEID, 12, CAUSE)},
  };
}

// What tshark reads of each message: its type, the types of its IEs and any complaint.
void expect_tshark_reads(const std::vector<std::string>& messages) {
  if (!pfcp_wireshark::tshark_available()) return;
  const auto rows =
      pfcp_wireshark::read_with_tshark(messages, {"pfcp.msg_type", "pfcp.ie_type", "_ws.expert.message"}, true);
  ASSERT_EQ(rows.size(), messages.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& wire = messages[i];
    const bool s = wire.substr(0, 2) == "21";
    EXPECT_EQ(rows[i][0], std::to_string(std::stoi(wire.substr(2, 2), nullptr, 16))) << wire;
    EXPECT_EQ(rows[i][1], ie_types_in(wire.substr(s ? 32 : 16))) << wire;
    EXPECT_EQ(rows[i][2], "") << "Wireshark complains about " << wire;
  }
}

// A message encoded by enc_PDU_PFCP, or its codec error.
std::string encoded(const PDU__PFCP& pdu) { return fixture::hex(enc__PDU__PFCP(pdu)); }

PDU__PFCP header(int sequence, const std::string& seid = "") {
  PDU__PFCP pdu;
  pdu.s__flag() = bit(0);
  pdu.mp() = bit(0);
  pdu.spare() = bits(0, 3);
  pdu.version() = 1;
  pdu.message__type() = 0;
  pdu.lengthIndicator() = 0;
  if (seid.empty())
    pdu.seid() = OMIT_VALUE;
  else
    pdu.seid() = o(seid);
  pdu.sequence__number() = sequence;
  pdu.spare2() = bits(0, 4);
  pdu.mp__or__spare() = bits(0, 4);
  return pdu;
}

Recovery__Time__Stamp time_stamp(int seconds) { return Recovery__Time__Stamp(0, 0, seconds); }

class PfcpMessage : public testing::Test {};

// The hand-checked vectors: the header's message type, length and S flag come from the value's
// body and SEID, whatever the value holds there, and the value is left as it was.
TEST_F(PfcpMessage, HandCheckedVectors) {
  PDU__PFCP request = header(1);
  request.message__body().heartbeat__request().recovery__time__stamp() = time_stamp(258);
  PDU__PFCP response = header(0);
  response.message__type() = 5;  // another type's number: the body's wins
  response.message__body().heartbeat__response().recovery__time__stamp() = time_stamp(1234);
  PDU__PFCP deletion = header(7, "a0a1a2a3a4a5a6a7");
  deletion.message__body().pfcp__session__deletion__request() = NULL_VALUE;
  const struct {
    const char* what;
    const PDU__PFCP& pdu;
    std::string wire;
  } rows[] = {
      {"Heartbeat Request", request, "2001000c000001000060000400000102"},
      {"Heartbeat Response", response, "2002000c" "00000000" "00600004" "000004d2"},
      {"Session Deletion Request, S flag not set in the value", deletion, "2136000ca0a1a2a3a4a5a6a7000007" "00"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const std::string before = text(r.pdu);
    EXPECT_EQ(encoded(r.pdu), r.wire);
    EXPECT_EQ(text(r.pdu), before);
    PDU__PFCP back = dec__PDU__PFCP(o(r.wire));
    EXPECT_EQ(encoded(back), r.wire);
    EXPECT_EQ((int)back.lengthIndicator(), 12);
  }
  expect_tshark_reads({rows[0].wire, rows[1].wire, rows[2].wire});
}

// Every message type the module maps decodes as its own body and encodes to the same octets.
TEST_F(PfcpMessage, EveryMessageTypeRoundTrips) {
  std::vector<std::string> wires;
  for (const Row& r : every_message()) {
    SCOPED_TRACE(r.body);
    const PDU__PFCP pdu = dec__PDU__PFCP(o(r.wire));
    EXPECT_NE(text(pdu).find(std::string("message_body := { ") + r.body + " := "), std::string::npos) << text(pdu);
    EXPECT_TRUE(pdu.message__body().is_value());
    EXPECT_EQ(encoded(pdu), r.wire);
    wires.push_back(r.wire);
  }
  expect_tshark_reads(wires);
}

// A message type the module does not map keeps its body as it came, as `dummy`, and goes out
// again with the same octets, whatever the body holds.
TEST_F(PfcpMessage, UnmappedTypeKeepsItsBody) {
  const std::string rows[] = {
      message(99, "", 3, "aabbccddaabbccdd"),       // octets that are no IEs
      message(16, "", 3, TIME_STAMP),               // a heartbeat's body under a type not mapped
      message(58, SEID, 3, ""),                     // an empty body, with a SEID
      message(255, "", 3, APPLICATION_PFDS),        // a PFD management request's body
  };
  for (const std::string& wire : rows) {
    SCOPED_TRACE(wire);
    const PDU__PFCP pdu = dec__PDU__PFCP(o(wire));
    ASSERT_TRUE(pdu.message__body().ischosen(PFCP__message__body::ALT_dummy)) << text(pdu);
    EXPECT_EQ(fixture::hex(pdu.message__body().dummy()), wire.substr(wire.substr(0, 2) == "21" ? 32 : 16));
    EXPECT_EQ(encoded(pdu), wire);
  }
}

// The S flag follows the SEID: set when a SEID goes out, clear when none does. A flag that
// announces a SEID the message has no room for cuts the message off: those octets are never
// read as the sequence number.
TEST_F(PfcpMessage, SFlagFollowsTheSeid) {
  PDU__PFCP flagged_without_seid = header(1);
  flagged_without_seid.s__flag() = bit(1);
  flagged_without_seid.message__body().heartbeat__request().recovery__time__stamp() = time_stamp(258);
  EXPECT_EQ(encoded(flagged_without_seid), "2001000c000001000060000400000102");

  PDU__PFCP seid_without_flag = header(1, "0102030405060708");
  seid_without_flag.message__body().heartbeat__request().recovery__time__stamp() = time_stamp(258);
  EXPECT_EQ(encoded(seid_without_flag), "21010014" "0102030405060708" "00000100" "0060000400000102");

  const struct {
    const char* what;
    std::string wire;
    int result;  // of the decoder entry point
  } rows[] = {
      {"S set, length 4: no room for the SEID", "21360004" "00000700", INCOMPLETE},
      {"S set, length 11: one octet short of SEID and sequence number", "2136000b" "a0a1a2a3a4a5a6a7000007", INCOMPLETE},
      {"S set, the datagram cut inside the SEID", "2136000c" "a0a1a2a3", INCOMPLETE},
      {"S set, SEID and sequence number", "2136000c" "a0a1a2a3a4a5a6a7" "00000700", OK},
      {"S clear, the same octets: sequence number, then a body", "2036000c" "a0a1a2a3a4a5a6a7" "00000700", OK},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    PDU__PFCP pdu;
    EXPECT_EQ(decode_with(PDU__PFCP_decoder, pdu, r.wire).result, r.result);
  }
  PDU__PFCP pdu = dec__PDU__PFCP(o("2136000c" "a0a1a2a3a4a5a6a7" "00000700"));
  EXPECT_EQ(fixture::hex(pdu.seid()()), "a0a1a2a3a4a5a6a7");
  EXPECT_EQ((int)pdu.sequence__number(), 7);
}

// The length bounds the message: octets after it are left to the codec function (reported as
// extra data), a length past the datagram cuts the message off, and a header without room for
// its sequence number is incomplete. Octets inside the length that the body does not take are
// passed over with the message. Fields of no meaning to the coding are kept as they came.
TEST_F(PfcpMessage, LengthBoundsTheMessage) {
  const std::string heartbeat = "2001000c000001000060000400000102";
  const struct {
    const char* what;
    std::string wire;
    int result;
    std::string rest;
  } rows[] = {
      {"two octets after the message", heartbeat + "aabb", OK, "aabb"},
      {"a length one past the datagram", "2001000d000001000060000400000102", INCOMPLETE, ""},
      {"three octets", "200100", INCOMPLETE, ""},
      {"a length without room for the sequence number", "20010002" "0000", INCOMPLETE, ""},
      {"an empty body with IEs inside the length", "200b000d" "00000600" "0060000400000102" "aa", OK, ""},
      {"version 2, spare bits, a priority", "5e01000c000001a00060000400000102", OK, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    PDU__PFCP pdu;
    const Decoded d = decode_with(PDU__PFCP_decoder, pdu, r.wire);
    EXPECT_EQ(d.result, r.result);
    if (r.result == OK) {
      EXPECT_EQ(d.rest, r.rest);
    }
  }
  PDU__PFCP priority = dec__PDU__PFCP(o("5e01000c000001a00060000400000102"));
  EXPECT_EQ((int)priority.version(), 2);
  EXPECT_EQ(text(priority.mp()), "'1'B");
  EXPECT_EQ(text(priority.spare()), "'111'B");
  EXPECT_EQ(text(priority.mp__or__spare()), "'1010'B");
  EXPECT_EQ(encoded(priority), "5e01000c000001a00060000400000102");
}

// A message whose body is too long for the 16-bit length is refused and writes nothing.
TEST_F(PfcpMessage, BodyTooLongForTheLength) {
  const std::string body(65532, '\x5a');
  PDU__PFCP pdu = header(1);
  pdu.message__type() = 99;
  pdu.message__body().dummy() = OCTETSTRING(65531, (const unsigned char*)body.data());
  const std::string longest = fixture::hex(enc__PDU__PFCP(pdu));
  EXPECT_EQ(longest.size(), 2u * (65535 + 4));
  EXPECT_EQ(longest.substr(0, 8), "2063ffff");

  pdu.message__body().dummy() = OCTETSTRING(65532, (const unsigned char*)body.data());
  EXPECT_EQ(fixture::ttcn_error([&] { enc__PDU__PFCP(pdu); }),
            "While RAW-encoding type '@PFCP_Types.PDU_PFCP': The message of 65536 octets after its length field "
            "does not fit that field (at most 65535).");
  fixture::CodecErrorsAsWarnings warnings;
  TTCN_EncDec::clear_error();
  EXPECT_EQ(encode_with(PDU__PFCP_encoder, pdu), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_LEN_ERR);

  // With a SEID the header takes 8 octets more of the length.
  pdu.seid() = o(SEID);
  pdu.message__body().dummy() = OCTETSTRING(65524, (const unsigned char*)body.data());
  TTCN_EncDec::clear_error();
  EXPECT_EQ(encode_with(PDU__PFCP_encoder, pdu), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_LEN_ERR);
}

// The codec functions: the error behaviour they code under, the report of octets left after a
// message, and the backtracking decoder's answer, which leaves the behaviour it found.
TEST_F(PfcpMessage, CodecFunctions) {
  const std::string heartbeat = "2001000c000001000060000400000102";
  PDU__PFCP pdu = dec__PDU__PFCP(o(heartbeat));
  OCTETSTRING fast;
  enc__PDU__PFCP__fast(pdu, fast);
  EXPECT_EQ(fixture::hex(fast), heartbeat);

  // Octets after the message are reported as extra data, under the runtime's default behaviour
  // for that kind (a warning).
  TTCN_EncDec::clear_error();
  EXPECT_EQ(fixture::hex(enc__PDU__PFCP(dec__PDU__PFCP(o(heartbeat + "aabb")))), heartbeat);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_EXTRA_DATA);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "dec_PDU_PFCP(): Data remained at the end of the stream after successful decoding: 'AABB'O");
  EXPECT_NE(fixture::ttcn_error([&] { dec__PDU__PFCP(o("200100")); })
                .find("Can not decode type '@PFCP_Types.PDU_PFCP', because incomplete message was received"),
            std::string::npos);

  // The backtracking decoder answers instead, and puts back the behaviour it found.
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  PDU__PFCP out;
  EXPECT_EQ((int)dec__PDU__PFCP__backtrack(o("200100"), out), 1);
  EXPECT_EQ((int)dec__PDU__PFCP__backtrack(o(heartbeat + "aabb"), out), 0);
  EXPECT_EQ(TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_INCOMPL_MSG), TTCN_EncDec::EB_ERROR);
  EXPECT_EQ(TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_INVAL_MSG), TTCN_EncDec::EB_IGNORE);
  // So a later decoding in the component fails as it should.
  EXPECT_NE(fixture::ttcn_error([&] {
              Heartbeat__Request body;
              TTCN_Buffer buf(o("0060"));
              body.decode(Heartbeat__Request_descr_, buf, TTCN_EncDec::CT_RAW);
            }),
            "<no error>");
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT);
  EXPECT_EQ(encoded(out), heartbeat);

  // Registered with the module by name when it is pre-initialised.
  module_object.pre_init_module();
  for (const char* name : {"enc_PDU_PFCP", "dec_PDU_PFCP", "enc_PDU_PFCP_fast", "dec_PDU_PFCP_backtrack"})
    EXPECT_NE(module_object.get_function_address_by_name(name), nullptr) << name;
}

// The body union on its own: an alternative asked for by an index the union does not have is
// refused, not taken as success; a body without a mandatory IE takes what it knows and passes
// over the rest, but never octets that are no IEs.
TEST_F(PfcpMessage, BodyUnionRefusesWhatItCannotHold) {
  for (int index : {24, 30, 1000}) {
    SCOPED_TRACE(index);
    PFCP__message__body body;
    TTCN_Buffer buf(o(TIME_STAMP));
    EXPECT_LT(body.RAW_decode(PFCP__message__body_descr_, buf, 64, ORDER_LSB, TRUE, index), 0);
    EXPECT_FALSE(body.is_bound());
  }
  const struct {
    const char* what;
    std::string wire;
    int result;
  } rows[] = {
      {"a PFD management request of octets that are no IEs", message(3, "", 1, "aabbccddaabbccdd"), INCOMPLETE},
      {"a PFD management request with an unknown IE and an IE 58",
       message(3, "", 1, ie(255, "abcd") + APPLICATION_PFDS), OK},
      {"a heartbeat without its time stamp", message(1, "", 1, CAUSE), INCOMPLETE},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    PDU__PFCP pdu;
    EXPECT_EQ(decode_with(PDU__PFCP_decoder, pdu, r.wire).result, r.result);
  }
  const PDU__PFCP pdu = dec__PDU__PFCP(o(message(3, "", 1, ie(255, "abcd") + APPLICATION_PFDS)));
  EXPECT_EQ(pdu.message__body().pfcp__PFD__management__request().application__IDs__PFDs__list()().size_of(), 1);
  EXPECT_EQ(encoded(pdu), message(3, "", 1, APPLICATION_PFDS));
}

}  // namespace
