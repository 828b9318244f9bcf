// PER of the enumerated kind: what is refused, what is reported and what an unknown extension
// addition becomes.
#include "per_test_support.hh"
#include "per_test_types.hh"
#include "zuvoz/asn1-common/HNBAP_CommonDataTypes.hh"

#include <gtest/gtest.h>

using namespace pertest;
using HNBAP__CommonDataTypes::Criticality;
using HNBAP__CommonDataTypes::Criticality_descr_;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

TEST(PerEnumerated, CriticalityIsItsNumberInTwoBits) {
  EXPECT_EQ(per_hex(Criticality(Criticality::reject), Criticality_descr_), "00");
  EXPECT_EQ(per_hex(Criticality(Criticality::ignore), Criticality_descr_), "40");
  EXPECT_EQ(per_hex(Criticality(Criticality::notify), Criticality_descr_), "80");
}

TEST(PerEnumerated, AnIndexBeyondTheRootIsReportedAndChangesNothing) {
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING in = octets("c0");
              Criticality c;
              per_decode(in, c, Criticality_descr_);
            }),
            "While PER-decoding type '@HNBAP-CommonDataTypes.Criticality': Decoded invalid number (3) for enumerated "
            "type @HNBAP-CommonDataTypes.Criticality.");
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("c0");
  Criticality c(Criticality::ignore);
  EXPECT_EQ(per_decode(in, c, Criticality_descr_), 1);
  EXPECT_TRUE(c == Criticality::ignore);

  // Indexes the root width can hold but the root has no value for.
  struct {
    const char* input;
    std::function<int(OCTETSTRING&)> decode;
    const char* text;
  } beyond[] = {
      {"e0", [](OCTETSTRING& i) { E7 v; return per_decode(i, v, E7_descr); },
       "While PER-decoding type '@PerVectors.E7': Decoded invalid number (7) for enumerated type @PerVectors.E7."},
      {"e0", [](OCTETSTRING& i) { E14 v; return per_decode(i, v, E14_descr); },
       "While PER-decoding type '@PerVectors.E14': Decoded invalid number (14) for enumerated type @PerVectors.E14."},
      {"78", [](OCTETSTRING& i) { E14x v; return per_decode(i, v, E14x_descr); },
       "While PER-decoding type '@PerVectors.E14x': Decoded invalid number (15) for enumerated type "
       "@PerVectors.E14x."},
  };
  for (const auto& c : beyond) {
    SCOPED_TRACE(c.text);
    in = octets(c.input);
    EXPECT_EQ(c.decode(in), 1);
    EXPECT_EQ(std::string((const char*)TTCN_EncDec::get_error_str()), c.text);
  }
}

TEST(PerEnumerated, UnboundAndUnknownValuesAreRefusedWithoutWritingAnything) {
  EXPECT_EQ(ttcn_error([] { per_hex(Criticality(), Criticality_descr_); }),
            "While PER-encoding type '@HNBAP-CommonDataTypes.Criticality': Encoding an unbound or unknown value of "
            "enumerated type @HNBAP-CommonDataTypes.Criticality.");
  EXPECT_EQ(ttcn_error([] { per_hex(E2x(E2x::UNKNOWN_VALUE), E2x_descr); }),
            "While PER-encoding type '@PerVectors.E2x': Encoding an unbound or unknown value of enumerated type "
            "@PerVectors.E2x.");
  fixture::CodecErrorsAsWarnings warnings;
  // Not even the extension bit of an extensible type.
  EXPECT_EQ(per_hex(E2x(), E2x_descr), "");
  EXPECT_EQ(per_hex(Criticality(Criticality::UNKNOWN_VALUE), Criticality_descr_), "");
}

// An addition of a later release decodes, unreported, as the unknown value: bound, logged as
// the runtime logs unknown values, equal to no item, matched by ? but by no item, and refused
// when encoded.
TEST(PerEnumerated, AnAdditionTheTypeDoesNotKnowDecodesAsTheUnknownValue) {
  struct {
    const char* input;  // extension bit 1, then the addition index as a normally small number
    bool known;
  } cases[] = {{"80", true}, {"81", false}, {"c00140", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    OCTETSTRING in = octets(c.input);
    E2x value(0);
    EXPECT_EQ(per_decode(in, value, E2x_descr), 0);
    EXPECT_EQ(in.lengthof(), 0);
    if (c.known) {
      EXPECT_TRUE(value == 2);
      continue;
    }
    EXPECT_EQ(value.raw_value(), E2x::UNKNOWN_VALUE);
    EXPECT_TRUE(value.is_bound());
    EXPECT_EQ(fixture::logged([&] { value.log(); }), "<unknown> (3)");
    for (int item : {0, 1, 2}) {
      EXPECT_TRUE(value != item) << item;
      EXPECT_FALSE(E2x::template_type(item).match(value)) << item;
    }
    EXPECT_TRUE(value == E2x(value));
    EXPECT_TRUE(E2x::template_type(ANY_VALUE).match(value));
    EXPECT_TRUE(E2x::template_type(value).match(value));
  }
  // A type with an extension marker but no additions.
  OCTETSTRING in = octets("80");
  E1x only(0);
  EXPECT_EQ(per_decode(in, only, E1x_descr), 0);
  EXPECT_EQ(only.raw_value(), E1x::UNKNOWN_VALUE);
  EXPECT_EQ(ttcn_error([&] { per_hex(only, E1x_descr); }),
            "While PER-encoding type '@PerVectors.E1x': Encoding an unbound or unknown value of enumerated type "
            "@PerVectors.E1x.");
}

TEST(PerEnumerated, ASingleRootValueTakesNoBits) {
  OCTETSTRING nothing = octets("");
  E1 value;
  EXPECT_EQ(per_decode(nothing, value, E1_descr), 0);
  EXPECT_TRUE(value == 0);
  EXPECT_EQ(per_hex(E1(0), E1_descr), "");

  OCTETSTRING bit = octets("00");
  E1x ext;
  EXPECT_EQ(per_decode(bit, ext, E1x_descr), 0);
  EXPECT_TRUE(ext == 0);
  EXPECT_EQ(bit.lengthof(), 0);
}

}  // namespace
