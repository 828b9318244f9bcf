// Registers the RANAP__IEs entry points with one seed, for LAI.
#define DECODER_MODULE_NS RANAP__IEs
#include "platform/RANAP/RANAP_IEs.hh"
#include "module_entry_points.hh"

DECODER_MODULE_SEEDS({
    {"LAI", {"8062f210abcd000000ca4002002a"}},
})
