// HNBAP_Types: the PER codec functions of the HNBAP PDU, declared here and registered by name;
// their bodies are the unit HNBAP_EncDec (its own library).
#ifndef ZUVOZ_IUH_HNBAP_TYPES_HH
#define ZUVOZ_IUH_HNBAP_TYPES_HH

#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"

namespace HNBAP__Types {

using HNBAP__PDU__Descriptions::HNBAP__PDU;

// The PDU in aligned PER.
OCTETSTRING enc__HNBAP__PDU(const HNBAP__PDU& pdu);
// The PDU at the start of the octets; decoding errors go through the runtime's error behaviour.
HNBAP__PDU dec__HNBAP__PDU(const OCTETSTRING& stream);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace HNBAP__Types

#endif
