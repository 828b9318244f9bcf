// What a decoding error inside an open type says, in BER, OER and PER: every context level from
// the whole value down to the error, each naming its type or field as the runtime's own
// generated code does. An IE field of a message, an extension field, a message in a PDU and a
// field nested in a PDU's message; an identifier that no member of its set has, an identifier in
// an empty set, and an alternative whose octets do not decode.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "rua_message_values.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

using namespace rua_test;
using namespace RUA__PDU__Descriptions;
using namespace RUA__PDU__Contents;
using fixture::hex;
using fixture::octets;

namespace {

const auto kReject = Criticality::reject, kIgnore = Criticality::ignore;

Cause protocol_cause() {
  Cause c;
  c.protocol() = CauseProtocol::transfer__syntax__error;
  return c;
}
// An ErrorIndication whose second IE has the id 99, which no member of its set has.
ErrorIndication unknown_ie() {
  return ErrorIndication(
      ies<ErrorIndicationIEs>(cause(kIgnore, protocol_cause()), ie(99, kIgnore, [](auto& v) { v.cause() = protocol_cause(); })),
      OMIT_VALUE);
}
// The IEs of a DirectTransfer and an extension: decoded as a DirectTransfer, whose extension set
// is empty.
Connect direct_transfer_with_extension() {
  return Connect(ies<ConnectIEs>(domain(CN__DomainIndicator::cs__domain), context(0x123456), ranap(octets("ab"))),
                 ies<ConnectExtensions>(
                     extension(9, kIgnore, [](auto& v) { v.cSGMembershipStatus() = CSGMembershipStatus::non__member; })));
}
// A Connect whose extension has the id 99, which its set does not have.
Connect unknown_extension() {
  return Connect(ies<ConnectIEs>(domain(CN__DomainIndicator::cs__domain)),
                 ies<ConnectExtensions>(
                     extension(99, kIgnore, [](auto& v) { v.cSGMembershipStatus() = CSGMembershipStatus::non__member; })));
}
// A Context-ID IE carrying a RANAP message's octets: its alternative cannot decode them.
DirectTransfer undecodable_value() {
  return DirectTransfer(ies<DirectTransferIEs>(ie(3, kReject, [](auto& v) { v.rANAP__Message() = octets("ab"); })),
                        OMIT_VALUE);
}
template <class Set>
RUA__PDU in_pdu(int procedure_code, Set set) {
  RUA__PDU p;
  p.initiatingMessage().procedureCode() = procedure_code;
  p.initiatingMessage().criticality() = kIgnore;
  set(p.initiatingMessage().value__());
  return p;
}

unsigned encoding_flags(TTCN_EncDec::coding_t c) {
  return c == TTCN_EncDec::CT_PER ? 1 : c == TTCN_EncDec::CT_BER ? BER_ENCODE_DER : 0;
}
unsigned decoding_flags(TTCN_EncDec::coding_t c) {
  return c == TTCN_EncDec::CT_PER ? 1 : c == TTCN_EncDec::CT_BER ? BER_ACCEPT_ALL : 0;
}

// The text of the last error that decoding `sent`'s encoding as a T reports.
template <class T, class S>
std::string reported(const S& sent, const kit::Descriptor& sent_descr, const kit::Descriptor& descr,
                     TTCN_EncDec::coding_t coding) {
  TTCN_Buffer out;
  sent.encode(sent_descr, out, coding, encoding_flags(coding));
  fixture::CodecErrorsAsWarnings warnings;
  TTCN_EncDec::clear_error();
  OCTETSTRING encoded;
  out.get_string(encoded);
  TTCN_Buffer in(encoded);
  T got;
  got.decode(descr, in, coding, decoding_flags(coding));
  const char* text = TTCN_EncDec::get_error_str();
  return text ? text : "<no error>";
}

const std::string kIeType = "While decoding open type '@RUA-Containers.ProtocolIE-Field.RUA-PDU-Contents.inst";
const std::string kBroken = "Cannot decode open type: broken component relation constraint.";
const std::string kEmpty = "Cannot decode open type: the constraining object set is empty.";
const std::string kDirectTransferExtension =
    "While decoding open type '@RUA-Containers.ProtocolExtensionField.RUA-PDU-Contents.inst2.extensionValue.type': ";
const std::string kConnectExtension =
    "While decoding open type '@RUA-Containers.ProtocolExtensionField.RUA-PDU-Contents.inst1.extensionValue.type': ";
const std::string kPduValue = "While decoding open type '@RUA-PDU-Descriptions.InitiatingMessage.value.type': ";

class OpenTypeContexts : public testing::Test {
protected:
  void SetUp() override { RUA__PDU__Descriptions::module_object.pre_init_module(); }
};

TEST_F(OpenTypeContexts, EveryLevelIsNamedInEachCoding) {
  const auto ber = TTCN_EncDec::CT_BER, oer = TTCN_EncDec::CT_OER, per = TTCN_EncDec::CT_PER;
  const RUA__PDU pdu_unknown_ie = in_pdu(5, [](auto& v) { v.errorIndication() = unknown_ie(); });
  const RUA__PDU pdu_extension = in_pdu(2, [](auto& v) { v.connect__() = direct_transfer_with_extension(); });
  const RUA__PDU pdu_undecodable = in_pdu(2, [](auto& v) { v.directTransfer() = undecodable_value(); });
  const auto ie_field = [&](TTCN_EncDec::coding_t c) {
    return reported<ErrorIndication>(unknown_ie(), ErrorIndication_descr_, ErrorIndication_descr_, c);
  };
  const auto ie_value = [&](TTCN_EncDec::coding_t c) {
    return reported<DirectTransfer>(undecodable_value(), DirectTransfer_descr_, DirectTransfer_descr_, c);
  };
  const auto empty_extension_set = [&](TTCN_EncDec::coding_t c) {
    return reported<DirectTransfer>(direct_transfer_with_extension(), Connect_descr_, DirectTransfer_descr_, c);
  };
  const auto extension_field = [&](TTCN_EncDec::coding_t c) {
    return reported<Connect>(unknown_extension(), Connect_descr_, Connect_descr_, c);
  };
  const auto pdu = [&](const RUA__PDU& p, TTCN_EncDec::coding_t c) {
    return reported<RUA__PDU>(p, RUA__PDU_descr_, RUA__PDU_descr_, c);
  };
  // BER: each record and list names its own type, a record over its open-type pass too; a CHOICE
  // and an open type name the alternative.
  const std::string ber_pdu = "While BER-decoding type '@RUA-PDU-Descriptions.RUA-PDU': While decoding "
                              "'@RUA-PDU-Descriptions.RUA-PDU' type: Alternative 'initiatingMessage': While decoding "
                              "'@RUA-PDU-Descriptions.InitiatingMessage' type: While decoding opentypes: Component "
                              "'value_': " + kPduValue;
  const std::string ber_direct_transfer_ies =
      "While decoding '@RUA-PDU-Contents.DirectTransfer' type: Component 'protocolIEs': While decoding "
      "'@RUA-PDU-Contents.DirectTransfer.protocolIEs' type: Component #0: While decoding "
      "'@RUA-Containers.ProtocolIE-Field.RUA-PDU-Contents.inst2' type: While decoding opentypes: Component 'value_': " +
      kIeType + "2.value.type': Alternative 'context-ID': Invalid BIT STRING contents.";
  const std::string ber_error_indication_ies =
      "While decoding '@RUA-PDU-Contents.ErrorIndication' type: Component 'protocolIEs': While decoding "
      "'@RUA-PDU-Contents.ErrorIndication.protocolIEs' type: Component #1: While decoding "
      "'@RUA-Containers.ProtocolIE-Field.RUA-PDU-Contents.inst5' type: While decoding opentypes: Component 'value_': " +
      kIeType + "5.value.type': " + kBroken;
  const std::string ber_direct_transfer_extensions =
      "While decoding '@RUA-PDU-Contents.DirectTransfer' type: Component 'protocolExtensions': While decoding "
      "'@RUA-PDU-Contents.DirectTransfer.protocolExtensions' type: Component #0: While decoding "
      "'@RUA-Containers.ProtocolExtensionField.RUA-PDU-Contents.inst2' type: While decoding opentypes: Component "
      "'extensionValue': " + kDirectTransferExtension + kEmpty;
  // OER and PER: no context of a record's or a list's own; the open-type passes as in BER.
  const auto passes = [&](const char* coding, const char* type) {
    return std::string("While ") + coding + "-decoding type '@RUA-PDU-" + type + "': While decoding opentypes: ";
  };
  const auto ie_value_rest = [&](const std::string& report) {
    return "Component 'value_': " + kIeType + "2.value.type': Alternative 'context-ID': " + report;
  };
  const std::string unknown_ie_rest = "Component 'value_': " + kIeType + "5.value.type': " + kBroken;
  const std::string empty_set_rest = "Component 'extensionValue': " + kDirectTransferExtension + kEmpty;
  const std::string oer_cut = "Invalid or incomplete message was received.";
  const std::string per_cut = "Unexpected end of input: 24 bit(s) needed at bit 0, 16 bit(s) left.";

  struct Case {
    std::string what, got, expected;
  };
  std::vector<Case> cases = {
      {"BER, IE field", ie_field(ber),
       "While BER-decoding type '@RUA-PDU-Contents.ErrorIndication': " + ber_error_indication_ies},
      {"BER, IE value", ie_value(ber), "While BER-decoding type '@RUA-PDU-Contents.DirectTransfer': " + ber_direct_transfer_ies},
      {"BER, extension field over an empty set", empty_extension_set(ber),
       "While BER-decoding type '@RUA-PDU-Contents.DirectTransfer': " + ber_direct_transfer_extensions},
      {"BER, extension field", extension_field(ber),
       "While BER-decoding type '@RUA-PDU-Contents.Connect': While decoding '@RUA-PDU-Contents.Connect' type: "
       "Component 'protocolExtensions': While decoding '@RUA-PDU-Contents.Connect.protocolExtensions' type: Component "
       "#0: While decoding '@RUA-Containers.ProtocolExtensionField.RUA-PDU-Contents.inst1' type: While decoding "
       "opentypes: Component 'extensionValue': " + kConnectExtension + kBroken},
      {"BER, PDU", pdu(pdu_unknown_ie, ber), ber_pdu + "Alternative 'errorIndication': " + ber_error_indication_ies},
      {"BER, extension nested in a PDU", pdu(pdu_extension, ber),
       ber_pdu + "Alternative 'directTransfer': " + ber_direct_transfer_extensions},
      {"BER, IE value nested in a PDU", pdu(pdu_undecodable, ber),
       ber_pdu + "Alternative 'directTransfer': " + ber_direct_transfer_ies},
  };
  // OER and PER differ only in what an alternative cut short reports.
  for (const auto& [c, name, cut] : {std::tuple{oer, "OER", oer_cut}, std::tuple{per, "PER", per_cut}}) {
    const std::string in_pdu_message = passes(name, "Descriptions.RUA-PDU") + "Component 'value_': " + kPduValue;
    const std::vector<Case> coded = {
        {"IE field", ie_field(c), passes(name, "Contents.ErrorIndication") + unknown_ie_rest},
        {"IE value", ie_value(c), passes(name, "Contents.DirectTransfer") + ie_value_rest(cut)},
        {"extension field over an empty set", empty_extension_set(c),
         passes(name, "Contents.DirectTransfer") + empty_set_rest},
        {"extension field", extension_field(c),
         passes(name, "Contents.Connect") + "Component 'extensionValue': " + kConnectExtension + kBroken},
        {"PDU", pdu(pdu_unknown_ie, c),
         in_pdu_message + "Alternative 'errorIndication': While decoding opentypes: " + unknown_ie_rest},
        {"extension nested in a PDU", pdu(pdu_extension, c),
         in_pdu_message + "Alternative 'directTransfer': While decoding opentypes: " + empty_set_rest},
        {"IE value nested in a PDU", pdu(pdu_undecodable, c),
         in_pdu_message + "Alternative 'directTransfer': While decoding opentypes: " + ie_value_rest(cut)},
    };
    for (const Case& k : coded) cases.push_back({std::string(name) + ", " + k.what, k.got, k.expected});
  }
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The case as a user meets it, written out whole: a DirectTransfer PDU whose extension has an id
// outside its (empty) set, in BER.
TEST_F(OpenTypeContexts, AnExtensionOutsideItsEmptySetInsideAPduReadsInFull) {
  const RUA__PDU p = in_pdu(2, [](auto& v) { v.connect__() = direct_transfer_with_extension(); });
  EXPECT_EQ(reported<RUA__PDU>(p, RUA__PDU_descr_, RUA__PDU_descr_, TTCN_EncDec::CT_BER),
            "While BER-decoding type '@RUA-PDU-Descriptions.RUA-PDU': While decoding '@RUA-PDU-Descriptions.RUA-PDU' "
            "type: Alternative 'initiatingMessage': While decoding '@RUA-PDU-Descriptions.InitiatingMessage' type: "
            "While decoding opentypes: Component 'value_': While decoding open type "
            "'@RUA-PDU-Descriptions.InitiatingMessage.value.type': Alternative 'directTransfer': While decoding "
            "'@RUA-PDU-Contents.DirectTransfer' type: Component 'protocolExtensions': While decoding "
            "'@RUA-PDU-Contents.DirectTransfer.protocolExtensions' type: Component #0: While decoding "
            "'@RUA-Containers.ProtocolExtensionField.RUA-PDU-Contents.inst2' type: While decoding opentypes: Component "
            "'extensionValue': While decoding open type "
            "'@RUA-Containers.ProtocolExtensionField.RUA-PDU-Contents.inst2.extensionValue.type': Cannot decode open "
            "type: the constraining object set is empty.");
}

}  // namespace
