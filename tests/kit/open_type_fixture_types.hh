// A small information object set for the open-type passes and the PER coding of the composite
// kinds: a protocol-IE field whose value is an open type with two members (identifier 1: an
// INTEGER (0..65535), identifier 2: a Criticality), its container (SIZE (0..65535)), and a
// three-alternative CHOICE whose 2-bit index can name no alternative.
#ifndef TESTS_KIT_OPEN_TYPE_FIXTURE_TYPES_HH
#define TESTS_KIT_OPEN_TYPE_FIXTURE_TYPES_HH

#include "kit/enumerated.hh"
#include "kit/record.hh"
#include "kit/record_of.hh"
#include "kit/union_template.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

namespace ot_fixture {

using HNBAP__CommonDataTypes::Criticality;

// The set's identifier constants; the tests assign them as a module's pre-initialisation would.
extern INTEGER const_IEs_1_id, const_IEs_2_id;

extern const kit::Descriptor IE__Field_descr_, IE__Field_id_descr_, IE__Field_criticality_descr_,
    IE__Field_value_descr_, IE__Field_value_type_descr_, IE__Field_value_type_number_descr_,
    IE__Field_value_type_criticality_descr_, IE__List_descr_;

// Declared early because the two types refer to each other: the info struct names the record that
// constrains it, and the record holds the open type as a field.
class IE__Field;
// Describes the open type to the kit. On decoding, the enclosing record's field at
// constraining_field is looked up in object_set, and the entry found gives the alternative to
// decode. With no match the value stays unbound and an open-type decoding error is raised.
struct IE__Field_value_type_info {
  // Zero is taken by the unbound state, so an enumerator is one more than the alternative's
  // position in alternative_types and alternatives.
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_number = 1, ALT_criticality = 2 };
  using alternative_types = std::tuple<INTEGER, Criticality>;
  static constexpr kit::Alternative alternatives[] = {
      {"number", "number", &IE__Field_value_type_number_descr_},
      {"criticality", "criticality", &IE__Field_value_type_criticality_descr_}};
  static constexpr bool open_type = true;
  static constexpr const kit::Descriptor& descr = IE__Field_value_type_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  using constrained_by = IE__Field;
  // Position of id in IE__Field_info::fields; reordering that record's fields means changing this
  // too.
  static constexpr size_t constraining_field = 0;
  // Pairs an identifier with a zero-based alternative: id 2 matches the second entry, which gives
  // index 1, that is ALT_criticality (2). The entries hold addresses because the INTEGERs get
  // their values at run time, while the table itself is constexpr.
  static constexpr kit::ObjectSetMember object_set[] = {{&const_IEs_1_id, 0}, {&const_IEs_2_id, 1}};
};
// The numbers here are one-based and must agree with union_selection_type, and the types with
// alternative_types.
#define IE__Field_value_type_ALTERNATIVES(X) X(1, number, INTEGER) X(2, criticality, Criticality)
KIT_UNION_CLASSES(IE__Field_value_type, IE__Field_value_type_ALTERNATIVES)

class IE__Field_template;
struct IE__Field_info {
  using field_types = std::tuple<INTEGER, Criticality, IE__Field_value_type>;
  // Same order as field_types and the KIT_FIELD indices. The text "value_" is what error messages
  // show, while the C++ accessor is value__().
  static constexpr kit::FieldInfo fields[] = {{"id", &IE__Field_id_descr_, false},
                                              {"criticality", &IE__Field_criticality_descr_, false},
                                              {"value_", &IE__Field_value_descr_, false}};
  static constexpr const kit::Descriptor& descr = IE__Field_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  // Asks for the open-type pass: the value's alternative can be settled only once id is known.
  static constexpr bool open_types = true;
};
class IE__Field : public kit::Record<IE__Field, IE__Field_info> {
public:
  using Record::Record;
  using Record::operator=;
  using template_type = IE__Field_template;
  KIT_FIELD(0, id)
  KIT_FIELD(1, criticality)
  KIT_FIELD(2, value__)
};
class IE__Field_template : public kit::RecordTemplate<IE__Field_template, IE__Field> {
public:
  using RecordTemplate::RecordTemplate;
  using RecordTemplate::operator=;
};

struct IE__List_info {
  using element_type = IE__Field;
  static constexpr const kit::Descriptor& descr = IE__List_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  // Only declared here; KIT_UNBOUND_ELEM in the source file provides the definition.
  static const element_type UNBOUND_ELEM;
};
using IE__List = kit::RecordOf<IE__List_info>;

// CHOICE { number INTEGER (0..65535), criticality Criticality, flag BOOLEAN }, not extensible.
extern const kit::Descriptor Triple_descr_, Triple_number_descr_, Triple_criticality_descr_, Triple_flag_descr_;
struct Triple_info {
  // The PER index is the enumerator minus one, in two bits. The octet 60 starts with 01, index 1,
  // so ALT_criticality, and the next bits 10 are notify (2). The octet c0 starts with 11, index 3,
  // which has no enumerator and is refused as an invalid selection.
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_number = 1, ALT_criticality = 2, ALT_flag = 3 };
  using alternative_types = std::tuple<INTEGER, Criticality, BOOLEAN>;
  static constexpr kit::Alternative alternatives[] = {{"number", "number", &Triple_number_descr_},
                                                      {"criticality", "criticality", &Triple_criticality_descr_},
                                                      {"flag", "flag", &Triple_flag_descr_}};
  static constexpr const kit::Descriptor& descr = Triple_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr const char* code_name = "Triple";
};
class Triple_template;
class Triple : public kit::Union<Triple, Triple_info> {
public:
  using template_type = Triple_template;
  using Union::Union;
  using Union::operator=;
  // The first argument is the enumerator's value, not the zero-based position, so the numbering
  // starts at 1.
  KIT_ALTERNATIVE(1, number, INTEGER)
  KIT_ALTERNATIVE(2, criticality, Criticality)
  KIT_ALTERNATIVE(3, flag, BOOLEAN)
};
class Triple_template : public kit::UnionTemplate<Triple_template, Triple> {
public:
  using UnionTemplate::UnionTemplate;
  using UnionTemplate::operator=;
};

}  // namespace ot_fixture

#endif
