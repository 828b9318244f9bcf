// The gateway's output corruption: each kind does to a message what its name says, a length field
// overrun claims more octets than follow in each binary interface's own length field (and falls
// back to flipped bits where there is none), the keys choose the interfaces, the rate and a
// repeatable sequence, and a bad key is refused.
#include "config.hh"
#include "output_corruption.hh"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gw::Corruption;
using gw::GatewayInterface;

std::string octets(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s += static_cast<char>(x);
  return s;
}

uint64_t be(const std::string& s, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t k = 0; k < n; ++k) v = v << 8 | static_cast<uint8_t>(s.at(at + k));
  return v;
}

size_t bits_differing(const std::string& a, const std::string& b) {
  size_t n = 0;
  for (size_t k = 0; k < a.size(); ++k) n += __builtin_popcount(static_cast<uint8_t>(a[k] ^ b[k]));
  return n;
}

size_t octets_differing(const std::string& a, const std::string& b) {
  size_t n = 0;
  for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
  return n;
}

gw::OutputCorruption configured(std::vector<std::string> keys) {
  gw::Config cfg;
  std::string error;
  for (const std::string& k : keys) EXPECT_TRUE(cfg.set(k, error)) << k;
  gw::OutputCorruption c;
  EXPECT_TRUE(c.configure(cfg, error)) << error;
  return c;
}

const std::string m3ua_data = octets({1, 0, 1, 1, 0, 0, 0, 16, 0, 0x06, 0, 8, 0, 0, 0, 1});

TEST(OutputCorruption, EachKindDoesWhatItSays) {
  gw::OutputCorruption c = configured({"fault.corrupt=all"});
  for (int round = 0; round < 50; ++round) {
    std::string what;
    const auto flipped = c.corrupt(GatewayInterface::M3UA, Corruption::FLIP_BITS, m3ua_data, what);
    ASSERT_EQ(flipped.size(), 1u);
    ASSERT_EQ(flipped[0].size(), m3ua_data.size());
    // Three flips may meet on one bit and undo each other, never all three.
    EXPECT_GE(bits_differing(flipped[0], m3ua_data), 1u) << what;
    EXPECT_LE(bits_differing(flipped[0], m3ua_data), 3u) << what;

    const auto cut = c.corrupt(GatewayInterface::M3UA, Corruption::TRUNCATE, m3ua_data, what);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_GE(cut[0].size(), 1u);
    EXPECT_LT(cut[0].size(), m3ua_data.size());
    EXPECT_EQ(m3ua_data.compare(0, cut[0].size(), cut[0]), 0) << what;

    const auto longer = c.corrupt(GatewayInterface::M3UA, Corruption::APPEND, m3ua_data, what);
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_GT(longer[0].size(), m3ua_data.size());
    EXPECT_LE(longer[0].size(), m3ua_data.size() + 16);
    EXPECT_EQ(longer[0].compare(0, m3ua_data.size(), m3ua_data), 0) << what;

    const auto replaced = c.corrupt(GatewayInterface::M3UA, Corruption::REPLACE, m3ua_data, what);
    ASSERT_EQ(replaced.size(), 1u);
    ASSERT_EQ(replaced[0].size(), m3ua_data.size());
    EXPECT_GE(octets_differing(replaced[0], m3ua_data), 1u) << what;
    EXPECT_LE(octets_differing(replaced[0], m3ua_data), 4u) << what;

    EXPECT_EQ(c.corrupt(GatewayInterface::M3UA, Corruption::DUPLICATE, m3ua_data, what),
              (std::vector<std::string>{m3ua_data, m3ua_data}));
  }
}

// A one-octet message cannot be cut short, an empty one can only grow.
TEST(OutputCorruption, TinyMessagesStillChange) {
  gw::OutputCorruption c = configured({"fault.corrupt=all"});
  std::string what;
  const auto one = c.corrupt(GatewayInterface::VTY, Corruption::TRUNCATE, "x", what);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].size(), 1u);
  EXPECT_NE(one[0], "x") << what;
  const auto none = c.corrupt(GatewayInterface::VTY, Corruption::FLIP_BITS, "", what);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].empty()) << what;
}

// Each binary interface's length field, as its receiver reads it: the octets it says follow.
struct OverrunCase {
  const char* name;
  GatewayInterface interface;
  std::string message;
  size_t at, width, counted_from;
  uint64_t flags;  // bits of the field that are its form, not its value
};

TEST(OutputCorruption, LengthOverrunClaimsMoreThanFollows) {
  const std::string pfcp = octets({0x20, 1, 0, 12, 0, 0, 1, 0, 0, 0x60, 0, 4, 0, 0, 0, 1});
  const std::string ipa = octets({0, 5, 0xee, 0x00, 'G', 'E', 'T', ' '});
  const std::string hnbap_short = octets({0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x01, 0x00});
  std::string hnbap_long = octets({0x20, 0x01, 0x00, 0x81, 0x00});
  hnbap_long += std::string(0x100, '\x55');
  const OverrunCase cases[] = {
      {"m3ua common header", GatewayInterface::M3UA, m3ua_data, 4, 4, 0, 0},
      {"pfcp header", GatewayInterface::PFCP, pfcp, 2, 2, 4, 0},
      {"ipa header", GatewayInterface::CTRL, ipa, 0, 2, 3, 0},
      {"per length, one octet", GatewayInterface::IUH, hnbap_short, 3, 1, 4, 0},
      {"per length, two octets", GatewayInterface::IUH, hnbap_long, 3, 2, 5, 0x8000},
  };
  gw::OutputCorruption c = configured({"fault.corrupt=all"});
  for (const OverrunCase& k : cases) {
    for (int round = 0; round < 20; ++round) {
      std::string what;
      const auto out = c.corrupt(k.interface, Corruption::OVERRUN_LENGTH, k.message, what);
      ASSERT_EQ(out.size(), 1u) << k.name;
      const std::string& m = out[0];
      ASSERT_EQ(m.size(), k.message.size()) << k.name;
      EXPECT_EQ(be(m, k.at, k.width) & k.flags, k.flags) << k.name << ": the field keeps its form";
      EXPECT_GT(be(m, k.at, k.width) & ~k.flags, m.size() - k.counted_from) << k.name << ": " << what;
      EXPECT_EQ(m.substr(0, k.at) + m.substr(k.at + k.width), k.message.substr(0, k.at) + k.message.substr(k.at + k.width))
          << k.name << ": only the length changes";
      EXPECT_NE(what.find("length overrun"), std::string::npos) << what;
    }
  }
}

// No length field (text, a fragmented PER length, one already at its form's limit, a message too
// short to hold one): the bits are flipped instead.
TEST(OutputCorruption, LengthOverrunFallsBackToFlippedBits) {
  const struct {
    const char* name;
    GatewayInterface interface;
    std::string message;
  } cases[] = {
      {"mgcp text", GatewayInterface::MGCP, "200 1 OK\r\n"},
      {"statsd text", GatewayInterface::STATSD, "TTCN3.x:1|c"},
      {"per fragmented", GatewayInterface::IUH, octets({0, 1, 0, 0xc1, 0, 0})},
      {"per short form full", GatewayInterface::IUH, octets({0, 1, 0, 0x7f, 0})},
      {"m3ua header cut off", GatewayInterface::M3UA, octets({1, 0, 1})},
  };
  gw::OutputCorruption c = configured({"fault.corrupt=all"});
  for (const auto& k : cases) {
    std::string what;
    const auto out = c.corrupt(k.interface, Corruption::OVERRUN_LENGTH, k.message, what);
    ASSERT_EQ(out.size(), 1u) << k.name;
    ASSERT_EQ(out[0].size(), k.message.size()) << k.name;
    EXPECT_GE(bits_differing(out[0], k.message), 1u) << k.name;
    EXPECT_NE(what.find("bits flipped"), std::string::npos) << k.name << ": " << what;
  }
}

TEST(OutputCorruption, TheKeysChooseInterfacesAndRate) {
  gw::OutputCorruption every = configured({"fault.corrupt=pfcp,ctrl", "fault.corrupt_rate=1"});
  gw::OutputCorruption none = configured({"fault.corrupt=all", "fault.corrupt_rate=0"});
  gw::OutputCorruption off = configured({});
  for (int round = 0; round < 30; ++round) {
    EXPECT_NE(every.apply(GatewayInterface::PFCP, m3ua_data), std::vector<std::string>{m3ua_data});
    EXPECT_NE(every.stream(GatewayInterface::CTRL, m3ua_data), m3ua_data);
    EXPECT_EQ(every.apply(GatewayInterface::M3UA, m3ua_data), std::vector<std::string>{m3ua_data});
    EXPECT_EQ(every.stream(GatewayInterface::VTY, "VexoHNBGW> "), "VexoHNBGW> ");
    EXPECT_EQ(none.apply(GatewayInterface::IUH, m3ua_data), std::vector<std::string>{m3ua_data});
    EXPECT_EQ(off.apply(GatewayInterface::STATSD, m3ua_data), std::vector<std::string>{m3ua_data});
  }
  gw::OutputCorruption all = configured({"fault.corrupt=all"});
  for (GatewayInterface i : {GatewayInterface::IUH, GatewayInterface::M3UA, GatewayInterface::MGCP, GatewayInterface::PFCP, GatewayInterface::CTRL,
                      GatewayInterface::VTY, GatewayInterface::STATSD})
    EXPECT_TRUE(all.on(i)) << gw::interface_name(i);
  EXPECT_FALSE(off.on(GatewayInterface::IUH));
}

// A seed gives one sequence: a run can be repeated; another seed gives another.
TEST(OutputCorruption, TheSeedRepeatsTheSequence) {
  auto sequence = [](const char* seed) {
    gw::OutputCorruption c = configured({"fault.corrupt=m3ua", "fault.corrupt_rate=0.5", seed});
    std::vector<std::vector<std::string>> out;
    for (int k = 0; k < 64; ++k) out.push_back(c.apply(GatewayInterface::M3UA, m3ua_data));
    return out;
  };
  const auto first = sequence("fault.corrupt_seed=7");
  EXPECT_EQ(first, sequence("fault.corrupt_seed=7"));
  EXPECT_NE(first, sequence("fault.corrupt_seed=8"));
  size_t changed = 0;
  for (const auto& m : first) changed += m != std::vector<std::string>{m3ua_data};
  EXPECT_GT(changed, 10u);
  EXPECT_LT(changed, 54u);
}

// With several interfaces on, each keeps its own sequence: M3UA's choices are the same whether
// or not Iuh messages fall between its own.
TEST(OutputCorruption, EachInterfaceKeepsItsOwnSequence) {
  gw::OutputCorruption alone = configured({"fault.corrupt=m3ua", "fault.corrupt_rate=0.5", "fault.corrupt_seed=3"});
  gw::OutputCorruption mixed = configured({"fault.corrupt=m3ua,iuh", "fault.corrupt_rate=0.5", "fault.corrupt_seed=3"});
  for (int k = 0; k < 64; ++k) {
    for (int n = 0; n < k % 3; ++n) (void)mixed.apply(GatewayInterface::IUH, m3ua_data);
    EXPECT_EQ(alone.apply(GatewayInterface::M3UA, m3ua_data), mixed.apply(GatewayInterface::M3UA, m3ua_data)) << k;
  }
}

TEST(OutputCorruption, BadKeysAreRefused) {
  const char* bad[][2] = {{"fault.corrupt=iuh,sip", "no interface sip"},
                          {"fault.corrupt=iuh,", "no interface "},
                          {"fault.corrupt_rate=1.5", "not a fraction"},
                          {"fault.corrupt_rate=-0.1", "not a fraction"},
                          {"fault.corrupt_rate=half", "not a fraction"}};
  for (const auto& b : bad) {
    gw::Config cfg;
    std::string error;
    ASSERT_TRUE(cfg.set(b[0], error));
    gw::OutputCorruption c;
    EXPECT_FALSE(c.configure(cfg, error)) << b[0];
    EXPECT_NE(error.find(b[1]), std::string::npos) << b[0] << ": " << error;
  }
}

// The one SCTP stack: M3UA's PPID is the STP's, HNBAP's (20) and RUA's (19) the Iuh side's.
TEST(OutputCorruption, SctpPpidChoosesTheInterface) {
  EXPECT_EQ(gw::sctp_interface(3), GatewayInterface::M3UA);
  EXPECT_EQ(gw::sctp_interface(19), GatewayInterface::IUH);
  EXPECT_EQ(gw::sctp_interface(20), GatewayInterface::IUH);
}

}  // namespace
