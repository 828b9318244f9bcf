// Included by a module's unit of entry points, after it defines DECODER_MODULE_NS (the module's
// namespace) and includes the module's header:
//   #define DECODER_MODULE_NS HNBAP__IEs
//   #include "zuvoz/hnbap/HNBAP_IEs.hh"
//   #include "module_entry_points.hh"
//   DECODER_MODULE_SEEDS({{"CriticalityDiagnostics", {"78ffa002000003"}}, ...})
// Every entry point of the module's generated list takes part; the seeds are optional.
// A module whose generated list comes in parts (`<Module>_ENTRY_POINTS_PARTS`) may spread them
// over units: the unit with the seeds defines DECODER_MODULE_LIST as its part's list
// (`PFCP__Types_ENTRY_POINTS_1`) before it includes this header, and each other unit
// (PFCP_Types_2_entry_points.cc) says DECODER_MODULE_PART(PFCP__Types_ENTRY_POINTS_2) and so on.
#ifndef TESTS_KIT_ENTRY_POINTS_MODULE_ENTRY_POINTS_HH
#define TESTS_KIT_ENTRY_POINTS_MODULE_ENTRY_POINTS_HH

#include "../decoder_entry_points.hh"

#define DECODER_CAT_(a, b) a##b
#define DECODER_CAT(a, b) DECODER_CAT_(a, b)
#define DECODER_STR_(a) #a
#define DECODER_STR(a) DECODER_STR_(a)

#define DECODER_MODULE_ENTRY(name, cls)                                                            \
  decoder_check::entry_point(DECODER_STR(DECODER_MODULE_NS) "." #name, &DECODER_MODULE_NS::name##_encoder, \
                             &DECODER_MODULE_NS::name##_decoder),

#ifndef DECODER_MODULE_LIST
#define DECODER_MODULE_LIST DECODER_CAT(DECODER_MODULE_NS, _ENTRY_POINTS)
#endif

#define DECODER_MODULE_SEEDS(...)                                                                  \
  namespace {                                                                                      \
  const decoder_check::ModuleRegistration module_registration(                                     \
      DECODER_STR(DECODER_MODULE_NS),                                                              \
      [] { return std::vector<decoder_check::EntryPoint>{DECODER_MODULE_LIST(DECODER_MODULE_ENTRY)}; }, \
      decoder_check::SeedTable __VA_ARGS__);                                                       \
  }

#define DECODER_MODULE_PART(list)                                                                  \
  namespace {                                                                                      \
  const decoder_check::ModulePart module_part(                                                     \
      DECODER_STR(DECODER_MODULE_NS),                                                              \
      [] { return std::vector<decoder_check::EntryPoint>{list(DECODER_MODULE_ENTRY)}; });          \
  }

#endif
