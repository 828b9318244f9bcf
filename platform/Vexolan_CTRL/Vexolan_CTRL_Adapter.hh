// Vexolan_CTRL_Adapter: a component's CTRL client. CTRL_Adapter_CT (ports IPA_CTRL, its
// IPA_CTRL_PT; variable ctrl_ipa_ct, the IPA emulation serving it) is what a test component
// extends to read the gateway's counters with Vexolan_CTRL_Functions.
#ifndef PLATFORM_VEXOLAN_CTRL_VEXOLAN_CTRL_ADAPTER_HH
#define PLATFORM_VEXOLAN_CTRL_VEXOLAN_CTRL_ADAPTER_HH

#include "platform/IPA/IPA_Emulation.hh"

namespace Vexolan__CTRL__Adapter {

using IPA__Emulation::IPA__CTRL__PT;

extern IPA__CTRL__PT CTRL__Adapter__CT_component_IPA__CTRL;
extern COMPONENT CTRL__Adapter__CT_component_ctrl__ipa__ct;

// Runs on CTRL_Adapter_CT: creates the IPA emulation, connects IPA_CTRL to it and has it connect
// to the CTRL interface at host:port.
void f__ipa__ctrl__start__client(const CHARSTRING& host, const INTEGER& port);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Vexolan__CTRL__Adapter

#endif
