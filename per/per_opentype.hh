// Open-type fields (X.691 10.2): a complete encoding carried as the octets of an unconstrained
// length-determined field, fragmented when long.
#ifndef PER_PER_OPENTYPE_HH
#define PER_PER_OPENTYPE_HH

#include "per_buffer.hh"
#include "per_length.hh"

// Writes the whole contents of `scratch` (an encoding made there) as one open-type field of
// `out`; an empty encoding goes out as the single octet 0, as X.691 asks of a complete encoding.
void PER_encode_opentype(TTCN_Buffer& out, TTCN_Buffer& scratch, int opt);
// An open-type field encoded in place, without a scratch buffer: PER_begin_opentype aligns `out`,
// reserves the length determinant's first octet and answers where the encoding starts; the
// caller encodes the value straight into `out`; PER_end_opentype then writes the determinants
// (moving the encoding when it needs a longer one or fragments) and leaves the cursor after it.
// The octets are those PER_encode_opentype writes for the same encoding.
size_t PER_begin_opentype(TTCN_Buffer& out);
void PER_end_opentype(TTCN_Buffer& out, size_t start);
// Reads one open-type field of `in` into `target`, whose earlier contents it replaces; the
// target's position is at its start afterwards.
void PER_decode_opentype(TTCN_Buffer& in, TTCN_Buffer& target, int opt);
// Reads one open-type field of `in` to be decoded later, without copying it when it can: a field
// of one chunk is left in `kept` as a buffer sharing the input's storage (the runtime's buffers
// count their users and copy before a write), ending where the field ends; so is a fragmented
// one inside a buffer whose storage the decoding owns (per::FieldWindow), after its chunks are
// joined in place there; any other fragmented one is copied into storage of its own of exactly
// its size. Answers the octet of `kept` where the field starts; `kept` is positioned there and
// `in` after the field as it came. `owned` tells whether the decoding owns `kept`'s storage (it
// made it, or `in`'s is its own). Whatever `kept` held before is replaced.
inline size_t PER_keep_opentype(TTCN_Buffer& in, TTCN_Buffer& kept, bool& owned);
inline size_t PER_keep_opentype(TTCN_Buffer& in, TTCN_Buffer& kept) {
  bool owned;
  return PER_keep_opentype(in, kept, owned);
}
// Reads one open-type field and drops it.
void PER_skip_opentype(TTCN_Buffer& in, int opt);

namespace per {
// PER_keep_opentype of a fragmented field whose first determinant (at bit `at` of `in`,
// announcing `first` octets) has just been read.
size_t keep_fragmented_opentype(TTCN_Buffer& in, TTCN_Buffer& kept, bool& owned, size_t at, size_t first);

// A fragmented open-type field whose contents begin with an octet string of unconstrained length
// (a RANAP message in a RUA IE), read out of the field's chunks and the string's own, stepping
// over both levels' determinants. find_opentype_octets looks, the field's first determinant,
// announcing `first` octets, just read from `in`: false when a chunk or a determinant of either
// level is cut off or unsound (the general decoding then reads the field and reports what it
// must), else the string's octets and the octet after the field. Nothing is read or changed.
struct OpenTypeOctets {
  size_t octets, end;
};
bool find_opentype_octets(const TTCN_Buffer& in, size_t first, OpenTypeOctets& found);
// Then take_opentype_octets copies the string's octets once, out of the chunks, and moves the
// cursor after the field. Where the decoding owns `in`'s storage (the field's chunks were gathered
// out of the caller's input already), nothing else uses that storage and the string fills at
// least half of it, the octets are moved to the storage's front instead and the string shares
// the storage: the fields before it have been read, and those after it lie beyond it.
OCTETSTRING take_opentype_octets(TTCN_Buffer& in, size_t first, const OpenTypeOctets& found);

// One open-type field of `in`, read past without copying. A field of one chunk is its octets
// `start` to `end` of `in` (the cursor after them), `owned` telling whether the decoding owns
// `in`'s storage. Of a fragmented one only the first determinant is read: it began at bit `at`
// and announces `first` octets, as keep_fragmented_opentype takes them.
struct OpenTypeField {
  bool fragmented;
  bool owned;
  size_t start, end;
  size_t at, first;
};
// A field of one chunk below 128 octets that lies whole in the input (every IE's): inline,
// with each of the buffer's fields read once. The rest goes out of line.
OpenTypeField read_any_opentype_field(TTCN_Buffer& in);
[[gnu::always_inline]] inline OpenTypeField read_opentype_field(TTCN_Buffer& in) {
  const size_t pos = in.get_pos_bit(), len = in.get_len(), at = (pos + 7) / 8;
  if (at < len) {
    const size_t n = buffer_layout::data(in)[at];
    if (n < 0x80 && at + 1 + n <= len) {
      buffer_layout::set_read_pos(in, 8 * (at + 1 + n));
      return {false, FieldWindow::owns(in), at + 1, at + 1 + n, pos, 0};
    }
  }
  return read_any_opentype_field(in);
}
}  // namespace per

// A field of one chunk, at every IE: inline.
inline size_t PER_keep_opentype(TTCN_Buffer& in, TTCN_Buffer& kept, bool& owned) {
  const per::OpenTypeField f = per::read_opentype_field(in);
  if (f.fragmented) return per::keep_fragmented_opentype(in, kept, owned, f.at, f.first);
  owned = f.owned;
  per::buffer_layout::share_window(kept, in, f.start, f.end);
  return f.start;
}

#endif
