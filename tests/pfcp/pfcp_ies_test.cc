// The PFCP IEs of types 19 to 27 on the wire, both ways, through their coder entry points:
// exact octets, flags that follow the fields, surplus octets inside an IE, IEs of another type,
// lengths that run past the input and the entry points' results.
#include "pfcp_test_support.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace PFCP__Types;
using fixture::logged;
using fixture::octets;
using fixture::ttcn_error;
using pfcp_test::decode_with;
using pfcp_test::Decoded;
using pfcp_test::encode_with;

namespace {

// int2bit puts the most significant bit first, so bits(1, 4) is '0001'B and bits(0x400, 11) is a
// one followed by ten zeros. The value has to fit the length: the runtime raises a dynamic error
// for one that does not.
BITSTRING bits(int value, int length) { return int2bit(value, length); }
BITSTRING bit(int value) { return int2bit(value, 1); }
const template_sel omit = OMIT_VALUE;

// Values are compared by their log text, which shows an omitted optional field as omit and names
// the fields, so a mismatch can be read straight from the test output.
template <class T>
std::string text(const T& value) {
  return logged([&] { value.log(); });
}

// `value` encodes to `wire`, and `wire` decodes to `value` with nothing left over.
template <class T>
void both_ways(void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
               INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&), const T& value,
               const std::string& wire) {
  // The encoder works out the type and length itself, but the decoder stores those it read.
  // `value` must therefore carry the type and length found in `wire`, or the text comparison below
  // fails although the octets agree.
  EXPECT_EQ(encode_with(encoder, value), wire);
  T back;
  const Decoded d = decode_with(decoder, back, wire);
  EXPECT_EQ(d.result, 0);
  EXPECT_EQ(d.rest, "");
  EXPECT_EQ(text(back), text(value));
}

// `wire` decodes, with the entry point's result and written-back rest, to a value that logs
// as `expected` (when the decoding succeeds).
struct DecodeCase {
  // `wire` and `rest` are hex text, two digits to an octet. A failed decoding leaves the input
  // whole, so `rest` repeats `wire` in those cases. `expected` is a function, so its value is
  // built only when the case calls for it, and it is null where no value is to be checked.
  const char* what;
  std::string wire;
  int result;
  std::string rest;
  std::function<std::string()> expected;
};
template <class T>
void decodes(INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&), const DecodeCase& c) {
  SCOPED_TRACE(c.what);
  T value;
  const Decoded d = decode_with(decoder, value, c.wire);
  EXPECT_EQ(d.result, c.result);
  EXPECT_EQ(d.rest, c.rest);
  // The test is on the expected result, not the actual one: a case that should succeed but fails
  // also reports how far its value differs.
  if (c.result == 0 && c.expected) {
    EXPECT_EQ(text(value), c.expected());
  }
}

// Results of the entry points: 0 success, 1 another IE or a broken one, 2 the input ends early.
constexpr int OK = 0, INVALID = 1, INCOMPLETE = 2;

TEST(PfcpCause, BothWays) {
  both_ways(Cause_encoder, Cause_decoder, Cause(19, 1, octets("01")), "0013000101");
  // The IE type and the length are the type's and the encoding's, not the value's.
  Cause odd(7, 500, octets("40"));
  // 19 is 0x0013 and the cause takes one octet, so the header is 0013 0001, whatever the 7 and 500
  // held in the value.
  EXPECT_EQ(encode_with(Cause_encoder, odd), "0013000140");
  EXPECT_EQ(odd.elementIdentifier(), 7);
  // lengthIndicator stays unbound here and the encoding still succeeds, since the length is
  // computed from the contents.
  Cause no_length;
  no_length.elementIdentifier() = 19;
  no_length.causeValue() = octets("01");
  EXPECT_EQ(encode_with(Cause_encoder, no_length), "0013000101");

  // The IE's own length bounds the fields, not the input. With length 3 the cause is 01, then 02
  // and 03 are skipped and ff stays; the value keeps 3 as its length. With length 0 the 01 that
  // follows lies outside the IE, so the cause is missing although an octet is there.
  const DecodeCase cases[] = {
      {"surplus octets inside the IE are passed over", "00130003010203ff", OK, "ff",
       [] { return text(Cause(19, 3, octets("01"))); }},
      {"no room for the cause", "0013000001", INCOMPLETE, "0013000001", nullptr},
      {"length past the input", "0013000a01", INCOMPLETE, "0013000a01", nullptr},
      {"header cut short", "001300", INCOMPLETE, "001300", nullptr},
      {"another IE type", "0014000101", INVALID, "0014000101", nullptr},
  };
  for (const DecodeCase& c : cases) decodes(Cause_decoder, c);
}

TEST(PfcpSourceInterfaceAndGateStatus, BothWays) {
  // The interface value fills the low four bits of the octet and the spare bits the high four: 3
  // with spare 15 gives f3.
  both_ways(Source__Interface_encoder, Source__Interface_decoder, Source__Interface(20, 1, 1, bits(0, 4)),
            "0014000101");
  both_ways(Source__Interface_encoder, Source__Interface_decoder, Source__Interface(20, 1, 3, bits(15, 4)),
            "00140001f3");
  // Two gates share the octet, the first in bits 0 and 1, the second in bits 2 and 3, so (1, 0)
  // gives 01, (0, 1) gives 04 and (3, 3) gives 0f.
  both_ways(Gate__Status_encoder, Gate__Status_decoder, Gate__Status(25, 1, 1, 0, bits(0, 4)), "0019000101");
  both_ways(Gate__Status_encoder, Gate__Status_decoder, Gate__Status(25, 1, 0, 1, bits(0, 4)), "0019000104");
  both_ways(Gate__Status_encoder, Gate__Status_decoder, Gate__Status(25, 1, 3, 3, bits(0, 4)), "001900010f");

  decodes(Source__Interface_decoder,
          {"surplus octet", "001400020100", OK, "", [] { return text(Source__Interface(20, 2, 1, bits(0, 4))); }});
  decodes(Gate__Status_decoder, {"a Cause", "0013000101", INVALID, "0013000101", nullptr});
}

// `length` matters only where the value is compared with a decoded one; cases that just encode
// leave it at 0.
F__TEID fteid(int v4, int v6, int ch, int chid, const OPTIONAL<OCTETSTRING>& teid,
              const OPTIONAL<OCTETSTRING>& ipv4, const OPTIONAL<OCTETSTRING>& ipv6,
              const OPTIONAL<OCTETSTRING>& choose_id, int length = 0) {
  return F__TEID(21, length, bit(v4), bit(v6), bit(ch), bit(chid), bits(0, 4), teid, ipv4, ipv6, choose_id);
}

TEST(PfcpFTeid, BothWays) {
  const OCTETSTRING ipv6 = octets("20010db8000000000000000000000001");
  // The length counts the flags octet and the fields after it: 1 + 4 + 4 = 9 here, and 1 + 4 + 4 +
  // 16 = 25 (0x19) with both addresses. The flags run from bit 0 as v4, v6, ch, chid.
  both_ways(F__TEID_encoder, F__TEID_decoder,
            fteid(1, 0, 0, 0, octets("11223344"), octets("7f000001"), omit, omit, 9), "0015000901112233447f000001");
  // With ch set neither a TEID nor an address follows, only the CHOOSE ID. The flags are v4 1 + ch
  // 4 + chid 8 = 0d.
  both_ways(F__TEID_encoder, F__TEID_decoder, fteid(1, 0, 1, 1, omit, omit, omit, octets("05"), 2), "001500020d05");
  both_ways(F__TEID_encoder, F__TEID_decoder,
            fteid(1, 1, 0, 0, octets("00000001"), octets("0a000001"), ipv6, omit, 25),
            "001500190300000001" "0a000001" "20010db8000000000000000000000001");
}

// An optional field never set is no omitted one: as in the runtime's RAW coding, encoding it is
// the dynamic error of the unbound optional field, whichever writer meets it.
TEST(PfcpFTeid, AnUnboundOptionalFieldIsAnError) {
  F__TEID v = fteid(1, 0, 0, 0, octets("11223344"), octets("7f000001"), omit, omit, 9);
  // clean_up takes the field from omitted to unbound. The two differ: omit is a set state that
  // encodes to nothing, unbound is an error.
  v.choose__id().clean_up();
  EXPECT_EQ(ttcn_error([&] { encode_with(F__TEID_encoder, v); }), "Using an unbound optional field.");
}

TEST(PfcpFTeid, FlagsFollowTheFields) {
  // Without ch, v4 and v6 are set from the addresses present; with ch they go out as held, because
  // they then ask for addresses. chid follows the CHOOSE ID either way. In the third case v4 and
  // v6 are 03 in effect, but only the IPv6 address exists, so 02 is written with length 1 + 4 + 16
  // = 21 (0x15). The checks after the loop index rows 0 and 2, so keep those in place when adding
  // cases.
  struct Case {
    const char* what;
    F__TEID value;
    const char* wire;
  } cases[] = {
      {"v4 clear with an IPv4 address", fteid(0, 0, 0, 0, octets("11223344"), octets("7f000001"), omit, omit),
       "0015000901112233447f000001"},
      {"chid clear with a CHOOSE ID", fteid(1, 0, 1, 0, omit, omit, omit, octets("05")), "001500020d05"},
      {"v4 set without an address", fteid(1, 1, 0, 0, octets("00000001"), omit, octets("20010db8000000000000000000000001"), omit),
       "0015001502" "00000001" "20010db8000000000000000000000001"},
      {"chid set without a CHOOSE ID", fteid(0, 0, 1, 1, omit, omit, omit, omit), "0015000104"},
      {"v4 and v6 with CH ask for addresses", fteid(1, 1, 1, 0, omit, omit, omit, omit), "0015000107"},
      {"CH keeps nothing when clear", fteid(1, 1, 0, 0, octets("00000001"), omit, omit, omit), "001500050000000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(encode_with(F__TEID_encoder, c.value), c.wire);
  }
  // The value keeps its flags.
  F__TEID value = cases[0].value;
  // The flag is corrected in the octets only: v4 goes out as 1 while the value still holds 0.
  encode_with(F__TEID_encoder, value);
  EXPECT_EQ(value.v4(), bit(0));

  // What an encoding with a cleared flag gives back.
  F__TEID back;
  // A fatal check, because reading the IPv6 address below needs a field that is present.
  ASSERT_EQ(decode_with(F__TEID_decoder, back, cases[2].wire).result, OK);
  EXPECT_EQ(back.v4(), bit(0));
  EXPECT_FALSE(back.ipv4__address().is_present());
  EXPECT_EQ(fixture::hex(back.ipv6__address()), "20010db8000000000000000000000001");
}

TEST(PfcpFTeid, Decoding) {
  // A decoded value keeps the flags as received even when their fields are absent. With length 7,
  // 1 + 4 octets are used and the two left are too few for an IPv4 address, so it is omitted while
  // v4 stays 1. The same seven octets under length 9 are an incomplete message instead, because
  // there the IE runs past the input.
  const DecodeCase cases[] = {
      {"flags alone: nothing follows whatever they say", "001500010f", OK, "",
       [] { return text(fteid(1, 1, 1, 1, omit, omit, omit, omit, 1)); }},
      {"a CHOOSE ID octet that chid does not announce is passed over", "0015000204" "05" "ff", OK, "ff",
       [] { return text(fteid(0, 0, 1, 0, omit, omit, omit, omit, 2)); }},
      {"an address cut off by the length is absent", "0015000701" "11223344" "7f00", OK, "",
       [] { return text(fteid(1, 0, 0, 0, octets("11223344"), omit, omit, omit, 7)); }},
      {"length past the input", "0015000901112233447f00", INCOMPLETE, "0015000901112233447f00", nullptr},
      {"another IE type", "0016000901112233447f000001", INVALID, "0016000901112233447f000001", nullptr},
  };
  for (const DecodeCase& c : cases) decodes(F__TEID_decoder, c);
  // The other checks compare one log text with another; this one pins the text itself, so that
  // field names, order and the form of omitted fields are fixed too.
  EXPECT_EQ(text(fteid(1, 0, 1, 1, omit, omit, omit, octets("05"), 2)),
            "{ elementIdentifier := 21, lengthIndicator := 2, v4 := '1'B, v6 := '0'B, ch := '1'B, chid := '1'B, "
            "spare := '0000'B, teid := omit, ipv4_address := omit, ipv6_address := omit, choose_id := '05'O }");
}

TEST(PfcpNetworkInstanceAndApplicationId, BothWays) {
  both_ways(Network__Instance_encoder, Network__Instance_decoder, Network__Instance(22, 3, octets("0102ab")),
            "001600030102ab");
  // Length 0 is valid here: the name decodes to an empty octetstring, not to an incomplete
  // message.
  both_ways(Network__Instance_encoder, Network__Instance_decoder, Network__Instance(22, 0, OCTETSTRING(0, NULL)),
            "00160000");
  both_ways(Application__ID_encoder, Application__ID_decoder, Application__ID(24, 2, octets("abcd")),
            "00180002abcd");
  EXPECT_EQ(encode_with(Network__Instance_encoder, Network__Instance(24, 99, octets("0102ab"))), "001600030102ab");
  // Both names must refer to one and the same descriptor object, hence the comparison of
  // addresses.
  EXPECT_EQ(&PDN__Instance_descr_, &Network__Instance_descr_);

  // The largest value the length holds.
  const std::string big(2 * 65535, 'a');
  // Two hex digits make an octet, so 131070 digits give 65535 octets, and ffff is the top of the
  // 16-bit length.
  EXPECT_EQ(encode_with(Network__Instance_encoder, Network__Instance(22, 0, octets(big))), "0016ffff" + big);

  // These IEs have no inner structure, so the length alone ends the value, and the type alone
  // tells a Network Instance from an Application ID.
  decodes(Network__Instance_decoder, {"the next octet stays", "00160002010203", OK, "03",
                                      [] { return text(Network__Instance(22, 2, octets("0102"))); }});
  decodes(Network__Instance_decoder, {"length past the input", "00160005010203", INCOMPLETE, "00160005010203", nullptr});
  decodes(Network__Instance_decoder, {"input ends in the header", "001600", INCOMPLETE, "001600", nullptr});
  decodes(Network__Instance_decoder, {"an Application ID", "00180001aa", INVALID, "00180001aa", nullptr});
  decodes(Application__ID_decoder, {"a Network Instance", "00160001aa", INVALID, "00160001aa", nullptr});
}

// `length_fd` is the inner length of the flow description, `length` that of the whole IE, which
// may stay 0 for values that are only encoded.
SDF__Filter sdf(int fd, int ttc, int spi, int fl, int bid, const BITSTRING& spare, const OPTIONAL<INTEGER>& length_fd,
                const OPTIONAL<OCTETSTRING>& flow, const OPTIONAL<OCTETSTRING>& tos,
                const OPTIONAL<OCTETSTRING>& spi_value, const OPTIONAL<OCTETSTRING>& label,
                const OPTIONAL<INTEGER>& id, int length = 0) {
  return SDF__Filter(23, length, bit(fd), bit(ttc), bit(spi), bit(fl), bit(bid), spare, length_fd, flow, tos,
                     spi_value, label, id);
}

TEST(PfcpSdfFilter, BothWays) {
  // Five flags and these eleven spare bits fill the two octets that open the contents.
  const BITSTRING zero = bits(0, 11);
  // The length is 2 for the flags, 2 for the description length, 3 + 2 for the two fields and 4
  // for the filter ID: 13. The flags are fd 1 + ttc 2 + bid 0x10 = 13 in hex.
  both_ways(SDF__Filter_encoder, SDF__Filter_decoder,
            sdf(1, 1, 0, 0, 1, zero, INTEGER(3), octets("616263"), octets("2efc"), omit, omit, INTEGER(7), 13),
            "0017000d13000003616263" "2efc" "00000007");
  // The spare bits start right above the flags: the lowest lands in bit 5 of the first octet,
  // turning 13 into 33. The next case sets the highest, which is the top bit of the second octet,
  // 80.
  both_ways(SDF__Filter_encoder, SDF__Filter_decoder,
            sdf(1, 1, 0, 0, 1, bits(1, 11), INTEGER(3), octets("616263"), octets("2efc"), omit, omit, INTEGER(7), 13),
            "0017000d33000003616263" "2efc" "00000007");
  both_ways(SDF__Filter_encoder, SDF__Filter_decoder,
            sdf(1, 1, 0, 0, 1, bits(0x400, 11), INTEGER(3), octets("616263"), octets("2efc"), omit, omit, INTEGER(7), 13),
            "0017000d13800003616263" "2efc" "00000007");
  both_ways(SDF__Filter_encoder, SDF__Filter_decoder,
            sdf(0, 0, 1, 1, 0, zero, omit, omit, omit, octets("01020304"), octets("0a0b0c"), omit, 9),
            "00170009" "0c00" "01020304" "0a0b0c");
  // A description length of 0 keeps fd set and its two octets on the wire, and the description
  // comes back omitted rather than empty.
  both_ways(SDF__Filter_encoder, SDF__Filter_decoder, sdf(1, 0, 0, 0, 0, zero, INTEGER(0), omit, omit, omit, omit, omit, 4),
            "0017000401000000");
  both_ways(SDF__Filter_encoder, SDF__Filter_decoder, sdf(0, 0, 0, 0, 0, zero, omit, omit, omit, omit, omit, omit, 2),
            "001700020000");
}

TEST(PfcpSdfFilter, FlagsAndLengthsFollowTheFields) {
  const BITSTRING zero = bits(0, 11);
  // Flags come from the fields present, and the inner length from the description itself: 616263
  // gives 0003 whether the length field is omitted or holds 60000. In the last case all five flags
  // are set, but only the field behind 02 exists, so the first octet is 02.
  struct Case {
    const char* what;
    SDF__Filter value;
    const char* wire;
  } cases[] = {
      {"flags clear with their fields present",
       sdf(0, 1, 0, 0, 0, zero, INTEGER(3), octets("616263"), octets("2efc"), omit, omit, INTEGER(7)),
       "0017000d13000003616263" "2efc" "00000007"},
      {"a flow description gets its length", sdf(0, 0, 0, 0, 0, zero, omit, octets("616263"), omit, omit, omit, omit),
       "0017000701000003616263"},
      {"the lengths held are not read",
       sdf(1, 0, 0, 0, 0, zero, INTEGER(60000), octets("616263"), omit, omit, omit, omit, 999),
       "0017000701000003616263"},
      {"flags of absent fields are cleared", sdf(1, 1, 1, 1, 1, zero, omit, omit, octets("2efc"), omit, omit, omit),
       "00170004" "0200" "2efc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(encode_with(SDF__Filter_encoder, c.value), c.wire);
  }
  SDF__Filter value = cases[0].value;
  value.elementIdentifier() = 40;
  EXPECT_EQ(encode_with(SDF__Filter_encoder, value), cases[0].wire);
}

TEST(PfcpSdfFilter, Decoding) {
  const BITSTRING zero = bits(0, 11);
  // The inner length is kept as received even when it disagrees with the octets taken: 5 is stored
  // beside the two octets 6162. A length of 1 takes 61 and skips 62 and 63. Where flags 06
  // announce two fields and one octet is left after 2efc, the second field is omitted with its
  // flag still 1.
  const DecodeCase cases[] = {
      {"a description length beyond the IE takes what the IE holds", "00170006" "0100" "0005" "6162", OK, "",
       [&] { return text(sdf(1, 0, 0, 0, 0, zero, INTEGER(5), octets("6162"), omit, omit, omit, omit, 6)); }},
      {"a description length short of the description: the rest is passed over",
       "00170007" "0100" "0001" "616263" "ff", OK, "ff",
       [&] { return text(sdf(1, 0, 0, 0, 0, zero, INTEGER(1), octets("61"), omit, omit, omit, omit, 7)); }},
      {"a flag whose field does not fit: absent", "00170005" "0600" "2efc" "01", OK, "",
       [&] { return text(sdf(0, 1, 1, 0, 0, zero, omit, omit, octets("2efc"), omit, omit, omit, 5)); }},
      {"length 1: no room for the flags", "0017000100", INCOMPLETE, "0017000100", nullptr},
      {"length past the input", "0017000d13000003616263", INCOMPLETE, "0017000d13000003616263", nullptr},
      {"an Application ID", "001800020000", INVALID, "001800020000", nullptr},
  };
  for (const DecodeCase& c : cases) decodes(SDF__Filter_decoder, c);
}

TEST(PfcpSdfFilterList, BothWays) {
  const BITSTRING zero = bits(0, 11);
  SDF__Filter__list two;
  two[0] = sdf(0, 0, 0, 0, 0, zero, omit, omit, omit, omit, omit, omit, 2);
  two[1] = two[0];
  // The list adds no count or length of its own; its encoding is just its elements one after
  // another.
  both_ways(SDF__Filter__list_encoder, SDF__Filter__list_decoder, two, "001700020000" "001700020000");
  // Empty input is a valid empty list, whereas input that starts with another IE is refused below.
  both_ways(SDF__Filter__list_encoder, SDF__Filter__list_decoder, SDF__Filter__list(NULL_VALUE), "");

  const std::string one = "{ " + text(two[0]) + " }";
  // The list ends at the first IE of another type, provided one element was read. An element cut
  // short fails the whole list, and the input is given back from its start, the good first element
  // included.
  const DecodeCase cases[] = {
      {"another IE ends the list", "001700020000" "00160000", OK, "00160000", [&] { return one; }},
      {"the first IE is another", "00160000", INVALID, "00160000", nullptr},
      {"an element cut short", "001700020000" "0017000a00", INCOMPLETE, "001700020000" "0017000a00", nullptr},
  };
  for (const DecodeCase& c : cases) decodes(SDF__Filter__list_decoder, c);

  SDF__Filter__list holed;
  // Sizing the list to 2 and filling only index 1 leaves element 0 unbound. Only the end of the
  // message is checked, as it opens with context for the error.
  holed.set_size(2);
  holed[1] = two[0];
  EXPECT_THAT(ttcn_error([&] { encode_with(SDF__Filter__list_encoder, holed); }),
              testing::EndsWith("Encoding an unbound value."));
}

TEST(PfcpMbrAndGbr, BothWays) {
  // Two rates of five octets each make the length 10; 3e8 is 1000.
  both_ways(MBR_encoder, MBR_decoder, MBR(26, 10, octets("0000000001"), octets("00000003e8")),
            "001a000a" "0000000001" "00000003e8");
  both_ways(GBR_encoder, GBR_decoder, GBR(27, 10, octets("0000000001"), octets("00000003e8")),
            "001b000a" "0000000001" "00000003e8");
  EXPECT_EQ(encode_with(MBR_encoder, MBR(27, 0, octets("0000000001"), octets("00000003e8"))),
            "001a000a" "0000000001" "00000003e8");

  // MBR and GBR have the same layout, so only the type, 26 or 27, keeps one decoder from accepting
  // the other's octets.
  const std::string gbr = "001b000a" "0102030405" "060708090a";
  decodes(MBR_decoder, {"a GBR", gbr, INVALID, gbr, nullptr});
  decodes(GBR_decoder, {"a GBR", gbr, OK, "", [] { return text(GBR(27, 10, octets("0102030405"), octets("060708090a"))); }});
  decodes(MBR_decoder, {"surplus octets", "001a000c" "0102030405" "060708090a" "eeee" "ff", OK, "ff",
                        [] { return text(MBR(26, 12, octets("0102030405"), octets("060708090a"))); }});
  // All ten octets are in the input, but length 9 leaves the last one outside the IE, so the
  // second rate has only four.
  decodes(MBR_decoder, {"no room for the downlink rate", "001a0009" "0102030405" "060708090a", INCOMPLETE,
                        "001a0009" "0102030405" "060708090a", nullptr});
}

TEST(PfcpEntryPoints, ReportAndRefuse) {
  // With the runtime's default error behaviour a failed decoding ends the test case.
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING in = octets("0013000a01");
              Cause c;
              Cause_decoder(in, c, "RAW");
            }),
            "While RAW-decoding type '@PFCP_Types.Cause': Can not decode type '@PFCP_Types.Cause', because "
            "incomplete message was received");
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING in = octets("0014000101");
              Cause c;
              Cause_decoder(in, c, "RAW");
            }),
            "While RAW-decoding type '@PFCP_Types.Cause': Can not decode type '@PFCP_Types.Cause', because "
            "invalid message was received");
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING out;
              Cause_encoder(Cause(), out, "RAW");
            }),
            "While RAW-encoding type '@PFCP_Types.Cause': Encoding an unbound value.");
  EXPECT_EQ(ttcn_error([] {
              OCTETSTRING out;
              Cause_encoder(Cause(19, 1, octets("01")), out, "JSON");
            }),
            "Type `@PFCP_Types.Cause' does not support \"JSON\" encoding");
  // An earlier failure does not spoil a later good decoding.
  Cause c;
  // This decoding fails as another IE type; its result is dropped on purpose, since the point is
  // that the next call, into the same variable, returns 0.
  decode_with(Cause_decoder, c, "0014000101");
  EXPECT_EQ(decode_with(Cause_decoder, c, "0013000101").result, OK);
}

TEST(PfcpTemplates, MatchDecodedValues) {
  F__TEID value;
  ASSERT_EQ(decode_with(F__TEID_decoder, value, "001500020d05").result, OK);
  // Setting a field of an any-value template makes it specific and leaves the other fields
  // matching anything, omit included. That is why the omitted TEID and addresses do not stop the
  // first match.
  F__TEID_template t(ANY_VALUE);
  t.ch() = bit(1);
  t.choose__id() = octets("05");
  EXPECT_TRUE(t.match(value));
  // The value was decoded with ch set and so has no address; a template asking for a specific one
  // no longer matches.
  t.ipv4__address() = octets("7f000001");
  EXPECT_FALSE(t.match(value));
}

}  // namespace
