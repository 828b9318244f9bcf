// The fixture gateway's hand-written octets: Wireshark reads its HNBRegisterAccept and its answer
// to a RUA Connect as HNBAP and RUA with the procedure, IE ids and values meant and no expert
// note; and the peer's reader takes back what it writes and nothing cut off or extended.
#include "iuh_wire.hh"

#include "tshark.hh"

#include <gtest/gtest.h>


#include <string>
#include <vector>

using namespace iuh_wire;

namespace {

// A RUA Connect: CS domain, context 0x000102, normal call, a RANAP message of four octets.
Pdu connect() {
  return {INITIATING, RUA_CONNECT, IGNORE,
          {{RUA_ID_CN_DOMAIN, REJECT, std::string(1, '\0')},
           {RUA_ID_CONTEXT_ID, REJECT, std::string("\x00\x01\x02", 3)},
           {6, REJECT, std::string(1, '\x40')},  // Establishment-Cause: normal-call
           {RUA_ID_RANAP_MESSAGE, REJECT, std::string("\x04\x00\x11\x22\x33", 5)}}};
}

// tshark's reading of one packet per PDU, the fields separated by '|', one line per packet.
std::vector<std::string> tshark_lines(const std::string& dissector, const std::vector<std::string>& pdus,
                                      const std::vector<std::string>& fields) {
  // The RANAP message inside the RUA PDU is the tests' own filler, not RANAP: left unread.
  const fixture::TsharkReading tshark =
      fixture::read_fields(pdus, fixture::LINK_USER0, fields, "--disable-protocol ranap " + fixture::user_dlt(dissector));
  EXPECT_EQ(tshark.status, 0) << tshark.errors;
  std::vector<std::string> lines;
  for (const std::vector<std::string>& row : tshark.rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) line += (c ? "|" : "") + row[c];
    lines.push_back(line);
  }
  return lines;
}

TEST(IuhWire, WiresharkReadsTheGatewaysAnswers) {
  if (!fixture::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of the fixture gateway's octets is not checked";
  EXPECT_EQ(tshark_lines("hnbap", {hnb_register_accept(23)},
                         {"hnbap.HNBAP_PDU", "hnbap.procedureCode", "hnbap.id", "hnbap.RNC_ID", "_ws.expert"}),
            std::vector<std::string>{"1|1|14|23|"});
  const std::string answer = rua_answer_to_connect(connect());
  EXPECT_EQ(tshark_lines("rua", {encode(connect()), answer},
                         {"rua.RUA_PDU", "rua.procedureCode", "rua.id", "rua.Context_ID", "_ws.expert"}),
            (std::vector<std::string>{"0|1|7,3,6,4|000102|", "0|2|7,3,4|000102|"}));
}

TEST(IuhWire, ReadsBackWhatItWritesAndNothingElse) {
  const std::string octets = encode(connect());
  Pdu back;
  ASSERT_TRUE(decode(octets, back));
  EXPECT_EQ(back.procedure, RUA_CONNECT);
  EXPECT_EQ(back.criticality, IGNORE);
  ASSERT_EQ(back.ies.size(), 4u);
  EXPECT_EQ(back.ies[3].value, connect().ies[3].value);
  for (size_t cut = 0; cut < octets.size(); ++cut) EXPECT_FALSE(decode(octets.substr(0, cut), back)) << cut;
  const struct {
    const char* what;
    std::string octets;
  } refused[] = {
      {"octets after the PDU", octets + '\0'},
      {"the CHOICE's extension bit", std::string(1, '\x80') + octets.substr(1)},
      {"the message's extension bit", octets.substr(0, 4) + '\x80' + octets.substr(5)},
  };
  for (const auto& r : refused) EXPECT_FALSE(decode(r.octets, back)) << r.what;
  // No answer to a Connect that names no context.
  Pdu partial = connect();
  partial.ies.erase(partial.ies.begin() + 1);
  EXPECT_EQ(rua_answer_to_connect(partial), "");
}

}  // namespace
