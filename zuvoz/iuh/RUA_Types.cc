// RUA_Types: registers the RUA PDU's codec functions by name (their bodies: RUA_EncDec).
#include "RUA_Types.hh"

#include "kit/per_codec_functions.hh"

namespace RUA__Types {

KIT_PER_CODEC_FUNCTIONS_MODULE("RUA_Types", RUA__PDU__Descriptions::module_object, enc__RUA__PDU,
                               "enc_RUA_PDU", dec__RUA__PDU, "dec_RUA_PDU")

}  // namespace RUA__Types
