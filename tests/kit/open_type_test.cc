// Open types with alternatives: the identifier of the enclosing field chooses the alternative in
// the open-type pass of PER, BER and OER; an unknown identifier is a broken component relation.
// And the CHOICE index that names no alternative.
#include "open_type_fixture_types.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

using namespace ot_fixture;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

const std::string kList = "@Fixture.IE-List";
const std::string kValueType = "@Fixture.IE-Field.value.type";

class ObjectSet : public testing::Test {
protected:
  void SetUp() override {
    const_IEs_1_id = 1;
    const_IEs_2_id = 2;
    TTCN_EncDec::clear_error();
  }
  void TearDown() override { TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_ALL, TTCN_EncDec::EB_DEFAULT); }
};

IE__Field number_field(int id, int number) {
  IE__Field f;
  f.id() = id;
  f.criticality() = Criticality::reject;
  f.value__().number() = number;
  return f;
}
IE__Field criticality_field(int id, Criticality::enum_type c) {
  IE__Field f;
  f.id() = id;
  f.criticality() = Criticality::ignore;
  f.value__().criticality() = c;
  return f;
}
IE__List list_of(std::initializer_list<IE__Field> fields) {
  IE__List l(NULL_VALUE);
  int i = 0;
  for (const IE__Field& f : fields) l[i++] = f;
  return l;
}

// The extra argument of each coding: the PER option, BER's encoding and decoding flags.
unsigned encode_extra(TTCN_EncDec::coding_t coding) {
  return coding == TTCN_EncDec::CT_PER ? 1 : coding == TTCN_EncDec::CT_BER ? BER_ENCODE_DER : 0;
}
unsigned decode_extra(TTCN_EncDec::coding_t coding) {
  return coding == TTCN_EncDec::CT_PER ? 1 : coding == TTCN_EncDec::CT_BER ? BER_ACCEPT_ALL : 0;
}

std::string encoded(const IE__List& l, TTCN_EncDec::coding_t coding) {
  TTCN_Buffer buf;
  l.encode(IE__List_descr_, buf, coding, encode_extra(coding));
  return hex(buf);
}
IE__List decoded(const std::string& h, TTCN_EncDec::coding_t coding) {
  TTCN_Buffer buf(octets(h));
  IE__List l;
  l.decode(IE__List_descr_, buf, coding, decode_extra(coding));
  return l;
}

// Count 2 in 0..65535; id 1, reject, the open-type field 02 | 012c (300 in 0..65535); id 2,
// ignore, the open-type field 01 | 80 (notify in two bits).
const char kTwoFieldsPer[] = "000200010002012c0002400180";

TEST_F(ObjectSet, EachCodingChoosesTheAlternativeByTheFieldsId) {
  const IE__List sent = list_of({number_field(1, 300), criticality_field(2, Criticality::notify)});
  EXPECT_EQ(encoded(sent, TTCN_EncDec::CT_PER), kTwoFieldsPer);
  for (TTCN_EncDec::coding_t coding : {TTCN_EncDec::CT_PER, TTCN_EncDec::CT_BER, TTCN_EncDec::CT_OER}) {
    SCOPED_TRACE(coding);
    IE__List got = decoded(encoded(sent, coding), coding);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_NONE);
    ASSERT_EQ(got.size_of(), 2);
    EXPECT_TRUE(got[0].value__().ischosen(IE__Field_value_type_info::ALT_number));
    EXPECT_TRUE(got == sent);
  }
}

TEST_F(ObjectSet, TheEncoderWritesTheAlternativeWhateverTheId) {
  // The number's octets under the id of the criticality member: read as two bits of them.
  IE__List got = decoded(encoded(list_of({number_field(2, 0x8000)}), TTCN_EncDec::CT_PER), TTCN_EncDec::CT_PER);
  EXPECT_TRUE(got[0].value__().criticality() == Criticality::notify);
}

TEST_F(ObjectSet, OctetsAfterTheAlternativeAreIgnored) {
  // The number's open-type field holds 012c and one octet more.
  IE__List got = decoded("00010001000301" "2cff", TTCN_EncDec::CT_PER);
  EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_NONE);
  EXPECT_TRUE(got[0].value__().number() == 300);
}

TEST_F(ObjectSet, AnUnknownIdIsABrokenRelationAndTheNextFieldStillDecodes) {
  // First field: id 7, which no member has; second: id 2.
  const std::string input = "00020007000201" "2c0002400180";
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_ERROR);
  EXPECT_EQ(ttcn_error([&] { decoded(input, TTCN_EncDec::CT_PER); }),
            "While PER-decoding type '" + kList + "': While decoding opentypes: Component 'value_': "
            "While decoding open type '" + kValueType + "': Cannot decode open type: broken component relation "
            "constraint.");
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  for (TTCN_EncDec::coding_t coding : {TTCN_EncDec::CT_PER, TTCN_EncDec::CT_BER, TTCN_EncDec::CT_OER}) {
    SCOPED_TRACE(coding);
    const IE__List sent = list_of({number_field(7, 300), criticality_field(2, Criticality::notify)});
    TTCN_EncDec::clear_error();
    IE__List got = decoded(encoded(sent, coding), coding);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_DEC_OPENTYPE);
    ASSERT_EQ(got.size_of(), 2);
    EXPECT_TRUE(got[0].id() == 7);
    EXPECT_TRUE(got[0].criticality() == Criticality::reject);
    EXPECT_FALSE(got[0].value__().is_bound());
    // OER: the second field's open type is read from its own position, not the first's.
    EXPECT_TRUE(got[1] == sent[1]);
  }
}

// Warnings reach the console, where the tests read them.
std::string console_of(const std::function<void()>& body) {
  testing::internal::CaptureStderr();
  body();
  return testing::internal::GetCapturedStderr();
}

TEST_F(ObjectSet, ABrokenRelationLogsTheConstrainingIdUnlessIgnored) {
  const std::string input = "00010007000201" "2c";
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_WARNING);
  const std::string warned = console_of([&] { decoded(input, TTCN_EncDec::CT_PER); });
  EXPECT_NE(warned.find("Cannot decode open type: broken component relation constraint."), std::string::npos) << warned;
  EXPECT_NE(warned.find("The value of constraining component:"), std::string::npos) << warned;
  EXPECT_NE(warned.find("Component '@.id': 7"), std::string::npos) << warned;
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  EXPECT_EQ(console_of([&] { decoded(input, TTCN_EncDec::CT_PER); }), "");
}

TEST_F(ObjectSet, EachDecodingReplacesTheKeptOctets) {
  // The same field object decoded three times. A field no member takes (id 7, then 9) is left
  // unbound with its octets kept; one that decodes keeps nothing, of its own or of the earlier
  // decoding; the last keeps only its own octets, fewer than the first's.
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_IGNORE);
  IE__Field f;
  TTCN_Buffer first(octets("000700" "03012cff"));
  f.PER_decode(IE__Field_descr_, first, 1);
  EXPECT_FALSE(f.value__().is_bound());
  EXPECT_EQ(hex(f.value__().kept_per_contents()), "012cff");
  TTCN_Buffer second(octets("000240" "0180"));
  f.PER_decode(IE__Field_descr_, second, 1);
  EXPECT_TRUE(f.value__().criticality() == Criticality::notify);
  EXPECT_TRUE(f.criticality() == Criticality::ignore);
  EXPECT_EQ(hex(f.value__().kept_per_contents()), "");
  TTCN_Buffer third(octets("000900" "0180"));
  f.PER_decode(IE__Field_descr_, third, 1);
  EXPECT_FALSE(f.value__().is_bound());
  EXPECT_EQ(hex(f.value__().kept_per_contents()), "80");
  for (const TTCN_Buffer* b : {&first, &second, &third}) EXPECT_EQ(b->get_pos(), b->get_len());
}

TEST_F(ObjectSet, AValueCutShortInsideItsFieldLeavesTheInputWhole) {
  // The first field's number needs two octets; its open-type field holds one. The second field
  // follows whole. The error counts from the field's first octet and to its end, and the input
  // keeps its length, its cursor after the field where the decoding stopped.
  const std::string input = "0002" "000100" "0101" "0002400180";
  TTCN_EncDec::set_error_behavior(TTCN_EncDec::ET_INCOMPL_MSG, TTCN_EncDec::EB_ERROR);
  TTCN_Buffer buf(octets(input));
  IE__List l;
  EXPECT_EQ(ttcn_error([&] { l.decode(IE__List_descr_, buf, TTCN_EncDec::CT_PER, 1); }),
            "While PER-decoding type '" + kList + "': While decoding opentypes: Component 'value_': "
            "While decoding open type '" + kValueType + "': Alternative 'number': Unexpected end of input: "
            "16 bit(s) needed at bit 0, 8 bit(s) left.");
  EXPECT_EQ(buf.get_len(), input.size() / 2);
  EXPECT_EQ(buf.get_pos(), 7u);
}

TEST_F(ObjectSet, AnUnboundOpenTypeIsRefusedAndNothingIsWritten) {
  IE__Field f;
  f.id() = 1;
  f.criticality() = Criticality::reject;
  EXPECT_EQ(ttcn_error([&] {
              TTCN_Buffer buf;
              f.encode(IE__Field_descr_, buf, TTCN_EncDec::CT_PER, 1);
            }),
            "While PER-encoding type '@Fixture.IE-Field': Encoding an unbound open type value.");
  fixture::CodecErrorsAsWarnings warnings;
  TTCN_Buffer buf;
  f.value__().PER_encode(IE__Field_value_descr_, buf, 1);
  EXPECT_EQ(buf.get_len(), 0u);
}

TEST_F(ObjectSet, AProtocolIEContainerMayBeEmpty) {
  EXPECT_EQ(encoded(IE__List(NULL_VALUE), TTCN_EncDec::CT_PER), "0000");
  IE__List got = decoded("0000", TTCN_EncDec::CT_PER);
  EXPECT_TRUE(got.is_bound());
  EXPECT_EQ(got.size_of(), 0);
}

// An open type decoded at its own entry point has no field whose id could choose its
// alternative: reported, never a success with an unbound value.
TEST_F(ObjectSet, AnOpenTypeAtItsOwnEntryPointIsReported) {
  const struct {
    const char* coding;
    const char* input;
  } cases[] = {{"PER", "020105"}, {"BER:2002", "020105"}, {"OER", "020105"}};
  fixture::CodecErrorsAsWarnings warnings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coding);
    OCTETSTRING in = octets(c.input);
    IE__Field_value_type v;
    EXPECT_EQ((int)kit::decoder_entry(in, v, c.coding, IE__Field_value_type_descr_, kit::ASN1_CODINGS,
                                      kValueType.c_str()),
              1);
    EXPECT_EQ(TTCN_EncDec::get_last_error_type(), TTCN_EncDec::ET_DEC_OPENTYPE);
    EXPECT_EQ(std::string(TTCN_EncDec::get_error_str()),
              "While decoding open type '" + kValueType +
                  "': Cannot decode open type: no enclosing field chooses its alternative.");
    EXPECT_FALSE(v.is_bound());
  }
}

// The member an identifier finds, through the table of a set whose identifiers are all small
// machine numbers or, where one is not, by comparing INTEGERs: the first member with it either
// way, none for an identifier no member has (negative, past the largest, beyond machine numbers).
INTEGER id_5(5), id_3(3), id_5_again(5), id_5000(5000), id_far(str2int("123456789012345678901234567890"));
struct TableSet {
  static constexpr kit::ObjectSetMember object_set[] = {{&id_5, 0}, {&id_3, 1}, {&id_5_again, 0}};
};
struct ComparedSet {
  static constexpr kit::ObjectSetMember object_set[] = {{&id_5, 0}, {&id_3, 1}, {&id_5_again, 0}, {&id_5000, 1}};
};
struct FarSet {
  static constexpr kit::ObjectSetMember object_set[] = {{&id_3, 0}, {&id_far, 1}};
};

TEST(ObjectSetMembers, TheFirstMemberWithTheIdentifierIsFoundWhetherByTableOrByComparison) {
  EXPECT_TRUE(kit::member_ids<TableSet>().direct);
  EXPECT_FALSE(kit::member_ids<ComparedSet>().direct);
  EXPECT_FALSE(kit::member_ids<FarSet>().direct);
  const size_t none = kit::no_member;
  struct Case {
    INTEGER id;
    size_t in_table, compared, far;
  };
  const Case cases[] = {{5, 0, 0, none},       {3, 1, 1, 0},          {4, none, none, none},
                        {0, none, none, none}, {6, none, none, none}, {-1, none, none, none},
                        {5000, none, 3, none}, {id_far, none, none, 1}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(kit::member_with<TableSet>(cases[i].id), cases[i].in_table) << "case " << i;
    EXPECT_EQ(kit::member_with<ComparedSet>(cases[i].id), cases[i].compared) << "case " << i;
    EXPECT_EQ(kit::member_with<FarSet>(cases[i].id), cases[i].far) << "case " << i;
  }
}

TEST(Choice, AnIndexThatNamesNoAlternativeIsInvalid) {
  for (const auto& [input, value] : {std::pair{"00002a", std::string("{ number := 42 }")},
                                     std::pair{"60", std::string("{ criticality := notify (2) }")},
                                     std::pair{"a0", std::string("{ flag := true }")}}) {
    TTCN_Buffer buf(octets(input));
    Triple t;
    t.PER_decode(Triple_descr_, buf, 1);
    EXPECT_EQ(fixture::logged([&] { t.log(); }), value);
    TTCN_Buffer out;
    t.PER_encode(Triple_descr_, out, 1);
    EXPECT_EQ(hex(out), input);
  }
  EXPECT_EQ(ttcn_error([] {
              TTCN_Buffer buf(octets("c0"));
              Triple t;
              t.decode(Triple_descr_, buf, TTCN_EncDec::CT_PER, 1);
            }),
            "While PER-decoding type '@Fixture.Triple': Decoded invalid CHOICE selection (3).");
}

}  // namespace
