// Example list types for the tests of the record-of kind: a size-bounded ASN.1 list of the
// enumerated Criticality, named as HNBAP's IE list, a plain list without codings, and a plain
// list of octet strings, whose elements own storage of their own.
#ifndef TESTS_KIT_RECORD_OF_FIXTURE_TYPES_HH
#define TESTS_KIT_RECORD_OF_FIXTURE_TYPES_HH

#include "kit/record_of.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

namespace rof_fixture {

extern const kit::Descriptor CriticalityDiagnostics__IE__List_descr_;
struct CriticalityDiagnostics__IE__List_info {
  using element_type = HNBAP__CommonDataTypes::Criticality;
  static constexpr const kit::Descriptor& descr = CriticalityDiagnostics__IE__List_descr_;
  static constexpr unsigned codings = kit::ASN1_CODINGS;
  static const element_type UNBOUND_ELEM;
};
using CriticalityDiagnostics__IE__List = kit::RecordOf<CriticalityDiagnostics__IE__List_info>;
using CriticalityDiagnostics__IE__List_template = kit::RecordOfTemplate<CriticalityDiagnostics__IE__List_info>;
KIT_DECLARE_CODERS(CriticalityDiagnostics__IE__List, CriticalityDiagnostics__IE__List);

// A list of a test module: a descriptor with its name only, no coding members.
extern const kit::Descriptor CriticalityList_descr_;
struct CriticalityList_info {
  using element_type = HNBAP__CommonDataTypes::Criticality;
  static constexpr const kit::Descriptor& descr = CriticalityList_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static const element_type UNBOUND_ELEM;
};
using CriticalityList = kit::RecordOf<CriticalityList_info>;
using CriticalityList_template = kit::RecordOfTemplate<CriticalityList_info>;

extern const kit::Descriptor OctetsList_descr_;
struct OctetsList_info {
  using element_type = OCTETSTRING;
  using element_template = OCTETSTRING_template;
  static constexpr const kit::Descriptor& descr = OctetsList_descr_;
  static constexpr unsigned codings = kit::NO_CODINGS;
  static const element_type UNBOUND_ELEM;
};
using OctetsList = kit::RecordOf<OctetsList_info>;

}  // namespace rof_fixture

#endif
