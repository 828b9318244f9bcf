/*
 * Supplies the constant tables behind the fixture's types. Each descriptor ties the type name used
 * in error messages to BER, JSON, OER and PER attributes, and the classes reach it through the
 * info structs in the header. Descriptors hold pointers to the file-local constants, so those need
 * static lifetime. The two identifier constants start unbound and must be assigned before an open
 * type is decoded.
 */
#include "open_type_fixture_types.hh"

#include "kit/module_frame.hh"
#include "per/per_constraint.hh"

namespace ot_fixture {

using namespace HNBAP__CommonDataTypes;

INTEGER const_IEs_1_id, const_IEs_2_id;

static const Per_Constraint plain_per_cons_(false);
// The element count lies in 0..65535, so aligned PER writes it in two octets: an empty list is
// 0000 and a list of two fields starts with 0002.
static const Per_Integer_Constraint IE__List_per_cons_(new INTEGER(0), new INTEGER(65535), false);
static const TTCN_PERdescriptor_t plain_per_ = {&plain_per_cons_};
static const TTCN_PERdescriptor_t IE__List_per_ = {&IE__List_per_cons_};
static const TTCN_JSONdescriptor_t plain_json_ = KIT_JSON_PLAIN;
static const TTCN_OERdescriptor_t plain_oer_ = KIT_OER(-1, FALSE);
static const TTCN_OERdescriptor_t id_oer_ = KIT_OER(2, FALSE);
static const ASN_Tag_t context_tag_[] = {{ASN_TAG_CONT, 0u}, {ASN_TAG_CONT, 1u}, {ASN_TAG_CONT, 2u}};
static const ASN_BERdescriptor_t context_ber_[] = {
    {1u, &context_tag_[0]}, {1u, &context_tag_[1]}, {1u, &context_tag_[2]}};

// The inner braces fill the runtime's own descriptor, with NULL in its RAW, TEXT and XER slots;
// the PER pointer follows outside them.
#define DESCR(name, ber, json, oer, oftype, per) \
  { {name, ber, NULL, NULL, NULL, json, oer, oftype, TTCN_Typedescriptor_t::DONTCARE}, per }

const kit::Descriptor IE__Field_value_type_descr_ =
    DESCR("@Fixture.IE-Field.value.type", &CHOICE_ber_, &plain_json_, &plain_oer_, NULL, &plain_per_);
// Members of the open type keep their universal tags because the value is coded as a complete
// type; the context tag [2] belongs to the field around it.
const kit::Descriptor IE__Field_value_type_number_descr_ =
    DESCR("@Fixture.IE-Field.value.type.number", &INTEGER_ber_, &INTEGER_json_, &id_oer_, NULL, &ProtocolIE__ID_per_);
const kit::Descriptor IE__Field_value_type_criticality_descr_ =
    DESCR("@Fixture.IE-Field.value.type.criticality", &ENUMERATED_ber_, &Criticality_json_, &plain_oer_, NULL,
          &Criticality_per_);
const kit::Descriptor IE__Field_id_descr_ =
    DESCR("@Fixture.IE-Field.id", &context_ber_[0], &INTEGER_json_, &id_oer_, NULL, &ProtocolIE__ID_per_);
const kit::Descriptor IE__Field_criticality_descr_ =
    DESCR("@Fixture.IE-Field.criticality", &context_ber_[1], &Criticality_json_, &plain_oer_, NULL, &Criticality_per_);
const kit::Descriptor IE__Field_value_descr_ =
    DESCR("@Fixture.IE-Field.value", &context_ber_[2], &plain_json_, &plain_oer_, NULL, &plain_per_);
const kit::Descriptor IE__Field_descr_ =
    DESCR("@Fixture.IE-Field", &SEQUENCE_ber_, &plain_json_, &plain_oer_, NULL, &plain_per_);
const kit::Descriptor IE__List_descr_ =
    DESCR("@Fixture.IE-List", &SEQUENCE_ber_, &plain_json_, &plain_oer_, &IE__Field_descr_, &IE__List_per_);

const kit::Descriptor Triple_descr_ =
    DESCR("@Fixture.Triple", &CHOICE_ber_, &plain_json_, &plain_oer_, NULL, &plain_per_);
// BER tells the alternatives of a CHOICE apart by tag, so each one needs its own entry of
// context_ber_.
const kit::Descriptor Triple_number_descr_ =
    DESCR("@Fixture.Triple.number", &context_ber_[0], &INTEGER_json_, &id_oer_, NULL, &ProtocolIE__ID_per_);
const kit::Descriptor Triple_criticality_descr_ =
    DESCR("@Fixture.Triple.criticality", &context_ber_[1], &Criticality_json_, &plain_oer_, NULL, &Criticality_per_);
const kit::Descriptor Triple_flag_descr_ =
    DESCR("@Fixture.Triple.flag", &context_ber_[2], &BOOLEAN_json_, &BOOLEAN_oer_, NULL, &plain_per_);

KIT_UNBOUND_ELEM(IE__List_info);

}  // namespace ot_fixture
