// The fixture-gateway program as the suite meets it: started with its configuration file, reached
// from another process through that process's own libusrsctp (with threads, UDP-encapsulated,
// as the suite's IP test port is by default), the Iuh side and the STP on the one encapsulation
// port. An MSC's ASP comes up, gets the gateway's Reset, answers it, and the gateway's log says
// the link is connected; it leaves, and the log says so. An HNB's RUA connection runs through
// to that MSC as SCCP and back: the RUA octets come from Erlang's encoder, the SCCP and M3UA
// octets are written out here.
#include "gateway_process.hh"
#include "hex_octets.hh"
#include "sctp_client.hh"
#include "iuh_vectors.hh"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using iu_test::hex_octets;
std::string hex(const std::string& s) { return iu_test::octets_hex(s); }

std::string be(uint32_t v, int octets) {
  std::string out;
  for (int i = octets - 1; i >= 0; --i) out += (char)(v >> (8 * i));
  return out;
}
uint32_t be_at(const std::string& s, size_t at, int octets) {
  uint32_t v = 0;
  for (int i = 0; i < octets; ++i) v = v << 8 | (uint8_t)s[at + (size_t)i];
  return v;
}

// Point codes (ITU 3-8-3) of the default configuration: the gateway 0.1.1, MSC 0 0.2.0; MSC 0's
// routing context.
constexpr uint32_t GATEWAY_PC = 9, MSC0_PC = 16, MSC0_RC = 10;

// M3UA DATA (RFC 4666) from MSC 0 to the gateway: routing context, then the protocol data (OPC,
// DPC, SI 3 = SCCP, NI 2, MP 0, SLS 0) and the SCCP message, padded to four octets.
std::string data_to_gateway(const std::string& sccp) {
  const std::string pd = be(MSC0_PC, 4) + be(GATEWAY_PC, 4) + hex_octets("03020000") + sccp;
  std::string pd_param = be(0x0210, 2) + be((uint32_t)(4 + pd.size()), 2) + pd;
  pd_param.append((4 - pd_param.size() % 4) % 4, '\0');
  const std::string body = be(0x0006, 2) + be(8, 2) + be(MSC0_RC, 4) + pd_param;
  return hex_octets("01000101") + be((uint32_t)(8 + body.size()), 4) + body;
}

// The SCCP message of a DATA from the gateway to MSC 0 on its routing context; an empty string
// (with the failure) for anything else.
std::string sccp_from_gateway(const std::string& m) {
  if (m.size() < 8 || m.compare(0, 4, hex_octets("01000101")) != 0 || be_at(m, 4, 4) != m.size()) {
    ADD_FAILURE() << "not an M3UA DATA: " << hex(m);
    return "";
  }
  bool rc_ok = false;
  std::string sccp;
  for (size_t at = 8; at + 4 <= m.size();) {
    const uint32_t tag = be_at(m, at, 2), length = be_at(m, at + 2, 2);
    if (length < 4 || at + length > m.size()) break;
    const std::string value = m.substr(at + 4, length - 4);
    if (tag == 0x0006 && value.size() == 4) rc_ok = be_at(value, 0, 4) == MSC0_RC;
    if (tag == 0x0210 && value.size() >= 12) {
      EXPECT_EQ(be_at(value, 0, 4), GATEWAY_PC) << "OPC";
      EXPECT_EQ(be_at(value, 4, 4), MSC0_PC) << "DPC";
      EXPECT_EQ((int)(uint8_t)value[8], 3) << "SI: SCCP";
      sccp = value.substr(12);
    }
    at += (length + 3) / 4 * 4;
  }
  EXPECT_TRUE(rc_ok) << "routing context of MSC 0 in " << hex(m);
  EXPECT_FALSE(sccp.empty()) << "no protocol data in " << hex(m);
  return sccp;
}

class StpProcess : public ::testing::Test {
 protected:
  GatewayProcess gw;
  SctpClient msc;  // MSC 0's ASP at the STP

  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(gw.start({"sctp.udp_port=0"}, ::testing::TempDir() + "stp_process_test." + name + ".log"));
    ASSERT_GT(gw.port("encaps"), 0);
  }
  void TearDown() override { EXPECT_EQ(gw.stop(), 0) << "the gateway did not end cleanly"; }

  bool log_says(const std::string& text, int seconds = 5) {
    for (int i = 0; i < seconds * 20; ++i) {
      if (gw.log().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  void to_gateway(const std::string& m3ua) { EXPECT_TRUE(msc.send(3, m3ua)); }
  // The next M3UA message to MSC 0, "" when none comes within 5 s.
  std::string from_gateway() {
    const auto got = msc.receive(5.0);
    if (!got) return "";
    EXPECT_EQ(got->ppid, 3u);
    return got->octets;
  }

  // MSC 0's ASP comes up and goes active; the gateway resets the link and MSC 0 acknowledges.
  void msc0_up() {
    ASSERT_TRUE(msc.connect((uint16_t)gw.port("stp"), (uint16_t)gw.port("encaps")));
    to_gateway(hex_octets("01000301 00000008"));  // ASPUP
    EXPECT_EQ(hex(from_gateway()), "0100030400000008");
    to_gateway(hex_octets("01000401 00000010 00060008 0000000a"));  // ASPAC, routing context 10 (MSC 0)
    EXPECT_EQ(hex(from_gateway()), "0100040300000010000600080000000a");
    EXPECT_EQ(hex(from_gateway()), "0100000100000018000d000800010003000600080000000a");  // NTFY AS-ACTIVE
    // DATA: OPC 0.1.1, DPC 0.2.0, SCCP UDT from SSN 142 to SSN 142 with a RANAP Reset of the CS domain.
    EXPECT_EQ(from_gateway(), hex_octets("01000101 00000044 00060008 0000000a 02100031 00000009 00000010 03020000"
                                        "09 00 03 07 0b 04 43 1000 8e 04 43 0900 8e 11 0009000d00000200044001400003000100"
                                        "000000"));
    // The Reset Acknowledge back: UDT from 0.2.0 to 0.1.1.
    to_gateway(data_to_gateway(hex_octets("09 00 03 07 0b 04 43 0900 8e 04 43 1000 8e 0c 2009000800000100030001 00")));
    ASSERT_TRUE(log_says("msc 0 connected")) << gw.log();
  }
};

TEST_F(StpProcess, AnMscComesUpThroughTheStpAndResets) {
  msc0_up();
  msc.abort();
  EXPECT_TRUE(log_says("msc 0 disconnected")) << gw.log();
}

// Connect with an Initial UE -> CR with the RANAP inside; CC; Direct Transfer <-> DT1 both ways;
// Disconnect with the last RANAP -> DT1 with it, then RLSD; RLC. Then a connection the MSC
// releases: RLSD -> RLC and RUA Disconnect.
TEST_F(StpProcess, AnHnbsRuaConnectionRunsThroughToTheMscAndBack) {
  const auto hnbap = iuh_test::load_vectors(HNBAP_VECTORS), rua = iuh_test::load_vectors(RUA_VECTORS);
  // The RANAP messages inside the RUA vectors, as the MSC must see them.
  const std::string initial_ue = hex_octets("00 13 40 0c 00 00 01 00 10 40 05 04 05 24 01 02"),
                    uplink = hex_octets("00 14 40 08 00 00 01 00 10 40 01 aa"),
                    downlink = hex_octets("00 14 40 08 00 00 01 00 10 40 01 bb"),
                    release_complete = hex_octets("20 01 00 03 00 00 00");
  ASSERT_NE(rua.at("connect-initial-ue").find(initial_ue), std::string::npos);
  ASSERT_NE(rua.at("direct-transfer-up").find(uplink), std::string::npos);
  ASSERT_NE(rua.at("gw-direct-transfer-down").find(downlink), std::string::npos);
  ASSERT_NE(rua.at("disconnect-up").find(release_complete), std::string::npos);

  msc0_up();
  SctpClient hnb;
  ASSERT_TRUE(hnb.connect((uint16_t)gw.port("iuh"), (uint16_t)gw.port("encaps")));
  ASSERT_TRUE(hnb.send(20, hnbap.at("reg-extensions")));
  auto got = hnb.receive();
  ASSERT_TRUE(got) << "no HNB Register Accept";
  EXPECT_EQ(hex(got->octets), hex(hnbap.at("gw-reg-accept")));

  // The gateway's first connection has local reference 1 (octets low first); MSC 0 answers with
  // its own 0x0a0b0c.
  ASSERT_TRUE(hnb.send(19, rua.at("connect-initial-ue")));
  // CR: class 2, called MSC 0 (route on SSN, PC 0.2.0, SSN 142), calling the gateway (0.1.1)
  // and the RANAP as optional parameters.
  EXPECT_EQ(hex(sccp_from_gateway(from_gateway())),
            hex(hex_octets("01 010000 02 02 06 04 43 1000 8e 04 04 43 0900 8e 0f 10") + initial_ue + '\0'));
  to_gateway(data_to_gateway(hex_octets("02 010000 0c0b0a 02 00")));  // CC

  ASSERT_TRUE(hnb.send(19, rua.at("direct-transfer-up")));
  EXPECT_EQ(hex(sccp_from_gateway(from_gateway())), hex(hex_octets("06 0c0b0a 00 01 0c") + uplink));
  to_gateway(data_to_gateway(hex_octets("06 010000 00 01 0c") + downlink));
  got = hnb.receive();
  ASSERT_TRUE(got) << "no RUA Direct Transfer";
  EXPECT_EQ(got->ppid, 19u);
  EXPECT_EQ(hex(got->octets), hex(rua.at("gw-direct-transfer-down")));

  ASSERT_TRUE(hnb.send(19, rua.at("disconnect-up")));
  EXPECT_EQ(hex(sccp_from_gateway(from_gateway())), hex(hex_octets("06 0c0b0a 00 01 07") + release_complete));
  // RLSD, cause end user originated.
  EXPECT_EQ(hex(sccp_from_gateway(from_gateway())), "040c0b0a0100000000");
  to_gateway(data_to_gateway(hex_octets("05 010000 0c0b0a")));  // RLC
  EXPECT_TRUE(log_says("connection 000001: RLC, released")) << gw.log();

  // The same context again (reference 2); this time MSC 0 releases: RLC back, and the HNB hears
  // a RUA Disconnect with the cause radioNetwork normal.
  ASSERT_TRUE(hnb.send(19, rua.at("connect-initial-ue")));
  EXPECT_EQ(hex(sccp_from_gateway(from_gateway())),
            hex(hex_octets("01 020000 02 02 06 04 43 1000 8e 04 04 43 0900 8e 0f 10") + initial_ue + '\0'));
  to_gateway(data_to_gateway(hex_octets("02 020000 0d0b0a 02 00")));  // CC
  to_gateway(data_to_gateway(hex_octets("04 020000 0d0b0a 00 00")));  // RLSD
  EXPECT_EQ(hex(sccp_from_gateway(from_gateway())), "050d0b0a020000");  // RLC
  got = hnb.receive();
  ASSERT_TRUE(got) << "no RUA Disconnect";
  EXPECT_EQ(hex(got->octets), hex(rua.at("gw-disconnect-normal")));
}

}  // namespace
