// The CN pool on the Iu side against emulated CN links over the STP: which link a subscriber's
// RUA Connect reaches (NRI, null NRI, foreign PLMN, round robin, allow-attach, links that go and
// come back), the per-link "cnpool:subscr:" counters, Paging answered to the link that paged,
// "apply sccp", and malformed NAS and Paging that are logged and dropped.
#include "cn_pool_messages.hh"
#include "iu_ranap.hh"
#include "iu_relay_fixture.hh"
#include "tshark.hh"
#include "vty_commands.hh"

#include <cctype>
#include <map>
#include <sstream>

namespace iu_test {
namespace {

using namespace pool_msg;
using gw::sccp::Message;
namespace sccp = gw::sccp;
namespace m3ua = gw::m3ua;

constexpr uint32_t HNB = 3;
const char* const COUNTERS[] = {"new", "known", "reattach", "attach_lost", "paged"};
constexpr int LINKS = 3;  // emulated per domain; link 3 is configured and never comes up

class CnPool : public IuRelay {
 protected:
  CnPeer peers[2][LINKS];
  uint32_t next_context = 0x100;
  std::vector<std::string> settings;  // "key = value" set after the fixture's own

  void SetUp() override {
    std::string error;
    cfg.set("cnpool.paging_record_ms = 400", error);
    for (const std::string& s : settings) ASSERT_TRUE(cfg.set(s, error)) << error;
    IuRelay::SetUp();
    for (bool is_ps : {false, true})
      for (int n = 0; n < LINKS; ++n) bring_up(peers[is_ps][n], is_ps, n);
    register_hnb(HNB);
    gw::Hnb& h = model.hnbs[HNB];
    h.plmn = HOME_PLMN;
    h.lac = 2342;
    h.rac = 11;
  }

  std::map<std::string, long> counters(bool is_ps) {
    std::map<std::string, long> c;
    for (int n = 0; n < 4; ++n)
      for (const char* name : COUNTERS)
        c[std::to_string(n) + " " + name] = model.stats.counter(is_ps ? "sgsn" : "msc", n, std::string("cnpool:subscr:") + name);
    return c;
  }

  // Sends `nas` in the Initial UE Message of a RUA Connect: the link whose CR carries it, which
  // is then refused; -1 when the HNB is told that no link takes it.
  int reach(bool is_ps, const std::string& nas) { return reach_ranap(is_ps, initial_ue(is_ps, nas)); }
  int reach_ranap(bool is_ps, const std::string& ranap) {
    const uint32_t context = next_context++;
    iu->rua_connect(HNB, is_ps, context, ranap);
    int at = -2;
    run_until([&] {
      for (int n = 0; n < LINKS; ++n)
        if (!peers[is_ps][n].rx.empty()) at = n;
      if (at == -2 && !iuh.events.empty()) at = -1;
      return at != -2;
    });
    if (at == -2) {
      ADD_FAILURE() << "the RUA Connect reached no link and the HNB heard nothing";
      return at;
    }
    if (at >= 0) {
      const Message cr = expect_sccp(peers[is_ps][at], sccp::CR);
      EXPECT_EQ(cr.data.value_or(""), ranap);
      Message cref;
      cref.type = sccp::CREF;
      cref.dst_ref = cr.src_ref;
      cref.cause = 0;
      send_sccp(peers[is_ps][at], cref);
    }
    const RecordingIuh::Event e = expect_hnb("disconnect");
    EXPECT_EQ(e.context_id, context);
    for (int n = 0; n < LINKS; ++n) EXPECT_TRUE(peers[is_ps][n].rx.empty()) << "link " << n << " got more";
    return at;
  }

  void rr_next(bool is_ps, int n) { model.settings.roundrobin_next[is_ps] = n; }
  gw::CnLink& link(bool is_ps, int n) { return *model.cn_link(is_ps, n); }

  // What a Paging from a link does at the HNB: relayed as connectionless RANAP.
  void page_from(bool is_ps, int n, const std::string& ranap) {
    send_udt(peers[is_ps][n], ranap);
    EXPECT_EQ(expect_hnb("connectionless").ranap, ranap);
  }

  // The link goes away at the STP: its ASP sends ASPDN.
  void take_down(bool is_ps, int n) {
    send_m3ua(peers[is_ps][n], m3ua::encode({m3ua::ASPSM, m3ua::ASPSM_DN, {}}));
    expect_m3ua(peers[is_ps][n], m3ua::ASPSM, m3ua::ASPSM_DN_ACK);
  }
};

struct RouteRow {
  const char* what;
  bool is_ps;
  std::string nas;
  int rr_next;
  int no_attach;  // a link set to "no allow-attach", -1 for none
  int link;       // where it must arrive
  std::map<std::string, long> grows;
};

TEST_F(CnPool, RoutesEachFirstMessageAndCountsIt) {
  const auto tmsi = [](int nri) { return mi_tmsi(tmsi_of_nri(nri)); };
  const std::string imsi = mi_imsi("001010000000001");
  const std::vector<RouteRow> rows = {
      {"IMSI: round robin from 0", false, lu(imsi), 0, -1, 0, {{"0 new", 1}}},
      {"IMSI: round robin from 2", false, cm_service(imsi), 2, -1, 2, {{"2 new", 1}}},
      {"IMSI: round robin from 3 (not connected) wraps", false, imsi_detach(imsi), 3, -1, 0, {{"0 new", 1}}},
      {"NRI 260 of link 1", false, lu(tmsi(260)), 0, -1, 1, {{"1 known", 1}}},
      {"NRI 256 of link 1", false, cm_service(tmsi(256)), 0, -1, 1, {{"1 known", 1}}},
      {"NRI 511 of link 1, no LAI", false, paging_response(tmsi(511)), 0, -1, 1, {{"1 known", 1}}},
      {"NRI 512 of link 2", false, imsi_detach(tmsi(512)), 0, -1, 2, {{"2 known", 1}}},
      {"NRI 767 of link 2", false, lu(tmsi(767)), 1, -1, 2, {{"2 known", 1}}},
      {"null NRI 0", false, lu(tmsi(0)), 0, -1, 0, {{"0 reattach", 1}}},
      {"null NRI 1", false, lu(tmsi(1)), 1, -1, 1, {{"1 reattach", 1}}},
      {"NRI 1000 of no link", false, lu(tmsi(1000)), 0, -1, 0, {{"0 new", 1}}},
      {"NRI 768 of no link", false, cm_service(tmsi(768)), 1, -1, 1, {{"1 new", 1}}},
      {"NRI 260 of a foreign PLMN", false, lu(tmsi(260), FOREIGN_PLMN), 0, -1, 0, {{"0 new", 1}}},
      {"NRI 555 of the home PLMN", false, lu(tmsi(555)), 0, -1, 2, {{"2 known", 1}}},
      {"NRI 260, re-establishment in a foreign LAI", false, cm_reestablishment(tmsi(260), FOREIGN_PLMN), 2, -1, 2,
       {{"2 new", 1}}},
      {"NRI 260 of a link without allow-attach", false, lu(tmsi(260)), 0, 1, 1, {{"1 known", 1}}},
      {"IMSI skips a link without allow-attach", false, lu(imsi), 1, 1, 2, {{"2 new", 1}}},
      {"malformed NAS: no identity, round robin", false, lu(imsi).substr(0, 12), 1, -1, 1, {{"1 new", 1}}},
      {"P-TMSI NRI 260 in Attach", true, attach(tmsi(260)), 0, -1, 1, {{"1 known", 1}}},
      {"P-TMSI NRI 260 in Attach from a foreign RAI", true, attach(tmsi(260), FOREIGN_PLMN), 0, -1, 0, {{"0 new", 1}}},
      {"P-TMSI NRI 678 in RAU", true, rau(tmsi(678)), 0, -1, 2, {{"2 known", 1}}},
      {"P-TMSI NRI 300 in Detach", true, detach(tmsi(300)), 2, -1, 1, {{"1 known", 1}}},
      {"IMSI in Attach", true, attach(imsi), 1, -1, 1, {{"1 new", 1}}},
      {"IMSI in Detach, link 1 without allow-attach", true, detach(imsi), 1, 1, 2, {{"2 new", 1}}},
      {"MM Paging Response in PS without Paging", true, paging_response(imsi), 0, -1, 0, {{"0 new", 1}}},
  };
  for (const RouteRow& row : rows) {
    SCOPED_TRACE(row.what);
    rr_next(row.is_ps, row.rr_next);
    for (int n = 0; n < 4; ++n) link(row.is_ps, n).allow_attach = n != row.no_attach;
    std::map<std::string, long> want = counters(row.is_ps);
    for (const auto& [k, v] : row.grows) want[k] += v;
    EXPECT_EQ(reach(row.is_ps, row.nas), row.link);
    EXPECT_EQ(counters(row.is_ps), want);
  }
}

// The round robin goes on after the link it chose; an NRI-routed subscriber does not move it.
TEST_F(CnPool, RoundRobinOrder) {
  const std::string imsi = mi_imsi("001010000000002");
  for (bool is_ps : {false, true}) {
    SCOPED_TRACE(is_ps ? "PS" : "CS");
    const auto first = [&](const std::string& mi) { return is_ps ? attach(mi) : lu(mi); };
    rr_next(is_ps, 0);
    for (int want : {0, 1, 2, 0, 1}) EXPECT_EQ(reach(is_ps, first(imsi)), want);
    EXPECT_EQ(reach(is_ps, first(mi_tmsi(tmsi_of_nri(600)))), 2);  // NRI of link 2
    EXPECT_EQ(reach(is_ps, first(imsi)), 2);                       // still next
    link(is_ps, 1).allow_attach = false;
    for (int want : {0, 2, 0}) EXPECT_EQ(reach(is_ps, first(imsi)), want);
    // "cnpool roundrobin next" through the VTY.
    gw::VtyCommands vty(model, gw::VtyCommands::Role::GATEWAY, "t");
    gw::VtySession s;
    vty.run(s, "enable");
    EXPECT_EQ(vty.run(s, std::string("cnpool roundrobin next ") + (is_ps ? "sgsn" : "msc") + " 2"), "");
    EXPECT_EQ(reach(is_ps, first(imsi)), 2);
  }
}

// The round robin with the pool's settings and test aids: each row a fresh gateway with its keys,
// an optional Paging first, then subscribers one after another, each to its link, and what the
// counters of the domain grew by in all.
struct SequenceRow {
  const char* what;
  std::vector<std::string> settings;
  bool is_ps;
  int rr_next;
  int no_attach;  // a link set to "no allow-attach", -1 for none
  int pager;      // the link that pages SEQ_IMSI before the first step, -1 for no Paging
  std::vector<std::pair<std::string, int>> steps;  // NAS message, the link it must reach
  std::map<std::string, long> grows;
};

void PrintTo(const SequenceRow& row, std::ostream* os) { *os << row.what; }

class CnPoolSequence : public CnPool, public ::testing::WithParamInterface<SequenceRow> {
 protected:
  void SetUp() override {
    settings = GetParam().settings;
    CnPool::SetUp();
  }
};

const std::string SEQ_IMSI = "001010000000007";
const std::string STUCK = "fault.roundrobin_stuck = 1";
const std::string WRONG_LINK = "fault.paging_wrong_link = 1";

const SequenceRow SEQUENCE_ROWS[] = {
    {"round robin moves on", {}, false, 0, -1, -1,
     {{lu(mi_imsi(SEQ_IMSI)), 0}, {lu(mi_imsi(SEQ_IMSI)), 1}, {lu(mi_imsi(SEQ_IMSI)), 2}, {lu(mi_imsi(SEQ_IMSI)), 0}},
     {{"0 new", 2}, {"1 new", 1}, {"2 new", 1}}},
    {"stuck: every new subscriber to link 0", {STUCK}, false, 0, -1, -1,
     {{lu(mi_imsi(SEQ_IMSI)), 0}, {cm_service(mi_imsi(SEQ_IMSI)), 0}, {lu(mi_tmsi(tmsi_of_nri(0))), 0}},
     {{"0 new", 2}, {"0 reattach", 1}}},
    {"stuck from 1 without allow-attach: link 2 each time", {STUCK}, false, 1, 1, -1,
     {{lu(mi_imsi(SEQ_IMSI)), 2}, {lu(mi_imsi(SEQ_IMSI)), 2}, {lu(mi_imsi(SEQ_IMSI)), 2}},
     {{"2 new", 3}}},
    {"stuck from 3 (not connected): wraps to 0 each time", {STUCK}, false, 3, -1, -1,
     {{lu(mi_imsi(SEQ_IMSI)), 0}, {lu(mi_imsi(SEQ_IMSI)), 0}},
     {{"0 new", 2}}},
    {"stuck in PS from 1", {STUCK}, true, 1, -1, -1,
     {{attach(mi_imsi(SEQ_IMSI)), 1}, {rau(mi_imsi(SEQ_IMSI)), 1}, {attach(mi_imsi(SEQ_IMSI)), 1}},
     {{"1 new", 3}}},
    {"stuck: an NRI still routes to its link", {STUCK}, false, 0, -1, -1,
     {{lu(mi_tmsi(tmsi_of_nri(600))), 2}, {lu(mi_imsi(SEQ_IMSI)), 0}, {lu(mi_tmsi(tmsi_of_nri(300))), 1}},
     {{"2 known", 1}, {"0 new", 1}, {"1 known", 1}}},
    {"paging records kept: the response to the pager", {}, false, 1, -1, 2,
     {{paging_response(mi_imsi(SEQ_IMSI)), 2}}, {{"2 paged", 1}}},
    {"paging records off: the response goes round robin as new", {"cnpool.paging_record_ms = 0"}, false, 1, -1, 2,
     {{paging_response(mi_imsi(SEQ_IMSI)), 1}, {paging_response(mi_imsi(SEQ_IMSI)), 2}},
     {{"1 new", 1}, {"2 new", 1}}},
    {"paging records off in PS", {"cnpool.paging_record_ms = 0"}, true, 0, -1, 2,
     {{paging_response(mi_imsi(SEQ_IMSI)), 0}}, {{"0 new", 1}}},
    {"paging to the wrong link: the next one after the pager", {WRONG_LINK}, false, 0, -1, 0,
     {{paging_response(mi_imsi(SEQ_IMSI)), 1}}, {{"1 paged", 1}}},
    {"paging to the wrong link: wraps after the last connected", {WRONG_LINK}, true, 0, -1, 2,
     {{paging_response(mi_imsi(SEQ_IMSI)), 0}}, {{"0 paged", 1}}},
    {"paging to the wrong link: a link without allow-attach still takes it", {WRONG_LINK}, false, 0, 1, 0,
     {{paging_response(mi_imsi(SEQ_IMSI)), 1}}, {{"1 paged", 1}}},
};

TEST_P(CnPoolSequence, RoutesEachSubscriberInTurn) {
  const SequenceRow& row = GetParam();
  rr_next(row.is_ps, row.rr_next);
  for (int n = 0; n < 4; ++n) link(row.is_ps, n).allow_attach = n != row.no_attach;
  std::map<std::string, long> want = counters(row.is_ps);
  for (const auto& [k, v] : row.grows) want[k] += v;
  if (row.pager >= 0) page_from(row.is_ps, row.pager, paging(row.is_ps, SEQ_IMSI));
  for (size_t i = 0; i < row.steps.size(); ++i) {
    SCOPED_TRACE("subscriber " + std::to_string(i));
    EXPECT_EQ(reach(row.is_ps, row.steps[i].first), row.steps[i].second);
  }
  EXPECT_EQ(counters(row.is_ps), want);
}

INSTANTIATE_TEST_SUITE_P(Rows, CnPoolSequence, ::testing::ValuesIn(SEQUENCE_ROWS),
                         [](const ::testing::TestParamInfo<SequenceRow>& info) {
                           std::string name;
                           for (char c : std::string(info.param.what))
                             name += std::isalnum((unsigned char)c) ? c : '_';
                           return std::to_string(info.index) + "_" + name;
                         });

// Without a link that allows attach every new subscriber is refused, whatever its message; a
// subscriber whose NRI a connected link owns still reaches it.
TEST_F(CnPool, NoLinkAllowsAttach) {
  for (bool is_ps : {false, true})
    for (int n = 0; n < 4; ++n) link(is_ps, n).allow_attach = false;
  const std::string imsi = mi_imsi("001010000000003");
  for (const std::string& nas : {lu(imsi), cm_service(imsi), paging_response(imsi), imsi_detach(imsi)})
    EXPECT_EQ(reach(false, nas), -1);
  for (const std::string& nas : {attach(imsi), rau(imsi), detach(imsi)}) EXPECT_EQ(reach(true, nas), -1);
  EXPECT_EQ(reach(false, lu(mi_tmsi(tmsi_of_nri(300)))), 1);
}

// A link whose ASP goes away is dropped from the pool at once (its NRI's subscribers count as
// lost there and go round robin); back and reset, it takes new subscribers again.
TEST_F(CnPool, LinkStateFromTheStp) {
  const std::string imsi = mi_imsi("001010000000004");
  rr_next(false, 0);
  EXPECT_EQ(reach(false, lu(imsi)), 0);
  take_down(false, 2);
  EXPECT_EQ(model.stats.gauges["msc.2.connected"], 0);
  EXPECT_EQ(model.stats.gauges["msc.1.connected"], 1);
  for (int nri : {512, 767, 750}) {
    std::map<std::string, long> want = counters(false);
    const int at = reach(false, lu(mi_tmsi(tmsi_of_nri(nri))));
    EXPECT_TRUE(at == 0 || at == 1) << at;
    want["2 attach_lost"] += 1;
    want[std::to_string(at) + " new"] += 1;
    EXPECT_EQ(counters(false), want);
  }
  take_down(false, 0);
  rr_next(false, 0);
  EXPECT_EQ(reach(false, lu(imsi)), 1);
  EXPECT_EQ(reach(false, lu(imsi)), 1);
  // ASP active again: the gateway resets the link and takes it back.
  CnPeer& p = peers[false][0];
  activate(p);
  EXPECT_EQ(*expect_sccp(p, sccp::UDT).data, gw::ranap::reset(false));
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);  // until the Reset is acknowledged
  send_udt(p, gw::ranap::reset_ack(false));
  ASSERT_TRUE(run_until([&] { return model.stats.gauges["msc.0.connected"] == 1; }));
  EXPECT_EQ(reach(false, lu(imsi)), 0);
}

// The Paging Response of a paged subscriber goes to the link that paged and counts as paged
// there, whatever its NRI or the round robin would choose; a record answers once.
TEST_F(CnPool, PagingResponseGoesToThePagingLink) {
  const std::string imsi = "001010000000123";
  const uint32_t tmsi = tmsi_of_nri(300);  // NRI of link 1
  const PagingArea own_lai{HOME_PLMN, 2342};
  const PagingArea own_rai{HOME_PLMN, 2342, 11};
  struct Row {
    const char* what;
    bool is_ps;
    int pager;
    std::string paging;
    std::string response;
  };
  const std::vector<Row> rows = {
      {"by IMSI", false, 2, paging(false, imsi), paging_response(mi_imsi(imsi))},
      {"by IMSI with a TMSI, answered by TMSI", false, 0, paging(false, "001010000000124", &tmsi),
       paging_response(mi_tmsi(tmsi))},
      {"in the HNB's LAI", false, 2, paging(false, imsi, nullptr, &own_lai), paging_response(mi_imsi(imsi))},
      {"PS in the HNB's RAI, MM Paging Response", true, 2, paging(true, imsi, nullptr, &own_rai),
       paging_response(mi_imsi(imsi))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    rr_next(row.is_ps, 1);
    std::map<std::string, long> want = counters(row.is_ps);
    page_from(row.is_ps, row.pager, row.paging);
    EXPECT_EQ(reach(row.is_ps, row.response), row.pager);
    want[std::to_string(row.pager) + " paged"] += 1;
    EXPECT_EQ(counters(row.is_ps), want);
    // Answered: the same response again is an ordinary subscriber (round robin, or NRI 300's link).
    rr_next(row.is_ps, 1);
    EXPECT_EQ(reach(row.is_ps, row.response), 1);
    EXPECT_EQ(counters(row.is_ps)[std::to_string(row.pager) + " paged"], want[std::to_string(row.pager) + " paged"]);
  }
}

// A record does not answer another domain, an HNB outside its area, another subscriber, nor
// after it expired; a later Paging of the subscriber replaces the earlier one.
TEST_F(CnPool, PagingRecordsMatchOnlyTheirAnswer) {
  const std::string imsi = "001010000000125";
  const std::string response = paging_response(mi_imsi(imsi));
  // Unless a record answers, the round robin sends each of these to link 1.
  const auto reach_rr = [&](bool is_ps, const std::string& nas) {
    rr_next(is_ps, 1);
    return reach(is_ps, nas);
  };
  const auto paged = [&](bool is_ps) { return counters(is_ps)["0 paged"] + counters(is_ps)["2 paged"]; };
  page_from(false, 2, paging(false, imsi));
  EXPECT_EQ(reach_rr(true, response), 1);                                      // PS: not the CS record
  EXPECT_EQ(reach_rr(false, paging_response(mi_imsi("001010000000126"))), 1);  // another subscriber
  EXPECT_EQ(reach_rr(false, lu(mi_imsi(imsi))), 1);                            // not a Paging Response
  const PagingArea other_lai{HOME_PLMN, 999};
  page_from(false, 0, paging(false, imsi, nullptr, &other_lai));  // replaces link 2's record
  EXPECT_EQ(reach_rr(false, response), 1);                          // the HNB is not in LAC 999
  page_from(false, 2, paging(false, imsi));
  run_until([] { return false; }, 500);  // beyond its 400 ms
  EXPECT_EQ(reach_rr(false, response), 1);
  EXPECT_EQ(paged(false), 0);
  EXPECT_EQ(paged(true), 0);
  // The paging link gone: the response goes round robin.
  page_from(false, 2, paging(false, imsi));
  take_down(false, 2);
  EXPECT_EQ(reach_rr(false, response), 1);
  EXPECT_EQ(paged(false), 0);
}

// A Paging the gateway cannot read is logged and dropped: not relayed, not recorded.
TEST_F(CnPool, MalformedPagingIsDropped) {
  const std::string good = paging(false, "001010000000127");
  const std::vector<std::string> rows = {
      ranap(14, {{3, domain(false)}}),                                       // no IMSI
      ranap(14, {{23, hex_octets("50 0001")}}),                              // IMSI cut off
      ranap(14, {{23, hex_octets("50 00010100000021f3")}, {64, hex_octets("00 01")}}),  // TMSI cut off
      ranap(14, {{23, hex_octets("50 00010100000021f3")}, {21, hex_octets("40 00f110")}}),  // RAI cut off
      hex_octets("000e4015 000002 0003400100 0017400a 50"),                  // IE beyond the message
  };
  for (const std::string& p : rows) send_udt(peers[false][0], p);
  page_from(false, 0, good);
  EXPECT_TRUE(iuh.events.empty());
  rr_next(false, 1);
  EXPECT_EQ(reach(false, paging_response(mi_imsi("001010000000127"))), 0);
  EXPECT_EQ(reach(false, paging_response(mi_imsi("001010000000002"))), 1) << "recorded from a malformed Paging";
}

// "apply sccp": before it the connection runs on at the old address; then it is released on both
// sides, and the link's traffic goes to the new address (here the ASP of point code 0.2.3 plays
// the MSC there).
TEST_F(CnPool, ApplySccpReleasesAndReaddresses) {
  gw::VtyCommands vty(model, gw::VtyCommands::Role::GATEWAY, "t");
  gw::IuControl& control = *iu;
  gateway.iu_side = &control;
  vty.attach(&gateway);
  gw::VtySession s;
  for (const char* line : {"enable", "configure terminal", "cs7 instance 0", "sccp-address msc-foo", "point-code 0.2.3",
                           "exit", "exit", "msc 0", "remote-addr msc-foo", "end"})
    EXPECT_EQ(vty.run(s, line), "") << line;

  CnPeer& old_msc = peers[false][0];
  rr_next(false, 0);
  const uint32_t context = 0x77;
  iu->rua_connect(HNB, false, context, initial_ue(false, lu(mi_imsi("001010000000005"))));
  const Message cr = expect_sccp(old_msc, sccp::CR);
  Message cc;
  cc.type = sccp::CC;
  cc.dst_ref = cr.src_ref;
  cc.src_ref = 0x4242;
  cc.protocol_class = 2;
  send_sccp(old_msc, cc);
  run_until([] { return false; }, 50);
  iu->rua_direct_transfer(HNB, false, context, "up");
  EXPECT_EQ(*expect_sccp(old_msc, sccp::DT1).data, "up");
  Message down;
  down.type = sccp::DT1;
  down.dst_ref = cr.src_ref;
  down.data = "down";
  send_sccp(old_msc, down);
  EXPECT_EQ(expect_hnb("direct_transfer").ranap, "down");

  vty.run(s, "configure terminal");
  EXPECT_EQ(vty.run(s, "apply sccp"), "");
  const RecordingIuh::Event e = expect_hnb("disconnect");
  EXPECT_EQ(e.context_id, context);
  const Message rlsd = expect_sccp(old_msc, sccp::RLSD);  // checked: to the old point code
  EXPECT_EQ(rlsd.dst_ref, 0x4242u);
  EXPECT_EQ(model.stats.gauges["msc.0.connected"], 0);
  EXPECT_EQ(link(false, 0).point_code, 19u);  // 0.2.3
  // The connection is gone: the old MSC's traffic for it is dropped.
  send_sccp(old_msc, down);
  run_until([] { return false; }, 50);
  EXPECT_TRUE(iuh.events.empty());

  CnPeer fresh;
  connect(fresh, false, 3);
  activate(fresh);
  EXPECT_EQ(*expect_sccp(fresh, sccp::UDT).data, gw::ranap::reset(false));
  send_udt(fresh, gw::ranap::reset_ack(false));
  ASSERT_TRUE(run_until([&] { return model.stats.gauges["msc.0.connected"] == 1; }));
  rr_next(false, 0);
  iu->rua_connect(HNB, false, 0x78, initial_ue(false, lu(mi_imsi("001010000000006"))));
  EXPECT_EQ(expect_sccp(fresh, sccp::CR).called, address(19));
  EXPECT_TRUE(old_msc.rx.empty());
}

// A Paging, its Paging Response to the paging link, and the STP's DUNA and DAVA for the
// gateway's point code, as tshark reads them: no expert note.
TEST_F(CnPool, CaptureDissectsInTshark) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "no tshark";
  captured.clear();
  const std::string imsi = "001010000000123";
  rr_next(false, 0);
  page_from(false, 1, paging(false, imsi));
  EXPECT_EQ(reach(false, paging_response(mi_imsi(imsi))), 1);
  ASSERT_TRUE(stp->shutdown_asp("zuvoz0-0", true));
  expect_m3ua(peers[false][1], m3ua::SSNM, m3ua::SSNM_DUNA);
  ASSERT_TRUE(stp->shutdown_asp("zuvoz0-0", false));
  expect_m3ua(peers[false][1], m3ua::SSNM, m3ua::SSNM_DAVA);
  run_until([] { return false; }, 100);

  const std::vector<std::string> columns = {"m3ua.message_class", "m3ua.message_type", "m3ua.affected_point_code_pc",
                                            "sccp.message_type", "ranap.procedureCode", "gsm_a.dtap.msg_rr_type",
                                            "e212.imsi", "_ws.expert", "_ws.malformed"};
  const fixture::TsharkReading r = fixture::read_fields(captured, fixture::LINK_RAW_IPV4, columns);
  ASSERT_EQ(r.status, 0) << r.errors;
  std::ostringstream all;
  bool paging_seen = false, response_seen = false, duna = false, dava = false;
  for (const auto& row : r.rows) {
    for (const std::string& v : row) all << v << "|";
    all << "\n";
    EXPECT_EQ(row[7], "") << "expert note";
    EXPECT_EQ(row[8], "") << "malformed";
    paging_seen |= row[4] == "14" && row[6].find(imsi) != std::string::npos;
    response_seen |= row[3] == "0x01" && row[4] == "19" && row[5] == "0x27" && row[6].find(imsi) != std::string::npos;
    duna |= row[0] == "2" && row[1] == "1" && row[2] == std::to_string(gateway_pc);
    dava |= row[0] == "2" && row[1] == "2" && row[2] == std::to_string(gateway_pc);
  }
  EXPECT_TRUE(paging_seen) << all.str();
  EXPECT_TRUE(response_seen) << all.str();
  EXPECT_TRUE(duna) << all.str();
  EXPECT_TRUE(dava) << all.str();
}

}  // namespace
}  // namespace iu_test
