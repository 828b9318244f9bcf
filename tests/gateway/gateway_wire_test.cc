// The gateway's own M3UA, SCCP and RANAP octets against tables written by hand from RFC 4666,
// ITU-T Q.713 and TS 25.413 (the RANAP rows are the Erlang-checked encodings of the RANAP
// tests' vectors), and what the readers refuse.
#include "hex_octets.hh"
#include "iu_ranap.hh"
#include "m3ua_wire.hh"
#include "sccp_wire.hh"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace sccp = gw::sccp;
namespace m3ua = gw::m3ua;

std::string octets(const std::string& hex) { return iu_test::hex_octets(hex); }

sccp::Address ssn_address(uint16_t pc) {
  sccp::Address a;
  a.pc = pc;
  a.ssn = 142;
  return a;
}

sccp::Message message(uint8_t type) {
  sccp::Message m;
  m.type = type;
  return m;
}

// Each message as the gateway writes it, and read back to the same fields.
TEST(SccpWire, MessagesAsQ713LaysThemOut) {
  struct Row {
    const char* name;
    sccp::Message m;
    const char* hex;
  };
  sccp::Message cr = message(sccp::CR), cc = message(sccp::CC), cref = message(sccp::CREF), rlsd = message(sccp::RLSD),
                rlc = message(sccp::RLC), dt1 = message(sccp::DT1), udt = message(sccp::UDT), cr_bare = message(sccp::CR),
                xudt = message(sccp::XUDT), segment = message(sccp::XUDT);
  cr.src_ref = 1;
  cr.protocol_class = 2;
  cr.called = ssn_address(16);
  cr.calling = ssn_address(9);
  cr.data = octets("abcdef");
  cr_bare.src_ref = 0x123456;
  cr_bare.protocol_class = 2;
  cr_bare.called = ssn_address(16);
  cc.dst_ref = 1;
  cc.src_ref = 0xabcdef;
  cc.protocol_class = 2;
  cref.dst_ref = 1;
  cref.cause = 2;
  rlsd.dst_ref = 0xabcdef;
  rlsd.src_ref = 1;
  rlc.dst_ref = 0xabcdef;
  rlc.src_ref = 1;
  dt1.dst_ref = 0xabcdef;
  dt1.more_data = true;
  dt1.data = octets("0102");
  udt.called = ssn_address(16);
  udt.calling = ssn_address(9);
  udt.data = octets("aa");
  xudt.hop_counter = 15;
  xudt.called = ssn_address(16);
  xudt.calling = ssn_address(9);
  xudt.data = octets("aabb");
  segment = xudt;
  segment.protocol_class = 1;
  segment.segmentation = sccp::Segmentation{true, 0, 1, 0x123456};
  const sccp::Message udts = sccp::returned_udt(udt, sccp::RETURN_CAUSE_UNQUALIFIED);
  const Row rows[] = {
      // type, source reference, class, pointers to the called address and the optional part,
      // called (indicator: route on SSN, SSN and PC present; PC low octet first; SSN), then
      // calling and data as optional parameters and the end of them
      {"CR", cr, "01 010000 02 02 06 04 43 1000 8e 04 04 43 0900 8e 0f 03 abcdef 00"},
      {"CR without optional part", cr_bare, "01 563412 02 02 00 04 43 1000 8e"},
      {"CC", cc, "02 010000 efcdab 02 00"},
      {"CREF", cref, "03 010000 02 00"},
      {"RLSD", rlsd, "04 efcdab 010000 00 00"},
      {"RLC", rlc, "05 efcdab 010000"},
      {"DT1 with more data", dt1, "06 efcdab 01 01 02 0102"},
      {"UDT", udt, "09 00 03 07 0b 04 43 1000 8e 04 43 0900 8e 01 aa"},
      // return cause, the UDT's calling party first and its called party second, its data
      {"UDTS returning the UDT", udts, "0a 07 03 07 0b 04 43 0900 8e 04 43 1000 8e 01 aa"},
      // class, hop counter, three pointers and a zero one: no optional part
      {"XUDT", xudt, "11 00 0f 04 08 0c 00 04 43 1000 8e 04 43 0900 8e 02 aabb"},
      // class 1, the optional part's pointer, segmentation (first, class 0, one more to come,
      // local reference low octet first) and the end of the optional part
      {"XUDT segment", segment, "11 01 0f 04 08 0c 0e 04 43 1000 8e 04 43 0900 8e 02 aabb 10 04 81 563412 00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(sccp::encode(row.m), octets(row.hex));
    sccp::Message back;
    std::string why;
    ASSERT_TRUE(sccp::decode(octets(row.hex), back, why)) << why;
    EXPECT_EQ(back.type, row.m.type);
    EXPECT_EQ(back.src_ref, row.m.src_ref);
    EXPECT_EQ(back.dst_ref, row.m.dst_ref);
    EXPECT_EQ(back.protocol_class, row.m.protocol_class);
    EXPECT_EQ(back.cause, row.m.cause);
    EXPECT_EQ(back.more_data, row.m.more_data);
    EXPECT_EQ(back.called, row.m.called);
    EXPECT_EQ(back.calling, row.m.calling);
    EXPECT_EQ(back.data, row.m.data);
    EXPECT_EQ(back.hop_counter, row.m.hop_counter);
    EXPECT_EQ(back.segmentation, row.m.segmentation);
  }
}

// Q.714 4.1.1.2: data beyond one XUDT goes in segments of class 1, each naming the original class
// 0, the first flagged, counting down to 0, one local reference; at most 16 segments.
TEST(SccpWire, XudtSegmentsOfOneMessage) {
  const std::string data = octets("00112233445566778899aabbccddeeff10");  // 17 octets
  struct Row {
    size_t max_data;
    size_t segments;  // 0: not sendable
  } rows[] = {{17, 1}, {200, 1}, {16, 2}, {6, 3}, {2, 9}, {1, 0} /* 17 segments */, {0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.max_data);
    const std::vector<sccp::Message> got = sccp::xudt_segments(ssn_address(16), ssn_address(9), data, row.max_data, 0xabcdef);
    ASSERT_EQ(got.size(), row.segments);
    std::string joined;
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      const sccp::Message& x = got[i];
      EXPECT_EQ(x.type, sccp::XUDT);
      EXPECT_EQ(x.hop_counter, 15);
      EXPECT_EQ(x.called, ssn_address(16));
      EXPECT_EQ(x.calling, ssn_address(9));
      ASSERT_TRUE(x.data.has_value());
      EXPECT_EQ(*x.data, data.substr(i * row.max_data, row.max_data));
      joined += *x.data;
      if (got.size() == 1) {
        EXPECT_EQ(x.protocol_class, 0);
        EXPECT_FALSE(x.segmentation.has_value());
      } else {
        EXPECT_EQ(x.protocol_class, 1);
        ASSERT_TRUE(x.segmentation.has_value());
        EXPECT_EQ(*x.segmentation, (sccp::Segmentation{i == 0, 0, (uint8_t)(got.size() - 1 - i), 0xabcdef}));
      }
      EXPECT_FALSE(sccp::encode(x).empty());
    }
    if (row.segments) {
      EXPECT_EQ(joined, data);
    }
  }
  // 16 segments are the most: 16 octets in 16, 17 in none.
  EXPECT_EQ(sccp::xudt_segments(ssn_address(16), ssn_address(9), data.substr(0, 16), 1, 1).size(), 16u);
  EXPECT_TRUE(sccp::xudt_segments(ssn_address(16), ssn_address(9), "", 10, 1).empty());
  // The last segment as written, the data's rest behind the same local reference.
  const std::vector<sccp::Message> two = sccp::xudt_segments(ssn_address(16), ssn_address(9), octets("aabbcc"), 2, 0x123456);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(sccp::encode(two[0]), octets("11 01 0f 04 08 0c 0e 04 43 1000 8e 04 43 0900 8e 02 aabb 10 04 81 563412 00"));
  EXPECT_EQ(sccp::encode(two[1]), octets("11 01 0f 04 08 0c 0d 04 43 1000 8e 04 43 0900 8e 01 cc 10 04 00 563412 00"));
}

// What no XUDT or UDTS field holds is not written.
TEST(SccpWire, XudtAndUdtsFieldsThatDoNotFit) {
  sccp::Message x = message(sccp::XUDT);
  x.called = ssn_address(16);
  x.calling = ssn_address(9);
  x.data = std::string(200, 'x');
  EXPECT_FALSE(sccp::encode(x).empty());
  x.segmentation = sccp::Segmentation{true, 0, 16, 1};  // 4 bits count 15 at most
  EXPECT_TRUE(sccp::encode(x).empty());
  x.segmentation = sccp::Segmentation{true, 2, 1, 1};  // class 0 or 1
  EXPECT_TRUE(sccp::encode(x).empty());
  // The optional part's pointer reaches 255 octets: 243 of data beside two 4-octet addresses.
  x.segmentation = sccp::Segmentation{true, 0, 1, 1};
  x.data = std::string(243, 'x');
  EXPECT_FALSE(sccp::encode(x).empty());
  x.data = std::string(244, 'x');
  EXPECT_TRUE(sccp::encode(x).empty());
  x.segmentation.reset();
  EXPECT_FALSE(sccp::encode(x).empty());
  sccp::Message u = message(sccp::UDTS);
  u.called = ssn_address(16);
  u.calling = ssn_address(9);
  EXPECT_TRUE(sccp::encode(u).empty());  // no data
  u.data = std::string(256, 'x');
  EXPECT_TRUE(sccp::encode(u).empty());
}

// What a CN may send beside: optional parameters the gateway does not use, a global title, XUDT.
TEST(SccpWire, ReadsWhatItDoesNotWrite) {
  sccp::Message m;
  std::string why;
  // CC with a credit, the called address (by global title) and data, in any order.
  ASSERT_TRUE(sccp::decode(octets("02 010000 efcdab 02 01 09 01 00 03 0a 12 8e 00 12 04 53 84 09 00 07 0f 02 beef 00"), m, why)) << why;
  EXPECT_EQ(m.dst_ref, 1u);
  EXPECT_EQ(m.src_ref, 0xabcdefu);
  ASSERT_TRUE(m.called.has_value());
  EXPECT_FALSE(m.called->route_on_ssn);
  EXPECT_EQ(m.called->gti, 4);
  EXPECT_EQ(m.called->ssn, 142);
  EXPECT_FALSE(m.called->pc.has_value());
  EXPECT_EQ(m.called->gt, octets("00 12 04 53 84 09 00 07"));
  EXPECT_EQ(sccp::encode_address(*m.called), octets("12 8e 00 12 04 53 84 09 00 07"));
  EXPECT_EQ(m.data, octets("beef"));
  // XUDT: class, hop counter, three pointers and one to the optional part (none here).
  ASSERT_TRUE(sccp::decode(octets("11 00 0f 04 06 08 00 02 42 8e 02 42 8e 01 77"), m, why)) << why;
  EXPECT_EQ(m.type, sccp::XUDT);
  EXPECT_EQ(m.data, octets("77"));
  // RLSD with data, IT.
  ASSERT_TRUE(sccp::decode(octets("04 efcdab 010000 03 01 0f 01 55 00"), m, why)) << why;
  EXPECT_EQ(m.cause, 3);
  EXPECT_EQ(m.data, octets("55"));
  ASSERT_TRUE(sccp::decode(octets("10 010000 efcdab 02 0000 00"), m, why)) << why;
  EXPECT_EQ(m.type, sccp::IT);
}

TEST(SccpWire, RefusesWhatIsNotThere) {
  const char* rows[] = {
      "",                                    // nothing
      "63",                                  // unknown type
      "02 010000 efcd",                      // CC cut off
      "06 efcdab 00 00",                     // pointer zero
      "06 efcdab 00 01",                     // pointer beyond the end
      "06 efcdab 00 01 03 aa",               // data longer than the message
      "06 efcdab 00 01 00",                  // empty data
      "09 00 03 05 07 01 43",                // UDT pointers beyond the end
      "09 00 03 07 0b 04 43 1000 8e 04 43 0900 8e",  // UDT without its data
      "02 010000 efcdab 02 05",              // optional part beyond the end
      "02 010000 efcdab 02 01 0f 05 aa",     // optional parameter cut off
      "02 010000 efcdab 02 01 0f 01 aa",     // optional part without its end
      "01 010000 02 02 00 01 43",            // address: PC indicated, not there
      "01 010000 02 02 00 02 41 10",         // address: routing on SSN without one
      "01 010000 02 02 00 01 10",            // address: a global title indicated, not there
      "11 00 0f 04 06 08 09 02 42 8e 02 42 8e 01 77 10 03 800000 00",  // XUDT: segmentation of 3 octets
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    sccp::Message m;
    std::string why;
    EXPECT_FALSE(sccp::decode(octets(row), m, why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(SccpWire, PointCodes) {
  struct Row {
    const char* text;
    bool ok;
    uint32_t pc;
  } rows[] = {{"0.42.4", true, 340}, {"0.2.0", true, 16}, {"7.255.7", true, 16383}, {"185", true, 185},
              {"8.0.0", false, 0},   {"0.256.0", false, 0}, {"0.1", false, 0},    {"", false, 0},
              {"16384", false, 0},   {"0.1.1x", false, 0}};
  for (const Row& r : rows) {
    uint32_t pc = 0;
    EXPECT_EQ(sccp::parse_point_code(r.text, pc), r.ok) << r.text;
    if (r.ok) {
      EXPECT_EQ(pc, r.pc) << r.text;
    }
  }
  EXPECT_EQ(sccp::point_code_text(340), "0.42.4");
}

TEST(M3uaWire, MessagesAsRfc4666LaysThemOut) {
  m3ua::ProtocolData pd;
  pd.opc = 9;
  pd.dpc = 16;
  pd.ni = 2;
  pd.sls = 5;
  pd.data = octets("aabbcc");
  const uint32_t rc = 10;
  struct Row {
    const char* name;
    std::string got;
    const char* hex;
  } rows[] = {
      {"ASPUP ACK", m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_UP_ACK, {}}), "01000304 00000008"},
      // routing context, then the protocol data (OPC, DPC, SI, NI, MP, SLS, user data) padded
      {"DATA", m3ua::data(rc, pd), "01000101 00000024 00060008 0000000a 02100013 00000009 00000010 03020005 aabbcc00"},
      {"NTFY AS-ACTIVE", m3ua::notify_as_state(m3ua::AS_ACTIVE, &rc), "01000001 00000018 000d0008 00010003 00060008 0000000a"},
      {"DUNA", m3ua::destination_state(m3ua::SSNM_DUNA, 9, &rc), "01000201 00000018 00060008 0000000a 00120008 00000009"},
      {"DAVA", m3ua::destination_state(m3ua::SSNM_DAVA, 340, nullptr), "01000202 00000010 00120008 00000154"},
      {"ERR", m3ua::error(m3ua::ERR_INVALID_ROUTING_CONTEXT, ""), "01000000 00000010 000c0008 00000019"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.got, octets(row.hex));
    m3ua::Message back;
    std::string why;
    uint32_t code = 0;
    ASSERT_TRUE(m3ua::decode(octets(row.hex), back, why, code)) << why;
    EXPECT_EQ(m3ua::encode(back), octets(row.hex));
  }
  m3ua::Message m;
  std::string why;
  uint32_t code = 0;
  ASSERT_TRUE(m3ua::decode(m3ua::data(rc, pd), m, why, code));
  m3ua::ProtocolData back;
  ASSERT_TRUE(m3ua::decode_protocol_data(m.find(m3ua::TAG_PROTOCOL_DATA)->value, back));
  EXPECT_EQ(back.opc, 9u);
  EXPECT_EQ(back.dpc, 16u);
  EXPECT_EQ(back.sls, 5);
  EXPECT_EQ(back.data, pd.data);
}

TEST(M3uaWire, RefusesWithTheErrorThatAnswersIt) {
  struct Row {
    const char* hex;
    uint32_t code;
  } rows[] = {
      {"0100", m3ua::ERR_PROTOCOL_ERROR},                                  // header cut off
      {"02000304 00000008", m3ua::ERR_INVALID_VERSION},
      {"01010304 00000008", m3ua::ERR_PROTOCOL_ERROR},                     // reserved octet
      {"01000304 00000009 00", m3ua::ERR_PARAMETER_FIELD_ERROR},           // an octet that is no parameter
      {"01000304 00000010", m3ua::ERR_PROTOCOL_ERROR},                     // length beyond the octets
      {"01000a01 00000008", m3ua::ERR_UNSUPPORTED_CLASS},
      {"01000105 00000008", m3ua::ERR_UNSUPPORTED_TYPE},
      {"01000303 0000000a 0009", m3ua::ERR_PARAMETER_FIELD_ERROR},         // parameter header cut off
      {"01000303 0000000c 00090003", m3ua::ERR_PARAMETER_FIELD_ERROR},     // length below the header
      {"01000303 0000000c 00090005", m3ua::ERR_PARAMETER_FIELD_ERROR},     // value beyond the message
      {"01000303 0000000d 00090005 aa", m3ua::ERR_PARAMETER_FIELD_ERROR},  // padding missing
      {"01000303 00000010 00090005 aa010000", m3ua::ERR_PARAMETER_FIELD_ERROR},  // padding not zero
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hex);
    m3ua::Message m;
    std::string why;
    uint32_t code = 0;
    EXPECT_FALSE(m3ua::decode(octets(row.hex), m, why, code));
    EXPECT_EQ(code, row.code) << why;
  }
}

// The RANAP the gateway writes itself, against the Erlang-checked encodings of the RANAP tests.
TEST(RanapWire, ResetAndItsAcknowledge) {
  EXPECT_EQ(gw::ranap::reset(false), octets("00 09 00 0d 00 00 02 00 04 40 01 40 00 03 00 01 00"));
  EXPECT_EQ(gw::ranap::reset_ack(false), octets("20 09 00 08 00 00 01 00 03 00 01 00"));
  EXPECT_EQ(gw::ranap::reset_ack(true), octets("20 09 00 08 00 00 01 00 03 00 01 80"));
  gw::ranap::Pdu p;
  // A Reset with the Global RNC-ID: the domain found by its id, wherever it is.
  ASSERT_TRUE(gw::ranap::decode(octets("00 09 00 16 00 00 03 00 04 40 01 40 00 03 00 01 80 00 56 40 05 62 f2 10 00 17"), p));
  EXPECT_STREQ(gw::ranap::describe(p), "Reset");
  bool is_ps = false;
  ASSERT_NE(p.find(gw::ranap::ID_CN_DOMAIN), nullptr);
  EXPECT_TRUE(gw::ranap::domain_of(*p.find(gw::ranap::ID_CN_DOMAIN), is_ps));
  EXPECT_TRUE(is_ps);
  for (const char* bad : {"", "80 09 00 00", "00 09 00 05 00 00 01", "00 09 00 04 00 00 01 00", "00 09 00 08 00 00 01 00 03 00 05 00"})
    EXPECT_FALSE(gw::ranap::decode(octets(bad), p)) << bad;
}

}  // namespace

namespace {

// Every cut and every single-octet change of good messages: each reader answers without reading
// outside its input (memcheck runs this test too), and what it accepts it can write again.
TEST(GatewayWire, ReadersStayInsideTheirInput) {
  const std::vector<std::string> sccp_seeds = {
      octets("01 010000 02 02 06 04 43 1000 8e 04 04 43 0900 8e 0f 03 abcdef 00"),
      octets("02 010000 efcdab 02 01 09 01 00 03 0a 12 8e 00 12 04 53 84 09 00 07 0f 02 beef 00"),
      octets("09 00 03 07 0b 04 43 1000 8e 04 43 0900 8e 01 aa"),
      octets("11 00 0f 04 06 08 00 02 42 8e 02 42 8e 01 77"),
      octets("11 01 0f 04 08 0c 0e 04 43 1000 8e 04 43 0900 8e 02 aabb 10 04 81 563412 00"),
      octets("0a 07 03 07 0b 04 43 0900 8e 04 43 1000 8e 01 aa"),
      octets("06 efcdab 01 01 02 0102"),
  };
  const std::vector<std::string> m3ua_seeds = {
      octets("01000101 00000024 00060008 0000000a 02100013 00000009 00000010 03020005 aabbcc00"),
      octets("01000001 00000018 000d0008 00010003 00060008 0000000a"),
  };
  const std::vector<std::string> ranap_seeds = {
      octets("00 09 00 16 00 00 03 00 04 40 01 40 00 03 00 01 80 00 56 40 05 62 f2 10 00 17"),
  };
  auto variants = [](const std::string& seed) {
    std::vector<std::string> out;
    for (size_t n = 0; n <= seed.size(); ++n) out.push_back(seed.substr(0, n));
    for (size_t i = 0; i < seed.size(); ++i)
      for (int v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
        std::string m = seed;
        m[i] = (char)v;
        out.push_back(m);
      }
    return out;
  };
  for (const std::string& seed : sccp_seeds)
    for (const std::string& in : variants(seed)) {
      sccp::Message m;
      std::string why;
      if (!sccp::decode(in, m, why)) continue;
      if (m.called) sccp::encode_address(*m.called);
      sccp::encode(m);
    }
  for (const std::string& seed : m3ua_seeds)
    for (const std::string& in : variants(seed)) {
      m3ua::Message m;
      std::string why;
      uint32_t code = 0;
      if (!m3ua::decode(in, m, why, code)) continue;
      m3ua::encode(m);
      if (const m3ua::Param* pd = m.find(m3ua::TAG_PROTOCOL_DATA)) {
        m3ua::ProtocolData d;
        m3ua::decode_protocol_data(pd->value, d);
      }
    }
  for (const std::string& seed : ranap_seeds)
    for (const std::string& in : variants(seed)) {
      gw::ranap::Pdu p;
      bool is_ps = false;
      if (gw::ranap::decode(in, p) && p.find(gw::ranap::ID_CN_DOMAIN)) gw::ranap::domain_of(*p.find(gw::ranap::ID_CN_DOMAIN), is_ps);
    }
}

}  // namespace
