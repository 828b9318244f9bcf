// Vexolan_Types: the bounds of the random helpers, the digit order of the IMSI's octet form,
// the NRI field of a generated TMSI, and the errors of arguments that have no answer.
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "counted_timeouts.hh"
#include "runtime_fixture.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

using namespace Vexolan__Types;
using fixture::hex;
using fixture::ttcn_error;
using testing::HasSubstr;

namespace {

INTEGER big(long long v) {
  INTEGER i;
  i.set_long_long_val(v);
  return i;
}

TEST(VexolanTypes, RandomIntegersStayBelowTheirBound) {
  // Bound 1 has one answer; bound 2 gives both numbers; the 32-bit bound the PFCP emulation
  // draws its recovery time stamp with lies beyond a native integer and still works.
  for (int i = 0; i < 50; i++) EXPECT_EQ(f__rnd__int(1), 0);
  std::set<int> seen;
  for (int i = 0; i < 200; i++) seen.insert((int)f__rnd__int(2));
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  const INTEGER bound = big(4294967296LL);
  bool above_31_bits = false;
  for (int i = 0; i < 200; i++) {
    const INTEGER r = f__rnd__int(bound);
    ASSERT_TRUE(r >= 0 && r < bound);
    above_31_bits = above_31_bits || r > big(0x7fffffffLL);
  }
  EXPECT_TRUE(above_31_bits);
}

TEST(VexolanTypes, ArgumentsWithoutAnAnswerAreErrors) {
  struct Case {
    std::function<void()> call;
    const char* text;
  };
  const Case cases[] = {
      {[] { f__rnd__int(0); }, "The bound of f_rnd_int 0 is outside the range 1..9223372036854775807."},
      {[] { f__rnd__int(-5); }, "The bound of f_rnd_int -5 is outside the range"},
      {[] { f__rnd__int(INTEGER()); }, "The bound of f_rnd_int is an unbound integer value."},
      {[] { f__rnd__octstring(-1); }, "The length of f_rnd_octstring -1 is outside the range"},
      {[] { f__sleep(-0.5); }, "The duration of f_sleep is -0.5 s, not a finite number of at least 0."},
      {[] { f__gen__imsi(-1); }, "The suffix of f_gen_imsi -1 is outside the range 0..9999999999."},
      {[] { f__gen__imsi(big(10000000000LL)); }, "The suffix of f_gen_imsi 10000000000 is outside"},
      {[] { f__gen__tmsi(0, 1024, 10, 0); }, "The NRI of f_gen_tmsi 1024 is outside the range -1..1023."},
      {[] { f__gen__tmsi(0, 8, 3, 0); }, "The NRI 8 of f_gen_tmsi does not fit in 3 bits."},
      {[] { f__gen__tmsi(0, 1, 11, 0); }, "The NRI bit length of f_gen_tmsi 11 is outside the range 1..10."},
      {[] { f__gen__tmsi(1, -1, 10, big(0xffffffffLL)); }, "The suffix of f_gen_tmsi 1 is outside the range 0..0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT(ttcn_error(c.call), HasSubstr(c.text));
  }
}

TEST(VexolanTypes, RandomOctetsHaveTheirLength) {
  EXPECT_EQ(f__rnd__octstring(0).lengthof(), 0);
  EXPECT_EQ(f__rnd__octstring(10).lengthof(), 10);
  // Two draws of 16 octets are equal once in 2^128: equal means the generator is not drawing.
  EXPECT_NE(f__rnd__octstring(16), f__rnd__octstring(16));
}

TEST(VexolanTypes, BooleansBecomeOneBitAndText) {
  EXPECT_EQ(bool2bit(true), int2bit(1, 1));
  EXPECT_EQ(bool2bit(false), int2bit(0, 1));
  EXPECT_EQ(bool2bit(true).lengthof(), 1);
  EXPECT_EQ(std::string((const char*)f__bool2str(true)), "true");
  EXPECT_EQ(std::string((const char*)f__bool2str(false)), "false");
}

TEST(VexolanTypes, ImsiDigitsPairIntoOctetsLowDigitFirst) {
  struct Case {
    const char* digits;
    const char* octets;
  };
  const Case cases[] = {
      {"", ""},
      {"1", "f1"},
      {"12", "21"},
      {"123", "21f3"},
      {"001010000000001", "00010100000000f1"},
      {"2620100001234567", "6202010010325476"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(hex(imsi__hex2oct(str2hex(c.digits))), c.octets);
  }
}

TEST(VexolanTypes, GeneratedImsiIsTheTestNetworkAndTheSuffix) {
  EXPECT_EQ(f__gen__imsi(0), str2hex("001010000000000"));
  EXPECT_EQ(f__gen__imsi(1), str2hex("001010000000001"));
  EXPECT_EQ(f__gen__imsi(big(9999999999LL)), str2hex("001019999999999"));
  EXPECT_EQ(hex(imsi__hex2oct(f__gen__imsi(1))), "00010100000000f1");
}

TEST(VexolanTypes, GeneratedTmsiCarriesItsNriFromBit23Down) {
  struct Case {
    long long suffix, nri, bitlen, base;
    const char* octets;
  };
  const Case cases[] = {
      {0, -1, 10, 0, "00000000"},                // the defaults: suffix 0, no NRI
      {0x1234, -1, 10, 0, "00001234"},           // no NRI: base + suffix as it stands
      {0, 300, 10, 0, "004b0000"},               // 300 = 0b0100101100 in bits 23..14
      {0, 1023, 10, 0, "00ffc000"},              // all ten bits
      {0, 1, 1, 0, "00800000"},                  // one bit: bit 23 alone
      {0xffffffff, 0, 10, 0, "ff003fff"},        // the NRI's field is cleared, the rest kept
      {5, 3, 4, 0xc0000000LL, "c0300005"},       // base and suffix add up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    EXPECT_EQ(hex(f__gen__tmsi(big(c.suffix), big(c.nri), big(c.bitlen), big(c.base))), c.octets);
  }
  EXPECT_EQ(hex(f__gen__tmsi(0, f__gen__tmsi_nri__v_defval, f__gen__tmsi_nri__bitlen_defval,
                             f__gen__tmsi_base__tmsi_defval)),
            "00000000");
}

TEST(VexolanTypes, SleepPausesForItsDuration) {
  const auto start = std::chrono::steady_clock::now();
  f__sleep(0.05);
  f__sleep(0.0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

// The pause is a wait of the runtime's, not of the process: the component's events are taken
// meanwhile (an activated default here; a stop from the main controller the same way), and the
// pause still lasts its whole duration after a default took an event.
TEST(VexolanTypes, SleepTakesTheComponentsEventsMeanwhile) {
  TIMER soon("soon", 0.02);
  int taken = 0;
  const DEFAULT d = fixture::count_timeouts("as_soon", soon, taken);
  soon.start();
  const auto start = std::chrono::steady_clock::now();
  f__sleep(0.2);
  const auto took = std::chrono::steady_clock::now() - start;
  TTCN_Default::deactivate(d);
  EXPECT_EQ(taken, 1);
  EXPECT_GE(took, std::chrono::milliseconds(200));
  EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(VexolanTypes, ModuleRegistersItsFunctionsByName) {
  module_object.pre_init_module();
  module_object.post_init_module();
  EXPECT_EQ(Module_List::lookup_module("Vexolan_Types"), &module_object);
  const struct {
    const char* name;
    genericfunc_t address;
  } functions[] = {{"f_rnd_int", (genericfunc_t)&f__rnd__int},
                   {"f_rnd_octstring", (genericfunc_t)&f__rnd__octstring},
                   {"bool2bit", (genericfunc_t)&bool2bit},
                   {"f_bool2str", (genericfunc_t)&f__bool2str},
                   {"f_sleep", (genericfunc_t)&f__sleep},
                   {"f_gen_imsi", (genericfunc_t)&f__gen__imsi},
                   {"imsi_hex2oct", (genericfunc_t)&imsi__hex2oct},
                   {"f_gen_tmsi", (genericfunc_t)&f__gen__tmsi}};
  for (const auto& f : functions) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(module_object.get_function_address_by_name(f.name), f.address);
  }
}

}  // namespace
