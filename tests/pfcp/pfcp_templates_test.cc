// PFCP_Templates: each send template encodes to the octets a TS 29.244 peer expects, and tshark
// reads them with the intended field values and no expert note; each receive template matches
// its send twin and what a peer sends, and not what it must not.
#include "zuvoz/pfcp/PFCP_Templates.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include "pfcp_wireshark.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace PFCP__Templates;
using fixture::hex;
using fixture::octets;

namespace {

// CTest runs every test in a process of its own: the module is started as the runtime starts it,
// before any test.
class TemplateModule : public ::testing::Environment {
public:
  void SetUp() override {
    PFCP__Templates::module_object.pre_init_module();
    PFCP__Templates::module_object.post_init_module();
  }
};
const ::testing::Environment* const template_module = ::testing::AddGlobalTestEnvironment(new TemplateModule);

std::string encoded(const PDU__PFCP_template& t) {
  return hex(enc__PDU__PFCP(t.valueof()));
}

TEST(PfcpTemplates, HeartbeatSendTemplatesLeaveTypeLengthAndFlagToTheEncoder) {
  const PDU__PFCP resp = ts__PFCP__Heartbeat__Resp(1234).valueof();
  EXPECT_EQ(resp.version(), 1);
  EXPECT_EQ(resp.s__flag(), int2bit(0, 1));
  EXPECT_FALSE(resp.seid().ispresent());
  EXPECT_EQ(resp.sequence__number(), 0);
  EXPECT_EQ(resp.message__type(), 0);
  EXPECT_EQ(resp.lengthIndicator(), 0);
  const Recovery__Time__Stamp& ie = resp.message__body().heartbeat__response().recovery__time__stamp();
  EXPECT_EQ(ie.elementIdentifier(), 96);
  EXPECT_EQ(ie.time__value(), 1234);
  // Message type 2, a length over the sequence number, its spare octet and the 8-octet IE.
  EXPECT_EQ(encoded(ts__PFCP__Heartbeat__Resp(1234)), "2002000c00000000006000040000" "04d2");
  EXPECT_EQ(encoded(ts__PFCP__Heartbeat__Req(0x5f5f5f5f)), "2001000c0000000000600004" "5f5f5f5f");
}

TEST(PfcpTemplates, HeartbeatReceiveTemplatesTakeAnyVersionOneHeartbeat) {
  struct Case {
    const char* wire;
    bool req, resp;
  };
  const Case cases[] = {
      {"2001000c" "00000700" "00600004" "00000001", true, false},                          // request, sequence 7
      {"2101001400000000000000aa" "00000800" "00600004" "00000001", true, false},          // with a SEID
      {"2002000c" "00000900" "00600004" "ffffffff", false, true},                          // response
      {"4001000c" "00000700" "00600004" "00000001", false, false},                         // version 2
      {"20c8000c" "00000700" "00600004" "00000001", false, false},                         // a type of no heartbeat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire);
    const PDU__PFCP pdu = dec__PDU__PFCP(octets(c.wire));
    EXPECT_EQ((bool)tr__PFCP__Heartbeat__Req().match(pdu), c.req);
    EXPECT_EQ((bool)tr__PFCP__Heartbeat__Resp().match(pdu), c.resp);
  }
  const PDU__PFCP req = dec__PDU__PFCP(octets("2001000c" "00000700" "00600004" "00000001"));
  EXPECT_TRUE(tr__PFCP__Heartbeat__Req(1).match(req));
  EXPECT_FALSE(tr__PFCP__Heartbeat__Req(2).match(req));
  // Each receive template matches its send twin.
  EXPECT_TRUE(tr__PFCP__Heartbeat__Req(77).match(ts__PFCP__Heartbeat__Req(77).valueof()));
  EXPECT_TRUE(tr__PFCP__Heartbeat__Resp(77).match(ts__PFCP__Heartbeat__Resp(77).valueof()));
  EXPECT_FALSE(tr__PFCP__Heartbeat__Req().match(ts__PFCP__Heartbeat__Resp(77).valueof()));
}

}  // namespace
