// The leaf readers of the PFCP decoding (kit/raw_reader.hh) against the runtime's own RAW
// decoders: every field shape the PFCP tables use, at every bit offset, with bounds and inputs
// that cut the field off, over edge octets. Both must leave the same value (bound or not, and
// what it holds), the same position, the same answer and the same error.
#include "kit/raw_descriptor.hh"
#include "kit/raw_reader.hh"
#include "platform/General_Types/General_Types.hh"
#include "runtime_fixture.hh"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace General__Types;

namespace {

// The shapes of the PFCP tables that General_Types does not name.
const TTCN_RAWdescriptor_t fixed4_raw_ = kit::raw::fixed_octets(4);
const TTCN_RAWdescriptor_t fixed16_raw_ = kit::raw::fixed_octets(16);
const TTCN_RAWdescriptor_t msb64_raw_ = kit::raw::msb_first(64);
const TTCN_RAWdescriptor_t msb12_raw_ = kit::raw::msb_first(12);
const TTCN_RAWdescriptor_t signed32_raw_ = kit::raw::signed_msb_first(32);
const TTCN_RAWdescriptor_t signed64_raw_ = kit::raw::signed_msb_first(64);
const TTCN_RAWdescriptor_t top15_raw_ = kit::raw::from_top(15);
const TTCN_RAWdescriptor_t top1_raw_ = kit::raw::from_top(1);
const TTCN_RAWdescriptor_t signed8_raw_ = kit::raw::part(8, ORDER_LSB, -1, ORDER_LSB, SG_2COMPL);

TTCN_Typedescriptor_t descr(const char* name, const TTCN_RAWdescriptor_t* raw) {
  return {name, NULL, raw, NULL, NULL, NULL, NULL, NULL, TTCN_Typedescriptor_t::DONTCARE};
}

const std::vector<std::string> inputs = {
    "00000000000000000000000000000000000000", "ffffffffffffffffffffffffffffffffffffff",
    "80000000000000000000000000000000000000", "7fffffffffffffffffffffffffffffffffffff",
    "0100000000000000000000000000000000000001", "a55a3cc30f1e2d4b8796a5b4c3d2e1f00112233445",
    "fe", "01", "", "8000", "ffff7f",
};

// What a decoding left behind.
struct Outcome {
  int answer;
  size_t position;
  std::string value;  // its log form, or "<unbound>"
  TTCN_EncDec::error_type_t error;
  std::string error_text;
  bool operator==(const Outcome& o) const {
    return answer == o.answer && position == o.position && value == o.value && error == o.error &&
           error_text == o.error_text;
  }
};

template <class V>
std::string shown(const V& v) {
  if (!v.is_bound()) return "<unbound>";
  return fixture::logged([&] { v.log(); });
}

template <class V, class Decode>
Outcome outcome(const TTCN_Typedescriptor_t& td, const std::string& input, size_t at, int bound, boolean no_err,
                Decode decode) {
  OCTETSTRING os = fixture::octets(input);
  TTCN_Buffer buf(os);
  buf.set_pos_bit(at);
  V v;
  TTCN_EncDec::clear_error();
  const int answer = decode(v, td, buf, bound, no_err);
  return {answer, buf.get_pos_bit(), shown(v), TTCN_EncDec::get_last_error_type(),
          TTCN_EncDec::get_error_str() ? TTCN_EncDec::get_error_str() : ""};
}

// Every offset, bound and input for one field shape.
template <class V>
void compare_shape(const TTCN_Typedescriptor_t& td) {
  const fixture::CodecErrorsAsWarnings warnings;
  for (const std::string& input : inputs)
    for (size_t at = 0; at < 8 * input.size() / 2 + 1 && at < 24; ++at)
      for (int bound : {0, 1, 7, 8, 12, 15, 16, 31, 32, 64, 100, 136, 1000})
        for (boolean no_err : {FALSE, TRUE}) {
          // A fixed width cut off goes to the runtime's decoder on both paths; reporting it, the
          // runtime's own octet string decoder writes past what it allocates (the kit's entry
          // points refuse such input before it), so it is compared quietly only.
          const int width = td.raw->fieldlength;
          if (!no_err && width > 0 && (width > bound || at + width > 4 * input.size())) continue;
          const Outcome runtime = outcome<V>(td, input, at, bound, no_err,
                                             [](V& v, const TTCN_Typedescriptor_t& d, TTCN_Buffer& b, int l, boolean q) {
                                               return v.RAW_decode(d, b, l, ORDER_MSB, q);
                                             });
          const Outcome reader = outcome<V>(td, input, at, bound, no_err,
                                            [](V& v, const TTCN_Typedescriptor_t& d, TTCN_Buffer& b, int l, boolean q) {
                                              return kit::raw::decode_leaf(v, d, b, l, ORDER_MSB, q, -1, NULL);
                                            });
          EXPECT_EQ(runtime.answer, reader.answer) << td.name << " input " << input << " at " << at << " bound " << bound;
          EXPECT_EQ(runtime.position, reader.position) << td.name << " input " << input << " at " << at << " bound " << bound;
          EXPECT_EQ(runtime.value, reader.value) << td.name << " input " << input << " at " << at << " bound " << bound;
          EXPECT_EQ(runtime.error, reader.error) << td.name << " input " << input << " at " << at << " bound " << bound;
          EXPECT_EQ(runtime.error_text, reader.error_text)
              << td.name << " input " << input << " at " << at << " bound " << bound;
          if (!(runtime == reader)) return;  // one report per shape is enough
        }
}

TEST(RawReaderTest, IntegersReadAsTheRuntimeReadsThem) {
  for (const TTCN_Typedescriptor_t* td :
       {&INT1_descr_, &INT2b_descr_, &INT3b_descr_, &INT4b_descr_, &INT5b_descr_, &LIN2__BO__LAST_descr_,
        &LIN3__BO__LAST_descr_, &LIN4__BO__LAST_descr_})
    compare_shape<INTEGER>(*td);
  for (const auto& td : {descr("msb64", &msb64_raw_), descr("msb12", &msb12_raw_), descr("signed32", &signed32_raw_),
                         descr("signed64", &signed64_raw_), descr("signed8", &signed8_raw_),
                         descr("top15", &top15_raw_), descr("top1", &top1_raw_)})
    compare_shape<INTEGER>(td);
}

TEST(RawReaderTest, BitStringsReadAsTheRuntimeReadsThem) {
  for (const TTCN_Typedescriptor_t* td : {&BIT1_descr_, &BIT2_descr_, &BIT3_descr_, &BIT4_descr_, &BIT5_descr_,
                                          &BIT6_descr_, &BIT7_descr_, &BIT8_descr_, &BIT11_descr_, &BIT12_descr_})
    compare_shape<BITSTRING>(*td);
  compare_shape<BITSTRING>(descr("msb12", &msb12_raw_));
}

TEST(RawReaderTest, OctetStringsReadAsTheRuntimeReadsThem) {
  for (const TTCN_Typedescriptor_t* td :
       {&OCT1_descr_, &OCT2_descr_, &OCT3_descr_, &OCT4_descr_, &OCT5_descr_, &OCT8_descr_, &OCT16_descr_})
    compare_shape<OCTETSTRING>(*td);
  for (const auto& td : {descr("fixed4", &fixed4_raw_), descr("fixed16", &fixed16_raw_),
                         descr("remaining", &OCTETSTRING_raw_)})
    compare_shape<OCTETSTRING>(td);
}

// Flags and single octets are read into values that share one made string each: a value changed
// afterwards must leave the other values and later readings alone.
TEST(RawReaderTest, ValuesReadIntoSharedStringsChangeAlone) {
  OCTETSTRING os = fixture::octets("0101");
  TTCN_Buffer buf(os);
  BITSTRING flag, same_flag;
  OCTETSTRING octet, same_octet;
  ASSERT_EQ(1, kit::raw::decode_leaf(flag, BIT1_descr_, buf, 16, ORDER_MSB, FALSE, -1, NULL));
  ASSERT_EQ(7, kit::raw::decode_leaf(same_flag, BIT7_descr_, buf, 15, ORDER_MSB, FALSE, -1, NULL));
  ASSERT_EQ(8, kit::raw::decode_leaf(octet, OCT1_descr_, buf, 8, ORDER_MSB, FALSE, -1, NULL));
  flag[0] = BITSTRING(1, (const unsigned char*)"\0");
  octet[0] = OCTETSTRING(1, (const unsigned char*)"\x7f");
  EXPECT_EQ("'0'B", shown(flag));
  EXPECT_EQ("'7F'O", shown(octet));
  buf.set_pos_bit(0);
  ASSERT_EQ(1, kit::raw::decode_leaf(same_flag, BIT1_descr_, buf, 16, ORDER_MSB, FALSE, -1, NULL));
  buf.set_pos_bit(8);
  ASSERT_EQ(8, kit::raw::decode_leaf(same_octet, OCT1_descr_, buf, 8, ORDER_MSB, FALSE, -1, NULL));
  EXPECT_EQ("'1'B", shown(same_flag));
  EXPECT_EQ("'01'O", shown(same_octet));
}

}  // namespace
