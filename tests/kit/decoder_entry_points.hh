// Every decoder entry point of the landed modules, with its encoder: what the decoder robustness
// test and the decoder fuzz target feed octets to. Each module's generated header lists its entry
// points (`<Module>_ENTRY_POINTS`): a new type joins by itself, a new module is one line in
// decoder_entry_points.cc.
#ifndef TESTS_KIT_DECODER_ENTRY_POINTS_HH
#define TESTS_KIT_DECODER_ENTRY_POINTS_HH

#include "decoder_check.hh"

#include <vector>

namespace decoder_check {

// Built on first use (the runtime must be up): the entry points in module order.
const std::vector<EntryPoint>& landed_entry_points();

// The RUA message modules' entry points, compiled in a unit of their own
// (decoder_entry_points_rua.cc): one unit holding every module's checks outgrows the
// compiler's memory.
std::vector<EntryPoint> rua_message_entry_points();

}  // namespace decoder_check

#endif
