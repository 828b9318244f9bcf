// The octet forms of TS 24.007 (11.2) that the layer 3 messages of TS 24.008 are made of, written
// once for every module that writes such messages: a value of whole octets (V), two half-octet
// values in one octet, a value behind its length octet (LV), an element identifier before it
// (TV, TLV), and the checks of a value's fields against their widths.
//
// The modules' messages are plain records of the type tables; each module's hand-written unit
// walks its records in the message's order with these forms. A value that its field cannot hold
// (an unbound or omitted mandatory field, a number beyond its bits, octets of the wrong count, a
// length beyond one octet) is a dynamic test-case error that names the field: the message is
// never sent half right.
#ifndef KIT_L3_WRITER_HH
#define KIT_L3_WRITER_HH

#include <TTCN3.hh>

#include <string>

namespace kit {
namespace l3 {

// A number of `field` that must lie in [low, high].
inline int number(const INTEGER& v, int low, int high, const char* field) {
  if (!v.is_bound()) TTCN_error("Encoding a layer 3 message: %s is an unbound integer value.", field);
  if (!v.is_native() || (int)v < low || (int)v > high) {
    TTCN_Logger::begin_event_log2str();
    v.log();
    TTCN_error("Encoding a layer 3 message: %s is %s, outside %d..%d.", field,
               (const char*)TTCN_Logger::end_event_log2str(), low, high);
  }
  return (int)v;
}

inline bool flag(const BOOLEAN& v, const char* field) {
  if (!v.is_bound()) TTCN_error("Encoding a layer 3 message: %s is an unbound boolean value.", field);
  return (bool)v;
}

// The number of an enumerated value (a kit::Enumerated), which must be one of its items.
template <class E>
int item(const E& v, const char* field) {
  if (!v.is_bound()) TTCN_error("Encoding a layer 3 message: %s is an unbound enumerated value.", field);
  const int n = (int)v.as_int();
  if (!E::is_valid_enum(n)) TTCN_error("Encoding a layer 3 message: %s holds no item of its type.", field);
  return n;
}

// The octets of `field`, of which there must be from `low` to `high`.
inline const OCTETSTRING& octets(const OCTETSTRING& v, int low, int high, const char* field) {
  if (!v.is_bound()) TTCN_error("Encoding a layer 3 message: %s is an unbound octetstring value.", field);
  if (v.lengthof() < low || v.lengthof() > high)
    TTCN_error("Encoding a layer 3 message: %s has %d octets, not %d to %d.", field, v.lengthof(), low, high);
  return v;
}

// An optional field's value: present, or nothing to write.
template <class T>
const T* present(const OPTIONAL<T>& v) {
  return v.ispresent() ? &(const T&)v : nullptr;
}

class Writer {
 public:
  void octet(int v) { out_ += (char)(unsigned char)v; }
  // Two half-octet values in one octet: the first in bits 4-1, the second in bits 8-5.
  void halves(int low, int high) { octet((high & 0x0f) << 4 | (low & 0x0f)); }
  void value(const OCTETSTRING& v) { out_.append((const char*)(const unsigned char*)v, v.lengthof()); }
  void value(const OCTETSTRING& v, int n, const char* field) { value(octets(v, n, n, field)); }

  // LV: `body` writes the value; the octet before it gets the value's length.
  template <class Body>
  void lv(const char* field, Body&& body) {
    const std::size_t at = out_.size();
    octet(0);
    body();
    const std::size_t n = out_.size() - at - 1;
    if (n > 255) TTCN_error("Encoding a layer 3 message: %s has %zu octets, more than its length holds.", field, n);
    out_[at] = (char)(unsigned char)n;
  }
  // TLV: the element identifier, then LV.
  template <class Body>
  void tlv(int iei, const char* field, Body&& body) {
    octet(iei);
    lv(field, body);
  }

  OCTETSTRING result() const { return OCTETSTRING((int)out_.size(), (const unsigned char*)out_.data()); }

 private:
  std::string out_;
};

}  // namespace l3
}  // namespace kit

#endif
