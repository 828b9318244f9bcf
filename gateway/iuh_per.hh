// The part of X.691 aligned PER that HNBAP and RUA need, read and written by hand: single bits,
// octet alignment, constrained numbers of whole octets, and unconstrained lengths with their
// 16K fragments (open-type fields, OCTET STRINGs without size). A reader never reads past its
// input: the first fault makes it fail and every later read answers zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gw::iuh {

class PerReader {
 public:
  explicit PerReader(const std::string& data) : data_(data) {}

  bool ok() const { return ok_; }
  const std::string& fault() const { return fault_; }
  // Up to 32 bits, most significant first.
  uint32_t bits(int n);
  void align() { bit_ = (bit_ + 7) & ~size_t{7}; }
  // `n` octets from the next octet boundary.
  std::string octets(size_t n);
  uint32_t number(int octet_count);
  // An unconstrained length and its octets, in fragments of 16K to 64K octets and a last part.
  std::string unconstrained_octets();
  // Nothing but the padding bits of the last octet is left.
  bool at_end() const { return ok_ && (bit_ + 7) / 8 == data_.size(); }
  void fail(const std::string& why);

 private:
  const std::string& data_;
  size_t bit_ = 0;
  bool ok_ = true;
  std::string fault_;
  bool have_bits(size_t n);
};

class PerWriter {
 public:
  void bits(uint32_t value, int n);
  void align() { used_ = 0; }
  void octets(const std::string& s);
  void number(uint32_t value, int octet_count);
  // An unconstrained length and the octets, fragmented from 16K octets on.
  void unconstrained_octets(const std::string& s);
  const std::string& data() const { return out_; }

 private:
  std::string out_;
  int used_ = 0;  // bits used of the last octet; 0 when the next bit starts a new octet
  void length_octets(size_t n);
};

// One octet string written as an open type (what an IE's value is on the wire).
inline std::string as_octet_string(const std::string& s) {
  PerWriter w;
  w.unconstrained_octets(s);
  return w.data();
}

}  // namespace gw::iuh
