// The PFCP IEs of types 28 to 65 on the wire, both ways, through their coder entry points.
//
// Every IE first meets the checks that hold for all of them (its good octets decode and encode
// back, surplus octets inside it are passed over, another IE type is refused, a length past the
// input is incomplete, a length too short for its fields is refused). Then each IE has its own
// table: the octets of each flag with and without its field, spare bits, lengths at their
// bounds, and what decoding makes of octets a peer may send.
#include "pfcp_ie_tables.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace PFCP__Types;
using namespace pfcp_tables;
using fixture::ttcn_error;

namespace {

// The IEs of types 28 to 65 under every check of the tables.
const std::vector<Subject>& subjects() {
  // Each string is one whole IE in hex: two octets of type, two of length, then the value, and the
  // length counts the value alone. F_SEID shows it: 0039 is type 57, and 001d is 29, that is 1
  // flag octet, 8 of SEID, 4 of IPv4 and 16 of IPv6. The literals are split only to show the
  // fields; the compiler joins them. The vector is static, so it is built on the first call and
  // the reference handed out stays valid.
  static const std::vector<Subject> all = {
      subject("QER_Correlation_ID", QER__Correlation__ID_encoder, QER__Correlation__ID_decoder, "001c000401020304",
              true),
      subject("Precedence", Precedence_encoder, Precedence_decoder, "001d000400000064"),
      subject("DL_Transport_Level_Marking", DL__Transport__Level__Marking_encoder,
              DL__Transport__Level__Marking_decoder, "001e0002b8ff"),
      subject("Volume_Threshold", Volume__Threshold_encoder, Volume__Threshold_decoder,
              "001f001907" "0000000000000001" "0000000000000002" "0000000000000003"),
      subject("Time_Threshold", Time__Threshold_encoder, Time__Threshold_decoder, "002000040000003c"),
      subject("Monitoring_Time", Monitoring__Time_encoder, Monitoring__Time_decoder, "00210004a1b2c3d4"),
      subject("Subsequent_Volume_Threshold", Subsequent__Volume__Threshold_encoder,
              Subsequent__Volume__Threshold_decoder, "0022000902" "0000000000000005"),
      subject("Subsequent_Time_Threshold", Subsequent__Time__Threshold_encoder, Subsequent__Time__Threshold_decoder,
              "002300040000003c"),
      subject("Inactivity_Detection_Time", Inactivity__Detection__Time_encoder, Inactivity__Detection__Time_decoder,
              "002400040000012c"),
      subject("Reporting_Triggers", Reporting__Triggers_encoder, Reporting__Triggers_decoder, "002500028104"),
      subject("Redirect_Information", Redirect__Information_encoder, Redirect__Information_decoder,
              "0026000b02" "0008" "687474703a2f2f61"),
      subject("Report_Type", Report__Type_encoder, Report__Type_decoder, "0027000103"),
      subject("Offending_IE", Offending__IE_encoder, Offending__IE_decoder, "002800020013"),
      subject("Forwarding_Policy", Forwarding__Policy_encoder, Forwarding__Policy_decoder, "0029000302abcd"),
      subject("Destination_Interface", Destination__Interface_encoder, Destination__Interface_decoder, "002a000101"),
      subject("UP_Function_Features", UP__Function__Features_encoder, UP__Function__Features_decoder,
              "002b00020100"),
      subject("Apply_Action", Apply__Action_encoder, Apply__Action_decoder, "002c000102"),
      subject("Downlink_Data_Service_Information", Downlink__Data__Service__Information_encoder,
              Downlink__Data__Service__Information_decoder, "002d00020103"),
      subject("Downlink_Data_Notification_Delay", Downlink__Data__Notification__Delay_encoder,
              Downlink__Data__Notification__Delay_decoder, "002e000102"),
      subject("DL_Buffering_Duration", DL__Buffering__Duration_encoder, DL__Buffering__Duration_decoder,
              "002f000125"),
      subject("DL_Buffering_Suggested_Packet_Count", DL__Buffering__Suggested__Packet__Count_encoder,
              DL__Buffering__Suggested__Packet__Count_decoder, "003000020010", true),
      subject("PFCPSMReq_Flags", PFCPSMReq__Flags_encoder, PFCPSMReq__Flags_decoder, "0031000105"),
      subject("PFCPSMRsp_Flags", PFCPSMRsp__Flags_encoder, PFCPSMRsp__Flags_decoder, "0032000101"),
      subject("Sequence_Number", Sequence__Number_encoder, Sequence__Number_decoder, "0034000400000201"),
      subject("Metric", Metric_encoder, Metric_decoder, "0035000132"),
      subject("Timer_IE", Timer__IE_encoder, Timer__IE_decoder, "0037000123"),
      subject("PDR_ID", PDR__ID_encoder, PDR__ID_decoder, "003800020001"),
      subject("F_SEID", F__SEID_encoder, F__SEID_decoder,
              "0039001d03" "0102030405060708" "c0a80001" "20010db8000000000000000000000001"),
      subject("Node_ID", Node__ID_encoder, Node__ID_decoder, "003c0005007f000001", true),
      subject("PFD_Contents", PFD__Contents_encoder, PFD__Contents_decoder,
              "003d0011" "0f00" "000111" "00022222" "0003333333" "000144"),
      subject("Measurement_Method", Measurement__Method_encoder, Measurement__Method_decoder, "003e000105"),
      subject("Usage_Report_Trigger", Usage__Report__Trigger_encoder, Usage__Report__Trigger_decoder,
              "003f00028121"),
      subject("Measurement_Period", Measurement__Period_encoder, Measurement__Period_decoder, "004000040000003c"),
      subject("FQ_CSID", FQ__CSID_encoder, FQ__CSID_decoder, "0041000902" "0a000001" "0001" "0203"),
  };
  return all;
}

class PfcpIes28To65 : public IeTables {};

// A row in subjects() is enough to bring an IE under these checks. What is particular to it, such
// as flags, counts and inner lengths, needs a table in one of the tests below.
TEST_F(PfcpIes28To65, EveryIeMeetsTheCommonRules) { meet_common_rules(subjects()); }

// These IEs carry one value after the header, so the tables look at the header and at the bounds
// of the value. Several values are built with a wrong type or length, such as 0 and 99, to show
// that the encoder writes both itself.
TEST_F(PfcpIes28To65, OneValueIes) {
  // A row gives a label, a value and the octets it must encode to. A trailing false, used in later
  // tables, goes with values whose flags, counts or inner lengths the encoder works out anew, so
  // such a value is not expected back from its own octets.
  encodes<QER__Correlation__ID>(QER__Correlation__ID_encoder, QER__Correlation__ID_decoder,
                                {{"four octets", QER__Correlation__ID(0, 99, o("01020304")), "001c000401020304"},
                                 {"none", QER__Correlation__ID(28, 0, o("")), "001c0000"}});
  // A row gives a label, the input, the result, the octets left over and the value. After INVALID
  // or INCOMPLETE the whole input is left, so a caller can try another decoder on it. After OK
  // only what follows the IE is left: length 2 takes 0102 and leaves 0304.
  decodes<QER__Correlation__ID>(QER__Correlation__ID_decoder,
                                {{"a Precedence's octets", "001d000400000007", INVALID, "001d000400000007", {}},
                                 {"the octet after the IE stays", "001c000201020304", OK, "0304",
                                  QER__Correlation__ID(28, 2, o("0102"))}});
  // The largest value the IE length holds, and one octet more.
  const std::string big(2 * 65535, 'a');
  // Two hex digits make one octet, so the string of 131070 digits is 65535 octets and the length
  // reads ffff.
  EXPECT_EQ(encode_with(QER__Correlation__ID_encoder, QER__Correlation__ID(28, 0, o(big))), "001cffff" + big);
  // 65536 octets do not fit the two-octet length. The encoder has to raise an error here, since a
  // length wrapped to 0000 would make a peer read the value as further IEs.
  EXPECT_NE(ttcn_error([&] { encode_with(QER__Correlation__ID_encoder, QER__Correlation__ID(28, 0, o(big + "aa"))); }),
            "<no error>");
  // 4294967295 is the most that four octets hold. It is built from a string because it is too
  // large for an int.
  encodes<Precedence>(Precedence_encoder, Precedence_decoder,
                      {{"100", Precedence(0, 0, 100), "001d000400000064"},
                       {"the largest", Precedence(29, 0, INTEGER("4294967295")), "001d0004ffffffff"}});
  decodes<Precedence>(Precedence_decoder, {{"length 3", "001d0003000001", INCOMPLETE, "001d0003000001", {}}});
  encodes<DL__Transport__Level__Marking>(DL__Transport__Level__Marking_encoder, DL__Transport__Level__Marking_decoder,
                                         {{"ToS B8", DL__Transport__Level__Marking(30, 0, o("b8ff")), "001e0002b8ff"}});
  // Both value octets are in the input, yet the IE's own length admits only one. The result is
  // INCOMPLETE because the fields are bounded by that length and not by the end of the input.
  decodes<DL__Transport__Level__Marking>(DL__Transport__Level__Marking_decoder,
                                         {{"length 1", "001e0001b8ff", INCOMPLETE, "001e0001b8ff", {}}});
  encodes<Time__Threshold>(Time__Threshold_encoder, Time__Threshold_decoder,
                           {{"60 s", Time__Threshold(0, 7, 60), "002000040000003c"},
                            {"0", Time__Threshold(32, 0, 0), "0020000400000000"},
                            {"the largest", Time__Threshold(32, 0, INTEGER("4294967295")), "00200004ffffffff"}});
  // The value is built with type 32, that of Time_Threshold, and still has to leave as 0023, which
  // is 35.
  encodes<Subsequent__Time__Threshold>(Subsequent__Time__Threshold_encoder, Subsequent__Time__Threshold_decoder,
                                       {{"60 s", Subsequent__Time__Threshold(32, 0, 60), "002300040000003c"}});
  // The two thresholds have the same layout, so the type number is all that tells them apart.
  decodes<Subsequent__Time__Threshold>(Subsequent__Time__Threshold_decoder,
                                       {{"a Time Threshold", "002000040000003c", INVALID, "002000040000003c", {}}});
  encodes<Monitoring__Time>(Monitoring__Time_encoder, Monitoring__Time_decoder,
                            {{"a time stamp", Monitoring__Time(0, 99, o("a1b2c3d4")), "00210004a1b2c3d4"}});
  encodes<Inactivity__Detection__Time>(
      Inactivity__Detection__Time_encoder, Inactivity__Detection__Time_decoder,
      {{"300 s", Inactivity__Detection__Time(36, 0, 300), "002400040000012c"},
       {"the largest", Inactivity__Detection__Time(36, 0, INTEGER("4294967295")), "00240004ffffffff"}});
  // The value is itself an IE type number in two octets: 19 becomes 0013. The type 39 given to the
  // first value is replaced by 0028, which is 40.
  encodes<Offending__IE>(Offending__IE_encoder, Offending__IE_decoder,
                         {{"a Cause", Offending__IE(39, 0, 19), "002800020013"},
                          {"the largest", Offending__IE(40, 0, 65535), "00280002ffff"}});
  encodes<Downlink__Data__Notification__Delay>(
      Downlink__Data__Notification__Delay_encoder, Downlink__Data__Notification__Delay_decoder,
      {{"two steps", Downlink__Data__Notification__Delay(0, 0, 2), "002e000102"},
       {"the largest", Downlink__Data__Notification__Delay(46, 0, 255), "002e0001ff"}});
  // The count is held as octets of free length, not as a number, so an empty value is legal and
  // gives an IE of length 0.
  encodes<DL__Buffering__Suggested__Packet__Count>(
      DL__Buffering__Suggested__Packet__Count_encoder, DL__Buffering__Suggested__Packet__Count_decoder,
      {{"two octets", DL__Buffering__Suggested__Packet__Count(0, 0, o("0010")), "003000020010"},
       {"none", DL__Buffering__Suggested__Packet__Count(48, 0, o("")), "00300000"}});
  // 513 is 0x201 and is padded on the left to four octets.
  encodes<Sequence__Number>(Sequence__Number_encoder, Sequence__Number_decoder,
                            {{"513", Sequence__Number(7, 99, 513), "0034000400000201"}});
  // The metric is held as an octet string, so 50 is written as its hex form 32.
  encodes<Metric>(Metric_encoder, Metric_decoder, {{"50", Metric(0, 0, o("32")), "0035000132"}});
  decodes<Metric>(Metric_decoder, {{"a Sequence Number", "0034000400000201", INVALID, "0034000400000201", {}}});
  encodes<PDR__ID>(PDR__ID_encoder, PDR__ID_decoder,
                   {{"rule 1", PDR__ID(7, 0, o("0001")), "003800020001"},
                    {"rule 0x1234", PDR__ID(56, 0, o("1234")), "003800021234"}});
  encodes<Measurement__Period>(Measurement__Period_encoder, Measurement__Period_decoder,
                               {{"60 s", Measurement__Period(0, 9, 60), "004000040000003c"},
                                {"the largest", Measurement__Period(64, 0, INTEGER("4294967295")), "00400004ffffffff"}});
}

// Builds a Volume Threshold with its length left at 0. The flags come in wire order from the
// lowest bit: total is 01, uplink 02, downlink 04, with five spare bits above. Flags and volumes
// are separate arguments so that a test can make them disagree; omit leaves a volume out.
Volume__Threshold volume(int to, int ul, int dl, const OPTIONAL<INTEGER>& total, const OPTIONAL<INTEGER>& up,
                         const OPTIONAL<INTEGER>& down, int spare = 0) {
  return Volume__Threshold(31, 0, bit(to), bit(ul), bit(dl), bits(spare, 5), total, up, down);
}

TEST_F(PfcpIes28To65, VolumeThresholds) {
  const std::string one = "0000000000000001", two = "0000000000000002", three = "0000000000000003";
  // The length is 1 for the flag octet plus 8 for each volume present, so total and downlink give
  // 17, or 0011. The volumes stand in the order total, uplink, downlink. In the last two rows the
  // encoder derives the flags from the volumes: uplink 5 with a clear flag gives 02, and three set
  // flags without volumes give 00.
  encodes<Volume__Threshold>(
      Volume__Threshold_encoder, Volume__Threshold_decoder,
      {{"no volume", volume(0, 0, 0, omit, omit, omit), "001f000100"},
       {"all three", volume(1, 1, 1, INTEGER(1), INTEGER(2), INTEGER(3)), "001f001907" + one + two + three},
       {"uplink only", volume(0, 1, 0, omit, INTEGER(5), omit), "001f000902" "0000000000000005"},
       {"total and downlink", volume(1, 0, 1, INTEGER(10), omit, INTEGER(20)),
        "001f001105" "000000000000000a" "0000000000000014"},
       {"the largest volume", volume(1, 0, 0, INTEGER("18446744073709551615"), omit, omit),
        "001f000901" "ffffffffffffffff"},
       {"spare bits", volume(0, 0, 0, omit, omit, omit, 0x1f), "001f0001f8"},
       // The flags follow the volumes, whatever the value holds.
       {"a flag clear with its volume", volume(0, 0, 0, omit, INTEGER(5), omit), "001f000902" "0000000000000005",
        false},
       {"flags set without volumes", volume(1, 1, 1, omit, omit, omit), "001f000100", false}});
  // Decoding keeps the flags as received, even when no volume follows, so code that reads a
  // decoded value has to check the volume itself and not its flag. With length 5 only four octets
  // remain for an eight-octet total, which becomes omit. A length that runs past the input is
  // another matter and gives INCOMPLETE.
  decodes<Volume__Threshold>(
      Volume__Threshold_decoder,
      {{"flags without volumes: absent", "001f000107", OK, "", volume(1, 1, 1, omit, omit, omit)},
       {"a volume whose flag is clear is passed over", "001f000900" + one + "ff", OK, "ff",
        volume(0, 0, 0, omit, omit, omit)},
       {"a volume cut off by the length is absent", "001f000501" "00000000", OK, "",
        volume(1, 0, 0, omit, omit, omit)},
       {"volumes past the input", "001f001907" + one, INCOMPLETE, "001f001907" + one, {}},
       {"a Subsequent Volume Threshold", "0022000100", INVALID, "0022000100", {}}});
  // It has the fields of a Volume Threshold but is a type of its own, so the volume() helper does
  // not serve here.
  encodes<Subsequent__Volume__Threshold>(
      Subsequent__Volume__Threshold_encoder, Subsequent__Volume__Threshold_decoder,
      {{"total", Subsequent__Volume__Threshold(34, 0, bit(1), bit(0), bit(0), bits(0, 5), INTEGER(1), omit, omit),
        "0022000901" + one}});
  decodes<Subsequent__Volume__Threshold>(Subsequent__Volume__Threshold_decoder,
                                         {{"a Volume Threshold", "001f000100", INVALID, "001f000100", {}}});
}


TEST_F(PfcpIes28To65, FlagOctets) {
  // Each flag alone lands in its bit; spare bits travel as they stand.
  auto triggers = [](unsigned v) {
    // The first number is the IE type, v holds the flags, and the rest are the field widths in
    // bits, taken from the lowest bit of v up. Eleven flags and 5 spare bits fill two octets.
    return flags<Reporting__Triggers>(37, v, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 5);
  };
  // The low eight bits of v make the first octet on the wire. So 0x080 gives 8000, 0x100 gives
  // 0001, and all eleven flags, 0x7ff, give ff07. The spare bits are the top five of the second
  // octet, f8.
  encodes<Reporting__Triggers>(Reporting__Triggers_encoder, Reporting__Triggers_decoder,
                               {{"none", triggers(0), "002500020000"},
                                {"perio", triggers(0x001), "002500020100"},
                                {"liusa", triggers(0x080), "002500028000"},
                                {"volqu", triggers(0x100), "002500020001"},
                                {"envcl", triggers(0x400), "002500020004"},
                                {"all eleven", triggers(0x7ff), "00250002ff07"},
                                {"spare bits", triggers(0xf800), "0025000200f8"}});
  auto usage = [](unsigned v) {
    // Fourteen flags and 2 spare bits fill the two octets, so the spare bits start at 0x4000.
    return flags<Usage__Report__Trigger>(63, v, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2);
  };
  // The same octet order holds here: 0x0812 is sent as 12 and then 08.
  encodes<Usage__Report__Trigger>(Usage__Report__Trigger_encoder, Usage__Report__Trigger_decoder,
                                  {{"none", usage(0), "003f00020000"},
                                   {"perio", usage(0x0001), "003f00020100"},
                                   {"immer", usage(0x0080), "003f00028000"},
                                   {"volqu", usage(0x0100), "003f00020001"},
                                   {"envcl", usage(0x2000), "003f00020020"},
                                   {"volth, start, termr", usage(0x0812), "003f00021208"},
                                   {"spare bits", usage(0xc000), "003f000200c0"}});
  // The widths must add up to the whole flag octet: four flags and 4 spare bits here.
  encodes<Report__Type>(Report__Type_encoder, Report__Type_decoder,
                        {{"dldr and usar", flags<Report__Type>(39, 0x03, 1, 1, 1, 1, 4), "0027000103"},
                         {"upir", flags<Report__Type>(39, 0x08, 1, 1, 1, 1, 4), "0027000108"},
                         {"spare bits", flags<Report__Type>(39, 0xf0, 1, 1, 1, 1, 4), "00270001f0"}});
  // 0xa4 is the flag 0x04 with 0xa0 in the three spare bits. The spare bits have to survive both
  // ways and must not disturb the flags.
  encodes<Apply__Action>(Apply__Action_encoder, Apply__Action_decoder,
                         {{"forw", flags<Apply__Action>(44, 0x02, 1, 1, 1, 1, 1, 3), "002c000102"},
                          {"drop", flags<Apply__Action>(44, 0x01, 1, 1, 1, 1, 1, 3), "002c000101"},
                          {"buff", flags<Apply__Action>(44, 0x04, 1, 1, 1, 1, 1, 3), "002c000104"},
                          {"all five", flags<Apply__Action>(44, 0x1f, 1, 1, 1, 1, 1, 3), "002c00011f"},
                          {"buff and spare bits", flags<Apply__Action>(44, 0xa4, 1, 1, 1, 1, 1, 3), "002c0001a4"}});
  encodes<PFCPSMReq__Flags>(PFCPSMReq__Flags_encoder, PFCPSMReq__Flags_decoder,
                            {{"drobu and qaurr", flags<PFCPSMReq__Flags>(49, 0x05, 1, 1, 1, 5), "0031000105"},
                             {"sndem", flags<PFCPSMReq__Flags>(49, 0x02, 1, 1, 1, 5), "0031000102"}});
  // One flag leaves seven spare bits, so 0xfe sets each spare bit while the flag stays clear.
  encodes<PFCPSMRsp__Flags>(PFCPSMRsp__Flags_encoder, PFCPSMRsp__Flags_decoder,
                            {{"drobu", flags<PFCPSMRsp__Flags>(50, 0x01, 1, 7), "0032000101"},
                             {"spare bits", flags<PFCPSMRsp__Flags>(50, 0xfe, 1, 7), "00320001fe"}});
  encodes<Measurement__Method>(Measurement__Method_encoder, Measurement__Method_decoder,
                               {{"durat", flags<Measurement__Method>(62, 0x01, 1, 1, 1, 5), "003e000101"},
                                {"volum and event", flags<Measurement__Method>(62, 0x06, 1, 1, 1, 5), "003e000106"},
                                {"spare bits", flags<Measurement__Method>(62, 0xf8, 1, 1, 1, 5), "003e0001f8"}});
  // The features are two strings of eight bits, one for each octet. Setting the lowest bit of the
  // first and the highest of the second would show up octets or bits taken in the wrong order.
  encodes<UP__Function__Features>(UP__Function__Features_encoder, UP__Function__Features_decoder,
                                  {{"two octets", UP__Function__Features(43, 0, bits(0x01, 8), bits(0x80, 8)),
                                    "002b00020180"}});
  // The interface is a number in the low four bits with the spare bits above it, so 5 with spare
  // 15 gives f5.
  encodes<Destination__Interface>(Destination__Interface_encoder, Destination__Interface_decoder,
                                  {{"core", Destination__Interface(42, 0, 1, bits(0, 4)), "002a000101"},
                                   {"spare bits", Destination__Interface(42, 0, 5, bits(15, 4)), "002a0001f5"}});
  // Timer value in bits 1-5, unit in bits 6-8.
  encodes<DL__Buffering__Duration>(DL__Buffering__Duration_encoder, DL__Buffering__Duration_decoder,
                                   {{"5 of unit 1", DL__Buffering__Duration(47, 0, bits(5, 5), bits(1, 3)),
                                     "002f000125"},
                                    {"all ones", DL__Buffering__Duration(47, 0, bits(31, 5), bits(7, 3)),
                                     "002f0001ff"}});
  // The octet is the value plus 32 times the unit: 3 of unit 1 is 0x23, and 5 of unit 5 is 5 + 160
  // = 165, or a5.
  encodes<Timer__IE>(Timer__IE_encoder, Timer__IE_decoder,
                     {{"3 of unit 1", Timer__IE(0, 0, bits(3, 5), bits(1, 3)), "0037000123"},
                      {"5 of unit 5", Timer__IE(55, 0, bits(5, 5), bits(5, 3)), "00370001a5"}});
  // A DL Buffering Duration splits its octet in the same way, so again only the type number can
  // refuse it.
  decodes<Timer__IE>(Timer__IE_decoder, {{"a DL Buffering Duration", "002f000123", INVALID, "002f000123", {}}});
  // Both flag octets are required. A length of 1 is not read as a shorter set of triggers.
  decodes<Reporting__Triggers>(Reporting__Triggers_decoder,
                               {{"one flag octet", "0025000181", INCOMPLETE, "0025000181", {}}});
}

// The address length is left at 0 on purpose, so that the encoder has to count the octets. A test
// that wants the value back from the wire sets the length itself.
Redirect__Information redirect(int type, int spare, const char* address) {
  return Redirect__Information(38, 0, type, bits(spare, 4), 0, o(address));
}

// The IE length covers the type octet, the two-octet address length and the address, so the eight
// octets of the URL give 11, or 000b. An empty address still sends its length, 0000.
TEST_F(PfcpIes28To65, RedirectInformation) {
  // Address type and four spare bits share octet 5; the address has a length of its own.
  encodes<Redirect__Information>(
      Redirect__Information_encoder, Redirect__Information_decoder,
      {{"a URL", redirect(2, 0, "687474703a2f2f61"), "0026000b02" "0008" "687474703a2f2f61", false},
       {"an IPv4 address", redirect(0, 0, "c0a80001"), "0026000700" "0004" "c0a80001", false},
       {"spare bits", redirect(1, 15, "01"), "00260004f1" "0001" "01", false},
       {"no address", redirect(3, 0, ""), "0026000303" "0000", false}});
  Redirect__Information url = redirect(2, 0, "687474703a2f2f61");
  // Decoding reports the address length found on the wire. With the 8 filled in, the value equals
  // what comes back, so its row needs no trailing false.
  url.addresslength() = 8;
  encodes<Redirect__Information>(Redirect__Information_encoder, Redirect__Information_decoder,
                                 {{"and back", url, "0026000b02" "0008" "687474703a2f2f61"}});
  // Expected from an IE of length 7 whose address length is 2: 6162 is the address, and the other
  // two octets of the IE are dropped.
  Redirect__Information two_octets(38, 7, 2, bits(0, 4), 2, o("6162"));
  // The address ends at its own length or at the end of the IE, whichever comes first. With
  // address length 9 and two octets left, the value holds those two octets and still says 9, so
  // the field can't be relied on for the size of the address. Below length 3 the fixed fields do
  // not fit, and decoding is INCOMPLETE.
  decodes<Redirect__Information>(
      Redirect__Information_decoder,
      {{"an address shorter than the IE: the rest is passed over", "0026000702" "0002" "6162" "6364" "ff", OK, "ff",
        two_octets},
       {"an address length past the IE takes what the IE holds", "0026000502" "0009" "6162", OK, "",
        Redirect__Information(38, 5, 2, bits(0, 4), 9, o("6162"))},
       {"length 2: no room for the address length", "0026000202" "00", INCOMPLETE, "0026000202" "00", {}}});
}

// The identifier length is left at 0 for the encoder to fill in.
Forwarding__Policy policy(const char* id) { return Forwarding__Policy(41, 0, 0, o(id)); }

// The last check hands over 512 hex digits, which are 256 octets, one more than a one-octet length
// can count. The error text has to name the IE.
TEST_F(PfcpIes28To65, ForwardingPolicy) {
  encodes<Forwarding__Policy>(Forwarding__Policy_encoder, Forwarding__Policy_decoder,
                              {{"two octets", policy("abcd"), "0029000302abcd", false},
                               {"none", policy(""), "0029000100", false}});
  // The rules are those of the redirect address. Length 1 takes ab, passes over cdef01 inside the
  // IE and leaves the ff behind it. Length 5 in an IE of 3 takes the two octets there are and
  // stays 5 in the value.
  decodes<Forwarding__Policy>(
      Forwarding__Policy_decoder,
      {{"an identifier shorter than the IE", "0029000501abcdef01" "ff", OK, "ff",
        Forwarding__Policy(41, 5, 1, o("ab"))},
       {"an identifier length past the IE", "0029000305abcd", OK, "", Forwarding__Policy(41, 3, 5, o("abcd"))}});
  // The identifier length is one octet.
  EXPECT_THAT(ttcn_error([] { encode_with(Forwarding__Policy_encoder, policy(std::string(512, 'a').c_str())); }),
              testing::HasSubstr("Forwarding_Policy"));
}

// value and spare2 are the low six and high two bits of one optional octet, so both are given or
// both are omit. The seven bits of spare sit above the flag in the octet before it.
Downlink__Data__Service__Information ddsi(int ppi, const OPTIONAL<BITSTRING>& value, const OPTIONAL<BITSTRING>& spare2,
                                          int spare = 0) {
  return Downlink__Data__Service__Information(45, 0, bit(ppi), bits(spare, 7), value, spare2);
}

TEST_F(PfcpIes28To65, DownlinkDataServiceInformation) {
  // 63 in six bits with 3 in the two above gives ff. In the first octet spare bits are shifted
  // past the flag, so 0x7e becomes fc. The last two rows contradict the flag: the encoder sets it
  // when the octet is there and clears it when it is not, and the length follows, 2 or 1.
  encodes<Downlink__Data__Service__Information>(
      Downlink__Data__Service__Information_encoder, Downlink__Data__Service__Information_decoder,
      {{"a paging policy indication", ddsi(1, bits(3, 6), bits(0, 2)), "002d00020103"},
       {"spare bits above it", ddsi(1, bits(63, 6), bits(3, 2)), "002d000201ff"},
       {"none", ddsi(0, omit, omit), "002d000100"},
       {"spare bits of octet 5", ddsi(0, omit, omit, 0x7e), "002d0001fc"},
       {"the flag follows the value", ddsi(0, bits(3, 6), bits(0, 2)), "002d00020103", false},
       {"a flag without a value is cleared", ddsi(1, omit, omit), "002d000100", false}});
  // c3 splits into 3 in the low six bits and 3 in the top two. A flag set without its octet is
  // still OK and stays set in the value, although the encoder would clear it.
  decodes<Downlink__Data__Service__Information>(
      Downlink__Data__Service__Information_decoder,
      {{"the flag announces the octet", "002d000201c3", OK, "", ddsi(1, bits(3, 6), bits(3, 2))},
       // The octet after the flags is read only when the flag announces it.
       {"flag clear: the octet is passed over", "002d00020003" "ff", OK, "ff", ddsi(0, omit, omit)},
       {"flag set, no octet", "002d000101", OK, "", ddsi(1, omit, omit)}});
}

// The v6 flag comes first because it is the lowest bit, 01, with v4 at 02, while the addresses
// come IPv4 first. So fseid(0, 1, ...) is the form with IPv4 only, and swapping the two flags
// still compiles.
F__SEID fseid(int v6, int v4, const OPTIONAL<OCTETSTRING>& ipv4, const OPTIONAL<OCTETSTRING>& ipv6, int spare = 0) {
  return F__SEID(57, 0, bit(v6), bit(v4), bits(spare, 6), o("0102030405060708"), ipv4, ipv6);
}

TEST_F(PfcpIes28To65, FSeid) {
  const std::string seid = "0102030405060708", v4 = "c0a80001", v6 = "20010db8000000000000000000000001";
  // The flag octet and the SEID take 9 octets; an IPv4 address adds 4 and an IPv6 address 16,
  // which gives 0d, 19 and 1d. A flag without an address has to be cleared, or a peer would look
  // for octets that were never sent.
  encodes<F__SEID>(F__SEID_encoder, F__SEID_decoder,
                   {{"IPv4", fseid(0, 1, o(v4), omit), "0039000d02" + seid + v4},
                    {"IPv6", fseid(1, 0, omit, o(v6)), "0039001901" + seid + v6},
                    {"both", fseid(1, 1, o(v4), o(v6)), "0039001d03" + seid + v4 + v6},
                    {"spare bits", fseid(0, 1, o(v4), omit, 1), "0039000d06" + seid + v4},
                    {"v4 clear with an IPv4 address", fseid(0, 0, o(v4), omit), "0039000d02" + seid + v4, false},
                    {"v4 set without an address is cleared", fseid(1, 1, omit, o(v6)), "0039001901" + seid + v6,
                     false},
                    {"v6 set without an address is cleared", fseid(1, 1, o(v4), omit), "0039000d02" + seid + v4,
                     false}});
  // The SEID is required, so any length below 9 is INCOMPLETE. The addresses are optional: with
  // length 11 two octets remain, too few for IPv4, so the address is omit while the v4 flag stays
  // set. With both flags clear the four address octets are skipped, and only the ff after the IE
  // is left.
  decodes<F__SEID>(F__SEID_decoder,
                   {{"no address (which a peer must not send)", "0039000900" + seid, OK, "",
                     F__SEID(57, 9, bit(0), bit(0), bits(0, 6), o(seid), omit, omit)},
                    {"length 8: no room for the SEID", "0039000802" "01020304050607", INCOMPLETE,
                     "0039000802" "01020304050607", {}},
                    {"an address cut off by the length is absent", "0039000b02" + seid + "c0a8", OK, "",
                     F__SEID(57, 11, bit(0), bit(1), bits(0, 6), o(seid), omit, omit)},
                    {"an address whose flag is clear is passed over", "0039000d00" + seid + v4 + "ff", OK, "ff",
                     F__SEID(57, 13, bit(0), bit(0), bits(0, 6), o(seid), omit, omit)}});
}

Node__ID node(int type, const char* value, int spare = 0) { return Node__ID(60, 0, type, bits(spare, 4), o(value)); }

TEST_F(PfcpIes28To65, NodeId) {
  // The type is in the low four bits and the spare bits are above it, so type 0 with spare 15
  // gives f0. The value has no length of its own; it is the rest of the IE, 14 octets for the FQDN
  // and so an IE length of 15.
  encodes<Node__ID>(Node__ID_encoder, Node__ID_decoder,
                    {{"IPv4", node(0, "7f000001"), "003c0005007f000001"},
                     {"IPv6", node(1, "20010db8000000000000000000000001"),
                      "003c001101" "20010db8000000000000000000000001"},
                     {"FQDN", node(2, "037570660465786d70036f726700"), "003c000f02" "037570660465786d70036f726700"},
                     {"spare bits", node(0, "7f000001", 15), "003c0005f07f000001"}});
  // Only the type octet is required, so length 0 is INCOMPLETE while length 1 gives an empty
  // value. The size is not checked against the type: two octets under type 1 are accepted, and
  // code that uses the value has to check the size.
  decodes<Node__ID>(Node__ID_decoder, {{"length 0", "003c0000", INCOMPLETE, "003c0000", {}},
                                       {"an empty value", "003c000102", OK, "", node(2, "")},
                                       {"a value that does not fit its type is kept", "003c000301aabb", OK, "",
                                        node(1, "aabb")},
                                       {"the next IE stays", "003c000300aabb" "00130001ff", OK, "00130001ff",
                                        Node__ID(60, 3, 0, bits(0, 4), o("aabb"))}});
}

// Takes the flags in wire order from the lowest bit, 01, 02, 04 and 08, then a length and a
// content for each flag in the same order. The 12 spare bits are the rest of the first octet and
// the whole second one, which is why the flags show up as 0f00.
PFD__Contents pfd(int fd, int url, int dn, int cp, const OPTIONAL<INTEGER>& fd_len, const OPTIONAL<OCTETSTRING>& flow,
                  const OPTIONAL<INTEGER>& url_len, const OPTIONAL<OCTETSTRING>& url_value,
                  const OPTIONAL<INTEGER>& dn_len, const OPTIONAL<OCTETSTRING>& domain,
                  const OPTIONAL<INTEGER>& cp_len, const OPTIONAL<OCTETSTRING>& custom) {
  return PFD__Contents(61, 0, bit(fd), bit(url), bit(dn), bit(cp), bits(0, 12), fd_len, flow, url_len, url_value,
                       dn_len, domain, cp_len, custom);
}

TEST_F(PfcpIes28To65, PfdContents) {
  // Each content follows a two-octet length. With all four, the IE length is 2 for the flags plus
  // 3, 4, 5 and 3, which is 17, or 0011.
  encodes<PFD__Contents>(
      PFD__Contents_encoder, PFD__Contents_decoder,
      {{"a flow description", pfd(1, 0, 0, 0, INTEGER(5), o("aabbccddee"), omit, omit, omit, omit, omit, omit),
        "003d0009" "0100" "0005" "aabbccddee"},
       {"all four", pfd(1, 1, 1, 1, INTEGER(1), o("11"), INTEGER(2), o("2222"), INTEGER(3), o("333333"), INTEGER(1),
                        o("44")),
        "003d0011" "0f00" "000111" "00022222" "0003333333" "000144"},
       {"none", pfd(0, 0, 0, 0, omit, omit, omit, omit, omit, omit, omit, omit), "003d00020000"},
       {"a custom content", pfd(0, 0, 0, 1, omit, omit, omit, omit, omit, omit, INTEGER(1), o("44")),
        "003d0005" "0800" "0001" "44"}});
}

TEST_F(PfcpIes28To65, PfdContentsFlagsAndLengthsFollowTheFields) {
  // The encoder recounts everything: the 500 becomes 0005 and the flag is set. A content without a
  // length gets its flag and the length 2. A length alone also sets the flag, but is sent as 0000
  // with nothing after it, so either half of a pair is enough for the flag.
  encodes<PFD__Contents>(
      PFD__Contents_encoder, PFD__Contents_decoder,
      {{"a flag clear with its content", pfd(0, 0, 0, 0, INTEGER(500), o("aabbccddee"), omit, omit, omit, omit, omit,
                                               omit),
        "003d0009" "0100" "0005" "aabbccddee", false},
       {"a content without its length gets one", pfd(0, 0, 0, 0, omit, omit, omit, o("4142"), omit, omit, omit, omit),
        "003d0006" "0200" "0002" "4142", false},
       {"a length without its content counts nothing", pfd(0, 0, 0, 0, omit, omit, INTEGER(9), omit, omit, omit, omit,
                                                           omit),
        "003d0004" "0200" "0000", false},
       {"flags without contents are cleared", pfd(1, 1, 1, 1, omit, omit, omit, omit, omit, omit, omit, omit),
        "003d00020000", false}});
  // Flags 05 announce the first and third pair, read in that order. A content length of 5 with
  // three octets left takes the three and stays 5. With length 3 a single octet remains for a
  // two-octet content length, so the pair is omit and the flag stays set.
  decodes<PFD__Contents>(
      PFD__Contents_decoder,
      {{"two pairs", "003d0008" "0500" "0001aa" "0001bb", OK, "",
        pfd(1, 0, 1, 0, INTEGER(1), o("aa"), omit, omit, INTEGER(1), o("bb"), omit, omit)},
       {"a content length past the IE takes what the IE holds", "003d0007" "0100" "0005" "aabbcc", OK, "",
        pfd(1, 0, 0, 0, INTEGER(5), o("aabbcc"), omit, omit, omit, omit, omit, omit)},
       {"a flag whose length does not fit: absent", "003d0003" "0100" "07", OK, "",
        pfd(1, 0, 0, 0, omit, omit, omit, omit, omit, omit, omit, omit)},
       {"length 1: no room for the spare bits", "003d0001" "00", INCOMPLETE, "003d0001" "00", {}}});
}

FQ__CSID fqcsid(int type, const FQ__CSID_node__address& address, std::vector<const char*> csids) {
  // NULL_VALUE makes the list empty but bound, so a value without CSIDs can still be encoded.
  PreGenRecordOf::PREGEN__RECORD__OF__OCTETSTRING list(NULL_VALUE);
  for (size_t i = 0; i < csids.size(); ++i) list[(int)i] = o(csids[i]);
  // The count comes from the list, while type is taken as given, so a test can pass one that
  // contradicts the address.
  return FQ__CSID(65, 0, (int)csids.size(), type, address, list);
}
// Writing through an accessor selects that alternative of the union. The numbers 0, 1 and 2 are
// also the node ID types the encoder sends for them; another number leaves the union without a
// choice.
FQ__CSID_node__address address(int alternative, const char* octets_hex) {
  FQ__CSID_node__address a;
  if (alternative == 0) a.ipv4() = o(octets_hex);
  if (alternative == 1) a.ipv6() = o(octets_hex);
  if (alternative == 2) a.addr() = o(octets_hex);
  return a;
}

TEST_F(PfcpIes28To65, FqCsid) {
  const std::string v6 = "20010db8000000000000000000000001";
  std::string fifteen;
  for (int i = 0; i < 15; ++i) fifteen += "abcd";
  // The first octet has the node ID type in its high four bits and the count in its low four: IPv6
  // with one CSID is 11, and a node value with none is 20. Fifteen is the largest count, and its
  // IE length is 1 + 4 + 30 = 35, or 0023.
  encodes<FQ__CSID>(FQ__CSID_encoder, FQ__CSID_decoder,
                    {{"IPv4, two CSIDs", fqcsid(0, address(0, "0a000001"), {"0001", "0203"}),
                      "0041000902" "0a000001" "0001" "0203"},
                     {"IPv6, one CSID", fqcsid(1, address(1, v6.c_str()), {"0102"}), "0041001311" + v6 + "0102"},
                     {"a node value, no CSID", fqcsid(2, address(2, "00f11001"), {}), "0041000520" "00f11001"},
                     {"fifteen CSIDs", fqcsid(0, address(0, "0a000001"), std::vector<const char*>(15, "abcd")),
                      "004100230f" "0a000001" + fifteen}});
  // The count and the node ID type follow the list and the chosen address.
  FQ__CSID odd = fqcsid(9, address(1, v6.c_str()), {"0102"});
  // The value now claims type 9 and seven CSIDs, but holds an IPv6 address and one CSID, so the
  // octet must come out as 11.
  odd.num__of__CSIDs() = 7;
  odd.lengthIndicator() = 0;
  encodes<FQ__CSID>(FQ__CSID_encoder, FQ__CSID_decoder, {{"type and count computed", odd, "0041001311" + v6 + "0102", false}});
  // Encoding computes the fields on the wire only. The value itself keeps the numbers it was
  // given.
  EXPECT_EQ(odd.node__id__type(), 9);
  EXPECT_EQ(odd.num__of__CSIDs(), 7);

  // The count decides how many CSIDs are read, and they are not optional: two counted with room
  // for one is INCOMPLETE, where an optional field would be omit. One counted out of two leaves
  // 0203 unread inside the IE, and only the ff remains. An address that does not fit its node ID
  // type is INCOMPLETE too.
  decodes<FQ__CSID>(FQ__CSID_decoder,
                    {{"more CSIDs counted than the IE holds", "0041000702" "0a000001" "0001", INCOMPLETE,
                      "0041000702" "0a000001" "0001", {}},
                     {"fewer CSIDs counted than the IE holds: the rest is passed over",
                      "0041000901" "0a000001" "0001" "0203" "ff", OK, "ff",
                      [] {
                        FQ__CSID v = fqcsid(0, address(0, "0a000001"), {"0001"});
                        // fqcsid() leaves the length at 0, so the expected value is given the one
                        // on the wire.
                        v.lengthIndicator() = 9;
                        return v;
                      }()},
                     {"an IPv6 address cut off by the length", "0041000910" "20010db8" "00000000", INCOMPLETE,
                      "0041000910" "20010db8" "00000000", {}},
                     {"an unknown node ID type: the first address that fits", "0041000550" "0a000001", OK, "",
                      [] {
                        // Type 5 selects no alternative, so they are tried in order. Four octets
                        // fit ipv4, which comes before addr, and the type stays 5.
                        FQ__CSID v = fqcsid(5, address(0, "0a000001"), {});
                        v.lengthIndicator() = 5;
                        return v;
                      }()}});

  // Templates match the decoded union and list.
  FQ__CSID decoded;
  ASSERT_EQ(decode_with(FQ__CSID_decoder, decoded, "0041000902" "0a000001" "0001" "0203").result, OK);
  FQ__CSID_template t(ANY_VALUE);
  // Setting one field narrows the template to that field and leaves the others matching anything.
  t.node__address().ipv4() = o("0a000001");
  // The list template now has two elements, of which only the second is fixed.
  t.pdn__id__list()[1] = o("0203");
  t.pdn__id__list()[0] = ANY_VALUE;
  EXPECT_TRUE(t.match(decoded));
  // This selects addr in place of ipv4. A union template compares the alternative first, so equal
  // octets are not enough.
  t.node__address().addr() = o("0a000001");
  EXPECT_FALSE(t.match(decoded)) << "the same octets as another alternative";

  PreGenRecordOf::PREGEN__RECORD__OF__OCTETSTRING sixteen(NULL_VALUE);
  for (int i = 0; i < 16; ++i) sixteen[i] = o("abcd");
  // The count field is given as 0, so the error has to come from the sixteen elements themselves;
  // 16 cut to four bits would be sent as 0.
  FQ__CSID too_many(65, 0, 0, 0, address(0, "0a000001"), sixteen);
  EXPECT_NE(ttcn_error([&] { encode_with(FQ__CSID_encoder, too_many); }), "<no error>") << "16 CSIDs in 4 bits";
}

TEST_F(PfcpIes28To65, FqCsidList) {
  FQ__CSID__list two;
  two[0] = fqcsid(0, address(0, "0a000001"), {"0001"});
  two[1] = fqcsid(2, address(2, "00f11001"), {});
  const std::string wire = "0041000701" "0a000001" "0001" "0041000520" "00f11001";
  // The list has no header or count of its own; its IEs simply follow one another.
  EXPECT_EQ(encode_with(FQ__CSID__list_encoder, two), wire);
  FQ__CSID__list back;
  // Decoding takes IEs until the next one has another type, and leaves that one in the input.
  Decoded d = decode_with(FQ__CSID__list_decoder, back, wire + "00130001ff");
  EXPECT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "00130001ff");
  ASSERT_EQ(back.size_of(), 2);
  // The second IE has node ID type 2, so its four octets become addr and not ipv4.
  EXPECT_EQ(text(back[1].node__address()), "{ addr := '00F11001'O }");

  FQ__CSID__list none;
  // A list needs at least one FQ-CSID. Input that starts with another type is INVALID and does not
  // give an empty list.
  EXPECT_EQ(decode_with(FQ__CSID__list_decoder, none, "00130001ff").result, INVALID);
}

TEST_F(PfcpIes28To65, FieldEntryPoints) {
  // A field with a RAW part of its own has its own pair of entry points.
  EXPECT_EQ(encode_with(FQ__CSID_node__address_encoder, address(1, "20010db8000000000000000000000001")),
            "20010db8000000000000000000000001");
  FQ__CSID_node__address a;
  // Decoded alone, the address has no node ID type to go by, so the first alternative that fits is
  // chosen: ipv4 for four octets.
  const Decoded d = decode_with(FQ__CSID_node__address_decoder, a, "0a000001");
  EXPECT_EQ(d.result, OK);
  EXPECT_EQ(text(a), "{ ipv4 := '0A000001'O }");
  // The length field has a fixed width of two octets, so 4 is written with its leading zero octet.
  EXPECT_EQ(encode_with(Time__Threshold_lengthIndicator_encoder, INTEGER(4)), "0004");
  EXPECT_EQ(encode_with(F__SEID_ipv4__address_encoder, o("c0a80001")), "c0a80001");
  INTEGER count;
  // The count is a four-bit field and is read from the low half of the octet.
  EXPECT_EQ(decode_with(FQ__CSID_num__of__CSIDs_decoder, count, "0f").result, OK);
  EXPECT_EQ(count, 15);
  // A fixed-size field longer than the input is incomplete, and nothing is read past the input.
  OCTETSTRING address_octets;
  // Two of the four address octets are there. They stay in the input, so decoding can be tried
  // again once more has arrived.
  const Decoded short_input = decode_with(F__SEID_ipv4__address_decoder, address_octets, "c0a8");
  EXPECT_EQ(short_input.result, INCOMPLETE);
  EXPECT_EQ(short_input.rest, "c0a8");
}

}  // namespace
