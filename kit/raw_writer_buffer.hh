// The octet buffer the direct RAW writer (raw_writer.hh) writes a whole PFCP value into: one
// growing array with a bit cursor, so that encoding makes no node per field and copies every
// field once. The first 2 KiB live inside the writer (a datagram of PFCP rarely needs more), so
// a whole message costs no allocation until its octets go to the caller.
//
// Fields are packed the way the runtime's RAW coder packs the field shapes PFCP uses: from bit 1
// up within an octet, whole octets in their byte order, a number most significant octet first
// whose odd bits fill the upper part of the octet where it starts, and fields packed from bit 8
// down. Every put answers false for a position or width it does not handle; the writer then
// gives the value back to the runtime's coder.
#ifndef KIT_RAW_WRITER_BUFFER_HH
#define KIT_RAW_WRITER_BUFFER_HH

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kit {
namespace raw {

class WriteBuffer {
public:
  WriteBuffer() = default;
  ~WriteBuffer() {
    if (data_ != inline_) std::free(data_);
  }
  WriteBuffer(const WriteBuffer&) = delete;
  WriteBuffer& operator=(const WriteBuffer&) = delete;

  std::size_t bits() const { return bits_; }
  std::size_t octets() const { return (bits_ + 7) / 8; }
  const unsigned char* data() const { return data_; }
  bool aligned() const { return bits_ % 8 == 0 && !top_; }

  // Room for `n` more bits, zeroed: every put ORs its bits in.
  void reserve_bits(std::size_t n) {
    const std::size_t need = (bits_ + n + 7) / 8;
    if (need > capacity_) grow(need);
    if (need > zeroed_) {
      std::memset(data_ + zeroed_, 0, need - zeroed_);
      zeroed_ = need;
    }
  }

  // Octets as they are, at an octet boundary.
  bool put_octets(const unsigned char* s, std::size_t n) {
    if (!aligned()) return false;
    reserve_bits(8 * n);
    if (n) std::memcpy(data_ + bits_ / 8, s, n);
    bits_ += 8 * n;
    return true;
  }

  // `n` bits of `v` from the cursor up, its lowest bit first: inside the current octet, or, for a
  // field least significant octet first (`spans`), on through the octets after it.
  bool put_lsb(std::uint64_t v, int n, bool spans) {
    const int used = (int)(bits_ % 8);
    if (top_ || n <= 0 || n > 64) return false;
    if (used + n > 8 && !spans) return false;
    reserve_bits(n);
    data_[bits_ / 8] |= (unsigned char)(v << used);
    const int first = used + n <= 8 ? n : 8 - used;
    bits_ += first;
    v >>= first;
    for (int left = n - first; left > 0; left -= 8) {
      data_[bits_ / 8] = (unsigned char)v;
      v >>= 8;
      bits_ += left < 8 ? left : 8;
    }
    return true;
  }

  // `n` bits of `v`, most significant octet first: whole octets from an octet boundary, or, where
  // the current octet has room for exactly the odd bits, those (the most significant) in its
  // upper part and whole octets after them.
  bool put_msb(std::uint64_t v, int n) {
    const int used = (int)(bits_ % 8);
    if (top_ || n <= 0 || n > 64) return false;
    const int upper = used == 0 ? 0 : 8 - used;
    if (upper > n || (n - upper) % 8 != 0) return false;
    reserve_bits(n);
    int rest = n;
    if (upper) {
      rest -= upper;
      data_[bits_ / 8] |= (unsigned char)((v >> rest) << used);
      bits_ += upper;
    }
    for (; rest > 0; rest -= 8, bits_ += 8) data_[bits_ / 8] = (unsigned char)(v >> (rest - 8));
    return true;
  }

  // `n` bits of `v`, most significant first, from bit 8 of an octet down; a run of such fields
  // starts at an octet boundary and fills its octets before a field of another shape comes.
  bool put_top(std::uint64_t v, int n) {
    if (n <= 0 || n > 64 || (!top_ && bits_ % 8 != 0)) return false;
    reserve_bits(n);
    for (int i = n - 1; i >= 0; --i, ++bits_)
      if ((v >> i) & 1) data_[bits_ / 8] |= (unsigned char)(0x80u >> (bits_ % 8));
    top_ = bits_ % 8 != 0;
    return true;
  }

  // Leaves `n` zero bits for a field written later (a length), at the position answered.
  bool skip(int n) {
    if (top_ || n <= 0) return false;
    reserve_bits(n);
    bits_ += n;
    return true;
  }

  // Writes a field left by skip(): `put` runs with the cursor at `at`, which is then put back.
  template <class Put>
  bool patch(std::size_t at, Put&& put) {
    const std::size_t end = bits_;
    const bool top = top_;
    bits_ = at;
    top_ = false;
    const bool done = put();
    bits_ = end;
    top_ = top;
    return done;
  }

private:
  void grow(std::size_t need) {
    std::size_t capacity = capacity_ * 2;
    if (capacity < need) capacity = need;
    unsigned char* bigger = (unsigned char*)std::malloc(capacity);
    if (!bigger) throw std::bad_alloc();
    std::memcpy(bigger, data_, zeroed_);
    if (data_ != inline_) std::free(data_);
    data_ = bigger;
    capacity_ = capacity;
  }

  unsigned char inline_[2048];
  unsigned char* data_ = inline_;
  std::size_t capacity_ = sizeof inline_;
  std::size_t zeroed_ = 0;  // octets [0, zeroed_) are written or zero
  std::size_t bits_ = 0;
  bool top_ = false;  // the current octet is being filled from bit 8 down
};

}  // namespace raw
}  // namespace kit

#endif
