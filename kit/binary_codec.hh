// Hand-written binary codecs (SCCP, M3UA): layouts that no table rule expresses (pointers to
// variable parts, lengths that count their own header but not the padding) are read and written
// here with a bounded reader and a growing writer, and reach the runtime through the same coder
// entry points as the generated types (`<Type>_encoder`, `<Type>_decoder`, coding "RAW").
//
// What the entry points keep: a decoder reads nothing beyond its input and answers 0 (success,
// the rest of the input written back), 2 (the input ends early) or 1 (anything else malformed),
// each failure reported through the runtime's error context ("While RAW-decoding type '...': ")
// and its configured behaviour; a value answered 0 has no unbound part. An encoder refuses an
// unbound value or a field its layout cannot hold: reported, nothing written.
#ifndef KIT_BINARY_CODEC_HH
#define KIT_BINARY_CODEC_HH

#include "codec_base/descriptor.hh"

#include <TTCN3.hh>

#include <cstdint>
#include <functional>
#include <string>

namespace kit::binary {

// Why a decoding stops: the input ended early, or it is not a message of the layout.
struct Incomplete {
  std::string what;
};
struct Invalid {
  std::string what;
};
// Why an encoding refuses a value.
struct Refused {
  std::string what;
};

// Reads octets from a bounded range; every read past the bound is Incomplete.
class Reader {
public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  size_t left() const { return size_ - pos_; }
  size_t pos() const { return pos_; }
  const unsigned char* here() const { return data_ + pos_; }
  void need(size_t n, const char* what) const {
    if (n > left()) throw Incomplete{std::string(what) + " runs past the end of the message"};
  }
  unsigned u8(const char* what) {
    need(1, what);
    return data_[pos_++];
  }
  // Most significant octet first.
  uint32_t msb(size_t n, const char* what) {
    need(n, what);
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | data_[pos_++];
    return v;
  }
  // Least significant octet first.
  uint32_t lsb(size_t n, const char* what) {
    need(n, what);
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= (uint32_t)data_[pos_++] << (8 * i);
    return v;
  }
  OCTETSTRING octets(size_t n, const char* what) {
    need(n, what);
    OCTETSTRING os((int)n, data_ + pos_);
    pos_ += n;
    return os;
  }
  void skip(size_t n, const char* what) {
    need(n, what);
    pos_ += n;
  }
  // A reader over the next n octets, which this one passes over.
  Reader sub(size_t n, const char* what) {
    need(n, what);
    Reader r(data_ + pos_, n);
    pos_ += n;
    return r;
  }
  // A reader from `offset` octets after the start of this one's range to its end.
  Reader at(size_t offset, const char* what) const {
    if (offset > size_) throw Incomplete{std::string(what) + " points past the end of the message"};
    return Reader(data_ + offset, size_ - offset);
  }

private:
  const unsigned char* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Appends octets; `set_*` writes into octets already appended (a length or a pointer known later).
class Writer {
public:
  size_t size() const { return out_.size(); }
  void u8(unsigned v) { out_.push_back((char)(v & 0xff)); }
  void msb(uint32_t v, size_t n) {
    for (size_t i = n; i-- > 0;) u8(v >> (8 * i));
  }
  void lsb(uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) u8(v >> (8 * i));
  }
  void octets(const OCTETSTRING& os) { out_.append((const char*)(const unsigned char*)os, os.lengthof()); }
  void set_u8(size_t at, unsigned v) { out_[at] = (char)(v & 0xff); }
  void set_msb(size_t at, uint32_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out_[at + i] = (char)((v >> (8 * (n - 1 - i))) & 0xff);
  }
  const std::string& bytes() const { return out_; }

private:
  std::string out_;
};

// The octets of `os` as bytes, for a writer's parts and for keeping or comparing raw data.
inline std::string bytes_of(const OCTETSTRING& os) { return std::string((const char*)(const unsigned char*)os, os.lengthof()); }

// A field's number, checked against what its octets can hold.
inline uint32_t number(const INTEGER& v, uint64_t max, const char* what) {
  if (!v.is_bound()) throw Refused{std::string(what) + " is unbound"};
  // Compared as the runtime's numbers: a value beyond 2^31 is held as a big number.
  INTEGER limit;
  limit.set_long_long_val((long long)max);
  if (v < 0 || v > limit) throw Refused{std::string(what) + " does not fit its field"};
  return (uint32_t)v.get_long_long_val();
}

// The entry points take the coding "RAW" only.
inline bool is_raw(const UNIVERSAL_CHARSTRING& coding) {
  const int n = coding.lengthof();
  if (n != 3) return false;
  const universal_char* c = (const universal_char*)coding;
  return c[0].uc_cell == 'R' && c[1].uc_cell == 'A' && c[2].uc_cell == 'W' && c[0].uc_group == 0 &&
         c[1].uc_group == 0 && c[2].uc_group == 0 && c[0].uc_plane == 0 && c[1].uc_plane == 0 && c[2].uc_plane == 0 &&
         c[0].uc_row == 0 && c[1].uc_row == 0 && c[2].uc_row == 0;
}

template <class T>
void encode_entry(const Descriptor& td, const T& value, OCTETSTRING& os, const UNIVERSAL_CHARSTRING& coding,
                  const std::function<void(const T&, Writer&)>& write) {
  if (!is_raw(coding)) TTCN_error("Type %s does not support the requested encoding.", td.name);
  TTCN_EncDec::clear_error();
  TTCN_EncDec_ErrorContext ec("While RAW-encoding type '%s': ", td.name);
  if (!value.is_value()) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound value.");
    return;
  }
  Writer w;
  try {
    write(value, w);
  } catch (const Refused& r) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "%s", r.what.c_str());
    return;
  }
  os = OCTETSTRING((int)w.size(), (const unsigned char*)w.bytes().data());
}

// `read` decodes from the reader and answers how many octets the value took.
template <class T>
INTEGER decode_entry(const Descriptor& td, OCTETSTRING& os, T& value, const UNIVERSAL_CHARSTRING& coding,
                     const std::function<size_t(Reader&, T&)>& read) {
  if (!is_raw(coding)) TTCN_error("Type %s does not support the requested encoding.", td.name);
  TTCN_EncDec::clear_error();
  TTCN_EncDec_ErrorContext ec("While RAW-decoding type '%s': ", td.name);
  Reader r((const unsigned char*)os, os.lengthof());
  T decoded;
  size_t used = 0;
  try {
    used = read(r, decoded);
  } catch (const Incomplete& e) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INCOMPL_MSG, "%s", e.what.c_str());
    return 2;
  } catch (const Invalid& e) {
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "%s", e.what.c_str());
    return 1;
  }
  value = decoded;
  os = OCTETSTRING(os.lengthof() - (int)used, (const unsigned char*)os + used);
  return 0;
}

}  // namespace kit::binary

#endif
