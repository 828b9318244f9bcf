// Wireshark's RUA dissector reads our RUA PDUs and, through its RANAP dissector, the real RANAP
// messages inside: each cross-checked PDU, encoded by our entry point, must show its procedure,
// every IE id in order and the values named below, with no expert note.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tshark.hh"
#include "rua_message_values.hh"

using namespace rua_test;

namespace {

const std::vector<std::string> kColumns = {
    "rua.RUA_PDU", "rua.procedureCode", "rua.id", "rua.CN_DomainIndicator", "rua.Context_ID",
    "rua.Establishment_Cause", "rua.CSGMembershipStatus", "rua.radioNetwork", "rua.protocol", "rua.misc",
    "rua.iE_ID", "ranap.procedureCode", "ranap.id", "gsm_a.dtap.msg_mm_type", "_ws.expert"};

struct Expected {
  const char* vector;
  int procedure;
  std::map<std::string, std::string> fields;  // rua.id and the values (the procedure code where it
                                              // appears more than once); the others empty
};

TEST(RuaPduWireshark, ReadsOurPdusAndTheRanapInside) {
  if (!fixture::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our RUA messages is not checked";
  const std::string initial_ue_ies = "3,15,58,16,79,86";
  const std::vector<Expected> table = {
      {"pdu-connect", 1,
       {{"rua.id", "7,3,6,4"}, {"rua.CN_DomainIndicator", "0"}, {"rua.Context_ID", "123456"},
        {"rua.Establishment_Cause", "1"}, {"ranap.procedureCode", "19"}, {"ranap.id", initial_ue_ies},
        {"gsm_a.dtap.msg_mm_type", "0x24"}}},
      {"pdu-connect-full", 1,
       {{"rua.id", "7,3,5,6,4,9"}, {"rua.CN_DomainIndicator", "1"}, {"rua.Context_ID", "ffffff"},
        {"rua.Establishment_Cause", "0"}, {"rua.CSGMembershipStatus", "1"}, {"ranap.procedureCode", "19"},
        {"ranap.id", initial_ue_ies}, {"gsm_a.dtap.msg_mm_type", "0x24"}}},
      {"pdu-dt", 2,
       {{"rua.id", "7,3,4"}, {"rua.CN_DomainIndicator", "0"}, {"rua.Context_ID", "123456"},
        {"ranap.procedureCode", "20"}, {"ranap.id", "16,59"}, {"gsm_a.dtap.msg_mm_type", "0x1b"}}},
      {"pdu-disc-ranap", 3,
       {{"rua.id", "7,3,1,4"}, {"rua.CN_DomainIndicator", "0"}, {"rua.Context_ID", "123456"},
        {"rua.radioNetwork", "0"}, {"ranap.procedureCode", "1"}}},
      {"pdu-disc", 3,
       {{"rua.id", "7,3,1"}, {"rua.CN_DomainIndicator", "1"}, {"rua.Context_ID", "000001"},
        {"rua.radioNetwork", "2"}}},
      {"pdu-clt-reset", 4, {{"rua.id", "4"}, {"ranap.procedureCode", "9"}, {"ranap.id", "4,3"}}},
      {"pdu-ei", 5, {{"rua.id", "1"}, {"rua.protocol", "0"}}},
      // The diagnostics name the procedure once more.
      {"pdu-ei-diagnostics", 5,
       {{"rua.id", "1,2"}, {"rua.misc", "3"}, {"rua.procedureCode", "5,2"}, {"rua.iE_ID", "4,9"}}},
  };
  std::map<std::string, Case> cases = pdu_cases();
  std::vector<std::string> pdus;
  for (const Expected& e : table) {
    const OCTETSTRING encoded = fixture::octets(cases.at(e.vector).encode());
    pdus.push_back(std::string((const char*)(const unsigned char*)encoded, encoded.lengthof()));
  }

  const fixture::TsharkReading tshark =
      fixture::read_fields(pdus, fixture::LINK_USER0, kColumns, fixture::user_dlt("rua"));
  ASSERT_EQ(tshark.status, 0) << tshark.errors;
  ASSERT_EQ(tshark.rows.size(), table.size()) << "tshark read another number of packets than written";
  for (size_t n = 0; n < table.size(); ++n) {
    const Expected& e = table[n];
    SCOPED_TRACE(e.vector);
    std::map<std::string, std::string> want = e.fields;
    want["rua.RUA_PDU"] = "0";
    want.emplace("rua.procedureCode", std::to_string(e.procedure));
    fixture::expect_fields(tshark.rows[n], kColumns, want);
  }
}

}  // namespace
