// Wireshark's HNBAP dissector reads our HNB and UE registration messages: each cross-checked
// message value, encoded by our entry point and put in a complete HNBAP-PDU (the envelope written
// here with our PER primitives), must show its procedure, every IE and extension id in order and
// the values named below, with no expert note. So must every whole PDU our HNBAP_PDU encodes.
#include <gtest/gtest.h>


#include <map>
#include <string>
#include <vector>

#include "tshark.hh"
#include "hnbap_vectors.hh"
#include "per/per_length.hh"
#include "per/per_number.hh"
#include "per/per_opentype.hh"

using namespace hnbap_test;

namespace {

// Collects PDUs as raw octets in table order, has tshark read them all in one run, and compares
// row n with table entry n. The first test wraps bare messages from message_cases() with pdu(),
// while the second takes whole PDUs from pdu_cases() as they are. The link between a row and its
// expectation is position alone, so both tests compare the row count before they index. Without
// tshark on the PATH they are skipped, not failed.
constexpr int ALIGNED = 1;

// HNBAP-PDU { <outcome> { procedureCode, criticality reject, value: the message's octets } }.
std::string pdu(int outcome, int procedure, const std::string& message_hex) {
  // Writes the envelope field by field, and the order of the calls is the order on the wire. For
  // outcome 1 and procedure 3, aligned PER gives 20 03 00: the extension bit 0, the choice 01 and
  // padding, then the code in its own octet, then the criticality bits 00 and padding. The open
  // type with its length follows.
  const OCTETSTRING message = fixture::octets(message_hex);
  TTCN_Buffer out, value(message);
  PER_put_bit(out, false);          // HNBAP-PDU's extension bit
  PER_encode_int(out, outcome, 2);  // initiating, successful or unsuccessful
  // The upper bound 255 makes this a one-octet field, which aligned PER starts on an octet
  // boundary.
  per::put_constrained(out, procedure, 255);
  PER_encode_int(out, 0, 2);
  PER_encode_opentype(out, value, ALIGNED);
  // The length is passed explicitly because a PDU contains zero octets, at which a string built
  // from the pointer alone would end.
  return std::string((const char*)out.get_data(), out.get_len());
}

// The same list goes to read_fields and expect_fields, so a row's cells and their names stay in
// step. No table entry names _ws.expert, which is how an expert note becomes a mismatch.
const std::vector<std::string> kColumns = {"hnbap.HNBAP_PDU", "hnbap.procedureCode", "hnbap.id",
                                           "hnbap.RNC_ID", "hnbap.BackoffTimer", "hnbap.MuxPortNumber",
                                           "hnbap.Registration_Cause", "hnbap.CSGMembershipStatus", "_ws.expert"};

// Outcome and procedure serve twice: pdu() writes them into the envelope, and the comparison
// expects tshark to show them again.
struct Expected {
  const char* vector;
  int outcome;  // 0 initiating, 1 successful, 2 unsuccessful
  int procedure;
  std::map<std::string, std::string> fields;  // hnbap.id and the values (the procedure code where it
                                              // appears more than once); the others empty
};

TEST(HnbapMessagesWireshark, ReadsOurRegistrationMessages) {
  if (!fixture::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our HNBAP messages is not checked";
  // The ids are the IEs in order, then the extensions. The extended request thus lists seven IEs
  // and then 20,18,30,29, without 15, as it is built without the CSG id.
  const std::vector<Expected> table = {
      {"msg-hnbreg-req", 0, 1, {{"hnbap.id", "3,8,9,11,6,7,10,15"}}},
      {"msg-hnbreg-req-extended", 0, 1, {{"hnbap.id", "3,8,9,11,6,7,10,20,18,30,29"}}},
      {"msg-hnbreg-accept", 1, 1, {{"hnbap.id", "14"}, {"hnbap.RNC_ID", "23"}}},
      {"msg-hnbreg-accept-extended", 1, 1,
       {{"hnbap.id", "14,19,29"}, {"hnbap.RNC_ID", "65535"}, {"hnbap.MuxPortNumber", "1024"}}},
      {"msg-hnbreg-reject", 2, 1, {{"hnbap.id", "1,16"}, {"hnbap.BackoffTimer", "60"}}},
      // The diagnostics name the procedure once more.
      {"msg-hnbreg-reject-diagnostics", 2, 1, {{"hnbap.id", "1,2"}, {"hnbap.procedureCode", "1,1"}}},
      {"msg-hnbdereg-backoff", 0, 2, {{"hnbap.id", "16"}, {"hnbap.BackoffTimer", "3600"}}},
      {"msg-hnbdereg", 0, 2, {{"hnbap.id", "1,16"}, {"hnbap.BackoffTimer", "0"}}},
      {"msg-uereg-req", 0, 3, {{"hnbap.id", "5,12,13"}, {"hnbap.Registration_Cause", "1"}}},
      {"msg-uereg-accept", 1, 3, {{"hnbap.id", "5,4"}}},
      {"msg-uereg-accept-member", 1, 3, {{"hnbap.id", "5,4,21"}, {"hnbap.CSGMembershipStatus", "0"}}},
      {"msg-uereg-reject", 2, 3, {{"hnbap.id", "5,1"}}},
      {"msg-uereg-reject-diagnostics", 2, 3, {{"hnbap.id", "5,1,2"}, {"hnbap.procedureCode", "3,3"}}},
      {"msg-uedereg", 0, 4, {{"hnbap.id", "4,1"}}},
  };
  std::map<std::string, Case> cases = message_cases();
  std::vector<std::string> pdus;
  // at() throws for a name that message_cases() does not have, so a mistyped vector fails the test
  // instead of adding an empty case.
  for (const Expected& e : table) pdus.push_back(pdu(e.outcome, e.procedure, cases.at(e.vector).encode()));

  // The user link type has no protocol of its own, so the user_dlt setting tells tshark to read
  // its packets as HNBAP.
  const fixture::TsharkReading tshark =
      fixture::read_fields(pdus, fixture::LINK_USER0, kColumns, fixture::user_dlt("hnbap"));
  ASSERT_EQ(tshark.status, 0) << tshark.errors;
  ASSERT_EQ(tshark.rows.size(), table.size()) << "tshark read another number of packets than written";
  for (size_t n = 0; n < table.size(); ++n) {
    const Expected& e = table[n];
    SCOPED_TRACE(e.vector);
    std::map<std::string, std::string> want = e.fields;
    want["hnbap.HNBAP_PDU"] = std::to_string(e.outcome);
    // emplace leaves an existing entry alone. A diagnostics row keeps its own "1,1", while
    // msg-hnbreg-accept, which names no code, gets "1". Plain assignment would overwrite the
    // doubled codes.
    want.emplace("hnbap.procedureCode", std::to_string(e.procedure));
    fixture::expect_fields(tshark.rows[n], kColumns, want);
  }
}

// Every PDU of the cross-checked PDU vectors as our HNBAP_PDU encoder writes it, with its message
// chosen by the procedure code: tshark shows the outcome kind, the procedure, the IE ids and the
// values below, and no expert note. (A private message is never sent.)
TEST(HnbapMessagesWireshark, ReadsEveryPduWeEncode) {
  if (!fixture::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our HNBAP PDUs is not checked";
  // These columns differ from kColumns: they add the context id, the cause alternatives and
  // others, but leave out the back-off timer. Id 16 in the reject and de-register rows is
  // therefore checked by its id, not by its value.
  const std::vector<std::string> columns = {
      "hnbap.HNBAP_PDU",    "hnbap.procedureCode", "hnbap.id",      "hnbap.Context_ID",
      "hnbap.CSGMembershipStatus", "hnbap.rAB_ID",  "hnbap.Update_cause", "hnbap.radioNetwork",
      "hnbap.transport",    "hnbap.protocol",      "hnbap.misc",    "hnbap.psc",
      "hnbap.hNB_Cell_Access_Mode", "hnbap.RNC_ID", "_ws.expert"};
  // Unlike the first table, each row states the outcome and procedure itself, and nothing is
  // filled in later. In pdu-error-ind-diagnostics, "5,9" is the envelope's code 5 followed by the
  // 9 inside the diagnostics.
  const std::vector<std::pair<std::string, std::map<std::string, std::string>>> table = {
      {"pdu-hnbreg-req", {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "1"}, {"hnbap.id", "3,8,9,11,6,7,10,15"}}},
      {"pdu-hnbreg-accept",
       {{"hnbap.HNBAP_PDU", "1"}, {"hnbap.procedureCode", "1"}, {"hnbap.id", "14"}, {"hnbap.RNC_ID", "0"}}},
      {"pdu-hnbreg-reject",
       {{"hnbap.HNBAP_PDU", "2"}, {"hnbap.procedureCode", "1"}, {"hnbap.id", "1,16"}, {"hnbap.radioNetwork", "0"}}},
      {"pdu-hnbdereg",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "2"}, {"hnbap.id", "1,16"}, {"hnbap.misc", "2"}}},
      {"pdu-uereg-req", {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "3"}, {"hnbap.id", "5,12,13"}}},
      {"pdu-uereg-accept",
       {{"hnbap.HNBAP_PDU", "1"}, {"hnbap.procedureCode", "3"}, {"hnbap.id", "5,4"}, {"hnbap.Context_ID", "abcdef"}}},
      {"pdu-uereg-reject",
       {{"hnbap.HNBAP_PDU", "2"}, {"hnbap.procedureCode", "3"}, {"hnbap.id", "5,1"}, {"hnbap.radioNetwork", "6"}}},
      {"pdu-uedereg",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "4"}, {"hnbap.id", "4,1"}, {"hnbap.Context_ID", "abcdef"},
        {"hnbap.radioNetwork", "11"}}},
      {"pdu-error-ind",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "5"}, {"hnbap.id", "1"}, {"hnbap.protocol", "0"}}},
      // The diagnostics name the procedure once more.
      {"pdu-error-ind-diagnostics",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "5,9"}, {"hnbap.id", "1,2"}, {"hnbap.misc", "3"}}},
      {"pdu-csg-member",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "7"}, {"hnbap.id", "4,21"}, {"hnbap.Context_ID", "abcdef"},
        {"hnbap.CSGMembershipStatus", "0"}}},
      {"pdu-csg-non-member",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "7"}, {"hnbap.id", "4,21"}, {"hnbap.Context_ID", "abcdef"},
        {"hnbap.CSGMembershipStatus", "1"}}},
      {"pdu-tnl-req",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "9"}, {"hnbap.id", "4,22,26"},
        {"hnbap.Context_ID", "abcdef"}, {"hnbap.rAB_ID", "a5"}, {"hnbap.Update_cause", "0"}}},
      {"pdu-tnl-resp",
       {{"hnbap.HNBAP_PDU", "1"}, {"hnbap.procedureCode", "9"}, {"hnbap.id", "4"}, {"hnbap.Context_ID", "abcdef"}}},
      {"pdu-tnl-fail",
       {{"hnbap.HNBAP_PDU", "2"}, {"hnbap.procedureCode", "9"}, {"hnbap.id", "4,1"}, {"hnbap.Context_ID", "abcdef"},
        {"hnbap.transport", "0"}}},
      {"pdu-tnl-fail-diagnostics",
       {{"hnbap.HNBAP_PDU", "2"}, {"hnbap.procedureCode", "9,9"}, {"hnbap.id", "4,1,2"},
        {"hnbap.Context_ID", "abcdef"}, {"hnbap.radioNetwork", "10"}}},
      {"pdu-config-req", {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "10"}, {"hnbap.id", "28"}}},
      {"pdu-config-resp",
       {{"hnbap.HNBAP_PDU", "1"}, {"hnbap.procedureCode", "10"}, {"hnbap.id", "27"}, {"hnbap.radioNetwork", "10"},
        {"hnbap.psc", "ff80"}, {"hnbap.hNB_Cell_Access_Mode", "2"}}},
      {"pdu-relocation",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "11"}, {"hnbap.id", "4"}, {"hnbap.Context_ID", "00002a"}}},
      {"pdu-open-fragmented",
       {{"hnbap.HNBAP_PDU", "0"}, {"hnbap.procedureCode", "1"}, {"hnbap.id", [] {
          // The lambda is called on the spot to spell out 70 ids: the first 3, then 69 times ",3"
          // for k from 1 to 69.
          std::string ids = "3";
          for (int k = 1; k < 70; ++k) ids += ",3";
          return ids;
        }()}}},
  };
  std::map<std::string, Case> cases = pdu_cases();
  std::vector<std::string> pdus;
  for (const auto& [vector, fields] : table) {
    const std::string encoded = cases.at(vector).encode();
    // A refused value encodes to an empty string. Stopping here names the vector at fault, before
    // an empty packet could reach tshark.
    ASSERT_FALSE(encoded.empty()) << vector;
    const OCTETSTRING octets = fixture::octets(encoded);
    // The octets already form a whole PDU, so pdu() is not used. The length is given because the
    // data may hold zero octets.
    pdus.emplace_back((const char*)(const unsigned char*)octets, octets.lengthof());
  }

  const fixture::TsharkReading tshark =
      fixture::read_fields(pdus, fixture::LINK_USER0, columns, fixture::user_dlt("hnbap"));
  ASSERT_EQ(tshark.status, 0) << tshark.errors;
  // This has to be an ASSERT: with fewer rows than entries, the loop below would index past the
  // end of the rows.
  ASSERT_EQ(tshark.rows.size(), table.size()) << "tshark read another number of packets than written";
  for (size_t n = 0; n < table.size(); ++n) {
    SCOPED_TRACE(table[n].first);
    fixture::expect_fields(tshark.rows[n], columns, table[n].second);
  }
}

}  // namespace
