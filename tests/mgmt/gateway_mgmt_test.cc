// The gateway's management units over their sockets, in-process: the VTY's telnet and command
// lines, CTRL over IPA, and StatsD's reports; each with the input a broken or hostile peer sends
// (garbage, a 64 KiB line or frame, a close in the middle of a command), after which the unit
// serves the others on.
#include "ctrl_server.hh"
#include "statsd_emitter.hh"
#include "vty_server.hh"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// Drives the management units from the outside and compares their answers octet for octet. The
// fixture fills a model, starts the VTY and CTRL units and then hands the loop to a second thread;
// from there its tests reach the units through loopback sockets and port() alone, leaving the
// model to the loop thread. The other tests need no second thread: one runs command lines straight
// on VtyCommands, two work the StatsD emitter from the test's own thread. This early declaration
// is needed because SetUp uses the function before its definition.
gw::CnLink link(bool is_ps, int index);

// The units on their own loop thread, over a model with two links and one HNB.
struct Gateway : ::testing::Test {
  // Members are destroyed in reverse order, so the thread object and the two units go before g and
  // the loop, config and model it was built from. Keep that order when adding a member.
  gw::EventLoop loop;
  gw::Config cfg;
  gw::Model model;
  gw::Gateway g{loop, cfg, model};
  std::unique_ptr<gw::VtyServer> vty;
  std::unique_ptr<gw::CtrlServer> ctrl;
  std::thread thread;

  void SetUp() override {
    std::string error;
    // Port 0 lets the kernel choose a free port, so runs side by side don't collide; the tests ask
    // port() for the real one.
    for (const char* kv : {"vty.port=0", "ctrl.port=0", "statsd.enable=0"}) cfg.set(kv, error);
    model.cn_links = {link(false, 0), link(true, 1)};
    model.hnbs[0] = gw::Hnb{};
    model.stats.counter("hnb", 0, "iuh:established") = 1;
    vty = std::make_unique<gw::VtyServer>(g, gw::VtyCommands::Role::GATEWAY, "vty", 0, "GW");
    ctrl = std::make_unique<gw::CtrlServer>(g);
    ASSERT_TRUE(vty->start(error)) << error;
    ASSERT_TRUE(ctrl->start(error)) << error;
    // Started last: the model and both units are set up on the test's thread before the loop can
    // touch them, so none of this needs a lock.
    thread = std::thread([this] { loop.run(); });
  }
  void TearDown() override {
    loop.stop();
    // The join must come before the members are destroyed: the loop thread still uses them until
    // run() returns, and destroying a joinable std::thread ends the process.
    thread.join();
  }
};

// Takes the port in host order and returns a blocking socket that the caller closes. A failed
// connect is recorded with EXPECT, as ASSERT can't be used in a function that returns a value, so
// the descriptor is returned even then.
int connect_to(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, (sockaddr*)&a, sizeof a), 0);
  return fd;
}

void send_all(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // send may take only part of a long string, hence the loop over `done`. MSG_NOSIGNAL turns a
    // connection the peer has closed into an error here instead of a SIGPIPE that would kill the
    // whole test program.
    const ssize_t n = send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
    // In a helper, ASSERT leaves only the helper; the calling test runs on, marked as failed.
    ASSERT_GT(n, 0);
    done += n;
  }
}

// What arrives until `end` has (or 3 s pass).
std::string read_until(int fd, const std::string& end) {
  std::string got;
  while (got.find(end) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    // The 3 s count for each wait, not for the whole call: every piece that arrives starts them
    // again. A timeout or an error returns what has come so far, and the caller's comparison then
    // shows it.
    if (poll(&p, 1, 3000) != 1) break;
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    // Octets that follow `end` in the same read are returned too, not kept for the next call, so a
    // comparison with the result also catches surplus output.
    got.append(buf, n);
  }
  return got;
}

gw::CnLink link(bool is_ps, int index) {
  gw::CnLink l;
  l.is_ps = is_ps;
  l.index = index;
  return l;
}

const std::string IAC_WILL_ECHO = "\xff\xfb\x01", IAC_WILL_SGA = "\xff\xfb\x03";

TEST_F(Gateway, VtyOffersItsOptionsAndServesAfterGarbageALongLineAndAPeerThatLeaves) {
  const int a = connect_to(vty->port());
  EXPECT_EQ(read_until(a, "GW> "), IAC_WILL_ECHO + IAC_WILL_SGA + "\r\nGW> ");
  // Refused politely: no answer to the refusal, nothing echoed; an option the server never
  // offered is refused.
  send_all(a, "\xff\xfe\x01\xff\xfd\x18" "enable\r\n");
  // In telnet, ff fe 01 is DONT ECHO and gets no answer; ff fd 18 is DO for option 24 and gets ff
  // fc 18, WONT. The literal sent is split before "enable" because "\x18e" would be read as a
  // single hex escape.
  EXPECT_EQ(read_until(a, "GW# "), "\xff\xfc\x18GW# ");
  // Garbage: unknown, but the session goes on; a telnet command split over two segments too.
  send_all(a, std::string("\x01\x02\xf0garbage\xff", 12));
  send_all(a, std::string("\xf1\r\n", 3));
  EXPECT_EQ(read_until(a, "GW# "), "% Unknown command.\r\nGW# ");
  send_all(a, std::string(65536, 'x') + "\r\n");
  // The count is that of the x's alone: the closing CR LF is not part of the 65536. The prompt is
  // still "GW# ", so the session has kept its node.
  EXPECT_EQ(read_until(a, "GW# "), "% Command too long (65536 octets), ignored.\r\nGW# ");
  // Another peer leaves in the middle of a command.
  const int b = connect_to(vty->port());
  // Waiting for the prompt makes sure the server is already serving this peer when it leaves.
  read_until(b, "GW> ");
  // No line end is sent, so the server is left holding half a command when the connection closes.
  send_all(b, "show runn");
  close(b);
  send_all(a, "show running-config\r\n");
  // This local string hides the fixture's member cfg for the rest of the test.
  const std::string cfg = read_until(a, "GW# ");
  // The link was made with only its kind and index set, so "allow-attach" here is the default. The
  // leading CR LF ties the match to the start of a line.
  EXPECT_NE(cfg.find("\r\nmsc 0\r\n allow-attach\r\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("\r\nsgsn 1\r\n"), std::string::npos) << cfg;
  send_all(a, "show memory struct hnb_context\r\n");
  EXPECT_EQ(read_until(a, "GW# "), "struct hnb_context: 1 objects, " + std::to_string(sizeof(gw::Hnb)) + " bytes\r\nGW# ");
  send_all(a, "show memory asn1_context\r\n");
  EXPECT_EQ(read_until(a, "GW# "), "asn1_context: 1 objects, 1 bytes\r\nGW# ");
  send_all(a, "exit\r\n");
  EXPECT_EQ(read_until(a, "never"), "");  // closed
  close(a);
}

// The nodes as an operator walks them, and what each command answers.
TEST(VtyCommands, NodesPromptsAndAnswers) {
  gw::Model model;
  model.cn_links = {link(false, 0)};
  gw::VtyCommands gwc(model, gw::VtyCommands::Role::GATEWAY, "GW"), stp(model, gw::VtyCommands::Role::STP, "STP");
  // Each session holds its own place in the node tree, while both command sets work on the one
  // model.
  gw::VtySession s, t;
  struct Step {
    gw::VtyCommands& c;
    gw::VtySession& s;
    const char* line;
    const char* output;
    const char* prompt;
  };
  // The order matters, as each step starts in the node the previous one left: "configure terminal"
  // is unknown at "GW> " and accepted after "enable". A refused line leaves the prompt as it was;
  // "exit" goes up one node, "end" straight back to "GW# ".
  const Step steps[] = {
      {gwc, s, "configure terminal", "% Unknown command.\r\n", "GW> "},
      {gwc, s, "enable", "", "GW# "},
      {gwc, s, "msc 0 ranap", "% Command incomplete.\r\n", "GW# "},
      {gwc, s, "msc 0 ranap reset", "", "GW# "},
      {gwc, s, "sgsn 2 ranap reset", "% No such link: sgsn 2\r\n", "GW# "},
      {gwc, s, "cnpool roundrobin next sgsn 1", "", "GW# "},
      {gwc, s, "configure terminal", "", "GW(config)# "},
      {gwc, s, "sgsn 3", "", "GW(config-sgsn)# "},
      {gwc, s, "no allow-attach", "", "GW(config-sgsn)# "},
      {gwc, s, "remote-addr nowhere", "% No such SCCP address: nowhere\r\n", "GW(config-sgsn)# "},
      {gwc, s, "exit", "", "GW(config)# "},
      {gwc, s, "cs7 instance 1", "% Only cs7 instance 0 exists\r\n", "GW(config)# "},
      {gwc, s, "cs7 instance 0", "", "GW(config-cs7)# "},
      {gwc, s, "sccp max-optional-data many", "% Unknown command.\r\n", "GW(config-cs7)# "},
      {gwc, s, "sccp max-optional-data 0", "", "GW(config-cs7)# "},
      {gwc, s, "sccp-address far", "", "GW(config-cs7-sccpaddr)# "},
      {gwc, s, "point-code 9.9", "% Not a point code: 9.9\r\n", "GW(config-cs7-sccpaddr)# "},
      {gwc, s, "point-code 0.42.4", "", "GW(config-cs7-sccpaddr)# "},
      {gwc, s, "exit", "", "GW(config-cs7)# "},
      {gwc, s, "end", "", "GW# "},
      {gwc, s, "configure terminal", "", "GW(config)# "},
      {gwc, s, "zuvoz", "", "GW(config-zuvoz)# "},
      {gwc, s, "timer zuvoz X35 7", "", "GW(config-zuvoz)# "},
      {gwc, s, "exit", "", "GW(config)# "},
      {gwc, s, "apply sccp", "", "GW(config)# "},
      {gwc, s, "asp a 1 2 m3ua", "% Unknown command.\r\n", "GW(config)# "},
      {stp, t, "enable", "", "STP# "},
      {stp, t, "configure terminal", "", "STP(config)# "},
      {stp, t, "msc 0", "% Unknown command.\r\n", "STP(config)# "},
      {stp, t, "cs7 instance 0", "", "STP(config-cs7)# "},
      {stp, t, "asp zuvoz0-0 2906 2905 m3ua", "", "STP(config-cs7-asp)# "},
      {stp, t, "shutdown", "", "STP(config-cs7-asp)# "},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.c.run(step.s, step.line), step.output) << step.line;
    EXPECT_EQ(step.c.prompt(step.s), step.prompt) << step.line;
  }
  const gw::Settings& st = model.settings;
  // One, although three lines asked for a reset: the incomplete "msc 0 ranap" and the one for the
  // absent sgsn 2 counted nothing.
  EXPECT_EQ(model.cn_links[0].ranap_resets_requested, 1u);
  // The model began with msc 0 alone, so entering "sgsn 3" created this link. ASSERT, because the
  // next line dereferences it.
  ASSERT_NE(model.cn_link(true, 3), nullptr);
  EXPECT_FALSE(model.cn_link(true, 3)->allow_attach);
  EXPECT_EQ(st.roundrobin_next[1], 1);
  EXPECT_EQ(st.sccp_max_optional_data, 0);
  EXPECT_EQ(st.sccp_addresses.at("far"), "0.42.4");
  EXPECT_EQ(model.timers.x35_s, 7);
  EXPECT_EQ(st.sccp_apply_requests, 1u);
  EXPECT_TRUE(st.stp_asp_shutdown.at("zuvoz0-0"));
  // Settings appear, indented one space per node level; one-off requests (the reset, the
  // round-robin choice, "apply sccp") don't, nor does the ASP that the STP's session put in the
  // shared model.
  EXPECT_EQ(gwc.running_config(),
            "!\r\nzuvoz\r\n timer zuvoz X35 7\r\ncs7 instance 0\r\n sccp max-optional-data 0\r\n"
            " sccp-address far\r\n  point-code 0.42.4\r\nmsc 0\r\n allow-attach\r\nsgsn 3\r\n no allow-attach\r\nend\r\n");
}

// The header is the payload's length in two octets, high one first, then the stream; the length
// leaves out the header itself. "garbage" on stream 0x42 starts 00 07 42. A payload may have at
// most 65535 octets.
std::string ipa(unsigned char stream, const std::string& payload) {
  return std::string{(char)(payload.size() >> 8), (char)(payload.size() & 0xff), (char)stream} + payload;
}
// A zero octet precedes the text and counts in the length. It is built as std::string(1, '\0')
// because a "\0" literal would convert to an empty string.
std::string ctrl_frame(const std::string& text) { return ipa(0xee, std::string(1, '\0') + text); }

TEST_F(Gateway, CtrlAnswersCountersAndServesAfterGarbageALongFrameAndAPeerThatLeaves) {
  const int a = connect_to(ctrl->port());
  send_all(a, ctrl_frame("GET 1 rate_ctr.abs.hnb.0.iuh:established"));
  EXPECT_EQ(read_until(a, "established 1"), ctrl_frame("GET_REPLY 1 rate_ctr.abs.hnb.0.iuh:established 1"));
  // A table of commands and answers, sent in one segment.
  const std::pair<const char*, const char*> cases[] = {
      {"GET 2 rate_ctr.abs.hnb.5.iuh:established", "ERROR 2 Command not found"},
      {"GET 3 rate_ctr.abs.msc.0.cnpool:subscr:new", "GET_REPLY 3 rate_ctr.abs.msc.0.cnpool:subscr:new 0"},
      {"GET 4 rate_ctr.abs.msc.1.cnpool:subscr:new", "ERROR 4 Command not found"},
      {"GET 5 rate_ctr.abs.sgsn.1.cnpool:subscr:paged", "GET_REPLY 5 rate_ctr.abs.sgsn.1.cnpool:subscr:paged 0"},
      {"GET 6 rate_ctr.abs.msc.0.no_such_counter", "ERROR 6 Command not found"},
      {"SET 7 rate_ctr.abs.hnb.0.iuh:established 5", "ERROR 7 Read Only attribute"},
      {"GET x rate_ctr.abs.hnb.0.iuh:established", "ERROR x Command not parsable"},
      {"GET 8", "ERROR 8 Command not parsable"},
  };
  // The commands are joined so that the server has to split the stream into frames itself and
  // answer in order. msc.1 is not found because index 1 belongs to an sgsn link; a known counter
  // not yet used reads 0.
  std::string out, want;
  for (const auto& [cmd, answer] : cases) {
    out += ctrl_frame(cmd);
    want += ctrl_frame(answer);
  }
  send_all(a, out);
  EXPECT_EQ(read_until(a, "ERROR 8 Command not parsable"), want);
  // Garbage in another stream, a ping, a frame of 64 KiB, and a peer that leaves mid-frame.
  send_all(a, ipa(0x42, "garbage") + ipa(0xfe, std::string(1, '\0')) + ctrl_frame("GET 9 " + std::string(65535 - 7, 'v')));
  // The garbage gets no answer, the ping's 0 comes back as 1. The long frame is the largest the
  // length field can express: 1 zero octet + 6 for "GET 9 " + 65528 = 65535.
  EXPECT_EQ(read_until(a, "Command not found"), ipa(0xfe, std::string(1, '\1')) + ctrl_frame("ERROR 9 Command not found"));
  const int b = connect_to(ctrl->port());
  // Ten of the frame's 44 octets: the header, the zero octet and "GET 1 ". The header promises a
  // payload of 41, of which 7 arrive.
  send_all(b, ctrl_frame("GET 1 rate_ctr.abs.hnb.0.iuh:established").substr(0, 10));
  close(b);
  send_all(a, ctrl_frame("GET 10 rate_ctr.abs.hnb.0.iuh:established"));
  EXPECT_EQ(read_until(a, "established 1"), ctrl_frame("GET_REPLY 10 rate_ctr.abs.hnb.0.iuh:established 1"));
  close(a);
}

TEST(StatsdEmitter, ReportsGaugesAndEachCountersGrowthSinceTheLastReport) {
  gw::EventLoop loop;
  gw::Config cfg;
  gw::Model model;
  gw::Gateway g{loop, cfg, model};
  std::string error;
  // Nobody has to listen on this port: the loop is never run, and the test calls report_lines()
  // itself.
  cfg.set("statsd.remote_port=9", error);
  gw::StatsdEmitter e(g);
  ASSERT_TRUE(e.start(error)) << error;
  model.stats.gauges["upf.0.pfcp_associated"] = 1;
  model.stats.instances[{"hnb", 0}].statsd_name = "hnb.001-01-L2342-R11-S55-C1";
  model.stats.counter("hnb", 0, "ranap:cs:rab_act:req") = 2;
  model.stats.counter("msc", 1, "cnpool:subscr:new") = 1;
  // Gauges come before counters, and colons in counter names become dots. An instance without a
  // statsd_name, such as msc 1, goes by kind and index.
  const std::vector<std::string> first = {"TTCN3.upf.0.pfcp_associated:1|g",
                                          "TTCN3.hnb.001-01-L2342-R11-S55-C1.ranap.cs.rab_act.req:2|c",
                                          "TTCN3.msc.1.cnpool.subscr.new:1|c"};
  EXPECT_EQ(e.report_lines(), first);
  ++model.stats.counter("hnb", 0, "ranap:cs:rab_act:req");
  model.stats.gauges["upf.0.pfcp_associated"] = 0;
  // Each call of report_lines() sets the base for the next: 2 grown to 3 gives 1, and the
  // unchanged msc counter still gets a line, with 0. A gauge gives its present value.
  const std::vector<std::string> second = {"TTCN3.upf.0.pfcp_associated:0|g",
                                           "TTCN3.hnb.001-01-L2342-R11-S55-C1.ranap.cs.rab_act.req:1|c",
                                           "TTCN3.msc.1.cnpool.subscr.new:0|c"};
  EXPECT_EQ(e.report_lines(), second);
  // An instance that goes and comes back reports all it has counted anew.
  model.stats.drop("msc", 1);
  // A report made while the instance is gone. Were the old base of 1 kept across the gap, the new
  // count of 1 would show as a growth of 0.
  e.report_lines();
  model.stats.counter("msc", 1, "cnpool:subscr:new") = 1;
  EXPECT_EQ(e.report_lines().back(), "TTCN3.msc.1.cnpool.subscr.new:1|c");
}

// A receiver that comes late gets every count made once it listens: the first report after it
// binds meets the ICMP answer to a report it missed (a pending error of the connected socket),
// and that report must still go out. (What went out before it listened is gone, as UDP goes.)
TEST(StatsdEmitter, CountsReachAReceiverThatComesLate) {
  const int probe = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(probe, (sockaddr*)&a, sizeof a), 0);
  // Binding to port 0 made the kernel pick a port; this writes it into `a`, which serves both the
  // emitter's setting and the receiver's later bind.
  getsockname(probe, (sockaddr*)&a, &len);
  close(probe);  // a port nobody listens on, for now

  gw::EventLoop loop;
  gw::Config cfg;
  gw::Model model;
  gw::Gateway g{loop, cfg, model};
  std::string error;
  cfg.set("statsd.remote_port=" + std::to_string(ntohs(a.sin_port)), error);
  // At 10 ms, reports have time to go out to the closed port before the receiver binds at 55 ms,
  // and more can follow before the stop at 200 ms.
  cfg.set("statsd.interval_ms=10", error);
  gw::StatsdEmitter e(g);
  ASSERT_TRUE(e.start(error)) << error;
  model.stats.instances[{"hnb", 0}].statsd_name = "hnb.0";
  model.stats.counter("hnb", 0, "iuh:established") = 2;
  int receiver = -1;
  loop.after(std::chrono::milliseconds(55), [&] {
    receiver = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_EQ(bind(receiver, (sockaddr*)&a, sizeof a), 0);
    // Counted in the same callback as the bind, so no report can run between the two: this growth
    // from 2 to 3 is first reported with the receiver listening.
    ++model.stats.counter("hnb", 0, "iuh:established");
  });
  loop.after(std::chrono::milliseconds(200), [&] { loop.stop(); });
  loop.run();
  // Still -1 if the callback never ran.
  ASSERT_GE(receiver, 0);
  long total = 0;
  char buf[1500];
  // The datagrams have been waiting in the socket's buffer; MSG_DONTWAIT ends the loop once it is
  // empty instead of blocking.
  for (ssize_t n; (n = recv(receiver, buf, sizeof buf, MSG_DONTWAIT)) > 0;) {
    const std::string datagram(buf, (size_t)n);
    const std::string key = "TTCN3.hnb.0.iuh.established:";
    const size_t at = datagram.find(key);
    ASSERT_NE(at, std::string::npos) << datagram;
    // stol stops at the "|" after the number. Reports without growth add 0, so the sum does not
    // depend on how many arrived.
    total += std::stol(datagram.substr(at + key.size()));
  }
  close(receiver);
  // The first 2 went out before the receiver existed; only the later 1 may arrive, and a lost
  // report would leave 0.
  EXPECT_EQ(total, 1);
}

}  // namespace
