// What the RUA tests share: the types' long names and values of the NAS node selector.
#ifndef TESTS_RUA_RUA_TEST_SUPPORT_HH
#define TESTS_RUA_RUA_TEST_SUPPORT_HH

#include "per_vectors.hh"
#include "runtime_fixture.hh"
#include "zuvoz/rua/RUA_IEs.hh"

#include <functional>

namespace rua_test {

using namespace per_vectors;
using namespace RUA__IEs;
using RUA__CommonDataTypes::Criticality;
using RUA__CommonDataTypes::TriggeringMessage;
using Item = CriticalityDiagnostics__IE__List_0;
using ItemList = CriticalityDiagnostics__IE__List;
using Extensions1 = _root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst1;
using Extensions2 = _root_RUA__Containers_ProtocolExtensionContainer_RUA__IEs_inst2;
using RoutingBasis = Gsm__map__IDNNS_routingbasis;

// The routing parameter of each routing basis, in the choice's order: choosing it chooses the basis.
inline BITSTRING& routing_parameter(RoutingBasis& b, int basis) {
  // The position in this table is the basis number callers pass, so the order matters: 0 is
  // localPTMSI, 5 is iMEI, and spare2 (6) comes before spare1 (7). The written return type keeps
  // each lambda returning a reference into the caller's object; a deduced one would be a copy.
  static const std::function<BITSTRING&(RoutingBasis&)> chosen[] = {
      [](RoutingBasis& r) -> BITSTRING& { return r.localPTMSI().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.tMSIofsamePLMN().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.tMSIofdifferentPLMN().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.iMSIresponsetopaging().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.iMSIcauseUEinitiatedEvent().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.iMEI().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.spare2().routingparameter(); },
      [](RoutingBasis& r) -> BITSTRING& { return r.spare1().routingparameter(); },
  };
  // The index is used as it comes, so basis must be 0 to 7. The reference is valid only as long as
  // b is.
  return chosen[basis](b);
}

inline Gsm__map__IDNNS gsm_map(int basis, int parameter, bool dummy) {
  Gsm__map__IDNNS g;
  // One assignment both selects the basis and fills its 10 bits, so parameter must be 0 to 1023: 5
  // becomes 0000000101.
  routing_parameter(g.routingbasis(), basis) = int2bit(parameter, 10);
  g.dummy() = dummy;
  return g;
}

// The three forms of the selector: release 99 with a GSM-MAP or an ANSI-41 core network, later.
inline IntraDomainNasNodeSelector gsm_selector(int basis, int parameter, bool dummy) {
  IntraDomainNasNodeSelector s;
  // Naming release99, then cn-Type's GSM-MAP branch, selects each choice on the way down to the
  // assignment.
  s.version().release99().cn__Type().gsm__Map__IDNNS() = gsm_map(basis, parameter, dummy);
  return s;
}

inline IntraDomainNasNodeSelector ansi_selector(int bits14) {
  IntraDomainNasNodeSelector s;
  // This branch is a bare 14-bit string, 0 to 16383, with neither routing basis nor dummy.
  s.version().release99().cn__Type().ansi__41__IDNNS() = int2bit(bits14, 14);
  return s;
}

inline IntraDomainNasNodeSelector later_selector(int bits15) {
  IntraDomainNasNodeSelector s;
  // The later form has no core network type: its 15 bits, 0 to 32767, sit directly under the
  // version.
  s.version().later().futurecoding() = int2bit(bits15, 15);
  return s;
}

inline Item item(Criticality::enum_type criticality, int id, TypeOfError::enum_type type_of_error) {
  // The extensions are explicitly omitted, because a field left unbound could not be encoded.
  return Item(Criticality(criticality), INTEGER(id), TypeOfError(type_of_error), OPTIONAL<Extensions1>(OMIT_VALUE));
}

}  // namespace rua_test

#endif
