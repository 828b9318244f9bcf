// The SCTP peer that the IP test port's tests talk to: libusrsctp with its own lower layer
// (its UDP encapsulation socket, RFC 6951, or raw IP), so that the port meets a stack other
// than its own driving of the library. A UDP echo beside it serves the UDP tests.
//
// Every message that arrives on an association is echoed with its payload protocol id and
// stream, except these commands:
//   "garbage-then-abort"   answers 4 octets de ad be ef with the unknown PPID 4242, then aborts
//   "dial:<port>:<udp>"    opens an association to <port> on the peer's host (over UDP
//                          encapsulation to UDP port <udp>) and serves it like an accepted one
//
//   sctp_peer [--raw] [--host H] [--lifetime SECONDS]
//   sctp_peer --free-ports N    prints N port numbers free on the host now
// prints "ready sctp=<port> encaps=<udp port> echo=<udp port>" when it serves, and ends after
// the lifetime (default 300 s) or on SIGTERM.
#include "ipv4_ports.hh"

#include <usrsctp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string host = "127.0.0.1";
bool raw = false;
uint16_t encaps_port = 0;

uint16_t free_port(int type) { return fixture::free_port(type, host); }

sockaddr_in address(uint16_t port) { return fixture::ipv4_address(host, port); }

int send_message(struct socket* so, const void* data, size_t length, uint32_t ppid, uint16_t stream) {
  struct sctp_sndinfo info{};
  info.snd_ppid = htonl(ppid);
  info.snd_sid = stream;
  return (int)usrsctp_sendv(so, data, length, NULL, 0, &info, sizeof info, SCTP_SENDV_SNDINFO, 0);
}

void serve(struct socket* so);

void dial(uint16_t port, uint16_t udp_port) {
  struct socket* so = usrsctp_socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP, NULL, NULL, 0, NULL);
  if (!raw) {
    struct sctp_udpencaps encaps{};
    encaps.sue_address.ss_family = AF_INET;
    encaps.sue_port = htons(udp_port);
    usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_REMOTE_UDP_ENCAPS_PORT, &encaps, sizeof encaps);
  }
  sockaddr_in to = address(port);
  if (usrsctp_connect(so, (sockaddr*)&to, sizeof to) != 0) {
    fprintf(stderr, "sctp_peer: dial %u: %s\n", port, strerror(errno));
    usrsctp_close(so);
    return;
  }
  serve(so);
}

// Echoes, or obeys a command, until the association ends.
void serve(struct socket* so) {
  const int on = 1;
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_RECVRCVINFO, &on, sizeof on);
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_NODELAY, &on, sizeof on);
  char buffer[65536];
  for (;;) {
    struct sctp_rcvinfo info{};
    socklen_t info_length = sizeof info;
    unsigned int info_type = 0;
    int flags = 0;
    const ssize_t n = usrsctp_recvv(so, buffer, sizeof buffer, NULL, NULL, &info, &info_length, &info_type, &flags);
    if (n <= 0) break;
    if (flags & MSG_NOTIFICATION) continue;
    const std::string message(buffer, (size_t)n);
    if (message == "garbage-then-abort") {
      static const unsigned char garbage[] = {0xde, 0xad, 0xbe, 0xef};
      send_message(so, garbage, sizeof garbage, 4242, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      struct linger l{1, 0};
      usrsctp_setsockopt(so, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      break;
    }
    unsigned port = 0, udp_port = 0;
    if (sscanf(message.c_str(), "dial:%u:%u", &port, &udp_port) == 2) {
      std::thread(dial, (uint16_t)port, (uint16_t)udp_port).detach();
      continue;
    }
    send_message(so, buffer, (size_t)n, ntohl(info.rcv_ppid), info.rcv_sid);
  }
  usrsctp_close(so);
}

void udp_echo(int fd) {
  char buffer[65536];
  for (;;) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, (sockaddr*)&from, &len);
    if (n >= 0) sendto(fd, buffer, (size_t)n, 0, (sockaddr*)&from, len);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int lifetime = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--raw") raw = true;
    else if (a == "--host" && i + 1 < argc) host = argv[++i];
    else if (a == "--lifetime" && i + 1 < argc) lifetime = atoi(argv[++i]);
    else if (a == "--free-ports" && i + 1 < argc) {
      // For the test script: port numbers that nobody on the host uses now.
      for (int n = atoi(argv[++i]); n > 0; --n) printf("%u\n", free_port(SOCK_DGRAM));
      return 0;
    }
    else {
      fprintf(stderr, "usage: sctp_peer [--raw] [--host H] [--lifetime SECONDS]\n");
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  encaps_port = raw ? 0 : free_port(SOCK_DGRAM);
  usrsctp_init(encaps_port, NULL, NULL);
  // Over raw IP the stack sees every SCTP packet of the host, its own sent ones too (looped
  // back): it must not answer those it has no association for.
  if (raw) usrsctp_sysctl_set_sctp_blackhole(2);
  // Checksums on loopback too, so that a capture shows them valid.
  usrsctp_sysctl_set_sctp_no_csum_on_loopback(0);

  struct socket* listener = usrsctp_socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP, NULL, NULL, 0, NULL);
  uint16_t sctp_port = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    sctp_port = free_port(SOCK_STREAM);
    sockaddr_in a = address(sctp_port);
    if (usrsctp_bind(listener, (sockaddr*)&a, sizeof a) == 0) break;
    sctp_port = 0;
  }
  if (sctp_port == 0 || usrsctp_listen(listener, 16) != 0) {
    fprintf(stderr, "sctp_peer: cannot listen: %s\n", strerror(errno));
    return 1;
  }
  const int udp = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in echo = address(0);
  bind(udp, (sockaddr*)&echo, sizeof echo);
  socklen_t len = sizeof echo;
  getsockname(udp, (sockaddr*)&echo, &len);
  std::thread(udp_echo, udp).detach();
  std::thread([lifetime] {
    std::this_thread::sleep_for(std::chrono::seconds(lifetime));
    _exit(0);
  }).detach();

  printf("ready sctp=%u encaps=%u echo=%u\n", sctp_port, encaps_port, ntohs(echo.sin_port));
  fflush(stdout);
  for (;;) {
    struct socket* so = usrsctp_accept(listener, NULL, NULL);
    if (so != NULL) std::thread(serve, so).detach();
  }
}
