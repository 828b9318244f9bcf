// Registers the HNBAP__PDU__Descriptions entry points, seeding HNBAP__PDU with two separate
// messages.
#define DECODER_MODULE_NS HNBAP__PDU__Descriptions
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"
#include "module_entry_points.hh"

DECODER_MODULE_SEEDS({
    {"HNBAP__PDU", {"20010009000001000e00020000", "000b400a0000010004400300002a"}},
})
