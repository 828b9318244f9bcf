// What a hand-written template module declares beside its templates: a module-level object with
// the read-only reference its callers name (a parameter's default value
// `<template>_<parameter>_defval`, a constant), and the location a template's call reports.
#ifndef KIT_MODULE_VALUE_HH
#define KIT_MODULE_VALUE_HH

#include <TTCN3.hh>

// `kind` (template_, const_) prefixes the object itself, which the unit fills at its start-up.
#define KIT_MODULE_VALUE(kind, type, name) \
  namespace {                              \
  type kind##name;                         \
  }                                        \
  const type& name = kind##name;

namespace kit {

// A template's call, reported to the runtime's location tracking.
struct TemplateLocation : TTCN_Location {
  TemplateLocation(const char* module, const char* name) : TTCN_Location(module, 0, LOCATION_TEMPLATE, name) {}
};

}  // namespace kit

#endif
