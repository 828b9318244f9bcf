// Every decoder entry point of the landed modules, with its encoder: what the decoder robustness
// test and the decoder fuzz target feed octets to. Each module's generated header lists its entry
// points (`<Module>_ENTRY_POINTS`), so a new type joins by itself; a module has a small unit of
// its own in entry_points/ (its list and its seeds) and a line in entry_points/modules.cmake.
// One unit per module keeps each compilation small: the check is instantiated for every type.
#ifndef TESTS_KIT_DECODER_ENTRY_POINTS_HH
#define TESTS_KIT_DECODER_ENTRY_POINTS_HH

#include "decoder_check.hh"

#include <map>
#include <string>
#include <vector>

namespace decoder_check {

// Good encodings (hex) by entry point name within the module, for the entry points where random
// octets seldom make one: a whole value with every part present, a RAW IE behind its header,
// inputs that once broke a decoder.
using SeedTable = std::map<std::string, std::vector<std::string>>;

// A module's unit registers its entry points, made on first use (the runtime must be up by then).
struct ModuleRegistration {
  ModuleRegistration(const char* module, std::vector<EntryPoint> (*make)(), SeedTable seeds);
};
// A module of many entry points has them checked in several units: the one with the seeds
// registers the module with the first part of its list, each other unit a later part.
struct ModulePart {
  ModulePart(const char* module, std::vector<EntryPoint> (*make)());
};

// Built on first use: the entry points of every registered module, modules in link order. A seed
// that names no entry point of its module ends the program with a message: it would test nothing.
const std::vector<EntryPoint>& landed_entry_points();

// The RUA message modules' entry points, compiled in a unit of their own
// (decoder_entry_points_rua.cc): one unit holding every module's checks outgrows the
// compiler's memory.
std::vector<EntryPoint> rua_message_entry_points();

}  // namespace decoder_check

#endif
