// The gateway's own PFCP octets against tables written by hand from TS 29.244 (header, the IEs
// the CP function writes), what its reader takes from an answer (IEs it does not know passed
// over) and what it refuses: every malformed input a clear error, and no prefix of a good message
// read past its end (the inputs lie in buffers of their exact size, for memcheck).
#include "hex_octets.hh"
#include "pfcp_wire.hh"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace pfcp = gw::pfcp;
using iu_test::hex_octets;
using iu_test::octets_hex;

// The reader on a heap copy of exactly the input's size: a read past it is memcheck's to see.
bool read_exact(const std::string& in, pfcp::Message& m, std::string& error) {
  std::unique_ptr<char[]> copy(new char[in.size() ? in.size() : 1]);
  std::copy(in.begin(), in.end(), copy.get());
  return pfcp::read_message(std::string_view(copy.get(), in.size()), m, error);
}

TEST(PfcpWire, WritesHeaderAndIesAsTheTablesHaveThem) {
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"node message: no S flag, no SEID",
       pfcp::message({pfcp::HEARTBEAT_REQUEST, std::nullopt, 0x123456}, pfcp::ie(pfcp::RECOVERY_TIME_STAMP, pfcp::u32(0xe1020304))),
       "20 01 000c 123456 00 0060 0004 e1020304"},
      {"session message: S flag and SEID; the sequence number keeps 24 bits",
       pfcp::message({pfcp::SESSION_DELETION_REQUEST, 0x0102030405060708ull, 0x1000007}, ""),
       "21 36 000c 0102030405060708 000007 00"},
      {"Node ID IPv4", pfcp::node_id_value({false, hex_octets("7f000002")}), "00 7f000002"},
      {"Node ID FQDN in labels", pfcp::node_id_value({true, "upf.zuvoz.test"}), "02 03757066 057a75766f7a 0474657374"},
      {"F-TEID CHOOSE IPv4", pfcp::fteid_value({true, 0, ""}), "05"},
      {"F-TEID IPv4", pfcp::fteid_value({false, 0xa1b2c3d4, hex_octets("0a000001")}), "01 a1b2c3d4 0a000001"},
      {"F-SEID IPv4", pfcp::fseid_value({0x1122334455667788ull, hex_octets("7f000002")}), "02 1122334455667788 7f000002"},
      {"Outer Header Creation GTP-U/UDP/IPv4", pfcp::outer_header_creation_value(0x01020304, hex_octets("0a010203")),
       "0100 01020304 0a010203"},
      {"grouped IE", pfcp::ie(pfcp::CREATED_PDR, pfcp::ie(pfcp::PDR_ID, pfcp::u16(2))), "0008 0006 0038 0002 0002"},
  };
  for (const Case& c : cases) EXPECT_EQ(octets_hex(c.got), octets_hex(hex_octets(c.want))) << c.what;
}

// A Session Establishment Response as a UPF writes it, with IEs the reader does not know (one of
// them an enterprise IE) before, between and inside the ones it reads.
const std::string ESTABLISHED = hex_octets(
    "21 33 0071 00000000000000aa 000102 00"
    "003c 0011 02 03757066 057a75766f7a 0474657374 00"  // Node ID FQDN with a root label
    "00c8 0002 abcd"                                      // an IE of a type the reader does not take
    "0013 0001 01"                                        // Cause: accepted
    "0039 000d 02 00000000000000bb 7f000006"              // F-SEID
    "0008 0019 0038 0002 0001 8001 0002 0000 0015 0009 01 00000100 7f000005"  // Created PDR 1
    "0008 0013 0015 0009 01 00000200 7f000006 0038 0002 0002");             // Created PDR 2

TEST(PfcpWire, ReadsWhatTheCpFunctionNeedsOfAnAnswer) {
  pfcp::Message m;
  std::string error;
  ASSERT_TRUE(read_exact(ESTABLISHED, m, error)) << error;
  EXPECT_EQ(m.header.type, pfcp::SESSION_ESTABLISHMENT_RESPONSE);
  ASSERT_TRUE(m.header.seid);
  EXPECT_EQ(*m.header.seid, 0xaau);
  EXPECT_EQ(m.header.seq, 0x102u);
  ASSERT_TRUE(m.node_id);
  EXPECT_TRUE(m.node_id->fqdn);
  EXPECT_EQ(m.node_id->value, "upf.zuvoz.test");
  EXPECT_EQ(m.cause, pfcp::REQUEST_ACCEPTED);
  ASSERT_TRUE(m.fseid);
  EXPECT_EQ(m.fseid->seid, 0xbbu);
  EXPECT_EQ(pfcp::ipv4_text(m.fseid->ipv4), "127.0.0.6");
  ASSERT_EQ(m.created_pdrs.size(), 2u);
  EXPECT_EQ(m.created_pdrs[0].pdr_id, 1);
  ASSERT_TRUE(m.created_pdrs[0].local_fteid);
  EXPECT_EQ(m.created_pdrs[0].local_fteid->teid, 0x100u);
  EXPECT_EQ(pfcp::ipv4_text(m.created_pdrs[0].local_fteid->ipv4), "127.0.0.5");
  EXPECT_EQ(m.created_pdrs[1].pdr_id, 2);
  ASSERT_TRUE(m.created_pdrs[1].local_fteid);
  EXPECT_EQ(m.created_pdrs[1].local_fteid->teid, 0x200u);
  EXPECT_FALSE(m.recovery_time_stamp);
}

TEST(PfcpWire, RefusesWhatDoesNotDecodeWithItsReason) {
  struct Case {
    const char* what;
    const char* hex;
    const char* reason;  // a part of the error text
  } cases[] = {
      {"empty", "", "needs 4"},
      {"three octets", "20 01 00", "needs 4"},
      {"version 2", "40 01 0004 000001 00", "version 2"},
      {"length past the datagram", "20 01 0010 000001 00", "runs past the datagram"},
      {"S flag but no room for the SEID", "21 36 0004 000001 00", "no room for the header"},
      {"node message with a SEID", "21 02 000c 0000000000000001 000001 00", "carries a SEID"},
      {"session message without one", "20 37 0004 000001 00", "carries no SEID"},
      {"IE header cut off", "20 02 0006 000001 00 0060", "cut off"},
      {"IE longer than the message", "20 02 000a 000001 00 0060 0004 0000", "runs past its container"},
      {"Cause without its octet", "20 06 0008 000001 00 0013 0000", "one-octet IE has 0"},
      {"Recovery Time Stamp of 3 octets", "20 02 000b 000001 00 0060 0003 000000", "four-octet IE has 3"},
      {"Node ID without a type", "20 06 0008 000001 00 003c 0000", "Node ID has 0"},
      {"Node ID IPv4 of 3 octets", "20 06 000c 000001 00 003c 0004 00 7f0000", "Node ID (IPv4)"},
      {"Node ID FQDN label past its end", "20 06 000c 000001 00 003c 0004 02 05 6162", "does not fit"},
      {"Node ID of type 5", "20 06 000d 000001 00 003c 0005 05 7f000001", "unknown type 5"},
      {"F-SEID V4 without its address", "21 33 0019 0000000000000001 000001 00 0039 0009 02 0000000000000001",
       "F-SEID has 9"},
      {"Created PDR without its PDR ID", "21 33 0019 0000000000000001 000001 00 0008 0009 0015 0005 00 00000001",
       "without its PDR ID"},
      {"Created PDR with a cut F-TEID", "21 33 001b 0000000000000001 000001 00 0008 000b 0038 0002 0001 0015 0001 01",
       "F-TEID has 1"},
      {"Created PDR whose inner IE overruns it", "21 33 0016 0000000000000001 000001 00 0008 0006 0038 0009 0001",
       "Created PDR: IE 56"},
  };
  for (const Case& c : cases) {
    pfcp::Message m;
    std::string error;
    EXPECT_FALSE(read_exact(hex_octets(c.hex), m, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// Every prefix of a good message whose header claims the whole: refused, never read past.
TEST(PfcpWire, EveryCutOfAGoodMessageIsRefused) {
  for (size_t n = 0; n < ESTABLISHED.size(); ++n) {
    pfcp::Message m;
    std::string error;
    EXPECT_FALSE(read_exact(ESTABLISHED.substr(0, n), m, error)) << n << " octets";
    EXPECT_FALSE(error.empty()) << n << " octets";
  }
  // And a body cut with the header's length made to agree: whole where the cut falls between two
  // IEs, else refused by the IE framing.
  const std::vector<size_t> between = {16, 37, 43, 48, 65, 94};
  for (size_t n = 16; n < ESTABLISHED.size(); ++n) {
    std::string cut = ESTABLISHED.substr(0, n);
    cut[2] = static_cast<char>((n - 4) >> 8);
    cut[3] = static_cast<char>((n - 4) & 0xff);
    pfcp::Message m;
    std::string error;
    const bool whole = std::find(between.begin(), between.end(), n) != between.end();
    EXPECT_EQ(read_exact(cut, m, error), whole) << n << " octets: " << error;
  }
}

}  // namespace
