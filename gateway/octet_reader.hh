// A cursor over a message's octets that fails instead of reading past the end, for the units that
// read their protocols by hand (RANAP's IE walk, the NAS identities).
#pragma once

#include <cstddef>
#include <string>

namespace gw {

class OctetReader {
 public:
  explicit OctetReader(const std::string& in) : in_(in) {}
  bool octet(int& v) {
    if (at_ >= in_.size()) return false;
    v = (unsigned char)in_[at_++];
    return true;
  }
  bool skip(size_t n) {
    if (left() < n) return false;
    at_ += n;
    return true;
  }
  bool take(size_t n, std::string& out) {
    if (left() < n) return false;
    out = in_.substr(at_, n);
    at_ += n;
    return true;
  }
  size_t left() const { return in_.size() - at_; }
  bool done() const { return at_ == in_.size(); }

 private:
  const std::string& in_;
  size_t at_ = 0;
};

}  // namespace gw
