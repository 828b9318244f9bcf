// What the RUA messages add to the kit's kinds: the IE sets as the standard states them, an IE
// value chosen by the set of the message that carries it, a Disconnect read with and without its
// RANAP message as the emulation reads it, RANAP messages of 64K octets and more fragmented
// twice (the octet string inside the open type), fragmented IEs inside a fragmented PDU with the
// PDU's fragment boundaries at the places that matter, a later release's extension additions
// read past, and a private message's values read past and never sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rua_message_values.hh"
#include "zuvoz/rua/RUA_PDU_Descriptions.hh"

using namespace rua_test;
using namespace RUA__PDU__Contents;
using fixture::octets;
using fixture::ttcn_error;
using RUA__CommonDataTypes::Presence;

namespace {

class RuaMessages : public ::testing::Test {
protected:
  void SetUp() override {
    RUA__PDU__Contents::module_object.pre_init_module();
    RUA__PDU__Descriptions::module_object.pre_init_module();
  }
};

TEST_F(RuaMessages, TheSetsHoldTheStandardsEntriesAfterPreInitialisation) {
  const auto r = Criticality::reject, i = Criticality::ignore;
  const auto m = Presence::mandatory, o = Presence::optional__, c = Presence::conditional;
  const struct {
    const char* member;
    const INTEGER& id;
    const Criticality& criticality;
    const Presence& presence;
    int want_id;
    Criticality::enum_type want_criticality;
    Presence::enum_type want_presence;
  } members[] = {
      {"ConnectIEs 1", ConnectIEs_1_id, ConnectIEs_1_criticality, ConnectIEs_1_presence, 7, r, m},
      {"ConnectIEs 2", ConnectIEs_2_id, ConnectIEs_2_criticality, ConnectIEs_2_presence, 3, r, m},
      {"ConnectIEs 3", ConnectIEs_3_id, ConnectIEs_3_criticality, ConnectIEs_3_presence, 5, i, o},
      {"ConnectIEs 4", ConnectIEs_4_id, ConnectIEs_4_criticality, ConnectIEs_4_presence, 6, r, m},
      {"ConnectIEs 5", ConnectIEs_5_id, ConnectIEs_5_criticality, ConnectIEs_5_presence, 4, r, m},
      {"ConnectExtensions 1", ConnectExtensions_1_id, ConnectExtensions_1_criticality, ConnectExtensions_1_presence,
       9, i, o},
      {"DirectTransferIEs 1", DirectTransferIEs_1_id, DirectTransferIEs_1_criticality, DirectTransferIEs_1_presence,
       7, r, m},
      {"DirectTransferIEs 2", DirectTransferIEs_2_id, DirectTransferIEs_2_criticality, DirectTransferIEs_2_presence,
       3, r, m},
      {"DirectTransferIEs 3", DirectTransferIEs_3_id, DirectTransferIEs_3_criticality, DirectTransferIEs_3_presence,
       4, r, m},
      {"DisconnectIEs 1", DisconnectIEs_1_id, DisconnectIEs_1_criticality, DisconnectIEs_1_presence, 7, r, m},
      {"DisconnectIEs 2", DisconnectIEs_2_id, DisconnectIEs_2_criticality, DisconnectIEs_2_presence, 3, r, m},
      {"DisconnectIEs 3", DisconnectIEs_3_id, DisconnectIEs_3_criticality, DisconnectIEs_3_presence, 1, r, m},
      {"DisconnectIEs 4", DisconnectIEs_4_id, DisconnectIEs_4_criticality, DisconnectIEs_4_presence, 4, r, c},
      {"ConnectionlessTransferIEs 1", ConnectionlessTransferIEs_1_id, ConnectionlessTransferIEs_1_criticality,
       ConnectionlessTransferIEs_1_presence, 4, r, m},
      {"ErrorIndicationIEs 1", ErrorIndicationIEs_1_id, ErrorIndicationIEs_1_criticality,
       ErrorIndicationIEs_1_presence, 1, i, m},
      {"ErrorIndicationIEs 2", ErrorIndicationIEs_2_id, ErrorIndicationIEs_2_criticality,
       ErrorIndicationIEs_2_presence, 2, i, o},
  };
  for (const auto& e : members) {
    SCOPED_TRACE(e.member);
    EXPECT_TRUE(e.id == e.want_id);
    EXPECT_TRUE(e.criticality == e.want_criticality);
    EXPECT_TRUE(e.presence == e.want_presence);
  }
}

// The same id chooses by the set of the message that carries it: id 1 is a cause in a
// Disconnect and in an ErrorIndication but outside the set of a DirectTransfer, as id 8 is
// outside every set; such a field is reported as the open-type pass reports a broken relation,
// keeps its id and criticality, and the message is completed.
TEST_F(RuaMessages, AnIdChoosesTheAlternativeOfItsMessagesSet) {
  const Cause unspecified = radio_network(CauseRadioNetwork::unspecified);
  const std::string cause_ie = per_hex(&Disconnect_protocolIEs_encoder,
                                       ies<DisconnectIEs>(cause(Criticality::reject, unspecified)));
  Decoded<DisconnectIEs> in_disconnect = per_decoded(&Disconnect_protocolIEs_decoder, octets(cause_ie));
  ASSERT_EQ(in_disconnect.result, 0);
  EXPECT_TRUE(in_disconnect.value[0].value__().cause() == unspecified);
  Decoded<ErrorIndicationIEs> in_error = per_decoded(&ErrorIndication_protocolIEs_decoder, octets(cause_ie));
  ASSERT_EQ(in_error.result, 0);
  EXPECT_TRUE(in_error.value[0].value__().cause() == unspecified);

  const std::string type = "'@RUA-Containers.ProtocolIE-Field.RUA-PDU-Contents.inst2.value.type'";
  const struct {
    std::string field;  // hex
    int id;
  } outside[] = {{cause_ie.substr(4), 1}, {"0008" "40" "0100", 8}};
  for (const auto& o : outside) {
    SCOPED_TRACE(o.id);
    // A whole DirectTransfer: the IE outside the set, then a RANAP message.
    const OCTETSTRING input = octets("00" "0002" + o.field + "00040002" "01ab");
    {
      ErrorBehavior open_types_fail(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_ERROR);
      EXPECT_EQ(ttcn_error([&] { per_decoded(&DirectTransfer_decoder, input); }),
                "While PER-decoding type '@RUA-PDU-Contents.DirectTransfer': While decoding opentypes: Component "
                "'value_': While decoding open type " + type + ": Cannot decode open type: broken component "
                "relation constraint.");
    }
    ErrorBehavior recorded(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
    Decoded<DirectTransfer> d = per_decoded(&DirectTransfer_decoder, input);
    EXPECT_EQ(d.result, 1);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_DEC_OPENTYPE);
    ASSERT_EQ(d.value.protocolIEs().size_of(), 2);
    EXPECT_TRUE(d.value.protocolIEs()[0].id() == o.id);
    EXPECT_FALSE(d.value.protocolIEs()[0].value__().is_bound());
    EXPECT_TRUE(d.value.protocolIEs()[1].value__().rANAP__Message() == octets("ab"));
  }
}

// A Disconnect carries its RANAP message as a fourth IE or not at all. Reading it as the
// emulation does: the cause at index 2, the context id at 1, and the RANAP message at 3 only
// when the list is longer than three; a read at 3 of a three-element list is an index error.
TEST_F(RuaMessages, ADisconnectIsReadWithAndWithoutItsRanapMessage) {
  const Messages m = messages();
  const struct {
    const char* name;
    const Disconnect& message;
    std::string ranap;  // hex; empty: none
  } cases[] = {
      {"with RANAP", m.disconnect_ranap, kIuReleaseComplete},
      {"without RANAP", m.disconnect, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded<Disconnect> d = per_decoded(&Disconnect_decoder, octets(per_hex(&Disconnect_encoder, c.message)));
    ASSERT_EQ(d.result, 0);
    const DisconnectIEs& ies = d.value.protocolIEs();
    EXPECT_TRUE(ies[2].value__().cause() == c.message.protocolIEs()[2].value__().cause());
    EXPECT_TRUE(ies[1].value__().context__ID() == c.message.protocolIEs()[1].value__().context__ID());
    if (c.ranap.empty()) {
      EXPECT_EQ(ies.lengthof(), 3);
      EXPECT_EQ(ttcn_error([&] { (void)ies[3].value__().rANAP__Message(); }),
                "Index overflow in a value of type @RUA-PDU-Contents.ProtocolIE-Container.RUA-PDU-Contents.inst3: The "
                "index is 3, but the value has only 3 elements.");
    } else {
      ASSERT_EQ(ies.lengthof(), 4);
      EXPECT_EQ(fixture::hex(ies[3].value__().rANAP__Message()), c.ranap);
    }
  }
}

// The octets of a length determinant with 16K fragmentation (X.691 11.9) in front of `len`
// octets: one octet per fragment of one to four 16K blocks, then one or two octets for the rest.
int determinant_octets(int len) {
  int octets = 0;
  for (; len >= 16384; ++octets) len -= std::min(4, len / 16384) * 16384;
  return octets + (len < 128 ? 1 : 2);
}

// A RANAP message of 64K octets and more: the octet string is fragmented inside the IE value,
// and the IE value, a little longer, is fragmented again as an open type.
TEST_F(RuaMessages, RanapMessagesOf64KOctetsAndMoreRoundTripFragmented) {
  for (int n : {65536, 65537, 70000, 131072}) {
    SCOPED_TRACE(n);
    std::vector<unsigned char> octets_of(n);
    for (int k = 0; k < n; ++k) octets_of[k] = (unsigned char)(k * 7);
    const OCTETSTRING message(n, octets_of.data());
    const DirectTransfer dt(ies<DirectTransferIEs>(domain(CN__DomainIndicator::ps__domain), context(42), ranap(message)),
                            OMIT_VALUE);
    const std::string encoded = per_hex(&DirectTransfer_encoder, dt);
    // Three IEs, the domain and the context id, then id 4, reject and a first fragment of four
    // 16K blocks.
    const std::string header = "000003" "0007000180" "0003000300002a" "000400";
    EXPECT_EQ(encoded.substr(0, header.size() + 2), header + "c4");
    const int value_octets = n + determinant_octets(n);
    EXPECT_EQ(encoded.size() / 2, header.size() / 2 + value_octets + determinant_octets(value_octets));
    Decoded<DirectTransfer> d = per_decoded(&DirectTransfer_decoder, octets(encoded));
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.rest, "");
    EXPECT_TRUE(d.value == dt);
  }
}

// A Direct Transfer of two RANAP messages inside a RUA PDU, the domain between them and the
// context id after them: the PDU's open type is fragmented once its contents reach 16K, an IE
// value (and the octet string inside it) once the message reaches 16K. The messages are runs of
// one octet, 'AA'O, so that an IE header cannot occur inside them.
struct TwoMessages {
  int first, second;  // octets of the RANAP messages
};

DirectTransfer two_messages(const TwoMessages& m) {
  // No two octets alike in a row: a message's octets moved by any distance would show.
  std::vector<unsigned char> fill((size_t)std::max(m.first, m.second));
  for (size_t i = 0; i < fill.size(); ++i) fill[i] = (unsigned char)(i * 7 + 3);
  return DirectTransfer(ies<DirectTransferIEs>(ranap(OCTETSTRING(m.first, fill.data())),
                                               domain(CN__DomainIndicator::ps__domain),
                                               ranap(OCTETSTRING(m.second, fill.data())), context(42)),
                        OMIT_VALUE);
}

RUA__PDU__Descriptions::RUA__PDU in_pdu(const DirectTransfer& dt) {
  RUA__PDU__Descriptions::RUA__PDU pdu;
  pdu.initiatingMessage().procedureCode() = 2;
  pdu.initiatingMessage().criticality() = Criticality::ignore;
  pdu.initiatingMessage().value__().directTransfer() = dt;
  return pdu;
}

// An open-type field of `contents` (hex), in fragments of up to 64K octets when long.
std::string open_type_field(const std::string& contents) {
  static const char digits[] = "0123456789abcdef";
  const auto octet = [](unsigned v) { return std::string{digits[v >> 4 & 15], digits[v & 15]}; };
  std::string out;
  size_t at = 0, left = contents.size() / 2;
  for (;;) {
    if (left >= 16384) {
      const size_t blocks = std::min<size_t>(4, left / 16384);
      out += octet(0xc0 | (unsigned)blocks) + contents.substr(2 * at, 2 * blocks * 16384);
      at += blocks * 16384;
      left -= blocks * 16384;
      continue;
    }
    out += left < 128 ? octet((unsigned)left) : octet(0x80 | (unsigned)(left >> 8)) + octet((unsigned)(left & 0xff));
    return out + contents.substr(2 * at);
  }
}

// The PDU's octets up to its open type: the choice, the procedure code and the criticality.
const std::string kDirectTransferPduHeader = "00" "02" "40";

// Where the fragmented IE values of the messages begin in the Direct Transfer's encoding (their
// first determinants), found by their headers: id 4, reject, a fragment.
std::vector<size_t> fragmented_values_at(const std::string& dt_hex) {
  std::vector<size_t> found;
  for (size_t at = dt_hex.find("000400c"); at != std::string::npos; at = dt_hex.find("000400c", at + 1))
    if (at % 2 == 0) found.push_back(at / 2 + 3);
  return found;
}
size_t second_value_at(const std::string& dt_hex) {
  const std::vector<size_t> found = fragmented_values_at(dt_hex);
  return found.empty() ? std::string::npos : found.back();
}

// The PDU's own first fragment (64K) ends inside each part of the second IE that a decoder
// reads: its id, just before its value's first determinant, after that determinant, inside its
// value's first chunk, inside its value's two-octet last determinant, and inside the IE after
// it, which still decodes. The first message, 48K to 64K but for one case, is a fragmented IE
// value of its own before it.
TEST_F(RuaMessages, FragmentedIesInsideAFragmentedPduDecodeWhereverThePdusFragmentsEnd) {
  const struct {
    const char* where;
    TwoMessages m;
    long boundary_from_value;  // where the PDU's first fragment ends, from the second value's start
  } cases[] = {
      {"inside the second IE's id", {65518, 20000}, -2},
      {"just before the second IE's value", {65516, 20000}, 0},
      {"after the value's first determinant", {65515, 20000}, 1},
      {"inside the value's first chunk", {100, 70000}, 65536 - 116},
      {"inside the value's two-octet last determinant", {49130, 17381}, 1 + 16384 + 1},
      {"inside the IE after the second value", {5, 65506}, 65536 - 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const DirectTransfer dt = two_messages(c.m);
    const std::string dt_hex = per_hex(&DirectTransfer_encoder, dt);
    const size_t value_at = second_value_at(dt_hex);
    ASSERT_NE(value_at, std::string::npos);
    // The case's premise: where the PDU's first fragment ends.
    ASSERT_GE(dt_hex.size() / 2, 65536u);
    ASSERT_EQ(65536 - (long)value_at, c.boundary_from_value);
    const RUA__PDU__Descriptions::RUA__PDU pdu = in_pdu(dt);
    const std::string encoded = per_hex(&RUA__PDU__Descriptions::RUA__PDU_encoder, pdu);
    EXPECT_EQ(encoded, kDirectTransferPduHeader + open_type_field(dt_hex));
    Decoded<RUA__PDU__Descriptions::RUA__PDU> d = per_decoded(&RUA__PDU__Descriptions::RUA__PDU_decoder, octets(encoded));
    EXPECT_EQ(d.result, 0);
    EXPECT_EQ(d.rest, "");
    EXPECT_TRUE(d.value == pdu);
    ASSERT_TRUE(d.value.ischosen(RUA__PDU__Descriptions::RUA__PDU::ALT_initiatingMessage));
    const DirectTransferIEs& got = d.value.initiatingMessage().value__().directTransfer().protocolIEs();
    ASSERT_EQ(got.size_of(), 4);
    EXPECT_EQ(got[2].value__().rANAP__Message().lengthof(), c.m.second);
    EXPECT_TRUE(got[3].value__().context__ID() == int2bit(42, 24));
    // A decoded field keeps nothing: the second IE's value was read out of its chunks into the
    // message, and the PDU's kept octets, the decoding's own, which it moved about in place, are
    // dropped once the Direct Transfer is decoded from them.
    EXPECT_EQ(d.value.initiatingMessage().value__().directTransfer().protocolIEs()[2].value__().kept_per_contents().get_len(), 0u);
    EXPECT_EQ(d.value.initiatingMessage().value__().kept_per_contents().get_len(), 0u);
  }
}

// Warnings reach the console, where the test reads them.
std::string console_of(const std::function<void()>& body) {
  testing::internal::CaptureStderr();
  body();
  return testing::internal::GetCapturedStderr();
}

// An IE value cut off inside the PDU's own complete contents, and one with an unsound
// determinant: each reports as it always did (every warning, in order), the positions counted
// from the start of the field that holds them.
TEST_F(RuaMessages, ACutOffOrUnsoundFragmentInsideAFragmentedPduIsReported) {
  const std::string dt_hex = per_hex(&DirectTransfer_encoder, two_messages({100, 70000}));
  const size_t value_at = second_value_at(dt_hex);
  ASSERT_EQ(value_at, 116u);
  const std::string in_pdu_context =
      "Warning: While PER-decoding type '@RUA-PDU-Descriptions.RUA-PDU': While decoding opentypes: Component "
      "'value_': While decoding open type '@RUA-PDU-Descriptions.InitiatingMessage.value.type': Alternative "
      "'directTransfer': ";
  const struct {
    const char* what;
    std::string contents;
    std::string warnings;
  } cases[] = {
      {"cut off in the value's first chunk", dt_hex.substr(0, 2 * (value_at + 1 + 40000)),
       in_pdu_context + "Unexpected end of input: 524288 bit(s) needed at bit 936, 320000 bit(s) left.\n"},
      {"cut off before the value's last determinant", dt_hex.substr(0, 2 * (value_at + 1 + 65536)),
       in_pdu_context + "Unexpected end of input: 8 bit(s) needed at bit 525224, 0 bit(s) left.\n"},
      {"a fragment of five blocks after the first chunk",
       dt_hex.substr(0, 2 * (value_at + 1 + 65536)) + "c5" + dt_hex.substr(2 * (value_at + 1 + 65536 + 1)),
       in_pdu_context + "Decoded an invalid fragment length determinant (0xC5).\n" + in_pdu_context +
           "While decoding opentypes: Component 'value_': While decoding open type "
           "'@RUA-Containers.ProtocolIE-Field.RUA-PDU-Contents.inst2.value.type': Alternative 'rANAP-Message': "
           "Unexpected end of input: 524288 bit(s) needed at bit 8, 524280 bit(s) left.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ErrorBehavior invalid_warned(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_WARNING);
    ErrorBehavior incomplete_warned(TTCN_EncDec::ET_INCOMPL_MSG, TTCN_EncDec::EB_WARNING);
    const OCTETSTRING input = octets(kDirectTransferPduHeader + open_type_field(c.contents));
    Decoded<RUA__PDU__Descriptions::RUA__PDU> d;
    EXPECT_EQ(console_of([&] { d = per_decoded(&RUA__PDU__Descriptions::RUA__PDU_decoder, input); }), c.warnings);
    EXPECT_EQ(d.result, 2);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_INCOMPL_MSG);
  }
}

// A later release's DirectTransfer, Disconnect or ConnectionlessTransfer may carry extension
// additions: each is read past as an open type and the root decodes. Extension bit set, no
// protocol extensions, the IEs; then one addition (bitmap length 0, its bit) of two octets.
TEST_F(RuaMessages, ExtensionAdditionsOfALaterReleaseAreReadPast) {
  const Messages m = messages();
  const auto with_addition = [](const std::string& encoded) {
    return octets("8" + encoded.substr(1) + "01" "02abcd");
  };
  Decoded<DirectTransfer> dt =
      per_decoded(&DirectTransfer_decoder, with_addition(per_hex(&DirectTransfer_encoder, m.direct_transfer)));
  EXPECT_EQ(dt.result, 0);
  EXPECT_EQ(dt.rest, "");
  EXPECT_TRUE(dt.value == m.direct_transfer);
  Decoded<Disconnect> disc = per_decoded(&Disconnect_decoder, with_addition(per_hex(&Disconnect_encoder, m.disconnect)));
  EXPECT_EQ(disc.result, 0);
  EXPECT_EQ(disc.rest, "");
  EXPECT_TRUE(disc.value == m.disconnect);
  Decoded<ConnectionlessTransfer> clt = per_decoded(
      &ConnectionlessTransfer_decoder, with_addition(per_hex(&ConnectionlessTransfer_encoder, m.connectionless)));
  EXPECT_EQ(clt.result, 0);
  EXPECT_EQ(clt.rest, "");
  EXPECT_TRUE(clt.value == m.connectionless);
}

// A private message's IEs are named by a local number or an object identifier, and its private
// IE set is empty: a received value is read past and reported, its id and criticality kept; a
// value can never be sent.
TEST_F(RuaMessages, APrivateMessagesValuesAreReadPastAndNeverSent) {
  // One IE, named by the object identifier 1.2.840 (global, then its length and contents).
  const OCTETSTRING input = octets("00" "0000" "80" "032a8648" "40" "0201aa");
  ErrorBehavior recorded(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  Decoded<PrivateMessage> d = per_decoded(&PrivateMessage_decoder, input);
  EXPECT_EQ(d.result, 1);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "While PER-decoding type '@RUA-PDU-Contents.PrivateMessage': While decoding opentypes: Component "
               "'value_': While decoding open type "
               "'@RUA-Containers.PrivateIE-Field.RUA-PDU-Contents.inst1.value.type': Cannot decode open type: the "
               "constraining object set is empty.");
  ASSERT_EQ(d.value.privateIEs().size_of(), 1);
  EXPECT_TRUE(d.value.privateIEs()[0].id().global() == OBJID(3, 1, 2, 840));
  EXPECT_TRUE(d.value.privateIEs()[0].criticality() == Criticality::ignore);
  EXPECT_FALSE(d.value.privateIEs()[0].value__().is_bound());
  ErrorBehavior unbound_recorded(TTCN_EncDec::ET_UNBOUND, TTCN_EncDec::EB_IGNORE);
  EXPECT_EQ(per_hex(&PrivateMessage_encoder, d.value), "");
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_UNBOUND);
}

}  // namespace
