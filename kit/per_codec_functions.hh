// The aligned-PER codec functions of a PDU (enc_HNBAP_PDU/dec_HNBAP_PDU, enc_RUA_PDU/dec_RUA_PDU,
// enc_RANAP_PDU/dec_RANAP_PDU): one rule for all, the PDU's own coder with its descriptor; and the
// frame of the module that registers them by name.
#ifndef KIT_PER_CODEC_FUNCTIONS_HH
#define KIT_PER_CODEC_FUNCTIONS_HH

#include "codec_base/descriptor.hh"
#include "module_frame.hh"

#include <TTCN3.hh>

#include <climits>

namespace kit {

// The PER option value of the aligned variant.
constexpr int ALIGNED_PER = 1;

// The PDU's octets; an error the runtime's error behaviour lets pass leaves what was written.
template <class Pdu>
OCTETSTRING per_encode(const Pdu& pdu, const Descriptor& td) {
  TTCN_Buffer buf;
  pdu.encode(td, buf, TTCN_EncDec::CT_PER, ALIGNED_PER);
  return OCTETSTRING(buf.get_len(), buf.get_data());
}

// The PDU at the start of `octets` (octets after it are not looked at). Input that ends early
// is an incomplete message, reported through the runtime's error behaviour like every other
// decoding error.
template <class Pdu>
Pdu per_decode(const OCTETSTRING& octets, const Descriptor& td) {
  Pdu pdu;
  TTCN_Buffer buf;
  buf.put_os(octets);
  pdu.decode(td, buf, TTCN_EncDec::CT_PER, ALIGNED_PER);
  return pdu;
}

}  // namespace kit

// The module object and start-up of a module whose content is the two codec functions of a PDU:
// its pre-initialisation initialises the PDU's module and registers both functions by their
// TTCN-3 names. Expanded inside the module's namespace, which declares `module_object`,
// `pre_init_module` and `post_init_module`.
#define KIT_PER_CODEC_FUNCTIONS_MODULE(module_name, pdu_module, encoder, encoder_name, decoder, decoder_name)  \
  TTCN_Module module_object(module_name, __DATE__, __TIME__, NULL, pre_init_module, NULL, 0, UINT_MAX, UINT_MAX, \
                            UINT_MAX, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);         \
  KIT_VERSION_CHECKER;                                                                                       \
  void pre_init_module() {                                                                                   \
    TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_UNKNOWN, module_name);           \
    pdu_module.pre_init_module();                                                                            \
    module_object.add_function(encoder_name, (genericfunc_t)&encoder, NULL);                                 \
    module_object.add_function(decoder_name, (genericfunc_t)&decoder, NULL);                                 \
  }                                                                                                          \
  void post_init_module() {}

#endif
