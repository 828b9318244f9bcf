#include "per_buffer.hh"

#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include <cstring>

namespace per {

namespace {

// The bit where the next write goes; moves the position there when it was not in the last
// octet (see the header).
size_t write_cursor(TTCN_Buffer& buf) {
  size_t pos = buf.get_pos_bit();
  size_t end = buf.get_len() * 8;
  if (pos + 8 > end) return pos;
  buf.set_pos_bit(end);
  return end;
}

// The writable storage of `buf` with room for `more` octets after its end. Where the buffer
// owns its storage (a count of one) and has the room, straight from the runtime's layout (see
// the header); otherwise through get_end, which grows the storage and gives the buffer its own
// when it shares it with a copy.
unsigned char* writable_data(TTCN_Buffer& buf, size_t more) {
  unsigned char* storage_ptr = buffer_layout::storage_of(buf);
  if (storage_ptr != NULL && buffer_layout::capacity_of(buf) - buf.get_len() >= more &&
      buffer_layout::users_of(storage_ptr) == 1)
    return storage_ptr + buffer_layout::data_offset;
  unsigned char* end;
  size_t room = more;
  buf.get_end(end, room);
  return end - buf.get_len();
}

// The octet that holds the cursor, writable, with room for `more` octets after the buffer's end.
unsigned char* cursor_octet(TTCN_Buffer& buf, size_t pos, size_t more) {
  return writable_data(buf, more) + pos / 8;
}

// After a write that ends at bit `pos`: the length grown by `added` octets, the cursor at `pos`.
void wrote(TTCN_Buffer& buf, size_t added, size_t pos) {
  buffer_layout::set_length(buf, buf.get_len() + added);
  buffer_layout::set_read_pos(buf, pos);
}

}  // namespace

FieldWindow* FieldWindow::innermost_ = NULL;

void incomplete(const TTCN_Buffer& buf, size_t nbits) {
  const size_t end = buf.get_len() * 8, pos = buf.get_pos_bit(), base = FieldWindow::base_of(buf);
  kit::coding_error(TTCN_EncDec::ET_INCOMPL_MSG,
                    "Unexpected end of input: %lu bit(s) needed at bit %lu, %lu bit(s) left.",
                    (unsigned long)nbits, (unsigned long)(pos - base),
                    (unsigned long)(pos < end ? end - pos : 0));
  throw PER_Buffer_Exception();
}

void rewind(TTCN_Buffer& buf, const WriteMark& m) {
  if (buf.get_len() == m.len && buf.get_pos_bit() == m.pos) return;
  buf.set_pos_bit(m.len * 8);
  buf.cut_end();
  buf.set_pos_bit(m.pos);
  if (m.pos % 8 != 0 && m.pos / 8 + 1 == m.len) {
    unsigned char* last = cursor_octet(buf, m.pos, 0);
    *last &= (unsigned char)(0xFFu << (8 - m.pos % 8));
  }
}

void put_bits_anywhere(TTCN_Buffer& buf, uint64_t value, unsigned n) {
  if (n == 0) return;
  size_t pos = write_cursor(buf);
  unsigned used = pos % 8;
  size_t added = (used + n + 7) / 8 - (used ? 1 : 0);
  unsigned char* p = cursor_octet(buf, pos, added);
  if (n <= 57) {
    // One window of the bits before the cursor in its octet and the new ones, written whole.
    const unsigned total = used + n, octets = (total + 7) / 8;
    uint64_t window = (value & ((~(uint64_t)0) >> (64 - n))) << (64 - total);
    if (used) window |= (uint64_t)(p[0] & (0xFFu << (8 - used))) << 56;
    for (unsigned i = 0; i < octets; ++i) p[i] = (unsigned char)(window >> (56 - 8 * i));
    wrote(buf, added, pos + n);
    return;
  }
  unsigned left = n;
  while (left > 0) {
    unsigned room = 8 - used;
    unsigned take = left < room ? left : room;
    unsigned chunk = (unsigned)(value >> (left - take)) & ((1u << take) - 1);
    // Keep the bits before the cursor; whatever followed it is overwritten or cleared.
    unsigned char keep = used ? (unsigned char)(*p & (0xFFu << room)) : 0;
    *p = (unsigned char)(keep | (chunk << (room - take)));
    left -= take;
    used = (used + take) % 8;
    if (used == 0) ++p;
  }
  wrote(buf, added, pos + n);
}

uint64_t get_wide_bits(TTCN_Buffer& buf, unsigned n) {
  need_bits(buf, n);
  size_t pos = buf.get_pos_bit();
  const unsigned char* p = buf.get_data() + pos / 8;
  unsigned used = pos % 8;
  uint64_t value = 0;
  unsigned left = n;
  while (left > 0) {
    unsigned room = 8 - used;
    unsigned take = left < room ? left : room;
    unsigned chunk = (*p >> (room - take)) & ((1u << take) - 1);
    value = (value << take) | chunk;
    left -= take;
    used = (used + take) % 8;
    if (used == 0) ++p;
  }
  buf.set_pos_bit(pos + n);
  return value;
}

uint64_t window_of_small_storage(const TTCN_Buffer& buf, size_t first) {
  const unsigned char* data = buffer_layout::data(buf);
  uint64_t window = 0;
  for (size_t i = 0; i < buf.get_len() - first; ++i) window |= (uint64_t)data[i + first] << (56 - 8 * i);
  return window;
}

void put_octets(TTCN_Buffer& buf, const unsigned char* src, size_t n) {
  if (n == 0) return;
  size_t pos = write_cursor(buf);
  if (pos % 8 == 0) {
    std::memcpy(cursor_octet(buf, pos, n), src, n);
    wrote(buf, n, pos + 8 * n);
    return;
  }
  for (size_t i = 0; i < n; ++i) put_bits(buf, src[i], 8);
}

void put_bit_field(TTCN_Buffer& buf, const unsigned char* src, size_t nbits) {
  put_octets(buf, src, nbits / 8);
  if (nbits % 8) put_bits(buf, src[nbits / 8] >> (8 - nbits % 8), nbits % 8);
}

unsigned char* claim_octets(TTCN_Buffer& buf, size_t n) {
  size_t pos = write_cursor(buf);
  if (pos % 8) {
    // The padding bits are already zero: aligning only moves the cursor.
    pos = (pos + 7) / 8 * 8;  // the buffer's end: the cursor was in its last octet
    buffer_layout::set_read_pos(buf, pos);
  }
  unsigned char* p = cursor_octet(buf, pos, n);
  wrote(buf, n, pos + 8 * n);
  return p;
}

}  // namespace per

