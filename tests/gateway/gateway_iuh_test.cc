// The fixture gateway's Iuh side: its PER by hand against Erlang's encodings, then the program
// itself over SCTP: registrations and large RUA messages from the independent encoder, a table of
// malformed and unexpected inputs, random mutations of valid PDUs for a bounded time, X35.
#include "gateway_process.hh"
#include "hex_octets.hh"
#include "sctp_client.hh"
#include "iuh_hnbap.hh"
#include "iuh_pdu.hh"
#include "iuh_per.hh"
#include "iuh_rua.hh"
#include "iuh_vectors.hh"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace gw::iuh;

const std::map<std::string, std::string>& hnbap_vectors() {
  static const auto v = iuh_test::load_vectors(HNBAP_VECTORS);
  return v;
}
const std::map<std::string, std::string>& rua_vectors() {
  static const auto v = iuh_test::load_vectors(RUA_VECTORS);
  return v;
}
std::string H(const std::string& name) { return hnbap_vectors().at(name); }
std::string R(const std::string& name) { return rua_vectors().at(name); }

std::string hex(const std::string& s) { return iu_test::octets_hex(s); }
std::string unhex(const std::string& h) { return iu_test::hex_octets(h); }

// --- the octets, without the program --------------------------------------------------------

// What the gateway writes is what Erlang writes, large RANAP messages in 16K fragments included.
TEST(GatewayIuhWire, AnswersEncodeAsErlangDoes) {
  const std::string imsi = unhex("0a0001103254769" "8f0");
  const std::string tmsi_lai = unhex("10c00000010000f1102342");
  const Cause connect_failed{RADIO_NETWORK, rua::CONNECT_FAILED};
  const Envelope unknown{INITIATING, 99, REJECT, ""};
  const std::string big9(70000, '\x09'), big10(32768, '\x0a'), small = "\x01\x02\x03";
  const struct {
    std::string vector, octets;
  } cases[] = {
      {H("gw-reg-accept"), hnbap::hnb_register_accept(23)},
      {H("gw-reg-reject"), hnbap::hnb_register_reject({RADIO_NETWORK, hnbap::RN_UNSPECIFIED})},
      {H("gw-uereg-accept-imsi"), hnbap::ue_register_accept(imsi, 1)},
      {H("gw-uereg-accept-tmsi-lai"), hnbap::ue_register_accept(tmsi_lai, 2)},
      {H("gw-uereg-reject-not-registered"),
       hnbap::ue_register_reject(imsi, {RADIO_NETWORK, hnbap::HNB_NOT_REGISTERED})},
      {H("gw-error-transfer-syntax"), hnbap::error_indication({PROTOCOL, TRANSFER_SYNTAX_ERROR}, nullptr)},
      {H("gw-error-unknown-procedure"), hnbap::error_indication({PROTOCOL, ABSTRACT_SYNTAX_ERROR_REJECT}, &unknown)},
      {R("gw-disconnect-16k"), rua::disconnect(false, 42, connect_failed, nullptr)},
      {R("gw-disconnect-70k"), rua::disconnect(true, 43, connect_failed, nullptr)},
      {R("gw-direct-transfer-70k"), rua::direct_transfer(true, 43, big9)},
      {R("gw-connectionless-32k"), rua::connectionless_transfer(big10)},
      {R("gw-disconnect-normal-ranap"), rua::disconnect(false, 42, {RADIO_NETWORK, rua::NORMAL}, &small)},
      {R("gw-error-transfer-syntax"), rua::error_indication({PROTOCOL, TRANSFER_SYNTAX_ERROR}, nullptr)},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(c.octets), hex(c.vector));
}

// Requests as another encoder writes them: extensions in the message and inside IEs, IEs in
// reversed order, RANAP messages of 16K and 70K octets.
TEST(GatewayIuhWire, ReadsRequestsOfAnotherEncoder) {
  Envelope e;
  Message m;
  std::string why;
  hnbap::Registration r;
  ASSERT_TRUE(decode_envelope(H("reg-extensions"), e, why)) << why;
  ASSERT_TRUE(decode_message(e.message, m, why)) << why;
  EXPECT_EQ(m.extensions.size(), 3u);
  ASSERT_TRUE(hnbap::read_hnb_register(m, r, why)) << why;
  EXPECT_EQ(r.identity, "TTCN3-HNB-0");
  EXPECT_EQ(hex(r.plmn), "00f110");
  EXPECT_EQ(hnbap::mcc(r.plmn) + "-" + hnbap::mnc(r.plmn), "001-01");
  EXPECT_EQ(r.cell_id, 1u);
  EXPECT_EQ(r.lac, 2342);
  EXPECT_EQ(r.rac, 11);
  EXPECT_EQ(r.sac, 55);

  ASSERT_TRUE(decode_envelope(H("reg-reversed"), e, why) && decode_message(e.message, m, why)) << why;
  ASSERT_TRUE(hnbap::read_hnb_register(m, r, why)) << why;
  EXPECT_EQ(r.identity, "TTCN3-HNB-1");
  EXPECT_EQ(r.cell_id, 2u);
  EXPECT_EQ(r.lac, 2343);
  EXPECT_EQ(r.rac, 12);

  // The same with an extension addition of a later release: the message's extension bit, a bit
  // map of one (present) and the addition as an open type, read past.
  std::string later = H("reg-reversed");
  later[3] = (char)(later[3] + 4);
  later[4] = (char)0x80;
  later += unhex("0102abcd");
  ASSERT_TRUE(decode_envelope(later, e, why) && decode_message(e.message, m, why)) << why;
  ASSERT_TRUE(hnbap::read_hnb_register(m, r, why)) << why;
  EXPECT_EQ(r.identity, "TTCN3-HNB-1");

  hnbap::UeIdentity ue;
  ASSERT_TRUE(decode_envelope(H("uereg-imsi-reversed"), e, why) && decode_message(e.message, m, why)) << why;
  ASSERT_TRUE(hnbap::read_ue_identity(find(m.ies, hnbap::ID_UE_IDENTITY)->value, ue, why)) << why;
  EXPECT_EQ(ue.text(), "IMSI 001001234567890");
  ASSERT_TRUE(decode_envelope(H("uereg-tmsi-lai"), e, why) && decode_message(e.message, m, why)) << why;
  ASSERT_TRUE(hnbap::read_ue_identity(find(m.ies, hnbap::ID_UE_IDENTITY)->value, ue, why)) << why;
  EXPECT_EQ(ue.text(), "TMSI 0xc0000001 LAI 001-01-9026");

  for (const auto& [name, size, is_ps] : {std::tuple{"connect-16k", 16384u, false},
                                          std::tuple{"connect-70k-reversed-extension", 70000u, true}}) {
    SCOPED_TRACE(name);
    rua::Transfer t;
    ASSERT_TRUE(decode_envelope(R(name), e, why) && decode_message(e.message, m, why)) << why;
    ASSERT_TRUE(rua::read_transfer(m, t, why)) << why;
    ASSERT_TRUE(t.ranap && t.is_ps && t.context_id);
    EXPECT_EQ(t.ranap->size(), size);
    EXPECT_EQ(*t.is_ps, is_ps);
    EXPECT_EQ(*t.context_id, is_ps ? 43u : 42u);
  }
}

// The MCC and MNC of a PLMN identity, as the StatsD names of HNBs carry them: two and three MNC
// digits.
// The RUA causes the Iu side names by their text; anything else is refused (the unit then sends
// radioNetwork unspecified).
TEST(GatewayIuhWire, RuaCausesFromTheirText) {
  const struct {
    const char* text;
    bool known;
    CauseGroup group;
    int item;
  } rows[] = {
      {"radioNetwork normal", true, RADIO_NETWORK, rua::NORMAL},
      {"radioNetwork connect-failed", true, RADIO_NETWORK, rua::CONNECT_FAILED},
      {"radioNetwork network-release", true, RADIO_NETWORK, rua::NETWORK_RELEASE},
      {"transport unspecified", true, TRANSPORT, 1},
      {"protocol semantic-error", true, PROTOCOL, 4},
      {"misc unspecified", true, MISC, 3},
      {"radioNetwork", false, RADIO_NETWORK, 0},
      {"radioNetwork  normal", false, RADIO_NETWORK, 0},
      {"misc normal", false, RADIO_NETWORK, 0},
      {"", false, RADIO_NETWORK, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    Cause c{MISC, -1};
    EXPECT_EQ(rua::cause_from_text(row.text, c), row.known);
    if (!row.known) continue;
    EXPECT_EQ(c.group, row.group);
    EXPECT_EQ(c.item, row.item);
  }
}

TEST(GatewayIuhWire, PlmnDigits) {
  for (const auto& [plmn, mcc, mnc] : {std::tuple{"00f110", "001", "01"}, std::tuple{"62f220", "262", "02"},
                                       std::tuple{"214365", "123", "564"}}) {
    EXPECT_EQ(hnbap::mcc(unhex(plmn)), mcc) << plmn;
    EXPECT_EQ(hnbap::mnc(unhex(plmn)), mnc) << plmn;
  }
}

// Unconstrained lengths at the edges of their forms, both ways: the last part of a fragmented
// string may be empty, fragments hold up to four blocks of 16K.
TEST(GatewayIuhWire, FragmentedLengths) {
  const struct {
    size_t size;
    std::string head;      // the first length octets
    size_t tail_at;        // where the next length starts
    std::string tail;      // its octets ("": none)
  } cases[] = {{0, "00", 1, ""},           {127, "7f", 128, ""},          {128, "8080", 130, ""},
               {16383, "bfff", 16385, ""}, {16384, "c1", 16385, "00"},    {16385, "c1", 16385, "01"},
               {65536, "c4", 65537, "00"}, {70000, "c4", 65537, "9170"}, {150000, "c4", 65537, "c4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string s(c.size, 'x');
    const std::string w = as_octet_string(s);
    EXPECT_EQ(hex(w.substr(0, c.head.size() / 2)), c.head);
    if (!c.tail.empty()) {
      EXPECT_EQ(hex(w.substr(c.tail_at, c.tail.size() / 2)), c.tail);
    }
    PerReader r(w);
    EXPECT_EQ(r.unconstrained_octets(), s);
    EXPECT_TRUE(r.at_end());
  }
  // A fragment of five blocks and a fragment without its continuation do not decode.
  for (const std::string& bad : {std::string("\xc5") + std::string(5 * 16384, 'x') + '\0',
                                 std::string("\xc1") + std::string(16384, 'x')}) {
    PerReader r(bad);
    r.unconstrained_octets();
    EXPECT_FALSE(r.ok());
  }
}

// --- the program ----------------------------------------------------------------------------------

class GatewayIuh : public ::testing::Test {
 protected:
  GatewayProcess gw;

  void start(std::vector<std::string> args = {}) {
    args.push_back("sctp.udp_port=0");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(gw.start(args, "gateway_iuh_test." + name + ".log"));
  }
  void TearDown() override {
    if (gw.alive()) {
      EXPECT_EQ(gw.stop(), 0) << "SIGTERM should end the gateway cleanly";
    }
  }

  std::unique_ptr<SctpClient> hnb() {
    auto c = std::make_unique<SctpClient>();
    EXPECT_TRUE(c->connect((uint16_t)gw.port("iuh"), (uint16_t)gw.port("encaps")));
    return c;
  }

  // Sends and expects exactly `answer` (PPID and octets) as the next message.
  static void exchange(SctpClient& c, uint32_t ppid, const std::string& request, uint32_t answer_ppid,
                       const std::string& answer) {
    ASSERT_TRUE(c.send(ppid, request));
    const auto got = c.receive();
    ASSERT_TRUE(got) << "no answer";
    EXPECT_EQ(got->ppid, answer_ppid);
    EXPECT_EQ(hex(got->octets), hex(answer));
  }
  static void silence(SctpClient& c, double seconds = 0.3) {
    const auto got = c.receive(seconds);
    EXPECT_FALSE(got) << "unexpected answer " << hex(got ? got->octets : "");
  }
};

TEST_F(GatewayIuh, RegistersHnbsAndUes) {
  start();
  auto a = hnb(), b = hnb(), c = hnb();
  exchange(*a, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  exchange(*b, 20, H("reg-reversed"), 20, H("gw-reg-accept"));
  // The cell of HNB a from another association: rejected with the Cause alone.
  exchange(*c, 20, H("reg-extensions"), 20, H("gw-reg-reject"));
  exchange(*a, 20, H("uereg-imsi-reversed"), 20, H("gw-uereg-accept-imsi"));
  exchange(*a, 20, H("uereg-tmsi-lai"), 20, H("gw-uereg-accept-tmsi-lai"));
  // No HNB registered on c: the UE is rejected and the association stays.
  exchange(*c, 20, H("uereg-imsi-reversed"), 20, H("gw-uereg-reject-not-registered"));
  EXPECT_FALSE(c->ended);
  // A de-registered HNB registers again on the same association; a second register on the same
  // association is accepted too.
  ASSERT_TRUE(a->send(20, H("dereg")));
  silence(*a);
  exchange(*a, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  exchange(*a, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  const std::string log = gw.log();
  EXPECT_NE(log.find("removed: de-registered"), std::string::npos);
  EXPECT_NE(log.find("\"hnb\" instance 0, iuh:established 1, StatsD hnb.001-01-L2342-R11-S55-C1"), std::string::npos);
  EXPECT_NE(log.find("\"hnb\" instance 1, iuh:established 1, StatsD hnb.001-01-L2343-R12-S55-C2"), std::string::npos);
}

// RUA Connects of 16K and 70K octets, each one SCTP message, refused (connect-failed) before the
// HNB registers and, after, while no CN link is connected.
TEST_F(GatewayIuh, RefusesLargeRuaConnectsWithoutCnLink) {
  start();
  auto a = hnb();
  exchange(*a, 19, R("connect-16k"), 19, R("gw-disconnect-16k"));
  exchange(*a, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  exchange(*a, 19, R("connect-16k"), 19, R("gw-disconnect-16k"));
  exchange(*a, 19, R("connect-70k-reversed-extension"), 19, R("gw-disconnect-70k"));
}

// Each input on an association of its own, then a registration on the same association: the
// gateway answers as the table says and serves on.
TEST_F(GatewayIuh, MalformedAndUnexpectedInputs) {
  start();
  const std::string reg = H("reg-extensions");
  const std::string hnbap_error = "00054", none = "-";
  std::string bad_criticality = reg;
  bad_criticality[9] = (char)0xc0;  // the first IE's criticality: 3
  const struct {
    const char* name;
    uint32_t ppid;
    std::string octets;
    std::string answer;  // hex of the answer, its beginning, or "-" for none
  } cases[] = {
      {"garbage", 20, "\xde\xad\xbe\xef", hex(H("gw-error-transfer-syntax"))},
      {"cut after 1 octet", 20, reg.substr(0, 1), hex(H("gw-error-transfer-syntax"))},
      {"cut after 4 octets", 20, reg.substr(0, 4), hex(H("gw-error-transfer-syntax"))},
      {"cut in the middle", 20, reg.substr(0, reg.size() / 2), hex(H("gw-error-transfer-syntax"))},
      {"one octet short", 20, reg.substr(0, reg.size() - 1), hex(H("gw-error-transfer-syntax"))},
      {"an octet too many", 20, reg + '\0', hex(H("gw-error-transfer-syntax"))},
      {"IE criticality out of range", 20, bad_criticality, hnbap_error},
      {"unknown procedure, reject", 20, unhex("0063000300" "0000"), hex(H("gw-error-unknown-procedure"))},
      {"unknown procedure, ignore", 20, unhex("0063400300" "0000"), none},
      {"an outcome the gateway never asked for", 20, H("gw-reg-accept"), hnbap_error},
      {"a five-block length fragment", 20, unhex("000100c5"), hex(H("gw-error-transfer-syntax"))},
      {"HNBAP on the RUA PPID", 19, reg, "00054"},
      {"unknown PPID", 4242, reg, none},
      {"RUA before registration", 19, R("connect-16k"), hex(R("gw-disconnect-16k"))},
      {"RUA garbage", 19, "\xff", hex(R("gw-error-transfer-syntax"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = hnb();
    ASSERT_TRUE(h->send(c.ppid, c.octets));
    const auto got = h->receive(c.answer == none ? 0.3 : 2.0);
    if (c.answer == none) {
      EXPECT_FALSE(got) << hex(got ? got->octets : "");
    } else {
      ASSERT_TRUE(got);
      EXPECT_EQ(hex(got->octets).substr(0, c.answer.size()), c.answer);
    }
    exchange(*h, 20, reg, 20, H("gw-reg-accept"));
    h->abort();
  }
  // An association that aborts right after its register: the next HNB of the cell is served.
  auto gone = hnb();
  ASSERT_TRUE(gone->send(20, reg));
  gone->abort();
  auto next = hnb();
  exchange(*next, 20, reg, 20, H("gw-reg-accept"));
  EXPECT_TRUE(gw.alive());
}

// A message beyond sctp.max_message is dropped whole, parts and all; the association serves on.
TEST_F(GatewayIuh, DropsMessagesBeyondItsLimit) {
  start({"sctp.max_message=20000"});
  auto a = hnb();
  ASSERT_TRUE(a->send(19, R("connect-70k-reversed-extension")));
  silence(*a);
  exchange(*a, 19, R("connect-16k"), 19, R("gw-disconnect-16k"));
  exchange(*a, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  EXPECT_NE(gw.log().find("a message longer than 20000 octets, dropped"), std::string::npos);
}

// Random mutations of valid PDUs for a bounded time: every answer is a PDU and the gateway serves
// a new HNB afterwards.
TEST_F(GatewayIuh, SurvivesMutatedPdus) {
  start();
  std::vector<std::string> seeds;
  for (const auto& [name, octets] : hnbap_vectors())
    if (name.rfind("gw-", 0) != 0) seeds.push_back(octets);
  for (const auto& [name, octets] : rua_vectors()) seeds.push_back(octets);
  std::mt19937 rng(42);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  auto h = hnb();
  int sent = 0, answers = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    std::string m = seeds[pick(seeds.size())];
    switch (pick(4)) {
      case 0:
        for (size_t k = 1 + pick(3); k > 0; --k) m[pick(m.size())] ^= (char)(1 << pick(8));
        break;
      case 1: m.resize(pick(m.size())); break;
      case 2: m[pick(m.size())] = (char)pick(256); break;
      case 3: m.insert(pick(m.size()), m.substr(pick(m.size()), 1 + pick(8))); break;
    }
    if (m.empty()) continue;
    ASSERT_TRUE(h->send(pick(2) ? 20 : 19, m));
    ++sent;
    while (const auto got = h->receive(0.0)) {
      Envelope e;
      std::string why;
      EXPECT_TRUE(decode_envelope(got->octets, e, why)) << hex(got->octets);
      ++answers;
    }
    ASSERT_FALSE(h->ended) << "the gateway ended the association";
  }
  std::printf("%d mutated PDUs sent, %d answers\n", sent, answers);
  // A mutated register may have claimed the cell: the association goes, its record is taken over.
  h->abort();
  auto fresh = hnb();
  exchange(*fresh, 20, H("reg-reversed"), 20, H("gw-reg-accept"));
  EXPECT_TRUE(gw.alive());
}

// X35: the record of an HNB whose association is lost is kept, taken over when the cell comes
// back, and removed when X35 expires; a new record starts its counters afresh.
TEST_F(GatewayIuh, KeepsLostHnbsForX35) {
  start({"timer.x35=1"});
  auto a = hnb();
  exchange(*a, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  a->abort();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto b = hnb();
  exchange(*b, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  b->abort();
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  auto c = hnb();
  exchange(*c, 20, H("reg-extensions"), 20, H("gw-reg-accept"));
  const std::string log = gw.log();
  const auto first = log.find("\"hnb\" instance 0, iuh:established 1");
  const auto back = log.find("\"hnb\" instance 0, iuh:established 2");
  const auto expired = log.find("removed: X35 expired");
  const auto fresh = log.find("\"hnb\" instance 0, iuh:established 1", expired);
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(back, std::string::npos);
  EXPECT_NE(expired, std::string::npos);
  EXPECT_NE(fresh, std::string::npos);
  EXPECT_TRUE(first < back && back < expired && expired < fresh) << log;
}

}  // namespace
