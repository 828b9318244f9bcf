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

// Thrown when PER decoding runs past the end of its input. The coding dispatch catches it and
// ends the decoding quietly; the incomplete-message error has been reported before the throw.
class PER_Buffer_Exception {};

// Moves the position to the next octet boundary (nothing when already on one). With `strict`,
// a boundary past the end of the data is an incomplete message; otherwise the position stops
// at the end.
void PER_octet_align(TTCN_Buffer& buf, bool strict);

// One bit.
void PER_put_bit(TTCN_Buffer& buf, bool bit);
bool PER_get_bit(TTCN_Buffer& buf);

namespace per {

// The low `n` bits of `value` (n <= 64), most significant first, without alignment.
void put_bits(TTCN_Buffer& buf, uint64_t value, unsigned n);
uint64_t get_bits(TTCN_Buffer& buf, unsigned n);

// `n` octets at the cursor, aligned or not.
void put_octets(TTCN_Buffer& buf, const unsigned char* src, size_t n);

// The first `nbits` bits of `src` (most significant bit of each octet first).
void put_bit_field(TTCN_Buffer& buf, const unsigned char* src, size_t nbits);

// Aligns the cursor, makes room for `n` octets there, moves the cursor past them and returns
// where to write them; valid until the buffer is next changed.
unsigned char* claim_octets(TTCN_Buffer& buf, size_t n);

// The input from the cursor, which must be octet-aligned, for `nbits` bits: the cursor moves
// past them. Reports an incomplete message and throws when fewer bits remain.
const unsigned char* take_bits(TTCN_Buffer& buf, size_t nbits);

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

// Whether `nbits` more bits can be read; reports and throws otherwise. A position at or past
// the end leaves nothing (the difference must not wrap around).
inline void need_bits(const TTCN_Buffer& buf, size_t nbits) {
  const size_t end = buf.get_len() * 8, pos = buf.get_pos_bit();
  if (pos > end || nbits > end - pos) incomplete(buf, nbits);
}

}  // namespace per

#endif
