// Registers the RANAP__CommonDataTypes entry points with an empty seed table.
#define DECODER_MODULE_NS RANAP__CommonDataTypes
#include "platform/RANAP/RANAP_CommonDataTypes.hh"
#include "module_entry_points.hh"

DECODER_MODULE_SEEDS({})
