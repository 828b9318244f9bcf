// The gateway's PFCP client against a hand-played UPF on a UDP socket: the association (repeated
// until answered, lost after unanswered heartbeats and set up again, set up again at once when the
// UPF restarts, released by the UPF), the sessions of a RAB (the rules the UPF is given, its
// F-TEIDs in the result, each callback once), rejections and time-outs, and what it drops (a
// stranger's datagram, garbage, answers to nothing) without harm. The fake UPF reads and writes
// its octets with its own few lines, not the gateway's reader. One test lets tshark dissect the
// whole exchange.
#include "capture.hh"
#include "../fixtures/udp_peer.hh"
#include "config.hh"
#include "event_loop.hh"
#include "gateway.hh"
#include "hex_octets.hh"
#include "model.hh"
#include "pfcp_client.hh"
#include "tshark.hh"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using iu_test::hex_octets;
using iu_test::octets_hex;
using Client = gw::PfcpClient;

uint32_t be(const std::string& s, size_t at, size_t n) {
  uint32_t x = 0;
  for (size_t i = 0; i < n; ++i) x = x << 8 | (uint8_t)s.at(at + i);
  return x;
}
std::string be_octets(uint64_t x, size_t n) {
  std::string out(n, '\0');
  for (size_t i = n; i-- > 0; x >>= 8) out[i] = (char)(x & 0xff);
  return out;
}

// One PFCP message as the fake UPF sees it: header fields and its top-level IEs in order.
struct Pdu {
  uint8_t type = 0;
  bool s = false;
  uint64_t seid = 0;
  uint32_t seq = 0;
  std::string raw;
  std::vector<std::pair<uint16_t, std::string>> ies;
  // The values of IEs of `type` (in a grouped IE's value, or at the top level).
  static std::vector<std::string> all(const std::string& value, uint16_t type) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos + 4 <= value.size(); pos += 4 + be(value, pos + 2, 2))
      if (be(value, pos, 2) == type) out.push_back(value.substr(pos + 4, be(value, pos + 2, 2)));
    return out;
  }
  std::string body() const { return raw.substr(s ? 16 : 8); }
  std::vector<std::string> all(uint16_t t) const { return all(body(), t); }
  std::string one(uint16_t t) const {
    const auto v = all(t);
    return v.size() == 1 ? v[0] : "<" + std::to_string(v.size()) + " of IE " + std::to_string(t) + ">";
  }
};

Pdu parse(const std::string& raw) {
  Pdu p;
  p.raw = raw;
  p.type = (uint8_t)raw.at(1);
  p.s = raw.at(0) & 1;
  EXPECT_EQ((uint8_t)raw.at(0) >> 5, 1) << "version";
  EXPECT_EQ(be(raw, 2, 2) + 4, raw.size()) << "length";
  if (p.s) p.seid = (uint64_t)be(raw, 4, 4) << 32 | be(raw, 8, 4);
  p.seq = be(raw, p.s ? 12 : 4, 3);
  return p;
}

std::string ie(uint16_t type, const std::string& value) { return be_octets(type, 2) + be_octets(value.size(), 2) + value; }
std::string msg(uint8_t type, std::optional<uint64_t> seid, uint32_t seq, const std::string& body) {
  std::string h;
  h += (char)(seid ? 0x21 : 0x20);
  h += (char)type;
  h += be_octets(body.size() + 4 + (seid ? 8 : 0), 2);
  if (seid) h += be_octets(*seid, 8);
  return h + be_octets(seq, 3) + '\0' + body;
}
std::string recovery(uint32_t ts) { return ie(96, be_octets(ts, 4)); }
std::string cause(uint8_t c) { return ie(19, std::string(1, (char)c)); }
const std::string UPF_NODE = ie(60, hex_octets("02 03757066 057a75766f7a 0474657374"));

// The hand-played UPF: what reached it, parsed.
struct Udp : fixture::UdpPeer {
  using UdpPeer::UdpPeer;
  std::vector<Pdu> drain() const {
    std::vector<Pdu> out;
    for (const std::string& d : datagrams()) out.push_back(parse(d));
    return out;
  }
};

std::vector<Pdu> of_type(const std::vector<Pdu>& pdus, uint8_t type) {
  std::vector<Pdu> out;
  for (const Pdu& p : pdus)
    if (p.type == type) out.push_back(p);
  return out;
}

struct PfcpClientTest : testing::Test {
  Udp upf;
  gw::EventLoop loop;
  gw::Config cfg;
  gw::Model model;
  gw::Gateway gateway{loop, cfg, model};
  std::optional<Client> client;
  std::vector<std::string> calls;  // each callback's call, as text
  std::vector<std::string> captured;  // raw IPv4 packets of the exchange (when asked)

  void start(std::vector<std::string> extra = {}) {
    std::string e;
    std::vector<std::string> keys = {"pfcp.enable=1", "pfcp.local_ip=127.0.0.1", "pfcp.local_port=0",
                                     "pfcp.remote_ip=127.0.0.1",
                                     "pfcp.remote_port=" + std::to_string(ntohs(upf.addr.sin_port)),
                                     "pfcp.heartbeat_ms=50", "pfcp.heartbeat_misses=3", "pfcp.assoc_retry_ms=30",
                                     "pfcp.retransmit_ms=40", "pfcp.transaction_timeout_ms=200"};
    keys.insert(keys.end(), extra.begin(), extra.end());
    for (const std::string& kv : keys) ASSERT_TRUE(cfg.set(kv, e)) << e;
    client.emplace(gateway);
    ASSERT_TRUE(client->start(e)) << e;
  }
  const sockaddr_in& gw_addr() const { return client->local_address(); }
  long gauge() { return model.stats.gauges.count("upf.0.pfcp_associated") ? model.stats.gauges["upf.0.pfcp_associated"] : -1; }

  struct Step {
    int ms;
    std::function<void()> body;
  };
  // Runs the loop once through the steps, each `ms` after the one before has run, then stops it.
  // Each step is timed from the end of the one before, not from the start: on a loaded machine
  // a late loop would otherwise run steps back to back, before it read what the last one caused.
  void script(std::vector<Step> steps) {
    size_t next = 0;
    std::function<void()> run_next = [&] {
      if (next == steps.size()) return loop.stop();
      Step& s = steps[next++];
      loop.after(std::chrono::milliseconds(s.ms), [&, body = std::move(s.body)] {
        body();
        loop.after(std::chrono::milliseconds(next == steps.size() ? 1 : 0), run_next);
      });
    };
    run_next();
    loop.run();
  }

  // The UPF answers the newest Association Setup Request it has, accepted, with `ts`.
  void accept_setup(uint32_t ts) {
    const auto reqs = of_type(upf.drain(), 5);
    ASSERT_FALSE(reqs.empty()) << "no Association Setup Request";
    upf.send(gw_addr(), msg(6, std::nullopt, reqs.back().seq, UPF_NODE + cause(1) + recovery(ts)));
  }
  // Steps that associate: the first request answered at once.
  std::vector<Step> associate(uint32_t ts = 1000) {
    return {{10, [this, ts] { accept_setup(ts); }}, {10, [this] { ASSERT_TRUE(client->associated()); }}};
  }
  // The UPF answers every heartbeat it has, with `ts`; the other PDUs it has are returned.
  std::vector<Pdu> answer_heartbeats(uint32_t ts) {
    std::vector<Pdu> rest;
    for (const Pdu& p : upf.drain())
      if (p.type == 1)
        upf.send(gw_addr(), msg(2, std::nullopt, p.seq, recovery(ts)));
      else
        rest.push_back(p);
    return rest;
  }
  Client::SessionCb on_session(std::string name) {
    return [this, name](const Client::SessionResult& r) {
      calls.push_back(name + (r.ok ? " ok access " + r.access.ipv4 + "/" + std::to_string(r.access.teid) + " core " +
                                         r.core.ipv4 + "/" + std::to_string(r.core.teid)
                                   : " failed: " + r.reason));
    };
  }
  Client::DoneCb on_done(std::string name) {
    return [this, name](bool ok, const std::string& reason) { calls.push_back(name + (ok ? " ok" : " failed: " + reason)); };
  }
  // The establishment's answer as the UPF gives it: accepted, its SEID, PDR 1 (access) and 2.
  std::string established(const Pdu& req, uint64_t up_seid) {
    const std::string fseid = req.one(57);
    const uint64_t cp_seid = (uint64_t)be(fseid, 1, 4) << 32 | be(fseid, 5, 4);
    return msg(51, cp_seid, req.seq,
               UPF_NODE + cause(1) + ie(57, hex_octets("02") + be_octets(up_seid, 8) + hex_octets("7f000006")) +
                   ie(8, ie(56, be_octets(1, 2)) + ie(21, hex_octets("01 00000100 7f000005"))) +
                   ie(8, ie(56, be_octets(2, 2)) + ie(21, hex_octets("01 00000200 7f000006"))));
  }
};

TEST_F(PfcpClientTest, AssociationIsAskedForAgainUntilAccepted) {
  start();
  std::vector<Pdu> first;
  script({{100,
           [&] {
             first = of_type(upf.drain(), 5);
             EXPECT_FALSE(client->associated());
             EXPECT_EQ(gauge(), 0);
             // A refusal is no association: the requests go on.
             ASSERT_FALSE(first.empty());
             upf.send(gw_addr(), msg(6, std::nullopt, first.back().seq, UPF_NODE + cause(64) + recovery(7)));
           }},
          {70,
           [&] {
             EXPECT_FALSE(client->associated());
             // An answer to an earlier request of the series counts.
             const auto more = of_type(upf.drain(), 5);
             EXPECT_GE(more.size(), 1u);
             upf.send(gw_addr(), msg(6, std::nullopt, first.front().seq, UPF_NODE + cause(1) + recovery(7)));
           }},
          {10,
           [&] {
             EXPECT_TRUE(client->associated());
             EXPECT_EQ(gauge(), 1);
             upf.drain();
           }},
          {100, [] {}}});
  // Every 30 ms from the start, each its own sequence number, each the gateway's Node ID (its IPv4
  // address) and a Recovery Time Stamp of this century's NTP seconds.
  ASSERT_GE(first.size(), 3u);
  EXPECT_LE(first.size(), 5u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_FALSE(first[i].s);
    EXPECT_EQ(octets_hex(first[i].one(60)), "007f000001");
    EXPECT_GT(be(first[i].one(96), 0, 4), 3900000000u);
    if (i) {
      EXPECT_NE(first[i].seq, first[i - 1].seq);
    }
  }
  // Associated: heartbeats only, no more set-up requests.
  const auto after = upf.drain();
  EXPECT_TRUE(of_type(after, 5).empty());
  EXPECT_GE(of_type(after, 1).size(), 1u);
}

TEST_F(PfcpClientTest, UnansweredHeartbeatsLoseTheAssociationAndItComesBack) {
  start({"pfcp.transaction_timeout_ms=1000"});  // the modification below fails by the loss, not its own time-out
  uint64_t seid = 0;
  std::vector<Step> steps = associate(1000);
  steps.push_back({0, [&] { seid = client->establish({0x11, "10.0.0.1"}, on_session("establish")); }});
  steps.push_back({10,
                   [&] {
                     for (const Pdu& p : answer_heartbeats(1000))
                       if (p.type == 50) upf.send(gw_addr(), established(p, 0xbb));
                   }});
  // Answered heartbeats keep it, for longer than three missed ones would take.
  for (int i = 0; i < 6; ++i) steps.push_back({40, [&] { answer_heartbeats(1000); }});
  steps.push_back({0, [&] {
                     EXPECT_TRUE(client->associated());
                     ASSERT_EQ(calls.size(), 1u);
                     EXPECT_EQ(calls[0].substr(0, 12), "establish ok");
                     // A request outstanding when the association goes fails then.
                     client->modify(seid, {0x22, "10.0.0.2"}, on_done("modify"));
                   }});
  steps.push_back({160, [&] {
                     // Three heartbeats in 150 ms, none answered: not yet lost before the fourth's turn.
                     EXPECT_EQ(of_type(upf.drain(), 1).size(), 3u);
                   }});
  steps.push_back({60, [&] {
                     EXPECT_FALSE(client->associated());
                     EXPECT_EQ(gauge(), 0);
                     ASSERT_EQ(calls.size(), 2u);
                     EXPECT_EQ(calls[1].substr(0, 36), "modify failed: association lost: 3 h");
                   }});
  steps.push_back({10, [&] { accept_setup(1000); }});
  steps.push_back({10, [&] {
                     EXPECT_TRUE(client->associated());
                     EXPECT_EQ(gauge(), 1);
                     // The session was forgotten with the association.
                     client->modify(seid, {0x22, "10.0.0.2"}, on_done("modify again"));
                   }});
  script(steps);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], "modify again failed: no such session");
}

// A Recovery Time Stamp of the UPF's other than its first: the association is set up again at
// once, whether the stamp comes in the answer to the gateway's heartbeat or in the UPF's own.
TEST_F(PfcpClientTest, AUpfRestartIsSeenInItsHeartbeatsAndReassociatesAtOnce) {
  for (const bool upf_asks : {false, true}) {
    SCOPED_TRACE(upf_asks ? "Heartbeat Request" : "Heartbeat Response");
    calls.clear();
    gw::Config fresh;
    cfg = fresh;
    client.reset();
    start();
    uint64_t seid = 0;
    std::vector<Step> steps = associate(1000);
    steps.push_back({0, [&] { seid = client->establish({0x11, "10.0.0.1"}, on_session("establish")); }});
    steps.push_back({10, [&] {
                       for (const Pdu& p : answer_heartbeats(1000))
                         if (p.type == 50) upf.send(gw_addr(), established(p, 0xbb));
                     }});
    steps.push_back({60, [&] {
                       ASSERT_TRUE(client->associated());
                       if (upf_asks) {
                         upf.drain();
                         upf.send(gw_addr(), msg(1, std::nullopt, 0x4242, recovery(2000)));
                       } else {
                         const auto hb = of_type(upf.drain(), 1);
                         ASSERT_FALSE(hb.empty());
                         upf.send(gw_addr(), msg(2, std::nullopt, hb.back().seq, recovery(2000)));
                       }
                     }});
    steps.push_back({5, [&] {
                       EXPECT_FALSE(client->associated());
                       EXPECT_EQ(gauge(), 0);
                       const auto got = upf.drain();
                       // The set-up request goes at once, not after a retry interval.
                       EXPECT_EQ(of_type(got, 5).size(), 1u);
                       if (upf_asks) {
                         const auto resp = of_type(got, 2);
                         ASSERT_EQ(resp.size(), 1u);
                         EXPECT_EQ(resp[0].seq, 0x4242u);
                         EXPECT_GT(be(resp[0].one(96), 0, 4), 3900000000u);
                       }
                       upf.send(gw_addr(), msg(6, std::nullopt, of_type(got, 5).at(0).seq, UPF_NODE + cause(1) + recovery(2000)));
                     }});
    steps.push_back({5, [&] {
                       EXPECT_TRUE(client->associated());
                       client->remove(seid, on_done("remove"));
                     }});
    // The new stamp is the UPF's now: its heartbeats keep the association.
    for (int i = 0; i < 5; ++i) steps.push_back({40, [&] { answer_heartbeats(2000); }});
    steps.push_back({0, [&] { EXPECT_TRUE(client->associated()); }});
    script(steps);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "remove failed: no such session");
  }
}

// The rules of a RAB's session as the UPF gets them, the UPF's F-TEIDs in the result, the
// modification towards the HNB, the deletion; each callback once, a repeated answer dropped.
TEST_F(PfcpClientTest, SessionOfARabIsEstablishedModifiedAndRemoved) {
  start();
  uint64_t seid = 0;
  Pdu est, mod, del;
  std::vector<Step> steps = associate();
  steps.push_back({0, [&] {
                     seid = client->establish({0x11223344, "10.1.2.3"}, on_session("establish"));
                     EXPECT_NE(seid, 0u);
                   }});
  steps.push_back({10, [&] {
                     const auto got = of_type(answer_heartbeats(1000), 50);
                     ASSERT_EQ(got.size(), 1u);
                     est = got[0];
                     const std::string answer = established(est, 0xabc);
                     upf.send(gw_addr(), answer);
                     upf.send(gw_addr(), answer);  // as if the UPF answered a repeat too
                   }});
  steps.push_back({10, [&] {
                     ASSERT_EQ(calls.size(), 1u);
                     client->modify(seid, {0x55667788, "10.9.8.7"}, on_done("modify"));
                   }});
  steps.push_back({10, [&] {
                     const auto got = of_type(answer_heartbeats(1000), 52);
                     ASSERT_EQ(got.size(), 1u);
                     mod = got[0];
                     upf.send(gw_addr(), msg(53, seid, mod.seq, cause(1)));
                   }});
  steps.push_back({10, [&] { client->remove(seid, on_done("remove")); }});
  steps.push_back({10, [&] {
                     const auto got = of_type(answer_heartbeats(1000), 54);
                     ASSERT_EQ(got.size(), 1u);
                     del = got[0];
                     upf.send(gw_addr(), msg(55, seid, del.seq, cause(1)));
                   }});
  steps.push_back({10, [&] { client->modify(seid, {1, "10.0.0.1"}, on_done("modify after remove")); }});
  steps.push_back({100, [] {}});  // long enough for any repeat or stray callback
  script(steps);

  EXPECT_EQ(calls, (std::vector<std::string>{"establish ok access 127.0.0.5/256 core 127.0.0.6/512", "modify ok",
                                             "remove ok", "modify after remove failed: no such session"}));
  // Establishment: SEID 0 in the header, the gateway's Node ID and F-SEID (the session's SEID,
  // its address), two PDRs and two FARs.
  EXPECT_TRUE(est.s);
  EXPECT_EQ(est.seid, 0u);
  EXPECT_EQ(octets_hex(est.one(60)), "007f000001");
  EXPECT_EQ(octets_hex(est.one(57)), "02" + octets_hex(be_octets(seid, 8)) + "7f000001");
  const auto pdrs = est.all(1), fars = est.all(3);
  ASSERT_EQ(pdrs.size(), 2u);
  ASSERT_EQ(fars.size(), 2u);
  struct Rule {
    const char* what;
    std::string ie;
    std::map<uint16_t, std::string> want;  // IE type: its value's octets
  } rules[] = {
      // Uplink: from the access side, the UPF chooses the tunnel end; GTP-U off, on to FAR 1.
      {"PDR 1", pdrs[0], {{56, "0001"}, {29, "000000ff"}, {95, "00"}, {108, "00000001"}}},
      {"PDR 1's PDI", Pdu::all(pdrs[0], 2).at(0), {{20, "00"}, {21, "05"}}},
      // Downlink: from the core side, likewise, on to FAR 2.
      {"PDR 2", pdrs[1], {{56, "0002"}, {29, "000000ff"}, {95, "00"}, {108, "00000002"}}},
      {"PDR 2's PDI", Pdu::all(pdrs[1], 2).at(0), {{20, "01"}, {21, "05"}}},
      // FAR 1 forwards to the core, in GTP-U towards the SGSN's tunnel end.
      {"FAR 1", fars[0], {{108, "00000001"}, {44, "02"}}},
      {"FAR 1's forwarding", Pdu::all(fars[0], 4).at(0), {{42, "01"}, {84, "0100112233440a010203"}}},
      // FAR 2 buffers until the HNB's tunnel end is known.
      {"FAR 2", fars[1], {{108, "00000002"}, {44, "04"}}},
  };
  for (const Rule& r : rules)
    for (const auto& [type, value] : r.want) {
      const auto v = Pdu::all(r.ie, type);
      ASSERT_EQ(v.size(), 1u) << r.what << " IE " << type;
      EXPECT_EQ(octets_hex(v[0]), value) << r.what << " IE " << type;
    }
  EXPECT_TRUE(Pdu::all(fars[1], 4).empty()) << "FAR 2 has no forwarding before the HNB's tunnel end";
  // Modification: to the UPF's SEID, FAR 2 forwards to the access side towards the HNB.
  EXPECT_EQ(mod.seid, 0xabcu);
  const auto update = mod.all(10);
  ASSERT_EQ(update.size(), 1u);
  EXPECT_EQ(octets_hex(Pdu::all(update[0], 108).at(0)), "00000002");
  EXPECT_EQ(octets_hex(Pdu::all(update[0], 44).at(0)), "02");
  const std::string forwarding = Pdu::all(update[0], 11).at(0);
  EXPECT_EQ(octets_hex(Pdu::all(forwarding, 42).at(0)), "00");
  EXPECT_EQ(octets_hex(Pdu::all(forwarding, 84).at(0)), "0100556677880a090807");
  // Deletion: the UPF's SEID, nothing else.
  EXPECT_EQ(del.seid, 0xabcu);
  EXPECT_EQ(del.body(), "");
}

// The far ends a message's rules name: every Outer Header Creation inside its grouped IEs (Create
// and Update PDR and FAR, PDI, Forwarding and Update Forwarding Parameters), as hex.
std::vector<std::string> outer_headers(const std::string& ies) {
  std::vector<std::string> out;
  for (size_t pos = 0; pos + 4 <= ies.size(); pos += 4 + be(ies, pos + 2, 2)) {
    const uint32_t type = be(ies, pos, 2);
    const std::string value = ies.substr(pos + 4, be(ies, pos + 2, 2));
    if (type == 84) out.push_back(octets_hex(value));
    if (type == 1 || type == 2 || type == 3 || type == 4 || type == 9 || type == 10 || type == 11)
      for (const std::string& o : outer_headers(value)) out.push_back(o);
  }
  return out;
}

// The test aids that lay a session out in another valid way, and the fault that leaves a far end
// out: the rules of each establishment and modification, the F-TEIDs the result reports (the
// UPF's Created PDRs only where a PDR said CHOOSE), and the far ends the rules name.
TEST_F(PfcpClientTest, EachSessionLayoutOfTheTestAidsNamesWhatItShould) {
  const std::string SGSN_END = "0100112233440a010203", HNB_END = "0100556677880a090807";
  struct Layout {
    const char* setting;
    int est_pdrs, est_fars;
    std::map<uint16_t, size_t> mod_ies;  // IE type: how many at the modification's top level
    const char* result;                   // the establishment's callback
    std::vector<std::string> ends;        // the far ends of establishment and modification
  };
  // The UPF's CHOOSE answers: 127.0.0.5 TEID 256 (PDR 1), 127.0.0.6 TEID 512 (PDR 2); the
  // gateway's own F-TEIDs are at the UPF's PFCP address, 127.0.0.1.
  const std::vector<Layout> layouts = {
      {"pfcp.enable=1", 2, 2, {{10, 1}}, "ok access 127.0.0.5/256 core 127.0.0.6/512", {SGSN_END, HNB_END}},
      {"variant.pfcp_own_fteid=1", 2, 2, {{10, 1}}, "ok access 127.0.0.1/own core 127.0.0.1/own+1", {SGSN_END, HNB_END}},
      {"variant.pfcp_core_pdr_at_modification=1", 1, 1, {{1, 1}, {3, 1}, {10, 0}},
       "ok access 127.0.0.5/256 core 127.0.0.1/own+1", {SGSN_END, HNB_END}},
      {"variant.pfcp_mod_layout=several_update_far", 2, 2, {{10, 2}}, "ok access 127.0.0.5/256 core 127.0.0.6/512",
       {SGSN_END, HNB_END}},
      {"variant.pfcp_mod_layout=create_far", 2, 2, {{3, 1}, {9, 1}, {10, 0}}, "ok access 127.0.0.5/256 core 127.0.0.6/512",
       {SGSN_END, HNB_END}},
      {"fault.pfcp_no_tunnel_end=hnb", 2, 2, {{10, 1}}, "ok access 127.0.0.5/256 core 127.0.0.6/512", {SGSN_END}},
      {"fault.pfcp_no_tunnel_end=sgsn", 2, 2, {{10, 1}}, "ok access 127.0.0.5/256 core 127.0.0.6/512", {HNB_END}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.setting);
    client.reset();
    calls.clear();
    (void)upf.drain();
    // The configuration outlives the client: every test aid back to off, then the row's.
    start({"variant.pfcp_own_fteid=0", "variant.pfcp_core_pdr_at_modification=0", "variant.pfcp_mod_layout=",
           "fault.pfcp_no_tunnel_end=", l.setting});
    uint64_t seid = 0;
    Pdu est, mod;
    std::vector<Step> steps = associate();
    steps.push_back({0, [&] { seid = client->establish({0x11223344, "10.1.2.3"}, on_session("establish")); }});
    steps.push_back({10, [&] {
                       const auto got = of_type(answer_heartbeats(1000), 50);
                       ASSERT_EQ(got.size(), 1u);
                       est = got[0];
                       const std::string fseid = est.one(57);
                       std::string created;
                       for (const std::string& pdr : est.all(1)) {
                         const std::string id = Pdu::all(pdr, 56).at(0);
                         if (octets_hex(Pdu::all(Pdu::all(pdr, 2).at(0), 21).at(0)) != "05") continue;
                         created += ie(8, ie(56, id) + ie(21, hex_octets(id == be_octets(1, 2) ? "01 00000100 7f000005"
                                                                                                 : "01 00000200 7f000006")));
                       }
                       upf.send(gw_addr(), msg(51, (uint64_t)be(fseid, 1, 4) << 32 | be(fseid, 5, 4), est.seq,
                                               UPF_NODE + cause(1) +
                                                   ie(57, hex_octets("02") + be_octets(0xabc, 8) + hex_octets("7f000006")) +
                                                   created));
                     }});
    steps.push_back({10, [&] { client->modify(seid, {0x55667788, "10.9.8.7"}, on_done("modify")); }});
    steps.push_back({10, [&] {
                       const auto got = of_type(answer_heartbeats(1000), 52);
                       ASSERT_EQ(got.size(), 1u);
                       mod = got[0];
                       upf.send(gw_addr(), msg(53, seid, mod.seq, cause(1)));
                     }});
    steps.push_back({20, [] {}});
    script(steps);

    // The gateway's own TEIDs, as the result reports them, in the table's terms.
    std::string result = l.result;
    const uint32_t own = ((uint32_t)seid & 0x3fffffff) << 1 | 0x80000000u;
    for (const auto& [name, teid] : {std::pair<std::string, uint32_t>{"own+1", own | 1}, {"own", own}})
      for (size_t at; (at = result.find(name)) != std::string::npos;) result.replace(at, name.size(), std::to_string(teid));
    EXPECT_EQ(calls, (std::vector<std::string>{"establish " + result, "modify ok"}));
    EXPECT_EQ(est.all(1).size(), (size_t)l.est_pdrs);
    EXPECT_EQ(est.all(3).size(), (size_t)l.est_fars);
    for (const auto& [type, n] : l.mod_ies) EXPECT_EQ(mod.all(type).size(), n) << "IE " << type << " in the modification";
    std::vector<std::string> ends = outer_headers(est.body());
    for (const std::string& e : outer_headers(mod.body())) ends.push_back(e);
    EXPECT_EQ(ends, l.ends);
    // The PDR moved onto the new FAR (create_far) and the new PDR (core at modification) point
    // at the FAR that forwards to the HNB.
    for (const std::string& pdr : mod.all(9)) EXPECT_EQ(octets_hex(Pdu::all(pdr, 108).at(0)), "00000003");
    for (const std::string& pdr : mod.all(1)) EXPECT_EQ(octets_hex(Pdu::all(pdr, 108).at(0)), "00000002");
  }
}

// What fails, each callback once with its reason: no association, refusals, answers without what
// the gateway needs, time-outs after the repeats, a removal while the establishment is pending.
TEST_F(PfcpClientTest, FailuresAreReportedOnceWithTheirReason) {
  start();
  uint64_t refused_seid = 1, late_seid = 0, lacking_seid = 0, silent_seid = 0;
  std::vector<Pdu> silent;
  // Before the association: refused at once, SEID 0.
  EXPECT_EQ(client->establish({1, "10.0.0.1"}, on_session("early")), 0u);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "early failed: not associated with the UPF");
  std::vector<Step> steps = associate();
  steps.push_back({0, [&] {
                     EXPECT_EQ(client->establish({1, "no address"}, on_session("bad address")), 0u);
                     refused_seid = client->establish({1, "10.0.0.1"}, on_session("refused"));
                     lacking_seid = client->establish({1, "10.0.0.1"}, on_session("lacking"));
                     silent_seid = client->establish({1, "10.0.0.1"}, on_session("silent"));
                     late_seid = client->establish({1, "10.0.0.1"}, on_session("removed meanwhile"));
                     client->modify(late_seid, {1, "10.0.0.1"}, on_done("modify while pending"));
                     client->remove(late_seid, on_done("remove while pending"));
                     client->remove(late_seid, on_done("remove twice"));
                   }});
  steps.push_back({10, [&] {
                     const auto ests = of_type(answer_heartbeats(1000), 50);
                     ASSERT_EQ(ests.size(), 4u);
                     upf.send(gw_addr(), msg(51, refused_seid, ests[0].seq, UPF_NODE + cause(64)));
                     // Accepted, but the F-TEIDs are not there: of no use, the UPF is asked to delete it.
                     upf.send(gw_addr(), msg(51, lacking_seid, ests[1].seq,
                                             UPF_NODE + cause(1) + ie(57, hex_octets("02 00000000000000cc 7f000006"))));
                     silent.push_back(ests[2]);
                     upf.send(gw_addr(), established(ests[3], 0xdd));
                   }});
  steps.push_back({20, [&] {
                     // The deletions of the useless session and of the one removed meanwhile, answered.
                     for (const Pdu& p : answer_heartbeats(1000))
                       if (p.type == 54)
                         upf.send(gw_addr(), msg(55, p.seid == 0xcc ? lacking_seid : late_seid, p.seq, cause(1)));
                       else if (p.type == 50)
                         silent.push_back(p);
                   }});
  for (int i = 0; i < 6; ++i)
    steps.push_back({40, [&] {
                       for (const Pdu& p : answer_heartbeats(1000))
                         if (p.type == 50) silent.push_back(p);
                     }});
  script(steps);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "early failed: not associated with the UPF",
                       "bad address failed: the CN side's address \"no address\" is no IPv4 address",
                       "modify while pending failed: the session is not established yet",
                       "remove twice failed: no such session",
                       "refused failed: the UPF refused the session (cause 64)",
                       "lacking failed: the UPF's answer lacks the IPv4 F-TEID of its access or core side",
                       "removed meanwhile failed: removed before its establishment was answered",
                       "remove while pending ok",
                       "silent failed: no answer within 200 ms",
                   }));
  // The silent one: sent, then three repeats of the same octets (same sequence number).
  ASSERT_EQ(silent.size(), 4u);
  for (const Pdu& p : silent) EXPECT_EQ(p.raw, silent[0].raw);
  (void)silent_seid;
}

// What is dropped without harm: a stranger's datagram (even a good answer), garbage, cut-off
// PDUs, answers to nothing or with another session's SEID. The UPF's Association Release Request
// is answered and the association set up again.
TEST_F(PfcpClientTest, StrangersAndMalformedDatagramsAreDropped) {
  start();
  Udp stranger("127.0.0.3");
  uint64_t seid = 0;
  uint32_t seq = 0;
  Pdu est;
  std::vector<Step> steps;
  steps.push_back({10, [&] {
                     const auto reqs = of_type(upf.drain(), 5);
                     ASSERT_FALSE(reqs.empty());
                     seq = reqs.back().seq;
                     stranger.send(gw_addr(), msg(6, std::nullopt, seq, UPF_NODE + cause(1) + recovery(5)));
                     for (const char* bad : {"", "ff", "20 06 00ff 000001 00", "40 06 0004 000001 00",
                                             "20 06 000a 000001 00 0013 0009 01"})
                       upf.send(gw_addr(), hex_octets(bad));
                     upf.send(gw_addr(), msg(6, std::nullopt, seq + 1000, UPF_NODE + cause(1) + recovery(5)));
                     upf.send(gw_addr(), msg(6, std::nullopt, seq, UPF_NODE + cause(1)));  // no time stamp
                     upf.send(gw_addr(), msg(99, std::nullopt, seq, ""));  // a type the gateway does not take
                   }});
  steps.push_back({10, [&] {
                     EXPECT_FALSE(client->associated());
                     upf.send(gw_addr(), msg(6, std::nullopt, seq, UPF_NODE + cause(1) + recovery(5)));
                   }});
  steps.push_back({10, [&] {
                     ASSERT_TRUE(client->associated());
                     seid = client->establish({1, "10.0.0.1"}, on_session("establish"));
                   }});
  steps.push_back({10, [&] {
                     const auto ests = of_type(answer_heartbeats(5), 50);
                     ASSERT_EQ(ests.size(), 1u);
                     est = ests[0];
                     std::string wrong = established(ests[0], 0xee);
                     wrong[11] ^= 1;  // another session's SEID in the header
                     upf.send(gw_addr(), wrong);
                     upf.send(gw_addr(), msg(53, seid, ests[0].seq, cause(1)));  // another request's type
                     stranger.send(gw_addr(), established(ests[0], 0xee));
                   }});
  steps.push_back({10, [&] {
                     EXPECT_TRUE(calls.empty());
                     upf.send(gw_addr(), established(est, 0xee));
                   }});
  steps.push_back({10, [&] {
                     ASSERT_EQ(calls.size(), 1u);
                     upf.drain();
                     upf.send(gw_addr(), msg(9, std::nullopt, 0x777, UPF_NODE));
                   }});
  steps.push_back({5, [&] {
                     EXPECT_FALSE(client->associated());
                     const auto got = upf.drain();
                     const auto resp = of_type(got, 10);
                     ASSERT_EQ(resp.size(), 1u);
                     EXPECT_EQ(resp[0].seq, 0x777u);
                     EXPECT_EQ(octets_hex(resp[0].one(19)), "01");
                     EXPECT_EQ(octets_hex(resp[0].one(60)), "007f000001");
                     const auto setup = of_type(got, 5);
                     ASSERT_EQ(setup.size(), 1u);
                     upf.send(gw_addr(), msg(6, std::nullopt, setup[0].seq, UPF_NODE + cause(1) + recovery(5)));
                   }});
  steps.push_back({10, [&] {
                     EXPECT_TRUE(client->associated());
                     client->modify(seid, {2, "10.0.0.2"}, on_done("modify"));
                   }});
  script(steps);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].substr(0, 12), "establish ok");
  EXPECT_EQ(calls[1], "modify failed: no such session");
}

// tshark dissects every message the gateway sent in a whole exchange (association, heartbeats,
// a session established, modified and deleted, a release answered) with the values intended and
// without an expert note or a malformed packet.
TEST_F(PfcpClientTest, TsharkReadsTheGatewaysMessagesAsIntended) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "tshark is not on PATH";
  start();
  std::vector<std::string> sent;
  client->set_tap([&](bool out, const sockaddr_in& local, const sockaddr_in& remote, const std::string& octets) {
    // On PFCP's port, where tshark looks for it.
    sockaddr_in l = local, r = remote;
    l.sin_port = r.sin_port = htons(8805);
    if (out) sent.push_back(fixture::ipv4_udp_packet(l, r, octets));
  });
  uint64_t seid = 0;
  std::vector<Step> steps = associate();
  steps.push_back({0, [&] { seid = client->establish({0x11223344, "10.1.2.3"}, on_session("establish")); }});
  steps.push_back({10, [&] {
                     for (const Pdu& p : answer_heartbeats(1000))
                       if (p.type == 50) upf.send(gw_addr(), established(p, 0xabc));
                   }});
  steps.push_back({10, [&] { client->modify(seid, {0x55667788, "10.9.8.7"}, on_done("modify")); }});
  steps.push_back({10, [&] {
                     for (const Pdu& p : answer_heartbeats(1000))
                       if (p.type == 52) upf.send(gw_addr(), msg(53, seid, p.seq, cause(1)));
                   }});
  steps.push_back({10, [&] { client->remove(seid, on_done("remove")); }});
  steps.push_back({10, [&] {
                     for (const Pdu& p : answer_heartbeats(1000))
                       if (p.type == 54) upf.send(gw_addr(), msg(55, seid, p.seq, cause(1)));
                     upf.send(gw_addr(), msg(9, std::nullopt, 0x777, UPF_NODE));
                   }});
  steps.push_back({60, [&] { answer_heartbeats(1000); }});
  script(steps);
  ASSERT_EQ(calls.size(), 3u);

  const std::vector<std::string> columns = {
      "pfcp.msg_type", "pfcp.seqno", "pfcp.seid", "pfcp.node_id_ipv4", "pfcp.f_seid.ipv4", "pfcp.pdr_id",
      "pfcp.precedence", "pfcp.source_interface", "pfcp.f_teid_flags.ch", "pfcp.f_teid_flags.v4", "pfcp.out_hdr_desc",
      "pfcp.outer_hdr_desc",
      "pfcp.far_id", "pfcp.apply_action.forw", "pfcp.apply_action.buff", "pfcp.dst_interface",
      "pfcp.outer_hdr_creation.teid", "pfcp.outer_hdr_creation.ipv4", "pfcp.cause", "_ws.expert.message", "_ws.malformed"};
  const fixture::TsharkReading reading = fixture::read_fields(sent, fixture::LINK_RAW_IPV4, columns);
  ASSERT_EQ(reading.status, 0) << reading.errors;
  ASSERT_EQ(reading.rows.size(), sent.size());
  std::map<std::string, int> seen;
  const std::string seid_text = [&] {
    char t[32];
    std::snprintf(t, sizeof t, "0x%016llx", (unsigned long long)seid);
    return std::string(t);
  }();
  for (const std::vector<std::string>& row : reading.rows) {
    const std::string& type = row[0];
    ++seen[type];
    SCOPED_TRACE("message type " + type);
    std::map<std::string, std::string> want = {{"pfcp.msg_type", type}, {"pfcp.seqno", row[1]}};
    if (type == "5") {
      want["pfcp.node_id_ipv4"] = "127.0.0.1";
    } else if (type == "50") {
      want.insert({{"pfcp.seid", "0x0000000000000000," + seid_text},
                   {"pfcp.node_id_ipv4", "127.0.0.1"},
                   {"pfcp.f_seid.ipv4", "127.0.0.1"},
                   {"pfcp.pdr_id", "1,2"},
                   {"pfcp.precedence", "255,255"},
                   {"pfcp.source_interface", "0,1"},
                   {"pfcp.f_teid_flags.ch", "1,1"},
                   {"pfcp.f_teid_flags.v4", "1,1"},
                   {"pfcp.out_hdr_desc", "0,0"},
                   {"pfcp.outer_hdr_desc", "256"},
                   {"pfcp.far_id", "1,2,1,2"},
                   {"pfcp.apply_action.forw", "1,0"},
                   {"pfcp.apply_action.buff", "0,1"},
                   {"pfcp.dst_interface", "1"},
                   {"pfcp.outer_hdr_creation.teid", "0x11223344"},
                   {"pfcp.outer_hdr_creation.ipv4", "10.1.2.3"}});
    } else if (type == "52") {
      want.insert({{"pfcp.seid", "0x0000000000000abc"},
                   {"pfcp.far_id", "2"},
                   {"pfcp.apply_action.forw", "1"},
                   {"pfcp.apply_action.buff", "0"},
                   {"pfcp.dst_interface", "0"},
                   {"pfcp.outer_hdr_desc", "256"},
                   {"pfcp.outer_hdr_creation.teid", "0x55667788"},
                   {"pfcp.outer_hdr_creation.ipv4", "10.9.8.7"}});
    } else if (type == "54") {
      want["pfcp.seid"] = "0x0000000000000abc";
    } else if (type == "10") {
      want.insert({{"pfcp.seqno", "1911"}, {"pfcp.node_id_ipv4", "127.0.0.1"}, {"pfcp.cause", "1"}});
    }
    fixture::expect_fields(row, columns, want);
  }
  for (const char* type : {"1", "5", "10", "50", "52", "54"}) EXPECT_GE(seen[type], 1) << "no message of type " << type;
}

}  // namespace
