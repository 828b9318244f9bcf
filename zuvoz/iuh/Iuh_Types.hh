// Iuh_Types: the union Iuh_PDU (from the module's table) and the module's start-up, which brings
// up the two codec modules.
#ifndef ZUVOZ_IUH_IUH_TYPES_HH
#define ZUVOZ_IUH_IUH_TYPES_HH

#include "zuvoz/iuh/Iuh_Types_types.hh"

namespace Iuh__Types {

// The default codings of the two ASN.1 alternatives: none (empty).
extern UNIVERSAL_CHARSTRING Iuh__PDU_hnbap_default_coding, Iuh__PDU_rua_default_coding;

}  // namespace Iuh__Types

#endif
