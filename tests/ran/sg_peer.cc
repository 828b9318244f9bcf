// A minimal signalling gateway for the emulated CN link's tests: it plays the STP and the
// gateway's SCCP at once on one SCTP association (libusrsctp over UDP encapsulation), writes and
// reads its M3UA and SCCP octets by hand, and judges the link step by step:
//   ASP Up and ASP Active with the routing context; the link's RANAP Reset (UDT) returned in a
//   UDTS, which ends that attempt at once (the second comes well within the link's 5 s wait),
//   and the second answered; a heartbeat answered with its data; malformed M3UA, undecodable SCCP
//   (a cut XUDT) and a DT1 for a local reference the link never gave dropped (nothing comes
//   back); an RLSD for such a reference answered with RLC; a Reset whose CN domain IE comes first
//   answered in that domain (by the test's unitdata callback); the gateway's Resets as XUDT: whole
//   (answered), in three segments (answered once put together), and in segments of which one is
//   lost (dropped: the UDT Reset behind it is the next one answered); connection A: CR carrying
//   an Initial UE, CC, a DT1 to the handler, the handler's long answer in DT1 segments, the
//   handler's release (RLSD, cause 2) and RLC; connection B: CR without data, CC from the link,
//   the Initial UE in a DT1, then the link's own RLSD when the handler ends; handler C's Paging
//   (UDT) returned in a UDTS with return cause 3, which the handler must hear of; at the end ASP
//   Down.
// RANAP octets are fixed vectors (the suite's encodings, checked elsewhere against Erlang's asn1
// and Wireshark). Every M3UA message both ways goes into a capture (DLT_USER0) for tshark.
//
//   sg_peer --rctx N --pcap FILE
// prints "ready stp=<sctp port> encaps=<udp port> local_encaps=<udp port> mc=<tcp port>", then
// "sg_peer: all steps passed" or "sg_peer: FAILED: <why>"; it ends after 120 s at the latest.
#include "capture.hh"
#include "ipv4_ports.hh"

#include <usrsctp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string host = "127.0.0.1";
std::vector<std::string> captured;
std::string pcap_path;
uint32_t rctx = 0;
struct socket* so = nullptr;

// The point codes and subsystem: the gateway's (this peer's SCCP) and the emulated CN link's.
constexpr unsigned GW_PC = 2, CN_PC = 1, SSN_RANAP = 142;

// RANAP PDUs (aligned PER).
const char* const RESET_CS = "0009000d00000200044001400003000100";
const char* const RESET_ACK_CS = "200900080000010003000100";
// A Reset of the PS domain whose CN domain IE comes before the cause, and its answer.
const char* const RESET_PS_DOMAIN_FIRST = "0009000d00000200030001800004400140";
const char* const RESET_ACK_PS = "200900080000010003000180";
// Initial UEs of the CS domain whose NAS messages are Identity Requests (for the IMSI in A, the
// IMEI in B): what the two handlers registered.
const char* const INITIAL_UE_A =
    "001340360000060003400100000f40060062f210abcd003a40080062f210abcd00010010400403051801004f40030000010056400562"
    "f2100017";
const char* const INITIAL_UE_B =
    "001340360000060003400100000f40060062f210abcd003a40080062f210abcd00010010400403051802004f40030000020056400562"
    "f2100017";
const char* const DIRECT_TRANSFER = "0014400b0000010010400403051801";
// The handler's answer: a Direct Transfer of 300 octets aa.
std::string long_direct_transfer() { return "0014408136000001001040812e812c" + std::string(600, 'a'); }

std::string bytes(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += (char)strtoul(hex.substr(i, 2).c_str(), nullptr, 16);
  return out;
}
std::string hex(const std::string& b) {
  static const char d[] = "0123456789abcdef";
  std::string s;
  for (unsigned char c : b) {
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

[[noreturn]] void fail(const std::string& why) {
  printf("sg_peer: FAILED: %s\n", why.c_str());
  fflush(stdout);
  fixture::write_capture(pcap_path, captured, fixture::LINK_USER0);
  _exit(1);
}

std::string be(uint32_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s += (char)((v >> (8 * i)) & 0xff);
  return s;
}
std::string le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (char)((v >> (8 * i)) & 0xff);
  return s;
}
uint32_t get_be(const std::string& s, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | (unsigned char)s.at(at + i);
  return v;
}
uint32_t get_le(const std::string& s, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= (uint32_t)(unsigned char)s.at(at + i) << (8 * i);
  return v;
}

// --- M3UA ------------------------------------------------------------------------------------

std::string parameter(uint16_t tag, const std::string& value) {
  std::string p = be(tag, 2) + be((uint32_t)(4 + value.size()), 2) + value;
  while (p.size() % 4) p += '\0';
  return p;
}
std::string m3ua(unsigned cls, unsigned type, const std::string& params) {
  return std::string("\x01\x00", 2) + (char)cls + (char)type + be((uint32_t)(8 + params.size()), 4) + params;
}
std::string data(const std::string& sccp, unsigned opc = GW_PC, unsigned dpc = CN_PC) {
  return m3ua(1, 1, parameter(0x0006, be(rctx, 4)) +
                        parameter(0x0210, be(opc, 4) + be(dpc, 4) + std::string("\x03\x02\x00\x00", 4) + sccp));
}

void send_raw(const std::string& m) {
  captured.push_back(m);
  struct sctp_sndinfo info{};
  info.snd_ppid = htonl(3);
  if (usrsctp_sendv(so, m.data(), m.size(), NULL, 0, &info, sizeof info, SCTP_SENDV_SNDINFO, 0) < 0)
    fail("send: " + std::string(strerror(errno)));
}

// The next M3UA message; "" when the association ends.
std::string receive() {
  char buffer[65536];
  for (;;) {
    struct sctp_rcvinfo info{};
    socklen_t info_length = sizeof info;
    unsigned int info_type = 0;
    int flags = 0;
    const ssize_t n = usrsctp_recvv(so, buffer, sizeof buffer, NULL, NULL, &info, &info_length, &info_type, &flags);
    if (n <= 0) return "";
    if (flags & MSG_NOTIFICATION) continue;
    const std::string m(buffer, (size_t)n);
    captured.push_back(m);
    if (ntohl(info.rcv_ppid) != 3) fail("a message with PPID " + std::to_string(ntohl(info.rcv_ppid)));
    if (m.size() < 8 || m[0] != 1 || get_be(m, 4, 4) != m.size()) fail("not an M3UA message: " + hex(m));
    return m;
  }
}

// The value of parameter `tag` of an M3UA message, "" when it has none.
std::string param_of(const std::string& m, uint16_t tag) {
  for (size_t at = 8; at + 4 <= m.size();) {
    const uint32_t t = get_be(m, at, 2), len = get_be(m, at + 2, 2);
    if (len < 4 || at + len > m.size()) fail("a malformed parameter in " + hex(m));
    if (t == tag) return m.substr(at + 4, len - 4);
    at += (len + 3) & ~3u;
  }
  return "";
}

std::string expect_m3ua(unsigned cls, unsigned type, const std::string& what) {
  const std::string m = receive();
  if (m.empty()) fail("the association ended while waiting for " + what);
  if ((unsigned char)m[2] != cls || (unsigned char)m[3] != type) fail("expected " + what + ", got " + hex(m));
  return m;
}

// The SCCP message of the next M3UA DATA, checked for the link's routing label.
std::string expect_sccp(const std::string& what) {
  const std::string m = expect_m3ua(1, 1, what);
  if (param_of(m, 0x0006) != be(rctx, 4)) fail(what + ": DATA without the routing context");
  const std::string pd = param_of(m, 0x0210);
  if (pd.size() < 13 || get_be(pd, 0, 4) != CN_PC || get_be(pd, 4, 4) != GW_PC || pd[8] != 3)
    fail(what + ": not SCCP from point code 1 to 2: " + hex(pd));
  return pd.substr(12);
}

// --- SCCP ------------------------------------------------------------------------------------

std::string address(unsigned pc) { return std::string("\x43", 1) + le(pc, 2) + (char)SSN_RANAP; }

std::string udt(const std::string& ranap) {
  const std::string called = address(CN_PC), calling = address(GW_PC);
  std::string s = std::string("\x09\x00", 2);
  s += (char)3;
  s += (char)(called.size() + 3);                   // from its own octet to the calling address
  s += (char)(called.size() + calling.size() + 3);  // and to the data
  return s + (char)called.size() + called + (char)calling.size() + calling + (char)ranap.size() + ranap;
}

// The gateway's Extended Unitdata (class 0, hop counter 15) to the link: four pointers, the last
// to the optional part with `segmentation` (its octets after name and length) when one is given.
std::string xudt(const std::string& ranap, const std::string& segmentation = "") {
  const std::string called = address(CN_PC), calling = address(GW_PC);
  const size_t at_called = 7, at_calling = at_called + 1 + called.size(), at_data = at_calling + 1 + calling.size(),
               at_optional = at_data + 1 + ranap.size();
  std::string s = std::string("\x11\x00\x0f", 3);
  s += (char)(at_called - 3);
  s += (char)(at_calling - 4);
  s += (char)(at_data - 5);
  s += (char)(segmentation.empty() ? 0 : at_optional - 6);
  s += (char)called.size() + called + (char)calling.size() + calling + (char)ranap.size() + ranap;
  if (!segmentation.empty()) s += std::string("\x10", 1) + (char)segmentation.size() + segmentation + std::string(1, '\0');
  return s;
}

// A segmentation: the first-segment bit, class 0, the segments still to come, the local reference.
std::string segmentation(bool first, unsigned remaining, uint32_t ref) {
  return std::string(1, (char)((first ? 0x80 : 0) | remaining)) + le(ref, 3);
}

// `ranap` cut into `n` XUDT segments of segmentation local reference `ref`.
std::vector<std::string> segmented(const std::string& ranap, unsigned n, uint32_t ref) {
  std::vector<std::string> out;
  const size_t size = (ranap.size() + n - 1) / n;
  for (unsigned i = 0; i < n; ++i) out.push_back(xudt(ranap.substr(i * size, size), segmentation(i == 0, n - 1 - i, ref)));
  return out;
}

// The gateway returning a message from the link: a UDTS with `cause`, to the link's address, with
// the data returned.
std::string udts(unsigned cause, const std::string& data) {
  std::string s = udt(data);
  s[0] = 0x0a;
  s[1] = (char)cause;
  return s;
}

// The data of a UDT from the link, addressed from its address to the gateway's.
std::string udt_data(const std::string& s, const std::string& what) {
  if (s.size() < 5 || s[0] != 0x09) fail(what + ": not a UDT: " + hex(s));
  const size_t called = 2 + (unsigned char)s[2], calling = 3 + (unsigned char)s[3], d = 4 + (unsigned char)s[4];
  if (s.substr(called + 1, (unsigned char)s[called]) != address(GW_PC) ||
      s.substr(calling + 1, (unsigned char)s[calling]) != address(CN_PC))
    fail(what + ": UDT with other addresses: " + hex(s));
  return s.substr(d + 1, (unsigned char)s[d]);
}

std::string cr(uint32_t slr, const std::string& ranap) {
  const std::string called = address(CN_PC);
  std::string s = std::string("\x01", 1) + le(slr, 3) + "\x02";
  s += (char)2;
  s += (char)(ranap.empty() ? 0 : 1 + called.size() + 1);
  s += (char)called.size() + called;
  if (!ranap.empty()) s += std::string("\x0f", 1) + (char)ranap.size() + ranap + std::string("\x00", 1);
  return s;
}
std::string dt1(uint32_t dlr, const std::string& ranap) {
  return std::string("\x06", 1) + le(dlr, 3) + std::string("\x00\x01", 2) + (char)ranap.size() + ranap;
}
std::string rlsd(uint32_t dlr, uint32_t slr) { return std::string("\x04", 1) + le(dlr, 3) + le(slr, 3) + "\x03" + std::string("\x00", 1); }
std::string rlc(uint32_t dlr, uint32_t slr) { return std::string("\x05", 1) + le(dlr, 3) + le(slr, 3); }

// A CC for `our_ref`: the link's reference.
uint32_t expect_cc(uint32_t our_ref, const std::string& what) {
  const std::string s = expect_sccp(what);
  if (s.size() < 9 || s[0] != 0x02 || get_le(s, 1, 3) != our_ref || s[7] != 0x02) fail(what + ": " + hex(s));
  return get_le(s, 4, 3);
}

void expect_rlsd(uint32_t our_ref, uint32_t their_ref, unsigned cause, const std::string& what) {
  const std::string s = expect_sccp(what);
  if (s.size() < 9 || s[0] != 0x04 || get_le(s, 1, 3) != our_ref || get_le(s, 4, 3) != their_ref ||
      (unsigned char)s[7] != cause)
    fail(what + ": " + hex(s));
  send_raw(data(rlc(their_ref, our_ref)));
}

void run() {
  std::string m = expect_m3ua(3, 1, "ASP Up");
  send_raw(m3ua(3, 4, ""));
  m = expect_m3ua(4, 1, "ASP Active");
  if (param_of(m, 0x0006) != be(rctx, 4)) fail("ASP Active without routing context " + std::to_string(rctx));
  send_raw(m3ua(4, 3, parameter(0x0006, be(rctx, 4))));

  // The first Reset comes back as not delivered: the link tries again at once, not after its
  // 5 s wait for an acknowledge.
  if (udt_data(expect_sccp("the link's Reset"), "the link's Reset") != bytes(RESET_CS))
    fail("the link's Reset is not the CS Reset");
  const auto returned_at = std::chrono::steady_clock::now();
  send_raw(data(udts(7, bytes(RESET_CS))));
  if (udt_data(expect_sccp("the link's second Reset"), "the link's second Reset") != bytes(RESET_CS))
    fail("the link's second Reset is not the CS Reset");
  if (std::chrono::steady_clock::now() - returned_at > std::chrono::milliseconds(2500))
    fail("the link waited out its Reset attempt although the gateway had returned the Reset");
  send_raw(data(udt(bytes(RESET_ACK_CS))));

  send_raw(m3ua(3, 3, parameter(0x0009, "beat")));
  m = expect_m3ua(3, 6, "BEAT Ack");
  if (param_of(m, 0x0009) != "beat") fail("the BEAT Ack does not return the heartbeat data");

  // Dropped without an answer: M3UA of version 2, SCCP that does not decode (an XUDT cut after
  // its class), and a DT1 for a reference the link never gave. The RLSD for such a reference
  // gets its RLC.
  send_raw(std::string("\x02\x00\x03\x01\x00\x00\x00\x08", 8));
  send_raw(data(std::string("\x11\x00", 2)));
  send_raw(data(dt1(0x777777, bytes(DIRECT_TRANSFER))));
  send_raw(data(rlsd(0x777777, 0x000300)));
  const std::string r = expect_sccp("RLC for the stale reference");
  if (r != rlc(0x000300, 0x777777)) fail("the stale RLSD's answer: " + hex(r));

  send_raw(data(udt(bytes(RESET_PS_DOMAIN_FIRST))));
  if (udt_data(expect_sccp("the callback's Reset Ack"), "the callback's Reset Ack") != bytes(RESET_ACK_PS))
    fail("the Reset Ack is not for the PS domain");

  // The gateway's Resets as XUDT go the way of a UDT's, their answers back as UDT.
  send_raw(data(xudt(bytes(RESET_CS))));
  if (udt_data(expect_sccp("the answer to a Reset in an XUDT"), "the answer to a Reset in an XUDT") !=
      bytes(RESET_ACK_CS))
    fail("the Reset Ack for a Reset in an XUDT is not for the CS domain");
  for (const std::string& segment : segmented(bytes(RESET_PS_DOMAIN_FIRST), 3, 0x000042)) send_raw(data(segment));
  if (udt_data(expect_sccp("the answer to a Reset in three XUDT segments"), "the answer to a segmented Reset") !=
      bytes(RESET_ACK_PS))
    fail("the Reset Ack for a segmented Reset is not for the PS domain");
  // Of three segments the second is lost: the two others would make the whole Reset, but the
  // count says one is missing, and the link drops them. The UDT Reset behind them is the next
  // one answered.
  const std::string ps_reset = bytes(RESET_PS_DOMAIN_FIRST);
  send_raw(data(xudt(ps_reset.substr(0, 9), segmentation(true, 2, 0x000043))));
  send_raw(data(xudt(ps_reset.substr(9), segmentation(false, 0, 0x000043))));
  send_raw(data(udt(bytes(RESET_CS))));
  if (udt_data(expect_sccp("the answer after a lost segment"), "the answer after a lost segment") != bytes(RESET_ACK_CS))
    fail("a Reset put together from segments with one lost was answered");

  // Connection A: the Initial UE inside the CR.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  send_raw(data(cr(0x000100, bytes(INITIAL_UE_A))));
  const uint32_t ref_a = expect_cc(0x000100, "CC of connection A");
  send_raw(data(dt1(ref_a, bytes(DIRECT_TRANSFER))));
  std::string whole;
  int segments = 0;
  for (bool more = true; more; ++segments) {
    const std::string s = expect_sccp("the handler's answer");
    if (s.size() < 7 || s[0] != 0x06 || get_le(s, 1, 3) != 0x000100 || s[5] != 1) fail("not a DT1: " + hex(s));
    more = s[4] & 1;
    whole += s.substr(7, (unsigned char)s[6]);
  }
  if (whole != bytes(long_direct_transfer()) || segments != 2)
    fail("the handler's answer came in " + std::to_string(segments) + " segments as " + hex(whole));
  expect_rlsd(0x000100, ref_a, 2, "the handler's release of connection A");

  // Connection B: a CR without data, confirmed by the link; the Initial UE follows.
  send_raw(data(cr(0x000200, "")));
  const uint32_t ref_b = expect_cc(0x000200, "CC of connection B");
  send_raw(data(dt1(ref_b, bytes(INITIAL_UE_B))));
  expect_rlsd(0x000200, ref_b, 0, "the link's release of connection B, whose handler ended");

  // Handler C's Paging is returned, as the gateway returns what it cannot deliver.
  const std::string paging = udt_data(expect_sccp("handler C's Paging"), "handler C's Paging");
  if (paging.empty() || paging[0] != 0x00 || paging[1] != 0x0e) fail("handler C's unitdata is no Paging: " + hex(paging));
  send_raw(data(udts(3, paging)));

  expect_m3ua(3, 2, "ASP Down when the link is taken down");
  send_raw(m3ua(3, 5, ""));
}

uint16_t free_port(int type) { return fixture::free_port(type, host); }

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--rctx") rctx = (uint32_t)atoi(argv[i + 1]);
    else if (a == "--pcap") pcap_path = argv[i + 1];
  }
  const uint16_t encaps = free_port(SOCK_DGRAM);
  usrsctp_init(encaps, NULL, NULL);
  usrsctp_sysctl_set_sctp_no_csum_on_loopback(0);
  struct socket* listener = usrsctp_socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP, NULL, NULL, 0, NULL);
  uint16_t port = 0;
  for (int attempt = 0; attempt < 20 && port == 0; ++attempt) {
    port = free_port(SOCK_STREAM);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, host.c_str(), &a.sin_addr);
    if (usrsctp_bind(listener, (sockaddr*)&a, sizeof a) != 0) port = 0;
  }
  if (port == 0 || usrsctp_listen(listener, 1) != 0) {
    fprintf(stderr, "sg_peer: cannot listen\n");
    return 1;
  }
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(120));
    fail("the run took longer than 120 s");
  }).detach();
  printf("ready stp=%u encaps=%u local_encaps=%u mc=%u\n", port, encaps, free_port(SOCK_DGRAM), free_port(SOCK_STREAM));
  fflush(stdout);
  so = usrsctp_accept(listener, NULL, NULL);
  if (so == nullptr) fail("accept");
  const int on = 1;
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_RECVRCVINFO, &on, sizeof on);
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_NODELAY, &on, sizeof on);
  run();
  fixture::write_capture(pcap_path, captured, fixture::LINK_USER0);
  printf("sg_peer: all steps passed\n");
  fflush(stdout);
  _exit(0);
}
