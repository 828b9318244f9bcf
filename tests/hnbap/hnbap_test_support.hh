// What the HNBAP tests share: the types' long names, PER through the module's entry points
// (tests/fixtures/per_vectors.hh), and values of the criticality diagnostics.
#ifndef TESTS_HNBAP_HNBAP_TEST_SUPPORT_HH
#define TESTS_HNBAP_HNBAP_TEST_SUPPORT_HH

#include "per_vectors.hh"
#include "runtime_fixture.hh"
#include "zuvoz/hnbap/HNBAP_IEs.hh"

#include <string>

namespace hnbap_test {

using namespace per_vectors;
using namespace HNBAP__IEs;
using HNBAP__CommonDataTypes::Criticality;
using HNBAP__CommonDataTypes::TriggeringMessage;
using Item = CriticalityDiagnostics__IE__List_0;
using ItemList = CriticalityDiagnostics__IE__List;
using Extensions1 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst1;
using Extensions2 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst2;
using ExtensionField1 = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst1;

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

}  // namespace hnbap_test

#endif
