// RANAP_Types: the codec functions (see the header).
#include "platform/RANAP/RANAP_Types.hh"

#include "kit/per_codec_functions.hh"

namespace RANAP__Types {

using RANAP__PDU__Descriptions::RANAP__PDU_descr_;

// Encoding and decoding name the same descriptor, RANAP__PDU_descr_, so both directions follow one
// set of coding rules. A change of descriptor has to be made in both functions, or they no longer
// match.
OCTETSTRING enc__RANAP__PDU(const RANAP__PDU& pdu) { return kit::per_encode(pdu, RANAP__PDU_descr_); }

RANAP__PDU dec__RANAP__PDU(const OCTETSTRING& stream) { return kit::per_decode<RANAP__PDU>(stream, RANAP__PDU_descr_); }

KIT_PER_CODEC_FUNCTIONS_MODULE("RANAP_Types", RANAP__PDU__Descriptions::module_object, enc__RANAP__PDU,
                               "enc_RANAP_PDU", dec__RANAP__PDU, "dec_RANAP_PDU")

}  // namespace RANAP__Types
