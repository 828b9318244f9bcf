/*
 * Gives the HNBAP cause and criticality-diagnostics types their start-up objects, coding
 * descriptors and coder entry points, and registers the HNBAP-IEs module with the TTCN-3 runtime.
 * An entry point pairs a C++ class with a descriptor, which leads to the BER, JSON, OER and PER
 * settings and, for a list, to the descriptor of its element. A type and a field of that type have
 * separate descriptors: they share the JSON and PER parts but differ in name and tag. Start-up
 * objects are built in the order they are defined, so moving a definition changes that order. The
 * ExtIEs constants get their values only in pre_init_module.
 */
#include "HNBAP_IEs.hh"

namespace HNBAP__IEs {

using namespace HNBAP__CommonDataTypes;

// Joins string literals at compile time, so the argument must itself be a literal:
// IES_NAME("Cause") gives "@HNBAP-IEs.Cause".
#define IES_NAME(type) "@HNBAP-IEs." type

// ---- Start-up objects ----
// Built when the library is loaded, type by type in declaration order, each coding name after the
// constraint object its descriptor's PER part leads to; destroyed in reverse order at unload.
// Only the list coders read their constraint objects: the other kinds carry their extension
// markers and widths in their info structs, and their objects give the descriptors a PER part.

KIT_PER_PLAIN(Cause)
KIT_DEFAULT_CODING(Cause)
KIT_PER_PLAIN(CauseRadioNetwork)
KIT_DEFAULT_CODING(CauseRadioNetwork)
KIT_DEFAULT_CODING(Cause_radioNetwork)
KIT_PER_PLAIN(CauseTransport)
KIT_DEFAULT_CODING(CauseTransport)
KIT_DEFAULT_CODING(Cause_transport)
KIT_PER_PLAIN(CauseProtocol)
KIT_DEFAULT_CODING(CauseProtocol)
KIT_DEFAULT_CODING(Cause_protocol)
KIT_PER_PLAIN(CauseMisc)
KIT_DEFAULT_CODING(CauseMisc)
KIT_DEFAULT_CODING(Cause_misc)

KIT_PER_PLAIN(CriticalityDiagnostics)
KIT_DEFAULT_CODING(CriticalityDiagnostics)
KIT_DEFAULT_CODING(CriticalityDiagnostics_procedureCode)
KIT_DEFAULT_CODING(CriticalityDiagnostics_triggeringMessage)
KIT_DEFAULT_CODING(CriticalityDiagnostics_procedureCriticality)
KIT_PER_RANGE(CriticalityDiagnostics__IE__List, 1, 256, false)  // SIZE (1..maxNrOfErrors)
KIT_DEFAULT_CODING(CriticalityDiagnostics__IE__List)
KIT_DEFAULT_CODING(CriticalityDiagnostics_iEsCriticalityDiagnostics)
KIT_PER_PLAIN(TypeOfError)
KIT_DEFAULT_CODING(TypeOfError)
KIT_PER_PLAIN(CriticalityDiagnostics__IE__List_0)
KIT_DEFAULT_CODING(CriticalityDiagnostics__IE__List_0)
KIT_DEFAULT_CODING(CriticalityDiagnostics__IE__List_0_iECriticality)
KIT_DEFAULT_CODING(CriticalityDiagnostics__IE__List_0_iE__ID)
KIT_DEFAULT_CODING(CriticalityDiagnostics__IE__List_0_typeOfError)

EXTENSION_CONTAINER_OBJECTS(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1)
KIT_DEFAULT_CODING(CriticalityDiagnostics__IE__List_0_iE__Extensions)
EXTENSION_FIELD_OBJECTS(_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1,
                        _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_type)
EXTENSION_CONTAINER_OBJECTS(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2)
KIT_DEFAULT_CODING(CriticalityDiagnostics_iE__Extensions)
EXTENSION_FIELD_OBJECTS(_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2,
                        _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue_type)

// The constants of HNB-Location-Information-ExtIEs (they go with the extension family of
// HNB-Location-Information, between its open type and its field).
Criticality const_HNB__Location__Information__ExtIEs_1_criticality;
// Default-constructed at load and given its value in pre_init_module, so it must not be read
// before that has run. The same holds for the criticality and the presence beside it.
INTEGER const_HNB__Location__Information__ExtIEs_1_id;
Presence const_HNB__Location__Information__ExtIEs_1_presence;

// ---- Descriptors: constant tables ----

// The module's automatic tags: context-specific [0], [1], ... by position.
static const ASN_Tag_t context_tag_[] = {
    {ASN_TAG_CONT, 0u}, {ASN_TAG_CONT, 1u}, {ASN_TAG_CONT, 2u}, {ASN_TAG_CONT, 3u}, {ASN_TAG_CONT, 4u}};
// Entry n holds exactly one tag, context_tag_[n], so a field is coded with its context tag in
// place of its type's universal tag. Five entries reach as far as
// CriticalityDiagnostics.iE-Extensions, which uses [4]; a sixth field would need a new entry in
// both tables.
static const ASN_BERdescriptor_t context_ber_[] = {{1u, &context_tag_[0]},
                                                   {1u, &context_tag_[1]},
                                                   {1u, &context_tag_[2]},
                                                   {1u, &context_tag_[3]},
                                                   {1u, &context_tag_[4]}};

// The inner braces fill the runtime's own type descriptor and the outer pair adds the PER part,
// which is why per stands outside. The three NULLs leave the codings between BER and JSON without
// settings. The oftype argument is the element descriptor and is set just for lists; other types
// pass NULL.
#define ASN1_DESCR(name, ber, json, oer, oftype, per) \
  { {name, ber, NULL, NULL, NULL, json, oer, oftype, TTCN_Typedescriptor_t::DONTCARE}, per }

// PER parts exist per type and not per field: Cause.radioNetwork, for example, points at the part
// of CauseRadioNetwork. A change to a type's part therefore reaches the fields of that type as
// well.
KIT_PER_PART(Cause)
KIT_PER_PART(CauseRadioNetwork)
KIT_PER_PART(CauseTransport)
KIT_PER_PART(CauseProtocol)
KIT_PER_PART(CauseMisc)
KIT_PER_PART(CriticalityDiagnostics)
KIT_PER_PART(CriticalityDiagnostics__IE__List)
KIT_PER_PART(TypeOfError)
KIT_PER_PART(CriticalityDiagnostics__IE__List_0)

const TTCN_JSONdescriptor_t Cause_json_ = KIT_JSON_PLAIN;
// Shared by the type's own descriptor and by the Cause alternative of that type, since the two
// differ only in name, tag and OER entry.
const TTCN_JSONdescriptor_t CauseRadioNetwork_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t CauseTransport_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t CauseProtocol_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t CauseMisc_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t CriticalityDiagnostics_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t CriticalityDiagnostics__IE__List_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t TypeOfError_json_ = KIT_JSON_PLAIN;
const TTCN_JSONdescriptor_t CriticalityDiagnostics__IE__List_0_json_ = KIT_JSON_PLAIN;

static const TTCN_OERdescriptor_t enumerated_oer_ = KIT_OER(-1, FALSE);  // every enumeration's, and fields of one
static const TTCN_OERdescriptor_t plain_oer_ = KIT_OER(-1, FALSE);       // a list or a CHOICE alternative
// The 4 matches the four alternatives of Cause: radioNetwork, transport, protocol and misc.
static const TTCN_OERdescriptor_t Cause_oer_ = {-1, FALSE, -1, TRUE, 4, 0, NULL, 0, NULL};
// The 5 matches the five fields, procedureCode to iE-Extensions, that have descriptors below.
static const TTCN_OERdescriptor_t CriticalityDiagnostics_oer_ = {-1, FALSE, -1, TRUE, 5, 0, NULL, 0, NULL};
// The 4 matches the item's fields: iECriticality, iE-ID, typeOfError and iE-Extensions.
static const TTCN_OERdescriptor_t CriticalityDiagnostics__IE__List_0_oer_ = {-1, FALSE, -1, TRUE, 4, 0, NULL, 0, NULL};
// One unsigned octet: procedure code 9 (id-TNLUpdate) is coded as 09.
static const TTCN_OERdescriptor_t procedure_code_oer_ = KIT_OER(1, FALSE);
// Two unsigned octets, high octet first: IE id 29 is coded as 00 1D.
static const TTCN_OERdescriptor_t ie_id_oer_ = KIT_OER(2, FALSE);

// A CHOICE has no tag of its own in BER. The tag of the chosen alternative, [0] to [3], tells a
// decoder which one is present, so two alternatives must not share a tag.
const kit::Descriptor Cause_descr_ =
    ASN1_DESCR(IES_NAME("Cause"), &CHOICE_ber_, &Cause_json_, &Cause_oer_, NULL, &Cause_per_);
// The alternative has its own name and tag but the JSON and PER parts of its type. In BER an
// enumerated value 0 is 80 01 00 through this descriptor and 0A 01 00 through
// CauseRadioNetwork_descr_, so the two are not interchangeable.
const kit::Descriptor Cause_radioNetwork_descr_ =
    ASN1_DESCR(IES_NAME("Cause.radioNetwork"), &context_ber_[0], &CauseRadioNetwork_json_, &plain_oer_, NULL,
               &CauseRadioNetwork_per_);
const kit::Descriptor Cause_transport_descr_ = ASN1_DESCR(
    IES_NAME("Cause.transport"), &context_ber_[1], &CauseTransport_json_, &plain_oer_, NULL, &CauseTransport_per_);
const kit::Descriptor Cause_protocol_descr_ = ASN1_DESCR(IES_NAME("Cause.protocol"), &context_ber_[2],
                                                         &CauseProtocol_json_, &plain_oer_, NULL, &CauseProtocol_per_);
const kit::Descriptor Cause_misc_descr_ =
    ASN1_DESCR(IES_NAME("Cause.misc"), &context_ber_[3], &CauseMisc_json_, &plain_oer_, NULL, &CauseMisc_per_);
// Used when the type is coded by itself, outside a Cause, hence the universal ENUMERATED tag
// instead of a context tag.
const kit::Descriptor CauseRadioNetwork_descr_ =
    ASN1_DESCR(IES_NAME("CauseRadioNetwork"), &ENUMERATED_ber_, &CauseRadioNetwork_json_, &enumerated_oer_, NULL,
               &CauseRadioNetwork_per_);
const kit::Descriptor CauseTransport_descr_ = ASN1_DESCR(
    IES_NAME("CauseTransport"), &ENUMERATED_ber_, &CauseTransport_json_, &enumerated_oer_, NULL, &CauseTransport_per_);
const kit::Descriptor CauseProtocol_descr_ = ASN1_DESCR(
    IES_NAME("CauseProtocol"), &ENUMERATED_ber_, &CauseProtocol_json_, &enumerated_oer_, NULL, &CauseProtocol_per_);
const kit::Descriptor CauseMisc_descr_ =
    ASN1_DESCR(IES_NAME("CauseMisc"), &ENUMERATED_ber_, &CauseMisc_json_, &enumerated_oer_, NULL, &CauseMisc_per_);

// The first family serves the extensions of a list item and the second those of
// CriticalityDiagnostics itself. Within a family the container is named under HNBAP-IEs, but its
// field under HNBAP-Containers.
EXTENSION_FAMILY_DESCRIPTORS(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1,
                             _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1,
                             _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_type,
                             IES_NAME("ProtocolExtensionContainer.HNBAP-IEs.inst1"),
                             "@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1", HNBAP__CommonDataTypes)
EXTENSION_FAMILY_DESCRIPTORS(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2,
                             _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2,
                             _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue_type,
                             IES_NAME("ProtocolExtensionContainer.HNBAP-IEs.inst2"),
                             "@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst2", HNBAP__CommonDataTypes)

const kit::Descriptor TypeOfError_descr_ = ASN1_DESCR(IES_NAME("TypeOfError"), &ENUMERATED_ber_, &TypeOfError_json_,
                                                      &enumerated_oer_, NULL, &TypeOfError_per_);

// An empty argument names the item itself; ITEM_NAME(".iE-ID") gives
// "@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.iE-ID". It expands through IES_NAME, which
// must still be defined wherever this macro is used.
#define ITEM_NAME(field) IES_NAME("CriticalityDiagnostics-IE-List.SEQUENCE" field)
const kit::Descriptor CriticalityDiagnostics__IE__List_0_descr_ =
    ASN1_DESCR(ITEM_NAME(""), &SEQUENCE_ber_, &CriticalityDiagnostics__IE__List_0_json_,
               &CriticalityDiagnostics__IE__List_0_oer_, NULL, &CriticalityDiagnostics__IE__List_0_per_);
const kit::Descriptor CriticalityDiagnostics__IE__List_0_iECriticality_descr_ = ASN1_DESCR(
    ITEM_NAME(".iECriticality"), &context_ber_[0], &Criticality_json_, &enumerated_oer_, NULL, &Criticality_per_);
// The value is a plain INTEGER, so the JSON part is the built-in one, while the PER part of
// ProtocolIE-ID brings in that type's constraint.
const kit::Descriptor CriticalityDiagnostics__IE__List_0_iE__ID_descr_ =
    ASN1_DESCR(ITEM_NAME(".iE-ID"), &context_ber_[1], &INTEGER_json_, &ie_id_oer_, NULL, &ProtocolIE__ID_per_);
const kit::Descriptor CriticalityDiagnostics__IE__List_0_typeOfError_descr_ = ASN1_DESCR(
    ITEM_NAME(".typeOfError"), &context_ber_[2], &TypeOfError_json_, &enumerated_oer_, NULL, &TypeOfError_per_);
// The container is a list, so this field needs the descriptor of the container's element as well;
// the field's own tag [3] replaces only the outer tag of the list.
const kit::Descriptor CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_ =
    ASN1_DESCR(ITEM_NAME(".iE-Extensions"), &context_ber_[3],
               &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_json_, &plain_oer_,
               &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_0_descr_,
               &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_per_);
#undef ITEM_NAME

// The PER part leads to the size bound 1..256. PER writes such a count as its distance from the
// lower bound, in 8 bits: three items give 2 and 256 items give 255. An empty list has no valid
// coding, so a sender with no items has to leave the field out.
const kit::Descriptor CriticalityDiagnostics__IE__List_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics-IE-List"), &SEQUENCE_ber_, &CriticalityDiagnostics__IE__List_json_,
               &plain_oer_, &CriticalityDiagnostics__IE__List_0_descr_, &CriticalityDiagnostics__IE__List_per_);

const kit::Descriptor CriticalityDiagnostics_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics"), &SEQUENCE_ber_, &CriticalityDiagnostics_json_,
               &CriticalityDiagnostics_oer_, NULL, &CriticalityDiagnostics_per_);
// Takes the constraint of ProcedureCode from the common types, with tag [0] marking the field's
// place in the sequence.
const kit::Descriptor CriticalityDiagnostics_procedureCode_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics.procedureCode"), &context_ber_[0], &INTEGER_json_, &procedure_code_oer_,
               NULL, &ProcedureCode_per_);
const kit::Descriptor CriticalityDiagnostics_triggeringMessage_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics.triggeringMessage"), &context_ber_[1], &TriggeringMessage_json_,
               &enumerated_oer_, NULL, &TriggeringMessage_per_);
const kit::Descriptor CriticalityDiagnostics_procedureCriticality_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics.procedureCriticality"), &context_ber_[2], &Criticality_json_,
               &enumerated_oer_, NULL, &Criticality_per_);
// Repeats the element descriptor and the PER part of the list type, so the same item layout and
// the same 1..256 bound apply here; only the name and the tag [3] differ. A change to the list's
// element has to be made in both descriptors.
const kit::Descriptor CriticalityDiagnostics_iEsCriticalityDiagnostics_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics.iEsCriticalityDiagnostics"), &context_ber_[3],
               &CriticalityDiagnostics__IE__List_json_, &plain_oer_, &CriticalityDiagnostics__IE__List_0_descr_,
               &CriticalityDiagnostics__IE__List_per_);
// Points at the second extension family, whereas the items in the list use the first, so the two
// sets of extensions are coded through separate types.
const kit::Descriptor CriticalityDiagnostics_iE__Extensions_descr_ =
    ASN1_DESCR(IES_NAME("CriticalityDiagnostics.iE-Extensions"), &context_ber_[4],
               &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2_json_, &plain_oer_,
               &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2_0_descr_,
               &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2_per_);

#undef ASN1_DESCR

// ---- Registration ----

TTCN_Module module_object("HNBAP-IEs", __DATE__, __TIME__, NULL, pre_init_module);
KIT_VERSION_CHECKER;

// ---- Coder entry points ----

KIT_DEFINE_CODERS(CauseRadioNetwork, CauseRadioNetwork, CauseRadioNetwork_descr_, kit::ASN1_CODINGS,
                  CauseRadioNetwork_descr_.name)
KIT_DEFINE_CODERS(Cause_radioNetwork, CauseRadioNetwork, Cause_radioNetwork_descr_, kit::ASN1_CODINGS,
                  CauseRadioNetwork_descr_.name)
KIT_DEFINE_CODERS(CauseTransport, CauseTransport, CauseTransport_descr_, kit::ASN1_CODINGS, CauseTransport_descr_.name)
KIT_DEFINE_CODERS(Cause_transport, CauseTransport, Cause_transport_descr_, kit::ASN1_CODINGS,
                  CauseTransport_descr_.name)
KIT_DEFINE_CODERS(CauseProtocol, CauseProtocol, CauseProtocol_descr_, kit::ASN1_CODINGS, CauseProtocol_descr_.name)
KIT_DEFINE_CODERS(Cause_protocol, CauseProtocol, Cause_protocol_descr_, kit::ASN1_CODINGS, CauseProtocol_descr_.name)
KIT_DEFINE_CODERS(CauseMisc, CauseMisc, CauseMisc_descr_, kit::ASN1_CODINGS, CauseMisc_descr_.name)
KIT_DEFINE_CODERS(Cause_misc, CauseMisc, Cause_misc_descr_, kit::ASN1_CODINGS, CauseMisc_descr_.name)
KIT_DEFINE_CODERS(Cause, Cause, Cause_descr_, kit::ASN1_CODINGS, Cause_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics_procedureCode, INTEGER, CriticalityDiagnostics_procedureCode_descr_,
                  kit::ASN1_CODINGS, "integer")
KIT_DEFINE_CODERS(CriticalityDiagnostics_triggeringMessage, TriggeringMessage,
                  CriticalityDiagnostics_triggeringMessage_descr_, kit::ASN1_CODINGS, TriggeringMessage_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics_procedureCriticality, Criticality,
                  CriticalityDiagnostics_procedureCriticality_descr_, kit::ASN1_CODINGS, Criticality_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List_0_iECriticality, Criticality,
                  CriticalityDiagnostics__IE__List_0_iECriticality_descr_, kit::ASN1_CODINGS, Criticality_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List_0_iE__ID, INTEGER, CriticalityDiagnostics__IE__List_0_iE__ID_descr_,
                  kit::ASN1_CODINGS, "integer")
KIT_DEFINE_CODERS(TypeOfError, TypeOfError, TypeOfError_descr_, kit::ASN1_CODINGS, TypeOfError_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List_0_typeOfError, TypeOfError,
                  CriticalityDiagnostics__IE__List_0_typeOfError_descr_, kit::ASN1_CODINGS, TypeOfError_descr_.name)
EXTENSION_FAMILY_CODERS(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1,
                        _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1,
                        _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1_extensionValue_type,
                        HNBAP__CommonDataTypes)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List_0_iE__Extensions,
                  _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1,
                  CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_, kit::ASN1_CODINGS,
                  _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List_0, CriticalityDiagnostics__IE__List_0,
                  CriticalityDiagnostics__IE__List_0_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics__IE__List_0_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List, CriticalityDiagnostics__IE__List,
                  CriticalityDiagnostics__IE__List_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics__IE__List_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics_iEsCriticalityDiagnostics, CriticalityDiagnostics__IE__List,
                  CriticalityDiagnostics_iEsCriticalityDiagnostics_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics__IE__List_descr_.name)
EXTENSION_FAMILY_CODERS(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2,
                        _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2,
                        _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst2_extensionValue_type,
                        HNBAP__CommonDataTypes)
KIT_DEFINE_CODERS(CriticalityDiagnostics_iE__Extensions,
                  _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2,
                  CriticalityDiagnostics_iE__Extensions_descr_, kit::ASN1_CODINGS,
                  _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics, CriticalityDiagnostics, CriticalityDiagnostics_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics_descr_.name)

// ---- Pre-initialisation ----

void pre_init_module() {
  // Lives until the function returns, so a runtime error raised meanwhile is reported against
  // HNBAP-IEs.
  TTCN_Location current_location("HNBAP_IEs", 0, TTCN_Location::LOCATION_UNKNOWN, "HNBAP-IEs");
  // Has to come before the assignments below, because one of them reads a constant of that module.
  // The call goes through the module object, which lets the runtime run each module's
  // pre-initialisation once even if several modules ask for it.
  HNBAP__Constants::module_object.pre_init_module();
  HNBAP__Containers::module_object.pre_init_module();
  const_HNB__Location__Information__ExtIEs_1_criticality = Criticality::reject;
  // Copies the IE id 17 from the constants module, so the number is kept in one place, the
  // HNBAP_CONSTANTS list.
  const_HNB__Location__Information__ExtIEs_1_id = HNBAP__Constants::id__HNB__Internet__Information;
  const_HNB__Location__Information__ExtIEs_1_presence = Presence::optional__;
}

// ---- The lists' unbound elements, last among the start-up objects ----

KIT_UNBOUND_ELEM(CriticalityDiagnostics__IE__List_info);
// The extension containers are lists too, so each needs an unbound element besides the one for the
// diagnostics list. Being defined last, these elements are built after the other start-up objects
// in this source file and destroyed before them.
KIT_UNBOUND_ELEM(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1_info);
KIT_UNBOUND_ELEM(_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2_info);

}  // namespace HNBAP__IEs

#undef IES_NAME
