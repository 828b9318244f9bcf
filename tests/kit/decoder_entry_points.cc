#include "decoder_entry_points.hh"

#include <cstdio>
#include <cstdlib>

namespace decoder_check {

namespace {

struct Module {
  const char* name;
  std::vector<EntryPoint> (*make)();
  SeedTable seeds;
};

// Filled by the modules' units during static initialisation, hence a function-local static.
std::vector<Module>& registered() {
  static std::vector<Module> modules;
  return modules;
}

}  // namespace

ModuleRegistration::ModuleRegistration(const char* module, std::vector<EntryPoint> (*make)(), SeedTable seeds) {
  registered().push_back({module, make, std::move(seeds)});
}

const std::vector<EntryPoint>& landed_entry_points() {
  static const std::vector<EntryPoint> table = [] {
    std::vector<EntryPoint> all;
    for (const Module& m : registered()) {
      std::vector<EntryPoint> entries = m.make();
      const std::string prefix = std::string(m.name) + ".";
      for (const auto& seed : m.seeds) {
        bool found = false;
        for (EntryPoint& e : entries)
          if (e.name == prefix + seed.first) {
            e.seeds = seed.second;
            found = true;
          }
        if (!found) {
          fprintf(stderr, "seeds for %s%s: the module has no such entry point\n", prefix.c_str(), seed.first.c_str());
          abort();
        }
      }
      all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    }
    return all;
  }();
  return table;
}

}  // namespace decoder_check
