// The PFCP codec port's translations and the emulation's routing, on the single-mode runtime:
// datagrams to PFCP_Unitdata and back, the datagrams a peer may send that do not decode (dropped,
// never an error of the owning component), which PDUs are requests, and the routing tables (a
// response goes to the client whose request it answers, once; a gateway request never takes a
// client's pending number; a SEID goes to its subscriber; duplicates and unknown keys refused).
// The emulation under the main controller against a peer is PFCPEmulation_Tests.
#include "pfcp_wire.hh"
#include "runtime_fixture.hh"
#include "zuvoz/pfcp/PFCP_Emulation.hh"
#include "zuvoz/pfcp/PFCP_Templates.hh"
#include "module_start.hh"

#include <gtest/gtest.h>

#include <string>

using namespace PFCP__Emulation;
using namespace PFCP__CodecPort;
using fixture::hex;

namespace {

const ::testing::Environment* const environment = fixture::start_modules({&PFCP__Emulation::module_object});

OCTETSTRING bytes(const std::string& s) { return OCTETSTRING((int)s.size(), (const unsigned char*)s.data()); }
PDU__PFCP pdu(const std::string& wire) { return PFCP__Types::dec__PDU__PFCP(bytes(wire)); }

ASP__RecvFrom datagram(const std::string& octets) {
  ASP__RecvFrom m;
  m.connId() = 3;
  m.remName() = "127.0.0.2";
  m.remPort() = 8805;
  m.locName() = "127.0.0.1";
  m.locPort() = 8805;
  m.proto().udp() = NULL_VALUE;
  m.userData() = 0;
  m.msg() = bytes(octets);
  return m;
}

TEST(PfcpCodecPort, DatagramsBecomeUnitdataAndBack) {
  const std::string wire = pfcp_wire::heartbeat_request(77, 1234);
  PFCP__Unitdata ud;
  ASSERT_TRUE(f__dec__pfcp__unitdata(datagram(wire), ud));
  EXPECT_EQ(ud.peer(), PFCP__Peer(3, "127.0.0.2", 8805));
  EXPECT_EQ(ud.pdu().sequence__number(), 77);
  EXPECT_TRUE(tr__PFCP__UD().match(ud));
  EXPECT_TRUE(tr__PFCP__UD(PFCP__Templates::tr__PFCP__Heartbeat__Req()).match(ud));
  EXPECT_FALSE(tr__PFCP__UD(PFCP__Templates::tr__PFCP__Heartbeat__Resp()).match(ud));

  ASP__SendTo out;
  f__enc__pfcp__unitdata(ud, out);
  EXPECT_EQ(out.connId(), 3);
  EXPECT_EQ(out.remName(), "127.0.0.2");
  EXPECT_EQ(out.remPort(), 8805);
  EXPECT_TRUE(out.proto().ispresent() && out.proto()().get_selection() == ProtoTuple_info::ALT_udp);
  EXPECT_EQ(hex(out.msg()), hex(bytes(wire)));
}

// Whatever a peer sends that is no PFCP message is answered false (the port then logs and drops
// it), raises nothing, and leaves the codec's error behaviour as it was.
TEST(PfcpCodecPort, UndecodableDatagramsAreRefusedQuietly) {
  const std::string good = pfcp_wire::heartbeat_request(1, 2);
  const struct {
    const char* what;
    std::string octets;
  } cases[] = {
      {"empty", ""},
      {"cut-off header", good.substr(0, 3)},
      {"length past the end", good.substr(0, good.size() - 1)},
      {"S flag without room for the SEID", std::string("\x21\x01\x00\x04\x00\x00\x01\x00", 8)},
      {"mandatory IE missing", pfcp_wire::message(pfcp_wire::HEARTBEAT_REQUEST, std::nullopt, 1, "")},
  };
  const TTCN_EncDec::error_behavior_t before = TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_INCOMPL_MSG);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PFCP__Unitdata ud;
    EXPECT_EQ(fixture::ttcn_error([&] { EXPECT_FALSE(f__dec__pfcp__unitdata(datagram(c.octets), ud)); }), "<no error>");
    EXPECT_EQ(ud.peer().remote__name(), "127.0.0.2");
  }
  EXPECT_EQ(TTCN_EncDec::get_error_behavior(TTCN_EncDec::ET_INCOMPL_MSG), before);
}

TEST(PfcpEmulationRouting, RequestsAreTheMessagesAPeerAnswers) {
  using namespace pfcp_wire;
  const struct {
    std::string wire;
    bool request;
  } cases[] = {
      {heartbeat_request(1, 1), true},
      {heartbeat_response(1, 1), false},
      {association_setup_request(1, 1), true},
      {association_setup_response(1, 1), false},
      {association_release_request(1), true},
      {session_establishment_request(1, 1, 1), true},
      {session_establishment_response(1, 1, 1), false},
      {session_modification_request(1, 1), true},
      {message(11, std::nullopt, 1, ""), false},  // Version Not Supported Response
      // Types the body union does not map (a later release's) keep their number: session
      // requests even, responses odd.
      {message(58, 1, 1, ""), true},
      {message(59, 1, 1, ""), false},
  };
  for (const auto& c : cases) {
    const PDU__PFCP p = pdu(c.wire);
    SCOPED_TRACE((int)p.message__type());
    EXPECT_EQ(f__PFCPEM__is__request(p), c.request);
  }
}

// Two clients, a and b (the MTC's and the system's references: in single mode only they have
// names to log); b holds a pending request and a SEID.
TEST(PfcpEmulationRouting, ResponsesBySequenceNumberOnceThenBySeid) {
  using namespace pfcp_wire;
  const COMPONENT a(MTC_COMPREF), b(SYSTEM_COMPREF);
  const uint64_t seid = 0x42;
  const OCTETSTRING seid_octets = bytes(be(seid, 8));
  ASSERT_TRUE((bool)f__PFCPEM__conns__seqnr__add(b, 500));
  ASSERT_TRUE((bool)f__PFCPEM__conns__seid__add(b, seid_octets));
  EXPECT_FALSE((bool)f__PFCPEM__conns__seqnr__add(a, 500));
  EXPECT_FALSE((bool)f__PFCPEM__conns__seid__add(a, seid_octets));
  EXPECT_FALSE((bool)f__PFCPEM__conns__seid__add(b, seid_octets));

  // A gateway request that happens to carry the pending number is not its response.
  EXPECT_EQ((component)f__PFCPEM__conn__for__pdu(pdu(association_setup_request(500, 1))), NULL_COMPREF);
  EXPECT_EQ((component)f__PFCPEM__conn__for__pdu(pdu(heartbeat_response(500, 1))), SYSTEM_COMPREF);
  EXPECT_EQ((component)f__PFCPEM__conn__for__pdu(pdu(heartbeat_response(500, 1))), NULL_COMPREF);
  EXPECT_FALSE((bool)f__PFCPEM__conns__seqnr__del(500));

  EXPECT_EQ((component)f__PFCPEM__conn__for__pdu(pdu(session_modification_request(seid, 9))), SYSTEM_COMPREF);
  EXPECT_EQ((component)f__PFCPEM__conn__for__pdu(pdu(session_modification_request(seid + 1, 9))), NULL_COMPREF);
  EXPECT_TRUE((bool)f__PFCPEM__conns__seid__del(seid_octets));
  EXPECT_FALSE((bool)f__PFCPEM__conns__seid__del(seid_octets));
  EXPECT_EQ((component)f__PFCPEM__conn__for__pdu(pdu(session_modification_request(seid, 9))), NULL_COMPREF);

  EXPECT_TRUE((bool)f__PFCPEM__conns__bcast__add(a));
  EXPECT_FALSE((bool)f__PFCPEM__conns__bcast__add(a));
  EXPECT_TRUE((bool)f__PFCPEM__conns__bcast__del(a));
  EXPECT_FALSE((bool)f__PFCPEM__conns__bcast__del(a));
}

}  // namespace
