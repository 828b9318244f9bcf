// RUA_EncDec: the bodies of RUA_Types' codec functions.
#include "RUA_Types.hh"
#include "kit/per_codec_functions.hh"

namespace RUA__Types {

OCTETSTRING enc__RUA__PDU(const RUA__PDU& pdu) {
  return kit::per_encode(pdu, RUA__PDU__Descriptions::RUA__PDU_descr_);
}

RUA__PDU dec__RUA__PDU(const OCTETSTRING& stream) {
  return kit::per_decode<RUA__PDU>(stream, RUA__PDU__Descriptions::RUA__PDU_descr_);
}

}  // namespace RUA__Types

namespace RUA__EncDec {

// A unit without definitions of its own: registered by name only.
TTCN_Module module_object("RUA_EncDec", __DATE__, __TIME__);

}  // namespace RUA__EncDec
