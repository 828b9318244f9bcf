// BER decoding of the components of a constructed value, kept inside the value. The runtime's
// component walk trusts the lengths it has read; once a cut-off or forged length has been
// reported (and the error behaviour lets decoding go on) it would walk past the end of the
// input, so every kind steps through its components here.
#ifndef KIT_BER_HH
#define KIT_BER_HH

#include <TTCN3.hh>

#include <type_traits>

namespace kit {

struct BerComponents : Base_Type {
  // The next component TLV of `parent` at V_pos: false at the end, and false after reporting an
  // incomplete message when the component does not lie wholly inside its parent.
  static boolean next(const ASN_BER_TLV_t& parent, size_t& V_pos, unsigned L_form, ASN_BER_TLV_t& component) {
    const size_t end = parent.V.str.Vlen;
    if (V_pos > end) return FALSE;
    if (!Base_Type::BER_decode_constdTLV_next(parent, V_pos, L_form, component)) return FALSE;
    if (!component.isComplete || V_pos > end) {
      TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INCOMPL_MSG, "Invalid or incomplete message was received.");
      V_pos = end;
      return FALSE;
    }
    return TRUE;
  }

  // Whether the contents of `inner` (a TLV read from the contents of `outer`, or `outer`
  // itself) end inside the contents of `outer`.
  static bool within(const ASN_BER_TLV_t& inner, const ASN_BER_TLV_t& outer) {
    if (&inner == &outer || inner.V_tlvs_selected || outer.V_tlvs_selected) return true;
    const unsigned char* end = outer.V.str.Vstr + outer.V.str.Vlen;
    return inner.V.str.Vstr >= outer.V.str.Vstr && inner.V.str.Vlen <= (size_t)(end - inner.V.str.Vstr);
  }

  // The runtime's string decoders trust the contents they are given: a constructed string's
  // segment lengths (added up and allocated) and a bit string's count of unused bits in its
  // first contents octet (more than the contents hold makes it allocate and read far beyond the
  // input). Whether the contents of a string's TLV (under the descriptor's tags) are sound;
  // reports an invalid message when they are not.
  static bool string_sound(const TTCN_Typedescriptor_t& td, const ASN_BER_TLV_t& tlv, unsigned L_form, bool bits);

  // A whole value at an entry point, as the coding dispatch decodes one: a TLV from the buffer,
  // decoded when it is complete, the buffer then past it.
  template <class T>
  static void decode_whole(T& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, unsigned L_form);
};

// BER decoding of one component (a field, an alternative, an element, a whole value): a TLV cut
// off by the end of what holds it (its length reported as too big) is not decoded, since every
// decoder would read its value past that end; a string is checked first and stays unbound when
// its contents are unsound.
template <class T>
struct is_ber_string : std::bool_constant<std::is_same<T, BITSTRING>::value || std::is_same<T, OCTETSTRING>::value> {};

template <class T>
boolean ber_decode_value(T& v, const TTCN_Typedescriptor_t& td, const ASN_BER_TLV_t& tlv, unsigned L_form) {
  if (!tlv.isComplete) return FALSE;
  if constexpr (is_ber_string<T>::value)
    if (!BerComponents::string_sound(td, tlv, L_form, std::is_same<T, BITSTRING>::value)) return FALSE;
  return v.BER_decode_TLV(td, tlv, L_form);
}

// An optional component: only a TLV that is the component's own is checked.
template <class T>
boolean ber_decode_value(OPTIONAL<T>& v, const TTCN_Typedescriptor_t& td, const ASN_BER_TLV_t& tlv, unsigned L_form) {
  if (!tlv.isComplete) return FALSE;
  if constexpr (is_ber_string<T>::value)
    if (Base_Type::BER_decode_isMyMsg(td, tlv) &&
        !BerComponents::string_sound(td, tlv, L_form, std::is_same<T, BITSTRING>::value))
      return FALSE;
  return v.BER_decode_TLV(td, tlv, L_form);
}

template <class T>
void BerComponents::decode_whole(T& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, unsigned L_form) {
  TTCN_EncDec_ErrorContext ec("While BER-decoding type '%s': ", td.name);
  ASN_BER_TLV_t tlv;
  Base_Type::BER_decode_str2TLV(buf, tlv, L_form);
  // A TLV cut off by the end of the input has been reported; decoding it would read past the end.
  if (!tlv.isComplete) return;
  // A TLV that is no value of the type (another tag, an explicit tag around nothing) leaves the
  // value unbound: unless its decoder has said why, it is reported, so that no decoding answers
  // success for it. Reported or not, a whole TLV is consumed, as the runtime's own decoding does
  // (a CHOICE tag that names no alternative too), so that a caller can go on after it.
  const TTCN_EncDec::error_type_t before = TTCN_EncDec::get_last_error_type();
  if (!ber_decode_value(v, td, tlv, L_form) && TTCN_EncDec::get_last_error_type() == before)
    TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, "The received TLV is no value of type %s.", td.name);
  buf.increase_pos(tlv.get_len());
}


}  // namespace kit

#endif
