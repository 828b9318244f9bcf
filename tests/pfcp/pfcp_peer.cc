// pfcp_peer: the fixture gateway's PFCP side, for the PFCP emulation under the main controller.
// It binds the gateway's socket on 127.0.0.1 and a stranger's on 127.0.0.2, prints
//   ready gw=<port> emu=<free port for the emulation> mc=<free port for the main controller>
// and then plays its script against the emulation, judging every answer:
//   1. the two clients' Heartbeat Requests (recovery time stamps 111 and 222, numbered by the
//      emulation): answered in reverse order, each echoing the request's time stamp, and the
//      answer to 222 sent twice (the second must reach only the broadcast subscriber);
//   2. a datagram that is no PFCP message, and a Heartbeat Request from the stranger: no answer;
//   3. a Heartbeat Request: answered by the emulation itself with its recovery time stamp R;
//   4. an Association Setup Request: answered (by the subscribed test component) with R;
//   5. a Session Establishment Request for the subscribed SEID: answered by that client;
//   6. after that client has ended, a Session Modification Request for its SEID (dropped), then a
//      Heartbeat Request, which must still be answered;
//   7. an Association Release Request: the test component's sign to unsubscribe, which it
//      reports by a Heartbeat Request with time stamp 333;
//   8. an Association Setup Request with nobody subscribed: answered by the emulation itself,
//      accepted, with R and the UP function features FTUP; then the answer to the 333.
// Every well-formed datagram exchanged with the emulation goes into the capture file given with
// --pcap (raw IPv4), for tshark. Prints "pfcp_peer: all checks passed" and ends 0, or the
// failed check and ends 1.
#include "capture.hh"
#include "pfcp_wire.hh"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace pfcp_wire;

namespace {

constexpr uint64_t CLIENT_SEID = 0x1122334455667788ULL, GATEWAY_SEID = 0xabcULL;

struct Socket {
  int fd = -1;
  sockaddr_in addr{};
};

Socket bind_udp(const char* ip) {
  Socket s;
  s.fd = socket(AF_INET, SOCK_DGRAM, 0);
  s.addr.sin_family = AF_INET;
  inet_pton(AF_INET, ip, &s.addr.sin_addr);
  if (s.fd < 0 || bind(s.fd, (sockaddr*)&s.addr, sizeof s.addr) != 0) {
    perror("bind");
    exit(2);
  }
  socklen_t len = sizeof s.addr;
  getsockname(s.fd, (sockaddr*)&s.addr, &len);
  return s;
}

std::vector<std::string> capture;

sockaddr_in emulation{};

void send_to_emulation(const Socket& s, const std::string& m, bool captured = true) {
  sendto(s.fd, m.data(), m.size(), 0, (const sockaddr*)&emulation, sizeof emulation);
  if (captured) capture.push_back(fixture::ipv4_udp_packet(s.addr, emulation, m));
}

// The next datagram on the socket within `ms` milliseconds.
std::optional<std::string> receive(const Socket& s, int ms) {
  pollfd p{s.fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return std::nullopt;
  char buf[65536];
  sockaddr_in from{};
  socklen_t len = sizeof from;
  const ssize_t n = recvfrom(s.fd, buf, sizeof buf, 0, (sockaddr*)&from, &len);
  if (n < 0) return std::nullopt;
  const std::string m(buf, (size_t)n);
  capture.push_back(fixture::ipv4_udp_packet(from, s.addr, m));
  return m;
}

[[noreturn]] void fail(const std::string& why) {
  fprintf(stderr, "pfcp_peer: %s\n", why.c_str());
  printf("pfcp_peer: failed: %s\n", why.c_str());
  exit(1);
}

Header expect(const Socket& s, uint8_t type, uint32_t seq, const char* what) {
  const auto m = receive(s, 20000);
  if (!m) fail(std::string("no answer to ") + what);
  const auto h = parse(*m);
  if (!h) fail(std::string("the answer to ") + what + " is no PFCP message");
  if (h->type != type || h->seq != seq)
    fail(std::string("the answer to ") + what + " has message type " + std::to_string(h->type) + " and sequence number " +
         std::to_string(h->seq));
  return *h;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pcap = "pfcp_peer.pcap";
  for (int i = 1; i + 1 < argc; i += 2)
    if (strcmp(argv[i], "--pcap") == 0) pcap = argv[i + 1];
  Socket gw = bind_udp("127.0.0.1"), stranger = bind_udp("127.0.0.2");
  const int emu_port = fixture::free_port(SOCK_DGRAM);
  emulation.sin_family = AF_INET;
  emulation.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  emulation.sin_port = htons(emu_port);
  printf("ready gw=%d emu=%d mc=%d\n", ntohs(gw.addr.sin_port), emu_port, fixture::free_port(SOCK_STREAM));
  fflush(stdout);

  // 1. The clients' requests, answered in reverse order; the second answer to 222 is no longer
  //    pending and goes to the broadcast subscriber.
  std::optional<Header> first, second;
  for (auto* h : {&first, &second}) {
    const auto m = receive(gw, 60000);
    if (!m) fail("no Heartbeat Request from a client");
    *h = parse(*m);
    if (!*h || (*h)->type != HEARTBEAT_REQUEST || (*h)->seid) fail("a client's PDU is not a Heartbeat Request");
  }
  if (first->seq == 0 || first->seq == second->seq) fail("the clients' requests are not numbered apart");
  const Header& h222 = recovery_time_stamp_of(*first) == 222u ? *first : *second;
  const Header& h111 = recovery_time_stamp_of(*first) == 222u ? *second : *first;
  if (recovery_time_stamp_of(h111) != 111u || recovery_time_stamp_of(h222) != 222u)
    fail("the clients' requests do not carry 111 and 222");
  send_to_emulation(gw, heartbeat_response(h222.seq, 222));
  send_to_emulation(gw, heartbeat_response(h111.seq, 111));
  send_to_emulation(gw, heartbeat_response(h222.seq, 222));

  // 2. Garbage, and a stranger's heartbeat: neither is answered.
  send_to_emulation(gw, std::string("\x21\x01\x00\x0c\x00\x00", 6), false);
  send_to_emulation(stranger, heartbeat_request(50, 1), false);

  // 3. The emulation answers a heartbeat itself.
  send_to_emulation(gw, heartbeat_request(100, 5));
  const auto rts = recovery_time_stamp_of(expect(gw, HEARTBEAT_RESPONSE, 100, "the Heartbeat Request"));
  if (!rts) fail("the Heartbeat Response has no Recovery Time Stamp");
  if (receive(stranger, 300)) fail("the stranger's Heartbeat Request was answered");

  // 4. The association, answered by the test component with the same recovery time stamp.
  send_to_emulation(gw, association_setup_request(101, 5));
  const Header assoc = expect(gw, ASSOCIATION_SETUP_RESPONSE, 101, "the Association Setup Request");
  if (recovery_time_stamp_of(assoc) != rts)
    fail("the Association Setup Response's Recovery Time Stamp differs from the heartbeats'");

  // 5. A session, routed by SEID to its client.
  send_to_emulation(gw, session_establishment_request(CLIENT_SEID, 102, GATEWAY_SEID));
  const Header est = expect(gw, SESSION_ESTABLISHMENT_RESPONSE, 102, "the Session Establishment Request");
  if (est.seid != GATEWAY_SEID) fail("the Session Establishment Response is not for the gateway's SEID");
  // The same request again (as when the response is lost): the client's answer again, from the
  // emulation; the client never sees the request twice.
  send_to_emulation(gw, session_establishment_request(CLIENT_SEID, 102, GATEWAY_SEID));
  const Header again = expect(gw, SESSION_ESTABLISHMENT_RESPONSE, 102, "the repeated Session Establishment Request");
  if (again.seid != GATEWAY_SEID) fail("the repeated Session Establishment Request got another answer");

  // 6. The client has ended: its PDU is dropped, and the emulation goes on.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  send_to_emulation(gw, session_modification_request(CLIENT_SEID, 103));
  send_to_emulation(gw, heartbeat_request(104, 5));
  if (recovery_time_stamp_of(expect(gw, HEARTBEAT_RESPONSE, 104, "the last Heartbeat Request")) != rts)
    fail("the recovery time stamp changed");

  // 7. The test component's sign to leave the broadcast.
  send_to_emulation(gw, association_release_request(105));

  // 8. With nobody subscribed (the test component says so by a Heartbeat Request of 333), an
  //    Association Setup Request is accepted by the emulation itself, with R.
  const auto last = receive(gw, 20000);
  const auto hb = last ? parse(*last) : std::nullopt;
  if (!hb || hb->type != HEARTBEAT_REQUEST || recovery_time_stamp_of(*hb) != 333u)
    fail("no Heartbeat Request of 333 after the Association Release Request");
  send_to_emulation(gw, association_setup_request(106, 5));
  const Header own = expect(gw, ASSOCIATION_SETUP_RESPONSE, 106, "the unheard Association Setup Request");
  if (recovery_time_stamp_of(own) != rts) fail("the emulation's Association Setup Response has another time stamp");
  if (find_ie(own.ies, IE_CAUSE) != std::string(1, '\x01')) fail("the emulation did not accept the association");
  if (!find_ie(own.ies, IE_NODE_ID)) fail("the emulation's Association Setup Response has no Node ID");
  // UP Function Features (IE 43): FTUP (octet 5, bit 5), for the emulation answers CHOOSE.
  if (find_ie(own.ies, 43) != std::string("\x10\x00", 2))
    fail("the emulation's Association Setup Response does not advertise FTUP alone as its UP function features");
  send_to_emulation(gw, heartbeat_response(hb->seq, 333));
  fixture::write_capture(pcap, capture, fixture::LINK_RAW_IPV4);
  printf("pfcp_peer: all checks passed\n");
  return 0;
}
