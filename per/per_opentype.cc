#include "per_opentype.hh"

#include "per_length.hh"

#include <cstring>
#include <vector>

void PER_encode_opentype(TTCN_Buffer& out, TTCN_Buffer& scratch, int) {
  static const unsigned char empty_encoding = 0;
  if (scratch.get_len() == 0)
    per::put_fragmented(out, &empty_encoding, 1, false);
  else
    per::put_fragmented(out, scratch.get_data(), scratch.get_len(), false);
}

size_t PER_begin_opentype(TTCN_Buffer& out) {
  per::claim_octets(out, 1);
  return out.get_len();
}

namespace {

// The writable storage of `out` with room for `more` octets after its end.
unsigned char* storage_of(TTCN_Buffer& out, size_t more) {
  unsigned char* end;
  size_t room = more;
  out.get_end(end, room);
  return end - out.get_len();
}

// An encoding of 16K octets or more: its determinants are those put_fragmented writes, one
// octet each; the chunks move back to front to make room for them.
void fragment_in_place(TTCN_Buffer& out, size_t start, size_t n) {
  struct Piece {
    size_t from, chunk;
  };
  std::vector<Piece> pieces;
  size_t headers = 0;
  for (size_t done = 0;;) {
    const size_t left = n - done;
    size_t chunk = left, header = left < 128 ? 1 : 2;
    if (left >= per::FRAGMENT_UNIT) {
      chunk = (left / per::FRAGMENT_UNIT > 4 ? 4 : left / per::FRAGMENT_UNIT) * per::FRAGMENT_UNIT;
      header = 1;
    }
    pieces.push_back({done, chunk});
    headers += header;
    done += chunk;
    if (chunk < per::FRAGMENT_UNIT) break;
  }
  unsigned char* p = storage_of(out, headers - 1) + start;  // the reserved octet is p[-1]
  out.increase_length(headers - 1);
  size_t shift = headers - 1;
  for (size_t i = pieces.size(); i-- > 0;) {
    const Piece& piece = pieces[i];
    const size_t header = piece.chunk >= per::FRAGMENT_UNIT || piece.chunk < 128 ? 1 : 2;
    std::memmove(p + piece.from + shift, p + piece.from, piece.chunk);
    unsigned char* h = p + piece.from + shift - header;
    if (piece.chunk >= per::FRAGMENT_UNIT)
      h[0] = (unsigned char)(0xC0 | piece.chunk / per::FRAGMENT_UNIT);
    else if (header == 1)
      h[0] = (unsigned char)piece.chunk;
    else {
      h[0] = (unsigned char)(0x80 | piece.chunk >> 8);
      h[1] = (unsigned char)piece.chunk;
    }
    shift -= header;
  }
}

}  // namespace

void PER_end_opentype(TTCN_Buffer& out, size_t start) {
  if (out.get_len() == start) *per::claim_octets(out, 1) = 0;  // an empty encoding goes out as 0
  const size_t n = out.get_len() - start;
  if (n < 128) {
    storage_of(out, 0)[start - 1] = (unsigned char)n;
  } else if (n < per::FRAGMENT_UNIT) {
    unsigned char* p = storage_of(out, 1);
    std::memmove(p + start + 1, p + start, n);
    out.increase_length(1);
    p[start - 1] = (unsigned char)(0x80 | n >> 8);
    p[start] = (unsigned char)n;
  } else {
    fragment_in_place(out, start, n);
  }
  per::buffer_layout::set_read_pos(out, out.get_len() * 8);
}

void PER_decode_opentype(TTCN_Buffer& in, TTCN_Buffer& target, int) {
  size_t n;
  // A fragmented field is gathered straight into the target; a single chunk is copied once.
  const unsigned char* p = per::get_fragmented(in, target, n, false);
  if (p != target.get_data()) {
    target.clear();
    target.put_s(n, p);
  }
  target.rewind();
}

size_t per::keep_fragmented_opentype(TTCN_Buffer& in, TTCN_Buffer& kept, bool& owned, size_t at, size_t first) {
  const bool in_owned = FieldWindow::owns(in);
  const size_t start = in.get_pos();
  size_t n;
  owned = true;
  if (walk_fragments(in, first, false, n)) {
    if (in_owned) {  // joined where it is, then kept like a field of one chunk
      join_fragments(in, first, false, owned_data(in) + start);
      buffer_layout::share_window(kept, in, start, start + n);
      return start;
    }
    unsigned char* to;
    const OCTETSTRING own = unwritten_octets(n, to);
    join_fragments(in, first, false, to);
    kept = own;  // the buffer takes the octet string's storage
    return 0;
  }
  buffer_layout::set_read_pos(in, at);  // read again from the first determinant, gathering
  size_t units;
  get_fragmented(in, kept, units, false);
  kept.rewind();
  return 0;
}

per::OpenTypeField per::read_any_opentype_field(TTCN_Buffer& in) {
  OpenTypeField f{};
  f.at = in.get_pos_bit();
  const size_t n = get_unconstrained_length(in, f.fragmented);
  if (f.fragmented) {
    f.first = n;
    return f;
  }
  f.start = in.get_pos();
  f.end = f.start + n;
  take_bits(in, 8 * n);
  f.owned = FieldWindow::owns(in);
  return f;
}

void PER_skip_opentype(TTCN_Buffer& in, int) {
  bool fragment = true;
  while (fragment) {
    size_t n = per::get_unconstrained_length(in, fragment);
    per::take_bits(in, 8 * n);
  }
}

namespace {

// The contents of a fragmented field as one run of octets, read chunk by chunk where they lie.
// The chunks and their determinants have been walked (per::walk_fragments): every read stays
// inside the input.
class ChunkedContents {
public:
  // `in`'s cursor is at the first chunk (octet-aligned, after a determinant), of `first` octets.
  ChunkedContents(const TTCN_Buffer& in, size_t first)
      : data_(per::buffer_layout::data(in)), len_(in.get_len()), at_(in.get_pos()), left_(first) {}

  // Moves past `n` octets, handing each piece of them that lies in one chunk to `piece(p, k)`.
  // False when the contents end first.
  template <class F>
  bool take(size_t n, F&& piece) {
    while (n > 0) {
      while (left_ == 0)
        if (!next_chunk()) return false;
      const size_t k = n < left_ ? n : left_;
      piece(data_ + at_, k);
      at_ += k;
      left_ -= k;
      n -= k;
    }
    return true;
  }
  // An unconstrained length determinant inside the contents (whose octets may lie in two chunks):
  // the units it announces and whether another follows them. False when it is cut off or unsound.
  bool determinant(size_t& units, bool& more) {
    unsigned char d[2];
    if (!take(1, [&](const unsigned char* p, size_t) { d[0] = *p; })) return false;
    if ((d[0] & 0xC0) == 0x80 && !take(1, [&](const unsigned char* p, size_t) { d[1] = *p; })) return false;
    return per::later_determinant(d, 2, units, more) != 0;
  }
  // The octet after the field's last chunk.
  size_t end() {
    do {
      at_ += left_;
      left_ = 0;
    } while (next_chunk());
    return at_;
  }
  // The pieces of the octet string the contents begin with (an unconstrained length), each
  // handed to `piece(p, k)` as take hands them. False when a determinant of the string is cut
  // off or unsound, or the contents end before the string does.
  template <class F>
  bool string_pieces(F&& piece) {
    size_t units;
    for (bool more = true; more;)
      if (!determinant(units, more) || !take(units, piece)) return false;
    return true;
  }

private:
  bool next_chunk() {
    if (!more_) return false;
    at_ += per::later_determinant(data_ + at_, len_ - at_, left_, more_);
    return true;
  }
  const unsigned char* data_;
  size_t len_, at_, left_;
  bool more_ = true;  // the first chunk is a fragment
};

// An octet string sharing a buffer's storage: the runtime's buffers and octet strings keep the
// same storage (a count of users, the octet string's length where a buffer keeps nothing, then
// the data; tests/per/per_buffer_test.cc holds the two to it), and each frees it when it is the
// last user. The runtime opens an octet string's storage to its derived classes.
class OctetsSharingStorage : public OCTETSTRING {
public:
  static OCTETSTRING of(unsigned char* storage, size_t n) {
    const unsigned int users = per::buffer_layout::users_of(storage) + 1;
    const int length = (int)n;
    std::memcpy(storage, &users, sizeof users);
    std::memcpy(storage + sizeof users, &length, sizeof length);
    OCTETSTRING octets;
    octets.*&OctetsSharingStorage::val_ptr = reinterpret_cast<octetstring_struct*>(storage);
    return octets;
  }
};

}  // namespace

bool per::find_opentype_octets(const TTCN_Buffer& in, size_t first, OpenTypeOctets& found) {
  size_t total;
  if (!walk_fragments(in, first, false, total)) return false;
  ChunkedContents scan(in, first);
  size_t n = 0;
  if (!scan.string_pieces([&](const unsigned char*, size_t k) { n += k; })) return false;
  found.octets = n;
  found.end = scan.end();
  return true;
}

OCTETSTRING per::take_opentype_octets(TTCN_Buffer& in, size_t first, const OpenTypeOctets& found) {
  const size_t n = found.octets;
  unsigned char* storage = buffer_layout::storage_of(in);
  const bool in_front = n > 0 && FieldWindow::owns(in) && buffer_layout::users_of(storage) == 1 &&
                        2 * n >= buffer_layout::capacity_of(in);
  OCTETSTRING octets;
  unsigned char* to;
  if (in_front)
    to = owned_data(in);
  else if (n > 0)
    octets = unwritten_octets(n, to);
  else
    octets = OCTETSTRING(0, NULL);
  // In front, each piece moves down: the octets it lands on have been read, and the next
  // determinant lies after its old place.
  ChunkedContents(in, first).string_pieces([&](const unsigned char* p, size_t k) {
    std::memmove(to, p, k);
    to += k;
  });
  if (in_front) octets = OctetsSharingStorage::of(storage, n);
  buffer_layout::set_read_pos(in, 8 * found.end);
  return octets;
}
