// The frame of a hand-written module unit (the generator writes its own): the module object with
// the version check, and the start-up hooks that bring up the module's imports, register its
// functions and altsteps by name and start its system ports. Each module states only what is its
// own: its name, imports, functions and start-up values.
//
//   KIT_MODULE_OBJECT("M");
//   void pre_init_module() { kit::pre_init(module_object, {&Imported::module_object}, {{"f_x", (genericfunc_t)&f__x}}); }
//   void post_init_module() { kit::post_init(module_object, {&Imported::module_object}); }
#ifndef KIT_HAND_WRITTEN_MODULE_HH
#define KIT_HAND_WRITTEN_MODULE_HH

#include "module_frame.hh"

#include <TTCN3.hh>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <vector>

// The module object of a hand-written module, named `name`, over the unit's `module_checksum`,
// `pre_init_module` and `post_init_module`, and the version check. A module with module
// parameters, components, startable functions or a control part gives the runtime's hooks for
// them (NULL where it has none) in KIT_MODULE_OBJECT_WITH_HOOKS.
#define KIT_MODULE_OBJECT(name) KIT_MODULE_OBJECT_WITH_HOOKS(name, NULL, NULL, NULL, NULL, NULL, NULL)
#define KIT_MODULE_OBJECT_WITH_HOOKS(name, set_param, log_param, init_comp_type, init_system_port, start, control) \
  TTCN_Module module_object(name, __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,         \
                            UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, set_param, NULL, log_param,      \
                            init_comp_type, init_system_port, start, control);                                    \
  KIT_VERSION_CHECKER

namespace kit {

// A function of the module registered by name, where the runtime finds it (a start on another
// component, a reference passed by name); `start` for one that can be started on a component.
struct ModuleFunction {
  const char* name;
  genericfunc_t function;
  genericfunc_t start = NULL;
};

// An altstep registered by name: its instance, its activation and its stand-alone form.
struct ModuleAltstep {
  const char* name;
  genericfunc_t instance, activate, standalone;
};

// A module's pre-initialisation: its imports in the order given, its functions and altsteps by
// name, then its own start-up values (`own`: constants, module parameters' defaults), all with
// errors reported at the module.
inline void pre_init(TTCN_Module& self, std::initializer_list<TTCN_Module*> imports,
                     std::initializer_list<ModuleFunction> functions = {},
                     std::initializer_list<ModuleAltstep> altsteps = {}, void (*own)() = NULL) {
  TTCN_Location current_location(self.get_name(), 0, TTCN_Location::LOCATION_UNKNOWN, self.get_name());
  for (TTCN_Module* import : imports) import->pre_init_module();
  for (const ModuleFunction& f : functions) self.add_function(f.name, f.function, f.start);
  for (const ModuleAltstep& a : altsteps) self.add_altstep(a.name, a.instance, a.activate, a.standalone);
  if (own != NULL) own();
}

// A module's post-initialisation: its imports in the order given, then its own values (`own`:
// templates' default values and the like).
inline void post_init(const TTCN_Module& self, std::initializer_list<TTCN_Module*> imports, void (*own)() = NULL) {
  TTCN_Location current_location(self.get_name(), 0, TTCN_Location::LOCATION_UNKNOWN, self.get_name());
  for (TTCN_Module* import : imports) import->post_init_module();
  if (own != NULL) own();
}

// A port of a component type that the runtime may map to the system.
struct SystemPort {
  const char* component_type;
  const char* port_name;
  PORT& port;
};

// The module's init_comp_type hook over the same table: activates every listed port of the
// component type the runtime names; FALSE for a type with none listed.
inline boolean activate_ports(const std::vector<SystemPort>& ports, const char* component_type) {
  boolean known = FALSE;
  for (const SystemPort& p : ports) {
    if (strcmp(p.component_type, component_type) != 0) continue;
    p.port.activate_port();
    known = TRUE;
  }
  return known;
}

// The module's init_system_port hook: starts the listed port the runtime names; FALSE for any other.
inline boolean start_system_port(const std::vector<SystemPort>& ports, const char* component_type,
                                 const char* port_name) {
  for (const SystemPort& p : ports) {
    if (strcmp(p.component_type, component_type) != 0 || strcmp(p.port_name, port_name) != 0) continue;
    p.port.safe_start();
    return TRUE;
  }
  return FALSE;
}

}  // namespace kit

#endif
