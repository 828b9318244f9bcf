// RANAP_Types: the RANAP codec functions, enc_RANAP_PDU and dec_RANAP_PDU, as the HNBAP and RUA
// ones are: aligned PER through the PDU's own coder (option 1), no error of their own, no log;
// decoding reads one PDU from the start of the octets and ignores what follows it. Both are
// registered with the runtime under their TTCN-3 names.
#ifndef PLATFORM_RANAP_RANAP_TYPES_HH
#define PLATFORM_RANAP_RANAP_TYPES_HH

#include "platform/RANAP/RANAP_PDU_Descriptions.hh"

namespace RANAP__Types {

using RANAP__PDU__Descriptions::RANAP__PDU;

OCTETSTRING enc__RANAP__PDU(const RANAP__PDU& pdu);
RANAP__PDU dec__RANAP__PDU(const OCTETSTRING& stream);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RANAP__Types

#endif
