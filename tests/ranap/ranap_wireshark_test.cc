// Wireshark's RANAP dissector reads the messages we encode: each cross-checked message, encoded
// by our entry point and put in a complete RANAP-PDU (the envelope written here with our PER
// primitives: the outcome kind, the procedure code, its criticality and the message as an open
// type), must show its kind, procedure, every IE id in order and the values named below, and
// raise no expert note (but one the table names) nor a malformed-packet mark (NAS PDUs inside
// are dissected too).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tshark.hh"
#include "per/per_number.hh"
#include "per/per_opentype.hh"
#include "ranap_test_support.hh"

using namespace ranap_test;

namespace {

constexpr int ALIGNED = 1;
enum Kind { INITIATING = 0, SUCCESSFUL = 1, OUTCOME = 3 };

// RANAP-PDU { <kind> { procedureCode, criticality, value: the message's octets } }.
std::string pdu(int kind, int procedure, int criticality, const std::string& message_hex) {
  TTCN_Buffer out, value(fixture::octets(message_hex));
  PER_put_bit(out, false);  // RANAP-PDU's extension bit
  PER_encode_int(out, kind, 2);
  per::put_constrained(out, procedure, 255);
  PER_encode_int(out, criticality, 2);
  PER_encode_opentype(out, value, ALIGNED);
  return std::string((const char*)out.get_data(), out.get_len());
}

const std::vector<std::string> kColumns = {
    "ranap.RANAP_PDU", "ranap.procedureCode", "ranap.id", "ranap.rAB_ID", "ranap.transportLayerAddress",
    "ranap.bindingID", "ranap.gTP_TEI", "ranap.trafficClass", "ranap.radioNetwork", "ranap.nAS", "ranap.misc",
    "ranap.radioNetworkExtension", "ranap.CN_DomainIndicator", "ranap.rNC_ID", "ranap.tMSI", "ranap.p_TMSI",
    "ranap.iMSI", "ranap.SAPI", "ranap.IuSignallingConnectionIdentifier", "ranap.NAS_PDU", "_ws.expert",
    "_ws.malformed"};

struct Expected {
  const char* vector;
  Kind kind;
  int procedure;
  int criticality;  // 0 reject, 1 ignore: the procedure's
  std::map<std::string, std::string> fields;  // without the "ranap." prefix (but _ws. ones); the others empty
};

std::string long_nas_hex() {
  std::string hex = "0532439680";
  for (int i = 0; i < 149; ++i) hex += "5a";
  return hex;
}

TEST(RanapWireshark, ReadsEveryMessageWeEncode) {
  if (!fixture::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our RANAP messages is not checked";
  const std::string imsi_hex = "62021032547698f8";
  const std::vector<Expected> table = {
      {"rab-ass-req-cs", INITIATING, 0, 0,
       {{"id", "54,53"}, {"rAB_ID", "17"}, {"transportLayerAddress", "0a090807"}, {"bindingID", "04d20000"},
        {"trafficClass", "0"}}},
      {"rab-ass-req-ps", INITIATING, 0, 0,
       {{"id", "54,53"}, {"rAB_ID", "17"}, {"transportLayerAddress", "0a090807"}, {"gTP_TEI", "0x01020304"},
        {"trafficClass", "3"}}},
      {"rab-ass-req-ipv6", INITIATING, 0, 0,
       {{"id", "54,53"}, {"rAB_ID", "18"}, {"transportLayerAddress", "20010db8000000000000000000000000"},
        {"gTP_TEI", "0x01020304"}, {"trafficClass", "3"}}},
      {"rab-ass-req-release", INITIATING, 0, 0,
       {{"id", "41,40,40"}, {"rAB_ID", "17,18"}, {"nAS", "83"}, {"radioNetwork", "46"}}},
      {"rab-ass-resp-tla", OUTCOME, 0, 0,
       {{"id", "52,51"}, {"rAB_ID", "17"}, {"transportLayerAddress", "0a090807"}, {"bindingID", "04d20000"}}},
      {"rab-ass-resp-no-tla", OUTCOME, 0, 0, {{"id", "52,51"}, {"rAB_ID", "17"}}},
      // The diagnostics name the procedure once more.
      {"rab-ass-resp-released-failed", OUTCOME, 0, 0,
       {{"id", "43,42,35,34,9"}, {"rAB_ID", "17,18"}, {"radioNetwork", "46"}, {"procedureCode", "0,0"}}},
      {"rab-ass-resp-released-volumes", OUTCOME, 0, 0, {{"id", "43,42"}, {"rAB_ID", "17"}}},
      {"iu-release-command", INITIATING, 1, 0, {{"id", "4"}, {"nAS", "83"}}},
      {"iu-release-complete", SUCCESSFUL, 1, 0, {}},
      {"iu-release-request", INITIATING, 11, 1, {{"id", "4"}, {"radioNetwork", "40"}}},
      {"iu-release-request-cause-extension", INITIATING, 11, 1, {{"id", "4"}, {"radioNetworkExtension", "300"}}},
      {"reset", INITIATING, 9, 0, {{"id", "4,3"}, {"misc", "113"}, {"CN_DomainIndicator", "0"}}},
      {"reset-global-rnc", INITIATING, 9, 0,
       {{"id", "4,3,86"}, {"misc", "113"}, {"CN_DomainIndicator", "1"}, {"rNC_ID", "23"}}},
      {"reset-ack", SUCCESSFUL, 9, 0, {{"id", "3"}, {"CN_DomainIndicator", "0"}}},
      {"reset-ack-global-rnc", SUCCESSFUL, 9, 0, {{"id", "3,86"}, {"CN_DomainIndicator", "1"}, {"rNC_ID", "23"}}},
      {"paging-imsi", INITIATING, 14, 1, {{"id", "3,23"}, {"CN_DomainIndicator", "0"}, {"iMSI", imsi_hex}}},
      {"paging-tmsi-lai", INITIATING, 14, 1,
       {{"id", "3,23,64,21"}, {"CN_DomainIndicator", "0"}, {"iMSI", imsi_hex}, {"tMSI", "12c00001"}}},
      {"paging-ptmsi-rai", INITIATING, 14, 1,
       {{"id", "3,23,64,21"}, {"CN_DomainIndicator", "1"}, {"iMSI", imsi_hex}, {"p_TMSI", "c1020304"}}},
      {"common-id", INITIATING, 15, 1, {{"id", "23"}, {"iMSI", imsi_hex}}},
      {"initial-ue-cs", INITIATING, 19, 1,
       {{"id", "3,15,58,16,79,86"}, {"CN_DomainIndicator", "0"}, {"rNC_ID", "23"},
        {"IuSignallingConnectionIdentifier", "000001"}, {"NAS_PDU", "05087062f210abcd57082926102143658789"}}},
      {"initial-ue-ps", INITIATING, 19, 1,
       {{"id", "3,15,55,58,16,79,86"}, {"CN_DomainIndicator", "1"}, {"rNC_ID", "23"},
        {"IuSignallingConnectionIdentifier", "abcdef"},
        {"NAS_PDU", "080102e5e0010a0008292610214365878962f210abcd0503113100"}}},
      {"direct-transfer", INITIATING, 20, 1, {{"id", "16"}, {"NAS_PDU", "0521"}}},
      {"direct-transfer-long", INITIATING, 20, 1,
       {{"id", "16,15,55,58,59"}, {"SAPI", "0"}, {"NAS_PDU", long_nas_hex()}}},
      // A Cause of a later release's alternative, which we keep and send on as it came: Wireshark
      // does not know it either and notes it by its index, and the IEs after it still read.
      {"tolerate-reset-cause-later", INITIATING, 9, 0,
       {{"id", "4,3"}, {"CN_DomainIndicator", "1"}, {"_ws.expert", "Expert Info (Note/Undecoded): Choice no. 1 in extension"}}},
  };
  std::map<std::string, Case> all = cases();
  std::map<std::string, std::string> received;  // what we only decode, sent on as it came
  for (const PerVector& v : load_vectors()) received[v.name] = v.hex;
  std::vector<std::string> pdus;
  for (const Expected& e : table) {
    const Case& c = all.at(e.vector);
    pdus.push_back(pdu(e.kind, e.procedure, e.criticality, c.encode ? c.encode() : received.at(e.vector)));
  }

  const fixture::TsharkReading tshark =
      fixture::read_fields(pdus, fixture::LINK_USER0, kColumns, fixture::user_dlt("ranap"));
  ASSERT_EQ(tshark.status, 0) << tshark.errors;
  ASSERT_EQ(tshark.rows.size(), table.size()) << "tshark read another number of packets than written";
  for (size_t n = 0; n < table.size(); ++n) {
    const Expected& e = table[n];
    SCOPED_TRACE(e.vector);
    std::map<std::string, std::string> want;
    for (const auto& [field, value] : e.fields) want[field.rfind("_ws.", 0) == 0 ? field : "ranap." + field] = value;
    want["ranap.RANAP_PDU"] = std::to_string(e.kind);
    want.emplace("ranap.procedureCode", std::to_string(e.procedure));
    fixture::expect_fields(tshark.rows[n], kColumns, want);
  }
}

}  // namespace
