// Wireshark's RUA dissector reads our RUA PDUs and, through its RANAP dissector, the real RANAP
// messages inside: each cross-checked PDU, encoded by our entry point, must show its procedure,
// every IE id in order and the values named below, with no expert note.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "capture.hh"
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
  if (std::system("command -v tshark >/dev/null 2>&1") != 0)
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

  const char* dir = getenv("TTCN_LOG_DIR");
  const std::string path = std::string(dir ? dir : ".") + "/rua_messages_" + std::to_string(getpid()) + ".pcap";
  fixture::write_capture(path, pdus, fixture::LINK_USER0);
  std::string command = "tshark -o 'uat:user_dlts:\"User 0 (DLT=147)\",\"rua\",\"0\",\"\",\"0\",\"\"' -r '" + path +
                        "' -T fields -E separator='|' -E occurrence=a";
  for (const std::string& c : kColumns) command += " -e " + c;
  const fixture::CommandResult tshark = fixture::run_command(command + " 2>/dev/null");
  std::remove(path.c_str());
  ASSERT_EQ(tshark.status, 0);

  std::istringstream lines(tshark.out);
  std::string line;
  for (const Expected& e : table) {
    SCOPED_TRACE(e.vector);
    ASSERT_TRUE((bool)std::getline(lines, line)) << "tshark read fewer packets than written:\n" << tshark.out;
    std::vector<std::string> values;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '|');) values.push_back(cell);
    values.resize(kColumns.size());
    std::map<std::string, std::string> want = e.fields;
    want["rua.RUA_PDU"] = "0";
    want.emplace("rua.procedureCode", std::to_string(e.procedure));
    for (size_t c = 0; c < kColumns.size(); ++c) EXPECT_EQ(values[c], want[kColumns[c]]) << kColumns[c];
  }
  EXPECT_FALSE((bool)std::getline(lines, line)) << "tshark read more packets than written: " << line;
}

}  // namespace
