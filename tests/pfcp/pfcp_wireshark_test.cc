// An independent reader of our octets: every IE our encoders write is put into a PFCP Heartbeat
// Request (beside its Recovery Time Stamp) in a UDP datagram to port 8805, all in one capture
// file, and Wireshark's PFCP dissector (tshark) must read each as the IE it claims to be, with
// the field values we put in and no complaint.
#include "pfcp_test_support.hh"
#include "pfcp_wireshark.hh"
#include "zuvoz/pfcp/PFCP_Types_part_1.hh"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace PFCP__Types;
using fixture::octets;
using pfcp_test::encode_with;

namespace {

// Makes the one-bit BITSTRING that the IE constructors take for a flag. The value must be 0 or 1,
// because int2bit raises an error for a number that does not fit the length asked for. Wider
// fields and the spare bits call int2bit directly with their own widths.
BITSTRING bit(int value) { return int2bit(value, 1); }
// Shorthand for an absent optional field. It is a template_sel and not an OPTIONAL, so it converts
// to whichever optional type the constructor wants, but a conditional expression that mixes it
// with a value has to name the OPTIONAL type itself, as the take and v helpers below do.
const template_sel omit = OMIT_VALUE;

// One packet of the capture and what tshark has to print for it. The ie string may hold several
// IEs in a row when it comes from one of the list encoders; they still share a single packet and
// are judged together as one row.
struct WireCase {
  const char* what;
  std::string ie;  // hex
  // The type number as decimal text, compared as a string. A list case names the type once per
  // element, joined by commas, so two SDF Filters are "23,23". The Recovery Time Stamp that goes
  // ahead of it in the packet is not written here, since reads_as_claimed adds it.
  const char* ie_type;
  // The comparison is on exact text, so a value must follow the display format of its field:
  // sdf_filter_id prints as 7, traffic_class as 0x2e, and an octet field such as application_id as
  // bare hex digits. A field that occurs twice in a packet prints both values with a comma, as in
  // "1,2". An empty list leaves just the type and the absence of complaints to be checked.
  std::vector<std::pair<std::string, std::string>> fields;  // tshark field, value as it prints it
};

// tshark reads each case's IE as the IE type it claims, with the field values given and no
// complaint.
void reads_as_claimed(const std::vector<WireCase>& cases) {
  // Filled in the order of the cases, so the row at index i belongs to cases[i]. Nothing else
  // links a row to its case.
  std::vector<std::string> ies;
  // The first two columns are fixed and are read below as values[0] and values[1]. The fields of
  // the cases are appended after them, so anything put in front of these two would shift those
  // indexes.
  std::vector<std::string> columns = {"pfcp.ie_type", "_ws.expert.message"};
  std::map<std::string, size_t> column_of;
  for (const WireCase& c : cases) {
    ies.push_back(c.ie);
    // All cases share one set of columns, because tshark is asked once for the whole table. A
    // field used by several cases gets one column at its first use: in the first test pfcp.cause
    // takes index 2 and pfcp.source_interface index 3, and the later F-TEID cases reuse the column
    // that the first of them made for pfcp.f_teid_flags.v4. A column that a case does not mention
    // is not checked for that case.
    for (const auto& f : c.fields)
      if (!column_of.count(f.first)) {
        // The size is taken before the push_back, which makes it the index the new name is about
        // to get. With the two statements swapped, each lookup would land one column too far.
        column_of[f.first] = columns.size();
        columns.push_back(f.first);
      }
  }
  const std::vector<std::vector<std::string>> rows = pfcp_wireshark::read_with_tshark(ies, columns);
  // This has to be an ASSERT and not an EXPECT: the loop below indexes rows by case number, and
  // with fewer rows it would read past the end. With a packet lost or split, the rows would also
  // no longer line up with their cases.
  ASSERT_EQ(rows.size(), cases.size()) << "tshark read another number of packets than written";
  for (size_t i = 0; i < cases.size(); ++i) {
    const WireCase& c = cases[i];
    const std::vector<std::string>& values = rows[i];
    // Adds the name of the case to each failure reported in this round of the loop. The checks
    // themselves are shared by the whole table and would not tell which case they came from.
    SCOPED_TRACE(c.what);
    // tshark joins the repeated values of a field with commas in packet order, so the case's types
    // follow the 96 of the heartbeat's own IE. A URR ID list of two gives "96,81,81", and the case
    // that encodes a Recovery Time Stamp itself gives "96,96". An IE whose length was written
    // wrong tends to show up here, because the next type would be read from the wrong octet.
    EXPECT_EQ(values[0], std::string("96,") + c.ie_type);  // the Recovery Time Stamp, then ours
    // The expert message column stays empty when the dissector has nothing to remark on. The hex
    // of the IE goes into the failure text so that the octets can be looked at by hand.
    EXPECT_EQ(values[1], "") << "Wireshark complains about " << c.ie;
    // The lookup cannot miss, since the first loop entered the fields of every case. That matters
    // because operator[] on a map would insert a missing name with index 0 and so compare against
    // the IE types without a warning.
    for (const auto& f : c.fields) EXPECT_EQ(values[column_of[f.first]], f.second) << f.first;
  }
}

// Covers types 19 to 27. Many cases hand the encoder flags or lengths that do not agree with the
// optional fields present, and expect tshark to see values that do. So they check the encoder's
// derivation as well as the layout: the SDF Filter case passes its flags as 0 and its flow
// description length as omitted, yet must read as fd 1 and length 10, the size of "permit out".
TEST(PfcpWireshark, ReadsOurIesAsWhatTheyClaim) {
  // Without the program the test is skipped and not failed, so a machine that lacks Wireshark can
  // still run the suite. GTEST_SKIP returns from the test body, which means that none of the
  // encoders below run in that case either.
  if (!pfcp_wireshark::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our octets is not checked";

  // Sixteen octets, which tshark prints in the shortened form 2001:db8::1. The expected values
  // therefore use that form and not the full one.
  const OCTETSTRING ipv6 = octets("20010db8000000000000000000000001");
  // Spare bits of the SDF Filter. Together with its five one-bit flags they make 16 bits, so the
  // fields after them start on an octet boundary.
  const BITSTRING spare11 = int2bit(0, 11);
  // Two filters with different contents, so that each field name occurs once in the packet and
  // prints a single value although there are two IEs. Had both carried a filter ID, the expected
  // text would need both numbers with a comma.
  SDF__Filter__list two_filters;
  // Just the filter ID, with the last of the five flags set to match. The second filter below sets
  // the third and fourth flags, for its SPI and flow label. Unlike in the single SDF Filter case,
  // the flags here already agree with the contents.
  two_filters[0] = SDF__Filter(23, 0, bit(0), bit(0), bit(0), bit(0), bit(1), spare11, omit, omit, omit, omit, omit,
                               INTEGER(5));
  two_filters[1] = SDF__Filter(23, 0, bit(0), bit(0), bit(1), bit(1), bit(0), spare11, omit, omit, omit,
                               octets("01020304"), octets("0a0b0c"), omit);

  // The F-TEID cases show how its flags are settled. With an IPv4 address and all flags given as
  // 0, V4 reads as 1; with both address flags given as 1 and no IPv4 address, V4 reads as 0. The
  // case that asks to choose is different: it has no address, and V4 must still read as 1. There
  // two flags are given as 1 but three are expected, because the choose ID 05 brings its own.
  // Network Instance starts with 08, the length of the label "internet", which the dissector does
  // not print.
  const std::vector<WireCase> cases = {
      {"Cause", encode_with(Cause_encoder, Cause(19, 0, octets("40"))), "19", {{"pfcp.cause", "64"}}},
      {"Source Interface",
       encode_with(Source__Interface_encoder, Source__Interface(20, 0, 3, int2bit(0, 4))),
       "20",
       {{"pfcp.source_interface", "3"}}},
      {"F-TEID with TEID and IPv4",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(0), bit(0), bit(0), bit(0), int2bit(0, 4), octets("11223344"),
                                            octets("7f000001"), omit, omit)),
       "21",
       {{"pfcp.f_teid_flags.v4", "1"}, {"pfcp.f_teid.teid", "0x11223344"}, {"pfcp.f_teid.ipv4_addr", "127.0.0.1"}}},
      {"F-TEID with both addresses",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(1), bit(1), bit(0), bit(0), int2bit(0, 4), octets("00000001"),
                                            octets("0a000001"), ipv6, omit)),
       "21",
       {{"pfcp.f_teid.ipv4_addr", "10.0.0.1"}, {"pfcp.f_teid.ipv6_addr", "2001:db8::1"}}},
      {"F-TEID asking to choose",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(1), bit(0), bit(1), bit(0), int2bit(0, 4), omit, omit, omit,
                                            octets("05"))),
       "21",
       {{"pfcp.f_teid_flags.v4", "1"}, {"pfcp.f_teid_flags.ch", "1"}, {"pfcp.f_teid_flags.ch_id", "1"},
        {"pfcp.f_teid.choose_id", "05"}}},
      {"F-TEID with a flag whose address is absent",
       encode_with(F__TEID_encoder, F__TEID(21, 0, bit(1), bit(1), bit(0), bit(0), int2bit(0, 4), octets("00000001"),
                                            omit, ipv6, omit)),
       "21",
       {{"pfcp.f_teid_flags.v4", "0"}, {"pfcp.f_teid.ipv6_addr", "2001:db8::1"}}},
      {"Network Instance",
       encode_with(Network__Instance_encoder, Network__Instance(22, 0, octets("08696e7465726e6574"))),
       "22",
       {{"pfcp.network_instance", "internet"}}},
      {"SDF Filter",
       encode_with(SDF__Filter_encoder, SDF__Filter(23, 0, bit(0), bit(0), bit(0), bit(0), bit(0), spare11, omit,
                                                    octets("7065726d6974206f7574"), octets("2efc"), omit, omit,
                                                    INTEGER(7))),
       "23",
       {{"pfcp.sdf_filter.fd", "1"},
        {"pfcp.flow_desc_len", "10"},
        {"pfcp.flow_desc", "permit out"},
        {"pfcp.traffic_class", "0x2e"},
        {"pfcp.sdf_filter_id", "7"}}},
      {"SDF Filter list", encode_with(SDF__Filter__list_encoder, two_filters), "23,23",
       {{"pfcp.sdf_filter_id", "5"}, {"pfcp.spi", "0x01020304"}, {"pfcp.flow_label", "0x0a0b0c"}}},
      {"Application ID", encode_with(Application__ID_encoder, Application__ID(24, 0, octets("abcd"))), "24",
       {{"pfcp.application_id", "abcd"}}},
      {"Gate Status", encode_with(Gate__Status_encoder, Gate__Status(25, 0, 1, 0, int2bit(0, 4))), "25",
       {{"pfcp.gate_status.dlgate", "1"}, {"pfcp.gate_status.ulgate", "0"}}},
      {"MBR", encode_with(MBR_encoder, MBR(26, 0, octets("0000000001"), octets("00000003e8"))), "26",
       {{"pfcp.ul_mbr", "1"}, {"pfcp.dl_mbr", "1000"}}},
      {"GBR", encode_with(GBR_encoder, GBR(27, 0, octets("0000000002"), octets("00000007d0"))), "27",
       {{"pfcp.ul_gbr", "2"}, {"pfcp.dl_gbr", "2000"}}},
  };

  // All the encoding has happened by now, while the table was built, so an encoder that raises an
  // error stops the test before tshark is started.
  reads_as_claimed(cases);
}

// The IEs of types 28 to 65: each with its flags set and clear, F-SEID with each address and
// both, Node ID with each of its three address types.
TEST(PfcpWireshark, ReadsIes28To65AsWhatTheyClaim) {
  if (!pfcp_wireshark::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our octets is not checked";

  // The F-SEID cases expect these back as 0x0102030405060708 and 192.168.0.1. Each octet of the
  // SEID is different, so a change in octet order would show.
  const OCTETSTRING seid = octets("0102030405060708"), ipv4 = octets("c0a80001");
  const OCTETSTRING ipv6 = octets("20010db8000000000000000000000001");
  // Takes the flags apart from the volumes so that a case can make them disagree. vol(0, 0, 0,
  // ...) with three volumes must read as tovol 1, and vol(1, 1, 1, omit, omit, omit) as tovol 0:
  // what is present decides, not the flag passed in. The uplink case passes 18446744073709551615
  // as a string because that number, 2^64 - 1, does not fit an int; it fills all eight octets of
  // the field.
  auto vol = [](int to, int ul, int dl, const OPTIONAL<INTEGER>& a, const OPTIONAL<INTEGER>& b,
                const OPTIONAL<INTEGER>& c) {
    return Volume__Threshold(31, 0, bit(to), bit(ul), bit(dl), int2bit(0, 5), a, b, c);
  };
  // Both flags are fixed at 0, so the V4 and V6 that tshark reads come from the addresses present.
  // The case with both flags set and just an IPv4 address cannot go through this helper and is
  // written out in the table; it must read as V4 1 and V6 0.
  auto fseid = [&](const OPTIONAL<OCTETSTRING>& a4, const OPTIONAL<OCTETSTRING>& a6) {
    return encode_with(F__SEID_encoder, F__SEID(57, 0, bit(0), bit(0), int2bit(0, 6), seid, a4, a6));
  };
  // The table passes ppi as the opposite of what it expects: ddsi(0, ...) with a value must read
  // as 1, and ddsi(1, omit, omit) as 0. The value takes 6 bits and the spare 2, which together
  // fill one octet, so a case has to give both or omit both.
  auto ddsi = [](int ppi, const OPTIONAL<BITSTRING>& value, const OPTIONAL<BITSTRING>& spare) {
    return encode_with(Downlink__Data__Service__Information_encoder,
                       Downlink__Data__Service__Information(45, 0, bit(ppi), int2bit(0, 7), value, spare));
  };
  // Here the caller states the address type and the value has to suit it: 0 for IPv4, 1 for IPv6,
  // 2 for an FQDN. The FQDN is given as length-prefixed labels, 03 upf 04 exmp 03 org, and is
  // printed with dots as upf.exmp.org.
  auto node = [](int type, const char* value) {
    return encode_with(Node__ID_encoder, Node__ID(60, 0, type, int2bit(0, 4), octets(value)));
  };
  // The alternative selects the member of the address union: 0 is IPv4, 1 is IPv6, 2 is the node
  // value. The node ID type and the number of CSIDs are both passed as 0, so the encoder has to
  // work them out from the union and the list. Two CSIDs, 0001 and 0203, must read as type 0,
  // num_csid 2 and "1,515", as 0x0203 is 515.
  auto fqcsid = [](int alternative, const char* address, std::vector<const char*> csids) {
    // Starts with no member chosen; assigning through an accessor chooses it. The alternative must
    // be 0, 1 or 2, since with any other number the union would stay unbound and could not be
    // encoded.
    FQ__CSID_node__address a;
    if (alternative == 0) a.ipv4() = octets(address);
    if (alternative == 1) a.ipv6() = octets(address);
    if (alternative == 2) a.addr() = octets(address);
    // NULL_VALUE makes the list empty but bound. The case without CSIDs never assigns an element,
    // and a list that was merely default-constructed would count as unbound there, not as holding
    // zero elements.
    PreGenRecordOf::PREGEN__RECORD__OF__OCTETSTRING list(NULL_VALUE);
    for (size_t i = 0; i < csids.size(); ++i) list[(int)i] = octets(csids[i]);
    return encode_with(FQ__CSID_encoder, FQ__CSID(65, 0, 0, 0, a, list));
  };
  const OCTETSTRING flow = octets("7065726d6974206f7574"), url = octets("687474703a2f2f61"),
                    domain = octets("6578616d706c652e6f7267"), custom = octets("2a");
  // Each switch decides whether one of the four contents is present. The flags stay 0 and each
  // content is preceded by an omitted length, so what tshark reads shows what the encoder derived:
  // pfd(0, 1, 0, 0) must give fd 0, url 1 and url_len 8. The four flags and 12 spare bits make two
  // octets.
  auto pfd = [&](int fd, int u, int dn, int cp) {
    // Both branches name OPTIONAL<OCTETSTRING> because a conditional expression needs one common
    // type, and an OCTETSTRING and omit have none of their own.
    auto take = [](int on, const OCTETSTRING& v) { return on ? OPTIONAL<OCTETSTRING>(v) : OPTIONAL<OCTETSTRING>(omit); };
    return encode_with(PFD__Contents_encoder,
                       PFD__Contents(61, 0, bit(0), bit(0), bit(0), bit(0), int2bit(0, 12), omit, take(fd, flow), omit,
                                     take(u, url), omit, take(dn, domain), omit, take(cp, custom)));
  };

  // Lengths passed as 0 are worked out here too: Redirect Information must read as 8 and
  // Forwarding Policy as 3. Flags that announce no optional field, as in Report Type or Apply
  // Action, come back as they were given. UP Function Features sets the lowest bit of its first
  // octet and the highest bit of its second, so swapped octets or a reversed bit order would name
  // other features. Monitoring Time has no field value to compare, so just its type and the lack
  // of complaints count.
  const std::vector<WireCase> cases = {
      {"QER Correlation ID", encode_with(QER__Correlation__ID_encoder, QER__Correlation__ID(28, 0, octets("00000102"))),
       "28", {{"pfcp.qer_correlation_id", "258"}}},
      {"Precedence", encode_with(Precedence_encoder, Precedence(29, 0, 255)), "29", {{"pfcp.precedence", "255"}}},
      {"Transport Level Marking",
       encode_with(DL__Transport__Level__Marking_encoder, DL__Transport__Level__Marking(30, 0, octets("b8fc"))), "30",
       {{"pfcp.traffic_class", "0xb8"}, {"pfcp.traffic_mask", "0xfc"}}},
      {"Volume Threshold with all three volumes",
       encode_with(Volume__Threshold_encoder, vol(0, 0, 0, INTEGER(1000), INTEGER(2000), INTEGER(3000))), "31",
       {{"pfcp.volume_threshold_flags.tovol", "1"},
        {"pfcp.volume_threshold.tovol", "1000"},
        {"pfcp.volume_threshold.ulvol", "2000"},
        {"pfcp.volume_threshold.dlvol", "3000"}}},
      {"Volume Threshold with its flags set and no volume",
       encode_with(Volume__Threshold_encoder, vol(1, 1, 1, omit, omit, omit)), "31",
       {{"pfcp.volume_threshold_flags.tovol", "0"}}},
      {"Volume Threshold with the uplink volume only",
       encode_with(Volume__Threshold_encoder, vol(0, 0, 0, omit, INTEGER("18446744073709551615"), omit)), "31",
       {{"pfcp.volume_threshold.ulvol", "18446744073709551615"}}},
      {"Time Threshold", encode_with(Time__Threshold_encoder, Time__Threshold(32, 0, 60)), "32",
       {{"pfcp.time_threshold", "60"}}},
      {"Monitoring Time", encode_with(Monitoring__Time_encoder, Monitoring__Time(33, 0, octets("83aa7e80"))), "33",
       {}},
      {"Subsequent Volume Threshold",
       encode_with(Subsequent__Volume__Threshold_encoder,
                   Subsequent__Volume__Threshold(34, 0, bit(0), bit(0), bit(0), int2bit(0, 5), omit, omit, INTEGER(7))),
       "34", {{"pfcp.subseq_volume_threshold.dlvol", "7"}}},
      {"Subsequent Time Threshold",
       encode_with(Subsequent__Time__Threshold_encoder, Subsequent__Time__Threshold(35, 0, 120)), "35",
       {{"pfcp.subsequent_time_threshold", "120"}}},
      {"Inactivity Detection Time",
       encode_with(Inactivity__Detection__Time_encoder, Inactivity__Detection__Time(36, 0, 300)), "36",
       {{"pfcp.inactivity_detection_time", "300"}}},
      {"Reporting Triggers",
       encode_with(Reporting__Triggers_encoder,
                   Reporting__Triggers(37, 0, bit(1), bit(0), bit(0), bit(0), bit(0), bit(0), bit(0), bit(1), bit(0),
                                       bit(0), bit(1), int2bit(0, 5))),
       "37",
       {{"pfcp.reporting_triggers_flags.perio", "1"},
        {"pfcp.reporting_triggers_flags.liusa", "1"},
        {"pfcp.reporting_triggers_flags.envcl", "1"},
        {"pfcp.reporting_triggers_flags.volqu", "0"}}},
      {"Redirect Information",
       encode_with(Redirect__Information_encoder, Redirect__Information(38, 0, 2, int2bit(0, 4), 0, url)), "38",
       {{"pfcp.redirect_address_type", "2"},
        {"pfcp.redirect_server_addr_len", "8"},
        {"pfcp.redirect_server_address", "http://a"}}},
      {"Report Type",
       encode_with(Report__Type_encoder, Report__Type(39, 0, bit(1), bit(0), bit(0), bit(1), int2bit(0, 4))), "39",
       {{"pfcp.report_type.dldr", "1"}, {"pfcp.report_type.usar", "0"}, {"pfcp.report_type.upir", "1"}}},
      {"Offending IE", encode_with(Offending__IE_encoder, Offending__IE(40, 0, 60)), "40", {{"pfcp.offending_ie", "60"}}},
      {"Forwarding Policy", encode_with(Forwarding__Policy_encoder, Forwarding__Policy(41, 0, 0, octets("706f6c"))), "41",
       {{"pfcp.forwarding_policy_id_len", "3"}, {"pfcp.forwarding_policy_id", "706f6c"}}},
      {"Destination Interface",
       encode_with(Destination__Interface_encoder, Destination__Interface(42, 0, 1, int2bit(0, 4))), "42",
       {{"pfcp.dst_interface", "1"}}},
      {"UP Function Features",
       encode_with(UP__Function__Features_encoder, UP__Function__Features(43, 0, int2bit(0x01, 8), int2bit(0x80, 8))),
       "43", {{"pfcp.up_function_features.bucp", "1"}, {"pfcp.up_function_features.epfar", "1"}}},
      {"Apply Action",
       encode_with(Apply__Action_encoder,
                   Apply__Action(44, 0, bit(0), bit(1), bit(0), bit(1), bit(0), int2bit(0, 3))),
       "44",
       {{"pfcp.apply_action.forw", "1"}, {"pfcp.apply_action.nocp", "1"}, {"pfcp.apply_action.drop", "0"}}},
      {"Downlink Data Service Information with a paging policy indication", ddsi(0, int2bit(5, 6), int2bit(0, 2)),
       "45", {{"pfcp.dl_data_service_inf.ppi", "1"}, {"pfcp.ppi", "5"}}},
      {"Downlink Data Service Information without", ddsi(1, omit, omit), "45",
       {{"pfcp.dl_data_service_inf.ppi", "0"}}},
      {"Downlink Data Notification Delay",
       encode_with(Downlink__Data__Notification__Delay_encoder, Downlink__Data__Notification__Delay(46, 0, 2)), "46",
       {{"pfcp.dl_data_notification_delay", "2"}}},
      {"DL Buffering Duration",
       encode_with(DL__Buffering__Duration_encoder, DL__Buffering__Duration(47, 0, int2bit(5, 5), int2bit(1, 3))),
       "47", {{"pfcp.timer_value", "5"}, {"pfcp.timer_unit", "1"}}},
      {"DL Buffering Suggested Packet Count",
       encode_with(DL__Buffering__Suggested__Packet__Count_encoder,
                   DL__Buffering__Suggested__Packet__Count(48, 0, octets("0010"))),
       "48", {{"pfcp.packet_count", "16"}}},
      {"PFCPSMReq-Flags",
       encode_with(PFCPSMReq__Flags_encoder, PFCPSMReq__Flags(49, 0, bit(1), bit(0), bit(1), int2bit(0, 5))), "49",
       {{"pfcp.smreq_flags.drobu", "1"}, {"pfcp.smreq_flags.sndem", "0"}, {"pfcp.smreq_flags.qaurr", "1"}}},
      {"PFCPSRRsp-Flags", encode_with(PFCPSMRsp__Flags_encoder, PFCPSMRsp__Flags(50, 0, bit(1), int2bit(0, 7))), "50",
       {{"pfcp.srrsp_flags.drobu", "1"}}},
      {"Sequence Number", encode_with(Sequence__Number_encoder, Sequence__Number(52, 0, 513)), "52",
       {{"pfcp.sequence_number", "513"}}},
      {"Metric", encode_with(Metric_encoder, Metric(53, 0, octets("32"))), "53", {{"pfcp.metric", "50"}}},
      {"Timer", encode_with(Timer__IE_encoder, Timer__IE(55, 0, int2bit(3, 5), int2bit(1, 3))), "55",
       {{"pfcp.timer_value", "3"}, {"pfcp.timer_unit", "1"}}},
      {"PDR ID", encode_with(PDR__ID_encoder, PDR__ID(56, 0, octets("0102"))), "56", {{"pfcp.pdr_id", "258"}}},
      {"F-SEID with IPv4", fseid(ipv4, omit), "57",
       {{"pfcp.f_seid_flags.v4", "1"}, {"pfcp.f_seid_flags.v6", "0"}, {"pfcp.seid", "0x0102030405060708"},
        {"pfcp.f_seid.ipv4", "192.168.0.1"}}},
      {"F-SEID with IPv6", fseid(omit, ipv6), "57",
       {{"pfcp.f_seid_flags.v4", "0"}, {"pfcp.f_seid_flags.v6", "1"}, {"pfcp.f_seid.ipv6", "2001:db8::1"}}},
      {"F-SEID with both", fseid(ipv4, ipv6), "57",
       {{"pfcp.f_seid.ipv4", "192.168.0.1"}, {"pfcp.f_seid.ipv6", "2001:db8::1"}}},
      {"F-SEID with v6 set and an IPv4 address only",
       encode_with(F__SEID_encoder, F__SEID(57, 0, bit(1), bit(1), int2bit(0, 6), seid, ipv4, omit)), "57",
       {{"pfcp.f_seid_flags.v4", "1"}, {"pfcp.f_seid_flags.v6", "0"}, {"pfcp.f_seid.ipv4", "192.168.0.1"}}},
      {"Node ID with an IPv4 address", node(0, "7f000002"), "60",
       {{"pfcp.node_id_type", "0"}, {"pfcp.node_id_ipv4", "127.0.0.2"}}},
      {"Node ID with an IPv6 address", node(1, "20010db8000000000000000000000001"), "60",
       {{"pfcp.node_id_type", "1"}, {"pfcp.node_id_ipv6", "2001:db8::1"}}},
      {"Node ID with an FQDN", node(2, "037570660465786d70036f7267"), "60",
       {{"pfcp.node_id_type", "2"}, {"pfcp.node_id_fqdn", "upf.exmp.org"}}},
      {"PFD contents with all four", pfd(1, 1, 1, 1), "61",
       {{"pfcp.pfd_contents_flags.fd", "1"},
        {"pfcp.flow_desc", "permit out"},
        {"pfcp.url", "http://a"},
        {"pfcp.dn", "example.org"},
        {"pfcp.cp_len", "1"}}},
      {"PFD contents with a URL only", pfd(0, 1, 0, 0), "61",
       {{"pfcp.pfd_contents_flags.fd", "0"}, {"pfcp.pfd_contents_flags.url", "1"}, {"pfcp.url_len", "8"}}},
      {"Measurement Method",
       encode_with(Measurement__Method_encoder, Measurement__Method(62, 0, bit(1), bit(1), bit(0), int2bit(0, 5))),
       "62",
       {{"pfcp.measurement_method_flags.durat", "1"},
        {"pfcp.measurement_method_flags.volume", "1"},
        {"pfcp.measurement_method_flags.event", "0"}}},
      {"Usage Report Trigger",
       encode_with(Usage__Report__Trigger_encoder,
                   Usage__Report__Trigger(63, 0, bit(0), bit(1), bit(0), bit(0), bit(1), bit(0), bit(0), bit(1), bit(0),
                                          bit(0), bit(0), bit(1), bit(0), bit(1), int2bit(0, 2))),
       "63",
       {{"pfcp.usage_report_trigger_flags.volth", "1"},
        {"pfcp.usage_report_trigger_flags.start", "1"},
        {"pfcp.usage_report_trigger.immer", "1"},
        {"pfcp.usage_report_trigger.term", "1"},
        {"pfcp.usage_report_trigger_flags.envcl", "1"},
        {"pfcp.usage_report_trigger_flags.perio", "0"}}},
      {"Measurement Period", encode_with(Measurement__Period_encoder, Measurement__Period(64, 0, 60)), "64",
       {{"pfcp.measurement_period", "60"}}},
      {"FQ-CSID with an IPv4 node", fqcsid(0, "0a000001", {"0001", "0203"}), "65",
       {{"pfcp.fq_csid_node_id_type", "0"}, {"pfcp.num_csid", "2"}, {"pfcp.q_csid_node_id.ipv4", "10.0.0.1"},
        {"pfcp.csid", "1,515"}}},
      {"FQ-CSID with an IPv6 node", fqcsid(1, "20010db8000000000000000000000001", {"0102"}), "65",
       {{"pfcp.fq_csid_node_id_type", "1"}, {"pfcp.q_csid_node_id.ipv6", "2001:db8::1"}, {"pfcp.csid", "258"}}},
      {"FQ-CSID with a node value", fqcsid(2, "00f11001", {}), "65",
       {{"pfcp.fq_csid_node_id_type", "2"}, {"pfcp.num_csid", "0"}, {"pfcp.q_csid_node_id.int", "1"}}},
  };
  reads_as_claimed(cases);
}

// The IEs of types 66 to 131: each with its flags set and clear, Outer Header Creation in each
// description, UE IP Address with each address and both, as source and as destination.
TEST(PfcpWireshark, ReadsIes66To131AsWhatTheyClaim) {
  if (!pfcp_wireshark::tshark_available())
    GTEST_SKIP() << "tshark is not on PATH: Wireshark's reading of our octets is not checked";

  const OCTETSTRING v4 = octets("0a000001"), v6 = octets("20010db8000000000000000000000001");
  // The port 0868 is 2152 in decimal, which is how the Outer Header Creation cases expect it. The
  // TEID is printed in hex as 0xa1b2c3d4.
  const OCTETSTRING teid = octets("a1b2c3d4"), port = octets("0868");
  // Each switch decides whether a volume is present, while the flags are passed as 0 throughout.
  // vm(0, 0, 1) must therefore read as tovol 0 and dlvol 1, with the 600 taken as the downlink
  // volume and not as the total. The three numbers differ so that a volume in the wrong place
  // would be noticed.
  auto vm = [](int to, int ul, int dl) {
    auto v = [](int on, int n) { return on ? OPTIONAL<INTEGER>(INTEGER(n)) : OPTIONAL<INTEGER>(omit); };
    return Volume__Measurement(66, 0, bit(0), bit(0), bit(0), int2bit(0, 5), v(to, 1000), v(ul, 400), v(dl, 600));
  };
  // The table passes description as 0 each time and leaves it to the encoder to find it from the
  // fields present. tshark prints it together with the octet that follows as one 16-bit number, so
  // a 1 in the first octet reads as 256. TEID with IPv4 gives 256, with IPv6 512, with both 768; a
  // port instead of the TEID gives 1024 or 2048, and an address alone 4096 or 8192.
  auto ohc = [](int description, const OPTIONAL<OCTETSTRING>& t, const OPTIONAL<OCTETSTRING>& a4,
                const OPTIONAL<OCTETSTRING>& a6, const OPTIONAL<OCTETSTRING>& p) {
    return encode_with(Outer__Header__Creation_encoder,
                       Outer__Header__Creation(84, 0, int2bit(description, 8), int2bit(0, 8), t, a4, a6, p));
  };
  // The address flags are passed as 0 and follow from the addresses, but sd has to be passed as
  // wanted: no field's presence tells source from destination. The cases expect sd back unchanged,
  // 0 for source and 1 for destination.
  auto ue = [](int sd, const OPTIONAL<OCTETSTRING>& a4, const OPTIONAL<OCTETSTRING>& a6) {
    return encode_with(UE__IP__Address_encoder,
                       UE__IP__Address(93, 0, bit(0), bit(0), bit(sd), int2bit(0, 5), a4, a6));
  };
  // Returns the value and not its octets, unlike ohc and ue, because it is used both on its own
  // and as an element of the list below. The address flags and the flag for the network instance
  // are passed as 0 and must read as 1 when their field is present. teidri is a number given by
  // the caller, so it has to go with the range: 0 where the range is omitted, 2 where it is 10.
  auto upiri = [&](int teidri, const OPTIONAL<OCTETSTRING>& range, const OPTIONAL<OCTETSTRING>& a4,
                   const OPTIONAL<OCTETSTRING>& a6, const OPTIONAL<OCTETSTRING>& instance) {
    return UP__IP__Resource__Information(116, 0, bit(0), bit(0), teidri, bit(0), int2bit(0, 2), range, a4, a6,
                                         instance);
  };
  // One element has the IPv4 address and the other the IPv6 address. Both IEs are of type 116, but
  // each address field occurs once in the packet, so the expected values need no comma.
  UP__IP__Resource__Information__list resources;
  resources[0] = upiri(0, omit, v4, omit, omit);
  resources[1] = upiri(0, omit, omit, v6, omit);
  // These two elements fill the same field, so the case expects "1,2". That also checks that the
  // list encoder keeps the order of the elements.
  URR__ID__list urrs;
  urrs[0] = URR__ID(81, 0, 1);
  urrs[1] = URR__ID(81, 0, 2);
  // A list with one element must be written exactly as a single IE, with the type 109 occurring
  // once.
  QER__ID__list qers;
  qers[0] = QER__ID(109, 0, 5);

  // Dropped DL Traffic Threshold is tried both ways: a count of 5 with its flag given as 0 must
  // read as 1, and no count with the flag given as 1 must read as 0. Packet Rate and DL Flow Level
  // Marking likewise pass their flags as 0 and expect 1. In Failed Rule ID the type given decides
  // how the octets are read: type 0 takes two octets as a PDR ID, type 1 takes four as a FAR ID.
  // The cases with an empty field list, such as the time stamps, check just type and complaints.
  const std::vector<WireCase> cases = {
      {"Volume Measurement with all three volumes", encode_with(Volume__Measurement_encoder, vm(1, 1, 1)), "66",
       {{"pfcp.volume_measurement_flags.tovol", "1"},
        {"pfcp.volume_measurement.tovol", "1000"},
        {"pfcp.volume_measurement.ulvol", "400"},
        {"pfcp.volume_measurement.dlvol", "600"}}},
      {"Volume Measurement with the downlink volume", encode_with(Volume__Measurement_encoder, vm(0, 0, 1)), "66",
       {{"pfcp.volume_measurement_flags.tovol", "0"}, {"pfcp.volume_measurement_flags.dlvol", "1"},
        {"pfcp.volume_measurement.dlvol", "600"}}},
      {"Duration Measurement", encode_with(Duration__Measurement_encoder, Duration__Measurement(67, 0, 42)), "67",
       {{"pfcp.duration_measurement", "42"}}},
      {"Time of First Packet",
       encode_with(Time__of__First__Packet_encoder, Time__of__First__Packet(69, 0, octets("e0000000"))), "69", {}},
      {"Time of Last Packet",
       encode_with(Time__of__Last__Packet_encoder, Time__of__Last__Packet(70, 0, octets("e0000001"))), "70", {}},
      {"Quota Holding Time", encode_with(Quota__Holding__Time_encoder, Quota__Holding__Time(71, 0, 60)), "71",
       {{"pfcp.quota_holding_time", "60"}}},
      {"Dropped DL Traffic Threshold",
       encode_with(Dropped__DL__Traffic__Threshold_encoder,
                   Dropped__DL__Traffic__Threshold(72, 0, bit(0), int2bit(0, 7), INTEGER(5))),
       "72", {{"pfcp.dropped_dl_traffic_threshold.dlpa_flg", "1"}, {"pfcp.downlink_packets", "5"}}},
      {"Dropped DL Traffic Threshold without a count",
       encode_with(Dropped__DL__Traffic__Threshold_encoder,
                   Dropped__DL__Traffic__Threshold(72, 0, bit(1), int2bit(0, 7), omit)),
       "72", {{"pfcp.dropped_dl_traffic_threshold.dlpa_flg", "0"}}},
      {"Volume Quota",
       encode_with(Volume__Quota_encoder,
                   Volume__Quota(73, 0, bit(0), bit(0), bit(0), int2bit(0, 5), INTEGER(7), omit, omit)),
       "73", {{"pfcp.volume_quota_flags.tovol", "1"}, {"pfcp.volume_quota.tovol", "7"}}},
      {"Time Quota", encode_with(Time__Quota_encoder, Time__Quota(74, 0, 3600)), "74", {{"pfcp.time_quota", "3600"}}},
      {"Start Time", encode_with(Start__Time_encoder, Start__Time(75, 0, octets("e0000000"))), "75", {}},
      {"End Time", encode_with(End__Time_encoder, End__Time(76, 0, octets("e0000e10"))), "76", {}},
      {"URR ID", encode_with(URR__ID_encoder, URR__ID(81, 0, 1)), "81", {{"pfcp.urr_id", "1"}}},
      {"URR ID list", encode_with(URR__ID__list_encoder, urrs), "81,81", {{"pfcp.urr_id", "1,2"}}},
      {"Linked URR ID", encode_with(Linked__URR__ID_encoder, Linked__URR__ID(82, 0, 3)), "82", {{"pfcp.urr_id", "3"}}},
      {"Outer Header Creation GTP-U/UDP/IPv4", ohc(0, teid, v4, omit, omit), "84",
       {{"pfcp.outer_hdr_desc", "256"},
        {"pfcp.outer_hdr_creation.teid", "0xa1b2c3d4"},
        {"pfcp.outer_hdr_creation.ipv4", "10.0.0.1"}}},
      {"Outer Header Creation GTP-U/UDP/IPv6", ohc(0, teid, omit, v6, omit), "84",
       {{"pfcp.outer_hdr_desc", "512"}, {"pfcp.outer_hdr_creation.ipv6", "2001:db8::1"}}},
      {"Outer Header Creation GTP-U/UDP/IPv4 and IPv6", ohc(0, teid, v4, v6, omit), "84",
       {{"pfcp.outer_hdr_desc", "768"},
        {"pfcp.outer_hdr_creation.ipv4", "10.0.0.1"},
        {"pfcp.outer_hdr_creation.ipv6", "2001:db8::1"}}},
      {"Outer Header Creation UDP/IPv4", ohc(0, omit, v4, omit, port), "84",
       {{"pfcp.outer_hdr_desc", "1024"}, {"pfcp.outer_hdr_creation.port", "2152"}}},
      {"Outer Header Creation UDP/IPv6", ohc(0, omit, omit, v6, port), "84",
       {{"pfcp.outer_hdr_desc", "2048"}, {"pfcp.outer_hdr_creation.ipv6", "2001:db8::1"},
        {"pfcp.outer_hdr_creation.port", "2152"}}},
      {"Outer Header Creation IPv4", ohc(0, omit, v4, omit, omit), "84",
       {{"pfcp.outer_hdr_desc", "4096"}, {"pfcp.outer_hdr_creation.ipv4", "10.0.0.1"}}},
      {"Outer Header Creation IPv6", ohc(0, omit, omit, v6, omit), "84",
       {{"pfcp.outer_hdr_desc", "8192"}, {"pfcp.outer_hdr_creation.ipv6", "2001:db8::1"}}},
      {"BAR ID", encode_with(BAR__ID_encoder, BAR__ID(88, 0, octets("05"))), "88", {{"pfcp.bar_id", "5"}}},
      {"CP Function Features", encode_with(CP__Function__Features_encoder, CP__Function__Features(89, 0, octets("01"))),
       "89", {{"pfcp.cp_function_features.load", "1"}, {"pfcp.cp_function_features.ovrl", "0"}}},
      {"Usage Information",
       encode_with(Usage__Information_encoder, Usage__Information(90, 0, bit(1), bit(0), bit(1), bit(0), int2bit(0, 4))),
       "90", {{"pfcp.usage_information.bef", "1"}, {"pfcp.usage_information.aft", "0"},
              {"pfcp.usage_information.uae", "1"}, {"pfcp.usage_information.ube", "0"}}},
      {"Application Instance ID",
       encode_with(Application__Instance__ID_encoder, Application__Instance__ID(91, 0, octets("616263"))), "91", {}},
      {"Flow Information",
       encode_with(Flow__Information_encoder, Flow__Information(92, 0, 2, int2bit(0, 5), 0, octets("7065726d6974"))),
       "92", {{"pfcp.flow_dir", "2"}, {"pfcp.flow_desc_len", "6"}, {"pfcp.flow_desc", "permit"}}},
      {"UE IP Address IPv4, source", ue(0, v4, omit), "93",
       {{"pfcp.ue_ip_address_flag.v4", "1"}, {"pfcp.ue_ip_address_flag.v6", "0"},
        {"pfcp.ue_ip_address_flag.sd", "0"}, {"pfcp.ue_ip_addr_ipv4", "10.0.0.1"}}},
      {"UE IP Address IPv4, destination", ue(1, v4, omit), "93",
       {{"pfcp.ue_ip_address_flag.sd", "1"}, {"pfcp.ue_ip_addr_ipv4", "10.0.0.1"}}},
      {"UE IP Address IPv6, source", ue(0, omit, v6), "93",
       {{"pfcp.ue_ip_address_flag.v4", "0"}, {"pfcp.ue_ip_address_flag.v6", "1"},
        {"pfcp.ue_ip_address_flag.sd", "0"}, {"pfcp.ue_ip_addr_ipv6", "2001:db8::1"}}},
      {"UE IP Address IPv6, destination", ue(1, omit, v6), "93",
       {{"pfcp.ue_ip_address_flag.sd", "1"}, {"pfcp.ue_ip_addr_ipv6", "2001:db8::1"}}},
      {"UE IP Address both, source", ue(0, v4, v6), "93",
       {{"pfcp.ue_ip_address_flag.sd", "0"}, {"pfcp.ue_ip_addr_ipv4", "10.0.0.1"},
        {"pfcp.ue_ip_addr_ipv6", "2001:db8::1"}}},
      {"UE IP Address both, destination", ue(1, v4, v6), "93",
       {{"pfcp.ue_ip_address_flag.sd", "1"}, {"pfcp.ue_ip_addr_ipv4", "10.0.0.1"},
        {"pfcp.ue_ip_addr_ipv6", "2001:db8::1"}}},
      {"Packet Rate",
       encode_with(Packet__Rate_encoder, Packet__Rate(94, 0, bit(0), bit(0), int2bit(0, 6), int2bit(1, 3),
                                                      int2bit(0, 5), INTEGER(100), int2bit(2, 3), int2bit(0, 5),
                                                      INTEGER(200))),
       "94", {{"pfcp.packet_rate.ulpr", "1"}, {"pfcp.packet_rate.dlpr", "1"}, {"pfcp.ul_time_unit", "1"},
              {"pfcp.max_ul_pr", "100"}, {"pfcp.dl_time_unit", "2"}, {"pfcp.max_dl_pr", "200"}}},
      {"Outer Header Removal", encode_with(Outer__Header__Removal_encoder, Outer__Header__Removal(95, 0, 0)), "95", {}},
      {"Recovery Time Stamp", encode_with(Recovery__Time__Stamp_encoder, Recovery__Time__Stamp(96, 0, 258)), "96",
       {}},
      {"DL Flow Level Marking",
       encode_with(DL__Flow__Level__Marking_encoder, DL__Flow__Level__Marking(97, 0, bit(0), bit(0), int2bit(0, 6),
                                                                            octets("b8fc"), octets("1234"))),
       "97", {{"pfcp.dl_flow_level_marking.ttc", "1"}, {"pfcp.dl_flow_level_marking.sci", "1"},
              {"pfcp.traffic_class", "0xb8"}}},
      {"Header Enrichment",
       encode_with(Header__Enrichment_encoder,
                   Header__Enrichment(98, 0, 0, int2bit(0, 3), 0, octets("78616263"), 0, octets("31323334"))),
       "98", {{"pfcp.header_type", "0"}, {"pfcp.hf_len", "4"}, {"pfcp.hf_name", "78616263"}, {"pfcp.hf_val_len", "4"},
              {"pfcp.hf_val", "31323334"}}},
      {"Measurement Information",
       encode_with(Measurement__Information_encoder,
                   Measurement__Information(100, 0, bit(0), bit(1), bit(1), int2bit(0, 5))),
       "100", {{"pfcp.measurement_info.inam", "1"}, {"pfcp.measurement_info.radi", "1"}}},
      {"Node Report Type", encode_with(Node__Report__Type_encoder, Node__Report__Type(101, 0, bit(1), int2bit(0, 7))),
       "101", {{"pfcp.node_report_type.upfr", "1"}}},
      {"Remote GTP-U Peer with both addresses",
       encode_with(Remote__GTP__U__Peer_encoder, Remote__GTP__U__Peer(103, 0, bit(0), bit(0), int2bit(0, 6), v4, v6)),
       "103", {{"pfcp.remote_gtp_u_peer_flags.v4", "1"}, {"pfcp.remote_gtp_u_peer_flags.v6", "1"}}},
      {"UR-SEQN", encode_with(UR__SEQN_encoder, UR__SEQN(104, 0, 7)), "104", {{"pfcp.ur_seqn", "7"}}},
      {"Activate Predefined Rules",
       encode_with(Activate__Predefined__Rules_encoder, Activate__Predefined__Rules(106, 0, octets("72756c65"))), "106",
       {{"pfcp.predef_rules_name", "72756c65"}}},
      {"Deactivate Predefined Rules",
       encode_with(Deactivate__Predefined__Rules_encoder, Deactivate__Predefined__Rules(107, 0, octets("72756c65"))),
       "107", {{"pfcp.predef_rules_name", "72756c65"}}},
      {"FAR ID", encode_with(FAR__ID_encoder, FAR__ID(108, 0, 1)), "108", {{"pfcp.far_id", "1"}}},
      {"QER ID list", encode_with(QER__ID__list_encoder, qers), "109", {{"pfcp.qer_id", "5"}}},
      {"OCI Flags", encode_with(OCI__Flags_encoder, OCI__Flags(110, 0, bit(1), int2bit(0, 7))), "110",
       {{"pfcp.oci_flags.aoci", "1"}}},
      {"PFCP Association Release Request",
       encode_with(PFCP__Association__Release__Request__IE_encoder,
                   PFCP__Association__Release__Request__IE(111, 0, bit(1), int2bit(0, 7))),
       "111", {{"pfcp.assoc_rel_req.sarr", "1"}}},
      {"Graceful Release Period",
       encode_with(Graceful__Release__Period_encoder, Graceful__Release__Period(112, 0, int2bit(3, 5), int2bit(1, 3))),
       "112", {{"pfcp.timer_value", "3"}, {"pfcp.timer_unit", "1"}}},
      {"PDN Type", encode_with(PDN__Type_encoder, PDN__Type(113, 0, 3, int2bit(0, 5))), "113", {{"pfcp.pdn_type", "3"}}},
      {"Failed Rule ID of a PDR",
       encode_with(Failed__Rule__ID_encoder, Failed__Rule__ID(114, 0, 0, int2bit(0, 3), octets("0001"))), "114",
       {{"pfcp.failed_rule_id_type", "0"}, {"pfcp.pdr_id", "1"}}},
      {"Failed Rule ID of a FAR",
       encode_with(Failed__Rule__ID_encoder, Failed__Rule__ID(114, 0, 1, int2bit(0, 3), octets("00000002"))), "114",
       {{"pfcp.failed_rule_id_type", "1"}, {"pfcp.far_id", "2"}}},
      {"Time Quota Mechanism",
       encode_with(Time__Quota__Mechanism_encoder, Time__Quota__Mechanism(115, 0, 1, int2bit(0, 6), 60)), "115",
       {{"pfcp.time_quota_mechanism_bti_type", "1"}, {"pfcp.time_quota_mechanism_bti", "60"}}},
      {"UP IP Resource Information with everything",
       encode_with(UP__IP__Resource__Information_encoder,
                   upiri(2, octets("10"), v4, v6, octets("08696e7465726e6574"))),
       "116", {{"pfcp.upiri_flags.v4", "1"}, {"pfcp.upiri_flags.v6", "1"}, {"pfcp.upiri_flags.assoni", "1"},
               {"pfcp.upiri.ipv4_addr", "10.0.0.1"}, {"pfcp.upiri.ipv6_addr", "2001:db8::1"},
               {"pfcp.network_instance", "internet"}}},
      {"UP IP Resource Information list",
       encode_with(UP__IP__Resource__Information__list_encoder, resources), "116,116",
       {{"pfcp.upiri.ipv4_addr", "10.0.0.1"}, {"pfcp.upiri.ipv6_addr", "2001:db8::1"}}},
      {"UP Inactivity Timer", encode_with(UP__Inactivity__Timer_encoder, UP__Inactivity__Timer(117, 0, 300)), "117",
       {{"pfcp.user_plane_inactivity_time", "300"}}},
      // The dissector prints both numbers unsigned: -5 as 2^64 - 5, -1 as 2^32 - 1.
      {"Multiplier", encode_with(Multiplier_encoder, Multiplier(119, 0, -5, -1)), "119",
       {{"pfcp.multiplier.value_digits", "18446744073709551611"}, {"pfcp.multiplier.exponent", "4294967295"}}},
      {"Aggregated URR ID", encode_with(Aggregated__URR__ID_encoder, Aggregated__URR__ID(120, 0, 3)), "120",
       {{"pfcp.urr_id", "3"}}},
      {"Subsequent Volume Quota",
       encode_with(Subsequent__Volume__Quota_encoder,
                   Subsequent__Volume__Quota(121, 0, bit(0), bit(0), bit(0), int2bit(0, 5), omit, INTEGER(9), omit)),
       "121", {{"pfcp.subsequent_volume_quota_flags.ulvol", "1"}, {"pfcp.subsequent_volume_quota.ulvol", "9"}}},
      {"Subsequent Time Quota", encode_with(Subsequent__Time__Quota_encoder, Subsequent__Time__Quota(122, 0, 3600)),
       "122", {{"pfcp.subsequent_time_quota", "3600"}}},
      {"RQI", encode_with(RQI_encoder, RQI(123, 0, bit(1), int2bit(0, 7))), "123", {{"pfcp.rqi_flag", "1"}}},
      {"QFI", encode_with(QFI_encoder, QFI(124, 0, octets("09"))), "124", {{"pfcp.qfi_value", "0x09"}}},
      {"Query URR Reference", encode_with(Query__URR__Reference_encoder, Query__URR__Reference(125, 0, 17)), "125",
       {{"pfcp.query_urr_reference", "17"}}},
      {"Additional Usage Reports Information",
       encode_with(Additional__Usage__Reports__Information_encoder,
                   Additional__Usage__Reports__Information(126, 0, bit(1), 300)),
       "126", {{"pfcp.additional_usage_reports_information_auri", "1"},
               {"pfcp.additional_usage_reports_information_value", "300"}}},
      {"Traffic Endpoint ID", encode_with(Traffic__Endpoint__ID_encoder, Traffic__Endpoint__ID(131, 0, 1)), "131",
       {{"pfcp.traffic_endpoint_id", "1"}}},
  };
  reads_as_claimed(cases);
}

}  // namespace
