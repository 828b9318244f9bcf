// RUA_Types: the PER codec functions of the RUA PDU, declared here and registered by name;
// their bodies are the unit RUA_EncDec (its own library).
#ifndef ZUVOZ_IUH_RUA_TYPES_HH
#define ZUVOZ_IUH_RUA_TYPES_HH

#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

namespace RUA__Types {

using RUA__PDU__Descriptions::RUA__PDU;

// The PDU in aligned PER.
OCTETSTRING enc__RUA__PDU(const RUA__PDU& pdu);
// The PDU at the start of the octets; decoding errors go through the runtime's error behaviour.
RUA__PDU dec__RUA__PDU(const OCTETSTRING& stream);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RUA__Types

#endif
