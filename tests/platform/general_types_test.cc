// General_Types: each field type's width, sign handling and octet order, as the runtime's RAW
// coders apply its descriptor; and the module's registration.
#include "platform/General_Types/General_Types.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <string>

using namespace General__Types;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

// The hex text covers whole octets, so a field narrower than eight bits shows zeros above it: 17
// in five bits gives 11.
template <class V>
std::string encoded(const V& value, const kit::Descriptor& td) {
  TTCN_Buffer buf;
  value.encode(td, buf, TTCN_EncDec::CT_RAW);
  return hex(buf);
}

// Decodes `hex_input` as the type and answers the bits taken (negative: failure).
template <class V>
int decoded(V& value, const kit::Descriptor& td, const std::string& hex_input) {
  TTCN_Buffer buf(octets(hex_input));
  // The limit is every bit of the input, so the descriptor's own width has to end the decode. The
  // last argument, no_err, turns input that is too short into a negative result instead of a TTCN
  // error.
  return value.RAW_decode(td, buf, (int)buf.get_len() * 8, ORDER_MSB, TRUE);
}

struct IntegerCase {
  const kit::Descriptor& td;
  const char* name;
  int value;
  const char* wire;
  int bits;
};

// The values up to INT5b have the top bit of their width set, so a signed reading would show: 200
// would come back as -56. The LIN values have unequal octets, so a swapped order would show too.
TEST(GeneralTypes, IntegersTakeTheirWidthAndOctetOrder) {
  const IntegerCase cases[] = {
      {INT1_descr_, "@General_Types.INT1", 200, "c8", 8},
      {INT2b_descr_, "@General_Types.INT2b", 3, "03", 2},
      {INT3b_descr_, "@General_Types.INT3b", 5, "05", 3},
      {INT4b_descr_, "@General_Types.INT4b", 9, "09", 4},
      {INT5b_descr_, "@General_Types.INT5b", 17, "11", 5},
      {LIN2__BO__LAST_descr_, "@General_Types.LIN2_BO_LAST", 0x0102, "0102", 16},
      {LIN3__BO__LAST_descr_, "@General_Types.LIN3_BO_LAST", 0x010203, "010203", 24},
      {LIN4__BO__LAST_descr_, "@General_Types.LIN4_BO_LAST", 0x7f020304, "7f020304", 32},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.td.name, c.name);
    EXPECT_EQ(c.td.raw->fieldlength, c.bits);
    EXPECT_EQ(c.td.raw->comp, SG_NO);
    EXPECT_EQ(encoded(INTEGER(c.value), c.td), c.wire);
    INTEGER back;
    // The extra ff must stay unread: INT2b is offered 03ff, takes 2 bits and gives 3.
    EXPECT_EQ(decoded(back, c.td, std::string(c.wire) + "ff"), c.bits);
    EXPECT_EQ(back, c.value);
  }
}

TEST(GeneralTypes, StringsTakeTheirWidth) {
  EXPECT_STREQ(OCT5_descr_.name, "@General_Types.OCT5");
  EXPECT_EQ(encoded(OCTETSTRING(octets("0102030405")), OCT5_descr_), "0102030405");
  EXPECT_EQ(encoded(OCTETSTRING(octets("00112233445566778899aabbccddeeff")), OCT16_descr_),
            "00112233445566778899aabbccddeeff");
  OCTETSTRING oct;
  EXPECT_EQ(decoded(oct, OCT4_descr_, "0a0000017f"), 32);
  EXPECT_EQ(hex(oct), "0a000001");
  EXPECT_LT(decoded(oct, OCT4_descr_, "0a0000"), 0);

  // The last bit of the notation is the lowest bit on the wire.
  EXPECT_STREQ(BIT8_descr_.name, "@General_Types.BIT8");
  // BITSTRING keeps its first bit in the lowest bit of the first octet, so \x80 is '00000001'B.
  EXPECT_EQ(encoded(BITSTRING(8, (const unsigned char*)"\x80"), BIT8_descr_), "01");
  EXPECT_EQ(encoded(int2bit(1, 1), BIT1_descr_), "01");
  // The low eight bits go out first: 0x401 gives 01, then its top three bits, 100, as 04.
  EXPECT_EQ(encoded(int2bit(0x401, 11), BIT11_descr_), "0104");
  BITSTRING bits;
  // 0b supplies the low eight bits and the low half of 08 the top four, hence 0x80b.
  EXPECT_EQ(decoded(bits, BIT12_descr_, "0b08"), 12);
  EXPECT_EQ(bits, int2bit(0x80b, 12));
}

TEST(GeneralTypes, ValuesOutsideTheWidthAreRefused) {
  // rfind from position 0 matches only at the start, so the error must open with this text; 16
  // needs a fifth bit.
  EXPECT_EQ(ttcn_error([] { encoded(INTEGER(16), INT4b_descr_); }).rfind("While RAW-encoding type '@General_Types.INT4b': ", 0), 0u);
  EXPECT_EQ(ttcn_error([] { encoded(INTEGER(-1), INT1_descr_); }).rfind("While RAW-encoding type '@General_Types.INT1': ", 0), 0u);
}

TEST(GeneralTypes, ModuleRegistersAndInitialises) {
  TTCN_Module* module = Module_List::lookup_module("General_Types");
  ASSERT_EQ(module, &module_object);
  EXPECT_STREQ(module->get_name(), "General_Types");
  EXPECT_EQ(ttcn_error([] { module_object.pre_init_module(); module_object.post_init_module(); }), "<no error>");
}

}  // namespace
