// Example types of the record kind, shaped like the HNBAP criticality diagnostics and a few
// PFCP types. One item of the IE list stands in for the list itself and an octet string for the
// extension container, whose kinds live elsewhere.
#ifndef TESTS_KIT_RECORD_FIXTURE_TYPES_HH
#define TESTS_KIT_RECORD_FIXTURE_TYPES_HH

#include "kit/enumerated.hh"
#include "kit/record.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

namespace record_fixture {

using HNBAP__CommonDataTypes::Criticality;
using HNBAP__CommonDataTypes::Criticality_template;
using HNBAP__CommonDataTypes::TriggeringMessage;
using HNBAP__CommonDataTypes::TriggeringMessage_template;

// The info structs below bind constexpr references to these objects. That needs an object with
// static storage but not its contents, so the declarations suffice and the descriptors may be
// filled at start-up.
extern const kit::Descriptor TypeOfError_descr_;
extern const kit::Descriptor CriticalityDiagnostics__IE__List_0_descr_, CriticalityDiagnostics__IE__List_0_iECriticality_descr_,
    CriticalityDiagnostics__IE__List_0_iE__ID_descr_, CriticalityDiagnostics__IE__List_0_typeOfError_descr_,
    CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_;
extern const kit::Descriptor CriticalityDiagnostics_descr_, CriticalityDiagnostics_procedureCode_descr_,
    CriticalityDiagnostics_triggeringMessage_descr_, CriticalityDiagnostics_procedureCriticality_descr_,
    CriticalityDiagnostics_iEsCriticalityDiagnostics_descr_, CriticalityDiagnostics_iE__Extensions_descr_;
extern const kit::Descriptor PFCP__Association__Setup__Request_descr_;
extern const kit::Descriptor PFCP__Version__Not__Supported__Response_descr_;

struct TypeOfError_info {
  // The two markers take the numbers right after the last item: with items 0 and 1 they are 2 and
  // 3. A new item has to push both markers up, or it would share its number with one of them.
  enum enum_type { not__understood = 0, missing = 1, UNKNOWN_VALUE = 2, UNBOUND_VALUE = 3 };
  // Pairs each item's printed name with its number. The name has a single underscore where the C++
  // enumerator has two, and the markers stay out because they are not items of the type.
  static constexpr kit::EnumItem items[] = {{"not_understood", 0}, {"missing", 1}};
  static constexpr const kit::Descriptor& descr = TypeOfError_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  // In PER a root item takes just the bits its index needs: 0 and 1 fit in one bit. A third root
  // item would need two, so this changes together with items.
  static constexpr int per_root_width = 1;
  static constexpr bool extensible = true;
};
using TypeOfError = kit::Enumerated<TypeOfError_info>;
using TypeOfError_template = kit::EnumeratedTemplate<TypeOfError_info>;

// The IE list's item: three mandatory fields and an optional one.
class CriticalityDiagnostics__IE__List_0_template;
// Position ties the parts together: entry n of field_types, entry n of fields and KIT_FIELD(n,
// ...) in both classes stand for the same field. Position 3, for instance, is an OPTIONAL octet
// string, named iE_Extensions, flagged true, with the accessor iE__Extensions. Inserting a field
// means renumbering all of these.
struct CriticalityDiagnostics__IE__List_0_info {
  using field_types = std::tuple<Criticality, INTEGER, TypeOfError, OPTIONAL<OCTETSTRING>>;
  // The flag repeats what field_types says, true where the type is wrapped in OPTIONAL and false
  // elsewhere, so the two have to be changed together.
  static constexpr kit::FieldInfo fields[] = {
      {"iECriticality", &CriticalityDiagnostics__IE__List_0_iECriticality_descr_, false},
      {"iE_ID", &CriticalityDiagnostics__IE__List_0_iE__ID_descr_, false},
      {"typeOfError", &CriticalityDiagnostics__IE__List_0_typeOfError_descr_, false},
      {"iE_Extensions", &CriticalityDiagnostics__IE__List_0_iE__Extensions_descr_, true}};
  static constexpr const kit::Descriptor& descr = CriticalityDiagnostics__IE__List_0_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static constexpr bool extensible = true;
};
// Constructors are not inherited unless named, and the class's own implicit assignment would hide
// those of the base, hence the two using-declarations. For template_type the forward declaration
// above is enough.
class CriticalityDiagnostics__IE__List_0
    : public kit::Record<CriticalityDiagnostics__IE__List_0, CriticalityDiagnostics__IE__List_0_info> {
public:
  using Record::Record;
  using Record::operator=;
  using template_type = CriticalityDiagnostics__IE__List_0_template;
  KIT_FIELD(0, iECriticality)
  KIT_FIELD(1, iE__ID)
  KIT_FIELD(2, typeOfError)
  KIT_FIELD(3, iE__Extensions)
};
class CriticalityDiagnostics__IE__List_0_template
    : public kit::RecordTemplate<CriticalityDiagnostics__IE__List_0_template, CriticalityDiagnostics__IE__List_0> {
public:
  using RecordTemplate::RecordTemplate;
  using RecordTemplate::operator=;
  KIT_FIELD(0, iECriticality)
  KIT_FIELD(1, iE__ID)
  KIT_FIELD(2, typeOfError)
  KIT_FIELD(3, iE__Extensions)
};

// Five optional fields after an extension marker.
class CriticalityDiagnostics_template;
// A record can itself be a field: position 3 holds a whole list item. The item may be absent, but
// once it is present its own three mandatory fields apply.
struct CriticalityDiagnostics_info {
  using field_types = std::tuple<OPTIONAL<INTEGER>, OPTIONAL<TriggeringMessage>, OPTIONAL<Criticality>,
                                 OPTIONAL<CriticalityDiagnostics__IE__List_0>, OPTIONAL<OCTETSTRING>>;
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
class CriticalityDiagnostics : public kit::Record<CriticalityDiagnostics, CriticalityDiagnostics_info> {
public:
  using Record::Record;
  using Record::operator=;
  using template_type = CriticalityDiagnostics_template;
  KIT_FIELD(0, procedureCode)
  KIT_FIELD(1, triggeringMessage)
  KIT_FIELD(2, procedureCriticality)
  KIT_FIELD(3, iEsCriticalityDiagnostics)
  KIT_FIELD(4, iE__Extensions)
};
class CriticalityDiagnostics_template
    : public kit::RecordTemplate<CriticalityDiagnostics_template, CriticalityDiagnostics> {
public:
  using RecordTemplate::RecordTemplate;
  using RecordTemplate::operator=;
  KIT_FIELD(0, procedureCode)
  KIT_FIELD(1, triggeringMessage)
  KIT_FIELD(2, procedureCriticality)
  KIT_FIELD(3, iEsCriticalityDiagnostics)
  KIT_FIELD(4, iE__Extensions)
};

// A plain set (no codings, no field descriptors): two mandatory fields, three optional ones.
class PFCP__Association__Setup__Request_template;
// Gives is_set and leaves out extensible, the reverse of the two records above; an info struct may
// omit either member.
struct PFCP__Association__Setup__Request_info {
  using field_types = std::tuple<OCTETSTRING, INTEGER, OPTIONAL<OCTETSTRING>, OPTIONAL<OCTETSTRING>, OPTIONAL<INTEGER>>;
  // The null descriptors go with NO_CODINGS: without a coder there is nobody to ask for a field's
  // coding rules. Giving this type a coding would call for real field descriptors as well.
  static constexpr kit::FieldInfo fields[] = {{"node_id", nullptr, false},
                                              {"recovery_time_stamp", nullptr, false},
                                              {"up_function_features", nullptr, true},
                                              {"cp_function_features", nullptr, true},
                                              {"user_plane_ip_resource_information", nullptr, true}};
  static constexpr const kit::Descriptor& descr = PFCP__Association__Setup__Request_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static constexpr bool is_set = true;
};
class PFCP__Association__Setup__Request
    : public kit::Record<PFCP__Association__Setup__Request, PFCP__Association__Setup__Request_info> {
public:
  using Record::Record;
  using Record::operator=;
  using template_type = PFCP__Association__Setup__Request_template;
  KIT_FIELD(0, node__id)
  KIT_FIELD(1, recovery__time__stamp)
  KIT_FIELD(2, up__function__features)
  KIT_FIELD(3, cp__function__features)
  KIT_FIELD(4, user__plane__ip__resource__information)
};
class PFCP__Association__Setup__Request_template
    : public kit::RecordTemplate<PFCP__Association__Setup__Request_template, PFCP__Association__Setup__Request> {
public:
  using RecordTemplate::RecordTemplate;
  using RecordTemplate::operator=;
  KIT_FIELD(0, node__id)
  KIT_FIELD(1, recovery__time__stamp)
};

// A PFCP message without fields.
struct PFCP__Version__Not__Supported__Response_info {
  // Without fields there is neither a field_types tuple nor a fields array; the descriptor and the
  // codings are all that the empty kind is given.
  static constexpr const kit::Descriptor& descr = PFCP__Version__Not__Supported__Response_descr_;
  static constexpr unsigned codings = kit::RAW_CODINGS;
};
using PFCP__Version__Not__Supported__Response = kit::EmptyRecord<PFCP__Version__Not__Supported__Response_info>;
using PFCP__Version__Not__Supported__Response_template =
    kit::EmptyRecordTemplate<PFCP__Version__Not__Supported__Response_info>;

// Of the records here, just the two with ASN1_CODINGS have their coders declared.
KIT_DECLARE_CODERS(CriticalityDiagnostics, CriticalityDiagnostics);
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List_0, CriticalityDiagnostics__IE__List_0);

}  // namespace record_fixture

#endif
