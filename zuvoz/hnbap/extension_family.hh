// The protocol-extension family over an empty extension set: a ProtocolExtensionContainer
// instance (C), its ProtocolExtensionField (F) and the field's open type (OT), which has no
// alternative. Every IE whose extension set is empty instantiates it once; the instances differ
// only in their names.
//
// In the module's header, inside its namespace:
//   EXTENSION_FAMILY_DECLARE(C, F, OT, CDT)
// (CDT is the protocol's common data types namespace.) In the module's unit, inside its
// namespace, in start-up order:
//   EXTENSION_CONTAINER_OBJECTS(C)            the container's constraint object and coding name
//   EXTENSION_FIELD_OBJECTS(F, OT)            those of the open type and of the field
//   EXTENSION_FAMILY_DESCRIPTORS(C, F, OT, "@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst1",
//                                "@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst1", CDT)
//                                            (the unit defines `context_ber_`, the BER parts of
//                                            the automatic tags [0], [1], [2] ...)
//   EXTENSION_FAMILY_CODERS(C, F, OT, CDT)    the entry points of the field's fields, the field
//                                             and the container
// and, last among the start-up objects, KIT_UNBOUND_ELEM(C##_info).
#ifndef ZUVOZ_HNBAP_EXTENSION_FAMILY_HH
#define ZUVOZ_HNBAP_EXTENSION_FAMILY_HH

#include "kit/module_frame.hh"
#include "kit/per_constraints.hh"
#include "kit/record.hh"
#include "kit/record_of.hh"
#include "kit/union_template.hh"

// Generates the classes, start-up objects and coder functions for a list of protocol extensions.
// The data nests three deep: container C is a list of fields F, and F holds an id, a criticality
// and the open type OT, whose empty tuple leaves UNBOUND_VALUE as its only selection. The
// declaring macro must be expanded first: its `extern` lines give the const descriptors external
// linkage, and the later macros use its types and names. Lines of a macro are joined before
// comments are removed, so a // comment inside a body would swallow the rest of it.
#define EXTENSION_FAMILY_DECLARE(C, F, OT, CDT)                                                           \
  extern const kit::Descriptor OT##_descr_, F##_id_descr_, F##_criticality_descr_, F##_extensionValue_descr_, \
      F##_descr_, C##_descr_, C##_0_descr_;                                                                \
  extern const TTCN_PERdescriptor_t OT##_per_, F##_per_, C##_per_;                                         \
  extern const TTCN_JSONdescriptor_t OT##_json_, F##_json_, C##_json_;                                     \
                                                                                                          \
  struct OT##_info {                                                                                      \
    enum union_selection_type { UNBOUND_VALUE = 0 };                                                      \
    using alternative_types = std::tuple<>;                                                               \
    static constexpr bool open_type = true;                                                               \
    static constexpr const kit::Descriptor& descr = OT##_descr_;                                          \
    static constexpr unsigned codings = kit::ASN1_CODINGS;                                                \
  };                                                                                                      \
  class OT##_template;                                                                                    \
  class OT : public kit::Union<OT, OT##_info> {                                                           \
  public:                                                                                                 \
    using template_type = OT##_template;                                                                  \
    using Union::Union;                                                                                   \
    using Union::operator=;                                                                               \
  };                                                                                                      \
  class OT##_template : public kit::UnionTemplate<OT##_template, OT> {                                    \
  public:                                                                                                 \
    using UnionTemplate::UnionTemplate;                                                                   \
    using UnionTemplate::operator=;                                                                       \
  };                                                                                                      \
                                                                                                          \
  struct F##_info {                                                                                       \
    using field_types = std::tuple<INTEGER, CDT::Criticality, OT>;                                        \
    static constexpr kit::FieldInfo fields[] = {{"id", &F##_id_descr_, false},                            \
                                                {"criticality", &F##_criticality_descr_, false},          \
                                                {"extensionValue", &F##_extensionValue_descr_, false}};   \
    static constexpr const kit::Descriptor& descr = F##_descr_;                                           \
    static constexpr unsigned codings = kit::ASN1_CODINGS;                                                \
    static constexpr bool open_types = true;                                                              \
  };                                                                                                      \
  class F##_template;                                                                                     \
  class F : public kit::Record<F, F##_info> {                                                             \
  public:                                                                                                 \
    using Record::Record;                                                                                 \
    using Record::operator=;                                                                              \
    using template_type = F##_template;                                                                   \
    KIT_FIELD(0, id)                                                                                      \
    KIT_FIELD(1, criticality)                                                                             \
    KIT_FIELD(2, extensionValue)                                                                          \
  };                                                                                                      \
  class F##_template : public kit::RecordTemplate<F##_template, F> {                                      \
  public:                                                                                                 \
    using RecordTemplate::RecordTemplate;                                                                 \
    using RecordTemplate::operator=;                                                                      \
    KIT_FIELD(0, id)                                                                                      \
    KIT_FIELD(1, criticality)                                                                             \
    KIT_FIELD(2, extensionValue)                                                                          \
  };                                                                                                      \
                                                                                                          \
  struct C##_info {                                                                                       \
    using element_type = F;                                                                               \
    static constexpr const kit::Descriptor& descr = C##_descr_;                                           \
    static constexpr unsigned codings = kit::ASN1_CODINGS;                                                \
    static const element_type UNBOUND_ELEM;                                                               \
  };                                                                                                      \
  using C = kit::RecordOf<C##_info>;                                                                      \
  using C##_template = kit::RecordOfTemplate<C##_info>;                                                   \
  inline boolean operator==(null_type, const C& other_value) { return kit::operator==(NULL_VALUE, other_value); } \
  inline boolean operator!=(null_type, const C& other_value) { return !(NULL_VALUE == other_value); }   \
                                                                                                          \
  KIT_DECLARE_CODERS(F##_id, INTEGER);                                                                    \
  KIT_DECLARE_CODERS(F##_criticality, CDT::Criticality);                                                  \
  KIT_DECLARE_CODERS(F##_extensionValue, OT);                                                             \
  KIT_DECLARE_CODERS(F, F);                                                                               \
  KIT_DECLARE_CODERS(C, C)

// SIZE (1..maxProtocolExtensions), not extensible.
#define EXTENSION_CONTAINER_OBJECTS(C) \
  KIT_PER_RANGE(C, 1, 65535, false)    \
  KIT_DEFAULT_CODING(C)

// The four default codings here and the one for the container match the five KIT_DECLARE_CODERS
// names of the declaring macro. OT has no entry of its own because it is coded as a member, under
// F##_extensionValue. A member added to F therefore needs a default coding here as well as a
// descriptor, a coder declaration and a coder definition. OT and F get plain PER objects, without
// the size range that the container has.
#define EXTENSION_FIELD_OBJECTS(F, OT) \
  KIT_PER_PLAIN(OT)                     \
  KIT_PER_PLAIN(F)                      \
  KIT_DEFAULT_CODING(F)                 \
  KIT_DEFAULT_CODING(F##_id)            \
  KIT_DEFAULT_CODING(F##_criticality)   \
  KIT_DEFAULT_CODING(F##_extensionValue)

// C_NAME and F_NAME must be string literals, since the suffixes are joined to them by literal
// concatenation: "@M.F" gives "@M.F.id". `context_ber_` needs at least three entries, one tag for
// each member of F. The members borrow their other parts: id is a plain INTEGER in C++ and takes
// its PER limits from CDT::ProtocolIE__ID_per_, while extensionValue shares the PER and JSON data
// of OT but has tag [2]. C##_0 describes the list's element with the PER and JSON data of F, and
// C##_descr_ points to it.
#define EXTENSION_FAMILY_DESCRIPTORS(C, F, OT, C_NAME, F_NAME, CDT)                                      \
  KIT_PER_PART(OT)                                                                                        \
  KIT_PER_PART(F)                                                                                         \
  KIT_PER_PART(C)                                                                                         \
  const TTCN_JSONdescriptor_t OT##_json_ = KIT_JSON_PLAIN;                                                \
  const TTCN_JSONdescriptor_t F##_json_ = KIT_JSON_PLAIN;                                                 \
  const TTCN_JSONdescriptor_t C##_json_ = KIT_JSON_PLAIN;                                                 \
  static const TTCN_OERdescriptor_t OT##_oer_ = KIT_OER(-1, FALSE);                                       \
  static const TTCN_OERdescriptor_t F##_id_oer_ = KIT_OER(2, FALSE);                                      \
  static const TTCN_OERdescriptor_t F##_criticality_oer_ = KIT_OER(-1, FALSE);                            \
  static const TTCN_OERdescriptor_t F##_extensionValue_oer_ = KIT_OER(-1, FALSE);                         \
  static const TTCN_OERdescriptor_t F##_oer_ = {-1, FALSE, -1, FALSE, 3, 0, NULL, 0, NULL};               \
  static const TTCN_OERdescriptor_t C##_oer_ = KIT_OER(-1, FALSE);                                        \
  static const TTCN_OERdescriptor_t C##_0_oer_ = {-1, FALSE, -1, FALSE, 3, 0, NULL, 0, NULL};             \
  const kit::Descriptor OT##_descr_ = {{F_NAME ".extensionValue.type", &CHOICE_ber_, NULL, NULL, NULL,    \
                                        &OT##_json_, &OT##_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},  \
                                       &OT##_per_};                                                       \
  const kit::Descriptor F##_id_descr_ = {{F_NAME ".id", &context_ber_[0], NULL, NULL, NULL, &INTEGER_json_, \
                                          &F##_id_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},           \
                                         &CDT::ProtocolIE__ID_per_};                                      \
  const kit::Descriptor F##_criticality_descr_ = {                                                        \
      {F_NAME ".criticality", &context_ber_[1], NULL, NULL, NULL, &CDT::Criticality_json_,                \
       &F##_criticality_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},                                     \
      &CDT::Criticality_per_};                                                                            \
  const kit::Descriptor F##_extensionValue_descr_ = {                                                     \
      {F_NAME ".extensionValue", &context_ber_[2], NULL, NULL, NULL, &OT##_json_, &F##_extensionValue_oer_, \
       NULL, TTCN_Typedescriptor_t::DONTCARE},                                                            \
      &OT##_per_};                                                                                        \
  const kit::Descriptor F##_descr_ = {{F_NAME, &SEQUENCE_ber_, NULL, NULL, NULL, &F##_json_, &F##_oer_,   \
                                       NULL, TTCN_Typedescriptor_t::DONTCARE},                            \
                                      &F##_per_};                                                         \
  const kit::Descriptor C##_0_descr_ = {{C_NAME ".<oftype>", &SEQUENCE_ber_, NULL, NULL, NULL, &F##_json_, \
                                         &C##_0_oer_, NULL, TTCN_Typedescriptor_t::DONTCARE},             \
                                        &F##_per_};                                                       \
  const kit::Descriptor C##_descr_ = {{C_NAME, &SEQUENCE_ber_, NULL, NULL, NULL, &C##_json_, &C##_oer_,   \
                                       &C##_0_descr_, TTCN_Typedescriptor_t::DONTCARE},                   \
                                      &C##_per_};

// Expand this after the descriptors, in the same namespace; the five names must match those of the
// declaring macro. The members pass their own descriptors, not those of their types, because the
// context tags are there: F##_criticality_descr_ has tag [1], which CDT::Criticality_descr_ knows
// nothing of. The text in the last argument names the type instead, so criticality passes the name
// of CDT::Criticality_descr_ and not that of the member.
#define EXTENSION_FAMILY_CODERS(C, F, OT, CDT)                                                            \
  KIT_DEFINE_CODERS(F##_id, INTEGER, F##_id_descr_, kit::ASN1_CODINGS, "integer")                         \
  KIT_DEFINE_CODERS(F##_criticality, CDT::Criticality, F##_criticality_descr_, kit::ASN1_CODINGS,         \
                    CDT::Criticality_descr_.name)                                                         \
  KIT_DEFINE_CODERS(F##_extensionValue, OT, F##_extensionValue_descr_, kit::ASN1_CODINGS, "open type")    \
  KIT_DEFINE_CODERS(F, F, F##_descr_, kit::ASN1_CODINGS, F##_descr_.name)                                 \
  KIT_DEFINE_CODERS(C, C, C##_descr_, kit::ASN1_CODINGS, C##_descr_.name)

#endif
