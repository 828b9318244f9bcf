// What the HNB and UE registration messages add to the kit's kinds: an IE value decodes through
// the open type to the alternative its id selects (the same id may select a different
// alternative in another message's set), an id outside the set keeps its octets and is
// reported, criticality and presence are carried and never judged, a present but empty
// extension container leaves no octets, and IE values round-trip at the open-type length
// determinant's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hnbap_message_values.hh"

using namespace hnbap_test;
using namespace HNBAP__PDU__Contents;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

class HnbapMessages : public ::testing::Test {
protected:
  void SetUp() override { HNBAP__PDU__Contents::module_object.pre_init_module(); }
};

TEST_F(HnbapMessages, TheSetsConstantsHoldTheirEntriesAfterPreInitialisation) {
  EXPECT_TRUE(const_HNBRegisterRequestIEs_8_id == 15);
  EXPECT_TRUE(const_HNBRegisterRequestIEs_8_criticality == Criticality::reject);
  EXPECT_TRUE(const_HNBRegisterRequestIEs_8_presence == HNBAP__CommonDataTypes::Presence::optional__);
  EXPECT_TRUE(const_HNBRegisterRejectIEs_3_presence == HNBAP__CommonDataTypes::Presence::conditional);
  EXPECT_TRUE(const_HNBDe__RegisterIEs_2_id == 16);
  EXPECT_TRUE(const_ErrorIndicationIEs_2_id == 2);
}

// The same id chooses by the set of the family that decodes it.
TEST_F(HnbapMessages, AnIdChoosesTheAlternativeOfItsFamilysSet) {
  using RequestField = _root_HNBAP__Containers_ProtocolIE__Field_HNBAP__PDU__Contents_inst1;
  using RequestExtension = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__PDU__Contents_inst1;
  using AcceptExtension = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__PDU__Contents_inst2;
  // id 10 (SAC) of a request IE, id 20 (SAC) of a request extension.
  Decoded<RequestField> sac =
      per_decoded(&_root_HNBAP__Containers_ProtocolIE__Field_HNBAP__PDU__Contents_inst1_decoder, octets("000a0002fedc"));
  ASSERT_EQ(sac.result, 0);
  EXPECT_EQ(sac.value.value__().get_selection(),
            _root_HNBAP__Containers_ProtocolIE__Field_HNBAP__PDU__Contents_inst1_value___type::ALT_sAC);
  EXPECT_TRUE(sac.value.value__().sAC() == octets("fedc"));
  Decoded<RequestExtension> broadcast = per_decoded(
      &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__PDU__Contents_inst1_decoder, octets("001440020001"));
  ASSERT_EQ(broadcast.result, 0);
  EXPECT_TRUE(broadcast.value.extensionValue().sAC() == octets("0001"));
  // id 29 is the Iurh address in both registration extension sets (entry 4 and entry 2).
  Decoded<RequestExtension> iurh = per_decoded(
      &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__PDU__Contents_inst1_decoder, octets("001d4005000a000001"));
  ASSERT_EQ(iurh.result, 0);
  EXPECT_TRUE(iurh.value.extensionValue().iP__Address() == ip_address(false, "0a000001"));
  Decoded<AcceptExtension> iurh2 = per_decoded(
      &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__PDU__Contents_inst2_decoder, octets("001d4005000a000001"));
  ASSERT_EQ(iurh2.result, 0);
  EXPECT_TRUE(iurh2.value.extensionValue().iP__Address() == ip_address(false, "0a000001"));
  // id 4 is the context id, entry 2 of UERegisterAccept and entry 1 of UEDe-Register.
  for (const auto& context : {per_decoded(&_root_HNBAP__Containers_ProtocolIE__Field_HNBAP__PDU__Contents_inst6_decoder,
                                           octets("00040003abcdef"))
                                  .value.value__()
                                  .context__ID(),
                              per_decoded(&_root_HNBAP__Containers_ProtocolIE__Field_HNBAP__PDU__Contents_inst8_decoder,
                                          octets("00040003abcdef"))
                                  .value.value__()
                                  .context__ID()})
    EXPECT_TRUE(context == bits("abcdef", 24));
}

// An IE whose id is not in the message's set (3, the HNB identity, in an accept): the field is
// reported as the open-type pass reports a broken relation; its id, criticality and the value's
// octets are kept.
TEST_F(HnbapMessages, AnIdOutsideTheSetIsReportedAndItsOctetsKept) {
  const OCTETSTRING input = octets("000001" "0003" "00" "05" "0080686e62");
  {
    ErrorBehavior open_types_fail(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_ERROR);
    EXPECT_EQ(ttcn_error([&] { per_decoded(&HNBRegisterAccept_decoder, input); }),
              "While PER-decoding type '@HNBAP-PDU-Contents.HNBRegisterAccept': While decoding opentypes: Component "
              "'value_': While decoding open type "
              "'@HNBAP-Containers.ProtocolIE-Field.HNBAP-PDU-Contents.inst2.value.type': Cannot decode open type: "
              "broken component relation constraint.");
  }
  ErrorBehavior recorded(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  Decoded<HNBRegisterAccept> d = per_decoded(&HNBRegisterAccept_decoder, input);
  EXPECT_EQ(d.result, 1);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_DEC_OPENTYPE);
  const AcceptIEs& ies = d.value.protocolIEs();
  ASSERT_EQ(ies.size_of(), 1);
  EXPECT_TRUE(ies[0].id() == 3);
  EXPECT_TRUE(ies[0].criticality() == Criticality::reject);
  EXPECT_FALSE(ies[0].value__().is_bound());
}

// Criticality and presence are the sender's: a field of another criticality than its set entry,
// a message without a mandatory IE or with one twice code like any other.
TEST_F(HnbapMessages, CriticalityAndPresenceAreCarriedNotJudged) {
  const auto i = Criticality::ignore;
  const std::vector<std::pair<HNBRegisterAccept, std::string>> cases = {
      {HNBRegisterAccept(ies<AcceptIEs>(ie(14, i, [](auto& v) { v.rNC__ID() = 23; })), OMIT_VALUE),
       "000001000e40020017"},
      {HNBRegisterAccept(ies<AcceptIEs>(), OMIT_VALUE), "000000"},
      {HNBRegisterAccept(ies<AcceptIEs>(ie(14, i, [](auto& v) { v.rNC__ID() = 1; }),
                                        ie(14, i, [](auto& v) { v.rNC__ID() = 2; })),
                         OMIT_VALUE),
       "000002000e40020001000e40020002"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(per_hex(&HNBRegisterAccept_encoder, value), expected);
    Decoded<HNBRegisterAccept> d = per_decoded(&HNBRegisterAccept_decoder, octets(expected));
    EXPECT_EQ(d.result, 0);
    EXPECT_TRUE(d.value == value);
  }
}

// A present but empty extension container (or one whose field has no value) is refused; the
// message writes nothing, its presence bit included.
TEST_F(HnbapMessages, ARefusedExtensionContainerLeavesNoOctets) {
  const AcceptIEs rnc = ies<AcceptIEs>(ie(14, Criticality::reject, [](auto& v) { v.rNC__ID() = 23; }));
  const std::vector<std::pair<HNBRegisterAccept, std::string>> cases = {
      {HNBRegisterAccept(rnc, AcceptExtensions(NULL_VALUE)),
       "Encoding an invalid SEQUENCE OF value (does not match PER-visible constraints)."},
      {HNBRegisterAccept(rnc, ies<AcceptExtensions>(extension(19, Criticality::ignore, [](auto&) {}))),
       "Encoding an unbound open type value."},
  };
  for (const auto& [value, report] : cases) {
    SCOPED_TRACE(report);
    EXPECT_EQ(ttcn_error([&] {
                ErrorBehavior fail(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_ERROR);
                per_hex(&HNBRegisterAccept_encoder, value);
              }),
              "While PER-encoding type '@HNBAP-PDU-Contents.HNBRegisterAccept': " + report);
    ErrorBehavior recorded(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_IGNORE);
    EXPECT_EQ(per_hex(&HNBRegisterAccept_encoder, value), "");
  }
}

// The open-type length determinant of an IE value: one octet below 128, two below 16K, and
// 16K fragments beyond (X.691 11.9). A request of one IE: the HNB identity (2 octets more than
// its info) or the location with n Internet-address extensions (3 octets, then 9 per extension).
TEST_F(HnbapMessages, IeValuesRoundTripAtTheLengthDeterminantsBounds) {
  using LocationExtensions = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst13;
  const auto identity = [](int info_octets) {
    return ies<RequestIEs>(ie(3, Criticality::reject, [=](auto& v) {
      v.hNB__Identity() = HNB__Identity(OCTETSTRING(std::vector<unsigned char>(info_octets, 0x5a).size(),
                                                    std::vector<unsigned char>(info_octets, 0x5a).data()),
                                        OMIT_VALUE);
    }));
  };
  const auto located = [](int n) {
    return ies<RequestIEs>(ie(8, Criticality::reject, [=](auto& v) {
      LocationExtensions e(NULL_VALUE);
      for (int k = 0; k < n; ++k) {
        e[k].id() = 17;
        e[k].criticality() = Criticality::reject;
        e[k].extensionValue().iP__Address() = ip_address(false, "0a000001");
      }
      v.hNB__Location__Information() = HNB__Location__Information(OMIT_VALUE, OMIT_VALUE, e);
    }));
  };
  const struct {
    RequestIEs ies;
    int value_octets;
    std::string determinant;
  } cases[] = {
      {identity(125), 127, "7f"},        {identity(126), 128, "8080"},   {located(1820), 16383, "bfff"},
      {located(1821), 16392, "c1"},      {located(7282), 65541, "c4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value_octets);
    const HNBRegisterRequest message(c.ies, OMIT_VALUE);
    const std::string encoded = per_hex(&HNBRegisterRequest_encoder, message);
    // Extension and presence bits, one IE, its id and criticality, then the determinant.
    const std::string header = "000001" + encoded.substr(6, 4) + "00";
    ASSERT_EQ(encoded.substr(0, header.size()), header);
    EXPECT_EQ(encoded.substr(header.size(), c.determinant.size()), c.determinant);
    const int fragments = c.determinant[0] == 'c' ? c.determinant[1] - '0' : 0;
    const int determinant_octets = fragments ? 2 : (int)c.determinant.size() / 2;  // one fragment octet, one rest
    EXPECT_EQ((int)encoded.size() / 2, (int)header.size() / 2 + c.value_octets + determinant_octets);
    Decoded<HNBRegisterRequest> d = per_decoded(&HNBRegisterRequest_decoder, octets(encoded));
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.rest, "");
    EXPECT_TRUE(d.value == message);
  }
}

// A private message's IEs are named by a local number or an object identifier, and its private
// IE set is empty: a received value is read past and reported, its id and criticality kept; a
// value can never be sent.
TEST_F(HnbapMessages, APrivateMessagesValuesAreReadPastAndNeverSent) {
  const OCTETSTRING input = octets("00" "0000" "00" "0005" "40" "01aa");
  ErrorBehavior recorded(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  Decoded<PrivateMessage> d = per_decoded(&PrivateMessage_decoder, input);
  EXPECT_EQ(d.result, 1);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "While PER-decoding type '@HNBAP-PDU-Contents.PrivateMessage': While decoding opentypes: Component "
               "'value_': While decoding open type "
               "'@HNBAP-Containers.PrivateIE-Field.HNBAP-PDU-Contents.inst1.value.type': Cannot decode open type: the "
               "constraining object set is empty.");
  ASSERT_EQ(d.value.privateIEs().size_of(), 1);
  EXPECT_TRUE(d.value.privateIEs()[0].id().local() == 5);
  EXPECT_TRUE(d.value.privateIEs()[0].criticality() == Criticality::ignore);
  EXPECT_FALSE(d.value.privateIEs()[0].value__().is_bound());
  ErrorBehavior unbound_recorded(TTCN_EncDec::ET_UNBOUND, TTCN_EncDec::EB_IGNORE);
  EXPECT_EQ(per_hex(&PrivateMessage_encoder, d.value), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
}

}  // namespace
