// What a read from an SCTP socket says before any data: nothing for now, the association's end,
// or a notification of its state. The same for both stacks, whose system headers cannot meet in
// one unit: include it after the unit's own SCTP header (the kernel's or libusrsctp's), whose
// notification layout and constants it uses. Each unit compiles its own copy (static).
#ifndef PLATFORM_IPL4ASP_SCTP_READ_STATE_HH
#define PLATFORM_IPL4ASP_SCTP_READ_STATE_HH

#include "sctp_stack.hh"

#include <sys/types.h>

#include <cerrno>

namespace ipl4 {

// Fills `r` and answers true when the read of `n` octets into `buffer` (with the error `err` of a
// failed read, and whether it was a notification) carries no data.
static inline bool sctp_read_carries_no_data(SctpRead& r, ssize_t n, int err, bool notification,
                                             const char* buffer) {
  if (n < 0) {
    if (err == EAGAIN || err == EWOULDBLOCK) return true;
    r.kind = SctpRead::ended;
    r.error = err;
    return true;
  }
  if (n == 0) {
    r.kind = SctpRead::ended;
    return true;
  }
  if (!notification) return false;
  const union sctp_notification* note = (const union sctp_notification*)buffer;
  r.kind = SctpRead::other;
  if ((size_t)n >= sizeof(note->sn_header) && note->sn_header.sn_type == SCTP_ASSOC_CHANGE &&
      (size_t)n >= sizeof(note->sn_assoc_change)) {
    switch (note->sn_assoc_change.sac_state) {
      case SCTP_COMM_UP:
        r.kind = SctpRead::up;
        break;
      case SCTP_COMM_LOST:
      case SCTP_SHUTDOWN_COMP:
        r.kind = SctpRead::ended;
        break;
      case SCTP_CANT_STR_ASSOC:
        r.kind = SctpRead::failed;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace ipl4

#endif
