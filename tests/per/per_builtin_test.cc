// What the built-in coders report: values they cannot encode (and then write nothing for) and
// encodings that break the type's constraints.
#include "per_test_support.hh"
#include "per_test_types.hh"

#include <gtest/gtest.h>

#include <functional>

using namespace pertest;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// Builds even identifiers that break the rules, such as {3, 1} or a lone {1}, so that the refusal
// under test comes from the encoder.
OBJID oid(std::initializer_list<OBJID::objid_element> components) {
  std::vector<OBJID::objid_element> v(components);
  return OBJID((int)v.size(), v.data());
}

struct EncodeError {
  const char* what;
  std::function<void(TTCN_Buffer&)> encode;
  const char* text;
};

// Unbound values cannot be copied: each encoding makes its value.
template <class Make>
std::function<void(TTCN_Buffer&)> encoding(Make make, const kit::Descriptor& td) {
  // The maker is copied but the descriptor is held by reference, so it must outlive the returned
  // function; a temporary would dangle.
  return [make, &td](TTCN_Buffer& b) {
    auto value = make();
    kit::encode_one<decltype(value)>::encode(value, td, b, TTCN_EncDec::CT_PER, 1);
  };
}

TEST(PerBuiltinEncoding, RefusedValuesAreReportedAndWriteNothing) {
  // The first two components share one subidentifier, 40 * first + second, which is why their
  // ranges are limited: {1, 40} would give 80, the same as {2, 0}, and {3, 1} would give 121, the
  // same as {2, 41}.
  const EncodeError cases[] = {
      {"unbound integer", encoding([] { return INTEGER(); }, R2_descr),
       "While PER-encoding type '@PerVectors.R2': Encoding an unbound integer value."},
      {"integer above the range", encoding([] { return INTEGER(2); }, R2_descr),
       "While PER-encoding type '@PerVectors.R2': Encoding an invalid INTEGER value (does not match PER-visible "
       "constraints)."},
      {"integer below a semi-constrained bound", encoding([] { return INTEGER(-6); }, Semi5_descr),
       "While PER-encoding type '@PerVectors.Semi5': Encoding an invalid INTEGER value (does not match PER-visible "
       "constraints)."},
      {"unbound boolean", encoding([] { return BOOLEAN(); }, Bool_descr),
       "While PER-encoding type '@PerVectors.Bool': Encoding an unbound boolean value."},
      {"unbound octetstring", encoding([] { return OCTETSTRING(); }, OsFix3_descr),
       "While PER-encoding type '@PerVectors.OsFix3': Encoding an unbound octetstring value."},
      {"octetstring of a wrong fixed size", encoding([] { return octets("0102"); }, OsFix3_descr),
       "While PER-encoding type '@PerVectors.OsFix3': Encoding an invalid OCTET STRING value (does not match "
       "PER-visible constraints)."},
      {"unbound bitstring", encoding([] { return BITSTRING(); }, Bs28_descr),
       "While PER-encoding type '@PerVectors.Bs28': Encoding an unbound bitstring value."},
      {"bitstring of a wrong fixed size", encoding([] { return str2bit("101"); }, Bs28_descr),
       "While PER-encoding type '@PerVectors.Bs28': Encoding an invalid BIT STRING value (does not match "
       "PER-visible constraints)."},
      {"unbound object identifier", encoding([] { return OBJID(); }, Oid_descr),
       "While PER-encoding type '@PerVectors.Oid': Encoding an unbound object identifier value."},
      {"first arc beyond 2", encoding([] { return oid({3, 1}); }, Oid_descr),
       "While PER-encoding type '@PerVectors.Oid': Encoding an invalid OBJECT IDENTIFIER value (the first two "
       "components are 3 and 1)."},
      {"second arc beyond 39 under arc 1", encoding([] { return oid({1, 40}); }, Oid_descr),
       "While PER-encoding type '@PerVectors.Oid': Encoding an invalid OBJECT IDENTIFIER value (the first two "
       "components are 1 and 40)."},
  };
  // Errors become warnings for the whole loop; otherwise the first refusal would throw and the
  // later cases would not run.
  fixture::CodecErrorsAsWarnings warnings;
  for (const EncodeError& c : cases) {
    SCOPED_TRACE(c.what);
    // The error text outlives a case, so it is cleared to make sure that the one compared below
    // was left by this encoding.
    TTCN_EncDec::clear_error();
    EXPECT_EQ(written(c.encode), "");
    EXPECT_EQ(std::string((const char*)TTCN_EncDec::get_error_str()), c.text);
  }
}

TEST(PerBuiltinEncoding, AnObjectIdentifierNeedsTwoComponents) {
  // No warnings object is in place, because ttcn_error returns the text of an error that is
  // thrown.
  EXPECT_EQ(ttcn_error([] { per_hex(oid({1}), Oid_descr); }),
            "Internal error: While PER-encoding type '@PerVectors.Oid': OBJID must have at least 2 components.");
}

// Encodings that break the type's constraints or the value's form: reported (class 8, 6 or 7).
struct DecodeError {
  const char* what;
  // Takes the octets by reference because per_decode removes what it has read, and returns
  // per_decode's result code.
  std::function<int(OCTETSTRING&)> decode;
  const char* input;
  const char* text;
};

// The caller names T, since nothing in the arguments gives it; the decoded value is dropped and
// only the result and the report are left to check.
template <class T>
std::function<int(OCTETSTRING&)> decoding(const kit::Descriptor& td) {
  return [&td](OCTETSTRING& in) {
    T value;
    return per_decode(in, value, td);
  };
}

TEST(PerBuiltinDecoding, BrokenEncodingsAreReported) {
  // In the object identifiers the first octet is the length, and 2a is 42, that is 1.2. In 022a81
  // the last octet has its continuation bit set with nothing after it. In 062a9080808000 the five
  // seven-bit groups after 2a are 10 00 00 00 00 in hex, which make 16 * 2^28 = 2^32, one more
  // than 32 bits hold.
  const DecodeError cases[] = {
      {"integer beyond the range of its bit-field", decoding<INTEGER>(R255_descr), "ff",
       "While PER-decoding type '@PerVectors.R255': Decoded INTEGER value does not match PER-visible constraints."},
      {"integer of no octets", decoding<INTEGER>(Uncons_descr), "00",
       "While PER-decoding type '@PerVectors.Uncons': Decoded an integer of zero octets."},
      {"octet string longer than its range", decoding<OCTETSTRING>(OsRangeZ_descr), "a00102030405",
       "While PER-decoding type '@PerVectors.OsRangeZ': Decoded OCTET STRING value does not match PER-visible "
       "constraints."},
      {"octet string shorter than a semi-constrained bound", decoding<OCTETSTRING>(OsSemi_descr), "0107",
       "While PER-decoding type '@PerVectors.OsSemi': Decoded OCTET STRING value does not match PER-visible "
       "constraints."},
      {"bit string longer than its range", decoding<BITSTRING>(Bs160_descr),
       "6380" "00000000000000000000000000000000000000000000000000",
       "While PER-decoding type '@PerVectors.Bs160': Decoded BIT STRING value does not match PER-visible "
       "constraints."},
      {"object identifier ending inside a subidentifier", decoding<OBJID>(Oid_descr), "022a81",
       "While PER-decoding type '@PerVectors.Oid': Decoded an invalid OBJECT IDENTIFIER encoding (incomplete "
       "subidentifier)."},
      {"object identifier of no octets", decoding<OBJID>(Oid_descr), "00",
       "While PER-decoding type '@PerVectors.Oid': Decoded an invalid OBJECT IDENTIFIER encoding (incomplete "
       "subidentifier)."},
      {"padded subidentifier", decoding<OBJID>(Oid_descr), "032a8001",
       "While PER-decoding type '@PerVectors.Oid': Decoded an invalid OBJECT IDENTIFIER encoding (padded "
       "subidentifier)."},
      {"component beyond 32 bits", decoding<OBJID>(Oid_descr), "062a9080808000",
       "While PER-decoding type '@PerVectors.Oid': Decoded an OBJECT IDENTIFIER component that does not fit in 32 "
       "bits."},
  };
  fixture::CodecErrorsAsWarnings warnings;
  for (const DecodeError& c : cases) {
    SCOPED_TRACE(c.what);
    OCTETSTRING in = octets(c.input);
    EXPECT_EQ(c.decode(in), 1);
    EXPECT_EQ(std::string((const char*)TTCN_EncDec::get_error_str()), c.text);
  }
}

TEST(PerBuiltinDecoding, AValueOutsideItsConstraintIsKept) {
  fixture::CodecErrorsAsWarnings warnings;
  OCTETSTRING in = octets("ff");
  INTEGER value;
  EXPECT_EQ(per_decode(in, value, R255_descr), 1);
  // The value started unbound, so 255 can only have come from the decoder, which stores what it
  // read although R255 does not allow it.
  EXPECT_TRUE(value == 255);
}

// Bit strings of up to eight bits decode to strings made once and shared; each decoded value
// must still be the bits read, and changing one must leave the others and later decodings alone.
TEST(PerBuiltinDecoding, ShortBitStringsAreTheBitsReadAndChangeAlone) {
  // For n = 4 the four patterns are 0000, 0001, 1111 and 0101 (the low bits of a5); for small n
  // some coincide, which only repeats a check.
  for (int n = 1; n <= 8; ++n)
    for (unsigned bits : {0u, 1u, (1u << n) - 1, 0xA5u & ((1u << n) - 1)}) {
      SCOPED_TRACE(testing::Message() << n << " bits " << bits);
      std::string text;
      // Goes from the highest bit down and keeps leading zeros, so the text has n digits: n = 4
      // with bits 5 gives 0101.
      for (int i = n - 1; i >= 0; --i) text += (bits >> i & 1) ? '1' : '0';
      const BITSTRING expected(str2bit(CHARSTRING(text.c_str())));
      const std::string hex = per_hex(expected, Bs160_descr);
      BITSTRING first, second;
      OCTETSTRING in = octets(hex);
      // The decoding consumes its input, so the octets are made again before each of the later
      // ones.
      ASSERT_EQ(per_decode(in, first, Bs160_descr), 0);
      in = octets(hex);
      // Decoded before first is changed, so that both can refer to one shared string when the
      // change is made.
      ASSERT_EQ(per_decode(in, second, Bs160_descr), 0);
      EXPECT_TRUE(first == expected);
      const unsigned char zero_bit = 0, one_bit = 1;
      const BITSTRING zero(1, &zero_bit), one(1, &one_bit);
      first[0] = first[0] == zero ? one : zero;  // in place: the string is shared until then
      EXPECT_FALSE(first == expected);
      EXPECT_TRUE(second == expected);
      // A fresh decoding after the change shows whether the string kept for reuse was altered,
      // which second alone would not reveal if it held its own copy.
      BITSTRING third;
      in = octets(hex);
      ASSERT_EQ(per_decode(in, third, Bs160_descr), 0);
      EXPECT_TRUE(third == expected);
    }
}

}  // namespace
