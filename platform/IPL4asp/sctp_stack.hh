// What the IP test port asks of an SCTP stack, the kernel's or the userspace one: one-to-one
// sockets that send a message with its payload protocol id and give back, one read at a time,
// message parts and the association's coming up and going away. The two stacks declare the
// same socket structures (sctp_sndrcvinfo ...), so each lives in its own unit behind this.
#ifndef PLATFORM_IPL4ASP_SCTP_STACK_HH
#define PLATFORM_IPL4ASP_SCTP_STACK_HH

#include <cstddef>
#include <cstdint>
#include <string>

namespace ipl4 {

// Socket options of an association, from the option list and the port's defaults.
struct SctpOptions {
  int num_ostreams = 0;   // 0: the stack's default
  int max_instreams = 0;
  bool no_delay = true;   // send at once: the suite's exchanges are request and answer
};

// The outcome of one read.
struct SctpRead {
  enum Kind {
    nothing,   // no more for now
    data,      // `bytes` holds (part of) a message; `complete` marks its end
    up,        // the association came up
    failed,    // it could not be set up
    ended,     // it went away (lost, shut down, aborted, or the peer closed)
    other      // a notification the port does not report
  } kind = nothing;
  std::string bytes;
  bool complete = false;
  uint32_t ppid = 0;  // host order
  uint16_t stream = 0;
  int error = 0;      // errno of a failed read
};

}  // namespace ipl4

#endif
