// The kernel's SCTP through one-to-one sockets (SOCK_STREAM, IPPROTO_SCTP), where the kernel
// has SCTP. The sockets are plain file descriptors that the port watches itself.
#ifndef PLATFORM_IPL4ASP_SCTP_KERNEL_HH
#define PLATFORM_IPL4ASP_SCTP_KERNEL_HH

#include "sctp_stack.hh"

namespace ipl4 {
namespace kernel_sctp {

// Whether this kernel opens SCTP sockets at all (many build hosts and containers have no SCTP
// module); `reason` says why not.
bool available(std::string& reason);

// A non-blocking SCTP socket with the receive information and association events switched
// on; -1 with the reason.
int open_socket(int family, const SctpOptions& options, std::string& error);
// Sends one message; 0 or the errno.
int send(int fd, const void* data, size_t length, uint32_t ppid, uint16_t stream);
SctpRead read(int fd);
// Closes the socket: gracefully (the kernel finishes the shutdown) or with an ABORT.
void close(int fd, bool abort);

}  // namespace kernel_sctp
}  // namespace ipl4

#endif
