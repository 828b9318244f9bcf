// Values of the RUA messages that the RUA tests build: a container of IE fields made of (id,
// criticality, a setter that chooses the value's alternative), and real RANAP messages to carry.
#ifndef TESTS_RUA_RUA_MESSAGE_VALUES_HH
#define TESTS_RUA_RUA_MESSAGE_VALUES_HH

#include <map>
#include <string>

#include "rua_test_support.hh"
#include "ie_builders.hh"
#include "zuvoz/rua/RUA_PDU_Contents.hh"

namespace rua_test {

namespace pdu = RUA__PDU__Contents;
using ConnectIEs = pdu::_root_RUA__Containers_ProtocolIE__Container_RUA__PDU__Contents_inst1;
using ConnectExtensions = pdu::_root_RUA__Containers_ProtocolExtensionContainer_RUA__PDU__Contents_inst1;
using DirectTransferIEs = pdu::_root_RUA__Containers_ProtocolIE__Container_RUA__PDU__Contents_inst2;
using DisconnectIEs = pdu::_root_RUA__Containers_ProtocolIE__Container_RUA__PDU__Contents_inst3;
using ConnectionlessIEs = pdu::_root_RUA__Containers_ProtocolIE__Container_RUA__PDU__Contents_inst4;
using ErrorIndicationIEs = pdu::_root_RUA__Containers_ProtocolIE__Container_RUA__PDU__Contents_inst5;

// RANAP PDUs in aligned PER, written out by hand from the RANAP standard and read by
// Wireshark's RANAP dissector without a note: an Initial UE Message (CS domain, LAI and SAI of
// 262-01, a CM Service Request by TMSI, RNC 23), a Direct Transfer (a TMSI Reallocation
// Complete on SAPI 0), an Iu Release Complete without IEs and a Reset of the CS domain for O&M
// intervention.
inline const char* const kInitialUeMessage =
    "00134040" "000006"
    "0003400100"                                        // CN domain indicator: cs-domain
    "000f40060062f2100001"                              // LAI
    "003a40080062f21000010001"                          // SAI
    "0010400e0d052411035758a605f412345678"              // NAS PDU
    "004f4003000001"                                    // Iu signalling connection id
    "0056400562f2100017";                               // global RNC id
inline const char* const kDirectTransfer = "0014400f" "000002" "0010400302051b" "003b400100";
inline const char* const kIuReleaseComplete = "20010003" "000000";
inline const char* const kReset = "0009000d" "000002" "0004400140" "0003000100";

using fixture::add;
using fixture::extension;
using fixture::ie;
using fixture::ies;

// The IEs every connection-oriented message starts with.
inline auto domain(CN__DomainIndicator::enum_type d) {
  return ie(7, Criticality::reject, [=](auto& v) { v.cN__DomainIndicator() = d; });
}
inline auto context(int id) {
  return ie(3, Criticality::reject, [=](auto& v) { v.context__ID() = int2bit(id, 24); });
}
inline auto ranap(const OCTETSTRING& message) {
  return ie(4, Criticality::reject, [=](auto& v) { v.rANAP__Message() = message; });
}
inline auto cause(Criticality::enum_type criticality, const Cause& c) {
  return ie(1, criticality, [=](auto& v) { v.cause() = c; });
}

inline Cause radio_network(CauseRadioNetwork::enum_type c) {
  Cause cause;
  cause.radioNetwork() = c;
  return cause;
}

// The messages of the cross-checked vectors (tests/rua/vectors.txt, "msg-" lines), by name.
struct Messages {
  pdu::Connect connect, connect_full;
  pdu::DirectTransfer direct_transfer;
  pdu::Disconnect disconnect_ranap, disconnect;
  pdu::ConnectionlessTransfer connectionless, connectionless_reset;
  pdu::ErrorIndication error_indication, error_indication_diagnostics;
};

inline Messages messages() {
  using namespace pdu;
  const auto r = Criticality::reject, i = Criticality::ignore;
  Messages m;
  m.connect = Connect(ies<ConnectIEs>(domain(CN__DomainIndicator::cs__domain), context(0x123456),
                                      ie(6, r, [](auto& v) { v.establishment__Cause() = Establishment__Cause::normal__call; }),
                                      ranap(fixture::octets(kInitialUeMessage))),
                      OMIT_VALUE);
  m.connect_full = Connect(
      ies<ConnectIEs>(domain(CN__DomainIndicator::ps__domain), context(0xffffff),
                      ie(5, i, [](auto& v) { v.intraDomainNasNodeSelector() = gsm_selector(0, 0x155, false); }),
                      ie(6, r, [](auto& v) { v.establishment__Cause() = Establishment__Cause::emergency__call; }),
                      ranap(fixture::octets(kInitialUeMessage))),
      ies<ConnectExtensions>(
          extension(9, i, [](auto& v) { v.cSGMembershipStatus() = CSGMembershipStatus::non__member; })));
  m.direct_transfer = DirectTransfer(
      ies<DirectTransferIEs>(domain(CN__DomainIndicator::cs__domain), context(0x123456),
                             ranap(fixture::octets(kDirectTransfer))),
      OMIT_VALUE);
  m.disconnect_ranap = Disconnect(
      ies<DisconnectIEs>(domain(CN__DomainIndicator::cs__domain), context(0x123456),
                         cause(r, radio_network(CauseRadioNetwork::normal)), ranap(fixture::octets(kIuReleaseComplete))),
      OMIT_VALUE);
  m.disconnect = Disconnect(ies<DisconnectIEs>(domain(CN__DomainIndicator::ps__domain), context(1),
                                               cause(r, radio_network(CauseRadioNetwork::network__release))),
                            OMIT_VALUE);
  m.connectionless = ConnectionlessTransfer(ies<ConnectionlessIEs>(ranap(fixture::octets("ab"))), OMIT_VALUE);
  m.connectionless_reset = ConnectionlessTransfer(ies<ConnectionlessIEs>(ranap(fixture::octets(kReset))), OMIT_VALUE);
  Cause protocol, misc;
  protocol.protocol() = CauseProtocol::transfer__syntax__error;
  misc.misc() = CauseMisc::unspecified;
  m.error_indication = ErrorIndication(ies<ErrorIndicationIEs>(cause(i, protocol)), OMIT_VALUE);
  ItemList items;
  items[0] = item(Criticality::reject, 4, TypeOfError::missing);
  items[1] = item(Criticality::ignore, 9, TypeOfError::not__understood);
  const CriticalityDiagnostics diagnostics(INTEGER(2), TriggeringMessage(TriggeringMessage::initiating__message),
                                           Criticality(Criticality::reject), items, OMIT_VALUE);
  m.error_indication_diagnostics = ErrorIndication(
      ies<ErrorIndicationIEs>(cause(i, misc), ie(2, i, [=](auto& v) { v.criticalityDiagnostics() = diagnostics; })),
      OMIT_VALUE);
  return m;
}

// The cases of the "msg-" vectors and the decoders that read their truncations and those of the
// "pdu-" vectors (rua_message_vectors.cc).
std::map<std::string, Case> message_cases();
PrefixDecoders message_decoders();
// The cases of the "pdu-" vectors: the same messages in whole PDUs.
std::map<std::string, Case> pdu_cases();

}  // namespace rua_test

#endif
