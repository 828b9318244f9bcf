/*
 * Runs SCTP inside the process on libusrsctp, with the caller supplying both packets and time.
 * start must come before the other stack calls, and a link must be added before its packets count.
 * Arriving packets enter through input, tick moves the timers, and whatever the stack emits leaves
 * through output to the link's transmit. The set of live links guards both directions, so packets
 * for a removed link go nowhere. Sockets never block; read reports how an association fares.
 */
#include "sctp_userspace.hh"

#include <usrsctp.h>
#include "sctp_read_state.hh"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <unordered_set>

namespace ipl4 {
namespace usrsctp {

// The handle callers hold: open_socket and accept allocate it, and close frees it.
struct Socket {
  struct socket* so;
};

namespace {

bool started = false;
// Holds the links between add_link and remove_link, as the untyped addresses the stack hands back.
std::unordered_set<void*> live_links;
uint64_t last_tick_ms = 0;

// The monotonic clock is not moved by changes to the system time. Example: 12 s and 345678901 ns
// give 12345.
uint64_t now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint64_t)t.tv_sec * 1000u + (uint64_t)t.tv_nsec / 1000000u;
}

// The stack's one way out: called inside the stack's processing, on the component's thread.
int output(void* addr, void* buffer, size_t length, uint8_t, uint8_t) {
  // The address is looked up before it is cast and used, because the stack may still emit packets
  // for an association whose link has been removed and perhaps destroyed.
  if (live_links.count(addr) != 0) static_cast<Link*>(addr)->transmit(buffer, length);
  return 0;
}

std::string errno_text(const char* what) { return std::string(what) + ": " + strerror(errno); }

bool set_int(struct socket* so, int option, int value) {
  return usrsctp_setsockopt(so, IPPROTO_SCTP, option, &value, sizeof value) == 0;
}

// Every socket reads with the receive information (payload protocol id, stream) and sees its
// association come up and go away.
bool prepare(struct socket* so, const SctpOptions& options, std::string& error) {
  // The comma expression stores the reason and then returns false; the later checks do the same.
  if (usrsctp_set_non_blocking(so, 1) != 0) return error = errno_text("usrsctp_set_non_blocking"), false;
  if (!set_int(so, SCTP_RECVRCVINFO, 1)) return error = errno_text("SCTP_RECVRCVINFO"), false;
  if (!set_int(so, SCTP_NODELAY, options.no_delay ? 1 : 0)) return error = errno_text("SCTP_NODELAY"), false;
  struct sctp_event event;
  memset(&event, 0, sizeof event);
  // The subscription applies to associations set up later on this socket, so it has to be made
  // before connecting.
  event.se_assoc_id = SCTP_FUTURE_ASSOC;
  event.se_on = 1;
  event.se_type = SCTP_ASSOC_CHANGE;
  if (usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_EVENT, &event, sizeof event) != 0)
    return error = errno_text("SCTP_EVENT"), false;
  if (options.num_ostreams > 0 || options.max_instreams > 0) {
    struct sctp_initmsg init;
    memset(&init, 0, sizeof init);
    init.sinit_num_ostreams = (uint16_t)options.num_ostreams;
    init.sinit_max_instreams = (uint16_t)options.max_instreams;
    if (usrsctp_setsockopt(so, IPPROTO_SCTP, SCTP_INITMSG, &init, sizeof init) != 0)
      return error = errno_text("SCTP_INITMSG"), false;
  }
  return true;
}

// The link's own pointer serves as the network address, which is how output and accept get back to
// the Link. A NULL link gives the wildcard for bind.
sockaddr_conn conn_address(uint16_t port, Link* link) {
  sockaddr_conn a;
  memset(&a, 0, sizeof a);
  a.sconn_family = AF_CONN;
  a.sconn_port = htons(port);
  a.sconn_addr = link;
  return a;
}

}  // namespace

bool start(std::string& error) {
  if (started) return true;
  // Port 0: the stack opens no UDP socket of its own; the port's links carry its packets.
  usrsctp_init_nothreads(0, output, NULL);
  started = true;
  // Sets the starting point, so the first tick counts only the time since the start.
  last_tick_ms = now_ms();
  return true;
}

void tick() {
  if (!started) return;
  const uint64_t now = now_ms();
  // Only whole milliseconds are handed on: from 1000 to 1007 the timers advance by 7. A second
  // call within the same millisecond changes nothing, and the fraction counts towards a later
  // tick.
  if (now > last_tick_ms) {
    usrsctp_handle_timers((uint32_t)(now - last_tick_ms));
    last_tick_ms = now;
  }
}

void add_link(Link* link) {
  live_links.insert(link);
  usrsctp_register_address(link);
}

void remove_link(Link* link) {
  // Erasing first makes output drop packets from here on; removing a link twice does nothing.
  if (live_links.erase(link) != 0) usrsctp_deregister_address(link);
}

void input(Link* link, const void* packet, size_t length) {
  if (live_links.count(link) != 0) usrsctp_conninput(link, packet, length, 0);
}

Socket* open_socket(const SctpOptions& options, std::string& error) {
  // No receive callback is given, so arriving data waits in the socket until read fetches it.
  struct socket* so = usrsctp_socket(AF_CONN, SOCK_STREAM, IPPROTO_SCTP, NULL, NULL, 0, NULL);
  if (so == NULL) {
    error = errno_text("usrsctp_socket");
    return NULL;
  }
  if (!prepare(so, options, error)) {
    usrsctp_close(so);
    return NULL;
  }
  return new Socket{so};
}

bool bind(Socket* s, uint16_t port, Link* link, std::string& error) {
  sockaddr_conn a = conn_address(port, link);
  if (usrsctp_bind(s->so, (sockaddr*)&a, sizeof a) != 0) return error = errno_text("bind"), false;
  return true;
}

bool listen(Socket* s, std::string& error) {
  if (usrsctp_listen(s->so, 16) != 0) return error = errno_text("listen"), false;
  return true;
}

bool connect(Socket* s, uint16_t remote_port, Link* link, std::string& error) {
  sockaddr_conn a = conn_address(remote_port, link);
  // On a non-blocking socket EINPROGRESS is the normal answer: the handshake has begun and its
  // outcome comes through read.
  if (usrsctp_connect(s->so, (sockaddr*)&a, sizeof a) != 0 && errno != EINPROGRESS)
    return error = errno_text("connect"), false;
  return true;
}

Socket* accept(Socket* listener, Link** link, uint16_t* remote_port) {
  sockaddr_conn a;
  socklen_t length = sizeof a;
  struct socket* so = usrsctp_accept(listener->so, (sockaddr*)&a, &length);
  // On NULL, link and remote_port are left unset.
  if (so == NULL) return NULL;
  std::string ignored;
  SctpOptions defaults;
  // With the default options the stream counts are 0, so SCTP_INITMSG is skipped.
  prepare(so, defaults, ignored);
  *link = static_cast<Link*>(a.sconn_addr);
  *remote_port = ntohs(a.sconn_port);
  return new Socket{so};
}

int send(Socket* s, const void* data, size_t length, uint32_t ppid, uint16_t stream) {
  struct sctp_sndinfo info;
  memset(&info, 0, sizeof info);
  info.snd_sid = stream;
  info.snd_ppid = htonl(ppid);
  if (usrsctp_sendv(s->so, data, length, NULL, 0, &info, sizeof info, SCTP_SENDV_SNDINFO, 0) < 0) return errno;
  return 0;
}

SctpRead read(Socket* s) {
  SctpRead r;
  char buffer[65536];
  struct sctp_rcvinfo info;
  memset(&info, 0, sizeof info);
  socklen_t info_length = sizeof info;
  unsigned int info_type = 0;
  int flags = 0;
  const ssize_t n = usrsctp_recvv(s->so, buffer, sizeof buffer, NULL, NULL, &info, &info_length, &info_type, &flags);
  if (sctp_read_carries_no_data(r, n, errno, (flags & MSG_NOTIFICATION) != 0, buffer)) return r;
  r.kind = SctpRead::data;
  r.bytes.assign(buffer, (size_t)n);
  r.complete = (flags & MSG_EOR) != 0;
  // The receive information is used only if the stack says it filled it in; otherwise ppid and
  // stream stay 0.
  if (info_type == SCTP_RECVV_RCVINFO) {
    r.ppid = ntohl(info.rcv_ppid);
    r.stream = info.rcv_sid;
  }
  return r;
}

void close(Socket* s, bool abort) {
  if (abort) {
    struct linger l;
    l.l_onoff = 1;
    // A zero linger time turns the close below into an ABORT.
    l.l_linger = 0;
    usrsctp_setsockopt(s->so, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  }
  usrsctp_close(s->so);
  // The handle is gone after this, so the caller must drop its pointer, even though a graceful
  // shutdown may still be running in the stack and needs tick and input to finish.
  delete s;
}

}  // namespace usrsctp
}  // namespace ipl4
