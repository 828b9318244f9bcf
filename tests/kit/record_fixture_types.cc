/*
 * Defines the descriptors and shared coding attributes for two groups of record types, and the
 * coder functions for the ASN.1 ones. The HNBAP types get BER, JSON and OER attributes, and most
 * of them PER attributes as well; of the two PFCP types, one has RAW attributes and the other only
 * a name. Component descriptors repeat the attributes of the component's type but swap its
 * universal tag for a context tag. The descriptors store addresses of the file-local constants, so
 * a change to a shared constant reaches each descriptor that points to it.
 */
#include "record_fixture_types.hh"

#include "kit/module_frame.hh"
#include "per/per_constraint.hh"

namespace record_fixture {

using namespace HNBAP__CommonDataTypes;

// Automatic tags: context-specific [0], [1], ... in field order.
static const ASN_Tag_t context_tag[] = {{ASN_TAG_CONT, 0u}, {ASN_TAG_CONT, 1u}, {ASN_TAG_CONT, 2u},
                                        {ASN_TAG_CONT, 3u}, {ASN_TAG_CONT, 4u}};
// Shared by both SEQUENCEs, since tag numbers restart at [0] in each: entry 2 serves typeOfError
// in one and procedureCriticality in the other. A sixth component would need a new entry in both
// arrays.
static const ASN_BERdescriptor_t context_ber[] = {
    {1u, &context_tag[0]}, {1u, &context_tag[1]}, {1u, &context_tag[2]}, {1u, &context_tag[3]}, {1u, &context_tag[4]}};

// The argument tells whether the type is extensible. For an extensible ENUMERATED, PER puts an
// extension bit ahead of the value.
static const Per_Constraint TypeOfError_per_cons_(true);
static const Per_Constraint CriticalityDiagnostics__IE__List_0_per_cons_(false);
static const Per_Constraint CriticalityDiagnostics_per_cons_(false);
static const TTCN_PERdescriptor_t TypeOfError_per_ = {&TypeOfError_per_cons_};
static const TTCN_PERdescriptor_t CriticalityDiagnostics__IE__List_0_per_ = {&CriticalityDiagnostics__IE__List_0_per_cons_};
static const TTCN_PERdescriptor_t CriticalityDiagnostics_per_ = {&CriticalityDiagnostics_per_cons_};

static const TTCN_JSONdescriptor_t TypeOfError_json_ = KIT_JSON_PLAIN;
static const TTCN_JSONdescriptor_t CriticalityDiagnostics__IE__List_0_json_ = KIT_JSON_PLAIN;
static const TTCN_JSONdescriptor_t CriticalityDiagnostics_json_ = KIT_JSON_PLAIN;

static const TTCN_OERdescriptor_t enumerated_oer_ = KIT_OER(-1, FALSE);
// The 4 is the number of root components and has to match the component descriptors defined below
// for this SEQUENCE; the TRUE before it marks the type as extensible.
static const TTCN_OERdescriptor_t CriticalityDiagnostics__IE__List_0_oer_ = {-1, FALSE, -1, TRUE, 4, 0, NULL, 0, NULL};
// Five root components here, from procedureCode to iE-Extensions.
static const TTCN_OERdescriptor_t CriticalityDiagnostics_oer_ = {-1, FALSE, -1, TRUE, 5, 0, NULL, 0, NULL};

// The arguments skip the slots these types leave empty: RAW, TEXT and XER, and the element
// descriptor that only a list type would fill. The PER pointer sits outside the inner braces, as
// it is not part of the runtime's own descriptor.
#define ASN1_DESCR(name, ber, json, oer, per) \
  {{name, ber, NULL, NULL, NULL, json, oer, NULL, TTCN_Typedescriptor_t::DONTCARE}, per}

const kit::Descriptor TypeOfError_descr_ =
    ASN1_DESCR("@HNBAP-IEs.TypeOfError", &ENUMERATED_ber_, &TypeOfError_json_, &enumerated_oer_, &TypeOfError_per_);

// The element type has no name of its own in the ASN.1, hence the ".SEQUENCE" suffix, which its
// components' names carry on.
const kit::Descriptor CriticalityDiagnostics__IE__List_0_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE", &SEQUENCE_ber_,
               &CriticalityDiagnostics__IE__List_0_json_, &CriticalityDiagnostics__IE__List_0_oer_,
               &CriticalityDiagnostics__IE__List_0_per_);
// Takes JSON and PER attributes from the Criticality type itself, so the component is coded like
// any other Criticality; only the name and the tag [0] are its own.
const kit::Descriptor CriticalityDiagnostics__IE__List_0_iECriticality_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.iECriticality", &context_ber[0], &Criticality_json_,
               &enumerated_oer_, &Criticality_per_);
const kit::Descriptor CriticalityDiagnostics__IE__List_0_iE__ID_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.iE-ID", &context_ber[1], &INTEGER_json_,
               &ProtocolIE__ID_oer_, &ProtocolIE__ID_per_);
const kit::Descriptor CriticalityDiagnostics__IE__List_0_typeOfError_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.typeOfError", &context_ber[2], &TypeOfError_json_,
               &enumerated_oer_, &TypeOfError_per_);
// Uses the octet string's JSON and OER attributes and carries no PER descriptor.
const kit::Descriptor CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics-IE-List.SEQUENCE.iE-Extensions", &context_ber[3],
               &OCTETSTRING_json_, &OCTETSTRING_oer_, NULL);

const kit::Descriptor CriticalityDiagnostics_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics", &SEQUENCE_ber_, &CriticalityDiagnostics_json_,
               &CriticalityDiagnostics_oer_, &CriticalityDiagnostics_per_);
const kit::Descriptor CriticalityDiagnostics_procedureCode_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics.procedureCode", &context_ber[0], &INTEGER_json_,
               &ProcedureCode_oer_, &ProcedureCode_per_);
const kit::Descriptor CriticalityDiagnostics_triggeringMessage_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics.triggeringMessage", &context_ber[1], &TriggeringMessage_json_,
               &enumerated_oer_, &TriggeringMessage_per_);
const kit::Descriptor CriticalityDiagnostics_procedureCriticality_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics.procedureCriticality", &context_ber[2], &Criticality_json_,
               &enumerated_oer_, &Criticality_per_);
// Points to the same JSON, OER and PER attributes as CriticalityDiagnostics__IE__List_0_descr_, so
// editing those changes both. It differs in its name and in its BER tag, [3] instead of the
// universal SEQUENCE tag.
const kit::Descriptor CriticalityDiagnostics_iEsCriticalityDiagnostics_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics.iEsCriticalityDiagnostics", &context_ber[3],
               &CriticalityDiagnostics__IE__List_0_json_, &CriticalityDiagnostics__IE__List_0_oer_,
               &CriticalityDiagnostics__IE__List_0_per_);
const kit::Descriptor CriticalityDiagnostics_iE__Extensions_descr_ =
    ASN1_DESCR("@HNBAP-IEs.CriticalityDiagnostics.iE-Extensions", &context_ber[4], &OCTETSTRING_json_,
               &OCTETSTRING_oer_, NULL);

// Carries just the type's name: with each attribute pointer NULL, it can label the type in
// messages but gives no codec anything to work with.
const kit::Descriptor PFCP__Association__Setup__Request_descr_ = {
    {"@PFCP_Types.PFCP_Association_Setup_Request", NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     TTCN_Typedescriptor_t::DONTCARE},
    NULL};

// The initialiser is positional, so the order of the values matters. A field length of 0 sets no
// fixed size, and the padding of 8 rounds the encoding up to whole octets: 13 bits of content
// would take 16.
static const TTCN_RAWdescriptor_t PFCP__Version__Not__Supported__Response_raw_ = {
    0,         SG_NO,     ORDER_LSB, ORDER_LSB, ORDER_LSB,          ORDER_LSB, EXT_BIT_NO,
    ORDER_LSB, ORDER_LSB, TOP_BIT_INHERITED,    8 /* padding */,    0,         0,
    8,         0,         NULL,      -1,        CharCoding::UNKNOWN, NULL,     false};
// RAW is the one coding described here, through the third slot.
const kit::Descriptor PFCP__Version__Not__Supported__Response_descr_ = {
    {"@PFCP_Types.PFCP_Version_Not_Supported_Response", NULL, &PFCP__Version__Not__Supported__Response_raw_, NULL,
     NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE},
    NULL};

// The descriptor's own name is passed as the last argument, so the coders and the descriptor
// cannot disagree on what the type is called.
KIT_DEFINE_CODERS(CriticalityDiagnostics, CriticalityDiagnostics, CriticalityDiagnostics_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics_descr_.name)
KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List_0, CriticalityDiagnostics__IE__List_0,
                  CriticalityDiagnostics__IE__List_0_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics__IE__List_0_descr_.name)

}  // namespace record_fixture
