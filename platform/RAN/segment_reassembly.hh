// The segments of extended unitdata (XUDT) put back together at a CN link, as an SCCP
// reassembles them (ITU-T Q.714 4.1): a message is named by its calling party address and its
// segmentation local reference (the caller's key); its first segment has the first-segment bit
// and N remaining, each next one the bit clear and one fewer remaining, the last 0.
//
// Anything else is a segment lost or out of order, and what was held of that message goes: a
// continuation with no reassembly in progress, a count other than the one due, a new first
// segment while one is in progress (the new one is held instead). What is held is bounded, so
// that a peer's garbage cannot grow the link's memory: a reassembly not complete within the time
// limit (Q.714's T(reass)) is dropped at the caller's next `expire`, at most a few dozen are in
// progress (a new one beyond that drops the oldest), and a message may not grow beyond 64 KiB.
// Every drop comes back as a warning that names the key and what was wrong; the class logs
// nothing itself.
#ifndef PLATFORM_RAN_SEGMENT_REASSEMBLY_HH
#define PLATFORM_RAN_SEGMENT_REASSEMBLY_HH

#include <cstddef>
#include <string>
#include <vector>

namespace sccp_segments {

struct Limits {
  double time_limit = 15.0;     // seconds from the first segment
  size_t max_in_progress = 32;  // reassemblies held at once
  size_t max_octets = 65536;    // of one message's data
};

// What one segment led to: the whole message's data once its last segment came; the reasons of
// anything dropped on its way (empty when nothing was).
struct Outcome {
  bool complete = false;
  std::string data;
  std::vector<std::string> warnings;
};

class Reassembly {
 public:
  explicit Reassembly(const Limits& limits = Limits()) : limits_(limits) {}

  // One segment of the message `key` at time `now` (seconds, any steady origin).
  Outcome add(const std::string& key, bool first, unsigned remaining, const std::string& data, double now);
  // Drops the reassemblies begun more than the time limit before `now`; a warning for each.
  std::vector<std::string> expire(double now);
  size_t in_progress() const { return partial_.size(); }

 private:
  struct Partial {
    std::string key;
    unsigned remaining;  // as the last segment had it
    std::string data;
    double started;
  };
  Limits limits_;
  std::vector<Partial> partial_;  // oldest first
};

}  // namespace sccp_segments

#endif
