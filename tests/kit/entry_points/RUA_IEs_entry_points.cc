// Registers the RUA__IEs entry points with seeds for three types.
#define DECODER_MODULE_NS RUA__IEs
#include "zuvoz/rua/RUA_IEs.hh"
#include "module_entry_points.hh"

// In RANAP__Message, 8080 is PER's two-octet form of length 128, matching the 256 hex digits after
// it.
DECODER_MODULE_SEEDS({
    {"IntraDomainNasNodeSelector", {"2fff", "1d55", "3e1f"}},
    {"CriticalityDiagnostics", {"7801600200000344000408ffff40", "1400000009400" "10f"}},
    {"RANAP__Message", {"8080" + std::string(256, 'a')}},
})
