// The cross-checked vectors of the HNB and UE registration messages: what our side encodes and
// decodes for each (every IE value through the open type to the alternative its id selects), and
// which decoder reads each vector's truncations.
#include "hnbap_message_values.hh"
#include "hnbap_vectors.hh"

namespace hnbap_test {

// Builds the value of each vector once and pairs it with the encoder and decoder of its message
// type, under the vector's name. The values come from small setters that run on an IE's open-type
// value, so the id given to ie() or extension() has to fit the alternative the setter touches.
// message_decoders() reuses eight of these names, one per message type. Both functions run the
// module's pre-initialisation before they use a codec or a value. The Wireshark test finds its
// cases here by name, so a renamed key has to change there too.
std::map<std::string, Case> message_cases() {
  using namespace HNBAP__PDU__Contents;
  HNBAP__PDU__Contents::module_object.pre_init_module();
  const auto r = Criticality::reject, i = Criticality::ignore;
  const OCTETSTRING imsi = octets("62021032547698f0");
  // Returns a setter for the IMSI alternative of the UE identity. The inner lambda captures by
  // value, so it holds its own copy of the digits after by_imsi has returned, also when they came
  // in as a temporary, as in the reject cases.
  const auto by_imsi = [](const OCTETSTRING& digits) {
    return [=](auto& v) { v.uE__Identity().iMSI() = digits; };
  };
  // Both request vectors share these seven IEs and differ in the CSG id: the plain one has it and
  // no extensions, the extended one has extensions and no CSG id.
  const auto request_ies = [&](bool with_csg) {
    // The ids stand in the order 3,8,9,11,6,7,10, which is not ascending. The container is a list
    // and keeps that order, and the Wireshark table expects the same sequence, so moving a line
    // here changes both the octets and the expected ids.
    RequestIEs c = ies<RequestIEs>(
        ie(3, r, [](auto& v) { v.hNB__Identity() = HNB__Identity(octets("686e62"), OMIT_VALUE); }),
        ie(8, r, [](auto& v) { v.hNB__Location__Information() = HNB__Location__Information(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE); }),
        ie(9, r, [](auto& v) { v.pLMNidentity() = plmn; }),
        ie(11, r, [](auto& v) { v.cellIdentity() = bits("12345670", 28); }),
        ie(6, r, [](auto& v) { v.lAC() = lac; }),
        ie(7, r, [](auto& v) { v.rAC() = rac; }),
        ie(10, r, [](auto& v) { v.sAC() = octets("fedc"); }));
    // Id 15 is an optional entry of the request's set, so leaving it out still gives a complete
    // request. Added last, it ends the id list as 10,15. The hex holds 32 bits, of which 27 count;
    // the 5 left over are zeros.
    if (with_csg) add(c, ie(15, r, [](auto& v) { v.cSG__ID() = bits("b4b4b4a0", 27); }));
    return c;
  };
  // Id 20 carries a SAC as id 10 does among the IEs, but with 0001 instead of fedc, so a mix-up of
  // the two would show in the values. The 9 bits of id 30 are all ones: ff gives eight and the top
  // bit of 80 the ninth.
  const RequestExtensions request_extensions = ies<RequestExtensions>(
      extension(20, i, [](auto& v) { v.sAC() = octets("0001"); }),
      extension(18, r, [](auto& v) { v.hNB__Cell__Access__Mode() = HNB__Cell__Access__Mode::hybrid; }),
      extension(30, i, [](auto& v) { v.pSC() = bits("ff80", 9); }),
      extension(29, i, [](auto& v) { v.iP__Address() = ip_address(false, "0a000001"); }));
  // The procedure is a parameter because the diagnostics repeat the code of the message they sit
  // in: 1 for the HNB registration reject, 3 for the UE one. The item list is optional, so one
  // case omits it and the other sends one item.
  const auto diagnostics = [](int procedure, const OPTIONAL<CriticalityDiagnostics__IE__List>& items) {
    return CriticalityDiagnostics(INTEGER(procedure), TriggeringMessage(TriggeringMessage::initiating__message),
                                  Criticality(Criticality::reject), items, OMIT_VALUE);
  };
  // NULL_VALUE makes the list bound but empty, and writing to index 0 then adds its first item.
  // That item reports IE 13 as missing, the UE capabilities that msg-uereg-req carries.
  CriticalityDiagnostics__IE__List missing_capabilities(NULL_VALUE);
  missing_capabilities[0] = item(Criticality::reject, 13, TypeOfError::missing);
  // The numbers are spread on purpose over small and extreme values: RNC ids 23 and 65535,
  // back-off timers 0, 60 and 3600. Between them the causes use the radioNetwork, transport,
  // protocol and misc alternatives. A map keeps just one entry per key, so a repeated name would
  // silently drop a case.
  return {
      {"msg-hnbreg-req", both_ways(&HNBRegisterRequest_encoder, &HNBRegisterRequest_decoder,
                                 HNBRegisterRequest(request_ies(true), OMIT_VALUE))},
      {"msg-hnbreg-req-extended", both_ways(&HNBRegisterRequest_encoder, &HNBRegisterRequest_decoder,
                                          HNBRegisterRequest(request_ies(false), request_extensions))},
      {"msg-hnbreg-accept",
       both_ways(&HNBRegisterAccept_encoder, &HNBRegisterAccept_decoder,
               HNBRegisterAccept(ies<AcceptIEs>(ie(14, r, [](auto& v) { v.rNC__ID() = 23; })), OMIT_VALUE))},
      {"msg-hnbreg-accept-extended",
       both_ways(&HNBRegisterAccept_encoder, &HNBRegisterAccept_decoder,
               HNBRegisterAccept(ies<AcceptIEs>(ie(14, r, [](auto& v) { v.rNC__ID() = 65535; })),
                                 ies<AcceptExtensions>(
                                     extension(19, i, [](auto& v) { v.muxPortNumber() = 1024; }),
                                     extension(29, i, [](auto& v) { v.iP__Address() = ip_address(true, ipv6_hex); }))))},
      {"msg-hnbreg-reject",
       both_ways(&HNBRegisterReject_encoder, &HNBRegisterReject_decoder,
               HNBRegisterReject(ies<RejectIEs>(ie(1, i, [](auto& v) { v.cause().radioNetwork() = CauseRadioNetwork::overload; }),
                                                ie(16, r, [](auto& v) { v.backoffTimer() = 60; })),
                                 OMIT_VALUE))},
      {"msg-hnbreg-reject-diagnostics",
       both_ways(&HNBRegisterReject_encoder, &HNBRegisterReject_decoder,
               HNBRegisterReject(
                   ies<RejectIEs>(ie(1, i, [](auto& v) { v.cause().protocol() = CauseProtocol::semantic__error; }),
                                  ie(2, i, [&](auto& v) { v.criticalityDiagnostics() = diagnostics(1, OMIT_VALUE); })),
                   OMIT_VALUE))},
      {"msg-hnbdereg-backoff",
       both_ways(&HNBDe__Register_encoder, &HNBDe__Register_decoder,
               HNBDe__Register(ies<DeRegisterIEs>(ie(16, r, [](auto& v) { v.backoffTimer() = 3600; })), OMIT_VALUE))},
      {"msg-hnbdereg",
       both_ways(&HNBDe__Register_encoder, &HNBDe__Register_decoder,
               HNBDe__Register(ies<DeRegisterIEs>(
                                   ie(1, i, [](auto& v) { v.cause().misc() = CauseMisc::o__and__m__intervention; }),
                                   ie(16, r, [](auto& v) { v.backoffTimer() = 0; })),
                               OMIT_VALUE))},
      {"msg-uereg-req",
       both_ways(&UERegisterRequest_encoder, &UERegisterRequest_decoder,
               UERegisterRequest(
                   ies<UeRequestIEs>(
                       ie(5, r, by_imsi(imsi)),
                       ie(12, i, [](auto& v) { v.registration__Cause() = Registration__Cause::normal; }),
                       ie(13, r, [](auto& v) {
                         v.uE__Capabilities() = UE__Capabilities(
                             Access__stratum__release__indicator(Access__stratum__release__indicator::rel__8__and__beyond),
                             CSG__Capability(CSG__Capability::csg__capable), OMIT_VALUE);
                       })),
                   OMIT_VALUE))},
      {"msg-uereg-accept",
       both_ways(&UERegisterAccept_encoder, &UERegisterAccept_decoder,
               UERegisterAccept(ies<UeAcceptIEs>(ie(5, r, by_imsi(imsi)),
                                                 ie(4, r, [](auto& v) { v.context__ID() = bits("abcdef", 24); })),
                                OMIT_VALUE))},
      {"msg-uereg-accept-member",
       both_ways(&UERegisterAccept_encoder, &UERegisterAccept_decoder,
               UERegisterAccept(ies<UeAcceptIEs>(ie(5, r, [](auto& v) { v.uE__Identity().tMSILAI() = tmsilai(); }),
                                                 ie(4, r, [](auto& v) { v.context__ID() = bits("000001", 24); })),
                                ies<UeAcceptExtensions>(extension(21, r, [](auto& v) {
                                  // The Wireshark table expects this value as 0, and id 21 after
                                  // the two IEs, as 5,4,21.
                                  v.cSGMembershipStatus() = CSGMembershipStatus::member;
                                }))))},
      {"msg-uereg-reject",
       both_ways(&UERegisterReject_encoder, &UERegisterReject_decoder,
               UERegisterReject(
                   ies<UeRejectIEs>(ie(5, r, by_imsi(octets("010203"))),
                                    ie(1, i, [](auto& v) { v.cause().radioNetwork() = CauseRadioNetwork::uE__unauthorised; })),
                   OMIT_VALUE))},
      {"msg-uereg-reject-diagnostics",
       both_ways(&UERegisterReject_encoder, &UERegisterReject_decoder,
               UERegisterReject(
                   ies<UeRejectIEs>(
                       ie(5, r, by_imsi(octets("010203"))),
                       ie(1, i, [](auto& v) { v.cause().transport() = CauseTransport::unspecified; }),
                       ie(2, i, [&](auto& v) { v.criticalityDiagnostics() = diagnostics(3, missing_capabilities); })),
                   OMIT_VALUE))},
      {"msg-uedereg",
       both_ways(&UEDe__Register_encoder, &UEDe__Register_decoder,
               UEDe__Register(ies<UeDeRegisterIEs>(ie(4, r, [](auto& v) { v.context__ID() = bits("abcdef", 24); }),
                                                   ie(1, i, [](auto& v) { v.cause().radioNetwork() = CauseRadioNetwork::normal; })),
                              OMIT_VALUE))},
  };
}

// Lists one decoder per message type, not per vector: variants such as msg-hnbreg-req-extended
// have no entry of their own, since they share the decoder of the plain name.
std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> message_decoders() {
  using namespace HNBAP__PDU__Contents;
  // The open types choose by the sets' id constants, which pre-initialisation fills.
  HNBAP__PDU__Contents::module_object.pre_init_module();
  // The decoders are functions of different types, one per message class. The generic lambda
  // accepts each of them, and the spelled-out return type turns them into the one std::function
  // type the list needs.
  auto result_of = [](auto decoder) -> std::function<int(const OCTETSTRING&)> {
    // The decoder pointer is captured by value because the parameter ends with the outer call.
    // Each call decodes afresh and passes on just the result code; the decoded value is dropped.
    return [decoder](const OCTETSTRING& in) { return per_decoded(decoder, in).result; };
  };
  return {
      {"msg-hnbreg-req", result_of(&HNBRegisterRequest_decoder)},
      {"msg-hnbreg-accept", result_of(&HNBRegisterAccept_decoder)},
      {"msg-hnbreg-reject", result_of(&HNBRegisterReject_decoder)},
      {"msg-hnbdereg", result_of(&HNBDe__Register_decoder)},
      {"msg-uereg-req", result_of(&UERegisterRequest_decoder)},
      {"msg-uereg-accept", result_of(&UERegisterAccept_decoder)},
      {"msg-uereg-reject", result_of(&UERegisterReject_decoder)},
      {"msg-uedereg", result_of(&UEDe__Register_decoder)},
  };
}

}  // namespace hnbap_test
