// What the HNBAP tests share: the types' long names, PER through the module's entry points, and
// values of the criticality diagnostics.
#ifndef TESTS_HNBAP_HNBAP_TEST_SUPPORT_HH
#define TESTS_HNBAP_HNBAP_TEST_SUPPORT_HH

#include "runtime_fixture.hh"
#include "zuvoz/hnbap/HNBAP_IEs.hh"

#include <string>

namespace hnbap_test {

using namespace HNBAP__IEs;
using HNBAP__CommonDataTypes::Criticality;
using HNBAP__CommonDataTypes::TriggeringMessage;
using Item = CriticalityDiagnostics__IE__List_0;
using ItemList = CriticalityDiagnostics__IE__List;
using Extensions1 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1;
using Extensions2 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2;
using ExtensionField1 = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1;

template <class T>
using Encoder = void (*)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&);
template <class T>
using Decoder = INTEGER (*)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&);

inline const UNIVERSAL_CHARSTRING& per_name() {
  static const UNIVERSAL_CHARSTRING name("PER");
  return name;
}

template <class T>
std::string per_hex(Encoder<T> encoder, const T& value) {
  OCTETSTRING out;
  encoder(value, out, per_name());
  return fixture::hex(out);
}

// A decoding through an entry point: its result (0, 1 or 2), the value and the octets not read.
template <class T>
struct Decoded {
  int result;
  T value;
  std::string rest;
};
template <class T>
Decoded<T> per_decoded(Decoder<T> decoder, const OCTETSTRING& input) {
  OCTETSTRING in = input;
  Decoded<T> d;
  d.result = (int)decoder(in, d.value, per_name());
  d.rest = fixture::hex(in);
  return d;
}

inline Item item(Criticality::enum_type criticality, int id, TypeOfError::enum_type type_of_error) {
  return Item(Criticality(criticality), INTEGER(id), TypeOfError(type_of_error), OPTIONAL<Extensions1>(OMIT_VALUE));
}

// Every field present but the extensions; an IE list of three items (as vector cd-full).
inline CriticalityDiagnostics full_diagnostics() {
  CriticalityDiagnostics cd;
  cd.procedureCode() = 255;
  cd.triggeringMessage() = TriggeringMessage::unsuccessful__outcome;
  cd.procedureCriticality() = Criticality::notify;
  ItemList& list = cd.iEsCriticalityDiagnostics()();
  list[0] = item(Criticality::reject, 3, TypeOfError::missing);
  list[1] = item(Criticality::notify, 65535, TypeOfError::not__understood);
  list[2] = item(Criticality::ignore, 258, TypeOfError::missing);
  cd.iE__Extensions() = OMIT_VALUE;
  return cd;
}

// Sets one codec error class's behaviour for the scope.
class ErrorBehavior {
public:
  ErrorBehavior(TTCN_EncDec::error_type_t type, TTCN_EncDec::error_behavior_t behavior) : type_(type) {
    TTCN_EncDec::set_error_behavior(type, behavior);
  }
  ~ErrorBehavior() { TTCN_EncDec::set_error_behavior(type_, TTCN_EncDec::EB_DEFAULT); }

private:
  TTCN_EncDec::error_type_t type_;
};

}  // namespace hnbap_test

#endif
