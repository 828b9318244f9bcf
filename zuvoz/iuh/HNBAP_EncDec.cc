// HNBAP_EncDec: the bodies of HNBAP_Types' codec functions.
#include "HNBAP_Types.hh"
#include "kit/per_codec_functions.hh"

namespace HNBAP__Types {

OCTETSTRING enc__HNBAP__PDU(const HNBAP__PDU& pdu) {
  return kit::per_encode(pdu, HNBAP__PDU__Descriptions::HNBAP__PDU_descr_);
}

HNBAP__PDU dec__HNBAP__PDU(const OCTETSTRING& stream) {
  return kit::per_decode<HNBAP__PDU>(stream, HNBAP__PDU__Descriptions::HNBAP__PDU_descr_);
}

}  // namespace HNBAP__Types

namespace HNBAP__EncDec {

// A unit without definitions of its own: registered by name only.
TTCN_Module module_object("HNBAP_EncDec", __DATE__, __TIME__);

}  // namespace HNBAP__EncDec
