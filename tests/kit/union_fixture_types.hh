// Open types for the union tests: one over an empty object set (the shape of every extension
// value whose extension set is empty) and one with two alternatives; a CHOICE holding the latter.
#ifndef TESTS_KIT_UNION_FIXTURE_TYPES_HH
#define TESTS_KIT_UNION_FIXTURE_TYPES_HH

#include "kit/union_template.hh"

namespace union_fixture {

extern const kit::Descriptor EmptySetValue_descr_;        // the type
extern const kit::Descriptor EmptySetValue_field_descr_;  // its position in a field, context tag [2]

struct EmptySetValue_info {
  enum union_selection_type { UNBOUND_VALUE = 0 };
  using alternative_types = std::tuple<>;
  static constexpr bool open_type = true;
  static constexpr const kit::Descriptor& descr = EmptySetValue_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
};
class EmptySetValue_template;
class EmptySetValue : public kit::Union<EmptySetValue, EmptySetValue_info> {
public:
  using template_type = EmptySetValue_template;
  using Union::Union;
  using Union::operator=;
};
class EmptySetValue_template : public kit::UnionTemplate<EmptySetValue_template, EmptySetValue> {
public:
  using UnionTemplate::UnionTemplate;
  using UnionTemplate::operator=;
};

extern const kit::Descriptor IEValue_descr_, IEValue_number_descr_, IEValue_octets_descr_;

struct IEValue_info {
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_number = 1, ALT_octets = 2 };
  using alternative_types = std::tuple<INTEGER, OCTETSTRING>;
  static constexpr kit::Alternative alternatives[] = {{"number", "number", &IEValue_number_descr_},
                                                      {"octets", "octets", &IEValue_octets_descr_}};
  static constexpr bool open_type = true;
  static constexpr const kit::Descriptor& descr = IEValue_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
};
#define IEValue_ALTERNATIVES(X) X(1, number, INTEGER) X(2, octets, OCTETSTRING)
KIT_UNION_CLASSES(IEValue, IEValue_ALTERNATIVES)

// A CHOICE with an alternative too large to be held in place (the open type, which keeps its
// encoding beside its value), and a small one.
extern const kit::Descriptor Holder_descr_, Holder_ie_descr_, Holder_number_descr_;

struct Holder_info {
  enum union_selection_type { UNBOUND_VALUE = 0, ALT_ie = 1, ALT_number = 2 };
  using alternative_types = std::tuple<IEValue, INTEGER>;
  static constexpr kit::Alternative alternatives[] = {{"ie", "ie", &Holder_ie_descr_},
                                                      {"number", "number", &Holder_number_descr_}};
  static constexpr const kit::Descriptor& descr = Holder_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
};
#define Holder_ALTERNATIVES(X) X(1, ie, IEValue) X(2, number, INTEGER)
KIT_UNION_CLASSES(Holder, Holder_ALTERNATIVES)

}  // namespace union_fixture

#endif
