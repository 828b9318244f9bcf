// RAN_Adapter: one emulated CN link as its user sees it. f_ran_adapter_init creates the link's
// emulation component (RAN_Emulation) and gives it the link's configuration, options and id;
// f_ran_adapter_start brings the link up (M3UA to the STP, the RANAP Reset); f_ran_adapter_cleanup
// takes it down again (its connections released, its ASP down, the component gone). The data
// types are the module's table (RAN_Adapter.types).
#ifndef PLATFORM_RAN_RAN_ADAPTER_HH
#define PLATFORM_RAN_RAN_ADAPTER_HH

#include "platform/RAN/RAN_Adapter_types.hh"
#include "platform/RAN/RAN_Emulation.hh"

namespace RAN__Adapter {

// The link's own particulars for the emulation, from its configuration.
RAN__Emulation::RAN__Link f__ran__link(const RAN__Configuration& cfg);

void f__ran__adapter__init(RAN__Adapter& ba, const RAN__Configuration& cfg, const CHARSTRING& id,
                           const RAN__Emulation::RanOps_template& ops);
void f__ran__adapter__start(RAN__Adapter& ba);
void f__ran__adapter__cleanup(RAN__Adapter& ba);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace RAN__Adapter

#endif
