/*
 * Gathers registrations made by static objects into one table of decoder entry points. Registering
 * only stores names, list functions and seeds; the first call to landed_entry_points runs the
 * functions, joins the parts to their module and attaches the seeds. The table is then kept, so
 * later registrations do not show in it.
 */
#include "decoder_entry_points.hh"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace decoder_check {

namespace {

struct Module {
  const char* name;
  std::vector<EntryPoint> (*make)();
  SeedTable seeds;
};

// Filled by the modules' units during static initialisation, hence function-local statics.
std::vector<Module>& registered() {
  static std::vector<Module> modules;
  return modules;
}
std::vector<std::pair<const char*, std::vector<EntryPoint> (*)()>>& parts() {
  static std::vector<std::pair<const char*, std::vector<EntryPoint> (*)()>> registered_parts;
  return registered_parts;
}

}  // namespace

ModuleRegistration::ModuleRegistration(const char* module, std::vector<EntryPoint> (*make)(), SeedTable seeds) {
  registered().push_back({module, make, std::move(seeds)});
}

// Parts are joined by module name at first use, so a part may register before or after its module.
ModulePart::ModulePart(const char* module, std::vector<EntryPoint> (*make)()) { parts().emplace_back(module, make); }

const std::vector<EntryPoint>& landed_entry_points() {
  static const std::vector<EntryPoint> table = [] {
    std::vector<EntryPoint> all;
    for (const Module& m : registered()) {
      std::vector<EntryPoint> entries = m.make();
      for (const auto& part : parts()) {
        if (strcmp(part.first, m.name) != 0) continue;
        std::vector<EntryPoint> more = part.second();
        entries.insert(entries.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
      }
      // Seeds are attached after the parts are joined, so a seed can name an entry point from any
      // part: seed "X" of module "M" looks for "M.X".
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
