// OER decoding of the runtime's built-in types, kept inside the input. The runtime's decoders
// trust the length determinants they read, so a forged or cut-off length makes them read past
// the end of the buffer; every kind decodes its built-in components through here instead.
#ifndef KIT_OER_HH
#define KIT_OER_HH

#include <TTCN3.hh>

#include <type_traits>

namespace kit {

// The OER length determinant at `p` (`left` octets available): its own size and the length it
// announces; false when the determinant itself is cut off or cannot be held.
bool oer_peek_length(const unsigned char* p, size_t left, size_t& header, size_t& length);

// Reads a length determinant, or the quantity field of a list (an octet count, then the count),
// checked against the input; false (nothing consumed) when it is cut off.
bool oer_read_length(TTCN_Buffer& buf, size_t& length);
bool oer_read_quantity(TTCN_Buffer& buf, size_t& quantity);

// Whether a whole tag (one octet, or the long form ended by an octet without its top bit) is there.
bool oer_tag_complete(const TTCN_Buffer& buf);

// Reports an incomplete message (the runtime's text).
void oer_report_incomplete();

// Whether the component at the read position lies wholly inside the input: a fixed size from
// the descriptor's OER part, or a length determinant and that many octets.
bool oer_component_fits(const TTCN_Typedescriptor_t& td, const TTCN_Buffer& buf, int fixed_octets);

// Whether the integer at the read position is one of no octets (a length determinant of 0),
// which the runtime would read its value for from the octet after it: reported as an invalid
// message and passed over, the value left as it was.
bool oer_empty_integer(TTCN_Buffer& buf);
void oer_report_empty_integer();

// The same for a BIT STRING of variable size whose length determinant is 0: its contents must
// hold at least the octet that counts the unused bits, which the runtime would read from past
// the input.
bool oer_empty_bitstring(TTCN_Buffer& buf);

// Reports an incomplete message and moves to the end of the input, so that whatever follows
// meets the end too instead of reading from the middle of a value.
void oer_cut_off(TTCN_Buffer& buf);

template <class T>
struct is_builtin_oer : std::integral_constant<bool, std::is_same<T, INTEGER>::value || std::is_same<T, BOOLEAN>::value ||
                                                        std::is_same<T, OCTETSTRING>::value ||
                                                        std::is_same<T, BITSTRING>::value ||
                                                        std::is_same<T, OBJID>::value ||
                                                        std::is_same<T, CHARSTRING>::value ||
                                                        std::is_same<T, UNIVERSAL_CHARSTRING>::value ||
                                                        std::is_same<T, FLOAT>::value> {};

// The fixed size of a built-in type's encoding, or -1 when it carries a length determinant.
template <class T>
int oer_fixed_octets(const TTCN_Typedescriptor_t& td) {
  const TTCN_OERdescriptor_t* oer = td.oer;
  if constexpr (std::is_same<T, BOOLEAN>::value) return 1;
  if constexpr (std::is_same<T, INTEGER>::value) return oer && oer->bytes != -1 ? oer->bytes : -1;
  if constexpr (std::is_same<T, OCTETSTRING>::value) return oer && oer->length != -1 ? oer->length : -1;
  if constexpr (std::is_same<T, BITSTRING>::value) return oer && oer->length != -1 ? (oer->length + 7) / 8 : -1;
  return -1;
}

// Decodes one component (a field, an alternative, an element, or a whole value at an entry
// point): the kit's own classes check their input themselves, built-in types are checked here.
template <class T>
void oer_decode_component(T& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, OER_struct& st) {
  if constexpr (is_builtin_oer<T>::value) {
    if (!oer_component_fits(td, buf, oer_fixed_octets<T>(td))) {
      oer_cut_off(buf);
      return;
    }
    if constexpr (std::is_same<T, INTEGER>::value) {
      if (oer_fixed_octets<T>(td) < 0 && oer_empty_integer(buf)) return;
    }
    if constexpr (std::is_same<T, BITSTRING>::value) {
      if (oer_fixed_octets<T>(td) < 0 && oer_empty_bitstring(buf)) return;
    }
    // The runtime's decoders overwrite a value without freeing what it held.
    v.clean_up();
  }
  v.OER_decode(td, buf, st);
}

template <class T>
void oer_decode_component(OPTIONAL<T>& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, OER_struct& st) {
  oer_decode_component(v(), td, buf, st);
}

}  // namespace kit

#endif
