// What the RUA messages add to the kit's kinds: the IE sets as the standard states them, an IE
// value chosen by the set of the message that carries it, a Disconnect read with and without its
// RANAP message as the emulation reads it, RANAP messages of 64K octets and more fragmented
// twice (the octet string inside the open type), a later release's extension additions read
// past, and a private message's values read past and never sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rua_message_values.hh"

using namespace rua_test;
using namespace RUA__PDU__Contents;
using fixture::octets;
using fixture::ttcn_error;
using RUA__CommonDataTypes::Presence;

namespace {

class RuaMessages : public ::testing::Test {
protected:
  void SetUp() override { RUA__PDU__Contents::module_object.pre_init_module(); }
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
