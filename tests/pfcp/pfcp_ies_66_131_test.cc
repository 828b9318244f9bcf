// The PFCP IEs of types 66 to 131 on the wire, both ways, through their coder entry points.
//
// Every IE first meets the checks that hold for all of them; then each IE or family of IEs has
// its table: each flag with and without its field, spare bits, lengths and numbers at their
// bounds, and what decoding makes of octets a peer may send.
#include "pfcp_ie_tables.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PFCP__Types;
using namespace pfcp_tables;
using fixture::ttcn_error;

namespace {

// The fixtures are hex text, two digits to the octet, so that expected octets can be built by
// joining strings; o() turns the same text into an octet string for the value side. V4 holds 4
// octets, V6 16 and TEID 4, and the length octets written out in the tables count on these sizes.
const std::string V4 = "0a000001", V6 = "20010db8000000000000000000000001", TEID = "a1b2c3d4";
// Three 64-bit volumes of 8 octets each. They differ so that a coder that swaps total, uplink and
// downlink gives other octets than expected.
const std::string ONE = "0000000000000001", TWO = "0000000000000002", THREE = "0000000000000003";

// One row for each IE: its name, its encoder and decoder, and a complete sample with its header.
// The header is two octets of type and two of length, and the length counts only what follows it:
// the Volume Measurement says 0x19 = 25, one flag octet and three volumes of 8. A sample whose
// length octets disagree with its body would no longer stand for a whole IE. The trailing true
// stands on the IEs whose last field has no length of its own and takes whatever octets the IE has
// left.
const std::vector<Subject>& subjects() {
  // Built on the first call and then shared, so the reference handed out stays valid for the rest
  // of the run.
  static const std::vector<Subject> all = {
      subject("Volume_Measurement", Volume__Measurement_encoder, Volume__Measurement_decoder,
              "0042001907" + ONE + TWO + THREE),
      subject("Duration_Measurement", Duration__Measurement_encoder, Duration__Measurement_decoder,
              "0043000400000005"),
      subject("Time_of_First_Packet", Time__of__First__Packet_encoder, Time__of__First__Packet_decoder,
              "00450004a1b2c3d4"),
      subject("Time_of_Last_Packet", Time__of__Last__Packet_encoder, Time__of__Last__Packet_decoder,
              "00460004a1b2c3d5"),
      subject("Quota_Holding_Time", Quota__Holding__Time_encoder, Quota__Holding__Time_decoder, "004700040000003c"),
      subject("Dropped_DL_Traffic_Threshold", Dropped__DL__Traffic__Threshold_encoder,
              Dropped__DL__Traffic__Threshold_decoder, "0048000901" "0000000000000005"),
      subject("Volume_Quota", Volume__Quota_encoder, Volume__Quota_decoder, "0049000902" + TWO),
      subject("Time_Quota", Time__Quota_encoder, Time__Quota_decoder, "004a000400000e10"),
      subject("Start_Time", Start__Time_encoder, Start__Time_decoder, "004b0004e0000000"),
      subject("End_Time", End__Time_encoder, End__Time_decoder, "004c0004e0000e10"),
      subject("URR_ID", URR__ID_encoder, URR__ID_decoder, "0051000400000001"),
      subject("Linked_URR_ID", Linked__URR__ID_encoder, Linked__URR__ID_decoder, "0052000400000002"),
      subject("Outer_Header_Creation", Outer__Header__Creation_encoder, Outer__Header__Creation_decoder,
              "0054000a0100" + TEID + V4),
      subject("BAR_ID", BAR__ID_encoder, BAR__ID_decoder, "0058000105"),
      subject("CP_Function_Features", CP__Function__Features_encoder, CP__Function__Features_decoder, "0059000101"),
      subject("Usage_Information", Usage__Information_encoder, Usage__Information_decoder, "005a000105"),
      subject("Application_Instance_ID", Application__Instance__ID_encoder, Application__Instance__ID_decoder,
              "005b0003616263", true),
      subject("Flow_Information", Flow__Information_encoder, Flow__Information_decoder,
              "005c000801" "0005" "7065726d69"),
      subject("UE_IP_Address", UE__IP__Address_encoder, UE__IP__Address_decoder, "005d001503" + V4 + V6),
      subject("Packet_Rate", Packet__Rate_encoder, Packet__Rate_decoder, "005e000703" "010064" "0200c8"),
      subject("Outer_Header_Removal", Outer__Header__Removal_encoder, Outer__Header__Removal_decoder, "005f000100"),
      subject("Recovery_Time_Stamp", Recovery__Time__Stamp_encoder, Recovery__Time__Stamp_decoder,
              "0060000400000102"),
      subject("DL_Flow_Level_Marking", DL__Flow__Level__Marking_encoder, DL__Flow__Level__Marking_decoder,
              "0061000503" "b8fc" "1234"),
      subject("Header_Enrichment", Header__Enrichment_encoder, Header__Enrichment_decoder,
              "0062000b00" "04" "78616263" "04" "31323334"),
      subject("Measurement_Information", Measurement__Information_encoder, Measurement__Information_decoder,
              "0064000107"),
      subject("Node_Report_Type", Node__Report__Type_encoder, Node__Report__Type_decoder, "0065000101"),
      subject("Remote_GTP_U_Peer", Remote__GTP__U__Peer_encoder, Remote__GTP__U__Peer_decoder,
              "0067001503" + V4 + V6),
      subject("UR_SEQN", UR__SEQN_encoder, UR__SEQN_decoder, "0068000400000007"),
      subject("Activate_Predefined_Rules", Activate__Predefined__Rules_encoder, Activate__Predefined__Rules_decoder,
              "006a000472756c65", true),
      subject("Deactivate_Predefined_Rules", Deactivate__Predefined__Rules_encoder,
              Deactivate__Predefined__Rules_decoder, "006b000472756c65", true),
      subject("FAR_ID", FAR__ID_encoder, FAR__ID_decoder, "006c000400000001"),
      subject("QER_ID", QER__ID_encoder, QER__ID_decoder, "006d000400000001"),
      subject("OCI_Flags", OCI__Flags_encoder, OCI__Flags_decoder, "006e000101"),
      subject("PFCP_Association_Release_Request_IE", PFCP__Association__Release__Request__IE_encoder,
              PFCP__Association__Release__Request__IE_decoder, "006f000101"),
      subject("Graceful_Release_Period", Graceful__Release__Period_encoder, Graceful__Release__Period_decoder,
              "0070000123"),
      subject("PDN_Type", PDN__Type_encoder, PDN__Type_decoder, "0071000101"),
      subject("Failed_Rule_ID", Failed__Rule__ID_encoder, Failed__Rule__ID_decoder, "00720003000001", true),
      subject("Time_Quota_Mechanism", Time__Quota__Mechanism_encoder, Time__Quota__Mechanism_decoder,
              "0073000501" "0000003c"),
      subject("UP_IP_Resource_Information", UP__IP__Resource__Information_encoder,
              UP__IP__Resource__Information_decoder, "0074001f2b" "10" + V4 + V6 + "08696e7465726e6574", true),
      subject("UP_Inactivity_Timer", UP__Inactivity__Timer_encoder, UP__Inactivity__Timer_decoder,
              "007500040000012c"),
      subject("Multiplier", Multiplier_encoder, Multiplier_decoder, "0077000c" "0000000000000005" "ffffffff"),
      subject("Aggregated_URR_ID", Aggregated__URR__ID_encoder, Aggregated__URR__ID_decoder, "0078000400000003"),
      subject("Subsequent_Volume_Quota", Subsequent__Volume__Quota_encoder, Subsequent__Volume__Quota_decoder,
              "0079000904" + THREE),
      subject("Subsequent_Time_Quota", Subsequent__Time__Quota_encoder, Subsequent__Time__Quota_decoder,
              "007a000400000e10"),
      subject("RQI", RQI_encoder, RQI_decoder, "007b000101"),
      subject("QFI", QFI_encoder, QFI_decoder, "007c000109", true),
      subject("Query_URR_Reference", Query__URR__Reference_encoder, Query__URR__Reference_decoder,
              "007d000400000011"),
      subject("Additional_Usage_Reports_Information", Additional__Usage__Reports__Information_encoder,
              Additional__Usage__Reports__Information_decoder, "007e00028005"),
      subject("Traffic_Endpoint_ID", Traffic__Endpoint__ID_encoder, Traffic__Endpoint__ID_decoder, "0083000101"),
  };
  return all;
}

// Adds nothing to the fixture; it gives the tests here a suite name of their own.
class PfcpIes66To131 : public IeTables {};

// An IE takes part in the common checks only through its row in subjects(), so a new IE needs a
// row there besides its own table further down.
TEST_F(PfcpIes66To131, EveryIeMeetsTheCommonRules) { meet_common_rules(subjects()); }

// ---- Single values ----

TEST_F(PfcpIes66To131, FourOctetNumbers) {
  // 2^32 - 1, the top of an unsigned four-octet field. It is given as text because the number does
  // not fit a 32-bit signed int literal argument.
  const INTEGER largest("4294967295");
  // A row holds a name, the value and the octets expected. The first two constructor arguments are
  // the type and length held in the value, and they do not reach the wire: 0 and 99 go in here,
  // and 0043 and 0004 come out, both supplied by the encoder.
  encodes<Duration__Measurement>(Duration__Measurement_encoder, Duration__Measurement_decoder,
                                 {{"5 s", Duration__Measurement(0, 99, 5), "0043000400000005"},
                                  {"the largest", Duration__Measurement(67, 0, largest), "00430004ffffffff"}});
  // A row holds a name, the input, the expected result, the octets left over and the expected
  // value. A foreign type gives INVALID, a field that does not fit gives INCOMPLETE, and in both
  // cases the input is left whole. In the second row a fourth octet does follow, but length 3 puts
  // it outside the IE, so the number may not take it.
  decodes<Duration__Measurement>(Duration__Measurement_decoder,
                                 {{"a Quota Holding Time", "0047000400000005", INVALID, "0047000400000005", {}},
                                  {"length 3", "0043000300000005", INCOMPLETE, "0043000300000005", {}}});
  encodes<Quota__Holding__Time>(Quota__Holding__Time_encoder, Quota__Holding__Time_decoder,
                                {{"60 s", Quota__Holding__Time(71, 0, 60), "004700040000003c"}});
  // The body that Duration Measurement turned down under this type is taken here: the two IEs
  // share one layout, and the type alone tells them apart. The decoded value carries the type and
  // length as received, 71 and 4.
  decodes<Quota__Holding__Time>(Quota__Holding__Time_decoder,
                                {{"the same octets under type 71", "0047000400000005", OK, "",
                                  Quota__Holding__Time(71, 4, 5)}});
  // 3600 is 0x0e10. Zero is a value like the others and still takes its four octets.
  encodes<Time__Quota>(Time__Quota_encoder, Time__Quota_decoder,
                       {{"an hour", Time__Quota(0, 0, 3600), "004a000400000e10"},
                        {"0", Time__Quota(74, 0, 0), "004a000400000000"}});
  encodes<URR__ID>(URR__ID_encoder, URR__ID_decoder,
                   {{"1", URR__ID(81, 0, 1), "0051000400000001"},
                    {"the largest", URR__ID(81, 0, largest), "00510004ffffffff"}});
  decodes<URR__ID>(URR__ID_decoder, {{"a Linked URR ID", "0052000400000002", INVALID, "0052000400000002", {}}});
  // The value claims type 81, that of a URR ID, and 0052 still goes out, since the type written
  // belongs to the encoder and not to the value.
  encodes<Linked__URR__ID>(Linked__URR__ID_encoder, Linked__URR__ID_decoder,
                           {{"2", Linked__URR__ID(81, 0, 2), "0052000400000002"}});
  encodes<FAR__ID>(FAR__ID_encoder, FAR__ID_decoder,
                   {{"1", FAR__ID(0, 0, 1), "006c000400000001"},
                    {"the largest", FAR__ID(108, 0, largest), "006c0004ffffffff"}});
  encodes<QER__ID>(QER__ID_encoder, QER__ID_decoder, {{"7", QER__ID(0, 0, 7), "006d000400000007"}});
  // FAR ID and QER ID have the same shape and often the same small numbers, so a decoder that
  // skipped the type check would take one for the other without any other sign.
  decodes<QER__ID>(QER__ID_decoder, {{"a FAR ID", "006c000400000001", INVALID, "006c000400000001", {}}});
  encodes<UR__SEQN>(UR__SEQN_encoder, UR__SEQN_decoder,
                    {{"7", UR__SEQN(0, 0, 7), "0068000400000007"},
                     {"the largest", UR__SEQN(104, 0, largest), "00680004ffffffff"}});
  // 300 is 0x012c, a number that needs two of the four octets and so shows their order, the most
  // significant first.
  encodes<UP__Inactivity__Timer>(UP__Inactivity__Timer_encoder, UP__Inactivity__Timer_decoder,
                                 {{"300 s", UP__Inactivity__Timer(0, 0, 300), "007500040000012c"}});
  encodes<Aggregated__URR__ID>(Aggregated__URR__ID_encoder, Aggregated__URR__ID_decoder,
                               {{"3", Aggregated__URR__ID(0, 0, 3), "0078000400000003"}});
  encodes<Subsequent__Time__Quota>(Subsequent__Time__Quota_encoder, Subsequent__Time__Quota_decoder,
                                   {{"an hour", Subsequent__Time__Quota(0, 0, 3600), "007a000400000e10"}});
  // The body is the one encoded just above; only 004a in place of 007a makes it another IE.
  decodes<Subsequent__Time__Quota>(Subsequent__Time__Quota_decoder,
                                   {{"a Time Quota", "004a000400000e10", INVALID, "004a000400000e10", {}}});
  encodes<Query__URR__Reference>(Query__URR__Reference_encoder, Query__URR__Reference_decoder,
                                 {{"17", Query__URR__Reference(0, 0, 17), "007d000400000011"}});
  // The recovery time stamp of a node that started at 258 s.
  encodes<Recovery__Time__Stamp>(Recovery__Time__Stamp_encoder, Recovery__Time__Stamp_decoder,
                                 {{"258", Recovery__Time__Stamp(0, 0, 258), "0060000400000102"},
                                  {"the largest", Recovery__Time__Stamp(96, 0, largest), "00600004ffffffff"}});
}

// These IEs hold their time as four raw octets and not as a number, so the octets must pass
// through unchanged and no conversion to a date or an epoch takes place.
TEST_F(PfcpIes66To131, TimeStamps) {
  encodes<Time__of__First__Packet>(Time__of__First__Packet_encoder, Time__of__First__Packet_decoder,
                                   {{"a time stamp", Time__of__First__Packet(0, 0, o("a1b2c3d4")), "00450004a1b2c3d4"}});
  encodes<Time__of__Last__Packet>(Time__of__Last__Packet_encoder, Time__of__Last__Packet_decoder,
                                  {{"a time stamp", Time__of__Last__Packet(0, 0, o("a1b2c3d5")), "00460004a1b2c3d5"}});
  // The value's length of 3 is wrong for a four-octet field and is replaced by 0004 on encoding.
  encodes<Start__Time>(Start__Time_encoder, Start__Time_decoder,
                       {{"a time stamp", Start__Time(75, 3, o("e0000000")), "004b0004e0000000"}});
  // Type 75 in the value is that of a Start Time; 004c, which is 76, goes out all the same.
  encodes<End__Time>(End__Time_encoder, End__Time_decoder,
                     {{"a time stamp", End__Time(75, 3, o("e0000e10")), "004c0004e0000e10"}});
  decodes<End__Time>(End__Time_decoder, {{"a Start Time", "004b0004e0000000", INVALID, "004b0004e0000000", {}}});
}

// Some of these octets are held as an octet string and others as an INTEGER. Only the INTEGER kind
// can be given a number too large for the wire, which is why the range check at the end uses a
// Traffic Endpoint ID.
TEST_F(PfcpIes66To131, OneOctetValues) {
  encodes<BAR__ID>(BAR__ID_encoder, BAR__ID_decoder,
                   {{"5", BAR__ID(0, 0, o("05")), "0058000105"}, {"255", BAR__ID(88, 0, o("ff")), "00580001ff"}});
  // The features are one raw octet here, not single flags, so two features together are the OR of
  // their octets: 01 and 02 give 03.
  encodes<CP__Function__Features>(CP__Function__Features_encoder, CP__Function__Features_decoder,
                                  {{"LOAD", CP__Function__Features(0, 0, o("01")), "0059000101"},
                                   {"LOAD and OVRL", CP__Function__Features(89, 0, o("03")), "0059000103"}});
  // The description travels as a plain number; the rows take values from both ends of a small
  // range and expect no mapping between the value and its octet.
  encodes<Outer__Header__Removal>(Outer__Header__Removal_encoder, Outer__Header__Removal_decoder,
                                  {{"GTP-U/UDP/IPv4", Outer__Header__Removal(0, 0, 0), "005f000100"},
                                   {"GTP-U/UDP/IPv6", Outer__Header__Removal(95, 0, 1), "005f000101"},
                                   {"GTP-U/UDP/IP", Outer__Header__Removal(95, 0, 6), "005f000106"},
                                   {"S-TAG and C-TAG", Outer__Header__Removal(95, 0, 8), "005f000108"}});
  encodes<Traffic__Endpoint__ID>(Traffic__Endpoint__ID_encoder, Traffic__Endpoint__ID_decoder,
                                 {{"1", Traffic__Endpoint__ID(0, 0, 1), "0083000101"},
                                  {"the largest", Traffic__Endpoint__ID(131, 0, 255), "00830001ff"}});
  // With length 0 the header is complete but the number has no octet to come from, hence
  // INCOMPLETE and not a value of 0.
  decodes<Traffic__Endpoint__ID>(Traffic__Endpoint__ID_decoder,
                                 {{"length 0", "00830000", INCOMPLETE, "00830000", {}},
                                  {"a BAR ID", "0058000105", INVALID, "0058000105", {}}});
  // 256 needs nine bits. It has to raise an error and not wrap to 00, which would name another
  // endpoint. The check asks only that some error comes, whatever its text.
  EXPECT_NE(ttcn_error([&] { encode_with(Traffic__Endpoint__ID_encoder, Traffic__Endpoint__ID(131, 0, 256)); }),
            "<no error>");
}

// Octets as many as the IE holds.
TEST_F(PfcpIes66To131, OpenOctetStrings) {
  // The length follows the octets given: three octets give 0003, and none gives a bare header with
  // length 0, which is still a complete IE.
  encodes<Application__Instance__ID>(
      Application__Instance__ID_encoder, Application__Instance__ID_decoder,
      {{"three octets", Application__Instance__ID(0, 0, o("616263")), "005b0003616263"},
       {"none", Application__Instance__ID(91, 0, o("")), "005b0000"}});
  encodes<Activate__Predefined__Rules>(
      Activate__Predefined__Rules_encoder, Activate__Predefined__Rules_decoder,
      {{"a rule name", Activate__Predefined__Rules(0, 0, o("72756c65")), "006a000472756c65"}});
  encodes<Deactivate__Predefined__Rules>(
      Deactivate__Predefined__Rules_encoder, Deactivate__Predefined__Rules_decoder,
      {{"a rule name", Deactivate__Predefined__Rules(106, 0, o("72756c65")), "006b000472756c65"}});
  // An open string ends where the length of its IE ends, not where the input ends. In the second
  // row the length is 1, so the string takes only 61 and the five octets of the next IE are left
  // for the caller.
  decodes<Deactivate__Predefined__Rules>(
      Deactivate__Predefined__Rules_decoder,
      {{"an Activate Predefined Rules", "006a000472756c65", INVALID, "006a000472756c65", {}},
       {"the next IE stays", "006b000161" "0013000101", OK, "0013000101",
        Deactivate__Predefined__Rules(107, 1, o("61"))}});
  // A QFI is held as a whole octet, so 9 is given as 09 and 63 as 3f, and the decoder keeps the
  // octet as it came.
  encodes<QFI>(QFI_encoder, QFI_decoder, {{"QFI 9", QFI(0, 0, o("09")), "007c000109"},
                                          {"QFI 63", QFI(124, 0, o("3f")), "007c00013f"}});
  // The largest name the IE length holds, and one octet more.
  const std::string big(2 * 65535, 'b');
  // big is 131070 hex digits, which is 65535 octets, so the length reads ffff, the most that two
  // octets can express.
  EXPECT_EQ(encode_with(Application__Instance__ID_encoder, Application__Instance__ID(91, 0, o(big))), "005bffff" + big);
  // The added "bb" is a single octet in hex. The length would be 65536, which needs a 17th bit; a
  // wrapped length of 0000 would make the receiver read the name as further IEs, so an error must
  // come instead.
  EXPECT_NE(ttcn_error([&] {
              encode_with(Application__Instance__ID_encoder, Application__Instance__ID(91, 0, o(big + "bb")));
            }),
            "<no error>");
}

// ---- Flags ----

TEST_F(PfcpIes66To131, FlagOctets) {
  // flags<T>() takes the type, the flag octet and the widths of the fields that share the octet,
  // counted from the lowest bit up. The widths must add up to 8. With 1, 1, 1, 1, 4 the octet 0x0c
  // sets the third and fourth flags, and 0xf0 sets only the four spare bits, which are written as
  // they are given.
  encodes<Usage__Information>(Usage__Information_encoder, Usage__Information_decoder,
                              {{"bef", flags<Usage__Information>(90, 0x01, 1, 1, 1, 1, 4), "005a000101"},
                               {"aft", flags<Usage__Information>(90, 0x02, 1, 1, 1, 1, 4), "005a000102"},
                               {"uae and ube", flags<Usage__Information>(90, 0x0c, 1, 1, 1, 1, 4), "005a00010c"},
                               {"spare bits", flags<Usage__Information>(90, 0xf0, 1, 1, 1, 1, 4), "005a0001f0"}});
  // Three flags and five spare bits. 0x06 sets the second and third flags and leaves the first
  // clear, so a shift by one bit would show.
  encodes<Measurement__Information>(
      Measurement__Information_encoder, Measurement__Information_decoder,
      {{"mbqe", flags<Measurement__Information>(100, 0x01, 1, 1, 1, 5), "0064000101"},
       {"inam and radi", flags<Measurement__Information>(100, 0x06, 1, 1, 1, 5), "0064000106"},
       {"spare bits", flags<Measurement__Information>(100, 0x80, 1, 1, 1, 5), "0064000180"}});
  // A single flag in the lowest bit and seven spare bits above it. The octet goes out even when no
  // flag is set, so the length stays 1.
  encodes<Node__Report__Type>(Node__Report__Type_encoder, Node__Report__Type_decoder,
                              {{"upfr", flags<Node__Report__Type>(101, 0x01, 1, 7), "0065000101"},
                               {"none", flags<Node__Report__Type>(101, 0x00, 1, 7), "0065000100"},
                               {"spare bits", flags<Node__Report__Type>(101, 0x80, 1, 7), "0065000180"}});
  // 0xfe is the flag clear and all seven spare bits set: the spare bits must neither be lost nor
  // spill into the flag.
  encodes<OCI__Flags>(OCI__Flags_encoder, OCI__Flags_decoder,
                      {{"aoci", flags<OCI__Flags>(110, 0x01, 1, 7), "006e000101"},
                       {"spare bits", flags<OCI__Flags>(110, 0xfe, 1, 7), "006e0001fe"}});
  encodes<PFCP__Association__Release__Request__IE>(
      PFCP__Association__Release__Request__IE_encoder, PFCP__Association__Release__Request__IE_decoder,
      {{"sarr", flags<PFCP__Association__Release__Request__IE>(111, 0x01, 1, 7), "006f000101"},
       {"none", flags<PFCP__Association__Release__Request__IE>(111, 0x00, 1, 7), "006f000100"},
       {"spare bits", flags<PFCP__Association__Release__Request__IE>(111, 0xfe, 1, 7), "006f0001fe"}});
  encodes<RQI>(RQI_encoder, RQI_decoder,
               {{"rqi", flags<RQI>(123, 0x01, 1, 7), "007b000101"}, {"none", flags<RQI>(123, 0, 1, 7), "007b000100"},
                {"spare bits", flags<RQI>(123, 0xfe, 1, 7), "007b0001fe"}});
  // RQI and OCI Flags both hold one flag and seven spare bits, so again only the type keeps them
  // apart. Length 0 leaves no flag octet to read.
  decodes<RQI>(RQI_decoder, {{"an OCI Flags", "006e000101", INVALID, "006e000101", {}},
                             {"length 0", "007b0000", INCOMPLETE, "007b0000", {}}});
  // Timer value in bits 1-5, unit in bits 6-8.
  encodes<Graceful__Release__Period>(
      Graceful__Release__Period_encoder, Graceful__Release__Period_decoder,
      {{"3 of unit 1", Graceful__Release__Period(0, 0, bits(3, 5), bits(1, 3)), "0070000123"},
       {"all ones", Graceful__Release__Period(112, 0, bits(31, 5), bits(7, 3)), "00700001ff"}});
  // The type is a number in the low three bits, not a set of flags, and five spare bits lie above
  // it.
  encodes<PDN__Type>(PDN__Type_encoder, PDN__Type_decoder,
                     {{"IPv4", PDN__Type(0, 0, 1, bits(0, 5)), "0071000101"},
                      {"IPv4v6", PDN__Type(113, 0, 3, bits(0, 5)), "0071000103"},
                      {"Ethernet", PDN__Type(113, 0, 5, bits(0, 5)), "0071000105"}});
  // The octet is 2 + 31 * 8 = 250 = 0xfa. This row has a table to itself because encodes() adds
  // what it wrote to written(), and the pop_back() that follows takes off the last entry. Another
  // table between the two would cause the wrong IE to be withdrawn from the dissector's input.
  encodes<PDN__Type>(PDN__Type_encoder, PDN__Type_decoder,
                     {{"spare bits (not for tshark)", PDN__Type(113, 0, 2, bits(31, 5)), "00710001fa"}});
  written().pop_back();  // a PDN type with spare bits set is no PDN type to the dissector
  // The first octet holds the mechanism in its low two bits and six spare bits above, then comes
  // the interval in four octets. With all spare bits set and mechanism 1 the octet is 1 + 63 * 4 =
  // 253 = 0xfd.
  encodes<Time__Quota__Mechanism>(
      Time__Quota__Mechanism_encoder, Time__Quota__Mechanism_decoder,
      {{"CTP, 60 s", Time__Quota__Mechanism(0, 0, 0, bits(0, 6), 60), "0073000500" "0000003c"},
       {"DTP, the largest", Time__Quota__Mechanism(115, 0, 1, bits(0, 6), INTEGER("4294967295")),
        "0073000501" "ffffffff"},
       {"spare bits", Time__Quota__Mechanism(115, 0, 1, bits(63, 6), 1), "00730005fd" "00000001"}});
  // Unlike the optional volumes further down, the interval has no flag that could make it absent,
  // so an IE that ends after its first octet cannot be decoded.
  decodes<Time__Quota__Mechanism>(Time__Quota__Mechanism_decoder,
                                  {{"length 1: no interval", "0073000101", INCOMPLETE, "0073000101", {}}});
}

// ---- Flags and the fields they announce ----

template <class T>
T volumes(int type, int to, int ul, int dl, const OPTIONAL<INTEGER>& total, const OPTIONAL<INTEGER>& up,
          const OPTIONAL<INTEGER>& down, int spare = 0) {
  // Flags and volumes are given separately so that a row can make them disagree. The flags fill
  // the lowest three bits in the order total, uplink, downlink, and spare lies above them: a spare
  // of 0x10 becomes 0x80 in the octet.
  return T(type, 0, bit(to), bit(ul), bit(dl), bits(spare, 5), total, up, down);
}

// The three IEs of one layout: each flag with and without its volume.
template <class T>
void volume_table(int type, void (*encoder)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&),
                  INTEGER (*decoder)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&)) {
  // Four hex digits and the closing null. A type above 0xffff would be cut short, but no IE type
  // is that large.
  char head[5];
  // The digits come out in lower case with leading zeros, as in the other expected strings: 66
  // gives "0042".
  snprintf(head, sizeof head, "%04x", type);
  const std::string h = head;
  const OPTIONAL<INTEGER> none = OMIT_VALUE;
  // The length is 1 + 8 for each volume present: 1, 9 or 25 (0x19). The encoder sets the flags
  // from the volumes that are there: in the last row total and downlink are flagged but only an
  // uplink volume is given, so 07 or 05 would be wrong and 02 goes out. That row ends in false
  // because its value cannot come back from the wire as it was given.
  encodes<T>(encoder, decoder,
             {{"no volume", volumes<T>(type, 0, 0, 0, none, none, none), h + "000100"},
              {"all three", volumes<T>(type, 1, 1, 1, INTEGER(1), INTEGER(2), INTEGER(3)), h + "001907" + ONE + TWO + THREE},
              {"total", volumes<T>(type, 1, 0, 0, INTEGER(1), none, none), h + "000901" + ONE},
              {"uplink", volumes<T>(type, 0, 1, 0, none, INTEGER(2), none), h + "000902" + TWO},
              {"downlink", volumes<T>(type, 0, 0, 1, none, none, INTEGER(3)), h + "000904" + THREE},
              {"the largest volume", volumes<T>(type, 1, 0, 0, INTEGER("18446744073709551615"), none, none),
               h + "000901" "ffffffffffffffff"},
              {"spare bits", volumes<T>(type, 0, 0, 0, none, none, none, 0x10), h + "000180"},
              {"flags follow the volumes", volumes<T>(type, 1, 0, 1, none, INTEGER(2), none), h + "000902" + TWO, false}});
  // Decoding does not mend the flags as encoding does. Flags whose volumes do not fit inside the
  // IE stay set while the volumes are omitted, and the result is OK. It is different when the
  // input itself ends early: the third row announces 25 octets and supplies 9, so the IE is
  // INCOMPLETE and nothing is consumed.
  decodes<T>(decoder, {{"flags without volumes", h + "000107", OK, "", volumes<T>(type, 1, 1, 1, none, none, none)},
                       {"a volume whose flag is clear is passed over", h + "000900" + ONE, OK, "",
                        volumes<T>(type, 0, 0, 0, none, none, none)},
                       {"volumes past the input", h + "001907" + ONE, INCOMPLETE, h + "001907" + ONE, {}}});
}

// The number passed in must be the type that the encoder writes, since the expected headers are
// built from it: 66 is 0x42, 73 is 0x49 and 121 is 0x79.
TEST_F(PfcpIes66To131, Volumes) {
  volume_table<Volume__Measurement>(66, Volume__Measurement_encoder, Volume__Measurement_decoder);
  volume_table<Volume__Quota>(73, Volume__Quota_encoder, Volume__Quota_decoder);
  volume_table<Subsequent__Volume__Quota>(121, Subsequent__Volume__Quota_encoder, Subsequent__Volume__Quota_decoder);
  decodes<Volume__Quota>(Volume__Quota_decoder, {{"a Volume Measurement", "0042000100", INVALID, "0042000100", {}}});
}

TEST_F(PfcpIes66To131, DroppedDlTrafficThreshold) {
  // The flag and the count are set independently, so that rows can leave either one without the
  // other. The seven spare bits lie above the flag, and 0x7f there gives 0xfe in the octet.
  auto ddtt = [](int dlpa, const OPTIONAL<INTEGER>& packets, int spare = 0) {
    return Dropped__DL__Traffic__Threshold(72, 0, bit(dlpa), bits(spare, 7), packets);
  };
  // A count of 0 is present and takes its eight octets with the flag set; an omitted count takes
  // none. The presence of the field decides, not its value, so a test for a non-zero count would
  // break the second row.
  encodes<Dropped__DL__Traffic__Threshold>(
      Dropped__DL__Traffic__Threshold_encoder, Dropped__DL__Traffic__Threshold_decoder,
      {{"5 packets", ddtt(1, INTEGER(5)), "0048000901" "0000000000000005"},
       {"0 packets", ddtt(1, INTEGER(0)), "0048000901" "0000000000000000"},
       {"the largest count", ddtt(1, INTEGER("18446744073709551615")), "0048000901" "ffffffffffffffff"},
       {"none", ddtt(0, omit), "0048000100"},
       {"the flag follows the count", ddtt(0, INTEGER(5)), "0048000901" "0000000000000005", false},
       {"a flag without a count is cleared", ddtt(1, omit), "0048000100", false}});
  // A count is either whole or absent. With length 5 only four of its eight octets lie in the IE:
  // they are consumed, the count is omitted, and the flag still reads 1 as received. The same
  // value results when no octet of the count is there.
  decodes<Dropped__DL__Traffic__Threshold>(
      Dropped__DL__Traffic__Threshold_decoder,
      {{"a count whose flag is clear is passed over", "0048000900" "0000000000000005", OK, "", ddtt(0, omit)},
       {"a count cut off by the length is absent", "0048000501" "00000000", OK, "", ddtt(1, omit)},
       {"flag, no count", "0048000101", OK, "", ddtt(1, omit)},
       {"spare bits stay", "00480001fe", OK, "", ddtt(0, omit, 0x7f)}});
}

// description is octet 5, which says which fields follow; oct6 is the octet after it. The length
// stays 0 in the value because the encoder works it out. The fields are optional and are given
// apart from the description, so that the two can contradict each other.
Outer__Header__Creation ohc(int description, const OPTIONAL<OCTETSTRING>& teid, const OPTIONAL<OCTETSTRING>& ipv4,
                            const OPTIONAL<OCTETSTRING>& ipv6, const OPTIONAL<OCTETSTRING>& port, int oct6 = 0) {
  return Outer__Header__Creation(84, 0, bits(description, 8), bits(oct6, 8), teid, ipv4, ipv6, port);
}

// In these rows the description and the fields agree, so octet 5 goes out as given and the value
// survives the way back.
TEST_F(PfcpIes66To131, OuterHeaderCreationInEachDescription) {
  const OCTETSTRING teid = o(TEID), v4 = o(V4), v6 = o(V6), port = o("0868");
  // The fields go out in the order TEID, IPv4, IPv6, port, after the two description octets. The
  // lengths are the sum of what is present: TEID and IPv4 give 2 + 4 + 4 = 0x0a, both addresses
  // and a port give 2 + 4 + 16 + 2 = 0x18. Octet 6 takes no part in choosing the fields, which is
  // why the last row may set it freely.
  encodes<Outer__Header__Creation>(
      Outer__Header__Creation_encoder, Outer__Header__Creation_decoder,
      {{"GTP-U/UDP/IPv4", ohc(1, teid, v4, omit, omit), "0054000a" "0100" + TEID + V4},
       {"GTP-U/UDP/IPv6", ohc(2, teid, omit, v6, omit), "00540016" "0200" + TEID + V6},
       {"GTP-U/UDP/IPv4 and GTP-U/UDP/IPv6", ohc(3, teid, v4, v6, omit), "0054001a" "0300" + TEID + V4 + V6},
       {"UDP/IPv4", ohc(4, omit, v4, omit, port), "00540008" "0400" + V4 + "0868"},
       {"UDP/IPv6", ohc(8, omit, omit, v6, port), "00540014" "0800" + V6 + "0868"},
       {"UDP/IPv4 and UDP/IPv6", ohc(12, omit, v4, v6, port), "00540018" "0c00" + V4 + V6 + "0868"},
       {"IPv4", ohc(16, omit, v4, omit, omit), "00540006" "1000" + V4},
       {"IPv6", ohc(32, omit, omit, v6, omit), "00540012" "2000" + V6},
       {"IPv4 and IPv6", ohc(48, omit, v4, v6, omit), "00540016" "3000" + V4 + V6},
       {"the second octet travels as it stands", ohc(1, teid, v4, omit, omit, 0x01), "0054000a" "0101" + TEID + V4}});
}

// Each address asks for one bit, and what accompanies it chooses which. IPv4 asks for 0x01 with a
// TEID, 0x04 with a port and 0x10 alone; IPv6 asks for 0x02, 0x08 and 0x20. TEID with both
// addresses thus gives 0x01 | 0x02 = 0x03. The rows end in false because the description given is
// replaced and cannot come back.
TEST_F(PfcpIes66To131, OuterHeaderCreationDescriptionIsWhatTheFieldsAskFor) {
  // The port is 0x0868, which is 2152. In the decoding table it also serves as surplus: under a
  // GTP-U description its two octets lie inside the IE's length and are skipped, while the ff
  // behind the IE is left over.
  const OCTETSTRING teid = o(TEID), v4 = o(V4), v6 = o(V6), port = o("0868");
  // The value's description stands when it announces exactly the fields present; else the
  // description goes out that does: the OR of the bits the fields ask for.
  encodes<Outer__Header__Creation>(
      Outer__Header__Creation_encoder, Outer__Header__Creation_decoder,
      {{"TEID and IPv4 under 0", ohc(0, teid, v4, omit, omit), "0054000a" "0100" + TEID + V4, false},
       {"TEID and IPv6 under 0", ohc(0, teid, omit, v6, omit), "00540016" "0200" + TEID + V6, false},
       {"TEID and both addresses under 0: both GTP-U bits", ohc(0, teid, v4, v6, omit),
        "0054001a" "0300" + TEID + V4 + V6, false},
       {"TEID and IPv6 under GTP-U/UDP/IPv4", ohc(1, teid, omit, v6, omit), "00540016" "0200" + TEID + V6, false},
       {"IPv4 and a port under GTP-U/UDP/IPv4: UDP/IPv4", ohc(1, omit, v4, omit, port),
        "00540008" "0400" + V4 + "0868", false},
       {"IPv6 and a port under 0: UDP/IPv6", ohc(0, omit, omit, v6, port), "00540014" "0800" + V6 + "0868", false},
       {"both addresses and a port: both UDP bits", ohc(1, omit, v4, v6, port),
        "00540018" "0c00" + V4 + V6 + "0868", false},
       {"IPv4 alone under UDP/IPv4: no port, so IPv4", ohc(4, omit, v4, omit, omit), "00540006" "1000" + V4, false},
       {"no field: no description", ohc(1, omit, omit, omit, omit), "00540002" "0000", false}});
  // This takes off the last IE that encodes() added, so the row without any field has to stay the
  // last one of its table.
  written().pop_back();  // an Outer Header Creation that asks for no header is no IE to the dissector
  // Octet 5 is compared whole: a description that none of the fields' lists holds announces none
  // of them, and the octets the IE holds beyond are passed over.
  decodes<Outer__Header__Creation>(
      Outer__Header__Creation_decoder,
      {{"GTP-U/UDP/IPv4", "0054000a0100" + TEID + V4, OK, "", ohc(1, teid, v4, omit, omit)},
       {"UDP/IPv4 with its port", "005400080400" + V4 + "0868", OK, "", ohc(4, omit, v4, omit, port)},
       {"no port under a GTP-U description: passed over", "0054000c0100" + TEID + V4 + "0868" "ff", OK, "ff",
        ohc(1, teid, v4, omit, omit)},
       {"0x05 announces nothing", "0054000c0500" + TEID + V4 + "0868", OK, "", ohc(5, omit, omit, omit, omit)},
       {"the IPv6 address cut off by the length is absent", "0054000a0200" + TEID + "20010db8", OK, "",
        ohc(2, teid, omit, omit, omit)},
       {"length 1: no room for octet 6", "0054000101", INCOMPLETE, "0054000101", {}},
       {"an Outer Header Removal", "005f000100", INVALID, "005f000100", {}}});
}

TEST_F(PfcpIes66To131, OuterHeaderCreationTemplates) {
  // A template for GTP-U/UDP/IPv4 with a given TEID matches the decoded IE whatever its length,
  // and with or without a port.
  Outer__Header__Creation_template t(ANY_VALUE);
  // The length is the one field left unset here, so it keeps the wildcard. That is what lets one
  // template match both a decoded IE, whose length is 10, and a value built by hand with length 0.
  t.elementIdentifier() = 84;
  t.ohc__description__oct5() = bits(1, 8);
  t.ohc__description__oct6() = bits(0, 8);
  t.teid() = o(TEID);
  // On an optional field ANY_VALUE asks that it be present with whatever content, and OMIT_VALUE
  // that it be absent. ANY_OR_OMIT accepts both, which is what leaves the port open.
  t.ipv4() = ANY_VALUE;
  t.ipv6() = OMIT_VALUE;
  t.udp__port() = ANY_OR_OMIT;
  Outer__Header__Creation decoded;
  // A failed decoding stops the test here, as the matches below would say nothing about a value
  // that was not filled in.
  ASSERT_EQ(decode_with(Outer__Header__Creation_decoder, decoded, "0054000a0100" + TEID + V4).result, OK);
  EXPECT_TRUE(t.match(decoded));
  // Plain comparison looks at the length too: decoding stored 10, while ohc() leaves 0. A value
  // decoded from the wire must therefore be matched with a template, or have its length set first,
  // before it is compared with one built by hand.
  EXPECT_FALSE(decoded == ohc(1, o(TEID), o(V4), omit, omit)) << "the lengths differ";
  EXPECT_TRUE(t.match(ohc(1, o(TEID), o(V4), omit, omit)));
  // A template with wildcards must still refuse a different TEID.
  EXPECT_FALSE(t.match(ohc(1, o("00000001"), o(V4), omit, omit)));
  // Two fields are against this value: the description is 3 where the template asks for 1, and an
  // IPv6 address is present where the template demands that it be omitted.
  EXPECT_FALSE(t.match(ohc(3, o(TEID), o(V4), o(V6), omit)));
  // A sending template: every field given, the length 0 and computed on encoding.
  Outer__Header__Creation_template send = t;
  // Only a template without wildcards can be turned into a value, so the three fields that were
  // left open, the length, the IPv4 address and the port, get definite contents before valueof()
  // is called.
  send.lengthIndicator() = 0;
  send.ipv4() = o(V4);
  send.udp__port() = OMIT_VALUE;
  EXPECT_EQ(encode_with(Outer__Header__Creation_encoder, send.valueof()), "0054000a0100" + TEID + V4);
}

// The flag arguments follow the bits from the lowest up, IPv6 before IPv4, while the address
// arguments follow the wire, where IPv4 comes first. Mixing up the two orders is easy and gives a
// value whose flags contradict its addresses.
UE__IP__Address ue(int v6, int v4, int sd, const OPTIONAL<OCTETSTRING>& ipv4, const OPTIONAL<OCTETSTRING>& ipv6,
                   int spare = 0) {
  return UE__IP__Address(93, 0, bit(v6), bit(v4), bit(sd), bits(spare, 5), ipv4, ipv6);
}

TEST_F(PfcpIes66To131, UeIpAddress) {
  const OCTETSTRING v4 = o(V4), v6 = o(V6);
  // Only the two address flags are worked out from the fields. The third flag announces no field
  // and passes through: with flags 1, 0, 1 and only an IPv4 address, the address flags turn round
  // and the third stays, giving 06. The spare value 0x10 lies three bits up, so 0x80 joins the
  // IPv4 flag 0x02 to give 82.
  encodes<UE__IP__Address>(
      UE__IP__Address_encoder, UE__IP__Address_decoder,
      {{"IPv4, source", ue(0, 1, 0, v4, omit), "005d000502" + V4},
       {"IPv4, destination", ue(0, 1, 1, v4, omit), "005d000506" + V4},
       {"IPv6, source", ue(1, 0, 0, omit, v6), "005d001101" + V6},
       {"IPv6, destination", ue(1, 0, 1, omit, v6), "005d001105" + V6},
       {"both, source", ue(1, 1, 0, v4, v6), "005d001503" + V4 + V6},
       {"both, destination", ue(1, 1, 1, v4, v6), "005d001507" + V4 + V6},
       {"the top spare bit", ue(0, 1, 0, v4, omit, 0x10), "005d000582" + V4},
       {"flags follow the addresses", ue(1, 0, 1, v4, omit), "005d000506" + V4, false},
       {"flags without addresses are cleared", ue(1, 1, 0, omit, omit), "005d000100", false}});
  // Length 9 leaves 8 of the 16 address octets inside the IE. They are passed over and the address
  // is omitted, but its flag stays set, so code that reads a decoded value has to test the field
  // itself and not the flag.
  decodes<UE__IP__Address>(UE__IP__Address_decoder,
                           {{"an address whose flag is clear is passed over", "005d000500" + V4, OK, "",
                             ue(0, 0, 0, omit, omit)},
                            {"an IPv6 address cut off by the length is absent", "005d000901" "20010db8" "00000000", OK,
                             "", ue(1, 0, 0, omit, omit)},
                            {"a Remote GTP-U Peer", "0067000502" + V4, INVALID, "0067000502" + V4, {}}});
}

TEST_F(PfcpIes66To131, RemoteGtpUPeer) {
  const OCTETSTRING v4 = o(V4), v6 = o(V6);
  // As in ue(), the IPv6 flag comes first and the IPv4 address comes first. There is no third
  // flag, so six spare bits fill the octet.
  auto peer = [](int v6f, int v4f, const OPTIONAL<OCTETSTRING>& a4, const OPTIONAL<OCTETSTRING>& a6) {
    return Remote__GTP__U__Peer(103, 0, bit(v6f), bit(v4f), bits(0, 6), a4, a6);
  };
  encodes<Remote__GTP__U__Peer>(Remote__GTP__U__Peer_encoder, Remote__GTP__U__Peer_decoder,
                                {{"IPv4", peer(0, 1, v4, omit), "0067000502" + V4},
                                 {"IPv6", peer(1, 0, omit, v6), "0067001101" + V6},
                                 {"both", peer(1, 1, v4, v6), "0067001503" + V4 + V6},
                                 {"flags follow the addresses", peer(1, 1, v4, omit), "0067000502" + V4, false}});
  // 0xfe is the IPv6 flag clear, the IPv4 flag set and six spare bits set. The spare bits must not
  // be read as an announcement, and the IPv4 address still starts right after the octet.
  decodes<Remote__GTP__U__Peer>(Remote__GTP__U__Peer_decoder,
                                {{"spare bits stay", "00670005fe" + V4, OK, "",
                                  Remote__GTP__U__Peer(103, 5, bit(0), bit(1), bits(63, 6), v4, omit)}});
}

// Each direction consists of three optional fields, a unit, its spare bits and a rate. They share
// three octets on the wire, so a row gives all three for a direction or omits all three.
Packet__Rate rate(int ul, int dl, const OPTIONAL<BITSTRING>& ul_unit, const OPTIONAL<BITSTRING>& spare2,
                  const OPTIONAL<INTEGER>& ul_rate, const OPTIONAL<BITSTRING>& dl_unit,
                  const OPTIONAL<BITSTRING>& spare3, const OPTIONAL<INTEGER>& dl_rate) {
  return Packet__Rate(94, 0, bit(ul), bit(dl), bits(0, 6), ul_unit, spare2, ul_rate, dl_unit, spare3, dl_rate);
}

TEST_F(PfcpIes66To131, PacketRate) {
  // The unit takes the low three bits of its octet and the spare bits the five above.
  const BITSTRING minute = bits(1, 3), hour = bits(2, 3), none5 = bits(0, 5);
  // Each direction announced adds three octets to the flag octet, hence the lengths 7, 4 and 1. In
  // the row with spare bits, unit 4 and 31 above it make 4 + 31 * 8 = 252 = 0xfc. In the last row
  // both flags are clear, but the uplink fields are there, so 01 goes out.
  encodes<Packet__Rate>(
      Packet__Rate_encoder, Packet__Rate_decoder,
      {{"both", rate(1, 1, minute, none5, INTEGER(100), hour, none5, INTEGER(200)), "005e000703" "010064" "0200c8"},
       {"uplink", rate(1, 0, minute, none5, INTEGER(100), omit, omit, omit), "005e000401" "010064"},
       {"downlink", rate(0, 1, omit, omit, omit, hour, none5, INTEGER(65535)), "005e000402" "02ffff"},
       {"none", rate(0, 0, omit, omit, omit, omit, omit, omit), "005e000100"},
       {"spare bits beside a unit", rate(1, 0, bits(4, 3), bits(31, 5), INTEGER(1), omit, omit, omit),
        "005e000401" "fc0001"},
       {"flags follow the rates", rate(0, 0, minute, none5, INTEGER(100), omit, omit, omit), "005e000401" "010064",
        false}});
  // Presence is settled field by field, not for the direction as a whole. With length 3 the IE
  // holds the flags, the unit octet and one octet of the rate: the unit and its spare bits are
  // kept, and only the rate is omitted.
  decodes<Packet__Rate>(Packet__Rate_decoder,
                        {{"an uplink rate cut off by the length is absent", "005e000301" "0100", OK, "",
                          rate(1, 0, minute, none5, omit, omit, omit, omit)},
                         {"a rate whose flag is clear is passed over", "005e000400" "010064", OK, "",
                          rate(0, 0, omit, omit, omit, omit, omit, omit)}});
}

TEST_F(PfcpIes66To131, DlFlowLevelMarking) {
  // The first flag belongs to the ToS field and the second to the service class indicator, each a
  // field of two octets; the fields follow in the same order as their flags.
  auto marking = [](int ttc, int sci, const OPTIONAL<OCTETSTRING>& tos, const OPTIONAL<OCTETSTRING>& sci_val) {
    return DL__Flow__Level__Marking(97, 0, bit(ttc), bit(sci), bits(0, 6), tos, sci_val);
  };
  // In the last row the flag set is that of the missing field, so encoding moves it: 01 was given
  // and 02 goes out with the indicator. Six spare bits set beside the first flag make 1 + 63 * 4 =
  // 0xfd.
  encodes<DL__Flow__Level__Marking>(
      DL__Flow__Level__Marking_encoder, DL__Flow__Level__Marking_decoder,
      {{"both", marking(1, 1, o("b8fc"), o("1234")), "0061000503" "b8fc" "1234"},
       {"ToS", marking(1, 0, o("b8fc"), omit), "0061000301" "b8fc"},
       {"service class indicator", marking(0, 1, omit, o("1234")), "0061000302" "1234"},
       {"none", marking(0, 0, omit, omit), "0061000100"},
       {"spare bits", DL__Flow__Level__Marking(97, 0, bit(1), bit(0), bits(63, 6), o("b8fc"), omit),
        "00610003fd" "b8fc"},
       {"flags follow the fields", marking(1, 0, omit, o("1234")), "0061000302" "1234", false}});
}

// The first octet holds the IPv4 flag, the IPv6 flag, the TEID range indication in three bits, the
// network instance flag and two spare bits, from the lowest up. Both addresses, indication 2 and
// an instance make 1 + 2 + 2 * 4 + 32 = 43 = 0x2b. Here IPv4 has the lower flag, unlike in ue()
// and peer().
UP__IP__Resource__Information upiri(int v4, int v6, int teidri, int assoni, const OPTIONAL<OCTETSTRING>& range,
                                    const OPTIONAL<OCTETSTRING>& a4, const OPTIONAL<OCTETSTRING>& a6,
                                    const OPTIONAL<OCTETSTRING>& instance) {
  return UP__IP__Resource__Information(116, 0, bit(v4), bit(v6), teidri, bit(assoni), bits(0, 2), range, a4, a6,
                                       instance);
}

TEST_F(PfcpIes66To131, UpIpResourceInformation) {
  const OCTETSTRING v4 = o(V4), v6 = o(V6), internet = o("08696e7465726e6574");
  // The indication is a count of bits and not a flag, so the encoder keeps a non-zero one when a
  // range is present: 7 stays 7. With a range and indication 0 it has to choose, and writes 1,
  // turning 0x01 into 0x05. With an indication and no range it writes 0, as otherwise the receiver
  // would take the first octet of the address for the range.
  encodes<UP__IP__Resource__Information>(
      UP__IP__Resource__Information_encoder, UP__IP__Resource__Information_decoder,
      {{"everything", upiri(1, 1, 2, 1, o("10"), v4, v6, internet),
        "0074001f2b" "10" + V4 + V6 + "08696e7465726e6574"},
       {"IPv4", upiri(1, 0, 0, 0, omit, v4, omit, omit), "0074000501" + V4},
       {"IPv6 and a network instance", upiri(0, 1, 0, 1, omit, omit, v6, internet),
        "0074001a22" + V6 + "08696e7465726e6574"},
       {"a TEID range of 7 bits", upiri(1, 0, 7, 0, o("7f"), v4, omit, omit), "007400061d" "7f" + V4},
       {"a TEID range without its indication gets the first", upiri(1, 0, 0, 0, o("01"), v4, omit, omit),
        "0074000605" "01" + V4, false},
       {"an indication without a range is cleared", upiri(1, 0, 5, 0, omit, v4, omit, omit), "0074000501" + V4,
        false}});
  // A wrong indication shifts the fields that follow without any error: the address here is read
  // as 10 0a 00 00, and the last octet 01 is passed over. The network instance is open in length,
  // and its octets are not checked: 61 is kept as content and not read as the length of a label.
  decodes<UP__IP__Resource__Information>(
      UP__IP__Resource__Information_decoder,
      {{"indication 0: no range", "0074000601" "10" + V4, OK, "",
        [&] {
          // with indication 0 the octet after the flags is the address' first
          UP__IP__Resource__Information v = upiri(1, 0, 0, 0, omit, o("100a0000"), omit, omit);
          return v;
        }()},
       {"a network instance takes what the IE holds", "0074000320" "6162", OK, "",
        upiri(0, 0, 0, 1, omit, omit, omit, o("6162"))}});
}

// ---- Fields behind lengths of their own ----

TEST_F(PfcpIes66To131, FlowInformation) {
  // The description's own length is left 0 for the encoder to fill in. The direction has the low
  // three bits, so direction 1 with all five spare bits set is 1 + 31 * 8 = 0xf9.
  auto flow = [](int direction, const char* description, int spare = 0) {
    return Flow__Information(92, 0, direction, bits(spare, 5), 0, o(description));
  };
  // The rows end in false because decoding puts the real description length in the value, where 0
  // was given. The IE length is 3 more than that of the description: one octet of direction and
  // two of length, so five octets give 8.
  encodes<Flow__Information>(Flow__Information_encoder, Flow__Information_decoder,
                             {{"downlink", flow(1, "7065726d69"), "005c000801" "0005" "7065726d69", false},
                              {"bidirectional", flow(3, "61"), "005c000403" "0001" "61", false},
                              {"no description", flow(2, ""), "005c000302" "0000", false},
                              {"spare bits", flow(1, "61", 0x1f), "005c0004f9" "0001" "61", false}});
  Flow__Information back = flow(1, "7065726d69");
  // With the inner length already right, the value that comes back is equal to the one given, and
  // the row needs no false.
  back.lengthFlowDesc() = 5;
  encodes<Flow__Information>(Flow__Information_encoder, Flow__Information_decoder,
                             {{"and back", back, "005c000801" "0005" "7065726d69"}});
  // Two lengths bound the description. The IE holds 6 octets, of which 1 + 2 + 1 are used; the two
  // left inside it are skipped, and the ff outside it stays for the caller. With length 2 the
  // description length itself is cut in half, and that is INCOMPLETE.
  decodes<Flow__Information>(
      Flow__Information_decoder,
      {{"a description shorter than the IE: the rest is passed over", "005c000601" "0001" "61" "6263" "ff", OK, "ff",
        Flow__Information(92, 6, 1, bits(0, 5), 1, o("61"))},
       {"length 2: no room for the description length", "005c000201" "00", INCOMPLETE, "005c000201" "00", {}}});
}

TEST_F(PfcpIes66To131, HeaderEnrichment) {
  // Both inner lengths are 0 here and worked out on encoding, so the values built by this helper
  // do not come back as they were given.
  auto header = [](int type, const char* name, const char* value) {
    return Header__Enrichment(98, 0, type, bits(0, 3), 0, o(name), 0, o(value));
  };
  // The IE length takes in both length octets and the type octet: 1 + 1 + 4 + 1 + 4 = 11 = 0x0b.
  // An empty name and value still have their length octets, which gives 3.
  encodes<Header__Enrichment>(
      Header__Enrichment_encoder, Header__Enrichment_decoder,
      {{"a name and a value", header(0, "78616263", "31323334"), "0062000b00" "04" "78616263" "04" "31323334", false},
       {"empty name and value", header(0, "", ""), "0062000300" "00" "00", false}});
  // The inner lengths 1 and 2 are given as they will be decoded, so this value can make the round
  // trip. The header type has the low five bits, and three spare bits set above it give 0xe0.
  Header__Enrichment back(98, 0, 0, bits(7, 3), 1, o("78"), 2, o("3132"));
  encodes<Header__Enrichment>(Header__Enrichment_encoder, Header__Enrichment_decoder,
                              {{"spare bits, and back", back, "00620006e0" "01" "78" "02" "3132"}});
  // The IE bounds the value even when the value's own length promises more: one octet is taken,
  // and the length field keeps the 5 that was received. After decoding, the size of the value is
  // therefore to be asked of the octet string and not of its length field. A missing length octet,
  // by contrast, is an error.
  decodes<Header__Enrichment>(
      Header__Enrichment_decoder,
      {{"a value length past the IE takes what the IE holds", "0062000500" "01" "78" "05" "31", OK, "",
        Header__Enrichment(98, 5, 0, bits(0, 3), 1, o("78"), 5, o("31"))},
       {"no room for the value length", "0062000300" "01" "78", INCOMPLETE, "0062000300" "01" "78", {}}});
  // A name length is one octet.
  EXPECT_THAT(ttcn_error([&] { encode_with(Header__Enrichment_encoder, header(0, std::string(512, 'a').c_str(), "")); }),
              testing::HasSubstr("Header_Enrichment"));
}

TEST_F(PfcpIes66To131, FailedRuleId) {
  // The octets of the identifier are open in number: two, four and one in these rows. The coder
  // takes what it is given and does not hold the size against the rule type.
  encodes<Failed__Rule__ID>(Failed__Rule__ID_encoder, Failed__Rule__ID_decoder,
                            {{"a PDR", Failed__Rule__ID(0, 0, 0, bits(0, 3), o("0001")), "00720003000001"},
                             {"a FAR", Failed__Rule__ID(114, 0, 1, bits(0, 3), o("00000002")), "007200050100000002"},
                             {"a BAR", Failed__Rule__ID(114, 0, 4, bits(0, 3), o("05")), "007200020405"}});
  // Five bits of type and three spare bits, all set, make ff. The row stands in a table of its own
  // so that the pop_back() after it withdraws this IE alone.
  encodes<Failed__Rule__ID>(Failed__Rule__ID_encoder, Failed__Rule__ID_decoder,
                            {{"the largest type, spare bits", Failed__Rule__ID(114, 0, 31, bits(7, 3), o("")),
                              "00720001ff"}});
  written().pop_back();  // no rule type the dissector knows
  // The identifier may be empty, but the type octet may not be missing.
  decodes<Failed__Rule__ID>(Failed__Rule__ID_decoder, {{"length 0", "00720000", INCOMPLETE, "00720000", {}}});
}

// ---- Numbers of their own shape ----

TEST_F(PfcpIes66To131, MultiplierIsSigned) {
  // The digits are a 64-bit and the exponent a 32-bit number in two's complement, each with its
  // own sign: -5 is fffffffffffffffb beside an exponent of 00000003. The smallest value has no
  // positive counterpart of the same width, so an encoder that negates the magnitude has to be
  // tried at that value as well as at the one above it.
  encodes<Multiplier>(
      Multiplier_encoder, Multiplier_decoder,
      {{"5 times ten to the -1", Multiplier(0, 0, 5, -1), "0077000c" "0000000000000005" "ffffffff"},
       {"-5 times ten to the 3", Multiplier(119, 0, -5, 3), "0077000c" "fffffffffffffffb" "00000003"},
       {"the largest", Multiplier(119, 0, INTEGER("9223372036854775807"), 2147483647),
        "0077000c" "7fffffffffffffff" "7fffffff"},
       {"one above the smallest", Multiplier(119, 0, INTEGER("-9223372036854775807"), -2147483647),
        "0077000c" "8000000000000001" "80000001"},
       {"the smallest", Multiplier(119, 0, INTEGER("-9223372036854775808"), INTEGER("-2147483648")),
        "0077000c" "8000000000000000" "80000000"}});
  // Read as unsigned numbers, all ones would be 2^64 - 1 and 2^32 - 1; the sign bit has to be
  // honoured at both widths. The exponent is mandatory, so an IE that ends after the digits is
  // INCOMPLETE.
  decodes<Multiplier>(Multiplier_decoder,
                      {{"all ones is -1", "0077000c" "ffffffffffffffff" "ffffffff", OK, "", Multiplier(119, 12, -1, -1)},
       {"the smallest", "0077000c" "8000000000000000" "80000000", OK, "",
        Multiplier(119, 12, INTEGER("-9223372036854775808"), INTEGER("-2147483648"))},
                       {"length 8: no exponent", "00770008" "0000000000000005", INCOMPLETE,
                        "00770008" "0000000000000005", {}}});
  // One more than the largest value above. Its bit pattern would be that of the smallest, so
  // without an error the sign of the number would turn round.
  EXPECT_NE(ttcn_error([&] { encode_with(Multiplier_encoder, Multiplier(119, 0, INTEGER("9223372036854775808"), 0)); }),
            "<no error>")
      << "2^63 in a signed 64-bit field";
}

// The count straddles both octets and shares the first with the flag: 5 with the flag is 0x8000 +
// 5 = 8005, and 256 with the flag is 8100, where the count's only bit lies in the flag's octet.
TEST_F(PfcpIes66To131, AdditionalUsageReportsInformation) {
  // AURI in bit 8 of octet 5; the count in the fifteen bits below.
  encodes<Additional__Usage__Reports__Information>(
      Additional__Usage__Reports__Information_encoder, Additional__Usage__Reports__Information_decoder,
      {{"AURI, 5", Additional__Usage__Reports__Information(0, 0, bit(1), 5), "007e00028005"},
       {"300", Additional__Usage__Reports__Information(126, 0, bit(0), 300), "007e0002012c"},
       {"AURI, 256", Additional__Usage__Reports__Information(126, 0, bit(1), 256), "007e00028100"},
       {"AURI, the largest", Additional__Usage__Reports__Information(126, 0, bit(1), 32767), "007e0002ffff"},
       {"0", Additional__Usage__Reports__Information(126, 0, bit(0), 0), "007e00020000"}});
  // One octet holds the flag and only the top seven bits of the count, so no partial count is made
  // of it.
  decodes<Additional__Usage__Reports__Information>(
      Additional__Usage__Reports__Information_decoder,
      {{"length 1", "007e000180", INCOMPLETE, "007e000180", {}}});
  // 32768 is 2^15, one above the largest count. Written without a check, its top bit would land on
  // the flag and read as a count of 0 with the flag set.
  EXPECT_NE(ttcn_error([&] {
              encode_with(Additional__Usage__Reports__Information_encoder,
                          Additional__Usage__Reports__Information(126, 0, bit(0), 32768));
            }),
            "<no error>")
      << "sixteen bits in fifteen";
}

// ---- Lists: complete IEs one after the other ----

TEST_F(PfcpIes66To131, Lists) {
  // The types are set here, but the lengths stay 0 and are filled in for each element on encoding.
  URR__ID__list urrs;
  urrs[0] = URR__ID(81, 0, 1);
  urrs[1] = URR__ID(81, 0, 2);
  // A list has no header and no count of its own: its octets are those of its elements, joined.
  const std::string two_urrs = "0051000400000001" "0051000400000002";
  EXPECT_EQ(encode_with(URR__ID__list_encoder, urrs), two_urrs);
  URR__ID__list urrs_back;
  // With no count to go by, the decoder reads elements until one does not fit. The foreign IE that
  // ends the list is no failure, since two elements were found, and it stays in the input for
  // whoever reads the next field.
  Decoded d = decode_with(URR__ID__list_decoder, urrs_back, two_urrs + "0052000400000003");
  EXPECT_EQ(d.result, OK);
  EXPECT_EQ(d.rest, "0052000400000003") << "a Linked URR ID ends the list";
  // The size is asserted because the next line would otherwise reach for an element that may not
  // be there.
  ASSERT_EQ(urrs_back.size_of(), 2);
  EXPECT_EQ(urrs_back[1].id__value(), 2);

  QER__ID__list qers;
  qers[0] = QER__ID(109, 0, 5);
  qers[1] = QER__ID(109, 0, 7);
  qers[2] = QER__ID(109, 0, 9);
  const std::string three_qers = "006d000400000005" "006d000400000007" "006d000400000009";
  EXPECT_EQ(encode_with(QER__ID__list_encoder, qers), three_qers);
  QER__ID__list qers_back;
  d = decode_with(QER__ID__list_decoder, qers_back, three_qers);
  EXPECT_EQ(d.result, OK);
  // The decoded elements carry length 4 where the originals have 0, so the comparison is made with
  // a copy whose three lengths are set to 4. The count in the loop has to go along with the number
  // of elements above.
  EXPECT_EQ(text(qers_back), text([&] {
              QER__ID__list q = qers;
              for (int i = 0; i < 3; ++i) q[i].lengthIndicator() = 4;
              return q;
            }()));
  // NULL_VALUE makes a list that is set but holds no element, unlike one that was not given a
  // value at all; it encodes to no octets.
  QER__ID__list empty(NULL_VALUE);
  EXPECT_EQ(encode_with(QER__ID__list_encoder, empty), "");
  // Here the foreign IE comes first. With not a single element decoded the result is INVALID,
  // whereas the same kind of IE after a good element simply ended the list of URR IDs.
  EXPECT_EQ(decode_with(QER__ID__list_decoder, qers_back, "006c000400000001").result, INVALID) << "a FAR ID";

  // The elements differ in length, 5 and 17 octets, so the decoder can find the second one only by
  // following the length of the first.
  UP__IP__Resource__Information__list resources;
  resources[0] = upiri(1, 0, 0, 0, omit, o(V4), omit, omit);
  resources[1] = upiri(0, 1, 0, 0, omit, omit, o(V6), omit);
  const std::string two_resources = "0074000501" + V4 + "0074001102" + V6;
  EXPECT_EQ(encode_with(UP__IP__Resource__Information__list_encoder, resources), two_resources);
  UP__IP__Resource__Information__list resources_back;
  d = decode_with(UP__IP__Resource__Information__list_decoder, resources_back, two_resources);
  EXPECT_EQ(d.result, OK);
  ASSERT_EQ(resources_back.size_of(), 2);
  // It is enough to compare the second address: it comes out right only when the first element
  // consumed exactly its own octets.
  EXPECT_EQ(text(resources_back[1].ipv6__address()), text(OPTIONAL<OCTETSTRING>(o(V6))));
  // The lists above were encoded with encode_with() and not through a table, so their IEs are
  // added to written() by hand. They go in one by one, because a list is no IE in itself.
  for (const std::string& ie : {std::string("0051000400000001"), std::string("006d000400000005"),
                                std::string("0074000501") + V4, std::string("0074001102") + V6})
    written().push_back(ie);
}

// The coders of single fields work on the bare field, without type and length, so both the input
// and the output here begin with the first octet of the field.
TEST_F(PfcpIes66To131, FieldEntryPoints) {
  EXPECT_EQ(encode_with(Multiplier_value__digits_encoder, INTEGER(-2)), "fffffffffffffffe");
  // Fifteen bits from the top of two octets: the bit below them stays clear.
  EXPECT_EQ(encode_with(Additional__Usage__Reports__Information_no__aur__value_encoder, INTEGER(0x1234)), "2468");
  // An octet string field goes out as it is, with no length octets in front.
  EXPECT_EQ(encode_with(Outer__Header__Creation_teid_encoder, o(TEID)), TEID);
  INTEGER exponent;
  // The exponent's own coder knows its width and sign: fffffffe in 32 bits is -2 and not
  // 4294967294.
  EXPECT_EQ(decode_with(Multiplier_exponent_decoder, exponent, "fffffffe").result, OK);
  EXPECT_EQ(exponent, -2);
  OCTETSTRING address;
  // Called directly, the address decoder reports INCOMPLETE for 4 octets out of 16 and leaves them
  // in the input. Within a UE IP Address the same shortage only makes the field absent and the IE
  // decodes with OK, so the tolerance lies in the IE's decoder and not in that of the field.
  const Decoded short_input = decode_with(UE__IP__Address_ipv6__address_decoder, address, "20010db8");
  EXPECT_EQ(short_input.result, INCOMPLETE);
  EXPECT_EQ(short_input.rest, "20010db8");
}

}  // namespace
