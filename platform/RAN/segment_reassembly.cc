/*
 * Joins the segments of a message by key: `add` takes one segment and yields the whole data once
 * the last has come, while `expire` drops what has waited too long. Both work on `partial_`, which
 * holds only unfinished messages, oldest first. Trouble is told in warnings and costs the partial
 * message. `add` checks no ages, so the time limit takes effect only when `expire` is called.
 */
#include "segment_reassembly.hh"

#include <algorithm>

namespace sccp_segments {

namespace {

std::string count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
std::string held(size_t octets) { return "the " + count(octets, "octet", "octets") + " held dropped"; }

}  // namespace

Outcome Reassembly::add(const std::string& key, bool first, unsigned remaining, const std::string& data, double now) {
  Outcome out;
  auto it = std::find_if(partial_.begin(), partial_.end(), [&](const Partial& p) { return p.key == key; });
  if (first) {
    if (it != partial_.end()) {
      out.warnings.push_back("a new first segment of " + key + " while " +
                             count(it->remaining, "segment was", "segments were") +
                             " still due (one lost): " + held(it->data.size()));
      partial_.erase(it);
    }
    // A lone segment is already the whole message, so it is never held and the limits do not touch
    // it.
    if (remaining == 0) {
      out.complete = true;
      out.data = data;
      return out;
    }
    if (data.size() > limits_.max_octets) {
      out.warnings.push_back("the first segment of " + key + " has more than " + std::to_string(limits_.max_octets) +
                             " octets: dropped");
      return out;
    }
    // Entries are only appended, so the front one has the earliest first segment.
    if (partial_.size() >= limits_.max_in_progress) {
      out.warnings.push_back(std::to_string(limits_.max_in_progress) +
                             " reassemblies in progress already: the oldest, " + partial_.front().key + ", dropped");
      partial_.erase(partial_.begin());
    }
    partial_.push_back({key, remaining, data, now});
    return out;
  }
  if (it == partial_.end()) {
    out.warnings.push_back("a segment of " + key + " with " + std::to_string(remaining) +
                           " remaining but no reassembly in progress (its first segment lost): dropped");
    return out;
  }
  // The count must fall by exactly one: after a first segment with 2 remaining come 1, then 0. A
  // repeated 1 gives 2 against the held 1, and the whole reassembly is dropped.
  if (remaining + 1 != it->remaining) {
    out.warnings.push_back("a segment of " + key + " with " + std::to_string(remaining) + " remaining where " +
                           count(it->remaining - 1, "was", "were") +
                           " due (a segment lost or out of order): " + held(it->data.size()) + " with it");
    partial_.erase(it);
    return out;
  }
  if (it->data.size() + data.size() > limits_.max_octets) {
    out.warnings.push_back("the segments of " + key + " grow beyond " + std::to_string(limits_.max_octets) +
                           " octets: " + held(it->data.size()) + " with the segment");
    partial_.erase(it);
    return out;
  }
  it->data += data;
  it->remaining = remaining;
  if (remaining > 0) return out;
  out.complete = true;
  out.data = std::move(it->data);
  partial_.erase(it);
  return out;
}

std::vector<std::string> Reassembly::expire(double now) {
  std::vector<std::string> warnings;
  for (auto it = partial_.begin(); it != partial_.end();) {
    // Age runs from the first segment, as later ones leave `started` alone. An age equal to the
    // limit is still kept.
    if (now - it->started <= limits_.time_limit) {
      ++it;
      continue;
    }
    warnings.push_back("the reassembly of " + it->key + " took longer than " + std::to_string((int)limits_.time_limit) +
                       " s (" + count(it->remaining, "segment", "segments") + " still due): " + held(it->data.size()));
    // `erase` invalidates `it`, so the loop goes on from the iterator it returns.
    it = partial_.erase(it);
  }
  return warnings;
}

}  // namespace sccp_segments
