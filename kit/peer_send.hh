// The send of the kit's message and procedure ports to a connected component. As a test case
// ends, the main controller kills its components, and one still at work may find its peer gone
// first: the send fails (the connection broken or removed). That is the end of the test case
// reaching this component, not a fault of its own, and it must not turn the test case's verdict
// (a fail with its reason, say) into an error. So when the send fails, a stop or kill from the
// main controller that is waiting, or comes within a moment, is taken there and then (the
// component ends as at its next wait); otherwise the send's error stands as it was.
#pragma once

#include "kit/send_unless_ended.hh"

#include <TTCN3.hh>

#include <string>

namespace kit {

namespace peer_send_detail {

// How long a failed send waits for the main controller's stop before its error stands; not at
// all where the caller takes the error itself (a send that may meet an ended handler and drops).
constexpr double STOP_WAIT = 0.1;

inline void take_stop(bool wait) {
  TTCN_Snapshot::take_new(FALSE);
  if (!wait) return;
  TIMER moment("peer_gone", STOP_WAIT);
  moment.start();
  while (moment.running(NULL)) TTCN_Snapshot::take_new(TRUE);
}

}  // namespace peer_send_detail

template <class Send>
void send_to_peer(Send send) {
  const bool caller_takes_errors = TTCN_Runtime::is_in_ttcn_try_block();
  std::string error;
  if (send_unless_ended(send, error)) return;
  // Inside the try block the runtime's text carries the location and the error's kind; raised
  // again, the error gets both from here.
  const std::string kind = "Dynamic test case error: ";
  const size_t at = error.find(kind);
  if (at != std::string::npos) error.erase(0, at + kind.size());
  peer_send_detail::take_stop(!caller_takes_errors);
  TTCN_error("%s", error.c_str());
}

}  // namespace kit
