// Registers the encoder and decoder of each entry in the generated HNBAP__IEs list, with sample
// encodings keyed by entry name. The namespace macro supplies the list's name, the function
// addresses and the registered prefix.
#define DECODER_MODULE_NS HNBAP__IEs
#include "zuvoz/hnbap/HNBAP_IEs.hh"
#include "module_entry_points.hh"

// Adjacent literals join into one seed and commas start another: CriticalityDiagnostics has three,
// the last being the forged OER bitmap of later_release_test.cc.
DECODER_MODULE_SEEDS({
    {"CriticalityDiagnostics__IE__List_0", {"00000340"}},
    {"CriticalityDiagnostics__IE__List", {"0020000140"}},
    {"CriticalityDiagnostics_iEsCriticalityDiagnostics", {"0020000140"}},
    {"CriticalityDiagnostics", {"78ffa002000003" "48ffff04010240", "c00103800201020180", "f04f1540010200"}},
    {"TransportInfo", {"13e020010db8000000000000000000000001c0a800015801020304", "43e00a00000100deadbeef0000000740010f"}},
    {"RABList", {"002940f80a00000100deadbeef0000a0ab80"}},
    {"NeighbourInfoRequestList", {"100062f21000000010" "0062f21000000020" "0062f210fffffff0"}},
    {"ConfigurationInformation", {"1bfeb4b4b4a1000a00000100c0a80001", "46c0"}},
    // A component whose length runs past the value holding it (once read past its end).
    {"NeighbourInfoRequestItem_hnb__RNL__Identity", {"a010a00ea08ca007a205800306fa00810100"}},
    {"NeighbourInfoList", {"0000" "62f21012345670" "10000a000001"}},
})
