/*
 * Serves UDP and SCTP connections behind integer ids for a test port, with SCTP taken from the
 * kernel or from a userspace stack whose packets travel over UDP or raw IP sockets. A descriptor
 * event goes through readable() to a UDP read, a kernel association or a carrier read that feeds
 * the userspace stack; serve_userspace() then collects what the stack has produced. Messages and
 * connection events leave through incoming_message. State holds the connections, the links that
 * tie userspace associations to their sockets, and the watched descriptors. Control calls report
 * errors in their Result, while failed sends only warn.
 */
#include "IPL4asp_PT_PROVIDER.hh"

#include "net_address.hh"
#include "sctp_kernel.hh"
#include "sctp_userspace.hh"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace IPL4asp__PortType {

using namespace ipl4;

namespace {

// The value automatic is a setting, not a stack: choose_stack turns it into one of the others on
// each SCTP call.
enum class Stack { automatic, kernel, usrsctp_udp, usrsctp_raw };

const char* stack_name(Stack s) {
  switch (s) {
    case Stack::kernel: return "kernel";
    case Stack::usrsctp_udp: return "usrsctp-udp";
    case Stack::usrsctp_raw: return "usrsctp-raw";
    default: return "auto";
  }
}

// How long the userspace stack may go without its timers being run.
const double usrsctp_tick_seconds = 0.01;
// Reads served per socket and event, so that a flooding peer cannot hold the component.
const int reads_per_event = 256;

// Monotonic time keeps the connect deadline in place when the wall clock is set.
double monotonic_seconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

// Reads errno, so it has to be called before anything else that may change it.
std::string errno_text(const char* what) { return std::string(what) + ": " + strerror(errno); }

// The read and accept loops rely on this mode: they run until a call reports that nothing is left,
// which on a blocking socket would stall the component.
int nonblocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

// A UDP socket bound to `local` (port 0: an ephemeral port, unique on the host); -1 with the
// reason.
int bound_udp_socket(const NetAddress& local, std::string& error) {
  const int fd = socket(local.family(), SOCK_DGRAM, 0);
  if (fd < 0) {
    error = errno_text("socket");
    return -1;
  }
  if (bind(fd, (const sockaddr*)&local.sa, local.length) != 0) {
    error = errno_text("bind") + " (" + local.host() + " port " + std::to_string(local.port()) + ")";
    ::close(fd);
    return -1;
  }
  return nonblocking(fd);
}

}  // namespace

// The lower layer of one association of the userspace stack: the socket its packets go out on
// (a UDP socket, or a raw IP socket) and the peer (its address, and its UDP port when
// encapsulated).
struct PacketLink : usrsctp::Link {
  // The link does not own the descriptor: it may be a carrier shared with other links. A client's
  // own socket is closed by unwatch_carrier_of.
  int fd;
  NetAddress peer;
  // The same tuple is the key in State::links, and drop_link erases by it, so it must not change
  // while the link is registered.
  std::tuple<std::string, int, int, int> key;  // peer host, peer UDP port, peer and local SCTP port
  // The result of sendto is not looked at: to SCTP a packet that did not go out is a lost packet,
  // which it retransmits.
  void transmit(const void* packet, size_t length) override {
    sendto(fd, packet, length, 0, (const sockaddr*)&peer.sa, peer.length);
  }
};

// What one connection id stands for.
struct Connection {
  // The struct is copied into the connections map and has no destructor that closes anything; what
  // it holds is freed by State::release.
  enum Kind { udp, sctp_listener, sctp_association } kind = udp;
  bool kernel = false;
  bool raw = false;                // userspace stack over raw IP
  int fd = -1;                     // UDP socket, or the kernel's SCTP socket
  usrsctp::Socket* so = nullptr;   // the userspace stack's socket
  PacketLink* link = nullptr;      // the userspace association's lower layer
  int reserved_fd = -1;            // a UDP socket holding the local SCTP port number on the host
  int carrier_fd = -1;             // userspace listener: the socket its new associations arrive on
  std::string local_host, remote_host;
  int local_port = 0, remote_port = 0;
  bool connected = false;          // UDP: connected to a peer
  bool up = false;                 // SCTP association: up
  bool failed = false;             // SCTP association: could not be set up
  long long user_data = 0;
  std::string partial;             // an SCTP message being read in parts
};

// What a watched file descriptor is.
struct FdRole {
  // The kind decides which of the fields below means something and how readable() serves the
  // descriptor. Shared carriers belong to no single connection and keep conn_id 0.
  enum Kind { udp_connection, kernel_socket, encaps_client, encaps_server, raw } kind;
  int conn_id = 0;                 // udp_connection, kernel_socket
  PacketLink* link = nullptr;      // encaps_client
};

// The whole working state of one port. Connections are found by id and descriptors by number, so
// handlers can look an entry up again after a step that may have removed it.
struct IPL4asp__PT__PROVIDER::State {
  IPL4asp__PT__PROVIDER& port;
  explicit State(IPL4asp__PT__PROVIDER& p) : port(p) {}

  // Parameters.
  Stack stack = Stack::automatic;
  // The first is the local UDP port that listeners share, the second the peer's UDP port that
  // outgoing associations send to. They are separate so that two ends on one host can use
  // different ports.
  int encaps_port = 9899;
  int encaps_remote_port = 9899;
  double connect_timeout = 5.0;
  bool debug = false;

  // Ids only count up, so an id the user still holds after a close does not come to mean a newer
  // connection. A failed SCTP connect can use one up.
  int next_conn_id = 1;
  std::map<int, Connection> connections;
  std::map<int, FdRole> fds;
  std::map<std::string, int> shared_carriers;  // "udp|host" or "raw|host" -> fd
  std::map<std::tuple<std::string, int, int, int>, PacketLink*> links;
  // The raw flag is part of the key because the same SCTP port number may be in use over UDP and
  // over raw IP at once.
  std::map<std::pair<bool, int>, int> listeners;  // (raw, local SCTP port) -> listener's id
  bool ticking = false;

  // The attribute's positions count the implicit this as 1, which makes fmt argument 2 and its
  // values start at 3.
  void log(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    if (!debug) return;
    va_list ap;
    va_start(ap, fmt);
    TTCN_Logger::begin_event(TTCN_Logger::DEBUG_TESTPORT);
    TTCN_Logger::log_event("IPL4asp %s: ", port.get_name());
    TTCN_Logger::log_event_va_list(fmt, ap);
    TTCN_Logger::end_event();
    va_end(ap);
  }

  // --- results ------------------------------------------------------------------------------

  static Result success(int conn_id) {
    Result r;
    r.errorCode() = OMIT_VALUE;
    r.connId() = conn_id;
    r.os__error__code() = OMIT_VALUE;
    r.os__error__text() = OMIT_VALUE;
    return r;
  }

  // Logs the reason as a port event as well as returning it. An os_error of 0 means that no system
  // call was at fault, and the field is omitted.
  Result failure(PortError_info::enum_type code, const std::string& text, int os_error = 0) {
    TTCN_Logger::log(TTCN_Logger::PORTEVENT_UNQUALIFIED, "IPL4asp %s: %s", port.get_name(), text.c_str());
    Result r;
    r.errorCode() = PortError(code);
    r.connId() = OMIT_VALUE;
    if (os_error != 0)
      r.os__error__code() = os_error;
    else
      r.os__error__code() = OMIT_VALUE;
    r.os__error__text() = CHARSTRING(text.c_str());
    return r;
  }

  // --- watching -----------------------------------------------------------------------------

  void watch(int fd, FdRole role) {
    // The role is stored before the descriptor is watched, so an event finds it in fds.
    fds[fd] = role;
    port.Handler_Add_Fd_Read(fd);
  }
  void unwatch_close(int fd) {
    if (fd < 0) return;
    // Only a descriptor found in fds has a handler to remove, but the descriptor is closed either
    // way. Negative values are accepted so that callers need not test for an unopened socket.
    if (fds.erase(fd) != 0) port.Handler_Remove_Fd_Read(fd);
    ::close(fd);
  }

  // The userspace stack's timers run from the port's timer while the port has links.
  void update_ticking() {
    // Must be called after each change to links or listeners. The timer is touched only when the
    // need changes; an interval of 0.0 switches it off.
    const bool want = !links.empty() || !listeners.empty();
    if (want == ticking) return;
    port.Handler_Set_Timer(want ? usrsctp_tick_seconds : 0.0, FALSE, TRUE, TRUE);
    ticking = want;
  }

  // --- the SCTP stack -----------------------------------------------------------------------

  // The stack an SCTP call uses; false with the reason when it cannot be used here.
  bool choose_stack(Stack& chosen, std::string& error) {
    chosen = stack;
    if (chosen == Stack::automatic) {
      std::string reason;
      // Without kernel SCTP the automatic choice falls back to UDP encapsulation, not raw IP,
      // which needs a privilege. An explicit "kernel" setting does not fall back and fails below
      // with the reason.
      chosen = kernel_sctp::available(reason) ? Stack::kernel : Stack::usrsctp_udp;
      log("sctpStack auto: %s", chosen == Stack::kernel ? "the kernel's SCTP" : (reason + "; using usrsctp-udp").c_str());
    }
    if (chosen == Stack::kernel) {
      std::string reason;
      if (!kernel_sctp::available(reason)) {
        error = "sctpStack \"kernel\": " + reason + "; choose the userspace stack with sctpStack := \"usrsctp-udp\"";
        return false;
      }
      return true;
    }
    // Each userspace choice passes through here, so the stack has been started before a caller
    // opens a socket on it.
    return usrsctp::start(error);
  }

  // An unbound or empty list leaves the defaults in out. For UDP the first option already fails
  // the call, while an empty list is accepted. If an option occurs twice, the later one wins.
  static bool options_of(const OptionList& options, bool sctp, SctpOptions& out, std::string& error) {
    if (!options.is_bound()) return true;
    for (int i = 0; i < options.size_of(); ++i) {
      const Option& o = options[i];
      if (!sctp) {
        error = "option list: the options apply to SCTP only";
        return false;
      }
      if (o.get_selection() == Option_info::ALT_sctpInit) {
        out.num_ostreams = (int)o.sctpInit().sinit__num__ostreams();
        out.max_instreams = (int)o.sctpInit().sinit__max__instreams();
      } else if (o.get_selection() == Option_info::ALT_noDelay) {
        out.no_delay = (bool)o.noDelay();
      } else {
        error = "option list: unbound option";
        return false;
      }
    }
    return true;
  }

  // A shared lower-layer socket of the userspace stack on a local address: the UDP socket of
  // listeners (on the encapsulation port) or the raw IP socket.
  int shared_carrier(bool raw, const NetAddress& local, std::string& error) {
    // The key has the host but no port: each listener on one address shares a single carrier, and
    // the SCTP port inside the packet tells them apart. A cached carrier is returned without a new
    // bind.
    const std::string key = std::string(raw ? "raw|" : "udp|") + local.host();
    auto found = shared_carriers.find(key);
    if (found != shared_carriers.end()) return found->second;
    NetAddress where = local;
    int fd;
    if (raw) {
      fd = socket(local.family(), SOCK_RAW, IPPROTO_SCTP);
      if (fd < 0) {
        error = errno_text("raw IP socket") + " (sctpStack \"usrsctp-raw\" needs CAP_NET_RAW)";
        return -1;
      }
      where.set_port(0);
      if (bind(fd, (const sockaddr*)&where.sa, where.length) != 0) {
        error = errno_text("bind");
        ::close(fd);
        return -1;
      }
      nonblocking(fd);
    } else {
      where.set_port(encaps_port);
      fd = bound_udp_socket(where, error);
      if (fd < 0) return -1;
    }
    // Once stored, the carrier stays open when its listeners close and is released by close_all,
    // so accepted associations can go on using it.
    shared_carriers[key] = fd;
    watch(fd, FdRole{raw ? FdRole::raw : FdRole::encaps_server, 0, nullptr});
    return fd;
  }

  // Registers the link both in links, where packet_in finds it, and with the userspace stack,
  // which sends through it. For raw IP peer_udp_port is 0, and packet_in must build the same key.
  // The caller gets a pointer that drop_link or close_all will delete.
  PacketLink* new_link(int fd, const NetAddress& peer, int peer_udp_port, int peer_sctp_port, int local_sctp_port) {
    PacketLink* link = new PacketLink;
    link->fd = fd;
    link->peer = peer;
    link->peer.set_port(peer_udp_port);
    link->key = std::make_tuple(peer.host_bytes(), peer_udp_port, peer_sctp_port, local_sctp_port);
    links[link->key] = link;
    usrsctp::add_link(link);
    update_ticking();
    return link;
  }

  void drop_link(PacketLink* link) {
    if (link == nullptr) return;
    // The stack has to forget the link before it is deleted, since it would otherwise transmit
    // through a dangling pointer. The map entry goes first too, because its key is read from the
    // link.
    usrsctp::remove_link(link);
    links.erase(link->key);
    delete link;
    update_ticking();
  }

  // One SCTP packet from the lower layer: to the link of its association, or to a new link
  // when it starts an association (INIT) towards one of our listening sockets.
  void packet_in(int fd, bool raw, const NetAddress& from, const unsigned char* packet, size_t length,
                 PacketLink* fixed_link) {
    // The SCTP common header has 12 octets; anything shorter has no ports to look at.
    if (length < 12) return;
    PacketLink* link = fixed_link;
    if (link == nullptr) {
      // The ports are in network order: 96 0C gives 0x960C, which is 38412. Source and destination
      // here are the peer's view, so the destination is our local port.
      const int source_port = (packet[0] << 8) | packet[1];
      const int destination_port = (packet[2] << 8) | packet[3];
      const int peer_udp_port = raw ? 0 : from.port();
      auto found = links.find(std::make_tuple(from.host_bytes(), peer_udp_port, source_port, destination_port));
      if (found != links.end()) {
        link = found->second;
      } else {
        auto listener = listeners.find(std::make_pair(raw, destination_port));
        // The first chunk starts behind the 12-octet header, and its type octet is 1 for INIT.
        const bool is_init = length > 12 && packet[12] == 1;
        // The listener must also use the carrier the packet came in on; otherwise a packet sent to
        // one local address could open an association on a listener bound to another.
        if (listener == listeners.end() || !is_init || connections[listener->second].carrier_fd != fd) return;
        link = new_link(fd, from, peer_udp_port, source_port, destination_port);
        log("new association from %s port %d", from.host().c_str(), source_port);
      }
    } else if (from.host_bytes() != link->peer.host_bytes()) {
      return;  // not from the peer of this association's socket
    }
    usrsctp::input(link, packet, length);
  }

  // --- reading --------------------------------------------------------------------------------

  void readable(int fd) {
    // An event may arrive for a descriptor that an earlier one in the same round has closed, so an
    // unknown number is ignored. The role is copied because serving it can erase the entry.
    auto role_it = fds.find(fd);
    if (role_it == fds.end()) return;
    const FdRole role = role_it->second;
    switch (role.kind) {
      case FdRole::udp_connection:
        read_udp(role.conn_id);
        break;
      case FdRole::kernel_socket:
        serve_kernel(role.conn_id);
        break;
      case FdRole::encaps_client:
      case FdRole::encaps_server:
      case FdRole::raw:
        read_carrier(fd, role);
        // Packets only change the stack's inner state; this call then picks up new associations,
        // data and ends from its sockets.
        serve_userspace();
        break;
    }
  }

  void read_carrier(int fd, const FdRole& role) {
    unsigned char buffer[65536];
    for (int i = 0; i < reads_per_event; ++i) {
      NetAddress from;
      from.length = sizeof from.sa;
      const ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, (sockaddr*)&from.sa, &from.length);
      // An empty socket and a real error both end the round; what remains is read at the next
      // event.
      if (n < 0) return;
      if (role.kind != FdRole::raw) {
        // A client's socket serves one association, so its link is passed on directly. Shared
        // carriers pass null and the link is found by address and ports.
        packet_in(fd, false, from, buffer, (size_t)n, role.kind == FdRole::encaps_client ? role.link : nullptr);
        continue;
      }
      // A raw IPv4 socket reads the IP header too; a raw IPv6 socket does not.
      size_t offset = 0;
      if (from.family() == AF_INET) {
        if (n < 20) continue;
        // The lower half of the first octet is the header length in 32-bit words: 0x45 gives 5 * 4
        // = 20 octets. A packet shorter than its own header is skipped.
        offset = (size_t)(buffer[0] & 0x0f) * 4;
        if ((size_t)n < offset) continue;
      }
      packet_in(fd, true, from, buffer + offset, (size_t)n - offset, nullptr);
    }
  }

  void read_udp(int conn_id) {
    unsigned char buffer[65536];
    for (int i = 0; i < reads_per_event; ++i) {
      // Looked up anew on each pass, so a connection that has gone since the last message ends the
      // loop instead of leaving a stale reference.
      auto it = connections.find(conn_id);
      if (it == connections.end()) return;
      Connection& c = it->second;
      NetAddress from;
      from.length = sizeof from.sa;
      const ssize_t n = recvfrom(c.fd, buffer, sizeof buffer, 0, (sockaddr*)&from.sa, &from.length);
      if (n < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) log("UDP connection %d: %s", conn_id, strerror(errno));
        return;
      }
      ASP__RecvFrom m;
      m.connId() = conn_id;
      // The sender of this datagram is reported, not the connection's stored peer, which is empty
      // for a socket that only listens.
      m.remName() = CHARSTRING(from.host().c_str());
      m.remPort() = from.port();
      m.locName() = CHARSTRING(c.local_host.c_str());
      m.locPort() = c.local_port;
      m.proto().udp() = NULL_VALUE;
      m.userData() = c.user_data;
      m.msg() = OCTETSTRING((int)n, buffer);
      port.incoming_message(m);
    }
  }

  void deliver_sctp(int conn_id, Connection& c, const SctpRead& r) {
    // Parts are joined until the stack marks the message complete: parts of 1000 and 200 octets
    // reach the user as one message of 1200.
    c.partial += r.bytes;
    if (!r.complete) return;
    ASP__RecvFrom m;
    m.connId() = conn_id;
    m.remName() = CHARSTRING(c.remote_host.c_str());
    m.remPort() = c.remote_port;
    m.locName() = CHARSTRING(c.local_host.c_str());
    m.locPort() = c.local_port;
    SctpTuple& t = m.proto().sctp();
    t.sinfo__stream() = INTEGER(r.stream);
    INTEGER ppid;
    // A payload protocol identifier has 32 unsigned bits, more than an int can hold, hence the
    // long long setter.
    ppid.set_long_long_val(r.ppid);
    t.sinfo__ppid() = ppid;
    t.remSocks() = OMIT_VALUE;
    t.assocId() = OMIT_VALUE;
    m.userData() = c.user_data;
    m.msg() = OCTETSTRING((int)c.partial.size(), (const unsigned char*)c.partial.data());
    c.partial.clear();
    port.incoming_message(m);
  }

  PortEvent connection_event(bool opened, int conn_id, const Connection& c) {
    PortEvent e;
    // Calling the accessor selects the alternative of the event, so only the chosen one may be
    // called. Both alternatives have the same record type, and the fields are filled once for
    // both.
    ConnectionOpenedEvent& o = opened ? e.connOpened() : e.connClosed();
    o.connId() = conn_id;
    o.remName() = CHARSTRING(c.remote_host.c_str());
    o.remPort() = c.remote_port;
    o.locName() = CHARSTRING(c.local_host.c_str());
    o.locPort() = c.local_port;
    SctpTuple& t = o.proto().sctp();
    t.sinfo__stream() = OMIT_VALUE;
    t.sinfo__ppid() = OMIT_VALUE;
    t.remSocks() = OMIT_VALUE;
    t.assocId() = OMIT_VALUE;
    o.userData() = c.user_data;
    return e;
  }

  // How a connection is let go: with an ABORT, with a graceful shutdown that the stack finishes
  // on its own, or after the association has already gone.
  enum class Release { abort, graceful, gone };

  // Frees what a connection holds; the caller has reported an association's end.
  void release(int conn_id, Release how) {
    // Does nothing for an unknown id. The connection is erased last because c refers into the map
    // until then.
    const bool abort = how == Release::abort;
    auto it = connections.find(conn_id);
    if (it == connections.end()) return;
    Connection& c = it->second;
    if (c.kernel) {
      // The handler goes before the socket, while the descriptor number still belongs to this
      // connection.
      if (fds.erase(c.fd) != 0) port.Handler_Remove_Fd_Read(c.fd);
      kernel_sctp::close(c.fd, abort);
    } else if (c.kind == Connection::udp) {
      unwatch_close(c.fd);
    } else {
      if (c.so != nullptr) usrsctp::close(c.so, abort);
      // Later INITs for this port are then dropped. The carrier itself stays, as other
      // associations may run over it.
      if (c.kind == Connection::sctp_listener) listeners.erase(std::make_pair(c.raw, c.local_port));
      // A graceful shutdown still needs the link; it goes with the port's other links.
      if (how != Release::graceful || !c.up) {
        if (c.link != nullptr) {
          // This reads the link's descriptor and compares the link pointer, so it has to run
          // before drop_link deletes the link.
          unwatch_carrier_of(c.link);
          drop_link(c.link);
        }
      }
      if (c.reserved_fd >= 0) ::close(c.reserved_fd);
    }
    connections.erase(it);
    // A link kept for a graceful shutdown keeps the timer running, which the stack needs to finish
    // that shutdown.
    update_ticking();
  }

  // A client's own UDP carrier goes with its link.
  void unwatch_carrier_of(PacketLink* link) {
    // The role tells an own socket from a shared one: encaps_server and raw descriptors do not
    // match and stay open for other links.
    auto role = fds.find(link->fd);
    if (role != fds.end() && role->second.kind == FdRole::encaps_client && role->second.link == link)
      unwatch_close(link->fd);
  }

  void end_association(int conn_id) {
    auto it = connections.find(conn_id);
    if (it == connections.end()) return;
    // The event is built before release, which erases the entry it is filled from, and delivered
    // after it, so the id is already unknown when the user learns of the end.
    const PortEvent closed = connection_event(false, conn_id, it->second);
    log("association %d ended", conn_id);
    release(conn_id, Release::gone);
    port.incoming_message(closed);
  }

  // Reads what the association has; marks a connecting one up or failed.
  void serve_association(int conn_id) {
    for (int i = 0; i < reads_per_event; ++i) {
      auto it = connections.find(conn_id);
      if (it == connections.end()) return;
      Connection& c = it->second;
      // A failed association stays in the map until connect() sees the flag and releases it;
      // reading on would serve no purpose.
      if (c.failed) return;
      const SctpRead r = c.kernel ? kernel_sctp::read(c.fd) : usrsctp::read(c.so);
      switch (r.kind) {
        case SctpRead::nothing:
          return;
        case SctpRead::up:
          c.up = true;
          break;
        case SctpRead::failed:
        case SctpRead::ended:
          // An end before the association was up is a failed connect and produces no closed event,
          // since the user has not been given the id yet. After end_association c no longer
          // exists, hence the return.
          if (!c.up) {
            c.failed = true;
            return;
          }
          end_association(conn_id);
          return;
        case SctpRead::data:
          deliver_sctp(conn_id, c, r);
          break;
        case SctpRead::other:
          break;
      }
    }
  }

  // Takes up to reads_per_event new associations in one go. Each inherits the listener's local
  // address and stack, and gets an id of its own.
  void accept_new(int listener_id) {
    for (int i = 0; i < reads_per_event; ++i) {
      auto it = connections.find(listener_id);
      if (it == connections.end()) return;
      const Connection& l = it->second;
      Connection c;
      c.kind = Connection::sctp_association;
      c.kernel = l.kernel;
      c.local_host = l.local_host;
      c.local_port = l.local_port;
      // Set at once because the association has been set up by the time accept hands it over; its
      // end is therefore reported as a closed event, not as a failed connect.
      c.up = true;
      if (l.kernel) {
        NetAddress peer;
        peer.length = sizeof peer.sa;
        const int fd = accept(l.fd, (sockaddr*)&peer.sa, &peer.length);
        if (fd < 0) return;
        c.fd = nonblocking(fd);
        c.remote_host = peer.host();
        c.remote_port = peer.port();
      } else {
        usrsctp::Link* link = nullptr;
        uint16_t remote_port = 0;
        c.so = usrsctp::accept(l.so, &link, &remote_port);
        if (c.so == nullptr) return;
        // The cast holds because the links registered with the stack by this port are PacketLink
        // objects made in new_link.
        c.link = static_cast<PacketLink*>(link);
        c.remote_host = c.link->peer.host();
        c.remote_port = remote_port;
      }
      const int conn_id = next_conn_id++;
      connections[conn_id] = c;
      // A userspace association has no descriptor of its own: its packets arrive on the listener's
      // carrier, which is watched already.
      if (c.kernel) watch(c.fd, FdRole{FdRole::kernel_socket, conn_id, nullptr});
      log("accepted association %d from %s port %d", conn_id, c.remote_host.c_str(), c.remote_port);
      // The opened event goes out before the association is read, so the user knows the id before
      // its first message arrives.
      port.incoming_message(connection_event(true, conn_id, connections[conn_id]));
      serve_association(conn_id);
    }
  }

  void serve_kernel(int conn_id) {
    auto it = connections.find(conn_id);
    if (it == connections.end()) return;
    if (it->second.kind == Connection::sctp_listener)
      accept_new(conn_id);
    else
      serve_association(conn_id);
  }

  // After the userspace stack has run: every socket of ours may have something.
  void serve_userspace() {
    // The ids are gathered first because accepting adds to the map and an ended association
    // removes from it. Each id is then checked again before use.
    std::vector<int> ids;
    for (const auto& c : connections)
      if (!c.second.kernel && c.second.kind != Connection::udp) ids.push_back(c.first);
    for (int id : ids) {
      auto it = connections.find(id);
      if (it == connections.end()) continue;
      if (it->second.kind == Connection::sctp_listener)
        accept_new(id);
      else
        serve_association(id);
    }
  }

  // Waits up to `seconds` for the port's own sockets and serves them: the userspace stack runs
  // only when the port feeds it, also while a control function waits.
  void pump(double seconds) {
    std::vector<pollfd> polled;
    // A copy of the descriptors is polled, since serving one may change fds; readable() ignores
    // those that have gone.
    for (const auto& f : fds) polled.push_back(pollfd{f.first, POLLIN, 0});
    // 0.01 s gives 10 ms, and anything under one millisecond is raised to 1 so that the wait does
    // not turn into a busy loop.
    const int ms = (int)(seconds * 1000);
    if (poll(polled.data(), polled.size(), ms < 1 ? 1 : ms) > 0)
      for (const pollfd& p : polled)
        if (p.revents & (POLLIN | POLLERR | POLLHUP)) readable(p.fd);
    // The timers run even if no packet came, and they can end or fail an association; that is why
    // the sockets are served once more afterwards.
    usrsctp::tick();
    serve_userspace();
  }

  // --- control functions ----------------------------------------------------------------------

  Result listen(const std::string& host, int port_number, const ProtoTuple& proto, const OptionList& options) {
    if (!proto.is_bound() || proto.get_selection() == ProtoTuple_info::ALT_unspecified)
      return failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER, "listen: the protocol (udp or sctp) is not given");
    const bool sctp = proto.get_selection() == ProtoTuple_info::ALT_sctp;
    SctpOptions sopts;
    std::string error;
    if (!options_of(options, sctp, sopts, error)) return failure(PortError_info::ERROR__UNSUPPORTED, error);
    if (port_number > 65535) return failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER, "listen: port out of range");
    NetAddress local;
    if (!resolve(host, port_number > 0 ? port_number : 0, AF_UNSPEC, local, error))
      return failure(PortError_info::ERROR__HOSTNAME, "listen: " + error);
    Connection c;
    c.local_host = local.host();
    if (!sctp) {
      c.kind = Connection::udp;
      c.fd = bound_udp_socket(local, error);
      if (c.fd < 0) return failure(PortError_info::ERROR__SOCKET, "listen: " + error, errno);
      // Read back from the socket because a requested port of 0 has become a real number at bind.
      c.local_port = local_address(c.fd).port();
      const int id = next_conn_id++;
      connections[id] = c;
      watch(c.fd, FdRole{FdRole::udp_connection, id, nullptr});
      log("UDP %d listens on %s port %d", id, c.local_host.c_str(), c.local_port);
      return success(id);
    }
    Stack chosen;
    if (!choose_stack(chosen, error)) return failure(PortError_info::ERROR__UNSUPPORTED, "listen: " + error);
    c.kind = Connection::sctp_listener;
    if (chosen == Stack::kernel) {
      c.kernel = true;
      c.fd = kernel_sctp::open_socket(local.family(), sopts, error);
      if (c.fd < 0) return failure(PortError_info::ERROR__SOCKET, "listen: " + error, errno);
      const int one = 1;
      // Has to be set before bind to have an effect on it; it allows the port to be bound again
      // soon after an earlier use.
      setsockopt(c.fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
      if (bind(c.fd, (const sockaddr*)&local.sa, local.length) != 0 || ::listen(c.fd, 16) != 0) {
        // Saved first, as closing the socket may overwrite errno before the failure is reported.
        const int e = errno;
        error = errno_text("bind/listen");
        kernel_sctp::close(c.fd, true);
        return failure(PortError_info::ERROR__SOCKET, "listen: " + error, e);
      }
      c.local_port = local_address(c.fd).port();
      const int id = next_conn_id++;
      connections[id] = c;
      watch(c.fd, FdRole{FdRole::kernel_socket, id, nullptr});
      return success(id);
    }
    const bool raw = chosen == Stack::usrsctp_raw;
    c.raw = raw;
    // The userspace stack is not asked for a free port. A UDP socket is bound to an ephemeral port
    // instead, and its number becomes the SCTP port; the socket stays open until release so that
    // the host does not give the number away again.
    if (port_number <= 0) {
      NetAddress any_port = local;
      any_port.set_port(0);
      c.reserved_fd = bound_udp_socket(any_port, error);
      if (c.reserved_fd < 0) return failure(PortError_info::ERROR__SOCKET, "listen: " + error, errno);
      c.local_port = local_address(c.reserved_fd).port();
    } else {
      c.local_port = port_number;
    }
    // A second listener under the same key would replace the first in the map and cut it off from
    // its INITs, so it is refused and the reservation given back.
    if (listeners.count(std::make_pair(raw, c.local_port)) != 0) {
      if (c.reserved_fd >= 0) ::close(c.reserved_fd);
      return failure(PortError_info::ERROR__SOCKET, "listen: SCTP port " + std::to_string(c.local_port) + " is in use", EADDRINUSE);
    }
    c.carrier_fd = shared_carrier(raw, local, error);
    // The steps run in this order and stop at the first failure, so c.so is still null if the
    // carrier could not be had. The carrier is left open on failure because it is shared.
    if (c.carrier_fd < 0 ||
        (c.so = usrsctp::open_socket(sopts, error)) == nullptr ||
        !usrsctp::bind(c.so, (uint16_t)c.local_port, nullptr, error) || !usrsctp::listen(c.so, error)) {
      const int e = errno;
      if (c.so != nullptr) usrsctp::close(c.so, true);
      if (c.reserved_fd >= 0) ::close(c.reserved_fd);
      return failure(PortError_info::ERROR__SOCKET, "listen: " + error, e);
    }
    const int id = next_conn_id++;
    connections[id] = c;
    // From here on packet_in can find the listener and start associations for it.
    listeners[std::make_pair(raw, c.local_port)] = id;
    update_ticking();
    log("SCTP %d (%s) listens on %s port %d", id, stack_name(chosen), c.local_host.c_str(), c.local_port);
    return success(id);
  }

  // Blocks until the connection stands or has failed; an SCTP attempt is limited by
  // connect_timeout. The remote port must be 1 to 65535, while a local port of 0 or below means
  // any.
  Result connect(const std::string& remote_host, int remote_port, const std::string& local_host, int local_port,
                 const ProtoTuple& proto, const OptionList& options) {
    if (!proto.is_bound() || proto.get_selection() == ProtoTuple_info::ALT_unspecified)
      return failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER, "connect: the protocol (udp or sctp) is not given");
    const bool sctp = proto.get_selection() == ProtoTuple_info::ALT_sctp;
    SctpOptions sopts;
    std::string error;
    if (!options_of(options, sctp, sopts, error)) return failure(PortError_info::ERROR__UNSUPPORTED, error);
    if (remote_port <= 0 || remote_port > 65535 || local_port > 65535)
      return failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER, "connect: port out of range");
    NetAddress remote, local;
    if (!resolve(remote_host, remote_port, AF_UNSPEC, remote, error))
      return failure(PortError_info::ERROR__HOSTNAME, "connect: " + error);
    // Resolved in the family of the remote address, since one socket cannot join an IPv4 and an
    // IPv6 end.
    if (!resolve(local_host, local_port > 0 ? local_port : 0, remote.family(), local, error))
      return failure(PortError_info::ERROR__HOSTNAME, "connect: " + error);
    Connection c;
    c.kind = sctp ? Connection::sctp_association : Connection::udp;
    c.remote_host = remote.host();
    c.remote_port = remote_port;
    if (!sctp) {
      c.fd = bound_udp_socket(local, error);
      if (c.fd < 0) return failure(PortError_info::ERROR__SOCKET, "connect: " + error, errno);
      // Connecting a UDP socket sends nothing: it fixes the peer, so that send() works without an
      // address and datagrams from others are not received.
      if (::connect(c.fd, (const sockaddr*)&remote.sa, remote.length) != 0) {
        const int e = errno;
        ::close(c.fd);
        return failure(PortError_info::ERROR__SOCKET, errno_text("connect"), e);
      }
      c.connected = true;
      // Asked after the connect, when the system has settled the source address even if the local
      // host was a wildcard.
      const NetAddress bound = local_address(c.fd);
      c.local_host = bound.host();
      c.local_port = bound.port();
      const int id = next_conn_id++;
      connections[id] = c;
      watch(c.fd, FdRole{FdRole::udp_connection, id, nullptr});
      return success(id);
    }
    Stack chosen;
    if (!choose_stack(chosen, error)) return failure(PortError_info::ERROR__UNSUPPORTED, "connect: " + error);
    const double deadline = monotonic_seconds() + connect_timeout;
    const int id = next_conn_id++;
    if (chosen == Stack::kernel) {
      c.kernel = true;
      c.fd = kernel_sctp::open_socket(remote.family(), sopts, error);
      if (c.fd < 0) return failure(PortError_info::ERROR__SOCKET, "connect: " + error, errno);
      // EINPROGRESS is the normal answer of a non-blocking connect; the outcome is awaited with
      // poll below.
      if (bind(c.fd, (const sockaddr*)&local.sa, local.length) != 0 ||
          (::connect(c.fd, (const sockaddr*)&remote.sa, remote.length) != 0 && errno != EINPROGRESS)) {
        const int e = errno;
        error = errno_text("bind/connect");
        kernel_sctp::close(c.fd, true);
        return failure(PortError_info::ERROR__SOCKET, "connect: " + error, e);
      }
      pollfd p{c.fd, POLLOUT, 0};
      // Starts as a timeout, so that a poll without a result counts as one. If the socket becomes
      // writable, SO_ERROR replaces it: 0 for an association, else the reason.
      int soerror = ETIMEDOUT;
      socklen_t len = sizeof soerror;
      if (poll(&p, 1, (int)(connect_timeout * 1000)) == 1) getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &soerror, &len);
      if (soerror != 0) {
        kernel_sctp::close(c.fd, true);
        // errno_text takes its text from errno, which the close above may have changed.
        errno = soerror;
        return failure(soerror == ETIMEDOUT ? PortError_info::ERROR__TIMEOUT : PortError_info::ERROR__SOCKET,
                       "connect: " + errno_text("association"), soerror);
      }
      const NetAddress bound = local_address(c.fd);
      c.local_host = bound.host();
      c.local_port = bound.port();
      c.up = true;
      connections[id] = c;
      watch(c.fd, FdRole{FdRole::kernel_socket, id, nullptr});
      return success(id);
    }
    // Userspace: a UDP socket on the local address gives the local port number (and, when
    // encapsulated, carries the association); a raw socket carries it otherwise.
    const bool raw = chosen == Stack::usrsctp_raw;
    // This socket takes any free port even if the user gave a local one, because that number is
    // the SCTP port and not the UDP port.
    NetAddress any_port = local;
    any_port.set_port(0);
    const int udp_fd = bound_udp_socket(any_port, error);
    if (udp_fd < 0) return failure(PortError_info::ERROR__SOCKET, "connect: " + error, errno);
    const NetAddress bound = local_address(udp_fd);
    c.local_host = bound.host();
    // With local_port 5000 and the UDP socket on 40001, the packets carry SCTP source port 5000
    // inside datagrams from 40001. Without a given port both numbers are 40001.
    c.local_port = local_port > 0 ? local_port : bound.port();
    int carrier = udp_fd;
    if (raw) {
      // For raw IP the UDP socket carries nothing and only holds the number; release closes it.
      // When encapsulated, it is the carrier itself and goes with the link.
      c.reserved_fd = udp_fd;
      carrier = shared_carrier(true, bound, error);
      if (carrier < 0) {
        ::close(udp_fd);
        return failure(PortError_info::ERROR__SOCKET, "connect: " + error, errno);
      }
    }
    // The link has to exist before the stack's socket is bound and connected, as the first INIT
    // leaves through it.
    c.link = new_link(carrier, remote, raw ? 0 : encaps_remote_port, remote_port, c.local_port);
    if (!raw) watch(udp_fd, FdRole{FdRole::encaps_client, 0, c.link});
    c.so = usrsctp::open_socket(sopts, error);
    // Stored before the steps that may fail, so that release(id) can free the socket, link and
    // reservation in one place.
    connections[id] = c;
    if (c.so == nullptr || !usrsctp::bind(c.so, (uint16_t)c.local_port, c.link, error) ||
        !usrsctp::connect(c.so, (uint16_t)remote_port, c.link, error)) {
      const int e = errno;
      release(id, Release::abort);
      return failure(PortError_info::ERROR__SOCKET, "connect: " + error, e);
    }
    log("SCTP %d (%s) connecting from %s port %d to %s port %d", id, stack_name(chosen), c.local_host.c_str(),
        c.local_port, c.remote_host.c_str(), remote_port);
    // Each turn first takes what the stack has, then tests the outcome and the deadline, and only
    // then waits. An answer that arrived during the last wait is thus seen before the timeout is
    // declared.
    for (;;) {
      serve_association(id);
      const Connection& now = connections[id];
      if (now.up) return success(id);
      if (now.failed) {
        release(id, Release::abort);
        return failure(PortError_info::ERROR__SOCKET, "connect: the peer refused the association", ECONNREFUSED);
      }
      const double left = deadline - monotonic_seconds();
      if (left <= 0) {
        release(id, Release::abort);
        return failure(PortError_info::ERROR__TIMEOUT,
                       "connect: no association within " + std::to_string(connect_timeout) + " s", ETIMEDOUT);
      }
      // Waits at most one tick, or less near the deadline, because the port's timer does not fire
      // while this call holds the component.
      pump(left < usrsctp_tick_seconds ? left : usrsctp_tick_seconds);
    }
  }

  Result close(int conn_id) {
    auto it = connections.find(conn_id);
    if (it == connections.end())
      return failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER, "close: no connection " + std::to_string(conn_id));
    // Data still on its way can be delivered, as the stack finishes the shutdown by itself. No
    // closed event follows, since the connection is already forgotten here.
    release(conn_id, Release::graceful);
    return success(conn_id);
  }

  // Everything goes, associations with an ABORT: the port is unmapped.
  void close_all() {
    // release erases from connections, so the ids are copied before the loop.
    std::vector<int> ids;
    for (const auto& c : connections) ids.push_back(c.first);
    for (int id : ids) release(id, Release::abort);
    // What is left are links kept for graceful shutdowns. They are taken from the stack before the
    // sockets below are closed, so that nothing is sent on a closed descriptor.
    for (auto& l : links) {
      usrsctp::remove_link(l.second);
      delete l.second;
    }
    links.clear();
    // Closes the shared carriers and the client sockets of those remaining links. unwatch_close
    // would erase from fds during the loop, so its steps are done here and the map is cleared
    // afterwards.
    for (auto& f : fds) {
      port.Handler_Remove_Fd_Read(f.first);
      ::close(f.first);
    }
    fds.clear();
    shared_carriers.clear();
    listeners.clear();
    // With links and listeners both empty this stops the timer.
    update_ticking();
  }

  // --- sending ----------------------------------------------------------------------------------

  void send(int conn_id, const ProtoTuple* proto, const OCTETSTRING& msg, const NetAddress* to) {
    auto it = connections.find(conn_id);
    if (it == connections.end()) {
      TTCN_warning("IPL4asp %s: no connection %d to send on; the message is dropped.", port.get_name(), conn_id);
      return;
    }
    Connection& c = it->second;
    if (c.kind == Connection::udp) {
      ssize_t n;
      if (to != nullptr)
        n = sendto(c.fd, (const unsigned char*)msg, msg.lengthof(), 0, (const sockaddr*)&to->sa, to->length);
      else if (c.connected)
        n = ::send(c.fd, (const unsigned char*)msg, msg.lengthof(), 0);
      else {
        TTCN_warning("IPL4asp %s: UDP %d has no peer: send with ASP_SendTo.", port.get_name(), conn_id);
        return;
      }
      if (n < 0) TTCN_warning("IPL4asp %s: UDP %d: %s", port.get_name(), conn_id, strerror(errno));
      return;
    }
    // Stops listeners, which have no peer, and associations that are not up yet.
    if (c.kind != Connection::sctp_association || !c.up) {
      TTCN_warning("IPL4asp %s: connection %d is no SCTP association; the message is dropped.", port.get_name(), conn_id);
      return;
    }
    // Both stay 0 unless the message carries an SCTP tuple with the field present, so the tuple
    // may be left out altogether.
    uint32_t ppid = 0;
    uint16_t stream = 0;
    if (proto != nullptr && proto->is_bound() && proto->get_selection() == ProtoTuple_info::ALT_sctp) {
      const SctpTuple& t = proto->sctp();
      // Read as a long long because identifiers from 2147483648 upwards do not fit an int.
      if (t.sinfo__ppid().ispresent()) ppid = (uint32_t)((const INTEGER&)t.sinfo__ppid()).get_long_long_val();
      if (t.sinfo__stream().ispresent()) stream = (uint16_t)(int)(const INTEGER&)t.sinfo__stream();
    }
    const int e = c.kernel ? kernel_sctp::send(c.fd, (const unsigned char*)msg, msg.lengthof(), ppid, stream)
                           : usrsctp::send(c.so, (const unsigned char*)msg, msg.lengthof(), ppid, stream);
    if (e != 0) TTCN_warning("IPL4asp %s: SCTP %d: send: %s", port.get_name(), conn_id, strerror(e));
    // Sending runs the userspace stack, which may leave something to read on its sockets without a
    // descriptor event to announce it.
    if (!c.kernel) serve_userspace();
  }
};

IPL4asp__PT__PROVIDER::IPL4asp__PT__PROVIDER(const char* port_name) : PORT(port_name), state_(new State(*this)) {}

IPL4asp__PT__PROVIDER::~IPL4asp__PT__PROVIDER() {}

// A value that is not accepted is reported with a warning and the earlier setting stays. Stack and
// port settings are read when a call needs them, so a change does not affect existing connections.
void IPL4asp__PT__PROVIDER::set_parameter(const char* name, const char* value) {
  State& s = *state_;
  if (strcmp(name, "sctpStack") == 0) {
    static const std::pair<const char*, Stack> stacks[] = {{"auto", Stack::automatic},
                                                           {"kernel", Stack::kernel},
                                                           {"usrsctp-udp", Stack::usrsctp_udp},
                                                           {"usrsctp-raw", Stack::usrsctp_raw}};
    for (const auto& st : stacks)
      if (strcmp(value, st.first) == 0) {
        s.stack = st.second;
        return;
      }
    TTCN_warning("IPL4asp %s: sctpStack \"%s\" is none of auto, kernel, usrsctp-udp, usrsctp-raw; ignored.",
                 get_name(), value);
  } else if (strcmp(name, "sctpUdpEncapsPort") == 0 || strcmp(name, "sctpUdpEncapsRemotePort") == 0) {
    // atoi gives 0 for a text that does not start with a number, and the range check then refuses
    // it along with 0 itself.
    const int p = atoi(value);
    if (p <= 0 || p > 65535) {
      TTCN_warning("IPL4asp %s: %s \"%s\" is no UDP port; ignored.", get_name(), name, value);
      return;
    }
    (strcmp(name, "sctpUdpEncapsPort") == 0 ? s.encaps_port : s.encaps_remote_port) = p;
  } else if (strcmp(name, "connectTimeout") == 0) {
    const double t = atof(value);
    if (t <= 0) {
      TTCN_warning("IPL4asp %s: connectTimeout \"%s\" is no positive number of seconds; ignored.", get_name(), value);
      return;
    }
    s.connect_timeout = t;
  } else if (strcmp(name, "debug") == 0) {
    // Only the exact word "yes" turns the debug log on; other values turn it off.
    s.debug = strcmp(value, "yes") == 0;
  } else {
    TTCN_warning("IPL4asp %s: unknown port parameter %s; ignored.", get_name(), name);
  }
}

Result IPL4asp__PT__PROVIDER::listen(const HostName& local_host, const PortNumber& local_port, const ProtoTuple& proto,
                                     const OptionList& options) {
  return state_->listen((const char*)local_host, (int)local_port, proto, options);
}

// The connection id passed in is not used; the Result carries the id that was assigned.
Result IPL4asp__PT__PROVIDER::connect(const HostName& remote_host, const PortNumber& remote_port,
                                      const HostName& local_host, const PortNumber& local_port,
                                      const ConnectionId&, const ProtoTuple& proto, const OptionList& options) {
  return state_->connect((const char*)remote_host, (int)remote_port, (const char*)local_host, (int)local_port, proto,
                         options);
}

Result IPL4asp__PT__PROVIDER::close(const ConnectionId& conn_id, const ProtoTuple&) {
  return state_->close((int)conn_id);
}

// The number is stored with the connection and copied into its later messages and events, which
// lets the user recognise them without a table of ids.
Result IPL4asp__PT__PROVIDER::set_user_data(const ConnectionId& conn_id, const INTEGER& user_data) {
  auto it = state_->connections.find((int)conn_id);
  if (it == state_->connections.end())
    return state_->failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER,
                           "setUserData: no connection " + std::to_string((int)conn_id));
  it->second.user_data = user_data.get_long_long_val();
  return State::success((int)conn_id);
}

Result IPL4asp__PT__PROVIDER::get_user_data(const ConnectionId& conn_id, INTEGER& user_data) {
  auto it = state_->connections.find((int)conn_id);
  if (it == state_->connections.end())
    return state_->failure(PortError_info::ERROR__INVALID__INPUT__PARAMETER,
                           "getUserData: no connection " + std::to_string((int)conn_id));
  user_data.set_long_long_val(it->second.user_data);
  return State::success((int)conn_id);
}

void IPL4asp__PT__PROVIDER::outgoing_send(const ASP__Send& send_par) {
  // The pointer refers into send_par and is good for the duration of this call only; null stands
  // for an omitted tuple.
  const ProtoTuple* proto = send_par.proto().ispresent() ? &(const ProtoTuple&)send_par.proto() : nullptr;
  state_->send((int)send_par.connId(), proto, send_par.msg(), nullptr);
}

// The destination name is resolved for each message, so a literal address avoids a lookup per
// send. If it cannot be resolved, the message is dropped with a warning.
void IPL4asp__PT__PROVIDER::outgoing_send(const ASP__SendTo& send_par) {
  NetAddress to;
  std::string error;
  if (!resolve((const char*)send_par.remName(), (int)send_par.remPort(), AF_UNSPEC, to, error)) {
    TTCN_warning("IPL4asp %s: ASP_SendTo: %s; the message is dropped.", get_name(), error.c_str());
    return;
  }
  const ProtoTuple* proto = send_par.proto().ispresent() ? &(const ProtoTuple&)send_par.proto() : nullptr;
  state_->send((int)send_par.connId(), proto, send_par.msg(), &to);
}

// Mapping begins from an empty state, whatever an earlier use of the port has left.
void IPL4asp__PT__PROVIDER::user_map(const char*) { state_->close_all(); }

void IPL4asp__PT__PROVIDER::user_unmap(const char*) { state_->close_all(); }

// Starting and stopping the port leaves the connections alone; they last until the port is
// unmapped.
void IPL4asp__PT__PROVIDER::user_start() {}

void IPL4asp__PT__PROVIDER::user_stop() {}

void IPL4asp__PT__PROVIDER::Handle_Fd_Event_Readable(int fd) { state_->readable(fd); }

// Runs the userspace stack's timers, for retransmissions among other things, and then collects
// what they caused. update_ticking decides whether this is called at all.
void IPL4asp__PT__PROVIDER::Handle_Timeout(double) {
  usrsctp::tick();
  state_->serve_userspace();
}

}  // namespace IPL4asp__PortType
