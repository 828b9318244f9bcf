// mgcp_ca_driver: the fixture gateway's MGCP call agent (gateway/mgcp_call_agent) on the
// gateway's event loop, driven by a script against the MGCP emulation under the main controller.
// It prints
//   ready mgw=<free port for the emulated MGW> ctl=<its control port> mc=<free port for the MC>
// and then, for each handler that sends "go A" or "go B" to the control port (once its
// expectation stands), runs one call and answers "done A" or "done B" when it has ended: CRCX on the handler's wildcard endpoint (A:
// "rtpbridge/*@mgw", B: "iuup/*@mgw"), MDCX on the endpoint the answer named, DLCX; it checks
// 200 with SDP for the CRCX, the MDCX answer's new RTP address (A: 127.3.2.1, B: 127.0.0.2) and
// 250 for the DLCX. Meanwhile a second call agent sends a CRCX to a socket that never answers and
// must report a time-out after its configured 1500 ms, having repeated the same command. The
// first call agent repeats a command after 1 ms, so the emulation sees repeats of commands it has
// handed on (which no handler may see twice) and of commands already answered. A malformed
// command, a stranger's command and one that no handler expects go to the emulation, which must
// log and drop them. For handler "C" the driver itself sends a CRCX and, once answered, an MDCX
// whose endpoint, call and connection are in upper case, and answers "done C" at the MDCX's
// answer. Every datagram the first call agent exchanges goes into the capture file
// given with --pcap (raw IPv4), for tshark.
// Prints "mgcp_ca_driver: all checks passed" and ends 0, or the failed check and ends 1.
#include "capture.hh"
#include "config.hh"
#include "event_loop.hh"
#include "log.hh"
#include "mgcp_call_agent.hh"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Result = gw::MgcpCallAgent::Result;
using Clock = std::chrono::steady_clock;

constexpr long SILENT_TIMEOUT_MS = 1500;

[[noreturn]] void fail(const std::string& why) {
  std::printf("mgcp_ca_driver: failed: %s\n", why.c_str());
  std::fflush(stdout);
  std::exit(1);
}

int bound_udp(sockaddr_in& a) {
  a = sockaddr_in{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  socklen_t len = sizeof a;
  if (fd < 0 || bind(fd, (sockaddr*)&a, sizeof a) != 0 || getsockname(fd, (sockaddr*)&a, &len) != 0)
    fail("cannot bind a UDP socket");
  return fd;
}

struct Call {
  const char* name;
  const char* wildcard;
  const char* mdcx_ip;  // the address the handler names in its MDCX answer
  int rtp_port;
  bool done = false;
  sockaddr_in handler{};  // where its "go" came from: told "done" once the DLCX is answered
};

void expect(const Result& r, int code, const std::string& what) {
  if (r.kind == Result::TIMEOUT) fail(what + ": timed out");
  if (r.code != code) fail(what + ": answer " + std::to_string(r.code) + " " + r.comment);
}

void run_call(gw::MgcpCallAgent& ca, Call& call, int ctl) {
  const std::string call_id = ca.new_call_id();
  const std::string what = std::string("call ") + call.name;
  ca.crcx(
      call_id, "127.0.0.1", call.rtp_port,
      [&ca, &call, call_id, what, ctl](const Result& r) {
        expect(r, 200, what + " CRCX");
        if (r.rtp_ip.empty() || r.conn_id.empty() || r.endpoint == call.wildcard)
          fail(what + " CRCX: the answer names no RTP address, connection or endpoint");
        if (r.rtp_ip == call.mdcx_ip) fail(what + " CRCX: the RTP address is already the MDCX's");
        const std::string ep = r.endpoint, conn = r.conn_id;
        ca.mdcx(ep, call_id, conn, "127.0.0.1", call.rtp_port + 1000, [&ca, &call, call_id, ep, conn, what, ctl](const Result& m) {
          expect(m, 200, what + " MDCX");
          if (m.rtp_ip != call.mdcx_ip) fail(what + " MDCX: the new RTP address " + m.rtp_ip + " is not seen");
          ca.dlcx(ep, call_id, conn, [&call, what, ctl](const Result& d) {
            expect(d, 250, what + " DLCX");
            call.done = true;
            const std::string done = std::string("done ") + call.name;
            sendto(ctl, done.data(), done.size(), 0, (const sockaddr*)&call.handler, sizeof call.handler);
            GW_LOG("driver", "%s done", what.c_str());
          });
        });
      },
      call.wildcard);
}

void send_to_mgw(int fd, int mgw_port, const std::string& text) {
  sockaddr_in mgw{};
  mgw.sin_family = AF_INET;
  mgw.sin_port = htons((uint16_t)mgw_port);
  mgw.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(fd, text.data(), text.size(), 0, (sockaddr*)&mgw, sizeof mgw);
}

// What the emulation must log and drop, and go on: a command without its protocol version; a
// well-formed command from a stranger (127.0.0.2, not the call agent); a well-formed command of
// the call agent that no handler expects (to the unitdata callback, which answers nothing).
void send_strays(int ctl, int mgw_port) {
  sockaddr_in mgw{};
  mgw.sin_family = AF_INET;
  mgw.sin_port = htons((uint16_t)mgw_port);
  mgw.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const auto send = [&](int fd, const std::string& text) { sendto(fd, text.data(), text.size(), 0, (sockaddr*)&mgw, sizeof mgw); };
  send(ctl, "CRCX 9 rtpbridge/*@mgw\r\nC: 1\r\n");
  send(ctl, "CRCX 10 nobody/*@mgw MGCP 1.0\r\nC: 10\r\n");
  sockaddr_in stranger{};
  stranger.sin_family = AF_INET;
  inet_pton(AF_INET, "127.0.0.2", &stranger.sin_addr);
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0 || bind(fd, (sockaddr*)&stranger, sizeof stranger) != 0) fail("cannot bind on 127.0.0.2");
  send(fd, "CRCX 11 rtpbridge/*@mgw MGCP 1.0\r\nC: 11\r\n");
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  std::string pcap;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--pcap") == 0) pcap = argv[i + 1];

  const int mgw_port = fixture::free_port(SOCK_DGRAM);
  sockaddr_in ctl_addr, silent_addr;
  const int ctl = bound_udp(ctl_addr), silent = bound_udp(silent_addr);

  gw::EventLoop loop;
  gw::Config cfg, silent_cfg;
  std::string error;
  for (const std::string& kv : {std::string("mgcp.local_port=0"), "mgcp.remote_port=" + std::to_string(mgw_port),
                                std::string("mgcp.retransmit_ms=1"), std::string("mgcp.transaction_timeout_ms=4000")})
    cfg.set(kv, error);
  for (const std::string& kv : {std::string("mgcp.local_port=0"), "mgcp.remote_port=" + std::to_string(ntohs(silent_addr.sin_port)),
                                std::string("mgcp.retransmit_ms=100"),
                                "mgcp.transaction_timeout_ms=" + std::to_string(SILENT_TIMEOUT_MS)})
    silent_cfg.set(kv, error);
  gw::MgcpCallAgent ca(loop, cfg), silent_ca(loop, silent_cfg);
  if (!ca.start(error) || !silent_ca.start(error)) fail(error);

  std::vector<std::string> captured;
  ca.set_tap([&](bool sent, const sockaddr_in& local, const sockaddr_in& remote, const std::string& text) {
    captured.push_back(sent ? fixture::ipv4_udp_packet(local, remote, text) : fixture::ipv4_udp_packet(remote, local, text));
  });

  std::printf("ready mgw=%d ctl=%d mc=%d\n", mgw_port, ntohs(ctl_addr.sin_port), fixture::free_port(SOCK_STREAM));
  std::fflush(stdout);

  Call calls[] = {{"A", "rtpbridge/*@mgw", "127.3.2.1", 4000}, {"B", "iuup/*@mgw", "127.0.0.2", 4002}};
  bool silent_done = false;
  sockaddr_in handler_c{};
  const auto silent_start = Clock::now();
  silent_ca.crcx(silent_ca.new_call_id(), "127.0.0.1", 4004, [&](const Result& r) {
    const long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - silent_start).count();
    if (r.kind != Result::TIMEOUT) fail("the silent MGW's CRCX did not time out");
    if (ms < SILENT_TIMEOUT_MS - 50 || ms > SILENT_TIMEOUT_MS + 500)
      fail("the time-out came after " + std::to_string(ms) + " ms, not " + std::to_string(SILENT_TIMEOUT_MS));
    // The command went out once and was repeated, each time the same text.
    std::vector<std::string> seen;
    char buf[4096];
    ssize_t n;
    while ((n = recv(silent, buf, sizeof buf, 0)) > 0) seen.emplace_back(buf, (size_t)n);
    if (seen.size() < 4) fail("the silent MGW saw " + std::to_string(seen.size()) + " datagrams, no repeats");
    for (const std::string& s : seen)
      if (s != seen[0]) fail("a repeated command differs from the first");
    GW_LOG("driver", "time-out after %ld ms, %zu datagrams", ms, seen.size());
    silent_done = true;
  });

  loop.watch(ctl, POLLIN, [&](short) {
    char buf[64];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(ctl, buf, sizeof buf, 0, (sockaddr*)&from, &len);
    if (n <= 0) return;
    const std::string go(buf, (size_t)n);
    // Handler C's call, by hand: names in upper case, as a call agent may write them. Its MDCX
    // goes once the CRCX is answered (to this socket), naming what the answer named.
    if (go == "go C") {
      handler_c = from;
      send_to_mgw(ctl, mgw_port, "CRCX 13 CASE/*@MGW MGCP 1.0\r\nC: 3A\r\nM: recvonly\r\n");
      return;
    }
    if (go.compare(0, 7, "200 13 ") == 0) {
      send_to_mgw(ctl, mgw_port, "MDCX 14 CASE/1@MGW MGCP 1.0\r\nC: 3a\r\nI: C1\r\nM: sendrecv\r\n");
      return;
    }
    if (go.compare(0, 7, "200 14 ") == 0) {
      sendto(ctl, "done C", 6, 0, (const sockaddr*)&handler_c, sizeof handler_c);
      return;
    }
    for (Call& c : calls)
      if (go == std::string("go ") + c.name) {
        c.handler = from;
        run_call(ca, c, ctl);
        if (c.name[0] == 'A') send_strays(ctl, mgw_port);
      }
  });
  loop.after(std::chrono::milliseconds(60000), [] { fail("the script did not end within 60 s"); });
  std::function<void()> check_done = [&] {
    if (silent_done && calls[0].done && calls[1].done) {
      loop.stop();
      return;
    }
    loop.after(std::chrono::milliseconds(50), check_done);
  };
  check_done();
  loop.run();
  if (!pcap.empty()) fixture::write_capture(pcap, captured, fixture::LINK_RAW_IPV4);
  std::printf("mgcp_ca_driver: all checks passed\n");
  return 0;
}
