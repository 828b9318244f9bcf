// The layer 3 messages a subscriber opens a connection with: each template, with the arguments
// the CN pool and paging tests pass, encodes to the exact octets of TS 24.008 (a table), and
// Wireshark reads each one inside the RANAP Initial UE that carries it as the intended message
// with the intended identity, area, NRI and update type, without an expert note. Mobile
// identities at their digit-count and NRI edges, the TMSI of a Paging and of a Paging Response
// agreeing, and the PLMN digit packing.
#include "platform/GSM_Types/GSM_Types.hh"
#include "platform/L3_Common/L3_Common.hh"
#include "platform/L3_Templates/L3_Templates.hh"
#include "platform/RANAP/RANAP_Templates.hh"
#include "platform/RANAP/RANAP_Types.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"
#include "initial_ue.hh"
#include "runtime_fixture.hh"
#include "tshark.hh"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace L3__Templates;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;
using testing::HasSubstr;

namespace {

class L3Messages : public testing::Test {
 protected:
  // GoogleTest calls this before each TEST_F, so the modules are initialised again for every test
  // in the same process and have to bear the repetition. In each module pre_init comes before
  // post_init.
  void SetUp() override {
    for (TTCN_Module* m : {&L3__Templates::module_object, &L3__Common::module_object, &RANAP__Templates::module_object,
                           &RANAP__Types::module_object}) {
      m->pre_init_module();
      m->post_init_module();
    }
  }
};

// Test subscriber 1 (f_gen_imsi), and the home and a foreign routing area.
HEXSTRING imsi() { return Vexolan__Types::f__gen__imsi(1); }
// valueof needs a template that stands for one specific value; a wildcard left in it would raise a
// TTCN error here.
MobileIdentityLV imsi_lv() { return ts__MI__IMSI__LV(imsi()).valueof(); }
// With the default ten bits the NRI is shifted up by 14: 260 becomes TMSI 00410000, which
// Wireshark prints as 4259840.
MobileIdentityLV tmsi_lv(int nri) { return ts__MI__TMSI__NRI__LV(nri).valueof(); }
RoutingAreaIdentificationV home_rai() { return L3__Common::f__RAI(str2hex("001"), str2hex("01"), octets("2a2a"), octets("17")); }
// Differs from the home area in the PLMN alone, which packs to 99f999 instead of 00f110; the area
// codes 2a2a and 17 stay the same.
RoutingAreaIdentificationV foreign_rai() {
  return L3__Common::f__RAI(str2hex("999"), str2hex("99"), octets("2a2a"), octets("17"));
}

// The circuit-switched and packet-switched messages have separate PDU types and encoders. A table
// row must use the one that agrees with its is_ps flag.
OCTETSTRING cs(const PDU__ML3__MS__NW_template& t) { return MobileL3__Types::enc__PDU__ML3__MS__NW(t.valueof()); }
OCTETSTRING ps(const PDU__L3__MS__SGSN_template& t) { return MobileL3__Types::enc__PDU__L3__MS__SGSN(t.valueof()); }

// 08 counts the octets after it. In 09 the high half is the first digit, 0, and the low half is
// the odd flag 8 plus type 1. Each later octet holds two digits, the earlier one in its low half,
// so the digits 01 appear as 10.
const std::string IMSI_LV = "080910100000000010";  // 001010000000001: odd, type 1, digits in BCD
// The leading 05 is the length of the five octets after it. No row passes a capability, so these
// octets come from the templates themselves and are the same in Attach and Routing Area Update
// Requests.
const std::string RA_CAPABILITY_LV = "051333030600";

struct Message {
  const char* name;
  // Handed to initial_ue together with the encoded message, to choose the domain the Initial UE is
  // built for.
  bool is_ps;
  // A function rather than finished octets, so that encoding happens in the test that calls it and
  // an error there falls within that test.
  std::function<OCTETSTRING()> encode;
  // Lower-case hex without separators, compared as text with the output of hex() and with
  // Wireshark's ranap.NAS_PDU.
  std::string octets;
  // What Wireshark must read, by field.
  std::map<std::string, std::string> fields;
};

// Adjacent literals join into one string; the splits only mark element borders. When a field
// occurs twice in a packet, tshark joins its values with a comma: in 1,999 the first MCC belongs
// to the Initial UE's own area and 999 to the message's PLMN. In 050872 the low half of 72 is the
// updating type, 2, that Wireshark must report.
std::vector<Message> messages() {
  return {
      {"LU by IMSI, home PLMN", false,
       [] { return cs(ts__LU__REQ(LocationUpdatingType::LU__Type__IMSI__Attach, imsi_lv(), octets("00f110"))); },
       "050872" "00f1102a2a" "57" + IMSI_LV,
       {{"gsm_a.dtap.msg_mm_type", "0x08"}, {"gsm_a.dtap.updating_type", "2"}, {"e212.imsi", "001010000000001"},
        {"e212.lai.mcc", "1,1"}, {"e212.lai.mnc", "1,1"}, {"gsm_a.lac", "0x2a2a"}}},
      {"LU by TMSI with NRI 260, foreign PLMN", false,
       [] { return cs(ts__LU__REQ(LocationUpdatingType::LU__Type__IMSI__Attach, tmsi_lv(260), octets("99f999"))); },
       "050872" "99f9992a2a" "57" "05f400410000",
       {{"gsm_a.dtap.msg_mm_type", "0x08"}, {"gsm_a.dtap.updating_type", "2"}, {"3gpp.tmsi", "4259840"}, {"e212.lai.mcc", "1,999"},
        {"e212.lai.mnc", "1,99"}, {"gsm_a.lac", "0x2a2a"}}},
      {"CM Service Request by IMSI", false,
       [] { return cs(ts__CM__SERV__REQ(CmServiceType::CM__SERV__MO__CALL, imsi_lv())); },
       "052471" "035758a6" + IMSI_LV,
       {{"gsm_a.dtap.msg_mm_type", "0x24"}, {"gsm_a.dtap.service_type", "1"}, {"e212.imsi", "001010000000001"}}},
      {"CM Service Request by TMSI with NRI 768", false,
       [] { return cs(ts__CM__SERV__REQ(CmServiceType::CM__SERV__MO__CALL, tmsi_lv(768))); },
       "052471" "035758a6" "05f400c00000",
       {{"gsm_a.dtap.msg_mm_type", "0x24"}, {"gsm_a.dtap.service_type", "1"}, {"3gpp.tmsi", "12582912"}}},
      {"Paging Response by TMSI with NRI 300", false, [] { return cs(ts__PAG__RESP(tmsi_lv(300))); },
       "062707" "035758a6" "05f4004b0000", {{"gsm_a.dtap.msg_rr_type", "0x27"}, {"3gpp.tmsi", "4915200"}}},
      {"Paging Response by IMSI", false, [] { return cs(ts__PAG__RESP(imsi_lv())); }, "062707" "035758a6" + IMSI_LV,
       {{"gsm_a.dtap.msg_rr_type", "0x27"}, {"e212.imsi", "001010000000001"}}},
      {"IMSI Detach Indication", false, [] { return cs(ts__ML3__MO__MM__IMSI__DET__Ind(imsi_lv())); },
       "050157" + IMSI_LV, {{"gsm_a.dtap.msg_mm_type", "0x01"}, {"e212.imsi", "001010000000001"}}},
      {"Attach Request by IMSI, no NRI", true, [] { return ps(ts__GMM__ATTACH__REQ(imsi_lv(), home_rai())); },
       "0801" "02e5e0" "71" "0000" + IMSI_LV + "00f1102a2a17" + RA_CAPABILITY_LV,
       {{"gsm_a.dtap.msg_gmm_type", "0x01"}, {"gsm_a.gm.gmm.type_of_attach", "1"}, {"e212.imsi", "001010000000001"},
        {"e212.rai.mcc", "1"}, {"e212.rai.mnc", "1"}, {"gsm_a.lac", "0x2a2a"}}},
      {"Attach Request by P-TMSI, NRI 0", true,
       [] {
         // NRI 0 is a real value: the container 10 02 0000 must still be sent, whereas the IMSI
         // row, which passes no NRI, ends after the capability.
         return ps(ts__GMM__ATTACH__REQ(tmsi_lv(0), home_rai(), false, false, OMIT_VALUE, OMIT_VALUE, ts__GMM__NRI(0)));
       },
       "0801" "02e5e0" "71" "0000" "05f400000000" "00f1102a2a17" + RA_CAPABILITY_LV + "10020000",
       {{"gsm_a.dtap.msg_gmm_type", "0x01"}, {"3gpp.tmsi", "0"}, {"gsm_a.gm.gmm.nri_cont_value", "0x0000"}}},
      {"Attach Request by P-TMSI, NRI 260, foreign RAI", true,
       [] {
         // The container left-aligns the ten NRI bits in two octets: 260 shifted up by 6 is 4100.
         // Wireshark shows the value without the spare bits, 0x0104.
         return ps(ts__GMM__ATTACH__REQ(tmsi_lv(260), foreign_rai(), false, false, OMIT_VALUE, OMIT_VALUE,
                                        ts__GMM__NRI(260)));
       },
       "0801" "02e5e0" "71" "0000" "05f400410000" "99f9992a2a17" + RA_CAPABILITY_LV + "10024100",
       {{"gsm_a.dtap.msg_gmm_type", "0x01"}, {"3gpp.tmsi", "4259840"}, {"gsm_a.gm.gmm.nri_cont_value", "0x0104"},
        {"e212.rai.mcc", "999"}, {"e212.rai.mnc", "99"}}},
      {"Routing Area Update Request by IMSI, periodic", true,
       [] { return ps(ts__GMM__RAU__REQ(imsi_lv(), GprsUpdateType::GPRS__UPD__PERIODIC, home_rai())); },
       "0808" "73" "00f1102a2a17" + RA_CAPABILITY_LV + "18" + IMSI_LV + "3102e5e0",
       {{"gsm_a.dtap.msg_gmm_type", "0x08"}, {"gsm_a.gm.gmm.update_type", "3"}, {"e212.imsi", "001010000000001"},
        {"e212.rai.mcc", "1"}, {"gsm_a.lac", "0x2a2a"}}},
      {"Routing Area Update Request by P-TMSI, NRI 511", true,
       [] {
         // Here the identity is an optional element, so it carries the tag 18 and follows the
         // capability, while an Attach Request has it untagged before the routing area. 511 gives
         // TMSI 007fc000 and container 7fc0.
         return ps(ts__GMM__RAU__REQ(tmsi_lv(511), GprsUpdateType::GPRS__UPD__PERIODIC, home_rai(), false, OMIT_VALUE,
                                     OMIT_VALUE, OMIT_VALUE, ts__GMM__NRI(511)));
       },
       "0808" "73" "00f1102a2a17" + RA_CAPABILITY_LV + "1805f4007fc000" "3102e5e0" "10027fc0",
       {{"gsm_a.dtap.msg_gmm_type", "0x08"}, {"gsm_a.gm.gmm.update_type", "3"}, {"3gpp.tmsi", "8372224"},
        {"gsm_a.gm.gmm.nri_cont_value", "0x01ff"}}},
      {"Detach Request by IMSI", true,
       [] {
         // ts_MI_TLV adds tag and length itself, so it gets only the value part of the identity;
         // passing the LV form would put the length in twice.
         return ps(ts__GMM__DET__REQ__MO__mi(MobileL3__GMM__SM__Types::c__GMM__DTT__MO__GPRS, false,
                                             ts__MI__TLV(imsi_lv().mobileIdentityV())));
       },
       "0805" "01" "18" + IMSI_LV,
       {{"gsm_a.dtap.msg_gmm_type", "0x05"}, {"gsm_a.gm.gmm.type_of_detach", "1"}, {"e212.imsi", "001010000000001"}}},
  };
}

// Needs no outside tool, so it pins the octets even where the Wireshark test is skipped.
TEST_F(L3Messages, TemplatesEncodeToTheOctetsOfTheStandard) {
  for (const Message& m : messages()) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(hex(m.encode()), m.octets);
  }
}

TEST_F(L3Messages, WiresharkReadsEachMessageInsideAnInitialUe) {
  if (!fixture::tshark_available()) GTEST_SKIP() << "tshark is not on PATH: the layer 3 messages are not read back";
  const std::vector<Message> table = messages();
  // These four are checked for every message. The loop below adds each field that some row names,
  // once, because a single tshark run prints the same columns for all packets.
  std::vector<std::string> columns = {"ranap.procedureCode", "ranap.NAS_PDU", "_ws.expert", "_ws.malformed"};
  for (const Message& m : table)
    for (const auto& field : m.fields)
      if (std::find(columns.begin(), columns.end(), field.first) == columns.end()) columns.push_back(field.first);
  std::vector<std::string> packets;
  for (const Message& m : table) {
    const OCTETSTRING pdu = fixture::initial_ue(m.is_ps, m.encode());
    // The length is passed explicitly because the PDU holds zero octets, at which a plain C string
    // would end.
    packets.emplace_back((const char*)(const unsigned char*)pdu, pdu.lengthof());
  }
  // USER0 is a link type without a fixed protocol; the user_dlt setting tells tshark to read its
  // payload as RANAP, so the packets need no lower layers.
  const fixture::TsharkReading tshark =
      fixture::read_fields(packets, fixture::LINK_USER0, columns, fixture::user_dlt("ranap"));
  ASSERT_EQ(tshark.status, 0) << tshark.errors;
  // The loop below pairs row n with message n, so a lost or extra row must stop the test here.
  ASSERT_EQ(tshark.rows.size(), table.size());
  for (size_t n = 0; n < table.size(); ++n) {
    SCOPED_TRACE(table[n].name);
    // An Initial UE carrying exactly our octets, read without a note; then the message's fields.
    std::map<std::string, std::string> want = {
        {"ranap.procedureCode", "19"}, {"ranap.NAS_PDU", table[n].octets}, {"_ws.expert", ""}, {"_ws.malformed", ""}};
    // insert leaves existing keys alone, so a row cannot override the four expectations above.
    want.insert(table[n].fields.begin(), table[n].fields.end());
    for (size_t c = 0; c < columns.size(); ++c) {
      const auto it = want.find(columns[c]);
      // A column that only other messages name is not compared: a TMSI row says nothing about
      // e212.imsi.
      if (it != want.end()) {
        EXPECT_EQ(tshark.rows[n][c], it->second) << columns[c];
      }
    }
  }
}

// The first digit shares an octet with the type, so n digits take n/2 + 1 octets, rounded down: 6
// and 7 digits both give length 04. The odd flag, 09 against 01, tells them apart.
TEST_F(L3Messages, ImsisOfEveryLengthPackTheirDigitsWithTheFillerWhenEven) {
  const struct {
    const char* digits;
    const char* lv;
  } cases[] = {
      {"001010", "04" "01" "1010f0"},  // even: the filler F ends the last octet
      {"0010101", "04" "09" "101010"},
      {"00101234567", "06" "09" "1010325476"},
      {"001012345678", "07" "01" "1010325476f8"},
      {"00101234567890", "08" "01" "1010325476" "98f0"},
      {"001012345678901", "08" "09" "1010325476" "9810"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    const OCTETSTRING pdu = cs(ts__PAG__RESP(ts__MI__IMSI__LV(str2hex(c.digits))));
    // Skips seven octets, the header 062707 and the classmark 035758a6, so the identity is
    // compared up to the end of the message.
    EXPECT_EQ(hex(pdu).substr(14), c.lv);
  }
  // Digits the identity cannot carry.
  EXPECT_THAT(ttcn_error([] { cs(ts__PAG__RESP(ts__MI__IMSI__LV(str2hex("0010123456789012")))); }),
            HasSubstr("Encoding a layer 3 message: the mobile identity has 16 digits, not 1 to 15."));
  // str2hex accepts the digit a, so it is the encoder that has to refuse it.
  EXPECT_THAT(ttcn_error([] { cs(ts__PAG__RESP(ts__MI__IMSI__LV(str2hex("00101a")))); }),
            HasSubstr("Encoding a layer 3 message: the mobile identity has a digit above 9."));
}

TEST_F(L3Messages, TmsiOfAnNriAgreesWithThePagingsTmsiAndTheNriContainer) {
  // The NRI sits in the TMSI from bit 23 down, at the gateway's bit length (10, the default)
  // and at shorter ones where it fits.
  const struct {
    int nri;
    int bitlen;
    const char* tmsi;
    // The NRI left-aligned in ten bits whatever its own length: 255 in 8 bits is shifted up by 2
    // and gives 1020, while in the TMSI it is shifted by 24 - 8 and gives 00ff0000.
    int container;
  } cases[] = {
      {0, 10, "00000000", 0},       {255, 10, "003fc000", 255},  {256, 10, "00400000", 256},
      {511, 10, "007fc000", 511},   {512, 10, "00800000", 512},  {767, 10, "00bfc000", 767},
      {1023, 10, "00ffc000", 1023}, {255, 8, "00ff0000", 1020},  {511, 9, "00ff8000", 1022},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "NRI " << c.nri << " in " << c.bitlen << " bits");
    const MobileIdentityLV mi = ts__MI__TMSI__NRI__LV(c.nri, c.bitlen).valueof();
    const OCTETSTRING tmsi = mi.mobileIdentityV().oddEvenInd__identity().tmsi__ptmsi().octets();
    EXPECT_EQ(hex(tmsi), c.tmsi);
    // f_gen_tmsi is the function the paging side uses; if the two differed, a subscriber would
    // answer with another TMSI than the one paged.
    EXPECT_EQ(hex(tmsi), hex(Vexolan__Types::f__gen__tmsi(0, c.nri, c.bitlen, 0)));
    EXPECT_EQ((int)bit2int(ts__GMM__NRI(c.nri, c.bitlen).valueof().nriContainerValue()), c.container);
    // 05 is the length and f4 the filler F with type 4, TMSI; the four TMSI octets follow.
    EXPECT_EQ(hex(cs(ts__PAG__RESP(mi))).substr(14), std::string("05f4") + c.tmsi);
  }
  // The paging test's pair, both at their defaults.
  EXPECT_EQ(hex(ts__MI__TMSI__NRI__LV(300).valueof().mobileIdentityV().oddEvenInd__identity().tmsi__ptmsi().octets()),
            hex(Vexolan__Types::f__gen__tmsi(0, 300, Vexolan__Types::f__gen__tmsi_nri__bitlen_defval,
                                             Vexolan__Types::f__gen__tmsi_base__tmsi_defval)));
  // An NRI the bit length cannot hold, or a bit length beyond TS 23.236's ten bits.
  EXPECT_THAT(ttcn_error([] { ts__MI__TMSI__NRI__LV(1024); }), HasSubstr("outside the range -1..1023"));
  // 256 passes the general range but needs nine bits; 255 is the largest that eight can hold.
  EXPECT_THAT(ttcn_error([] { ts__MI__TMSI__NRI__LV(256, 8); }), HasSubstr("does not fit in 8 bits"));
  EXPECT_THAT(ttcn_error([] { ts__GMM__NRI(1, 11); }), HasSubstr("NRI bit length of f_gen_tmsi 11 is outside"));
}

// The halves of the octets hold MCC digits 2 and 1, MNC digit 3 and MCC digit 3, then MNC digits 2
// and 1. So 214365 reads as 123 and 564, and an F in the middle octet, as in 62f224, means a
// two-digit MNC.
TEST_F(L3Messages, PlmnDigitsPackIntoTheirOctetsAndBack) {
  const struct {
    const char* octets;
    const char* mcc;
    const char* mnc;
  } cases[] = {{"00f110", "001", "01"}, {"99f999", "999", "99"}, {"62f224", "262", "42"}, {"214365", "123", "564"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.octets);
    HEXSTRING mcc, mnc;
    GSM__Types::f__dec__mcc__mnc(octets(c.octets), mcc, mnc);
    // Compared as text, so that leading zeros count: 001 must not become 1.
    EXPECT_EQ(std::string((const char*)hex2str(mcc)), c.mcc);
    EXPECT_EQ(std::string((const char*)hex2str(mnc)), c.mnc);
    EXPECT_EQ(hex(GSM__Types::f__enc__mcc__mnc(str2hex(c.mcc), str2hex(c.mnc))), c.octets);
  }
  HEXSTRING mcc, mnc;
  EXPECT_THAT(ttcn_error([&] { GSM__Types::f__dec__mcc__mnc(octets("00f1"), mcc, mnc); }),
            HasSubstr("The PLMN of f_dec_mcc_mnc has 2 octets, not 3."));
  // The low half of the first octet is the first MCC digit, here a.
  EXPECT_THAT(ttcn_error([&] { GSM__Types::f__dec__mcc__mnc(octets("0af110"), mcc, mnc); }),
            HasSubstr("The PLMN of f_dec_mcc_mnc has an MCC digit above 9."));
  // Reaches the packing through f_RAI: a one-digit MNC is refused, not padded to 01.
  EXPECT_THAT(ttcn_error([] { L3__Common::f__RAI(str2hex("001"), str2hex("1"), octets("2a2a"), octets("17")); }),
            HasSubstr("The MNC of f_enc_mcc_mnc has 1 digits, not 2 to 3."));
}

TEST_F(L3Messages, AFieldTheWireCannotHoldIsAnErrorNotAMalformedMessage) {
  EXPECT_THAT(ttcn_error([] { cs(ts__LU__REQ(LocationUpdatingType::LU__Type__IMSI__Attach, imsi_lv(), octets("00f1"))); }),
            HasSubstr("Encoding a layer 3 message: the location area's PLMN has 2 octets, not 3 to 3."));
  EXPECT_THAT(ttcn_error([] { cs(ts__LU__REQ(LocationUpdatingType::LU__Type__IMSI__Attach, ts__MI__TMSI__LV(octets("0102")), octets("00f110"))); }),
            HasSubstr("Encoding a layer 3 message: the mobile identity has 2 octets, not 4 to 4."));
  EXPECT_THAT(ttcn_error([] {
              PDU__L3__MS__SGSN pdu = ts__GMM__ATTACH__REQ(imsi_lv(), home_rai()).valueof();
              // Set on the finished value, after valueof. The field has three bits, so 8 cut to
              // fit would go out as 0; the encoder must raise an error instead.
              pdu.msgs().attachRequest().gprsCKSN() = 8;
              MobileL3__Types::enc__PDU__L3__MS__SGSN(pdu);
            }),
            HasSubstr("Encoding a layer 3 message: the GPRS ciphering key sequence number is 8, outside 0..7."));
}

}  // namespace
