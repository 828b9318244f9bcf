// The fixture gateway: the Iuh side of an HNB gateway, as much as the tests need, over
// libusrsctp with its own lower layer (UDP encapsulation, RFC 6951, or raw IP), so that the
// emulation meets an SCTP stack other than its own driving of the library.
//
// On each association:
//   HNBRegisterRequest (PPID 20)  answers HNBRegisterAccept (RNC id 23); with --garbage it first
//                                 sends octets that are no HNBAP PDU and a cut-off accept (both
//                                 PPID 20) and a message with the unknown PPID 4242
//   RUA Connect (PPID 19)         answers a DirectTransfer on the same CN domain and context with
//                                 the Connect's RANAP message
//   RUA DirectTransfer            sends it back
//   RUA Disconnect                aborts the association
// Anything else is reported on stderr and not answered.
//
// With --rua (the gateway of many RUA connections) instead:
//   the first RUA Connect         is preceded by a connectionless RANAP Reset; a Connectionless
//                                 Transfer carrying its acknowledge prints "reset acknowledged"
//                                 and opens a connection of the gateway's own (context ab cd ef),
//                                 whose Disconnect prints "gateway connect refused"; one carrying
//                                 a Reset is acknowledged
//   RUA Connect                   refused (reported, not answered) when its context id is open
//                                 already or not below --max-context-id
//   RUA DirectTransfer            sent back, then the connection released: with the RANAP
//                                 message in the CS domain, without in the PS domain (every
//                                 second time with a fourth IE that is a second cause instead)
//   RUA Disconnect                closes the connection
//
//   iuh_peer [--raw] [--garbage] [--rua] [--max-context-id N] [--host H] [--lifetime SECONDS] [--dial PORT:UDP]
//   iuh_peer --free-ports N    prints N port numbers free on the host now
// --dial: also connect, again and again while nothing answers and after each association ends,
// to an emulation listening on PORT of the host (over UDP encapsulation to its UDP port UDP).
// Prints "ready sctp=<port> encaps=<udp port>" when it serves; ends after the lifetime (default
// 300 s) or on SIGTERM.
#include "ipv4_ports.hh"
#include "iuh_wire.hh"

#include <usrsctp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr uint32_t PPID_RUA = 19, PPID_HNBAP = 20, PPID_UNKNOWN = 4242;

std::string host = "127.0.0.1";
bool raw = false, garbage = false, rua = false;
long max_context_id = 1L << 24;

// What the --rua gateway knows of one association.
struct Association {
  bool reset_sent = false;
  std::set<std::string> open_contexts;  // the Context-ID IEs' octets
  int ps_releases = 0;
};

uint16_t free_port(int type) { return fixture::free_port(type, host); }

sockaddr_in address(uint16_t port) { return fixture::ipv4_address(host, port); }

void send_message(struct socket* so, const std::string& data, uint32_t ppid) {
  struct sctp_sndinfo info{};
  info.snd_ppid = htonl(ppid);
  if (usrsctp_sendv(so, data.data(), data.size(), NULL, 0, &info, sizeof info, SCTP_SENDV_SNDINFO, 0) < 0)
    fprintf(stderr, "iuh_peer: send: %s\n", strerror(errno));
}

void abort_association(struct socket* so) {
  struct linger l{1, 0};
  usrsctp_setsockopt(so, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

// The context id of the connection the gateway opens (normal-call: the second of two, 0x40).
const std::string GATEWAY_CONTEXT = "\xab\xcd\xef";
constexpr int RUA_ID_ESTABLISHMENT_CAUSE = 6;

long context_number(const iuh_wire::Ie& context) {
  long n = 0;
  for (unsigned char c : context.value) n = n << 8 | c;
  return n;
}

// The --rua gateway: many connections on one association.
bool answer_rua(struct socket* so, const iuh_wire::Pdu& pdu, Association& assoc) {
  using namespace iuh_wire;
  const Ie* domain = find(pdu, RUA_ID_CN_DOMAIN);
  const Ie* context = find(pdu, RUA_ID_CONTEXT_ID);
  const Ie* ranap = find(pdu, RUA_ID_RANAP_MESSAGE);
  switch (pdu.procedure) {
  case RUA_CONNECT:
    if (!assoc.reset_sent) {
      send_message(so, rua_connectionless(ranap_reset()), PPID_RUA);
      assoc.reset_sent = true;
    }
    if (context == nullptr || context_number(*context) >= max_context_id ||
        !assoc.open_contexts.insert(context->value).second) {
      fprintf(stderr, "iuh_peer: refused a Connect: context id %ld in use or out of range\n",
              context == nullptr ? -1 : context_number(*context));
      return true;
    }
    send_message(so, rua_answer_to_connect(pdu), PPID_RUA);
    return true;
  case RUA_DIRECT_TRANSFER:
    if (domain == nullptr || context == nullptr || assoc.open_contexts.erase(context->value) == 0) break;
    send_message(so, encode(pdu), PPID_RUA);
    if (domain->value == std::string(1, '\0')) {
      send_message(so, rua_disconnect(*domain, *context, ranap), PPID_RUA);
    } else {
      // Every second PS release carries a fourth IE that is no RANAP message (a second cause).
      const Ie stray{RUA_ID_CAUSE, REJECT, std::string(1, '\0')};
      send_message(so, rua_disconnect(*domain, *context, ++assoc.ps_releases % 2 == 0 ? &stray : nullptr), PPID_RUA);
    }
    return true;
  case RUA_DISCONNECT:
    if (context != nullptr && context->value == GATEWAY_CONTEXT) {
      printf("gateway connect refused\n");
      fflush(stdout);
    }
    if (context != nullptr) assoc.open_contexts.erase(context->value);
    return true;
  case RUA_CONNECTIONLESS_TRANSFER: {
    Pdu inner;
    // The IE's value is the RANAP message's length, then the message (below 128 octets here).
    const bool is_ranap = ranap != nullptr && !ranap->value.empty() && decode(ranap->value.substr(1), inner);
    if (is_ranap && inner.outcome == INITIATING && inner.procedure == RANAP_RESET) {
      // The HNB resets: acknowledged for the Reset's domain.
      const Ie* reset_domain = find(inner, RANAP_ID_CN_DOMAIN);
      if (reset_domain == nullptr) break;
      send_message(so, rua_connectionless(encode({SUCCESSFUL, RANAP_RESET, REJECT, {*reset_domain}})), PPID_RUA);
      return true;
    }
    if (is_ranap && inner.outcome == SUCCESSFUL && inner.procedure == RANAP_RESET) {
      printf("reset acknowledged\n");
      fflush(stdout);
      // Now the gateway opens a connection of its own, which the HNB's handler side refuses.
      const std::string ranap_octets = ranap_reset();
      send_message(so,
                   encode({INITIATING, RUA_CONNECT, IGNORE,
                           {{RUA_ID_CN_DOMAIN, REJECT, std::string(1, '\0')},
                            {RUA_ID_CONTEXT_ID, REJECT, GATEWAY_CONTEXT},
                            {RUA_ID_ESTABLISHMENT_CAUSE, REJECT, "\x40"},
                            {RUA_ID_RANAP_MESSAGE, REJECT, length(ranap_octets.size()) + ranap_octets}}}),
                   PPID_RUA);
      return true;
    }
    break;
  }
  }
  fprintf(stderr, "iuh_peer: RUA procedure %d not answered\n", pdu.procedure);
  return true;
}

// Answers one message; false when the association is to end (it has been aborted).
bool answer(struct socket* so, const std::string& message, uint32_t ppid, Association& assoc) {
  iuh_wire::Pdu pdu;
  const bool understood = iuh_wire::decode(message, pdu);
  if (understood && ppid == PPID_HNBAP && pdu.outcome == iuh_wire::INITIATING &&
      pdu.procedure == iuh_wire::HNBAP_HNB_REGISTER) {
    const std::string accept = iuh_wire::hnb_register_accept(23);
    if (garbage) {
      send_message(so, std::string("\xde\xad\xbe\xef", 4), PPID_HNBAP);
      send_message(so, accept.substr(0, accept.size() - 3), PPID_HNBAP);
      send_message(so, "not for the emulation", PPID_UNKNOWN);
    }
    send_message(so, accept, PPID_HNBAP);
    return true;
  }
  if (understood && ppid == PPID_RUA && pdu.outcome == iuh_wire::INITIATING && rua) return answer_rua(so, pdu, assoc);
  if (understood && ppid == PPID_RUA && pdu.outcome == iuh_wire::INITIATING) {
    switch (pdu.procedure) {
    case iuh_wire::RUA_CONNECT: {
      const std::string reply = iuh_wire::rua_answer_to_connect(pdu);
      if (!reply.empty()) {
        send_message(so, reply, PPID_RUA);
        return true;
      }
      break;
    }
    case iuh_wire::RUA_DIRECT_TRANSFER:
      send_message(so, message, PPID_RUA);
      return true;
    case iuh_wire::RUA_DISCONNECT:
      abort_association(so);
      return false;
    }
  }
  fprintf(stderr, "iuh_peer: not answered: PPID %u, %zu octets%s\n", ppid, message.size(),
          understood ? "" : " (not understood)");
  return true;
}

void serve(struct socket* so) {
  const int on = 1;
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_RECVRCVINFO, &on, sizeof on);
  usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_NODELAY, &on, sizeof on);
  char buffer[65536];
  Association assoc;
  for (;;) {
    struct sctp_rcvinfo info{};
    socklen_t info_length = sizeof info;
    unsigned int info_type = 0;
    int flags = 0;
    const ssize_t n = usrsctp_recvv(so, buffer, sizeof buffer, NULL, NULL, &info, &info_length, &info_type, &flags);
    if (n <= 0) break;
    if (flags & MSG_NOTIFICATION) continue;
    if (!answer(so, std::string(buffer, (size_t)n), ntohl(info.rcv_ppid), assoc)) break;
  }
  usrsctp_close(so);
}

// Connects to a listening emulation until it answers, serves the association, and starts over.
void dial(uint16_t port, uint16_t udp_port) {
  for (;;) {
    struct socket* so = usrsctp_socket(AF_INET, SOCK_STREAM, IPPROTO_SCTP, NULL, NULL, 0, NULL);
    if (!raw) {
      struct sctp_udpencaps encaps{};
      encaps.sue_address.ss_family = AF_INET;
      encaps.sue_port = htons(udp_port);
      usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_REMOTE_UDP_ENCAPS_PORT, &encaps, sizeof encaps);
    }
    // Give up soon on an emulation that does not listen yet, and try again.
    struct sctp_initmsg init{};
    init.sinit_max_attempts = 2;
    init.sinit_max_init_timeo = 300;
    usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_INITMSG, &init, sizeof init);
    struct sctp_rtoinfo rto{};
    rto.srto_initial = 200;
    rto.srto_min = 100;
    rto.srto_max = 300;
    usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_RTOINFO, &rto, sizeof rto);
    sockaddr_in to = address(port);
    if (usrsctp_connect(so, (sockaddr*)&to, sizeof to) == 0) {
      serve(so);
    } else {
      usrsctp_close(so);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
}

}  // namespace

int main(int argc, char** argv) {
  int lifetime = 300;
  unsigned dial_port = 0, dial_udp = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--raw") raw = true;
    else if (a == "--garbage") garbage = true;
    else if (a == "--rua") rua = true;
    else if (a == "--max-context-id" && i + 1 < argc) max_context_id = atol(argv[++i]);
    else if (a == "--host" && i + 1 < argc) host = argv[++i];
    else if (a == "--lifetime" && i + 1 < argc) lifetime = atoi(argv[++i]);
    else if (a == "--dial" && i + 1 < argc && sscanf(argv[++i], "%u:%u", &dial_port, &dial_udp) == 2) {}
    else if (a == "--free-ports" && i + 1 < argc) {
      for (int n = atoi(argv[++i]); n > 0; --n) printf("%u\n", free_port(SOCK_DGRAM));
      return 0;
    } else {
      fprintf(stderr, "usage: iuh_peer [--raw] [--garbage] [--rua] [--max-context-id N] [--host H] [--lifetime SECONDS] "
                      "[--dial PORT:UDP]\n");
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);
  const uint16_t encaps_port = raw ? 0 : free_port(SOCK_DGRAM);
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
    fprintf(stderr, "iuh_peer: cannot listen: %s\n", strerror(errno));
    return 1;
  }
  std::thread([lifetime] {
    std::this_thread::sleep_for(std::chrono::seconds(lifetime));
    _exit(0);
  }).detach();
  if (dial_port != 0) std::thread(dial, (uint16_t)dial_port, (uint16_t)dial_udp).detach();

  printf("ready sctp=%u encaps=%u\n", sctp_port, encaps_port);
  fflush(stdout);
  for (;;) {
    struct socket* so = usrsctp_accept(listener, NULL, NULL);
    if (so != NULL) std::thread(serve, so).detach();
  }
}
