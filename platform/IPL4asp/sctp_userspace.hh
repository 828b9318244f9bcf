// The userspace SCTP stack (Debian's libusrsctp) as the IP test port drives it: one stack per
// process, started at the first use in that process (test components are forked from the host
// controller, and the stack must be started in the process that uses it), run without threads
// of its own. Its packets go through links: each association's lower layer (a UDP socket of the
// port for RFC 6951 encapsulation, or a raw IP socket), owned by the port. The port feeds every
// received packet to the stack and calls `tick` from its timer; nothing else calls the stack,
// and the stack calls nothing but a link's `transmit`.
#ifndef PLATFORM_IPL4ASP_SCTP_USERSPACE_HH
#define PLATFORM_IPL4ASP_SCTP_USERSPACE_HH

#include "sctp_stack.hh"

#include <sys/socket.h>

namespace ipl4 {
namespace usrsctp {

// One lower-layer path: where the packets of one association go. Its address is the stack's
// connection address (AF_CONN) of the association, on both sides.
struct Link {
  virtual ~Link() {}
  virtual void transmit(const void* packet, size_t length) = 0;
};

// Starts the stack in this process (once); false with the reason when it cannot.
bool start(std::string& error);
// Advances the stack's timers by the time since the last tick.
void tick();

// Links are known to the stack between these two calls; a packet the stack emits for a link no
// longer known is dropped.
void add_link(Link* link);
void remove_link(Link* link);
// A packet that arrived on the link.
void input(Link* link, const void* packet, size_t length);

struct Socket;  // one SCTP socket of the stack

Socket* open_socket(const SctpOptions& options, std::string& error);
// Binds to a local port on a link, or on every link (NULL: a listening socket).
bool bind(Socket* s, uint16_t port, Link* link, std::string& error);
bool listen(Socket* s, std::string& error);
// Starts setting up the association; `read` answers `up` or `failed` later.
bool connect(Socket* s, uint16_t remote_port, Link* link, std::string& error);
// An association that came up on a listening socket, with its link and the peer's port; NULL
// when there is none.
Socket* accept(Socket* listener, Link** link, uint16_t* remote_port);
// Sends one message; 0 or the errno.
int send(Socket* s, const void* data, size_t length, uint32_t ppid, uint16_t stream);
SctpRead read(Socket* s);
// Closes the socket: gracefully (the stack finishes the shutdown on its own) or with an ABORT.
void close(Socket* s, bool abort);

}  // namespace usrsctp
}  // namespace ipl4

#endif
