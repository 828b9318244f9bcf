/*
 * Defines the objects behind the three list types: their descriptors, the coders of the one list
 * that has codings, and the unbound element each list type shares. For the ASN.1 list the size
 * constraint feeds the PER descriptor, and the list's descriptor then gathers the PER, JSON and
 * OER parts and the element's descriptor. Objects in one source file are initialised from top to
 * bottom, so each part stands before what refers to it.
 */
#include "record_of_fixture_types.hh"

#include "per/per_constraint.hh"

namespace rof_fixture {

// SEQUENCE (SIZE (1..256)) OF Criticality.
static const Per_Integer_Constraint CriticalityDiagnostics__IE__List_per_cons_(new INTEGER(1), new INTEGER(256),
                                                                               false);
static const TTCN_JSONdescriptor_t CriticalityDiagnostics__IE__List_json_ = KIT_JSON_PLAIN;
static const TTCN_OERdescriptor_t CriticalityDiagnostics__IE__List_oer_ = KIT_OER(-1, FALSE);
static const TTCN_PERdescriptor_t CriticalityDiagnostics__IE__List_per_ = {&CriticalityDiagnostics__IE__List_per_cons_};

const kit::Descriptor CriticalityDiagnostics__IE__List_descr_ = {
    {"@HNBAP-IEs.CriticalityDiagnostics-IE-List", &SEQUENCE_ber_, NULL, NULL, NULL,
     &CriticalityDiagnostics__IE__List_json_, &CriticalityDiagnostics__IE__List_oer_,
     &HNBAP__CommonDataTypes::Criticality_descr_, TTCN_Typedescriptor_t::DONTCARE},
    &CriticalityDiagnostics__IE__List_per_};

// The name is the one thing filled in, as error messages print it; NO_CODINGS leaves the coding
// members without a user.
const kit::Descriptor CriticalityList_descr_ = {
    {"@RecordOfFixture.CriticalityList", NULL, NULL, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE},
    NULL};

const kit::Descriptor OctetsList_descr_ = {
    {"@RecordOfFixture.OctetsList", NULL, NULL, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE}, NULL};

KIT_DEFINE_CODERS(CriticalityDiagnostics__IE__List, CriticalityDiagnostics__IE__List,
                  CriticalityDiagnostics__IE__List_descr_, kit::ASN1_CODINGS,
                  CriticalityDiagnostics__IE__List_descr_.name)

// The lists' unbound elements, last among the start-up objects.
KIT_UNBOUND_ELEM(CriticalityDiagnostics__IE__List_info);
KIT_UNBOUND_ELEM(CriticalityList_info);
KIT_UNBOUND_ELEM(OctetsList_info);

}  // namespace rof_fixture
