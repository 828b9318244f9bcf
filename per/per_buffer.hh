// Bit-level buffer support of X.691 aligned PER on top of the runtime's TTCN_Buffer.
//
// The buffer's bit position is the cursor. Decoding reads from it and moves it on. Encoding
// writes at it: the buffer then always ends in the octet that holds the cursor, bits after the
// cursor are zero (the padding of a final alignment is already in place), and each write appends
// octets as it needs them. A buffer whose position is not in its last octet (a fresh buffer
// holding earlier octets) is appended to at its end.
#ifndef PER_PER_BUFFER_HH
#define PER_PER_BUFFER_HH

#include <TTCN3.hh>

#include <cstddef>
#include <cstdint>
#include <cstring>

// Thrown when PER decoding runs past the end of its input. The coding dispatch catches it and
// ends the decoding quietly; the incomplete-message error has been reported before the throw.
class PER_Buffer_Exception {};

// Moves the position to the next octet boundary (nothing when already on one). With `strict`,
// a boundary past the end of the data is an incomplete message; otherwise the position stops
// at the end.
[[gnu::always_inline]] inline void PER_octet_align(TTCN_Buffer& buf, bool strict);

// One bit. Like put_bits and get_bits, which they are, and the alignment, always inlined: in a
// unit that instantiates many types' coders the compiler's limit on the unit's growth otherwise
// leaves a call at every presence bit, extension bit and aligned field.
[[gnu::always_inline]] inline void PER_put_bit(TTCN_Buffer& buf, bool bit);
[[gnu::always_inline]] inline bool PER_get_bit(TTCN_Buffer& buf);

namespace per {

// The low `n` bits of `value` (n <= 64), most significant first, without alignment.
__attribute__((always_inline)) inline void put_bits(TTCN_Buffer& buf, uint64_t value, unsigned n);
// The same for every buffer (put_bits writes inline where the buffer has the room).
void put_bits_anywhere(TTCN_Buffer& buf, uint64_t value, unsigned n);
[[gnu::always_inline]] inline uint64_t get_bits(TTCN_Buffer& buf, unsigned n);

// `n` octets at the cursor, aligned or not.
void put_octets(TTCN_Buffer& buf, const unsigned char* src, size_t n);

// The first `nbits` bits of `src` (most significant bit of each octet first).
void put_bit_field(TTCN_Buffer& buf, const unsigned char* src, size_t nbits);

// Aligns the cursor, makes room for `n` octets there, moves the cursor past them and returns
// where to write them; valid until the buffer is next changed.
unsigned char* claim_octets(TTCN_Buffer& buf, size_t n);

// The input from the cursor, which must be octet-aligned, for `nbits` bits: the cursor moves
// past them. Reports an incomplete message and throws when fewer bits remain.
inline const unsigned char* take_bits(TTCN_Buffer& buf, size_t nbits);

// Where a value's encoding began: the buffer's length and write position. Taking back what was
// written after it (`rewind`) leaves the buffer as it was at the mark, the zero bits after the
// cursor included.
struct WriteMark {
  size_t len, pos;
};
inline WriteMark mark(const TTCN_Buffer& buf) { return {buf.get_len(), buf.get_pos_bit()}; }
void rewind(TTCN_Buffer& buf, const WriteMark& m);

// Reports the incomplete-message error (class 4) for a read of `nbits` at the cursor and
// throws PER_Buffer_Exception.
[[noreturn]] void incomplete(const TTCN_Buffer& buf, size_t nbits);

// The bits left after the cursor (none when it stands at or past the end).
inline size_t bits_left(const TTCN_Buffer& buf) {
  const size_t end = buf.get_len() * 8, pos = buf.get_pos_bit();
  return pos < end ? end - pos : 0;
}

// Whether `nbits` more bits can be read; reports and throws otherwise. A position at or past
// the end leaves nothing (the difference must not wrap around).
inline void need_bits(const TTCN_Buffer& buf, size_t nbits) {
  const size_t end = buf.get_len() * 8, pos = buf.get_pos_bit();
  if (pos > end || nbits > end - pos) incomplete(buf, nbits);
}

// Reading is the hot path of decoding: a read of a few bits must not cost three calls into the
// runtime (its data and position setters are out of line). The runtime's buffer (8.2.0) begins
// with the pointer to its storage (a reference count and a placeholder, 4 octets each, then the
// data), the allocated size, the length, the octet and the bit position; the reader takes the
// data from there and moves a position it has checked against the length, exactly as the
// runtime's get_data() and set_pos_bit() do. tests/per/per_buffer_test.cc holds the two to it.
namespace buffer_layout {
constexpr size_t storage = 0, capacity = sizeof(size_t), length = 2 * sizeof(size_t), octet_pos = 3 * sizeof(size_t), bit_pos = 4 * sizeof(size_t),
                 data_offset = 8;
// the pointer, seven sizes, three flags and the extension level
static_assert(sizeof(TTCN_Buffer) == 72 && sizeof(size_t) == 8, "unexpected TTCN_Buffer layout");

// The octets the storage has room for, the buffer's length and more: a read may load them all
// (a buffer sharing its storage with others ends before the storage does).
inline size_t capacity_of(const TTCN_Buffer& buf) {
  size_t cap;
  std::memcpy(&cap, reinterpret_cast<const unsigned char*>(&buf) + capacity, sizeof cap);
  return cap;
}
// The storage (its count of users first, then the data), or null for a buffer that has none.
inline unsigned char* storage_of(const TTCN_Buffer& buf) {
  unsigned char* storage_ptr;
  std::memcpy(&storage_ptr, reinterpret_cast<const unsigned char*>(&buf) + storage, sizeof storage_ptr);
  return storage_ptr;
}
// How many buffers share `storage_ptr` (not null).
inline unsigned int users_of(const unsigned char* storage_ptr) {
  unsigned int users;
  std::memcpy(&users, storage_ptr, sizeof users);
  return users;
}
inline const unsigned char* data(const TTCN_Buffer& buf) {
  const unsigned char* storage_ptr = storage_of(buf);
  return storage_ptr ? storage_ptr + data_offset : NULL;
}
// `pos` must not lie beyond the buffer's length.
inline void set_read_pos(TTCN_Buffer& buf, size_t pos) {
  const size_t octet = pos / 8, bit = pos % 8;
  std::memcpy(reinterpret_cast<unsigned char*>(&buf) + octet_pos, &octet, sizeof octet);
  std::memcpy(reinterpret_cast<unsigned char*>(&buf) + bit_pos, &bit, sizeof bit);
}
// Ends the buffer at `len` octets (no more than it holds) without touching its storage, which
// may be shared with copies of the buffer: the runtime's length is the buffer's own.
inline void set_length(TTCN_Buffer& buf, size_t len) {
  std::memcpy(reinterpret_cast<unsigned char*>(&buf) + length, &len, sizeof len);
}
// Makes `window` a buffer sharing `in`'s storage, from octet `start` (its read position) to octet
// `end` (its length; no more than `in` holds): what the runtime's assignment and the two setters
// above make of it together. Assigning counts one more user of the storage and leaves every other
// field of the new buffer cleared; a window that holds no storage of its own (a fresh open type's
// kept octets, at every IE) is made so here without the runtime's out-of-line calls.
inline void share_window(TTCN_Buffer& window, const TTCN_Buffer& in, size_t start, size_t end) {
  unsigned char* shared = storage_of(in);
  if (storage_of(window) == NULL && shared != NULL) {
    const unsigned int users = users_of(shared) + 1;
    std::memcpy(shared, &users, sizeof users);
    unsigned char fields[sizeof(TTCN_Buffer)] = {};
    std::memcpy(fields + storage, &shared, sizeof shared);
    std::memcpy(fields + capacity, reinterpret_cast<const unsigned char*>(&in) + capacity, sizeof(size_t));
    std::memcpy(reinterpret_cast<unsigned char*>(&window), fields, sizeof fields);
  } else {
    window = in;
  }
  set_length(window, end);
  set_read_pos(window, 8 * start);
}
}  // namespace buffer_layout

// A field decoded in place inside a buffer that holds other octets before it (an open type's
// kept octets sharing the input's storage, kit/union.hh): while it is decoded, the positions of
// error texts count from the field's first octet, as they would in a buffer of its own.
// Windows nest as the fields do; the innermost window of a buffer gives its base. A window also
// tells whether the buffer's storage is the decoding's own (octets it gathered out of its input,
// never the caller's): a fragmented field nested in such a buffer is joined in place there
// (per_length.hh) instead of being gathered into another.
class FieldWindow {
public:
  FieldWindow(const TTCN_Buffer& buf, size_t first_octet, bool owned = false)
      : buf_(&buf), base_bits_(8 * first_octet), owned_(owned), outer_(innermost_) {
    innermost_ = this;
  }
  ~FieldWindow() { innermost_ = outer_; }
  FieldWindow(const FieldWindow&) = delete;
  FieldWindow& operator=(const FieldWindow&) = delete;
  // The bit of `buf` that error texts count from.
  static size_t base_of(const TTCN_Buffer& buf) {
    const FieldWindow* w = of(buf);
    return w != NULL ? w->base_bits_ : 0;
  }
  // Whether the decoding may write into `buf`'s storage.
  static bool owns(const TTCN_Buffer& buf) {
    const FieldWindow* w = of(buf);
    return w != NULL && w->owned_;
  }

private:
  static const FieldWindow* of(const TTCN_Buffer& buf) {
    for (const FieldWindow* w = innermost_; w != NULL; w = w->outer_)
      if (w->buf_ == &buf) return w;
    return NULL;
  }
  const TTCN_Buffer* buf_;
  size_t base_bits_;
  bool owned_;
  FieldWindow* outer_;
  static FieldWindow* innermost_;  // the runtime runs one thread per process
};

// A field decoded where it lies in its buffer (an open type's octets of one chunk, kit/union.hh),
// instead of in a buffer of its own sharing the storage: while it lives, the buffer ends where the
// field ends, the cursor starts at the field's first octet and a FieldWindow counts error
// positions from there, so that the field decodes exactly as from its own buffer. Afterwards the
// buffer has its length again and the cursor is after the field, whatever the field's decoding
// read or threw.
class FieldInPlace {
public:
  FieldInPlace(TTCN_Buffer& buf, size_t start, size_t end, bool owned)
      : buf_(buf), length_(buf.get_len()), end_(end), window_(buf, start, owned) {
    buffer_layout::set_length(buf, end);
    buffer_layout::set_read_pos(buf, 8 * start);
  }
  ~FieldInPlace() {
    buffer_layout::set_length(buf_, length_);
    buffer_layout::set_read_pos(buf_, 8 * end_);
  }
  FieldInPlace(const FieldInPlace&) = delete;
  FieldInPlace& operator=(const FieldInPlace&) = delete;

private:
  TTCN_Buffer& buf_;
  size_t length_, end_;
  FieldWindow window_;
};

// Writing is the hot path of encoding as reading is of decoding. Where the cursor is in the
// buffer's last octet (or at its end), the buffer owns its storage and the storage has eight
// octets from the cursor's, the bits go in as one window of eight octets: the bits before the
// cursor in its octet kept, the new ones, then zeros (after the cursor every bit is zero, and
// octets past the buffer's end are no one's). Everything else goes through put_bits_anywhere.
// Always inlined: in a unit that instantiates many types' coders the compiler's limit on the
// unit's growth otherwise leaves it a call at every field.
__attribute__((always_inline)) inline void put_bits(TTCN_Buffer& buf, uint64_t value, unsigned n) {
  if (n == 0) return;
  const size_t len = buf.get_len(), pos = buf.get_pos_bit(), first = pos / 8;
  unsigned char* storage = buffer_layout::storage_of(buf);
  if (n <= 57 && pos <= 8 * len && pos + 8 > 8 * len && storage != NULL &&
      first + 8 <= buffer_layout::capacity_of(buf)) {
    if (buffer_layout::users_of(storage) == 1) {
      unsigned char* p = storage + buffer_layout::data_offset + first;
      const unsigned used = pos % 8;
      uint64_t window = used ? (uint64_t)(p[0] & (0xFFu << (8 - used))) << 56 : 0;
      window |= (value & ((~(uint64_t)0) >> (64 - n))) << (64 - used - n);
      if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) window = __builtin_bswap64(window);
      std::memcpy(p, &window, 8);
      const size_t end = (pos + n + 7) / 8;
      if (end > len) buffer_layout::set_length(buf, end);
      buffer_layout::set_read_pos(buf, pos + n);
      return;
    }
  }
  put_bits_anywhere(buf, value, n);
}

// The out-of-line reader of the rare wide reads (more than 57 bits).
uint64_t get_wide_bits(TTCN_Buffer& buf, unsigned n);

// get_bits' window in storage of fewer than eight octets: its octets from the cursor's, `first`,
// to the buffer's end. Out of line so that the common read stays small enough to be inlined.
uint64_t window_of_small_storage(const TTCN_Buffer& buf, size_t first);

// Inlined at every call: the width is a constant at most of them, and a call with its saved
// registers cost as much as the read itself.
[[gnu::always_inline]] inline uint64_t get_bits(TTCN_Buffer& buf, unsigned n) {
  if (n == 0) return 0;
  if (n > 57) return get_wide_bits(buf, n);
  const size_t len = buf.get_len(), pos = buf.get_pos_bit();
  if (__builtin_expect(pos + n > 8 * len, 0)) incomplete(buf, n);
  const size_t first = pos / 8;
  // The octets from the cursor's, most significant first, in one 64-bit window: the cursor's
  // bit and the n after it (n <= 57) are the window's top bits once the used ones are shifted out.
  // Octets of the storage after the buffer's end may fill the window; they are shifted out.
  const size_t capacity = buffer_layout::capacity_of(buf);
  uint64_t window;
  if (__builtin_expect(capacity >= 8, 1)) {
    // Eight octets from the cursor's, or the storage's last eight, those before the cursor's
    // shifted out: one load. The storage is not null, having room for eight octets.
    const unsigned char* storage = buffer_layout::storage_of(buf);
    const size_t at = first + 8 <= capacity ? first : capacity - 8;
    std::memcpy(&window, storage + buffer_layout::data_offset + at, 8);
    if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) window = __builtin_bswap64(window);
    window <<= 8 * (first - at);
  } else {
    window = window_of_small_storage(buf, first);
  }
  buffer_layout::set_read_pos(buf, pos + n);
  return (window << (pos % 8)) >> (64 - n);
}

}  // namespace per

inline const unsigned char* per::take_bits(TTCN_Buffer& buf, size_t nbits) {
  need_bits(buf, nbits);
  const size_t pos = buf.get_pos_bit();
  buffer_layout::set_read_pos(buf, pos + nbits);
  return buffer_layout::data(buf) + pos / 8;
}

[[gnu::always_inline]] inline bool PER_get_bit(TTCN_Buffer& buf) { return per::get_bits(buf, 1) != 0; }
[[gnu::always_inline]] inline void PER_put_bit(TTCN_Buffer& buf, bool bit) { per::put_bits(buf, bit ? 1 : 0, 1); }

[[gnu::always_inline]] inline void PER_octet_align(TTCN_Buffer& buf, bool strict) {
  const size_t bit = buf.get_pos_bit(), aligned = (bit + 7) / 8 * 8, end = buf.get_len() * 8;
  if (aligned == bit) return;
  if (aligned <= end)
    per::buffer_layout::set_read_pos(buf, aligned);
  else if (strict)
    per::incomplete(buf, aligned - bit);
  else
    buf.set_pos_bit(aligned);  // stops at the end
}

#endif
