/*
 * Reads and writes aligned PER at bit level. PerReader moves a bit position through its input and
 * remembers the first fault, after which reads yield zero or an empty string, so callers can chain
 * reads and test ok() once. PerWriter appends to its own string and tracks how much of the last
 * octet is used. Both align before whole-octet items, which keeps the two in step.
 */
#include "iuh_per.hh"

namespace gw::iuh {

namespace {
constexpr size_t K16 = 16384;
}

void PerReader::fail(const std::string& why) {
  // Later faults are mostly consequences of the first, so its text is kept.
  if (ok_) fault_ = why;
  ok_ = false;
}

bool PerReader::have_bits(size_t n) {
  if (!ok_) return false;
  if (bit_ + n > data_.size() * 8) {
    fail("cut off at octet " + std::to_string(data_.size()));
    return false;
  }
  return true;
}

uint32_t PerReader::bits(int n) {
  if (!have_bits((size_t)n)) return 0;
  uint32_t v = 0;
  for (int i = 0; i < n; ++i, ++bit_) v = v << 1 | (((unsigned char)data_[bit_ / 8] >> (7 - bit_ % 8)) & 1u);
  return v;
}

std::string PerReader::octets(size_t n) {
  align();
  // Checked before n is multiplied by 8 below, so a huge n cannot overflow into a small bit count.
  if (n > data_.size()) {
    fail("cut off at octet " + std::to_string(data_.size()));
    return std::string();
  }
  if (!have_bits(n * 8)) return std::string();
  std::string s = data_.substr(bit_ / 8, n);
  bit_ += n * 8;
  return s;
}

uint32_t PerReader::number(int octet_count) {
  align();
  return bits(8 * octet_count);
}

// Below 128 the length takes one octet, below 16K two, and otherwise the octet counts 16K blocks
// and another length follows. 20000 octets arrive as c1, 16384 octets, 8e 20 and the remaining
// 3616.
std::string PerReader::unconstrained_octets() {
  std::string out;
  for (;;) {
    align();
    const uint32_t first = bits(8);
    if (!ok_) return std::string();
    size_t n;
    bool last = true;
    if (first < 0x80) {
      n = first;
    } else if ((first & 0xc0) == 0x80) {
      n = (first & 0x3f) << 8 | bits(8);
    } else {
      const uint32_t m = first & 0x3f;
      if (m < 1 || m > 4) {
        fail("a length fragment of " + std::to_string(m) + " x 16K");
        return std::string();
      }
      n = m * K16;
      last = false;
    }
    out += octets(n);
    if (!ok_) return std::string();
    if (last) return out;
  }
}

void PerWriter::bits(uint32_t value, int n) {
  for (int i = n - 1; i >= 0; --i) {
    // An octet is added when its first bit is written, so align() only has to reset used_, and the
    // unused bits stay zero as padding.
    if (used_ == 0) out_.push_back('\0');
    if ((value >> i) & 1u) out_.back() = (char)((unsigned char)out_.back() | (0x80u >> used_));
    used_ = (used_ + 1) % 8;
  }
}

void PerWriter::octets(const std::string& s) {
  align();
  out_ += s;
}

void PerWriter::number(uint32_t value, int octet_count) {
  align();
  bits(value, 8 * octet_count);
}

// n must be below 16K, because the top two bits of the long form are the marker 10. A length of
// 200 is written 80 c8.
void PerWriter::length_octets(size_t n) {
  align();
  if (n < 128) {
    bits((uint32_t)n, 8);
  } else {
    bits((uint32_t)(0x8000 | n), 16);
  }
}

void PerWriter::unconstrained_octets(const std::string& s) {
  size_t at = 0;
  // Whole fragments of up to four 16K blocks while 16K or more are left; then the rest, which
  // may be empty (a length octet of zero ends a fragmented string).
  while (s.size() - at >= K16) {
    size_t m = (s.size() - at) / K16;
    if (m > 4) m = 4;
    align();
    bits((uint32_t)(0xc0 | m), 8);
    // Appending directly is possible because the header filled exactly one aligned octet, leaving
    // used_ at 0.
    out_.append(s, at, m * K16);
    at += m * K16;
  }
  length_octets(s.size() - at);
  out_.append(s, at, std::string::npos);
}

}  // namespace gw::iuh
