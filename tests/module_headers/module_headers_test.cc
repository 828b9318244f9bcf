// Each module header, compiled alone into a program outside the module, gives that program its
// module object, a descriptor, a default-coding name, a constant and a coder entry point, and
// each of them is the module's own object (registered, named, filled by pre-initialisation,
// coding as the module does).
#include "module_reach.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

namespace {

// One row of expectations, held against the ModuleReach that its reach function returns. A null
// string means the module has no such object, and the test then demands a null pointer in the
// matching ModuleReach member. The int has no such marker for absence.
struct Expected {
  // The table keeps just the function's address, so building it touches no module object, whose
  // construction order across translation units is not fixed.
  ModuleReach (*reach)();
  const char* descriptor_name;  // null: none
  const char* default_coding;  // null: none
  int constant;                // after pre-initialisation; ignored where there is none
  const char* encoding;        // hex; null: no entry point
};

// A descriptor may belong to another module than the one reached: the HNBAP_Templates row names
// the HNBAP-PDU type. reach_pfcp_types and reach_pfcp_types_part_1 both report PFCP_Types, so that
// one object is looked up and pre-initialised in both turns. Neighbouring literals are joined into
// one string, so the pieces 00000100040002 and 01ab are compared as 0000010004000201ab.
const Expected modules[] = {
    {reach_hnbap_commondatatypes, "@HNBAP-CommonDataTypes.Criticality", "", 65535, "40"},
    {reach_rua_commondatatypes, "@RUA-CommonDataTypes.ProcedureCode", "", 65535, "40"},
    {reach_hnbap_constants, "@HNBAP-Constants.id-HNBRegister.<type>", nullptr, 1, nullptr},
    {reach_rua_constants, "@RUA-Constants.id-Context-ID.<type>", nullptr, 3, nullptr},
    {reach_hnbap_containers, "@HNBAP-Containers.HNBAP-PROTOCOL-IES.&id", nullptr, 0, nullptr},
    {reach_rua_containers, "@RUA-Containers.RUA-PROTOCOL-EXTENSION.&id", nullptr, 0, nullptr},
    {reach_hnbap_ies, "@HNBAP-IEs.Cause.radioNetwork", "", 17, "0a"},
    {reach_hnbap_pdu_contents, "@HNBAP-PDU-Contents.HNBDe-Register.protocolIEs", "", 16, "000001001000020e10"},
    {reach_rua_pdu_contents, "@RUA-PDU-Contents.ConnectionlessTransfer.protocolIEs", "", 4, "00000100040002" "01ab"},
    {reach_rua_pdu_descriptions, "@RUA-PDU-Descriptions.RUA-PDU.initiatingMessage", "", 4, "0004" "40" "09" "000001000400" "02" "01ab"},
    {reach_hnbap_pdu_descriptions, "@HNBAP-PDU-Descriptions.HNBAP-PDU.successfulOutcome", "", 9,
     "000b400a0000010004400300002a"},
    {reach_general_types, "@General_Types.LIN2_BO_LAST", nullptr, 0, nullptr},
    {reach_pfcp_types, "@PFCP_Types.F_TEID.ipv4_address", "RAW", 0, "0013000101" "2001000c000001000060000400000102"},
    {reach_pfcp_types_part_1, "@PFCP_Types.SDF_Filter_list", "RAW", 0, "2001000c000001000060000400000102"},
    {reach_ranap_commondatatypes, "@RANAP-CommonDataTypes.TriggeringMessage", "", 65535, "c0"},
    {reach_ranap_constants, "@RANAP-Constants.id-GlobalRNC-ID.<type>", nullptr, 86, nullptr},
    {reach_ranap_containers, "@RANAP-Containers.RANAP-PROTOCOL-IES-PAIR.&id", nullptr, 0, nullptr},
    {reach_ranap_ies, "@RANAP-IEs.Cause.radioNetworkExtension", "", 0, "80012b"},
    {reach_ranap_pdu_contents, "@RANAP-PDU-Contents.RAB-SetupOrModifyList", "", 53, "0000010004400122"},
    {reach_ranap_templates, "@RANAP-PDU-Contents.Reset", nullptr, 0, "00000200044001400003000100"},
    {reach_ranap_pdu_descriptions, "@RANAP-PDU-Descriptions.RANAP-PDU.outcome", "", 0, "20010003000000"},
    {reach_ranap_types, "@RANAP-PDU-Descriptions.RANAP-PDU", nullptr, 0, "20010003000000"},
    {reach_pfcp_templates, "@PFCP_Templates.e_PFCP_Cause", nullptr, 2, "0060000400000005"},
    {reach_vexolan_types, nullptr, nullptr, 10, nullptr},
    {reach_pfcp_codecport, "@PFCP_CodecPort.PFCP_Peer", nullptr, 0, "2001000c0000010000600004" "00000005"},
    {reach_pfcp_codecport_ctrlfunct, nullptr, nullptr, 0, nullptr},
    {reach_pfcp_emulation, "@PFCP_Emulation.PFCP_Emulation_Cfg", nullptr, 8805, nullptr},
    {reach_rua_emulation, "@RUA_Emulation.RUA_Conn_Req", nullptr, 16777215, nullptr},
    {reach_rua_templates, "@RUA-PDU-Descriptions.RUA-PDU", nullptr, 0, "0004" "00" "09" "000001000400" "02" "01ab"},
    {reach_hnbap_templates, "@HNBAP-PDU-Descriptions.HNBAP-PDU", nullptr, 0, "2001000900000100" "0e00020017"},
    {reach_gsm_types, "@GSM_Types.LocationAreaIdentification", nullptr, 0, "00f110"},
    {reach_mobilel3_commonie_types, "@MobileL3_CommonIE_Types.MobileIdentityLV", nullptr, 0, nullptr},
    {reach_mobilel3_mm_types, "@MobileL3_MM_Types.CmServiceType", nullptr, 0, nullptr},
    {reach_mobilel3_gmm_sm_types, "@MobileL3_GMM_SM_Types.GprsUpdateType", nullptr, 0, "09"},
    {reach_mobilel3_types, "@MobileL3_Types.PDU_L3_MS_SGSN", nullptr, 0, "080502"},
    {reach_l3_templates, nullptr, nullptr, 0, "062707035758a605f400000001"},
    {reach_l3_common, nullptr, nullptr, 0, "17"},
    {reach_tccconversion_functions, nullptr, nullptr, 0, nullptr},
    {reach_mutex, nullptr, nullptr, 0, nullptr},
    {reach_mtp3asp_types, "@MTP3asp_Types.MTP3_Field_sio", nullptr, 0, nullptr},
    {reach_sccpasp_types, "@SCCPasp_Types.SCCP_PAR_Address", nullptr, 0, nullptr},
    {reach_sccp_types, "@SCCP_Types.SCCP_RLC", nullptr, 0, "05010000020000"},
    {reach_m3ua_types, "@M3UA_Types.M3UA_PDU", nullptr, 0, "0100030100000008"},
    {reach_sccp_templates, nullptr, nullptr, 2, nullptr},
    {reach_ranap_codecport, "@RANAP_CodecPort.RANAP_N_UNITDATA_req", nullptr, 0, nullptr},
    {reach_ran_emulation, "@RAN_Emulation.RanOps", nullptr, 0, nullptr},
    {reach_ran_adapter, "@RAN_Adapter.RAN_Configurations", nullptr, 0, nullptr},
};

// Takes the rows in table order. A failed EXPECT lets the row go on, while a failed ASSERT leaves
// the whole test, so the rows after it are not checked in that run.
TEST(ModuleHeaders, EachHeaderAloneReachesTheModulesOwnObjects) {
  for (const Expected& e : modules) {
    // This hands over addresses and a function pointer without reading a constant or encoding,
    // which is why it may run before pre-initialisation.
    ModuleReach r = e.reach();
    SCOPED_TRACE(r.module_name);
    // Pointer equality shows that the name leads to this very object, not merely to a module of
    // the same name.
    EXPECT_EQ(Module_List::lookup_module(r.module_name), r.module_object);
    // Pre-initialisation gives the module's constants their values, so it has to come before the
    // constant is read and before the encoder runs.
    r.module_object->pre_init_module();
    // Presence must agree on both sides before the name is read; otherwise the comparison below
    // could be handed a null expected name.
    ASSERT_EQ(r.descriptor != nullptr, e.descriptor_name != nullptr);
    if (r.descriptor) {
      // Compares the characters, since the two names are separate strings at different addresses.
      EXPECT_STREQ(r.descriptor->name, e.descriptor_name);
    }
    // The same agreement on presence guards the comparison below, which would otherwise build a
    // string from a null pointer.
    ASSERT_EQ(r.default_coding != nullptr, e.default_coding != nullptr);
    if (r.default_coding) {
      EXPECT_EQ(*r.default_coding, e.default_coding);
    }
    // Without a presence check here, the reach function alone decides whether the row's number is
    // used: the 0 in the HNBAP-Containers row is never compared.
    if (r.constant) {
      EXPECT_EQ(*r.constant, e.constant);
    }
    ASSERT_EQ(r.encode != nullptr, e.encoding != nullptr);
    if (r.encode) {
      // The encoder runs here rather than inside reach, so the constants it uses, such as a
      // procedure code, are already filled.
      EXPECT_EQ(fixture::hex(r.encode()), e.encoding);
    }
  }
}

}  // namespace
