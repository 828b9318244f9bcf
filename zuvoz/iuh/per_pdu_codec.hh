// The PER codec functions of the HNBAP and RUA PDUs (enc_/dec_HNBAP_PDU, enc_/dec_RUA_PDU):
// one rule for both, the PDU's own coder with its descriptor in aligned PER.
#ifndef ZUVOZ_IUH_PER_PDU_CODEC_HH
#define ZUVOZ_IUH_PER_PDU_CODEC_HH

#include "kit/descriptor.hh"

#include <TTCN3.hh>

namespace iuh_codec {

// The PER option value of the aligned variant.
constexpr int ALIGNED_PER = 1;

// The PDU's octets; an error the runtime's error behaviour lets pass leaves what was written.
template <class Pdu>
OCTETSTRING per_encode(const Pdu& pdu, const kit::Descriptor& td) {
  TTCN_Buffer buf;
  pdu.encode(td, buf, TTCN_EncDec::CT_PER, ALIGNED_PER);
  return OCTETSTRING(buf.get_len(), buf.get_data());
}

// The PDU at the start of `octets` (octets after it are not looked at). Input that ends early
// is an incomplete message, reported through the runtime's error behaviour like every other
// decoding error.
template <class Pdu>
Pdu per_decode(const OCTETSTRING& octets, const kit::Descriptor& td) {
  Pdu pdu;
  TTCN_Buffer buf;
  buf.put_os(octets);
  pdu.decode(td, buf, TTCN_EncDec::CT_PER, ALIGNED_PER);
  return pdu;
}

}  // namespace iuh_codec

#endif
