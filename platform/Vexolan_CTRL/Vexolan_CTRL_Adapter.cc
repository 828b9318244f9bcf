/*
 * Gives a test component its CTRL client: the port and the reference to the emulation component
 * that serves it. The runtime's hooks set both up when a component of this type is initialised;
 * f__ipa__ctrl__start__client then creates the emulation, connects the port and starts the client,
 * and must run before the port is used.
 */
#include "Vexolan_CTRL_Adapter.hh"

#include "kit/hand_written_module.hh"

namespace Vexolan__CTRL__Adapter {

static const char module_name[] = "Vexolan_CTRL_Adapter";
static const unsigned char module_checksum[] = {0x56, 0x65, 0x78, 0x6f, 0x6c, 0x61, 0x6e, 0x5f,
                                                0x43, 0x54, 0x52, 0x4c, 0x5f, 0x41, 0x00, 0x01};

IPA__CTRL__PT CTRL__Adapter__CT_component_IPA__CTRL("IPA_CTRL");
COMPONENT CTRL__Adapter__CT_component_ctrl__ipa__ct;

void f__ipa__ctrl__start__client(const CHARSTRING& host, const INTEGER& port) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ipa_ctrl_start_client");
  const COMPONENT emu(TTCN_Runtime::create_component("IPA_Emulation", "IPA_Emulation_CT", "IPA-CTRL-CLI-IPA", NULL, FALSE));
  CTRL__Adapter__CT_component_ctrl__ipa__ct = emu;
  // Connected before the emulation's behaviour starts, so that its first message already finds
  // this port.
  TTCN_Runtime::connect_port(self, "IPA_CTRL", emu, "IPA_CTRL_PORT");
  IPA__Emulation::start_main__client(emu, host, port);
}

static boolean init_comp_type(const char* component_type, boolean) {
  // FALSE tells the runtime that the component type belongs to another module.
  if (strcmp(component_type, "CTRL_Adapter_CT") != 0) return FALSE;
  CTRL__Adapter__CT_component_IPA__CTRL.activate_port();
  // The reference stays unbound until f__ipa__ctrl__start__client stores the new emulation in it.
  CTRL__Adapter__CT_component_ctrl__ipa__ct.clean_up();
  return TRUE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"CTRL_Adapter_CT", "IPA_CTRL", CTRL__Adapter__CT_component_IPA__CTRL}},
                                component_type, port_name);
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, init_system_port, NULL, NULL);

void pre_init_module() {
  kit::pre_init(module_object, {&IPA__Emulation::module_object},
                {{"f_ipa_ctrl_start_client", (genericfunc_t)&f__ipa__ctrl__start__client}});
}

void post_init_module() { kit::post_init(module_object, {&IPA__Emulation::module_object}); }

}  // namespace Vexolan__CTRL__Adapter
