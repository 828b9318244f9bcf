// Whatever octets arrive, the PFCP decoders answer 0, 1 or 2 and stay inside their input; every
// strict prefix of a good IE is incomplete (its length runs past what is there). The IEs are
// tried with octets that keep their IE type and with good IEs cut short; every decoder entry
// point of the module (fields included) with arbitrary octets.
#include "pfcp_test_support.hh"
#include "runtime_fixture.hh"
#include "zuvoz/pfcp/PFCP_Types.hh"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace PFCP__Types;

namespace {

using Decode = std::function<int(OCTETSTRING&)>;

// Turns a typed entry point into a Decode, so that one loop can drive decoders of many value
// classes. T is deduced from the entry's second parameter, as for &Cause_decoder in subjects();
// the table in EveryEntryPointAnswersArbitraryOctets names it explicitly instead.
template <class T>
Decode decoder(INTEGER (*entry)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&)) {
  // Only the function pointer is captured, and by value, so the Decode stays valid after this call
  // returns and can be copied into the tables.
  return [entry](OCTETSTRING& in) {
    // A fresh value for each call: nothing that one decoding leaves behind can influence the next.
    // The decoded content is dropped, since these tests judge the result code alone.
    T value;
    return (int)entry(in, value, UNIVERSAL_CHARSTRING("RAW"));
  };
}

// Runs one decoding and reduces its outcome to a number, whether the entry point returns or
// throws. The tests call decoders through here alone, so an error thrown for one input does not
// end the loop over the others.
int decode_once(const Decode& decode, const OCTETSTRING& input) {
  // The entry point takes its input by non-const reference and may consume it. The copy keeps the
  // caller's octets whole for its failure message and, in the prefix test, for cutting the
  // prefixes after the full IE was decoded.
  OCTETSTRING in = input;
  try {
    // Declared inside the try, so it covers this one decoding and is gone before the handler below
    // runs, on a normal return and on an error alike.
    TTCN_TryBlock try_block;
    return decode(in);
  } catch (const TC_Error&) {
    // A thrown codec error counts as result 1, which the random tests accept. The prefix test
    // accepts only 2 for a prefix, so there an error that is thrown instead of returned shows up
    // as a failure. Exceptions of other types are not caught here and fail the test.
    return 1;
  }
}

// One row of the table: a decoder with an input it must accept. The random test borrows the IE
// type from that input, and the prefix test decodes it whole and then cut short.
struct Subject {
  // Besides labelling failures, this is the key into the element lengths of the prefix test.
  // Renaming a list row here without renaming it there makes that test expect 2 for a prefix that
  // ends after a whole element.
  const char* name;
  Decode decode;
  // Hex digits: two octets of IE type, two of length, then the body. In "0013000101" the type is
  // 0x0013 (19), the length 1 and the body 01.
  const char* good;  // a full IE with every optional field present
};

// The table shared by the random and the prefix tests. Adjacent literals in a row join into one
// string, split only for reading, and the length octets are written by hand. In SDF_Filter the
// length 000d (13) covers 1300, 0003, 616263, 2efc and 00000007, that is 2+2+3+2+4 octets. Whoever
// edits a body must correct its length, and in a grouped IE the lengths of the enclosing IEs too.
const std::vector<Subject>& subjects() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and the rows are not rebuilt for each test.
  static const std::vector<Subject> all = {
      {"Cause", decoder(&Cause_decoder), "0013000101"},
      {"Source_Interface", decoder(&Source__Interface_decoder), "00140001f3"},
      {"F_TEID", decoder(&F__TEID_decoder), "001500190300000001" "0a000001" "20010db8000000000000000000000001"},
      {"Network_Instance", decoder(&Network__Instance_decoder), "001600030102ab"},
      {"SDF_Filter", decoder(&SDF__Filter_decoder), "0017000d13000003616263" "2efc" "00000007"},
      {"SDF_Filter_list", decoder(&SDF__Filter__list_decoder), "001700020000" "001700020000"},
      {"Application_ID", decoder(&Application__ID_decoder), "00180002abcd"},
      {"Gate_Status", decoder(&Gate__Status_decoder), "001900010f"},
      {"MBR", decoder(&MBR_decoder), "001a000a" "0000000001" "00000003e8"},
      {"GBR", decoder(&GBR_decoder), "001b000a" "0000000001" "00000003e8"},
      {"QER_Correlation_ID", decoder(&QER__Correlation__ID_decoder), "001c000401020304"},
      {"Precedence", decoder(&Precedence_decoder), "001d000400000064"},
      {"DL_Transport_Level_Marking", decoder(&DL__Transport__Level__Marking_decoder), "001e0002b8ff"},
      {"Volume_Threshold", decoder(&Volume__Threshold_decoder),
       "001f001907" "0000000000000001" "0000000000000002" "0000000000000003"},
      {"Time_Threshold", decoder(&Time__Threshold_decoder), "002000040000003c"},
      {"Monitoring_Time", decoder(&Monitoring__Time_decoder), "00210004a1b2c3d4"},
      {"Subsequent_Volume_Threshold", decoder(&Subsequent__Volume__Threshold_decoder),
       "0022001907" "0000000000000001" "0000000000000002" "0000000000000003"},
      {"Subsequent_Time_Threshold", decoder(&Subsequent__Time__Threshold_decoder), "002300040000003c"},
      {"Inactivity_Detection_Time", decoder(&Inactivity__Detection__Time_decoder), "002400040000012c"},
      {"Reporting_Triggers", decoder(&Reporting__Triggers_decoder), "002500028104"},
      {"Redirect_Information", decoder(&Redirect__Information_decoder), "0026000b02" "0008" "687474703a2f2f61"},
      {"Report_Type", decoder(&Report__Type_decoder), "0027000103"},
      {"Offending_IE", decoder(&Offending__IE_decoder), "002800020013"},
      {"Forwarding_Policy", decoder(&Forwarding__Policy_decoder), "0029000302abcd"},
      {"Destination_Interface", decoder(&Destination__Interface_decoder), "002a000101"},
      {"UP_Function_Features", decoder(&UP__Function__Features_decoder), "002b00020100"},
      {"Apply_Action", decoder(&Apply__Action_decoder), "002c000102"},
      {"Downlink_Data_Service_Information", decoder(&Downlink__Data__Service__Information_decoder), "002d00020103"},
      {"Downlink_Data_Notification_Delay", decoder(&Downlink__Data__Notification__Delay_decoder), "002e000102"},
      {"DL_Buffering_Duration", decoder(&DL__Buffering__Duration_decoder), "002f000125"},
      {"DL_Buffering_Suggested_Packet_Count", decoder(&DL__Buffering__Suggested__Packet__Count_decoder),
       "003000020010"},
      {"PFCPSMReq_Flags", decoder(&PFCPSMReq__Flags_decoder), "0031000105"},
      {"PFCPSMRsp_Flags", decoder(&PFCPSMRsp__Flags_decoder), "0032000101"},
      {"Sequence_Number", decoder(&Sequence__Number_decoder), "0034000400000201"},
      {"Metric", decoder(&Metric_decoder), "0035000132"},
      {"Timer_IE", decoder(&Timer__IE_decoder), "0037000123"},
      {"PDR_ID", decoder(&PDR__ID_decoder), "003800020001"},
      {"F_SEID", decoder(&F__SEID_decoder),
       "0039001d03" "0102030405060708" "c0a80001" "20010db8000000000000000000000001"},
      {"Node_ID", decoder(&Node__ID_decoder), "003c0005007f000001"},
      {"PFD_Contents", decoder(&PFD__Contents_decoder), "003d0011" "0f00" "000111" "00022222" "0003333333" "000144"},
      {"Measurement_Method", decoder(&Measurement__Method_decoder), "003e000105"},
      {"Usage_Report_Trigger", decoder(&Usage__Report__Trigger_decoder), "003f00028121"},
      {"Measurement_Period", decoder(&Measurement__Period_decoder), "004000040000003c"},
      {"FQ_CSID", decoder(&FQ__CSID_decoder), "0041001311" "20010db8000000000000000000000001" "0102"},
      {"Volume_Measurement", decoder(&Volume__Measurement_decoder),
       "0042001907" "0000000000000001" "0000000000000002" "0000000000000003"},
      {"Duration_Measurement", decoder(&Duration__Measurement_decoder), "0043000400000005"},
      {"Time_of_First_Packet", decoder(&Time__of__First__Packet_decoder), "00450004a1b2c3d4"},
      {"Time_of_Last_Packet", decoder(&Time__of__Last__Packet_decoder), "00460004a1b2c3d5"},
      {"Quota_Holding_Time", decoder(&Quota__Holding__Time_decoder), "004700040000003c"},
      {"Dropped_DL_Traffic_Threshold", decoder(&Dropped__DL__Traffic__Threshold_decoder),
       "0048000901" "0000000000000005"},
      {"Volume_Quota", decoder(&Volume__Quota_decoder),
       "0049001907" "0000000000000001" "0000000000000002" "0000000000000003"},
      {"Time_Quota", decoder(&Time__Quota_decoder), "004a000400000e10"},
      {"Start_Time", decoder(&Start__Time_decoder), "004b0004e0000000"},
      {"End_Time", decoder(&End__Time_decoder), "004c0004e0000e10"},
      {"URR_ID", decoder(&URR__ID_decoder), "0051000400000001"},
      {"Linked_URR_ID", decoder(&Linked__URR__ID_decoder), "0052000400000002"},
      {"URR_ID_list", decoder(&URR__ID__list_decoder), "0051000400000001" "0051000400000002"},
      {"Outer_Header_Creation", decoder(&Outer__Header__Creation_decoder),
       "00540018" "0c00" "0a000001" "20010db8000000000000000000000001" "0868"},
      {"BAR_ID", decoder(&BAR__ID_decoder), "0058000105"},
      {"CP_Function_Features", decoder(&CP__Function__Features_decoder), "0059000101"},
      {"Usage_Information", decoder(&Usage__Information_decoder), "005a00010f"},
      {"Application_Instance_ID", decoder(&Application__Instance__ID_decoder), "005b0003616263"},
      {"Flow_Information", decoder(&Flow__Information_decoder), "005c000801" "0005" "7065726d69"},
      {"UE_IP_Address", decoder(&UE__IP__Address_decoder),
       "005d001507" "0a000001" "20010db8000000000000000000000001"},
      {"Packet_Rate", decoder(&Packet__Rate_decoder), "005e000703" "010064" "0200c8"},
      {"Outer_Header_Removal", decoder(&Outer__Header__Removal_decoder), "005f000100"},
      {"Recovery_Time_Stamp", decoder(&Recovery__Time__Stamp_decoder), "0060000400000102"},
      {"DL_Flow_Level_Marking", decoder(&DL__Flow__Level__Marking_decoder), "0061000503" "b8fc" "1234"},
      {"Header_Enrichment", decoder(&Header__Enrichment_decoder), "0062000b00" "04" "78616263" "04" "31323334"},
      {"Measurement_Information", decoder(&Measurement__Information_decoder), "0064000107"},
      {"Node_Report_Type", decoder(&Node__Report__Type_decoder), "0065000101"},
      {"Remote_GTP_U_Peer", decoder(&Remote__GTP__U__Peer_decoder),
       "0067001503" "0a000001" "20010db8000000000000000000000001"},
      {"UR_SEQN", decoder(&UR__SEQN_decoder), "0068000400000007"},
      {"Activate_Predefined_Rules", decoder(&Activate__Predefined__Rules_decoder), "006a000472756c65"},
      {"Deactivate_Predefined_Rules", decoder(&Deactivate__Predefined__Rules_decoder), "006b000472756c65"},
      {"FAR_ID", decoder(&FAR__ID_decoder), "006c000400000001"},
      {"QER_ID", decoder(&QER__ID_decoder), "006d000400000001"},
      {"QER_ID_list", decoder(&QER__ID__list_decoder), "006d000400000001" "006d000400000002"},
      {"OCI_Flags", decoder(&OCI__Flags_decoder), "006e000101"},
      {"PFCP_Association_Release_Request_IE", decoder(&PFCP__Association__Release__Request__IE_decoder),
       "006f000101"},
      {"Graceful_Release_Period", decoder(&Graceful__Release__Period_decoder), "0070000123"},
      {"PDN_Type", decoder(&PDN__Type_decoder), "0071000101"},
      {"Failed_Rule_ID", decoder(&Failed__Rule__ID_decoder), "00720003000001"},
      {"Time_Quota_Mechanism", decoder(&Time__Quota__Mechanism_decoder), "0073000501" "0000003c"},
      {"UP_IP_Resource_Information", decoder(&UP__IP__Resource__Information_decoder),
       "0074001f2b" "10" "0a000001" "20010db8000000000000000000000001" "08696e7465726e6574"},
      {"UP_IP_Resource_Information_list", decoder(&UP__IP__Resource__Information__list_decoder),
       "0074000501" "0a000001" "0074000501" "0a000002"},
      {"UP_Inactivity_Timer", decoder(&UP__Inactivity__Timer_decoder), "007500040000012c"},
      {"Multiplier", decoder(&Multiplier_decoder), "0077000c" "0000000000000005" "ffffffff"},
      {"Aggregated_URR_ID", decoder(&Aggregated__URR__ID_decoder), "0078000400000003"},
      {"Subsequent_Volume_Quota", decoder(&Subsequent__Volume__Quota_decoder),
       "0079001907" "0000000000000001" "0000000000000002" "0000000000000003"},
      {"Subsequent_Time_Quota", decoder(&Subsequent__Time__Quota_decoder), "007a000400000e10"},
      {"RQI", decoder(&RQI_decoder), "007b000101"},
      {"QFI", decoder(&QFI_decoder), "007c000109"},
      {"Query_URR_Reference", decoder(&Query__URR__Reference_decoder), "007d000400000011"},
      {"Additional_Usage_Reports_Information", decoder(&Additional__Usage__Reports__Information_decoder),
       "007e00028005"},
      {"Traffic_Endpoint_ID", decoder(&Traffic__Endpoint__ID_decoder), "0083000101"},
      {"MAC_address", decoder(&MAC__address_decoder), "008500190f" "001122334455" "66778899aabb" "001122334455"
                                                      "66778899aabb"},
      {"C_TAG", decoder(&C__TAG_decoder), "00860003071d23"},
      {"S_TAG", decoder(&S__TAG_decoder), "00870003071d23"},
      {"Ether_Type", decoder(&Ether__Type_decoder), "008800020800"},
      {"Proxying", decoder(&Proxying_decoder), "0089000103"},
      {"Ethernet_Filter_ID", decoder(&Ethernet__Filter__ID_decoder), "008a000400000007"},
      {"Ethernet_Filter_Properties", decoder(&Ethernet__Filter__Properties_decoder), "008b000101"},
      {"Ethernet_Packet_Filter", decoder(&Ethernet__Packet__Filter_decoder),
       "0084001e" "008a000400000007" "008b000101" "00870003071d23" "00170006100000000005"},
      {"PDI", decoder(&PDI__IE_decoder),
       "0002002c" "0014000100" "0015000105" "005d0005020a2d0001" "00170006100000000005" "00170006100000000005"
       "007c000109"},
      {"Create_PDR", decoder(&Create__PDR_decoder),
       "00010032" "003800020001" "00020013" "0014000100" "0015000105" "005d0005020a2d0001" "005f000100"
       "006c000400000001" "0051000400000001"},
      {"Create_FAR", decoder(&Create__FAR_decoder),
       "0003003b" "006c000400000001" "002c000112" "00040013" "002a000101" "0054000a0100000001000a000009"
       "00050013" "002a000103" "0054000a0100000001000a000009"},
      {"Create_URR", decoder(&Create__URR_decoder),
       "0006002f" "0051000400000001" "003e000102" "002500020200" "00760018" "0078000400000003"
       "0077000c" "0000000000000005" "ffffffff"},
      {"Create_QER", decoder(&Create__QER_decoder),
       "00070025" "006d000400000001" "001900010a" "001a000a000000006400000000c8" "007c000109" "007b000101"},
  };
  return all;
}

// The body of both random tests, 500 inputs for each row. It leaves the error behaviour to its
// caller, so the same inputs run once with errors that end the decoding and once with errors that
// let it go on.
void random_octets_give_results() {
  // A fixed seed, and the engine's raw output without a distribution, give the same octets on each
  // run, so a failure can be repeated. One engine serves all rows in turn: inserting a row changes
  // the inputs of the rows after it.
  std::mt19937 random(8805);
  for (const Subject& s : subjects()) {
    const OCTETSTRING good = fixture::octets(s.good);
    for (int round = 0; round < 500; ++round) {
      // Half the rounds keep the IE header so that the field decoders are reached.
      std::vector<unsigned char> bytes(random() % 40);
      for (unsigned char& b : bytes) b = (unsigned char)random();
      // Odd rounds take over the type. The size check keeps the two writes inside the vector,
      // which may have 0 or 1 octets, since lengths run from 0 to 39. The length octets stay
      // random, so the decoder also meets lengths that disagree with what follows.
      if (round % 2 && bytes.size() >= 2) {
        bytes[0] = ((const unsigned char*)good)[0];
        bytes[1] = ((const unsigned char*)good)[1];
      }
      const OCTETSTRING in(bytes.size(), bytes.data());
      const int r = decode_once(s.decode, in);
      // EXPECT lets the loop go on after a failure, and the message carries the input in hex,
      // enough to replay that one case.
      EXPECT_TRUE(r == 0 || r == 1 || r == 2) << s.name << " " << fixture::hex(in) << " -> " << r;
    }
  }
}

TEST(PfcpRobustness, RandomOctetsWithErrorsEndingTheDecoding) { random_octets_give_results(); }

TEST(PfcpRobustness, RandomOctetsWithErrorsOnlyLogged) {
  // It has to be a named object: a temporary would be destroyed at the end of its statement,
  // before any decoding. With errors reduced to warnings a decoder carries on past the first bad
  // field, which reaches code that the throwing run leaves early.
  fixture::CodecErrorsAsWarnings warnings;
  random_octets_give_results();
}

// Every decoder entry point of the module, from the generated table.
TEST(PfcpRobustness, EveryEntryPointAnswersArbitraryOctets) {
  fixture::CodecErrorsAsWarnings warnings;
  // Unlike Subject it has no good input: the generated table supplies names and classes only, so
  // this test can check the range of the answers but not their meaning.
  struct Entry {
    const char* name;
    Decode decode;
  };
// Makes one initializer from a table row: #name gives the label and name##_decoder the function,
// so a row for Cause yields {"Cause", decoder<cls>(&Cause_decoder)}, with its class for cls. The
// explicit class makes a row that pairs an entry point with the wrong class fail to compile. The
// trailing comma separates the rows and is allowed after the last one.
#define PFCP_ENTRY(name, cls) {#name, decoder<cls>(&name##_decoder)},
  // The entries come from the module's own table, so a type added to that table is tested without
  // a change here.
  const std::vector<Entry> entries = {PFCP__Types_ENTRY_POINTS(PFCP_ENTRY)};
#undef PFCP_ENTRY
  std::mt19937 random(29244);
  for (const Entry& e : entries)
    for (int round = 0; round < 40; ++round) {
      // Lengths run from 0 to 23, so empty input occurs as well. No type octets are put in,
      // because many of these entry points decode bare fields that have no IE header.
      std::vector<unsigned char> bytes(random() % 24);
      for (unsigned char& b : bytes) b = (unsigned char)random();
      const OCTETSTRING in(bytes.size(), bytes.data());
      const int r = decode_once(e.decode, in);
      EXPECT_TRUE(r == 0 || r == 1 || r == 2) << e.name << " " << fixture::hex(in) << " -> " << r;
    }
}

TEST(PfcpRobustness, EveryStrictPrefixOfAGoodIeIsIncomplete) {
  // Needed for the results below: an incomplete input must come back as the decoder's own 2, while
  // an error that is thrown would leave decode_once as 1.
  fixture::CodecErrorsAsWarnings warnings;
  for (const Subject& s : subjects()) {
    const OCTETSTRING good = fixture::octets(s.good);
    // The whole input must decode first; otherwise a row with a wrong length could answer 2 for
    // its prefixes and prove nothing.
    EXPECT_EQ(decode_once(s.decode, good), 0) << s.name;
    // A list ends cleanly after a whole element, so only prefixes inside an element count.
    const std::map<std::string, int> elements = {
        {"SDF_Filter_list", 6}, {"URR_ID_list", 8}, {"QER_ID_list", 8}, {"UP_IP_Resource_Information_list", 9}};
    // For a row that is not in the map the element is the whole input, so the loop below skips
    // none of its prefixes. A new list row needs an entry in the map, and its good input must
    // consist of elements of equal length.
    const int element = elements.count(s.name) ? elements.at(s.name) : good.lengthof();
    // Starts at 1, leaving out the empty input, and stops one octet short of the whole IE, which
    // was checked above.
    for (int len = 1; len < good.lengthof(); ++len) {
      // SDF_Filter_list has 12 octets in elements of 6: length 6 is skipped, because the decoder
      // rightly answers with a list of one element, while 1 to 5 and 7 to 11 are tried.
      if (len % element == 0) continue;
      // For Cause, "0013000101", the prefixes of 1 to 3 octets end inside the header, and the one
      // of 4 announces a body octet that is not there. Each must give 2, not 1: the input is not
      // wrong, only unfinished.
      EXPECT_EQ(decode_once(s.decode, substr(good, 0, len)), 2) << s.name << " prefix " << len;
    }
  }
}

}  // namespace
