// Module HNBAP-IEs: the information elements of HNBAP (3GPP TS 25.469). So far the cause choice
// with its four cause groups, the criticality diagnostics with their IE list, and the extension
// containers of both.
#ifndef ZUVOZ_HNBAP_IES_HH
#define ZUVOZ_HNBAP_IES_HH

#include "extension_family.hh"
#include "kit/enumerated.hh"
#include "kit/module_frame.hh"
#include "kit/record.hh"
#include "kit/record_of.hh"
#include "kit/union_template.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"
#include "zuvoz/asn1-common/HNBAP_Constants.hh"
#include "zuvoz/asn1-common/HNBAP_Containers.hh"

namespace HNBAP__IEs {

// Declares the C++ types for HNBAP's causes and criticality diagnostics, with the functions that
// code them. Types are built in two steps: an `_info` struct holds the compile-time facts, such as
// names, members, descriptor and codings, and a `kit` class template or macro turns it into a
// value class and a matching template class. The order runs from the inside out: the cause groups
// feed Cause, while the error type and the first extension container feed the list item, then the
// list, then the diagnostics record. Descriptors are only declared here; the info structs hold
// references to them, so they must be constructed before a coder reads them.
extern const kit::Descriptor Cause_descr_, Cause_radioNetwork_descr_, Cause_transport_descr_, Cause_protocol_descr_,
    Cause_misc_descr_, CauseRadioNetwork_descr_, CauseTransport_descr_, CauseProtocol_descr_, CauseMisc_descr_;
// The record and its members have separate descriptors because one C++ type can serve several
// members: Criticality is the type of procedureCriticality here and of iECriticality in the list
// item, each under its own name.
extern const kit::Descriptor CriticalityDiagnostics_descr_, CriticalityDiagnostics_procedureCode_descr_,
    CriticalityDiagnostics_triggeringMessage_descr_, CriticalityDiagnostics_procedureCriticality_descr_,
    CriticalityDiagnostics_iEsCriticalityDiagnostics_descr_, CriticalityDiagnostics_iE__Extensions_descr_;
// The `_0` names belong to the list's element and its members. TypeOfError_descr_ describes the
// enumeration on its own, and the `_0_typeOfError` descriptor describes the same enumeration as a
// member.
extern const kit::Descriptor CriticalityDiagnostics__IE__List_descr_, CriticalityDiagnostics__IE__List_0_descr_,
    CriticalityDiagnostics__IE__List_0_iECriticality_descr_, CriticalityDiagnostics__IE__List_0_iE__ID_descr_,
    CriticalityDiagnostics__IE__List_0_typeOfError_descr_, CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_,
    TypeOfError_descr_;
// PER and JSON parts are declared for whole types only; the members have just their full
// descriptor above. The `extern` also counts at the definition: a const object at namespace scope
// has internal linkage unless an earlier declaration says otherwise.
extern const TTCN_PERdescriptor_t Cause_per_, CauseRadioNetwork_per_, CauseTransport_per_, CauseProtocol_per_,
    CauseMisc_per_, CriticalityDiagnostics_per_, CriticalityDiagnostics__IE__List_per_, TypeOfError_per_,
    CriticalityDiagnostics__IE__List_0_per_;
extern const TTCN_JSONdescriptor_t Cause_json_, CauseRadioNetwork_json_, CauseTransport_json_, CauseProtocol_json_,
    CauseMisc_json_, CriticalityDiagnostics_json_, CriticalityDiagnostics__IE__List_json_, TypeOfError_json_,
    CriticalityDiagnostics__IE__List_0_json_;

// ---- Cause ----

struct CauseRadioNetwork_info {
  // The C++ names double each underscore of the names in `items`: unauthorised__Location here is
  // "unauthorised_Location" there, both with the number 1. A new root value has to be added to
  // both lists, and the bit width below checked again.
  enum enum_type {
    overload = 0,
    unauthorised__Location = 1,
    unauthorised__HNB = 2,
    hNB__parameter__mismatch = 3,
    invalid__UE__identity = 4,
    uE__not__allowed__on__this__HNB = 5,
    uE__unauthorised = 6,
    connection__with__UE__lost = 7,
    ue__RRC__telease = 8,
    hNB__not__registered = 9,
    unspecified = 10,
    normal = 11,
    uE__relocated = 12,
    ue__registered__in__another__HNB = 13,
    // The two markers sit just above the real values 0 to 13, so neither can be mistaken for a
    // cause. A new value 14 would have to push both up by one.
    UNKNOWN_VALUE = 14,
    UNBOUND_VALUE = 15
  };
  // The entries stand in numeric order, so an entry's position equals its number: "normal" is at
  // index 11 and has the value 11.
  static constexpr kit::EnumItem items[] = {{"overload", 0},
                                            {"unauthorised_Location", 1},
                                            {"unauthorised_HNB", 2},
                                            {"hNB_parameter_mismatch", 3},
                                            {"invalid_UE_identity", 4},
                                            {"uE_not_allowed_on_this_HNB", 5},
                                            {"uE_unauthorised", 6},
                                            {"connection_with_UE_lost", 7},
                                            {"ue_RRC_telease", 8},
                                            {"hNB_not_registered", 9},
                                            {"unspecified", 10},
                                            {"normal", 11},
                                            {"uE_relocated", 12},
                                            {"ue_registered_in_another_HNB", 13}};
  static constexpr const kit::Descriptor& descr = CauseRadioNetwork_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  // In PER an extensible enumeration starts with one bit that tells root values (0) from later
  // additions (1), so clearing this flag would shift all bits that follow.
  static constexpr bool extensible = true;
  // The bits that a root value takes: the 14 values 0 to 13 do not fit in three bits (8 patterns)
  // but do in four (16). uE__relocated, 12, becomes 1100.
  static constexpr int per_root_width = 4;
};
using CauseRadioNetwork = kit::Enumerated<CauseRadioNetwork_info>;
using CauseRadioNetwork_template = kit::EnumeratedTemplate<CauseRadioNetwork_info>;

struct CauseTransport_info {
  // A number means something only within its group: `unspecified` is 1 here, but 10 for the radio
  // network, 5 for the protocol and 3 for misc. Code that moves a cause between groups must go by
  // name, not by number.
  enum enum_type { transport__resource__unavailable = 0, unspecified = 1, UNKNOWN_VALUE = 2, UNBOUND_VALUE = 3 };
  static constexpr kit::EnumItem items[] = {{"transport_resource_unavailable", 0}, {"unspecified", 1}};
  static constexpr const kit::Descriptor& descr = CauseTransport_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
  // Two root values, 0 and 1, need a single bit.
  static constexpr int per_root_width = 1;
};
using CauseTransport = kit::Enumerated<CauseTransport_info>;
using CauseTransport_template = kit::EnumeratedTemplate<CauseTransport_info>;

struct CauseProtocol_info {
  enum enum_type {
    transfer__syntax__error = 0,
    abstract__syntax__error__reject = 1,
    abstract__syntax__error__ignore__and__notify = 2,
    message__not__compatible__with__receiver__state = 3,
    semantic__error = 4,
    unspecified = 5,
    abstract__syntax__error__falsely__constructed__message = 6,
    UNKNOWN_VALUE = 7,
    UNBOUND_VALUE = 8
  };
  static constexpr kit::EnumItem items[] = {{"transfer_syntax_error", 0},
                                            {"abstract_syntax_error_reject", 1},
                                            {"abstract_syntax_error_ignore_and_notify", 2},
                                            {"message_not_compatible_with_receiver_state", 3},
                                            {"semantic_error", 4},
                                            {"unspecified", 5},
                                            {"abstract_syntax_error_falsely_constructed_message", 6}};
  static constexpr const kit::Descriptor& descr = CauseProtocol_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
  // Seven root values, 0 to 6, need three bits. The pattern 111 is left over and names no root
  // value, though UNKNOWN_VALUE happens to have the same number, 7, in the C++ enum.
  static constexpr int per_root_width = 3;
};
using CauseProtocol = kit::Enumerated<CauseProtocol_info>;
using CauseProtocol_template = kit::EnumeratedTemplate<CauseProtocol_info>;

struct CauseMisc_info {
  enum enum_type {
    processing__overload = 0,
    hardware__failure = 1,
    o__and__m__intervention = 2,
    unspecified = 3,
    UNKNOWN_VALUE = 4,
    UNBOUND_VALUE = 5
  };
  static constexpr kit::EnumItem items[] = {
      {"processing_overload", 0}, {"hardware_failure", 1}, {"o_and_m_intervention", 2}, {"unspecified", 3}};
  static constexpr const kit::Descriptor& descr = CauseMisc_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
  // The four root values fill two bits exactly, so a fifth would need a width of 3 and change the
  // encoding of the existing ones.
  static constexpr int per_root_width = 2;
};
using CauseMisc = kit::Enumerated<CauseMisc_info>;
using CauseMisc_template = kit::EnumeratedTemplate<CauseMisc_info>;

struct Cause_info {
  // Selections count from 1 because 0 stands for no choice made. Alternative n is therefore at
  // index n - 1 in both `alternative_types` and `alternatives`: ALT_protocol is 3 and its entries
  // are at index 2.
  enum union_selection_type {
    UNBOUND_VALUE = 0,
    ALT_radioNetwork = 1,
    ALT_transport = 2,
    ALT_protocol = 3,
    ALT_misc = 4
  };
  using alternative_types = std::tuple<CauseRadioNetwork, CauseTransport, CauseProtocol, CauseMisc>;
  // Must keep the order of `alternative_types`. The entries point to the members' descriptors,
  // such as Cause_transport_descr_, and not to CauseTransport_descr_, which describes the
  // enumeration by itself.
  static constexpr kit::Alternative alternatives[] = {{"radioNetwork", "radioNetwork", &Cause_radioNetwork_descr_},
                                                      {"transport", "transport", &Cause_transport_descr_},
                                                      {"protocol", "protocol", &Cause_protocol_descr_},
                                                      {"misc", "misc", &Cause_misc_descr_}};
  static constexpr const kit::Descriptor& descr = Cause_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr const char* code_name = "Cause";
  // PER writes an extension bit, then the alternative's index from 0 in two bits. A radioNetwork
  // cause `unspecified` (10) thus gives 0 and 00 for the choice, then 0 and 1010 for the
  // enumeration: 00001010, or 0A in hex.
  static constexpr bool extensible = true;
};
// The number in each entry is the ALT_ number, counted from 1, and the type must be the one at
// that place in `alternative_types`. Numbers, types and names have to change together in all of
// these lists.
#define Cause_ALTERNATIVES(X) X(1, radioNetwork, CauseRadioNetwork) X(2, transport, CauseTransport) X(3, protocol, CauseProtocol) X(4, misc, CauseMisc)
KIT_UNION_CLASSES(Cause, Cause_ALTERNATIVES)

// ---- Criticality diagnostics ----

struct TypeOfError_info {
  // Same layout as CauseTransport_info: two root values coded in one bit, then the two markers at
  // 2 and 3.
  enum enum_type { not__understood = 0, missing = 1, UNKNOWN_VALUE = 2, UNBOUND_VALUE = 3 };
  static constexpr kit::EnumItem items[] = {{"not_understood", 0}, {"missing", 1}};
  static constexpr const kit::Descriptor& descr = TypeOfError_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
  static constexpr int per_root_width = 1;
};
using TypeOfError = kit::Enumerated<TypeOfError_info>;
using TypeOfError_template = kit::EnumeratedTemplate<TypeOfError_info>;

// The extensions of an IE-list item (instance 1) and of the criticality diagnostics
// (instance 2): both extension sets are empty.
EXTENSION_FAMILY_DECLARE(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1,
                         _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1,
                         _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_type,
                         HNBAP__CommonDataTypes);
// A type of its own, although it has the same shape as instance 1: the two containers are built on
// different info structs, so one cannot stand in for the other in a record's field list.
EXTENSION_FAMILY_DECLARE(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2,
                         _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2,
                         _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue_type,
                         HNBAP__CommonDataTypes);

// The item of the IE list (CriticalityDiagnostics-IE-List.SEQUENCE).
struct CriticalityDiagnostics__IE__List_0_info {
  using field_types = std::tuple<HNBAP__CommonDataTypes::Criticality, INTEGER, TypeOfError,
                                 OPTIONAL<_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1>>;
  // The last value of an entry marks the member as optional and must agree with `field_types`:
  // only iE_Extensions is true here, and only its type is wrapped in OPTIONAL. The order must be
  // the same in both lists.
  static constexpr kit::FieldInfo fields[] = {
      {"iECriticality", &CriticalityDiagnostics__IE__List_0_iECriticality_descr_, false},
      {"iE_ID", &CriticalityDiagnostics__IE__List_0_iE__ID_descr_, false},
      {"typeOfError", &CriticalityDiagnostics__IE__List_0_typeOfError_descr_, false},
      {"iE_Extensions", &CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_, true}};
  static constexpr const kit::Descriptor& descr = CriticalityDiagnostics__IE__List_0_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
};
// Record fields count from 0, unlike the alternatives of Cause, so each number is directly the
// index into `field_types` and `fields`. The accessor has the doubled underscore, iE__Extensions,
// where the field's text name has one.
#define CriticalityDiagnostics__IE__List_0_FIELDS(X) X(0, iECriticality) X(1, iE__ID) X(2, typeOfError) X(3, iE__Extensions)
KIT_RECORD_CLASSES(CriticalityDiagnostics__IE__List_0, CriticalityDiagnostics__IE__List_0_FIELDS)

// SEQUENCE (SIZE (1..maxNrOfErrors)) OF the item.
struct CriticalityDiagnostics__IE__List_info {
  using element_type = CriticalityDiagnostics__IE__List_0;
  // The struct itself carries no size bound, so the limits of 1 and maxNrOfErrors have to come
  // from the PER data behind this descriptor.
  static constexpr const kit::Descriptor& descr = CriticalityDiagnostics__IE__List_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  // Only declared here. A static member of class type needs one definition in a single unit, and
  // the element class must be complete at that point.
  static const element_type UNBOUND_ELEM;
};
using CriticalityDiagnostics__IE__List = kit::RecordOf<CriticalityDiagnostics__IE__List_info>;
using CriticalityDiagnostics__IE__List_template = kit::RecordOfTemplate<CriticalityDiagnostics__IE__List_info>;
// The call is qualified on purpose: a plain `NULL_VALUE == other_value` in this body would find
// this same overload again.
inline boolean operator==(null_type, const CriticalityDiagnostics__IE__List& other_value) {
  return kit::operator==(NULL_VALUE, other_value);
}
// Built on the operator above, so the two answers cannot drift apart.
inline boolean operator!=(null_type, const CriticalityDiagnostics__IE__List& other_value) {
  return !(NULL_VALUE == other_value);
}

// All five members are optional, so a value with every member omitted is still a complete one.
// Omitted is not the same as unset: each member has to be given a value or OMIT_VALUE before the
// record can be encoded.
struct CriticalityDiagnostics_info {
  using field_types =
      std::tuple<OPTIONAL<INTEGER>, OPTIONAL<HNBAP__CommonDataTypes::TriggeringMessage>,
                 OPTIONAL<HNBAP__CommonDataTypes::Criticality>, OPTIONAL<CriticalityDiagnostics__IE__List>,
                 OPTIONAL<_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2>>;
  // Each flag is true, in step with the five OPTIONAL types above. In PER the record starts with
  // the extension bit and one presence bit for each member in this order, so a value with only
  // procedureCode present starts 0 10000.
  static constexpr kit::FieldInfo fields[] = {
      {"procedureCode", &CriticalityDiagnostics_procedureCode_descr_, true},
      {"triggeringMessage", &CriticalityDiagnostics_triggeringMessage_descr_, true},
      {"procedureCriticality", &CriticalityDiagnostics_procedureCriticality_descr_, true},
      {"iEsCriticalityDiagnostics", &CriticalityDiagnostics_iEsCriticalityDiagnostics_descr_, true},
      {"iE_Extensions", &CriticalityDiagnostics_iE__Extensions_descr_, true}};
  static constexpr const kit::Descriptor& descr = CriticalityDiagnostics_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
};
// The numbers index `field_types` from 0. Swapping two entries without swapping the types would
// give an accessor the wrong member.
#define CriticalityDiagnostics_FIELDS(X) X(0, procedureCode) X(1, triggeringMessage) X(2, procedureCriticality) X(3, iEsCriticalityDiagnostics) X(4, iE__Extensions)
KIT_RECORD_CLASSES(CriticalityDiagnostics, CriticalityDiagnostics_FIELDS)

// ---- The information object set of the HNB location information's extensions ----
// Unbound until the module pre-initialises. Its member's identifier chooses the extension
// value's alternative (the extension family of HNB-Location-Information).
extern HNBAP__CommonDataTypes::Criticality const_HNB__Location__Information__ExtIEs_1_criticality;
extern INTEGER const_HNB__Location__Information__ExtIEs_1_id;
extern HNBAP__CommonDataTypes::Presence const_HNB__Location__Information__ExtIEs_1_presence;

// ---- Coder entry points, in declaration order ----
KIT_DECLARE_CODERS(CauseRadioNetwork, CauseRadioNetwork);
// The first argument names the entry points and the second gives the C++ type. The member and the
// enumeration share a type but have separate descriptors, so each gets its own entry points; the
// other cause groups follow the same pattern.
KIT_DECLARE_CODERS(Cause_radioNetwork, CauseRadioNetwork);
KIT_DECLARE_CODERS(CauseTransport, CauseTransport);
KIT_DECLARE_CODERS(Cause_transport, CauseTransport);
KIT_DECLARE_CODERS(CauseProtocol, CauseProtocol);
KIT_DECLARE_CODERS(Cause_protocol, CauseProtocol);
KIT_DECLARE_CODERS(CauseMisc, CauseMisc);
KIT_DECLARE_CODERS(Cause_misc, CauseMisc);
KIT_DECLARE_CODERS(Cause, Cause);
// The C++ type is a plain INTEGER that knows no range, so the limits of a procedure code must come
// from the member's descriptor.
KIT_DECLARE_CODERS(CriticalityDiagnostics_procedureCode, INTEGER);
KIT_DECLARE_CODERS(CriticalityDiagnostics_triggeringMessage, HNBAP__CommonDataTypes::TriggeringMessage);
KIT_DECLARE_CODERS(CriticalityDiagnostics_procedureCriticality, HNBAP__CommonDataTypes::Criticality);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List_0_iECriticality, HNBAP__CommonDataTypes::Criticality);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List_0_iE__ID, INTEGER);
KIT_DECLARE_CODERS(TypeOfError, TypeOfError);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List_0_typeOfError, TypeOfError);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List_0_iE__Extensions,
                   _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List_0, CriticalityDiagnostics__IE__List_0);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List, CriticalityDiagnostics__IE__List);
// The list appears twice, by itself above and as a member of the diagnostics here, with the same
// C++ type but another descriptor.
KIT_DECLARE_CODERS(CriticalityDiagnostics_iEsCriticalityDiagnostics, CriticalityDiagnostics__IE__List);
KIT_DECLARE_CODERS(CriticalityDiagnostics_iE__Extensions,
                   _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2);
KIT_DECLARE_CODERS(CriticalityDiagnostics, CriticalityDiagnostics);

// The object that stands for this module in the runtime. Modules that build on others hand such
// objects to their own pre-initialisation.
extern TTCN_Module module_object;
void pre_init_module();

}  // namespace HNBAP__IEs

#endif
