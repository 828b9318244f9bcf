/*
 * Hands the same two ASN.1 modules, HNBAP_Types and RUA_Types, to both start-up phases and defines
 * the default codings of the union's alternatives.
 */
#include "Iuh_Types.hh"

#include "HNBAP_Types.hh"
#include "RUA_Types.hh"
#include "kit/hand_written_module.hh"

namespace Iuh__Types {

UNIVERSAL_CHARSTRING Iuh__PDU_hnbap_default_coding(""), Iuh__PDU_rua_default_coding("");

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x49, 0x75, 0x68, 0x5f, 0x54, 0x79, 0x70, 0x65,
                                                0x73, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};

KIT_MODULE_OBJECT("Iuh_Types");

// A module imported later must be listed here and in post_init_module alike.
void pre_init_module() {
  kit::pre_init(module_object, {&HNBAP__Types::module_object, &RUA__Types::module_object});
}

void post_init_module() {
  kit::post_init(module_object, {&HNBAP__Types::module_object, &RUA__Types::module_object});
}

}  // namespace Iuh__Types
