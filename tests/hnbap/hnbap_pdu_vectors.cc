// The cross-checked vectors of whole HNBAP PDUs: every message of the ten procedures in its
// outcome kind, and the message's open-type length at the determinant's bounds. A registration
// message is the value of its own cross-checked message vector (msg-*), which the message cases
// prove both ways; the other messages are built here.
#include "hnbap_message_values.hh"
#include "hnbap_tnl_config_values.hh"
#include "hnbap_vectors.hh"
#include "zuvoz/hnbap/HNBAP_PDU_Descriptions.hh"

namespace hnbap_test {

namespace {

namespace d = HNBAP__PDU__Descriptions;
using namespace HNBAP__PDU__Contents;
using CsgIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst9;
using TnlRequestIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst10;
using TnlResponseIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst11;
using TnlFailureIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst12;
using ConfigRequestIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst13;
using ConfigResponseIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst14;
using RelocationIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst15;
using ErrorIEs = _root_HNBAP__Containers_ProtocolIE__Container_HNBAP__PDU__Contents_inst16;

// The record of an outcome kind: its code, criticality and the message its value chooses.
template <class Record, class Choose>
Record record(int code, Criticality::enum_type criticality, Choose choose) {
  // Nothing here ties the alternative that choose selects to the code, yet a decoder picks the
  // message's type from the code within the outcome kind. Callers must pass a matching set: code 9
  // goes with tNLUpdateRequest in initiating, tNLUpdateResponse in successful and tNLUpdateFailure
  // in unsuccessful.
  Record r;
  r.procedureCode() = code;
  r.criticality() = criticality;
  // The value is handed over by reference, so the accessor that choose calls selects the
  // alternative inside r itself; working on a copy would leave the record without a message.
  choose(r.value__());
  return r;
}

// The callable's type stays open because the lambdas passed in take auto&: the value type differs
// between the three outcome kinds and is settled when record calls choose.
template <class Choose>
d::HNBAP__PDU initiating(int code, Criticality::enum_type criticality, Choose choose) {
  d::HNBAP__PDU pdu;
  pdu.initiatingMessage() = record<d::InitiatingMessage>(code, criticality, choose);
  return pdu;
}

template <class Choose>
d::HNBAP__PDU successful(int code, Criticality::enum_type criticality, Choose choose) {
  d::HNBAP__PDU pdu;
  // Calling the accessor on the fresh PDU selects the outcome kind, and the finished record is
  // then assigned into it whole.
  pdu.successfulOutcome() = record<d::SuccessfulOutcome>(code, criticality, choose);
  return pdu;
}

template <class Choose>
d::HNBAP__PDU unsuccessful(int code, Criticality::enum_type criticality, Choose choose) {
  d::HNBAP__PDU pdu;
  pdu.unsuccessfulOutcome() = record<d::UnsuccessfulOutcome>(code, criticality, choose);
  return pdu;
}

// The value of a message vector, read by the message's own decoder.
template <class T>
T message_of(per_vectors::Decoder<T> decoder, const char* vector) {
  // The first vector with that name wins. The value has to be returned from inside the loop, since
  // m lives no longer than the matching pass.
  for (const PerVector& v : load_vectors())
    if (v.name == vector) {
      Decoded<T> m = per_decoded(decoder, octets(v.hex));
      // An ASSERT macro returns without a value and cannot be used in a function that returns T,
      // so a bad result is recorded here and whatever was decoded still goes on into the PDU.
      EXPECT_EQ(m.result, 0) << vector;
      return m.value;
    }
  // A misspelt name fails the test with its text, and the default value lets the rest of the case
  // map be built.
  ADD_FAILURE() << "no vector " << vector;
  return T();
}

Case pdu_both_ways(const d::HNBAP__PDU& value) {
  return both_ways(&d::HNBAP__PDU_encoder, &d::HNBAP__PDU_decoder, value);
}

// A request of one HNB identity IE per entry, each of that many info octets.
d::HNBAP__PDU identities(std::initializer_list<std::pair<int, int>> runs) {
  // NULL_VALUE makes a bound, empty list to add to. Each IE takes 2 octets of id, 1 of
  // criticality, its length, then the value: 2 octets of bits and info length before the info
  // itself. With 118 info octets the value is 120, the IE 2+1+1+120 = 124, and the message, with 3
  // octets of its own bits and IE count, 127. One info octet more gives 128, where the length
  // determinant grows to two octets.
  RequestIEs c(NULL_VALUE);
  for (const auto& [count, info_octets] : runs) {
    const std::vector<unsigned char> info(info_octets, 0x5a);
    for (int k = 0; k < count; ++k)
      add(c, ie(3, Criticality::reject, [&](auto& v) {
            v.hNB__Identity() = HNB__Identity(OCTETSTRING(info.size(), info.data()), OMIT_VALUE);
          }));
  }
  // At 255 info octets the value is 257 and its length needs two octets, so an IE takes 262. 62 of
  // them make 16244; an IE of 129 info octets adds 136 and the message's head 3, which is 16383,
  // the last length that fits in two octets. With 130 it is 16384 and must be fragmented. 70 such
  // IEs give 18343: one 16384-octet fragment and 1959 octets after it.
  return initiating(1, Criticality::reject, [&](auto& v) { v.hNBRegisterRequest() = HNBRegisterRequest(c, OMIT_VALUE); });
}

}  // namespace

std::map<std::string, Case> pdu_cases() {
  // The module's procedure codes and criticalities hold their values after this call, so it comes
  // before the first PDU is coded.
  d::module_object.pre_init_module();
  // Both are constants, which is why lambdas without a capture, such as the one of pdu-config-req,
  // can still name r. Making them ordinary variables would stop those from compiling.
  const auto r = Criticality::reject, i = Criticality::ignore;
  const BITSTRING context = bits("abcdef", 24);
  const auto diagnostics = [] {
    // The arguments are positional: procedure code, triggering message and procedure criticality
    // are present, the IE list and the extensions are left out.
    return CriticalityDiagnostics(INTEGER(9), TriggeringMessage(TriggeringMessage::initiating__message),
                                  Criticality(Criticality::reject), OMIT_VALUE, OMIT_VALUE);
  };
  const auto csg = [&](CSGMembershipStatus::enum_type status) {
    // The procedure's criticality (ignore) and that of its IEs (reject) are coded separately, so
    // the two differ here on purpose of the message and not by mistake. The nested lambdas capture
    // by reference, which holds because they run before this call returns.
    return initiating(7, i, [&](auto& v) {
      v.cSGMembershipUpdate() = CSGMembershipUpdate(
          ies<CsgIEs>(ie(4, r, [&](auto& x) { x.context__ID() = context; }),
                      ie(21, r, [&](auto& x) { x.cSGMembershipStatus() = status; })),
          OMIT_VALUE);
    });
  };
  const auto error_indication = [&](bool with_diagnostics) {
    // The flag changes the cause as well as the diagnostics: with them it is a misc cause, without
    // them a protocol one, so the two vectors cover two alternatives. Both arms name ErrorIEs to
    // give the conditional one type whatever the number of IEs.
    ErrorIEs c = with_diagnostics ? ies<ErrorIEs>(ie(1, i, [](auto& x) { x.cause().misc() = CauseMisc::unspecified; }),
                                                  ie(2, i, [&](auto& x) { x.criticalityDiagnostics() = diagnostics(); }))
                                  : ies<ErrorIEs>(ie(1, i, [](auto& x) {
                                      x.cause().protocol() = CauseProtocol::transfer__syntax__error;
                                    }));
    return initiating(5, i, [&](auto& v) { v.errorIndication() = ErrorIndication(c, OMIT_VALUE); });
  };
  const auto tnl_failure = [&](bool with_diagnostics) {
    // As with the error indication, the two forms differ in the cause's group too: radio network
    // with diagnostics, transport without. The order of the IEs is the order they are coded in, so
    // it has to follow the vector.
    TnlFailureIEs c =
        with_diagnostics
            ? ies<TnlFailureIEs>(ie(4, r, [&](auto& x) { x.context__ID() = context; }),
                                 ie(1, i, [](auto& x) { x.cause().radioNetwork() = CauseRadioNetwork::unspecified; }),
                                 ie(2, i, [&](auto& x) { x.criticalityDiagnostics() = diagnostics(); }))
            : ies<TnlFailureIEs>(ie(4, r, [&](auto& x) { x.context__ID() = context; }), ie(1, i, [](auto& x) {
                                   x.cause().transport() = CauseTransport::transport__resource__unavailable;
                                 }));
    return unsuccessful(9, r, [&](auto& v) { v.tNLUpdateFailure() = TNLUpdateFailure(c, OMIT_VALUE); });
  };
  HNBConfigurationInformationMissing missing;
  missing.cause().radioNetwork() = CauseRadioNetwork::unspecified;
  // An absent optional field comes back from the decoder as omit, so it is set to omit here as
  // well.
  missing.iE__Extensions() = OMIT_VALUE;
  ConfigurationInformation missing_info, provided_info;
  missing_info.missing() = missing;
  provided_info.provided() =
      configuration("ff80", nullptr, HNB__Cell__Access__Mode::open, addresses({ip_address(false, "0a000001")}));
  // The calls run while the map is being built, so pre-initialisation and the shared values above
  // must come first. A key is the name of the vector its case is checked against.
  return {
      {"pdu-hnbreg-req", pdu_both_ways(initiating(1, r, [](auto& v) {
         v.hNBRegisterRequest() = message_of(&HNBRegisterRequest_decoder, "msg-hnbreg-req");
       }))},
      {"pdu-hnbreg-accept", pdu_both_ways(successful(1, r, [&](auto& v) {
         v.hNBRegisterAccept() =
             HNBRegisterAccept(ies<AcceptIEs>(ie(14, r, [](auto& x) { x.rNC__ID() = 0; })), OMIT_VALUE);
       }))},
      {"pdu-hnbreg-reject", pdu_both_ways(unsuccessful(1, r, [](auto& v) {
         v.hNBRegisterReject() = message_of(&HNBRegisterReject_decoder, "msg-hnbreg-reject");
       }))},
      {"pdu-hnbdereg", pdu_both_ways(initiating(2, i, [](auto& v) {
         // De-registration is an initiating message alone; the kind has no outcome to add to this
         // case.
         v.hNBDe__Register() = message_of(&HNBDe__Register_decoder, "msg-hnbdereg");
       }))},
      {"pdu-uereg-req", pdu_both_ways(initiating(3, r, [](auto& v) {
         v.uERegisterRequest() = message_of(&UERegisterRequest_decoder, "msg-uereg-req");
       }))},
      {"pdu-uereg-accept", pdu_both_ways(successful(3, r, [](auto& v) {
         v.uERegisterAccept() = message_of(&UERegisterAccept_decoder, "msg-uereg-accept");
       }))},
      {"pdu-uereg-reject", pdu_both_ways(unsuccessful(3, r, [](auto& v) {
         v.uERegisterReject() = message_of(&UERegisterReject_decoder, "msg-uereg-reject");
       }))},
      {"pdu-uedereg", pdu_both_ways(initiating(4, i, [](auto& v) {
         v.uEDe__Register() = message_of(&UEDe__Register_decoder, "msg-uedereg");
       }))},
      {"pdu-error-ind", pdu_both_ways(error_indication(false))},
      {"pdu-error-ind-diagnostics", pdu_both_ways(error_indication(true))},
      {"pdu-csg-member", pdu_both_ways(csg(CSGMembershipStatus::member))},
      {"pdu-csg-non-member", pdu_both_ways(csg(CSGMembershipStatus::non__member))},
      {"pdu-tnl-req", pdu_both_ways(initiating(9, r, [&](auto& v) {
         v.tNLUpdateRequest() = TNLUpdateRequest(
             ies<TnlRequestIEs>(ie(4, r, [&](auto& x) { x.context__ID() = context; }),
                                ie(22, r, [](auto& x) { x.rABList() = rab_list({first_rab()}); }),
                                ie(26, r, [](auto& x) { x.update__cause() = Update__cause::relocation__preparation; })),
             OMIT_VALUE);
       }))},
      {"pdu-tnl-resp", pdu_both_ways(successful(9, r, [&](auto& v) {
         // The response carries the context ID as its one IE, the smallest of the three TNL update
         // messages here.
         v.tNLUpdateResponse() =
             TNLUpdateResponse(ies<TnlResponseIEs>(ie(4, r, [&](auto& x) { x.context__ID() = context; })), OMIT_VALUE);
       }))},
      {"pdu-tnl-fail", pdu_both_ways(tnl_failure(false))},
      {"pdu-tnl-fail-diagnostics", pdu_both_ways(tnl_failure(true))},
      {"pdu-config-req", pdu_both_ways(initiating(10, r, [](auto& v) {
         v.hNBConfigTransferRequest() = HNBConfigTransferRequest(
             ies<ConfigRequestIEs>(
                 ie(28, r, [](auto& x) { x.neighbourInfoRequestList() = request_list({"1234567"}); })),
             OMIT_VALUE);
       }))},
      {"pdu-config-resp", pdu_both_ways(successful(10, r, [&](auto& v) {
         v.hNBConfigTransferResponse() = HNBConfigTransferResponse(
             ies<ConfigResponseIEs>(ie(27, r, [&](auto& x) {
               // The same neighbour is listed twice, once with its configuration missing and once
               // provided, so a single vector covers both alternatives of the choice.
               x.neighbourInfoList() = neighbours({HNBConfigInfo(rnl("1234567"), missing_info, OMIT_VALUE),
                                                   HNBConfigInfo(rnl("1234567"), provided_info, OMIT_VALUE)});
             })),
             OMIT_VALUE);
       }))},
      {"pdu-relocation", pdu_both_ways(initiating(11, i, [](auto& v) {
         v.relocationComplete() = RelocationComplete(
             ies<RelocationIEs>(ie(4, Criticality::ignore, [](auto& x) { x.context__ID() = bits("00002a", 24); })),
             OMIT_VALUE);
       }))},
      // A private message's values are read past and reported (its IE set is empty): the PDU
      // answers 1 with the private IE's id and criticality kept.
      {"pdu-private", received<d::HNBAP__PDU>(&d::HNBAP__PDU_decoder, 1,
                                               [](const d::HNBAP__PDU& v) {
                                                 const PrivateMessage& m =
                                                     v.initiatingMessage().value__().privateMessage();
                                                 // The assertion leaves the lambda when the count is
                                                 // wrong, so the element accesses below never reach
                                                 // past the list.
                                                 ASSERT_EQ(m.privateIEs().size_of(), 1);
                                                 EXPECT_TRUE(m.privateIEs()[0].id().local() == 5);
                                                 EXPECT_FALSE(m.privateIEs()[0].value__().is_bound());
                                               })},
      {"pdu-open-127", pdu_both_ways(identities({{1, 118}}))},
      {"pdu-open-128", pdu_both_ways(identities({{1, 119}}))},
      {"pdu-open-16383", pdu_both_ways(identities({{62, 255}, {1, 129}}))},
      {"pdu-open-16384", pdu_both_ways(identities({{62, 255}, {1, 130}}))},
      {"pdu-open-fragmented", pdu_both_ways(identities({{70, 255}}))},
  };
}

std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> pdu_decoders() {
  // Repeated from pdu_cases() because the truncation test may be run alone, without the cases
  // having been built.
  d::module_object.pre_init_module();
  return {{"pdu-", [](const OCTETSTRING& in) { return per_decoded(&d::HNBAP__PDU_decoder, in).result; }}};
}

}  // namespace hnbap_test
