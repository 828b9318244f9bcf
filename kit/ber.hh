// BER decoding of the components of a constructed value, kept inside the value. The runtime's
// component walk trusts the lengths it has read; once a cut-off or forged length has been
// reported (and the error behaviour lets decoding go on) it would walk past the end of the
// input, so every kind steps through its components here.
#ifndef KIT_BER_HH
#define KIT_BER_HH

#include <TTCN3.hh>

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
};

// BER decoding of a whole value from the input: the runtime's steps, except that a TLV cut off by
// the end of the input, once reported as incomplete (the error behaviour may let decoding go on),
// is not decoded: its value would be read past the end. Every kind and the built-in types at an
// entry point decode through here.
struct BerWhole : Base_Type {
  template <class T>
  static void decode(T& v, const TTCN_Typedescriptor_t& td, TTCN_Buffer& buf, unsigned L_form) {
    TTCN_EncDec_ErrorContext ec("While BER-decoding type '%s': ", td.name);
    ASN_BER_TLV_t tlv;
    BER_decode_str2TLV(buf, tlv, L_form);
    if (!tlv.isComplete) return;
    v.BER_decode_TLV(td, tlv, L_form);
    buf.increase_pos(tlv.get_len());
  }
};

}  // namespace kit

#endif
