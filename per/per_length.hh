// Length determinants of X.691 (aligned variant, 10.9) and the fields they announce, with the
// 16K fragmentation of long fields.
#ifndef PER_PER_LENGTH_HH
#define PER_PER_LENGTH_HH

#include "per_buffer.hh"

// A length determinant of `count` items. With `nof_values` > 0 (the number of sizes the
// constraint allows, whose upper bound `ub` is below 64K) it is the constrained whole number
// count - lb; with `normally_small` a normally small length (count >= 1); otherwise an
// unconstrained length. Returns 0 when the determinant covers all `count` items, or k when it
// announces a fragment of k * 16384 items after which another determinant follows.
int PER_encode_length(const INTEGER& count, TTCN_Buffer& buf, int opt, const INTEGER& nof_values,
                      const INTEGER& lb, const INTEGER& ub, bool normally_small);
// Reads one determinant into `count` (the items of this chunk: k * 16384 for a fragment) and
// returns 0, or k for a fragment. A constrained length is not checked against `ub`: the caller
// checks the total.
int PER_decode_length(INTEGER& count, TTCN_Buffer& buf, int opt, const INTEGER& nof_values, const INTEGER& lb,
                      const INTEGER& ub, bool normally_small);
// Unconstrained lengths of a chunked field: the first chunk's determinant is a normally small
// length when `first` is set (the extension-addition bitmap of a SEQUENCE), every later one an
// unconstrained length.
int PER_decode_length(INTEGER& count, TTCN_Buffer& buf, int opt, bool first);

namespace per {

// The unit of a fragment: the items announced by a fragment determinant 0xC1..0xC4.
constexpr size_t FRAGMENT_UNIT = 16384;

// An unconstrained length determinant for `n` remaining items (aligned): writes it and returns
// how many items it covers, all of them (< 16K) or a fragment (a multiple of 16K).
size_t put_unconstrained_length(TTCN_Buffer& buf, size_t n);
// Reads one; `fragment` tells whether another determinant follows the items.
inline size_t get_unconstrained_length(TTCN_Buffer& buf, bool& fragment);
// The reader of all the others (two octets, fragments, input ending), out of line.
size_t get_long_unconstrained_length(TTCN_Buffer& buf, bool& fragment);
// A normally small length (n >= 1): bit 0 and n - 1 in 6 bits up to 64, else bit 1 and an
// unconstrained length.
size_t put_normally_small_length(TTCN_Buffer& buf, size_t n);
size_t get_normally_small_length(TTCN_Buffer& buf, bool& fragment);

// A field of `units` octets (or bits, with `bits`) of `data` (most significant bit first) behind
// unconstrained length determinants, in fragments when long.
void put_fragmented(TTCN_Buffer& buf, const unsigned char* data, size_t units, bool bits);
// Reads one such field. A single chunk is returned in place in `buf`. The chunks of a fragmented
// field are joined: with `own`, into an octet string of exactly the field's octets, which `own`
// takes; else, in a buffer whose storage the decoding owns (FieldWindow::owns), in place there
// (the later chunks moved up over the determinants before them; octets before the field's end
// are left as they were), returned there; else gathered into `spill`, given room for exactly
// the field. A field whose later determinants are cut off or unsound is gathered into `spill` as
// far as it goes, reporting where it breaks off. The cursor ends after the field's last chunk.
// Bits past `units` in the last octet are not part of the field.
const unsigned char* get_fragmented(TTCN_Buffer& buf, TTCN_Buffer& spill, size_t& units, bool bits,
                                    OCTETSTRING* own = NULL);

// The chunks of a fragmented field whose first determinant, announcing `first` units, has just
// been read from `buf`, followed without moving the cursor: true when every later determinant
// is sound and every chunk lies inside the input; `units` is then the field's total.
bool walk_fragments(const TTCN_Buffer& buf, size_t first, bool bits, size_t& units);
// The determinant at `p`, with `left` octets there, of a chunk after a fragment (octet-aligned: a
// fragment is a multiple of 16K units), or the first of an octet-aligned field. Answers its
// octets, or 0 when it is cut off or unsound (a fragment of no or more than four blocks), and
// sets the chunk's units and whether another determinant follows the chunk.
size_t later_determinant(const unsigned char* p, size_t left, size_t& units, bool& more);
// Copies the chunks of such a field (walked, the cursor at its first chunk) one after the other
// to `to` and moves the cursor past the field. `to` may be the first chunk's own place in the
// buffer's storage: the field is then joined in place.
void join_fragments(TTCN_Buffer& buf, size_t first, bool bits, unsigned char* to);
// An octet string of `n` octets (n > 0) of its own, not yet written: `data` is where they go.
OCTETSTRING unwritten_octets(size_t n, unsigned char*& data);
// The storage of a buffer that the decoding owns, to write into (see FieldWindow).
inline unsigned char* owned_data(TTCN_Buffer& buf) { return const_cast<unsigned char*>(buffer_layout::data(buf)); }

// One octet below 128 at the next octet boundary: an open type's length at every IE.
inline size_t get_unconstrained_length(TTCN_Buffer& buf, bool& fragment) {
  const size_t at = (buf.get_pos_bit() + 7) / 8;
  if (at < buf.get_len()) {
    const unsigned char first = buffer_layout::data(buf)[at];
    if (first < 0x80) {
      buffer_layout::set_read_pos(buf, 8 * (at + 1));
      fragment = false;
      return first;
    }
  }
  return get_long_unconstrained_length(buf, fragment);
}

}  // namespace per

#endif
