// HNBAP_Types: registers the HNBAP PDU's codec functions by name (their bodies: HNBAP_EncDec).
#include "HNBAP_Types.hh"

#include "kit/per_codec_functions.hh"

namespace HNBAP__Types {

KIT_PER_CODEC_FUNCTIONS_MODULE("HNBAP_Types", HNBAP__PDU__Descriptions::module_object, enc__HNBAP__PDU,
                               "enc_HNBAP_PDU", dec__HNBAP__PDU, "dec_HNBAP_PDU")

}  // namespace HNBAP__Types
