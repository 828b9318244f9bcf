/*
 * Defines the descriptors that the fixture's unions and their alternatives refer to: the name in
 * each is the text that error reports quote, and the pointers beside it select the BER, JSON and
 * OER handling. The unions share one plain JSON and one plain OER descriptor, while the number and
 * octets alternatives point to the runtime's own integer and octet string ones. The objects are
 * constants that the info structs in the header bind by reference or by address.
 */
#include "union_fixture_types.hh"

#include "kit/module_frame.hh"

namespace union_fixture {

static const TTCN_JSONdescriptor_t plain_json_ = KIT_JSON_PLAIN;
static const TTCN_OERdescriptor_t plain_oer_ = KIT_OER(-1, FALSE);
// Context tag 2: a constructed encoding of this field starts with octet a2, as in a2 03 02 01 05.
static const ASN_Tag_t field_tag_[] = {{ASN_TAG_CONT, 2u}};
// The count must equal the number of entries in field_tag_.
static const ASN_BERdescriptor_t field_ber_ = {1u, field_tag_};

const kit::Descriptor EmptySetValue_descr_ = {
    {"@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1.extensionValue.type", &CHOICE_ber_, NULL, NULL, NULL,
     &plain_json_, &plain_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},
    NULL};
// Differs from the type's descriptor in its name and in BER, where the field's own tag wraps the
// value.
const kit::Descriptor EmptySetValue_field_descr_ = {
    {"@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1.extensionValue", &field_ber_, NULL, NULL, NULL,
     &plain_json_, &plain_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},
    NULL};

// An open type has no tag of its own, hence the CHOICE descriptor.
const kit::Descriptor IEValue_descr_ = {{"@Fixture.IE-Field.value.type", &CHOICE_ber_, NULL, NULL, NULL, &plain_json_,
                                         &plain_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},
                                        NULL};
const kit::Descriptor IEValue_number_descr_ = {{"@Fixture.IE-Field.value.type.number", &INTEGER_ber_, NULL, NULL, NULL,
                                                &INTEGER_json_, &INTEGER_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},
                                               NULL};
const kit::Descriptor IEValue_octets_descr_ = {
    {"@Fixture.IE-Field.value.type.octets", &OCTETSTRING_ber_, NULL, NULL, NULL, &OCTETSTRING_json_, &OCTETSTRING_oer_,
     NULL, TTCN_Typedescriptor_t::DONTCARE},
    NULL};

const kit::Descriptor Holder_descr_ = {{"@Fixture.Holder", &CHOICE_ber_, NULL, NULL, NULL, &plain_json_, &plain_oer_,
                                        NULL, TTCN_Typedescriptor_t::DONTCARE},
                                       NULL};
const kit::Descriptor Holder_ie_descr_ = {{"@Fixture.Holder.ie", &CHOICE_ber_, NULL, NULL, NULL, &plain_json_,
                                           &plain_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},
                                          NULL};
const kit::Descriptor Holder_number_descr_ = {{"@Fixture.Holder.number", &INTEGER_ber_, NULL, NULL, NULL,
                                               &INTEGER_json_, &INTEGER_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},
                                              NULL};

}  // namespace union_fixture
