#include "decoder_entry_points.hh"

#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"
#include "zuvoz/asn1-common/RUA_CommonDataTypes.hh"
#include "zuvoz/hnbap/HNBAP_IEs.hh"
#include "zuvoz/pfcp/PFCP_Types.hh"

namespace decoder_check {

const std::vector<EntryPoint>& landed_entry_points() {
  // One line per pair of entry points: module namespace, name, and good encodings (hex) where
  // random octets seldom make one (RAW: the IE header).
  static const std::vector<EntryPoint> table = {
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, Criticality),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, Presence),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, PrivateIE__ID_local),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, PrivateIE__ID_global, {"06032a8648", "032a8648"}),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, PrivateIE__ID),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, ProcedureCode),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, ProtocolIE__ID),
      DECODER_ENTRY_POINT(HNBAP__CommonDataTypes, TriggeringMessage),

      DECODER_ENTRY_POINT(RUA__CommonDataTypes, Criticality),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, Presence),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, PrivateIE__ID_local),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, PrivateIE__ID_global, {"06032a8648", "032a8648"}),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, PrivateIE__ID),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, ProcedureCode),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, ProtocolIE__ID),
      DECODER_ENTRY_POINT(RUA__CommonDataTypes, TriggeringMessage),

      DECODER_ENTRY_POINT(HNBAP__IEs, CauseRadioNetwork),
      DECODER_ENTRY_POINT(HNBAP__IEs, Cause_radioNetwork),
      DECODER_ENTRY_POINT(HNBAP__IEs, CauseTransport),
      DECODER_ENTRY_POINT(HNBAP__IEs, Cause_transport),
      DECODER_ENTRY_POINT(HNBAP__IEs, CauseProtocol),
      DECODER_ENTRY_POINT(HNBAP__IEs, Cause_protocol),
      DECODER_ENTRY_POINT(HNBAP__IEs, CauseMisc),
      DECODER_ENTRY_POINT(HNBAP__IEs, Cause_misc),
      DECODER_ENTRY_POINT(HNBAP__IEs, Cause),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics_procedureCode),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics_triggeringMessage),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics_procedureCriticality),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics__IE__List_0_iECriticality),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics__IE__List_0_iE__ID),
      DECODER_ENTRY_POINT(HNBAP__IEs, TypeOfError),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics__IE__List_0_typeOfError),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_id),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_criticality),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics__IE__List_0_iE__Extensions),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics__IE__List_0, {"00000340"}),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics__IE__List, {"0020000140"}),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics_iEsCriticalityDiagnostics, {"0020000140"}),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_id),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_criticality),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2),
      DECODER_ENTRY_POINT(HNBAP__IEs, _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics_iE__Extensions),
      DECODER_ENTRY_POINT(HNBAP__IEs, CriticalityDiagnostics,
                          {"78ffa002000003" "48ffff04010240", "c00103800201020180", "f04f1540010200"}),

      DECODER_ENTRY_POINT(PFCP__Types, Cause, {"0013000101"}),
      DECODER_ENTRY_POINT(PFCP__Types, Source__Interface, {"00140001f3"}),
      DECODER_ENTRY_POINT(PFCP__Types, F__TEID, {"001500190300000001" "0a000001" "20010db8000000000000000000000001",
                                                 "001500020d05"}),
      DECODER_ENTRY_POINT(PFCP__Types, Network__Instance, {"001600030102ab"}),
      DECODER_ENTRY_POINT(PFCP__Types, SDF__Filter, {"0017000d13000003616263" "2efc" "00000007"}),
      DECODER_ENTRY_POINT(PFCP__Types, SDF__Filter__list, {"001700020000" "001700020000"}),
      DECODER_ENTRY_POINT(PFCP__Types, Application__ID, {"00180002abcd"}),
      DECODER_ENTRY_POINT(PFCP__Types, Gate__Status, {"001900010f"}),
      DECODER_ENTRY_POINT(PFCP__Types, MBR, {"001a000a" "0000000001" "00000003e8"}),
      DECODER_ENTRY_POINT(PFCP__Types, GBR, {"001b000a" "0000000001" "00000003e8"}),
  };
  return table;
}

}  // namespace decoder_check
