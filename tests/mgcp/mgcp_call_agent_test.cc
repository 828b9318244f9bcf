// The gateway's MGCP call agent against a hand-played MGW on a UDP socket: the exact command
// texts, the answer's endpoint, connection and RTP address, what it drops (a stranger's datagram,
// garbage, an answer to no transaction, a malformed answer) without losing the transaction, error
// answers, and how a provisional answer stops the repeats but not the time-out.
#include "config.hh"
#include "../fixtures/udp_peer.hh"
#include "event_loop.hh"
#include "mgcp_call_agent.hh"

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

using Result = gw::MgcpCallAgent::Result;

// The hand-played MGW.
struct Udp : fixture::UdpPeer {
  using UdpPeer::UdpPeer;
  std::vector<std::string> drain() const { return datagrams(); }
};

struct CallAgent : testing::Test {
  Udp mgw;
  gw::EventLoop loop;
  gw::Config cfg;
  std::optional<gw::MgcpCallAgent> ca;
  std::vector<Result> results;

  void start(long timeout_ms = 2000) {
    std::string e;
    for (const std::string& kv : {std::string("mgcp.local_port=0"), "mgcp.remote_port=" + std::to_string(ntohs(mgw.addr.sin_port)),
                                  "mgcp.transaction_timeout_ms=" + std::to_string(timeout_ms)})
      cfg.set(kv, e);
    ca.emplace(loop, cfg);
    ASSERT_TRUE(ca->start(e)) << e;
  }
  gw::MgcpCallAgent::Callback record() {
    return [this](const Result& r) { results.push_back(r); };
  }
  // Runs the loop once through the steps, each `ms` after the one before (the loop cannot be
  // run again once stopped), then stops it.
  struct Step {
    int ms;
    std::function<void()> body;
  };
  void script(std::vector<Step> steps) {
    int at = 0;
    for (Step& s : steps) loop.after(std::chrono::milliseconds(at += s.ms), std::move(s.body));
    loop.after(std::chrono::milliseconds(at + 1), [this] { loop.stop(); });
    loop.run();
  }
  static std::string tid_of(const std::string& command) {
    const size_t a = command.find(' ') + 1;
    return command.substr(a, command.find(' ', a) - a);
  }
};

TEST_F(CallAgent, CommandsAndTheAnswersTheyGet) {
  start();
  const std::string call = ca->new_call_id();
  const sockaddr_in ca_addr = ca->local_address();
  Udp stranger("127.0.0.2");
  uint32_t t1 = 0, t2 = 0, t3 = 0;
  std::string tid;
  script({{0, [&] { t1 = ca->crcx(call, "10.0.0.1", 4000, record()); }},
          {30,
           [&] {
             const std::vector<std::string> seen = mgw.drain();
             ASSERT_EQ(seen.size(), 1u);
             tid = std::to_string(t1);
             EXPECT_EQ(seen[0], "CRCX " + tid + " rtpbridge/*@mgw MGCP 1.0\r\nC: " + call +
                                    "\r\nL: p:20, a:VND.3GPP.IUFP\r\nM: recvonly\r\n\r\nv=0\r\no=- " + tid +
                                    " 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 10.0.0.1\r\nt=0 0\r\nm=audio 4000 RTP/AVP 96\r\n"
                                    "a=rtpmap:96 VND.3GPP.IUFP/16000\r\na=ptime:20\r\n");
             // Each of these is dropped and the transaction stays open.
             stranger.send(ca_addr, "200 " + tid + " OK\r\nI: x\r\n");
             mgw.send(ca_addr, "garbage");
             mgw.send(ca_addr, "200 " + std::to_string(t1 + 7) + " OK\r\n");
             mgw.send(ca_addr, "200 " + tid + " OK\r\nI 12\r\n");
             mgw.send(ca_addr, "200 " + tid + " OK\r\nI: 12\r\n\r\nv=0\r\nc=IN IP4\r\n");
           }},
          {20,
           [&] {
             EXPECT_TRUE(results.empty());
             mgw.send(ca_addr, "200 " + tid +
                                   " OK\nI: 1b\nZ: rtpbridge/3@mgw\n\nv=0\no=- 1 1 IN IP4 10.9.9.9\ns=-\nc=IN IP4 10.9.9.9\n"
                                   "t=0 0\nm=audio 7000 RTP/AVP 96\n");
           }},
          {20,
           [&] {
             ASSERT_EQ(results.size(), 1u);
             EXPECT_EQ(results[0].kind, Result::OK);
             EXPECT_EQ(results[0].code, 200);
             EXPECT_EQ(results[0].comment, "OK");
             EXPECT_EQ(results[0].endpoint, "rtpbridge/3@mgw");
             EXPECT_EQ(results[0].conn_id, "1b");
             EXPECT_EQ(results[0].rtp_ip, "10.9.9.9");
             EXPECT_EQ(results[0].rtp_port, 7000);
             // The next transactions take the next ids.
             t2 = ca->mdcx("rtpbridge/3@mgw", call, "1b", "10.0.0.2", 4002, record());
             t3 = ca->dlcx("rtpbridge/3@mgw", call, "1b", record());
             EXPECT_EQ(t2, t1 + 1);
             EXPECT_EQ(t3, t1 + 2);
           }},
          {20,
           [&] {
             const std::vector<std::string> seen = mgw.drain();
             ASSERT_GE(seen.size(), 2u);
             EXPECT_EQ(seen[0].substr(0, seen[0].find("\r\n\r\n")),
                       "MDCX " + std::to_string(t2) + " rtpbridge/3@mgw MGCP 1.0\r\nC: " + call + "\r\nI: 1b\r\nM: sendrecv");
             EXPECT_EQ(seen[1], "DLCX " + std::to_string(t3) + " rtpbridge/3@mgw MGCP 1.0\r\nC: " + call + "\r\nI: 1b\r\n");
             // An error answer is reported with its code and commentary.
             mgw.send(ca_addr, "515 " + std::to_string(t2) + " Incorrect connection-id\r\n");
             mgw.send(ca_addr, "250 " + std::to_string(t3) + "\r\n");
           }},
          {20, [] {}}});
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[1].kind, Result::ERROR);
  EXPECT_EQ(results[1].code, 515);
  EXPECT_EQ(results[1].comment, "Incorrect connection-id");
  EXPECT_EQ(results[2].kind, Result::OK);
  EXPECT_EQ(results[2].code, 250);
  EXPECT_EQ(results[2].conn_id, "1b");
}

// An MDCX before the peer is known (the RAN side before the HNB's answer) offers nothing and
// only receives.
TEST_F(CallAgent, AnMdcxWithoutAPeerCarriesNoSdp) {
  start();
  const std::string call = ca->new_call_id();
  uint32_t t = 0;
  script({{0, [&] { t = ca->mdcx("rtpbridge/3@mgw", call, "1b", "", 0, record()); }},
          {30, [&] {
             const std::vector<std::string> seen = mgw.drain();
             ASSERT_EQ(seen.size(), 1u);
             EXPECT_EQ(seen[0], "MDCX " + std::to_string(t) + " rtpbridge/3@mgw MGCP 1.0\r\nC: " + call +
                                    "\r\nI: 1b\r\nM: recvonly\r\n");
           }}});
}

TEST_F(CallAgent, RepeatsUntilTheTimeOutAndAProvisionalAnswerStopsThem) {
  start(600);
  const auto begin = std::chrono::steady_clock::now();
  uint32_t t2 = 0;
  script({{0,
           [&] {
             ca->crcx(ca->new_call_id(), "10.0.0.1", 4000, record());
             t2 = ca->dlcx("e/1@mgw", "1", "2", record());
           }},
          {50, [&] { mgw.send(ca->local_address(), "100 " + std::to_string(t2) + " Pending\r\n"); }},
          {650, [] {}}});
  const auto took = std::chrono::steady_clock::now() - begin;
  // Both time out (one result each): the first after one repeat of the same text (200 ms; the
  // next, doubled, would be due at the time-out), the second repeated no more once it had its
  // provisional answer.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].kind, Result::TIMEOUT);
  EXPECT_EQ(results[1].kind, Result::TIMEOUT);
  EXPECT_EQ(results[1].conn_id, "2");
  EXPECT_GE(took, std::chrono::milliseconds(600));
  std::map<std::string, std::vector<std::string>> by_tid;
  for (const std::string& s : mgw.drain()) by_tid[tid_of(s)].push_back(s);
  const auto& first = by_tid[std::to_string(t2 - 1)];
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1], first[0]);
  EXPECT_EQ(by_tid[std::to_string(t2)].size(), 1u);
}

}  // namespace
