// What a program outside a module reaches through that module's header alone: one object of
// each sort the header declares (its module object, a descriptor, a default-coding name, a
// constant, a coder entry point). Each reach_*.cc includes one module header and nothing else
// of the project, so it fails to compile when the header leaves one of them undeclared.
#ifndef TESTS_MODULE_HEADERS_MODULE_REACH_HH
#define TESTS_MODULE_HEADERS_MODULE_REACH_HH

#include <TTCN3.hh>

struct ModuleReach {
  const char* module_name;                    // the name it registers under
  TTCN_Module* module_object;
  const TTCN_Typedescriptor_t* descriptor;    // null: the module declares none
  const UNIVERSAL_CHARSTRING* default_coding;  // null: the module declares none
  const INTEGER* constant;                     // null: the module declares none
  OCTETSTRING (*encode)();                     // one value through an encoder entry point; null: none
};

ModuleReach reach_hnbap_commondatatypes();
ModuleReach reach_rua_commondatatypes();
ModuleReach reach_hnbap_constants();
ModuleReach reach_rua_constants();
ModuleReach reach_hnbap_containers();
ModuleReach reach_rua_containers();
ModuleReach reach_hnbap_ies();
ModuleReach reach_hnbap_pdu_contents();
ModuleReach reach_rua_pdu_contents();
ModuleReach reach_rua_pdu_descriptions();
ModuleReach reach_hnbap_pdu_descriptions();
ModuleReach reach_general_types();
ModuleReach reach_pfcp_types();
ModuleReach reach_pfcp_types_part_1();
ModuleReach reach_ranap_commondatatypes();
ModuleReach reach_rua_emulation();
ModuleReach reach_ranap_constants();
ModuleReach reach_ranap_containers();
ModuleReach reach_ranap_ies();
ModuleReach reach_ranap_pdu_contents();
ModuleReach reach_ranap_templates();
ModuleReach reach_gsm_types();
ModuleReach reach_mobilel3_commonie_types();
ModuleReach reach_mobilel3_mm_types();
ModuleReach reach_mobilel3_gmm_sm_types();
ModuleReach reach_mobilel3_types();
ModuleReach reach_l3_templates();
ModuleReach reach_l3_common();
ModuleReach reach_tccconversion_functions();
ModuleReach reach_mutex();
ModuleReach reach_ranap_pdu_descriptions();
ModuleReach reach_mtp3asp_types();
ModuleReach reach_sccpasp_types();
ModuleReach reach_sccp_types();
ModuleReach reach_m3ua_types();
ModuleReach reach_sccp_templates();
ModuleReach reach_ranap_codecport();
ModuleReach reach_ran_emulation();
ModuleReach reach_ran_adapter();
ModuleReach reach_ranap_types();
ModuleReach reach_pfcp_templates();
ModuleReach reach_vexolan_types();
ModuleReach reach_pfcp_codecport();
ModuleReach reach_pfcp_codecport_ctrlfunct();
ModuleReach reach_pfcp_emulation();
ModuleReach reach_rua_templates();
ModuleReach reach_hnbap_templates();
ModuleReach reach_sdp_types();
ModuleReach reach_mgcp_types();
ModuleReach reach_mgcp_templates();
ModuleReach reach_mgcp_codecport();
ModuleReach reach_mgcp_codecport_ctrlfunct();
ModuleReach reach_mgcp_emulation();

#endif
