// PER of OBJECT IDENTIFIER (X.691 24): the contents octets of its BER encoding (X.690 8.19)
// behind an unconstrained length determinant.
#include "per_builtin.hh"

#include "codec_base/error_context.hh"  // reports with the lazy entries open

#include <string>
#include <vector>

namespace {

// The unconstrained positions of BOOLEAN, OBJECT IDENTIFIER and OCTET STRING share one constraint.
const Per_Constraint unconstrained(false);

size_t subid_octets(uint64_t v) {
  size_t n = 1;
  while (v >>= 7) ++n;
  return n;
}

void put_subid(unsigned char*& p, uint64_t v) {
  size_t n = subid_octets(v);
  for (size_t i = n; i-- > 0;) *p++ = (unsigned char)(((v >> (7 * i)) & 0x7F) | (i ? 0x80 : 0));
}

}  // namespace

const TTCN_PERdescriptor_t BOOLEAN_per_ = {&unconstrained};
const TTCN_PERdescriptor_t OBJID_per_ = {&unconstrained};
const TTCN_PERdescriptor_t OCTETSTRING_per_ = {&unconstrained};
// Copied from the runtime's table when the library loads, which is after the runtime's.
const kit::Descriptor per::OCTETSTRING_descr_ = {::OCTETSTRING_descr_, &OCTETSTRING_per_};

void per_encode(const OBJID& value, const kit::Descriptor&, TTCN_Buffer& buf, int) {
  if (!value.is_bound()) {
    kit::coding_error(TTCN_EncDec::ET_UNBOUND, "Encoding an unbound object identifier value.");
    return;
  }
  int count = value.size_of();
  if (count < 2) {
    kit::coding_error_internal("OBJID must have at least 2 components.");
    return;
  }
  // The first two components share one subidentifier, which only the arcs 0, 1 and 2 allow.
  uint64_t first = value[0], second = value[1];
  if (first > 2 || (first < 2 && second > 39)) {
    kit::coding_error(
        TTCN_EncDec::ET_CONSTRAINT,
        "Encoding an invalid OBJECT IDENTIFIER value (the first two components are %lu and %lu).",
        (unsigned long)first, (unsigned long)second);
    return;
  }
  uint64_t head = first * 40 + second;
  size_t n = subid_octets(head);
  for (int i = 2; i < count; ++i) n += subid_octets(value[i]);
  unsigned char stack[64];
  std::vector<unsigned char> heap;
  unsigned char* contents = n <= sizeof stack ? stack : (heap.resize(n), heap.data());
  unsigned char* p = contents;
  put_subid(p, head);
  for (int i = 2; i < count; ++i) put_subid(p, value[i]);
  per::put_fragmented(buf, contents, n, false);
}

void per_decode(OBJID& value, const kit::Descriptor&, TTCN_Buffer& buf, int) {
  TTCN_Buffer spill;
  size_t n;
  const unsigned char* p = per::get_fragmented(buf, spill, n, false);
  if (n == 0 || (p[n - 1] & 0x80)) {
    kit::coding_error(TTCN_EncDec::ET_INVAL_MSG,
                      "Decoded an invalid OBJECT IDENTIFIER encoding (incomplete subidentifier).");
    return;
  }
  std::vector<OBJID::objid_element> components;
  components.reserve(n + 1);
  uint64_t v = 0;
  bool fresh = true;
  for (size_t i = 0; i < n; ++i) {
    if (fresh && p[i] == 0x80) {
      kit::coding_error(TTCN_EncDec::ET_INVAL_MSG,
                        "Decoded an invalid OBJECT IDENTIFIER encoding (padded subidentifier).");
      return;
    }
    // The first subidentifier may exceed a component by 80 (arc 2); no other may exceed 32 bits.
    if (v >> 33) {
      kit::coding_error(TTCN_EncDec::ET_REPR,
                        "Decoded an OBJECT IDENTIFIER component that does not fit in 32 bits.");
      return;
    }
    v = (v << 7) | (p[i] & 0x7F);
    fresh = !(p[i] & 0x80);
    if (!fresh) continue;
    if (components.empty()) {
      uint64_t arc = v < 40 ? 0 : v < 80 ? 1 : 2;
      components.push_back((OBJID::objid_element)arc);
      v -= 40 * arc;
    }
    if (v > 0xFFFFFFFFu) {
      kit::coding_error(TTCN_EncDec::ET_REPR,
                        "Decoded an OBJECT IDENTIFIER component that does not fit in 32 bits.");
      return;
    }
    components.push_back((OBJID::objid_element)v);
    v = 0;
  }
  value = OBJID((int)components.size(), components.data());
}
