// The gateway's STP and Iu side against emulated CN links over SCTP: links that come up and
// reset, RUA connections mapped onto SCCP connections (the CR's data limit, the races around the
// CC, releases from either side, segmentation), connectionless RANAP both ways, the STP's
// DUNA/DAVA, and bad input that is answered or dropped while the gateway serves on.
#include "iu_relay_fixture.hh"

#include "iu_ranap.hh"
#include "tshark.hh"

#include <algorithm>
#include <sstream>

namespace iu_test {
namespace {

using gw::sccp::Message;
namespace sccp = gw::sccp;
namespace m3ua = gw::m3ua;

constexpr uint32_t HNB = 7;

// A RANAP Initial UE Message as an HNB sends it; its contents pass opaque.
std::string initial_ue(size_t length) {
  std::string r = hex_octets("0013400000");
  r.resize(length, 'x');
  return r;
}

// Paging of one IMSI in the CS domain (CN-DomainIndicator, PermanentNAS-UE-ID: IMSI 001010123456789).
const std::string PAGING = hex_octets("000e4015 000002 0003400100 00174009 50 000101214365 87f9");
// An Initial UE Message of the CS domain (a Location Updating Request inside).
const std::string INITIAL_UE = hex_octets(
    "00 13 40 45 00 00 06 00 03 40 01 00 00 0f 40 06 00 62 f2 10 ab cd 00 3a 40 08 00 62 f2 10 ab cd 00 01 00 10 40 13 12 "
    "05 08 70 62 f2 10 ab cd 57 08 29 26 10 21 43 65 87 89 00 4f 40 03 00 00 01 00 56 40 05 62 f2 10 00 17");

Message cc_for(const Message& cr, uint32_t remote_ref) {
  Message cc;
  cc.type = sccp::CC;
  cc.dst_ref = cr.src_ref;
  cc.src_ref = remote_ref;
  cc.protocol_class = 2;
  return cc;
}

Message dt1(uint32_t dst, const std::string& data, bool more = false) {
  Message m;
  m.type = sccp::DT1;
  m.dst_ref = dst;
  m.data = data;
  m.more_data = more;
  return m;
}

Message rlsd(uint32_t dst, uint32_t src) {
  Message m;
  m.type = sccp::RLSD;
  m.dst_ref = dst;
  m.src_ref = src;
  m.cause = 0x03;  // end user failure... any cause
  return m;
}

class IuRelayUp : public IuRelay {
 protected:
  CnPeer msc, sgsn;
  void SetUp() override {
    IuRelay::SetUp();
    bring_up(msc, false, 0);
    bring_up(sgsn, true, 0);
    register_hnb(HNB);
  }
  CnPeer& peer(bool is_ps) { return is_ps ? sgsn : msc; }

  // A RUA Connect and its CR with the RANAP inside, confirmed by the CN.
  Message open(bool is_ps, uint32_t context, uint32_t remote_ref, const std::string& ranap = initial_ue(40)) {
    iu->rua_connect(HNB, is_ps, context, ranap);
    const Message cr = expect_sccp(peer(is_ps), sccp::CR);
    send_sccp(peer(is_ps), cc_for(cr, remote_ref));
    run_until([&] { return false; }, 50);
    return cr;
  }
};

TEST_F(IuRelay, LinksComeUpThroughTheStpAndCompleteTheirReset) {
  CnPeer msc, sgsn;
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  bring_up(msc, false, 0);
  bring_up(sgsn, true, 0);
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 1);
  EXPECT_EQ(model.stats.gauges["sgsn.0.connected"], 1);
  EXPECT_EQ(model.stats.gauges["msc.1.connected"], 0);
  EXPECT_EQ(iu->choose_link(false), 0);
  EXPECT_EQ(iu->choose_link(true), 4);
}

TEST_F(IuRelay, UnansweredResetIsRepeatedAndACnResetConnectsTheLink) {
  CnPeer msc;
  connect(msc, false, 0);
  activate(msc);
  EXPECT_EQ(*expect_sccp(msc, sccp::UDT).data, gw::ranap::reset(false));
  EXPECT_EQ(*expect_sccp(msc, sccp::UDT).data, gw::ranap::reset(false));  // repeated
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  // The CN resets instead: acknowledged, and the link is usable.
  send_udt(msc, gw::ranap::reset(false));
  const Message ack = expect_sccp(msc, sccp::UDT);
  EXPECT_EQ(*ack.data, gw::ranap::reset_ack(false));
  EXPECT_EQ(ack.called, address(msc.pc));
  EXPECT_EQ(ack.calling, address(gateway_pc));
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 1);
}

TEST_F(IuRelayUp, InitialUeInsideTheCrThenDirectTransfersBothWaysThenTheCnReleases) {
  for (bool is_ps : {false, true}) {
    SCOPED_TRACE(is_ps ? "PS" : "CS");
    const std::string ue = initial_ue(60);
    iu->rua_connect(HNB, is_ps, 0x123456, ue);
    const Message cr = expect_sccp(peer(is_ps), sccp::CR);
    EXPECT_EQ(cr.protocol_class, 2);
    EXPECT_EQ(cr.called, address(peer(is_ps).pc));
    EXPECT_EQ(cr.calling, address(gateway_pc));
    ASSERT_TRUE(cr.data.has_value());
    EXPECT_EQ(*cr.data, ue);
    send_sccp(peer(is_ps), cc_for(cr, 0xabcdef));
    run_until([] { return false; }, 30);

    iu->rua_direct_transfer(HNB, is_ps, 0x123456, "uplink");
    const Message up = expect_sccp(peer(is_ps), sccp::DT1);
    EXPECT_EQ(up.dst_ref, 0xabcdefu);
    EXPECT_EQ(*up.data, "uplink");
    send_sccp(peer(is_ps), dt1(cr.src_ref, "downlink"));
    const auto down = expect_hnb("direct_transfer");
    EXPECT_EQ(down.hnb_id, HNB);
    EXPECT_EQ(down.is_ps, is_ps);
    EXPECT_EQ(down.context_id, 0x123456u);
    EXPECT_EQ(down.ranap, "downlink");

    send_sccp(peer(is_ps), rlsd(cr.src_ref, 0xabcdef));
    const Message rlc = expect_sccp(peer(is_ps), sccp::RLC);
    EXPECT_EQ(rlc.dst_ref, 0xabcdefu);
    EXPECT_EQ(rlc.src_ref, cr.src_ref);
    const auto disc = expect_hnb("disconnect");
    EXPECT_EQ(disc.context_id, 0x123456u);
    EXPECT_EQ(iu->connection_count(), 0u);
  }
}

// The RANAP travels in the CR while it fits the limit, else after a CR without data.
TEST_F(IuRelayUp, ConnectionRequestCarriesTheRanapUpToTheLimit) {
  struct Row {
    size_t length;
    int limit;
    bool separate;
  } rows[] = {{128, 128, false}, {129, 128, true}, {100, 100, false}, {101, 100, true},
              {200, 200, false}, {201, 200, true}, {30, 0, true},      {300, 1000, true}};
  uint32_t context = 1;
  for (const Row& row : rows) {
    SCOPED_TRACE("length " + std::to_string(row.length) + " limit " + std::to_string(row.limit));
    model.sccp_max_optional_data = row.limit;
    const std::string ue = initial_ue(row.length);
    iu->rua_connect(HNB, false, context, ue);
    const Message cr = expect_sccp(msc, sccp::CR);
    EXPECT_EQ(cr.data.has_value(), !row.separate);
    send_sccp(msc, cc_for(cr, 0x100 + context));
    if (row.separate) {
      std::string first;
      Message part;
      do {
        part = expect_sccp(msc, sccp::DT1);
        if (part.data) first += *part.data;
      } while (part.more_data && part.data);
      EXPECT_EQ(first, ue);
    } else {
      EXPECT_EQ(*cr.data, ue);
    }
    send_sccp(msc, rlsd(cr.src_ref, 0x100 + context));
    expect_sccp(msc, sccp::RLC);
    expect_hnb("disconnect");
    ++context;
  }
}

TEST_F(IuRelayUp, RefusedConnectionEndsTheRuaConnection) {
  for (bool is_ps : {false, true}) {
    iu->rua_connect(HNB, is_ps, 0x42, initial_ue(20));
    const Message cr = expect_sccp(peer(is_ps), sccp::CR);
    Message cref;
    cref.type = sccp::CREF;
    cref.dst_ref = cr.src_ref;
    cref.cause = 0x02;
    send_sccp(peer(is_ps), cref);
    const auto disc = expect_hnb("disconnect");
    EXPECT_EQ(disc.is_ps, is_ps);
    EXPECT_EQ(disc.context_id, 0x42u);
    EXPECT_EQ(iu->connection_count(), 0u);
  }
}

TEST_F(IuRelayUp, RuaDisconnectWhileTheCrIsPendingReleasesAfterTheLateCc) {
  iu->rua_connect(HNB, true, 0x77, initial_ue(20));
  const Message cr = expect_sccp(sgsn, sccp::CR);
  iu->rua_disconnect(HNB, true, 0x77, nullptr);
  run_until([] { return false; }, 100);
  EXPECT_TRUE(sgsn.rx.empty()) << "nothing before the CC";
  send_sccp(sgsn, cc_for(cr, 0x5555));
  const Message rel = expect_sccp(sgsn, sccp::RLSD);
  EXPECT_EQ(rel.dst_ref, 0x5555u);
  EXPECT_EQ(rel.src_ref, cr.src_ref);
  Message rlc;
  rlc.type = sccp::RLC;
  rlc.dst_ref = cr.src_ref;
  rlc.src_ref = 0x5555;
  send_sccp(sgsn, rlc);
  EXPECT_TRUE(run_until([&] { return iu->connection_count() == 0; }));
  EXPECT_TRUE(iuh.events.empty()) << "the HNB has left already";
}

TEST_F(IuRelayUp, DirectTransfersWhileTheCcIsPendingAreHeldAndDeliveredInOrder) {
  iu->rua_connect(HNB, false, 0x99, initial_ue(20));
  const Message cr = expect_sccp(msc, sccp::CR);
  iu->rua_direct_transfer(HNB, false, 0x99, "first");
  iu->rua_direct_transfer(HNB, false, 0x99, "second");
  run_until([] { return false; }, 100);
  EXPECT_TRUE(msc.rx.empty());
  send_sccp(msc, cc_for(cr, 0x321));
  EXPECT_EQ(*expect_sccp(msc, sccp::DT1).data, "first");
  EXPECT_EQ(*expect_sccp(msc, sccp::DT1).data, "second");
  send_sccp(msc, dt1(cr.src_ref, "down"));
  EXPECT_EQ(expect_hnb("direct_transfer").ranap, "down");
}

TEST_F(IuRelayUp, RuaDisconnectWithRanapSendsItThenReleases) {
  const Message cr = open(false, 0x31, 0x888);
  const std::string last = "iu release complete";
  iu->rua_disconnect(HNB, false, 0x31, &last);
  EXPECT_EQ(*expect_sccp(msc, sccp::DT1).data, last);
  const Message rel = expect_sccp(msc, sccp::RLSD);
  EXPECT_EQ(rel.dst_ref, 0x888u);
  EXPECT_EQ(rel.src_ref, cr.src_ref);
}

TEST_F(IuRelayUp, LongMessagesAreSegmentedAndReassembled) {
  const Message cr = open(false, 0x11, 0x444);
  std::string big(600, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = (char)i;
  iu->rua_direct_transfer(HNB, false, 0x11, big);
  std::string got;
  for (int i = 0; i < 3; ++i) {
    const Message part = expect_sccp(msc, sccp::DT1);
    EXPECT_EQ(part.more_data, i < 2);
    got += *part.data;
  }
  EXPECT_EQ(got, big);
  send_sccp(msc, dt1(cr.src_ref, big.substr(0, 255), true));
  send_sccp(msc, dt1(cr.src_ref, big.substr(255, 255), true));
  send_sccp(msc, dt1(cr.src_ref, big.substr(510), false));
  EXPECT_EQ(expect_hnb("direct_transfer").ranap, big);
}

TEST_F(IuRelayUp, ConnectionlessRanapBothWays) {
  register_hnb(HNB + 1);
  send_udt(msc, PAGING);
  const auto first = expect_hnb("connectionless");
  const auto second = expect_hnb("connectionless");
  EXPECT_EQ(first.ranap, PAGING);
  EXPECT_EQ(std::min(first.hnb_id, second.hnb_id), HNB);
  EXPECT_EQ(std::max(first.hnb_id, second.hnb_id), HNB + 1);
  // The HNB's answer goes to the link of its CN domain.
  iu->rua_connectionless(HNB, PAGING);
  const Message udt = expect_sccp(msc, sccp::UDT);
  EXPECT_EQ(*udt.data, PAGING);
  EXPECT_EQ(udt.called, address(msc.pc));
  // An HNB's Reset is acknowledged by the gateway for the Reset's domain.
  iu->rua_connectionless(HNB, gw::ranap::reset(true));
  EXPECT_EQ(expect_hnb("connectionless").ranap, gw::ranap::reset_ack(true));
}

// Another order of the Reset's IEs: the domain is found by its id.
TEST_F(IuRelayUp, ResetWithItsIesInAnotherOrder) {
  const std::string reversed = hex_octets("0009000d 000002 0003000180 0004400140");  // PS domain, then the cause
  gw::ranap::Pdu pdu;
  ASSERT_TRUE(gw::ranap::decode(reversed, pdu));
  iu->rua_connectionless(HNB, reversed);
  EXPECT_EQ(expect_hnb("connectionless").ranap, gw::ranap::reset_ack(true));
}

TEST_F(IuRelayUp, CnResetEndsTheLinksConnections) {
  open(false, 0x21, 0x999);
  send_udt(msc, gw::ranap::reset(false));
  EXPECT_EQ(*expect_sccp(msc, sccp::UDT).data, gw::ranap::reset_ack(false));
  EXPECT_EQ(expect_hnb("disconnect").context_id, 0x21u);
  EXPECT_EQ(iu->connection_count(), 0u);
}

// Messages for references the gateway does not hold (an earlier run's) are dropped; an RLSD
// is still answered; the link serves on.
TEST_F(IuRelayUp, StaleReferencesAreDropped) {
  send_sccp(msc, dt1(0x7777, "stale"));
  Message cc;
  cc.type = sccp::CC;
  cc.dst_ref = 0x7778;
  cc.src_ref = 1;
  cc.protocol_class = 2;
  send_sccp(msc, cc);
  send_sccp(msc, rlsd(0x7779, 0x22));
  const Message rlc = expect_sccp(msc, sccp::RLC);
  EXPECT_EQ(rlc.dst_ref, 0x22u);
  EXPECT_TRUE(iuh.events.empty());
  // A connection of the SGSN is no business of the MSC.
  const Message cr = open(true, 0x66, 0x123);
  send_sccp(msc, dt1(cr.src_ref, "wrong link"));
  run_until([] { return false; }, 100);
  EXPECT_TRUE(iuh.events.empty());
  open(false, 0x67, 0x124);
  EXPECT_EQ(iu->connection_count(), 2u);
}

TEST_F(IuRelayUp, GatewayAspShutdownTakesTheLinksDownAndBack) {
  ASSERT_TRUE(stp->shutdown_asp("zuvoz0-0", true));
  for (CnPeer* p : {&msc, &sgsn}) {
    const m3ua::Message duna = expect_m3ua(*p, m3ua::SSNM, m3ua::SSNM_DUNA);
    uint32_t affected = 0;
    EXPECT_TRUE(m3ua::read_u32(duna.find(m3ua::TAG_AFFECTED_PC), affected));
    EXPECT_EQ(affected, gateway_pc);
  }
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  EXPECT_EQ(model.stats.gauges["sgsn.0.connected"], 0);
  EXPECT_EQ(iu->choose_link(false), -1);
  // A RUA Connect now has no link: the HNB is told at once.
  iu->rua_connect(HNB, false, 5, initial_ue(20));
  EXPECT_EQ(expect_hnb("disconnect").context_id, 5u);

  ASSERT_TRUE(stp->shutdown_asp("zuvoz0-0", false));
  for (CnPeer* p : {&msc, &sgsn}) {
    expect_m3ua(*p, m3ua::SSNM, m3ua::SSNM_DAVA);
    const bool is_ps = p == &sgsn;
    EXPECT_EQ(*expect_sccp(*p, sccp::UDT).data, gw::ranap::reset(is_ps));
    send_udt(*p, gw::ranap::reset_ack(is_ps));
  }
  EXPECT_TRUE(run_until([&] {
    return model.stats.gauges["msc.0.connected"] == 1 && model.stats.gauges["sgsn.0.connected"] == 1;
  }));
  EXPECT_FALSE(stp->shutdown_asp("no-such-asp", true));
}

TEST_F(IuRelayUp, UnansweredCrEndsTheRuaConnection) {
  iu->rua_connect(HNB, false, 0x44, initial_ue(20));
  expect_sccp(msc, sccp::CR);
  EXPECT_EQ(expect_hnb("disconnect").context_id, 0x44u);
  EXPECT_EQ(iu->connection_count(), 0u);
}

// A new instance of the CN link activates its ASP on an association of its own: the old
// instance's connections end and the gateway resets the link again.
TEST_F(IuRelayUp, AnotherAssociationTakesTheAspOver) {
  open(false, 0x45, 0x46);
  CnPeer again;
  connect(again, false, 0);
  activate(again);
  EXPECT_EQ(expect_hnb("disconnect").context_id, 0x45u);
  EXPECT_EQ(*expect_sccp(again, sccp::UDT).data, gw::ranap::reset(false));
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  send_udt(again, gw::ranap::reset_ack(false));
  EXPECT_TRUE(run_until([&] { return model.stats.gauges["msc.0.connected"] == 1; }));
}

// A CN link's ASP shut down at the STP: its association is aborted and it may not come back
// until it is restarted.
TEST_F(IuRelayUp, CnAspShutdownAbortsItsAssociation) {
  ASSERT_TRUE(stp->shutdown_asp("msc-0", true));
  EXPECT_TRUE(run_until([&] { return msc.down; }));
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  CnPeer again;
  connect(again, false, 0);
  send_m3ua(again, m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_UP, {}}));
  expect_m3ua(again, m3ua::ASPSM, m3ua::ASPSM_UP_ACK);
  send_m3ua(again, m3ua::encode({m3ua::ASPTM, m3ua::ASPTM_AC, {{m3ua::TAG_ROUTING_CONTEXT, m3ua::u32(again.rc)}}}));
  const m3ua::Message err = expect_m3ua(again, m3ua::MGMT, m3ua::MGMT_ERR);
  uint32_t code = 0;
  EXPECT_TRUE(m3ua::read_u32(err.find(m3ua::TAG_ERROR_CODE), code));
  EXPECT_EQ(code, m3ua::ERR_REFUSED_MANAGEMENT_BLOCKING);
  ASSERT_TRUE(stp->shutdown_asp("msc-0", false));
  send_m3ua(again, m3ua::encode({m3ua::ASPTM, m3ua::ASPTM_AC, {{m3ua::TAG_ROUTING_CONTEXT, m3ua::u32(again.rc)}}}));
  expect_m3ua(again, m3ua::ASPTM, m3ua::ASPTM_AC_ACK);
  expect_m3ua(again, m3ua::MGMT, m3ua::MGMT_NTFY);
  EXPECT_EQ(*expect_sccp(again, sccp::UDT).data, gw::ranap::reset(false));
}

// ASPIA and ASPDN take the link down, DAUD is answered, and DATA needs an active ASP.
TEST_F(IuRelayUp, AspStateChangesAndAudit) {
  send_m3ua(msc, m3ua::encode({m3ua::SSNM, m3ua::SSNM_DAUD, {{m3ua::TAG_AFFECTED_PC, m3ua::u32(gateway_pc)}}}));
  expect_m3ua(msc, m3ua::SSNM, m3ua::SSNM_DAVA);
  send_m3ua(msc, m3ua::encode({m3ua::ASPTM, m3ua::ASPTM_IA, {}}));
  expect_m3ua(msc, m3ua::ASPTM, m3ua::ASPTM_IA_ACK);
  expect_m3ua(msc, m3ua::MGMT, m3ua::MGMT_NTFY);
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  send_udt(msc, PAGING);
  const m3ua::Message err = expect_m3ua(msc, m3ua::MGMT, m3ua::MGMT_ERR);
  uint32_t code = 0;
  EXPECT_TRUE(m3ua::read_u32(err.find(m3ua::TAG_ERROR_CODE), code));
  EXPECT_EQ(code, m3ua::ERR_UNEXPECTED_MESSAGE);
  send_m3ua(msc, m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_DN, {}}));
  expect_m3ua(msc, m3ua::ASPSM, m3ua::ASPSM_DN_ACK);
  send_m3ua(msc, m3ua::encode({m3ua::ASPTM, m3ua::ASPTM_AC, {{m3ua::TAG_ROUTING_CONTEXT, m3ua::u32(msc.rc)}}}));
  expect_m3ua(msc, m3ua::MGMT, m3ua::MGMT_ERR);  // ASPAC while down
  EXPECT_TRUE(iuh.events.empty());
  EXPECT_EQ(model.stats.gauges["sgsn.0.connected"], 1);
}

TEST_F(IuRelayUp, LostAssociationEndsTheLinkAndItsConnections) {
  open(false, 0x51, 0x52);
  sctp->close(msc.assoc, true);
  EXPECT_TRUE(run_until([&] { return model.stats.gauges["msc.0.connected"] == 0; }));
  EXPECT_EQ(expect_hnb("disconnect").context_id, 0x51u);
  EXPECT_EQ(model.stats.gauges["sgsn.0.connected"], 1);
}

// Bad M3UA is answered with ERR (its code) and dropped; the STP serves on.
TEST_F(IuRelayUp, MalformedM3uaIsAnsweredWithErr) {
  struct Row {
    const char* what;
    std::string octets;
    uint32_t code;
  } rows[] = {
      {"version 2", hex_octets("02000301 00000008"), m3ua::ERR_INVALID_VERSION},
      {"length beyond the octets", hex_octets("01000301 0000000c"), m3ua::ERR_PROTOCOL_ERROR},
      {"cut-off header", hex_octets("010003"), m3ua::ERR_PROTOCOL_ERROR},
      {"unknown class", hex_octets("01000701 00000008"), m3ua::ERR_UNSUPPORTED_CLASS},
      {"unknown type", hex_octets("01000309 00000008"), m3ua::ERR_UNSUPPORTED_TYPE},
      {"parameter longer than the message", hex_octets("01000303 00000010 00090010 00000000"), m3ua::ERR_PARAMETER_FIELD_ERROR},
      {"parameter length below its header", hex_octets("01000303 00000010 00090002 00000000"), m3ua::ERR_PARAMETER_FIELD_ERROR},
      {"DATA without protocol data", hex_octets("01000101 00000010 00060008 0000000a"), m3ua::ERR_MISSING_PARAMETER},
      {"DATA with short protocol data", hex_octets("01000101 00000018 00060008 0000000a 02100008 00000010"), m3ua::ERR_PARAMETER_FIELD_ERROR},
      {"DATA with another ASP's routing context",
       m3ua::data(99, [&] { m3ua::ProtocolData pd; pd.opc = msc.pc; pd.dpc = gateway_pc; pd.data = "x"; return pd; }()),
       m3ua::ERR_INVALID_ROUTING_CONTEXT},
      {"ASPAC for an unknown routing context", m3ua::encode({m3ua::ASPTM, m3ua::ASPTM_AC, {{m3ua::TAG_ROUTING_CONTEXT, m3ua::u32(77)}}}),
       m3ua::ERR_INVALID_ROUTING_CONTEXT},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    send_m3ua(msc, row.octets);
    const m3ua::Message err = expect_m3ua(msc, m3ua::MGMT, m3ua::MGMT_ERR);
    uint32_t code = 0;
    EXPECT_TRUE(m3ua::read_u32(err.find(m3ua::TAG_ERROR_CODE), code));
    EXPECT_EQ(code, row.code);
  }
  send_m3ua(msc, m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_BEAT, {{m3ua::TAG_HEARTBEAT_DATA, "ping"}}}));
  const m3ua::Message ack = expect_m3ua(msc, m3ua::ASPSM, m3ua::ASPSM_BEAT_ACK);
  ASSERT_NE(ack.find(m3ua::TAG_HEARTBEAT_DATA), nullptr);
  EXPECT_EQ(ack.find(m3ua::TAG_HEARTBEAT_DATA)->value, "ping");
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 1);
}

// Bad SCCP inside good DATA is logged and dropped; the gateway serves on.
TEST_F(IuRelayUp, MalformedSccpIsDropped) {
  const Message cr = open(false, 0x61, 0x62);
  const char* rows[] = {
      "",                                // nothing
      "63",                              // unknown message type
      "06",                              // DT1 cut off
      "06620000 00 01",                  // DT1 without its pointer's target
      "06620000000105",                  // DT1 data longer than the message
      "0601000000 00",                   // DT1 pointer zero
      "090003050700",                    // UDT pointers outside the message
      "09000305070243 01",               // UDT called address cut off
      "0200000001000002 02",             // CC optional part outside the message
      "0200000001000002 01 0f05",        // CC optional data cut off
      "0200000001000002 01 0f0100",      // CC optional part without its end
      "01010000 02 02 00 01 43",         // CR called address: PC indicated, none there
  };
  for (const char* row : rows) send_sccp_octets(msc, hex_octets(row));
  send_sccp(msc, dt1(cr.src_ref, "still there"));
  EXPECT_EQ(expect_hnb("direct_transfer").ranap, "still there");
  EXPECT_TRUE(iuh.events.empty());
}

// DATA from a point code that is not the sender's own is dropped; DATA for a point code nobody
// serves is answered with DUNA.
TEST_F(IuRelayUp, DataIsRoutedByPointCode) {
  m3ua::ProtocolData pd;
  pd.opc = sgsn.pc;  // the SGSN's, over the MSC's association
  pd.dpc = gateway_pc;
  pd.data = sccp::encode(dt1(1, "spoofed"));
  send_m3ua(msc, m3ua::data(msc.rc, pd));
  pd.opc = msc.pc;
  pd.dpc = model.cn_links[1].point_code;  // MSC 1: no ASP active
  send_m3ua(msc, m3ua::data(msc.rc, pd));
  const m3ua::Message duna = expect_m3ua(msc, m3ua::SSNM, m3ua::SSNM_DUNA);
  uint32_t affected = 0;
  EXPECT_TRUE(m3ua::read_u32(duna.find(m3ua::TAG_AFFECTED_PC), affected));
  EXPECT_EQ(affected, model.cn_links[1].point_code);
  // MSC to SGSN passes the STP unchanged.
  pd.dpc = sgsn.pc;
  pd.data = "between links";
  send_m3ua(msc, m3ua::data(msc.rc, pd));
  const std::string got = next_m3ua(sgsn);
  m3ua::Message m;
  std::string why;
  uint32_t code;
  ASSERT_TRUE(m3ua::decode(got, m, why, code)) << why;
  m3ua::ProtocolData fwd;
  ASSERT_TRUE(m3ua::decode_protocol_data(m.find(m3ua::TAG_PROTOCOL_DATA)->value, fwd));
  EXPECT_EQ(fwd.opc, msc.pc);
  EXPECT_EQ(fwd.data, "between links");
  EXPECT_TRUE(iuh.events.empty());
}

// What the STP sent and received, read by tshark: M3UA, SCCP and RANAP with the intended point
// codes, subsystems and references, and no expert note anywhere.
TEST_F(IuRelayUp, CaptureDissectsInTshark) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "no tshark";
  const Message cr = open(false, 0x123456, 0x654321, INITIAL_UE);
  EXPECT_EQ(*cr.data, INITIAL_UE);
  // Direct Transfers with a TMSI Reallocation Complete up and an MM Information down.
  iu->rua_direct_transfer(HNB, false, 0x123456, hex_octets("0014400a000001 0010400302051b"));
  expect_sccp(msc, sccp::DT1);
  send_sccp(msc, dt1(cr.src_ref, hex_octets("0014400a000001 00104003020532")));
  expect_hnb("direct_transfer");
  send_sccp(msc, rlsd(cr.src_ref, 0x654321));
  expect_sccp(msc, sccp::RLC);
  expect_hnb("disconnect");
  send_udt(msc, PAGING);
  expect_hnb("connectionless");
  run_until([] { return false; }, 100);

  const std::vector<std::string> columns = {"m3ua.protocol_data_opc", "m3ua.protocol_data_dpc", "sccp.message_type",
                                            "sccp.called.pc", "sccp.called.ssn", "sccp.calling.pc", "sccp.calling.ssn",
                                            "sccp.slr", "sccp.dlr", "ranap.procedureCode", "_ws.expert", "_ws.malformed"};
  const fixture::TsharkReading r = fixture::read_fields(captured, fixture::LINK_RAW_IPV4, columns);
  ASSERT_EQ(r.status, 0) << r.errors;
  std::ostringstream all;
  std::vector<std::string> types;
  for (const auto& row : r.rows) {
    for (size_t c = 0; c < columns.size(); ++c) all << row[c] << "|";
    all << "\n";
    EXPECT_EQ(row[10], "") << "expert note";
    EXPECT_EQ(row[11], "") << "malformed";
    std::istringstream t(row[2]);
    for (std::string v; std::getline(t, v, ',');) types.push_back(v);
  }
  // Reset (UDT) of each link, their acknowledgements, then the connection and the paging.
  const std::vector<std::string> want = {"0x09", "0x09", "0x09", "0x09", "0x01", "0x02",
                                         "0x06", "0x06", "0x04", "0x05", "0x09"};
  EXPECT_EQ(types, want) << all.str();
  // The CR: from the gateway's point code to MSC 0's, subsystem 142 both, our reference.
  bool cr_seen = false;
  for (const auto& row : r.rows) {
    if (row[2] != "0x01") continue;
    cr_seen = true;
    EXPECT_EQ(row[0], std::to_string(gateway_pc));
    EXPECT_EQ(row[1], std::to_string(msc.pc));
    EXPECT_EQ(row[3], std::to_string(msc.pc));
    EXPECT_EQ(row[4], "142");
    EXPECT_EQ(row[5], std::to_string(gateway_pc));
    EXPECT_EQ(row[6], "142");
    EXPECT_EQ(row[7], "0x000001");  // the first local reference
    EXPECT_EQ(row[9], "19");        // Initial UE Message
  }
  EXPECT_TRUE(cr_seen) << all.str();
}

}  // namespace
}  // namespace iu_test
