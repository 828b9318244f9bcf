// BER checks of the kit that are not templates.
#include "ber.hh"

namespace kit {

namespace {

// The contents of a string TLV. A constructed one is a run of segments, each lying wholly inside
// it (the runtime adds up the lengths it reads and allocates their sum). A primitive bit string
// starts with its count of unused bits: at most 7, and none when no octet of bits follows.
struct StringContents : Base_Type {
  static bool sound(const ASN_BER_TLV_t& tlv, unsigned L_form, bool bits) {
    if (!tlv.isConstructed) {
      if (!bits) return true;
      const size_t n = tlv.V.str.Vlen;
      if (n == 0) return false;
      const unsigned unused = tlv.V.str.Vstr[0];
      return unused <= 7 && (n > 1 || unused == 0);
    }
    const size_t end = tlv.V.str.Vlen;
    size_t V_pos = 0;
    ASN_BER_TLV_t segment;
    while (V_pos < end) {
      if (!BER_decode_constdTLV_next(tlv, V_pos, L_form, segment)) break;
      if (!segment.isComplete || V_pos > end || !sound(segment, L_form, bits)) return false;
    }
    return true;
  }

  // The TLV inside the descriptor's outer tags (an explicit tag wraps the next one); null when a
  // wrapper is not constructed, which the runtime's decoder reports itself.
  static bool inner(const TTCN_Typedescriptor_t& td, const ASN_BER_TLV_t& tlv, unsigned L_form,
                    ASN_BER_TLV_t& inner_tlv) {
    inner_tlv = tlv;
    for (size_t i = 1; td.ber && i < td.ber->n_tags; ++i) {
      if (!inner_tlv.isConstructed) return false;
      size_t V_pos = 0;
      ASN_BER_TLV_t next;
      if (!BER_decode_constdTLV_next(inner_tlv, V_pos, L_form, next)) return false;
      inner_tlv = next;
    }
    return true;
  }
};

}  // namespace

bool BerComponents::string_sound(const TTCN_Typedescriptor_t& td, const ASN_BER_TLV_t& tlv, unsigned L_form,
                                 bool bits) {
  ASN_BER_TLV_t contents;
  if (!StringContents::inner(td, tlv, L_form, contents) || StringContents::sound(contents, L_form, bits)) return true;
  TTCN_EncDec_ErrorContext::error(TTCN_EncDec::ET_INVAL_MSG, bits ? "Invalid BIT STRING contents." : "Invalid OCTET STRING contents.");
  return false;
}

}  // namespace kit
