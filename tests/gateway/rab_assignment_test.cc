// The gateway's RAB Assignment handling between emulated CN links and the recording HNB side,
// with a media gateway and a UPF on UDP: the transport addresses swapped both ways and the MGCP
// and PFCP steps behind them, deletions on failure, release and Iu release, an MGW that never
// answers, messages that pass unchanged, the per-HNB counters, the fault switches, malformed
// RAB messages, and a capture that tshark reads.
#include "fake_media_peers.hh"
#include "iu_relay_fixture.hh"

#include "iu_ranap.hh"
#include "mgcp_call_agent.hh"
#include "pfcp_client.hh"
#include "rab_assignment.hh"
#include "tshark.hh"

#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "module_start.hh"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>

namespace iu_test {
namespace {

using namespace RANAP__Templates;
using gw::sccp::Message;
namespace sccp = gw::sccp;

const ::testing::Environment* const ranap_templates =
    fixture::start_modules({&RANAP__Templates::module_object}, fixture::ModuleStart::pre_init_only);

constexpr uint32_t HNB = 7;
constexpr int RAB = 23;
const char* const MSC_IP = "10.9.8.7";
constexpr int MSC_PORT = 9000;
const char* const HNB_IP = "10.1.1.1";
constexpr int HNB_PORT = 7000;
const char* const SGSN_IP = "10.3.3.3";
constexpr uint32_t SGSN_TEI = 0x11223344;
const char* const HNB_GTP_IP = "10.4.4.4";
constexpr uint32_t HNB_TEI = 0x55667788;

std::string enc(const RANAP__PDU& p) {
  const OCTETSTRING o = RANAP__Types::enc__RANAP__PDU(p);
  return std::string((const char*)(const unsigned char*)o, (size_t)o.lengthof());
}
OCTETSTRING tei(uint32_t v) { return int2oct((int)v, 4); }
// The transport layer address as an NSAP of the IANA ICP holding the IPv4 address.
BITSTRING nsap(const char* ip) {
  unsigned char a[20] = {0x35, 0x00, 0x01};
  inet_pton(AF_INET, ip, a + 3);
  return oct2bit(OCTETSTRING(20, a));
}

std::string cs_request(const BITSTRING& tla, int port) {
  return enc(ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(RAB), tla, t__RAB__binding__port(port))));
}
std::string cs_request(const char* ip, int port) { return cs_request(f__ts__RAB__TLA(ip), port); }
std::string cs_response(const BITSTRING& tla, int port) {
  return enc(ts__RANAP__RabAssResp(ts__RAB__SMdL(t__RAB__id(RAB), tla, t__RAB__binding__port(port))));
}
std::string cs_response(const char* ip, int port) { return cs_response(f__ts__RAB__TLA(ip), port); }
std::string ps_request(const char* ip, uint32_t t) {
  return enc(ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(RAB), f__ts__RAB__TLA(ip), t__RAB__gtp__tei(tei(t)))));
}
std::string ps_response(const char* ip, uint32_t t) {
  return enc(ts__RANAP__RabAssResp(ts__RAB__SMdL(t__RAB__id(RAB), f__ts__RAB__TLA(ip), t__RAB__gtp__tei(tei(t)))));
}
std::string release_request(const Cause& cause) {
  return enc(ts__RANAP__RabAssReq(OMIT_VALUE, ts__RAB__RL(t__RAB__id(RAB), cause)));
}
std::string released_response() { return enc(ts__RANAP__RabAssResp(OMIT_VALUE, ts__RAB__RLD(t__RAB__id(RAB)))); }
std::string failed_response(const Cause& cause) {
  return enc(ts__RANAP__RabAssResp(OMIT_VALUE, OMIT_VALUE, ts__RAB__FL(t__RAB__id(RAB), cause)));
}
std::string iu_release_command() { return enc(ts__RANAP__IuReleaseCommand(ts__RanapCause__nas__normal())); }

std::string initial_ue() {
  std::string r = hex_octets("0013400000");
  r.resize(40, 'x');
  return r;
}

class Rab : public IuRelay {
 protected:
  std::unique_ptr<FakeMgw> mgw;
  std::unique_ptr<FakeUpf> upf;
  std::unique_ptr<gw::MgcpCallAgent> mgcp;
  std::unique_ptr<gw::PfcpClient> pfcp;
  std::unique_ptr<gw::RabAssignment> rab;
  CnPeer msc, sgsn;
  std::vector<std::string> media_captured;  // MGCP and PFCP datagrams as raw IPv4 packets
  uint32_t cs_ref = 0, ps_ref = 0;          // the gateway's references of the connections
  const uint32_t CS_CTX = 0x101, PS_CTX = 0x202;

  void SetUp() override {}
  void TearDown() override {
    if (iu) iu->set_rab(nullptr);
    rab.reset();
    pfcp.reset();
    mgcp.reset();
    IuRelay::TearDown();
    upf.reset();
    mgw.reset();
  }

  // The gateway with its MGW and UPF, both links up, one HNB registered, a CS and a PS
  // connection open; `keys` set first.
  void start(const std::vector<std::string>& keys = {}) {
    std::string error;
    mgw = std::make_unique<FakeMgw>(loop);
    upf = std::make_unique<FakeUpf>(loop);
    for (const std::string& k :
         {std::string("mgcp.local_port = 0"), "mgcp.remote_port = " + std::to_string(mgw->port()),
          std::string("mgcp.retransmit_ms = 100"), std::string("mgcp.transaction_timeout_ms = 600"),
          std::string("pfcp.local_ip = 127.0.0.1"), std::string("pfcp.local_port = 0"),
          "pfcp.remote_port = " + std::to_string(upf->port()), std::string("pfcp.transaction_timeout_ms = 800")})
      ASSERT_TRUE(cfg.set(k, error)) << error;
    for (const std::string& k : keys) ASSERT_TRUE(cfg.set(k, error)) << error;
    IuRelay::SetUp();
    auto capture = [this](bool, const sockaddr_in& from, const sockaddr_in& to, const std::string& payload) {
      media_captured.push_back(fixture::ipv4_udp_packet(from, to, payload));
    };
    mgw->tap = capture;
    upf->tap = capture;
    mgcp = std::make_unique<gw::MgcpCallAgent>(loop, cfg);
    ASSERT_TRUE(mgcp->start(error)) << error;
    pfcp = std::make_unique<gw::PfcpClient>(gateway);
    ASSERT_TRUE(pfcp->start(error)) << error;
    rab = std::make_unique<gw::RabAssignment>(gateway, mgcp.get(), pfcp.get());
    ASSERT_TRUE(rab->start(error)) << error;
    rab->set_path(iu.get());
    iu->set_rab(rab.get());
    if (pfcp->enabled()) {
      ASSERT_TRUE(run_until([&] { return pfcp->associated(); })) << "no PFCP association";
    }
    bring_up(msc, false, 0);
    bring_up(sgsn, true, 0);
    register_hnb(HNB);
    model.hnbs[HNB].ctr_index = 0;
    gw::Stats::Instance& ctr = model.stats.instances[{"hnb", 0}];
    ctr.statsd_name = "hnb.001-01-L1-R1-S1-C1";
    for (const char* name : gw::HNB_RAB_COUNTERS) ctr.counters[name] = 0;
    cs_ref = open(false, CS_CTX);
    ps_ref = open(true, PS_CTX);
  }

  uint32_t open(bool is_ps, uint32_t context) {
    CnPeer& p = is_ps ? sgsn : msc;
    iu->rua_connect(HNB, is_ps, context, initial_ue());
    const Message cr = expect_sccp(p, sccp::CR);
    Message cc;
    cc.type = sccp::CC;
    cc.dst_ref = cr.src_ref;
    cc.src_ref = is_ps ? 0x900002 : 0x900001;
    cc.protocol_class = 2;
    send_sccp(p, cc);
    run_until([] { return false; }, 30);
    return cr.src_ref;
  }

  long counter(const std::string& name) { return model.stats.counter("hnb", 0, name); }

  // RANAP from the CN in the connection; what reaches the HNB.
  void from_cn(bool is_ps, const std::string& ranap) {
    Message m;
    m.type = sccp::DT1;
    m.dst_ref = is_ps ? ps_ref : cs_ref;
    m.data = ranap;
    send_sccp(is_ps ? sgsn : msc, m);
  }
  std::string at_hnb(bool is_ps) {
    const RecordingIuh::Event e = expect_hnb("direct_transfer");
    EXPECT_EQ(e.is_ps, is_ps);
    EXPECT_EQ(e.context_id, is_ps ? PS_CTX : CS_CTX);
    return e.ranap;
  }
  void from_hnb(bool is_ps, const std::string& ranap) { iu->rua_direct_transfer(HNB, is_ps, is_ps ? PS_CTX : CS_CTX, ranap); }
  std::string at_cn(bool is_ps) {
    const Message m = expect_sccp(is_ps ? sgsn : msc, sccp::DT1);
    return m.data ? *m.data : "";
  }
  void settle(int ms = 50) { run_until([] { return false; }, ms); }
  bool mgcp_until(const std::string& verb, size_t n) {
    return run_until([&] { return mgw->count(verb) >= n; });
  }

  // A complete CS assignment of RAB 23: the request rewritten towards the HNB, the response
  // towards the MSC.
  void cs_assignment() {
    from_cn(false, cs_request(MSC_IP, MSC_PORT));
    EXPECT_EQ(octets_hex(at_hnb(false)), octets_hex(cs_request(mgw->ran_ip.c_str(), mgw->ran_port)));
    from_hnb(false, cs_response(HNB_IP, HNB_PORT));
    EXPECT_EQ(octets_hex(at_cn(false)), octets_hex(cs_response(mgw->cn_ip.c_str(), mgw->cn_port)));
  }
  void ps_assignment() {
    from_cn(true, ps_request(SGSN_IP, SGSN_TEI));
    EXPECT_EQ(octets_hex(at_hnb(true)), octets_hex(ps_request(FakeUpf::ACCESS_IP, FakeUpf::access_teid(1))));
    from_hnb(true, ps_response(HNB_GTP_IP, HNB_TEI));
    EXPECT_EQ(octets_hex(at_cn(true)), octets_hex(ps_response(FakeUpf::CORE_IP, FakeUpf::core_teid(1))));
  }
};

// --- CS ---------------------------------------------------------------------------------------

TEST_F(Rab, CsAssignmentGoesThroughTheMgwWithTheAddressesSwappedBothWays) {
  start();
  cs_assignment();
  ASSERT_EQ(mgw->got.size(), 3u);
  const FakeMgw::Command& ran = mgw->got[0];
  const FakeMgw::Command& mdcx = mgw->got[1];
  const FakeMgw::Command& cn = mgw->got[2];
  // The RAN side first, on the wildcard, with nothing to offer yet.
  EXPECT_EQ(ran.verb, "CRCX");
  EXPECT_EQ(ran.endpoint, "rtpbridge/*@mgw");
  EXPECT_FALSE(ran.has_sdp);
  EXPECT_FALSE(ran.call.empty());
  // Then, with the HNB's answer, the RAN side towards the HNB and the CN side towards the MSC,
  // on the endpoint and in the call of the first.
  EXPECT_EQ(mdcx.verb, "MDCX");
  EXPECT_EQ(mdcx.endpoint, "rtpbridge/1@mgw");
  EXPECT_EQ(mdcx.call, ran.call);
  EXPECT_EQ(mdcx.conn, "ran" + ran.call);
  EXPECT_EQ(mdcx.sdp_ip, HNB_IP);
  EXPECT_EQ(mdcx.sdp_port, HNB_PORT);
  EXPECT_EQ(cn.verb, "CRCX");
  EXPECT_EQ(cn.endpoint, "rtpbridge/1@mgw");
  EXPECT_EQ(cn.call, ran.call);
  EXPECT_EQ(cn.sdp_ip, MSC_IP);
  EXPECT_EQ(cn.sdp_port, MSC_PORT);
  EXPECT_EQ(counter("ranap.cs.rab_act.req"), 1);
  EXPECT_EQ(counter("ranap.cs.rab_act.cnf"), 1);
  EXPECT_EQ(counter("ranap.cs.rab_act.fail"), 0);
  EXPECT_EQ(rab->rab_count(), 1u);

  // The CN's Iu Release Command goes on to the HNB and deletes the call at the MGW.
  from_cn(false, iu_release_command());
  EXPECT_EQ(at_hnb(false), iu_release_command());
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  EXPECT_EQ(mgw->got.back().endpoint, "rtpbridge/1@mgw");
  EXPECT_EQ(mgw->got.back().call, ran.call);
  EXPECT_EQ(mgw->got.back().conn, "");  // every connection of the call
  EXPECT_EQ(rab->rab_count(), 0u);
}

// An address given as an NSAP goes on as one; an MGW that names another RAN-side address in its
// MDCX answer changes nothing the HNB was given.
TEST_F(Rab, NsapAddressesStayNsapsAndAnIuupAddressChangeIsOnlyLogged) {
  start();
  mgw->mdcx_ip = "127.3.2.1";
  from_cn(false, cs_request(nsap(MSC_IP), MSC_PORT));
  EXPECT_EQ(octets_hex(at_hnb(false)), octets_hex(cs_request(nsap(mgw->ran_ip.c_str()), mgw->ran_port)));
  from_hnb(false, cs_response(nsap(HNB_IP), HNB_PORT));
  EXPECT_EQ(octets_hex(at_cn(false)), octets_hex(cs_response(nsap(mgw->cn_ip.c_str()), mgw->cn_port)));
  EXPECT_EQ(mgw->got[1].sdp_ip, HNB_IP);
  EXPECT_EQ(mgw->got[2].sdp_ip, MSC_IP);
}

TEST_F(Rab, AFailedItemDeletesTheMgwConnectionAndCountsAFailure) {
  start();
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  at_hnb(false);
  const std::string failed = failed_response(ts__RanapCause__radio__conn__lost());
  from_hnb(false, failed);
  EXPECT_EQ(at_cn(false), failed);  // unchanged
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  EXPECT_EQ(mgw->count("MDCX"), 0u);
  EXPECT_EQ(counter("ranap.cs.rab_act.req"), 1);
  EXPECT_EQ(counter("ranap.cs.rab_act.cnf"), 0);
  EXPECT_EQ(counter("ranap.cs.rab_act.fail"), 1);
}

// A release item of the MSC's request goes to the HNB unchanged, deletes the RAB's call at the
// MGW and is counted by its cause (normal only for nAS normal-release).
class RabReleaseCause : public Rab, public ::testing::WithParamInterface<bool> {};

TEST_P(RabReleaseCause, AReleaseItemDeletesTheMgwConnectionAndIsCountedByItsCause) {
  const bool normal = GetParam();
  start();
  cs_assignment();
  const std::string release = release_request(normal ? ts__RanapCause__nas__normal() : ts__RanapCause__radio__conn__lost());
  from_cn(false, release);
  EXPECT_EQ(at_hnb(false), release);
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  EXPECT_EQ(counter("ranap.cs.rab_rel.req.normal"), normal ? 1 : 0);
  EXPECT_EQ(counter("ranap.cs.rab_rel.req.abnormal"), normal ? 0 : 1);
  from_hnb(false, released_response());
  EXPECT_EQ(at_cn(false), released_response());
  settle();
  EXPECT_EQ(mgw->count("DLCX"), 1u);  // deleted once
  EXPECT_EQ(rab->rab_count(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Causes, RabReleaseCause, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NasNormalRelease" : "RadioConnectionLost"; });

TEST_F(Rab, AnMgwThatNeverAnswersGetsTheConnectionReleasedByTheCn) {
  start();
  mgw->silent = true;
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  const std::string release_request = at_cn(false);
  gw::ranap::Pdu p;
  ASSERT_TRUE(gw::ranap::decode(release_request, p)) << octets_hex(release_request);
  EXPECT_EQ(p.outcome, gw::ranap::INITIATING);
  EXPECT_EQ(p.procedure, gw::ranap::PROC_IU_RELEASE_REQUEST);
  ASSERT_NE(p.find(gw::ranap::ID_CAUSE), nullptr);
  EXPECT_GE(mgw->count("CRCX"), 1u);
  // Repeated with the same transaction id, not as new commands.
  EXPECT_EQ(mgw->got.size(), 1u);
  // The request never reached the HNB, and nothing is counted for it; the release goes through.
  EXPECT_TRUE(iuh.events.empty());
  EXPECT_EQ(counter("ranap.cs.rab_act.req"), 0);
  from_cn(false, iu_release_command());
  EXPECT_EQ(at_hnb(false), iu_release_command());
  EXPECT_EQ(mgw->count("DLCX"), 0u);  // nothing was created
}

// A second request for the RAB, without transport layer and user plane information, passes as
// it came both ways and asks nothing of the MGW.
TEST_F(Rab, ASecondAssignmentWithoutTransportPassesByteForByte) {
  start();
  cs_assignment();
  const size_t commands = mgw->got.size();
  const std::string second =
      enc(ts__RANAP__RabAssReq(ts__RAB__SML2(t__RAB__id(RAB), ts__RabParams(), OMIT_VALUE, OMIT_VALUE)));
  from_cn(false, second);
  EXPECT_EQ(at_hnb(false), second);
  const std::string answer = enc(ts__RANAP__RabAssResp(ts__RAB__SMdL__no__tla(t__RAB__id(RAB))));
  from_hnb(false, answer);
  EXPECT_EQ(at_cn(false), answer);
  settle();
  EXPECT_EQ(mgw->got.size(), commands);
  EXPECT_EQ(rab->rab_count(), 1u);
}

// An HNB that answers a later request for a RAB that stands with a new end of its own: the RAN
// side follows it, the MSC keeps the CN side it has.
TEST_F(Rab, ALaterResponseWithANewHnbEndMovesTheRanSideOnly) {
  start();
  cs_assignment();
  from_hnb(false, cs_response("10.1.1.2", 7002));
  EXPECT_EQ(octets_hex(at_cn(false)), octets_hex(cs_response(mgw->cn_ip.c_str(), mgw->cn_port)));
  ASSERT_EQ(mgw->got.size(), 4u);
  EXPECT_EQ(mgw->got[3].verb, "MDCX");
  EXPECT_EQ(mgw->got[3].conn, mgw->got[1].conn);
  EXPECT_EQ(mgw->got[3].sdp_ip, "10.1.1.2");
  EXPECT_EQ(mgw->got[3].sdp_port, 7002);
}

// However the connection ends, the RAB's call at the MGW goes with it.
TEST_F(Rab, TheEndOfTheConnectionDeletesTheMgwConnection) {
  start();
  cs_assignment();
  Message rlsd;
  rlsd.type = sccp::RLSD;
  rlsd.dst_ref = cs_ref;
  rlsd.src_ref = 0x900001;
  rlsd.cause = 0;
  send_sccp(msc, rlsd);
  expect_sccp(msc, sccp::RLC);
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  EXPECT_EQ(rab->rab_count(), 0u);
}

// A connection that ends while the MGW is still asked leaves nothing behind at the MGW: what it
// makes after the end is deleted as its answer comes.
TEST_F(Rab, AConnectionEndingWhileTheMgwIsAskedLeavesNothingAtTheMgw) {
  start();
  mgw->delay_ms = 150;
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  ASSERT_TRUE(mgcp_until("CRCX", 1));
  Message rlsd;
  rlsd.type = sccp::RLSD;
  rlsd.dst_ref = cs_ref;
  rlsd.src_ref = 0x900001;
  rlsd.cause = 0;
  send_sccp(msc, rlsd);
  expect_sccp(msc, sccp::RLC);
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  EXPECT_EQ(mgw->got.back().endpoint, "rtpbridge/1@mgw");
  EXPECT_EQ(mgw->got.back().call, mgw->got[0].call);
  settle(200);
  EXPECT_EQ(rab->rab_count(), 0u);
  ASSERT_FALSE(iuh.events.empty());
  EXPECT_EQ(iuh.events.front().kind, "disconnect");  // and no RAB Assignment Request
  EXPECT_EQ(iuh.events.size(), 1u);
}

// Messages arrive behind a request that waits for the MGW, and go on after it in order.
TEST_F(Rab, WhatFollowsARequestWaitingForTheMgwKeepsItsPlace) {
  start();
  const std::string dt = hex_octets("0014400a000001 00104003020532");
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  from_cn(false, dt);
  EXPECT_EQ(octets_hex(at_hnb(false)), octets_hex(cs_request(mgw->ran_ip.c_str(), mgw->ran_port)));
  EXPECT_EQ(at_hnb(false), dt);
}

// --- PS ---------------------------------------------------------------------------------------

TEST_F(Rab, PsAssignmentGoesThroughTheUpfWithTheFteidsSwappedBothWays) {
  start();
  ps_assignment();
  ASSERT_EQ(upf->got.size(), 2u);
  std::string sgsn_ip, hnb_ip;
  gw::pfcp::ipv4_octets(SGSN_IP, sgsn_ip);
  gw::pfcp::ipv4_octets(HNB_GTP_IP, hnb_ip);
  // The session forwards towards the SGSN from the start, towards the HNB after its answer.
  EXPECT_EQ(upf->got[0].type, gw::pfcp::SESSION_ESTABLISHMENT_REQUEST);
  EXPECT_NE(upf->got[0].body.find(gw::pfcp::outer_header_creation_value(SGSN_TEI, sgsn_ip)), std::string::npos);
  EXPECT_EQ(upf->got[1].type, gw::pfcp::SESSION_MODIFICATION_REQUEST);
  EXPECT_NE(upf->got[1].body.find(gw::pfcp::outer_header_creation_value(HNB_TEI, hnb_ip)), std::string::npos);
  EXPECT_EQ(mgw->got.size(), 0u);

  from_cn(true, iu_release_command());
  EXPECT_EQ(at_hnb(true), iu_release_command());
  ASSERT_TRUE(run_until([&] { return upf->count(gw::pfcp::SESSION_DELETION_REQUEST) == 1; }));
  EXPECT_EQ(rab->rab_count(), 0u);
}

// The SGSN's release goes on unchanged; the session goes once the HNB has released the RAB.
class PsReleaseCause : public Rab, public ::testing::WithParamInterface<bool> {};

TEST_P(PsReleaseCause, PsReleaseDeletesTheSessionAfterTheHnbsAnswer) {
  const bool normal = GetParam();
  start();
  ps_assignment();
  const std::string release = release_request(normal ? ts__RanapCause__nas__normal() : ts__RanapCause__radio__conn__lost());
  from_cn(true, release);
  EXPECT_EQ(at_hnb(true), release);
  settle();
  EXPECT_EQ(upf->count(gw::pfcp::SESSION_DELETION_REQUEST), 0u);
  EXPECT_EQ(counter("ranap.ps.rab_rel.req.normal"), normal ? 1 : 0);
  EXPECT_EQ(counter("ranap.ps.rab_rel.req.abnormal"), normal ? 0 : 1);
  EXPECT_EQ(counter("ranap.cs.rab_rel.req.normal") + counter("ranap.cs.rab_rel.req.abnormal"), 0);
  from_hnb(true, released_response());
  EXPECT_EQ(at_cn(true), released_response());
  ASSERT_TRUE(run_until([&] { return upf->count(gw::pfcp::SESSION_DELETION_REQUEST) == 1; }));
  EXPECT_EQ(rab->rab_count(), 0u);
}
INSTANTIATE_TEST_SUITE_P(Causes, PsReleaseCause, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NasNormalRelease" : "RadioConnectionLost"; });

TEST_F(Rab, WithoutPfcpPsMessagesPassUnchanged) {
  start({"pfcp.enable = 0"});
  const std::string request = ps_request(SGSN_IP, SGSN_TEI), response = ps_response(HNB_GTP_IP, HNB_TEI);
  from_cn(true, request);
  EXPECT_EQ(at_hnb(true), request);
  from_hnb(true, response);
  EXPECT_EQ(at_cn(true), response);
  from_cn(true, release_request(ts__RanapCause__nas__normal()));
  EXPECT_EQ(at_hnb(true), release_request(ts__RanapCause__nas__normal()));
  settle();
  EXPECT_TRUE(upf->got.empty());
  EXPECT_FALSE(upf->associated);
  EXPECT_EQ(counter("ranap.ps.rab_rel.req.normal"), 1);
}

// --- fault switches -------------------------------------------------------------------------

TEST_F(Rab, FaultNoRewriteForwardsTheTransportAsItCame) {
  start({"fault.no_rewrite = 1"});
  const std::string request = cs_request(MSC_IP, MSC_PORT), response = cs_response(HNB_IP, HNB_PORT);
  from_cn(false, request);
  EXPECT_EQ(at_hnb(false), request);
  from_hnb(false, response);
  EXPECT_EQ(at_cn(false), response);
  EXPECT_EQ(mgw->got.size(), 3u);  // the MGW is still asked
  from_cn(true, ps_request(SGSN_IP, SGSN_TEI));
  EXPECT_EQ(at_hnb(true), ps_request(SGSN_IP, SGSN_TEI));
}

// variant.tla_nsap: plain IPv4 addresses from the CN and the HNB go on as NSAPs of the MGW's
// addresses (the tests after it in the same process see plain ones again: every start sets it).
TEST_F(Rab, VariantTlaNsapWritesTheRewrittenAddressesAsNsaps) {
  start({"variant.tla_nsap = 1"});
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  EXPECT_EQ(octets_hex(at_hnb(false)), octets_hex(cs_request(nsap(mgw->ran_ip.c_str()), mgw->ran_port)));
  from_hnb(false, cs_response(HNB_IP, HNB_PORT));
  EXPECT_EQ(octets_hex(at_cn(false)), octets_hex(cs_response(nsap(mgw->cn_ip.c_str()), mgw->cn_port)));
  EXPECT_EQ(mgw->got[1].sdp_ip, HNB_IP);
}

TEST_F(Rab, FaultKeepMgwConnectionSendsNoDlcx) {
  start({"fault.keep_mgw_connection = 1"});
  cs_assignment();
  from_cn(false, release_request(ts__RanapCause__nas__normal()));
  at_hnb(false);
  from_cn(false, iu_release_command());
  at_hnb(false);
  settle(200);
  EXPECT_EQ(mgw->count("DLCX"), 0u);
}

TEST_F(Rab, FaultUncountedLeavesOneCounterAlone) {
  start({"fault.uncounted = ranap.cs.rab_act.cnf"});
  cs_assignment();
  EXPECT_EQ(counter("ranap.cs.rab_act.req"), 1);
  EXPECT_EQ(counter("ranap.cs.rab_act.cnf"), 0);
}

TEST_F(Rab, FaultDlcxOnSecondRabDeletesTheStandingCall) {
  start({"fault.dlcx_on_second_rab = 1"});
  cs_assignment();
  const std::string second =
      enc(ts__RANAP__RabAssReq(ts__RAB__SML2(t__RAB__id(RAB), ts__RabParams(), OMIT_VALUE, OMIT_VALUE)));
  from_cn(false, second);
  EXPECT_EQ(at_hnb(false), second);
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  EXPECT_EQ(rab->rab_count(), 0u);
}

// --- valid alternatives -----------------------------------------------------------------------

// Whatever order a variant gives the MGCP work, the HNB is told the connection made without a
// peer, where the MGW last put it, and the MSC the one made towards the MSC's end; the RAN side
// follows the HNB's end and the Iu release deletes the one call. The fake MGW answers a call's
// first CRCX with its "ran" connection and any later one with its "cn" connection, whichever
// side the gateway meant: what each side gets is read from the commands.
struct CsOrder {
  const char* name;
  const char* key;                      // the variant switched on ("" none)
  std::vector<std::string> before_hnb;  // the commands before the request reaches the HNB
  std::vector<std::string> before_msc;  // and those the HNB's response causes
  const char* second_crcx_endpoint;     // where the call's second CRCX asks
  bool hnb_told_mdcx_answer;            // the HNB is told the address of an MDCX answer
};
class RabCsOrder : public Rab, public ::testing::WithParamInterface<CsOrder> {};

std::vector<std::string> verbs(const std::vector<FakeMgw::Command>& got, size_t from = 0) {
  std::vector<std::string> v;
  for (size_t i = from; i < got.size(); ++i) v.push_back(got[i].verb + (got[i].has_sdp ? "+sdp" : ""));
  return v;
}

TEST_P(RabCsOrder, EachSideIsToldItsOwnConnection) {
  const CsOrder& o = GetParam();
  start(*o.key ? std::vector<std::string>{std::string(o.key) + " = 1"} : std::vector<std::string>{});
  mgw->mdcx_ip = "127.3.2.1";
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  const std::string req = at_hnb(false);
  EXPECT_EQ(verbs(mgw->got), o.before_hnb);
  const size_t before = mgw->got.size();
  from_hnb(false, cs_response(HNB_IP, HNB_PORT));
  const std::string resp = at_cn(false);
  EXPECT_EQ(verbs(mgw->got, before), o.before_msc);

  int crcx = 0, ran = -1, cn = -1;
  std::vector<const FakeMgw::Command*> crcxs;
  for (const FakeMgw::Command& c : mgw->got) {
    EXPECT_EQ(c.call, mgw->got[0].call) << "one call";
    if (c.verb != "CRCX") continue;
    (c.has_sdp ? cn : ran) = crcx++;
    crcxs.push_back(&c);
  }
  ASSERT_EQ(crcx, 2);
  ASSERT_GE(ran, 0);
  ASSERT_GE(cn, 0);
  EXPECT_EQ(crcxs[1]->endpoint, o.second_crcx_endpoint);
  EXPECT_EQ(crcxs[cn]->sdp_ip, MSC_IP);
  EXPECT_EQ(crcxs[cn]->sdp_port, MSC_PORT);
  const std::string ran_conn = (ran == 0 ? "ran" : "cn") + mgw->got[0].call;
  // The fake's answers: a call's first CRCX its "ran" end, the second its "cn" end, every MDCX
  // mdcx_ip with the "ran" port.
  auto crcx_ip = [&](int k) { return k == 0 ? mgw->ran_ip : mgw->cn_ip; };
  auto crcx_port = [&](int k) { return k == 0 ? mgw->ran_port : mgw->cn_port; };
  const std::string hnb_ip = o.hnb_told_mdcx_answer ? mgw->mdcx_ip : crcx_ip(ran);
  const int hnb_port = o.hnb_told_mdcx_answer ? mgw->ran_port : crcx_port(ran);
  EXPECT_EQ(octets_hex(req), octets_hex(cs_request(hnb_ip.c_str(), hnb_port)));
  EXPECT_EQ(octets_hex(resp), octets_hex(cs_response(crcx_ip(cn).c_str(), crcx_port(cn))));
  const FakeMgw::Command& towards_hnb = mgw->got[before];
  EXPECT_EQ(towards_hnb.verb, "MDCX");
  EXPECT_EQ(towards_hnb.conn, ran_conn);
  EXPECT_EQ(towards_hnb.sdp_ip, HNB_IP);
  EXPECT_EQ(towards_hnb.sdp_port, HNB_PORT);

  from_cn(false, iu_release_command());
  EXPECT_EQ(at_hnb(false), iu_release_command());
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  settle();
  EXPECT_EQ(mgw->count("DLCX"), 1u);
  EXPECT_EQ(rab->rab_count(), 0u);
}
INSTANTIATE_TEST_SUITE_P(
    Variants, RabCsOrder,
    ::testing::Values(CsOrder{"Default", "", {"CRCX"}, {"MDCX+sdp", "CRCX+sdp"}, "rtpbridge/1@mgw", false},
                      CsOrder{"CrcxCnFirst", "variant.crcx_cn_first", {"CRCX+sdp", "CRCX"}, {"MDCX+sdp"},
                              "rtpbridge/1@mgw", false},
                      CsOrder{"CrcxTogether", "variant.crcx_together", {"CRCX+sdp", "CRCX"}, {"MDCX+sdp"},
                              "rtpbridge/*@mgw", false},
                      CsOrder{"MdcxBeforeForward", "variant.mdcx_before_forward", {"CRCX", "MDCX"},
                              {"MDCX+sdp", "CRCX+sdp"}, "rtpbridge/1@mgw", true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Rab, VariantsThatExcludeEachOtherDoNotStart) {
  std::string error;
  ASSERT_TRUE(cfg.set("variant.crcx_cn_first = 1", error)) << error;
  ASSERT_TRUE(cfg.set("variant.crcx_together = 1", error)) << error;
  gw::RabAssignment both(gateway, nullptr, nullptr);
  EXPECT_FALSE(both.start(error));
  EXPECT_NE(error.find("exclude each other"), std::string::npos) << error;
}

// variant.release_teardown_first: what a release causes at the MGW is answered before the
// release goes on (an MGW that answers 150 ms late holds it that long); without it the release
// goes on at once. The CS cases by message: the Iu Release Command, a release item, a failed item.
struct CsTeardown {
  const char* name;
  bool from_cn;         // the release comes from the MSC (else the HNB's response)
  bool after_response;  // the RAB is set up whole first (else only its request went through)
  std::string (*message)();
};
class RabTeardownFirst : public Rab, public ::testing::WithParamInterface<CsTeardown> {};

TEST_P(RabTeardownFirst, TheReleaseWaitsForTheMgwsAnswer) {
  const CsTeardown& t = GetParam();
  start({"variant.release_teardown_first = 1"});
  if (t.after_response) {
    cs_assignment();
  } else {
    from_cn(false, cs_request(MSC_IP, MSC_PORT));
    at_hnb(false);
  }
  mgw->delay_ms = 150;
  const std::string m = t.message();
  if (t.from_cn)
    from_cn(false, m);
  else
    from_hnb(false, m);
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  settle(60);
  EXPECT_TRUE(iuh.events.empty()) << "at the HNB before the MGW answered";
  EXPECT_TRUE(msc.rx.empty()) << "at the MSC before the MGW answered";
  EXPECT_EQ(t.from_cn ? at_hnb(false) : at_cn(false), m);
  EXPECT_EQ(rab->rab_count(), 0u);
}
INSTANTIATE_TEST_SUITE_P(
    Messages, RabTeardownFirst,
    ::testing::Values(CsTeardown{"IuReleaseCommand", true, true, &iu_release_command},
                      CsTeardown{"ReleaseItem", true, true,
                                 [] { return release_request(ts__RanapCause__nas__normal()); }},
                      CsTeardown{"FailedItem", false, false,
                                 [] { return failed_response(ts__RanapCause__radio__conn__lost()); }}),
    [](const auto& info) { return info.param.name; });

// A deletion the MGW never answers holds the Iu Release Command for good.
TEST_F(Rab, VariantReleaseTeardownFirstDropsAReleaseWhoseDeletionIsNotDone) {
  start({"variant.release_teardown_first = 1"});
  cs_assignment();
  mgw->silent = true;
  from_cn(false, iu_release_command());
  ASSERT_TRUE(mgcp_until("DLCX", 1));
  settle(800);  // past the call agent's time-out of 600 ms
  EXPECT_TRUE(iuh.events.empty());
  EXPECT_EQ(rab->rab_count(), 0u);
}

// The PS RAB's session goes with the SGSN's release item, before it reaches the HNB; the HNB's
// answer then finds nothing to delete.
TEST_F(Rab, VariantReleaseTeardownFirstDeletesThePsSessionWithTheRequest) {
  start({"variant.release_teardown_first = 1"});
  ps_assignment();
  const std::string release = release_request(ts__RanapCause__nas__normal());
  from_cn(true, release);
  EXPECT_EQ(at_hnb(true), release);
  EXPECT_EQ(upf->count(gw::pfcp::SESSION_DELETION_REQUEST), 1u);
  EXPECT_EQ(rab->rab_count(), 0u);
  from_hnb(true, released_response());
  EXPECT_EQ(at_cn(true), released_response());
  settle();
  EXPECT_EQ(upf->count(gw::pfcp::SESSION_DELETION_REQUEST), 1u);
  EXPECT_EQ(counter("ranap.ps.rab_rel.req.normal"), 1);
}

// --- malformed RAB messages ---------------------------------------------------------------------

// Each is logged and passes as it came (or, where it cannot be forwarded whole, not at all); the
// gateway asks the MGW nothing for it and the connection serves on.
TEST_F(Rab, MalformedRabMessagesPassWithoutHarm) {
  start();
  const std::string request = cs_request(MSC_IP, MSC_PORT);
  struct Case {
    const char* name;
    bool from_cn;
    std::string ranap;
  };
  const std::vector<Case> cases = {
      {"request cut off", true, request.substr(0, request.size() - 9)},
      {"setup list of garbage", true, hex_octets("0000000a 000001 00364003 ffffff")},
      {"request with an IE count beyond its IEs", true, hex_octets("00000008 000002 0036400100")},
      {"request from the HNB", false, request},
      {"response from the CN", true, cs_response(HNB_IP, HNB_PORT)},
      {"response cut off", false, cs_response(HNB_IP, HNB_PORT).substr(0, 12)},
      {"request with an IPv6 address", true,
       enc(ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(RAB), f__ts__RAB__TLA("2001:db8::1"), t__RAB__binding__port(1))))},
      {"request with a 24-bit address", true,
       enc(ts__RANAP__RabAssReq(ts__RAB__SML(t__RAB__id(RAB), int2bit(5, 24), t__RAB__binding__port(1))))},
      {"response for a RAB the gateway does not hold", false, cs_response(HNB_IP, HNB_PORT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.from_cn) {
      from_cn(false, c.ranap);
      EXPECT_EQ(octets_hex(at_hnb(false)), octets_hex(c.ranap));
    } else {
      from_hnb(false, c.ranap);
      EXPECT_EQ(octets_hex(at_cn(false)), octets_hex(c.ranap));
    }
  }
  settle();
  EXPECT_TRUE(mgw->got.empty());
  EXPECT_EQ(rab->rab_count(), 0u);
  cs_assignment();  // and the connection serves on
}

// --- what tshark reads --------------------------------------------------------------------------

// A CS and a PS assignment as the wire has them: the CN side (SCTP) and the MGCP and PFCP
// datagrams in one capture, the messages towards the HNB as RANAP by themselves; every address
// the gateway swapped reads as the MGW's or the UPF's, and nothing has an expert or malformed note.
TEST_F(Rab, CaptureOfACsAndAPsAssignmentDissectsInTshark) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "no tshark";
  start();
  std::vector<std::string> towards_hnb;
  from_cn(false, cs_request(MSC_IP, MSC_PORT));
  towards_hnb.push_back(at_hnb(false));
  from_hnb(false, cs_response(HNB_IP, HNB_PORT));
  at_cn(false);
  from_cn(true, ps_request(SGSN_IP, SGSN_TEI));
  towards_hnb.push_back(at_hnb(true));
  from_hnb(true, ps_response(HNB_GTP_IP, HNB_TEI));
  at_cn(true);
  settle(100);

  const std::vector<std::string> columns = {"ranap.procedureCode", "ranap.transportLayerAddress_ipv4", "ranap.bindingID",
                                            "ranap.gTP_TEI", "mgcp.req.verb", "pfcp.msg_type", "_ws.expert", "_ws.malformed"};
  std::vector<std::string> all = captured;
  all.insert(all.end(), media_captured.begin(), media_captured.end());
  const fixture::TsharkReading wire = fixture::read_fields(all, fixture::LINK_RAW_IPV4, columns,
                                                           "-d udp.port==" + std::to_string(mgw->port()) + ",mgcp -d udp.port==" +
                                                               std::to_string(upf->port()) + ",pfcp");
  ASSERT_EQ(wire.status, 0) << wire.errors;
  std::ostringstream text;
  std::vector<std::string> cn_addresses, verbs, pfcp_types;
  for (const auto& row : wire.rows) {
    for (const std::string& f : row) text << f << "|";
    text << "\n";
    EXPECT_EQ(row[6], "");
    EXPECT_EQ(row[7], "");
    if (row[0] == "0" && !row[1].empty()) cn_addresses.push_back(row[1] + " " + row[2] + row[3]);
    if (!row[4].empty()) verbs.push_back(row[4]);
    if (!row[5].empty()) pfcp_types.push_back(row[5]);
  }
  // The CN sees its own addresses in its requests and the MGW's and UPF's in the responses.
  const std::vector<std::string> want_cn = {std::string(MSC_IP) + " 23280000", mgw->cn_ip + " 0fa40000",
                                           std::string(SGSN_IP) + " 0x11223344", std::string(FakeUpf::CORE_IP) + " 0x00001002"};
  EXPECT_EQ(cn_addresses, want_cn) << text.str();
  EXPECT_EQ(verbs, (std::vector<std::string>{"CRCX", "MDCX", "CRCX"})) << text.str();
  EXPECT_NE(std::find(pfcp_types.begin(), pfcp_types.end(), "50"), pfcp_types.end()) << text.str();
  EXPECT_NE(std::find(pfcp_types.begin(), pfcp_types.end(), "52"), pfcp_types.end()) << text.str();

  const fixture::TsharkReading hnb = fixture::read_fields(towards_hnb, fixture::LINK_USER0, columns, fixture::user_dlt("ranap"));
  ASSERT_EQ(hnb.status, 0) << hnb.errors;
  ASSERT_EQ(hnb.rows.size(), 2u);
  EXPECT_EQ(hnb.rows[0][1], mgw->ran_ip);
  EXPECT_EQ(hnb.rows[0][2], "0fa20000");  // the MGW's RAN-side port 4002
  EXPECT_EQ(hnb.rows[1][1], FakeUpf::ACCESS_IP);
  EXPECT_EQ(hnb.rows[1][3], "0x00001001");
  for (const auto& row : hnb.rows) {
    EXPECT_EQ(row[6], "");
    EXPECT_EQ(row[7], "");
  }
}

}  // namespace
}  // namespace iu_test
