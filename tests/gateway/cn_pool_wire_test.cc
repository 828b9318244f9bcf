// What the CN pool reads of a subscriber's first NAS message and of the RANAP around it and the
// CN's Paging, against messages written from TS 24.008 and TS 25.413 (cn_pool_messages.hh), and
// what the readers refuse.
#include "cn_pool.hh"
#include "cn_pool_messages.hh"
#include "iu_ranap_pool.hh"
#include "nas_identity.hh"
#include "paging_records.hh"

#include <gtest/gtest.h>

namespace {

using namespace pool_msg;
using gw::nas::Identity;

// The last five columns are expectations. imsi and tmsi are compared only when kind selects them,
// so the "" and 0 in the other rows are fillers and are not checked.
struct IdentityRow {
  const char* what;
  std::string pdu;
  Identity::Kind kind;
  std::string imsi;
  uint32_t tmsi;
  std::string plmn;  // empty: the message names no area
  bool paging_response;
};

// Each row must be read without error, even when it yields NONE: an identity of another kind, a
// foreign protocol or an empty message is "nothing found", not a refusal. Messages that must be
// refused belong in the next test.
TEST(NasIdentity, ReadsTheIdentityAndAreaOfEachFirstMessage) {
  const uint32_t t260 = tmsi_of_nri(260);
  // The rows cover edges of the coding. 00101000000002 has 14 digits, an even count, so its last
  // half octet is a filler. Type octet 0x64 is 0x24 with 0x40 added, and must be read like 0x24.
  // The RAU without its P-TMSI IE still gives the area, while a set skip indicator hides the area
  // too.
  const std::vector<IdentityRow> rows = {
      {"LU by TMSI", lu(mi_tmsi(t260)), Identity::TMSI, "", t260, HOME_PLMN, false},
      {"LU by IMSI, foreign LAI", lu(mi_imsi("999990000000001"), FOREIGN_PLMN), Identity::IMSI, "999990000000001", 0,
       FOREIGN_PLMN, false},
      {"CM Service by even IMSI", cm_service(mi_imsi("00101000000002")), Identity::IMSI, "00101000000002", 0, "", false},
      {"CM Re-establishment with LAI", cm_reestablishment(mi_tmsi(7), FOREIGN_PLMN), Identity::TMSI, "", 7, FOREIGN_PLMN,
       false},
      {"IMSI Detach", imsi_detach(mi_tmsi(9)), Identity::TMSI, "", 9, "", false},
      {"Paging Response", paging_response(mi_imsi("001010000000123")), Identity::IMSI, "001010000000123", 0, "", true},
      {"Attach by P-TMSI", attach(mi_tmsi(t260), FOREIGN_PLMN), Identity::TMSI, "", t260, FOREIGN_PLMN, false},
      {"RAU, P-TMSI IE after the signature", rau(mi_tmsi(t260)), Identity::TMSI, "", t260, HOME_PLMN, false},
      {"RAU without P-TMSI IE", hex_octets("0808 70") + rai(HOME_PLMN) + hex_octets("05 1a15188260"), Identity::NONE, "",
       0, HOME_PLMN, false},
      {"Detach by IMSI", detach(mi_imsi("001010000000004")), Identity::IMSI, "001010000000004", 0, "", false},
      {"LU by IMEI", lu(hex_octets("08 3a 21 43 65 87 09 21 f3")), Identity::NONE, "", 0, HOME_PLMN, false},
      {"MM with sequence number bits", hex_octets("0564 71 03 5758a6") + mi_tmsi(5), Identity::TMSI, "", 5, "", false},
      {"skip indicator set", hex_octets("1508 72") + lai(HOME_PLMN) + hex_octets("57") + mi_tmsi(5), Identity::NONE, "",
       0, "", false},
      {"other MM message", hex_octets("0532"), Identity::NONE, "", 0, "", false},
      {"other protocol", hex_octets("0345 0102"), Identity::NONE, "", 0, "", false},
      {"empty", "", Identity::NONE, "", 0, "", false},
  };
  for (const IdentityRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Declared inside the loop so that nothing read from an earlier row can satisfy this one's
    // expectations.
    Identity id;
    std::string why;
    // A failed ASSERT ends the whole test, so the rows after it are not run; the fields of id mean
    // nothing once the read has failed.
    ASSERT_TRUE(gw::nas::read_identity(row.pdu, id, why)) << why;
    EXPECT_EQ(id.kind, row.kind);
    if (row.kind == Identity::IMSI) {
      EXPECT_EQ(id.imsi, row.imsi);
    }
    if (row.kind == Identity::TMSI) {
      EXPECT_EQ(id.tmsi, row.tmsi);
    }
    // A missing area and an empty one compare the same here, which lets the rows write "" for no
    // area.
    EXPECT_EQ(id.plmn.value_or(""), row.plmn);
    EXPECT_EQ(id.paging_response, row.paging_response);
  }
}

// Each pdu breaks one rule of length or coding. The reader must return false and also give a
// reason, but the wording of the reason is left free.
TEST(NasIdentity, RefusesWhatTs24008DoesNotAllow) {
  const std::string cut_lu = lu(mi_tmsi(1));
  // Some of the arithmetic: "04 f4 010203" counts the type octet and three more, where a TMSI
  // needs four. Length 09 holds one digit in its first octet and two in each of the other eight, 1
  // + 16 = 17. In 0x11 the odd-count bit is clear, so the last octet should end in an f filler,
  // but 0x21 does not. Classmark length 09 is followed by only three octets.
  const std::vector<std::pair<const char*, std::string>> rows = {
      {"LU cut inside its LAI", cut_lu.substr(0, 5)},
      {"LU cut inside its identity", cut_lu.substr(0, cut_lu.size() - 1)},
      {"CM Service without identity", hex_octets("0524 71 03 5758a6")},
      {"classmark 2 beyond the message", hex_octets("0524 71 09 5758a6")},
      {"TMSI of 3 octets", cm_service(hex_octets("04 f4 010203"))},
      {"IMSI digit above 9", cm_service(hex_octets("03 19 a0 01"))},
      {"even IMSI without its filler", cm_service(hex_octets("03 11 10 21"))},
      {"IMSI of 17 digits", cm_service(hex_octets("09 19 10 21 43 65 87 09 21 43"))},
      {"empty identity", imsi_detach(hex_octets("00"))},
      {"Paging Response cut off", hex_octets("0627 07")},
      {"Attach cut before its RAI", attach(mi_tmsi(1)).substr(0, 14)},
      {"RAU IE running past the end", hex_octets("0808 70") + rai(HOME_PLMN) + hex_octets("05 1a15188260 18 05 f4")},
      {"Detach TV cut off", hex_octets("0805 01 18")},
  };
  for (const auto& [what, pdu] : rows) {
    SCOPED_TRACE(what);
    Identity id;
    std::string why;
    EXPECT_FALSE(gw::nas::read_identity(pdu, id, why));
    EXPECT_FALSE(why.empty());
  }
}

// Uses EXPECT because ASSERT needs a function returning void; after a failure the caller goes on
// with whatever pdu holds. The tests below pass malformed IEs through here too, so decoding the
// envelope must succeed and leave the refusal to the reader under test.
gw::ranap::Pdu decoded(const std::string& octets) {
  gw::ranap::Pdu pdu;
  EXPECT_TRUE(gw::ranap::decode(octets, pdu));
  return pdu;
}

TEST(RanapPoolIes, InitialUeGivesItsDomainAndNasPdu) {
  for (bool is_ps : {false, true}) {
    // The 200 added octets push the length past 127, the most a single length octet can express.
    const std::string nas = lu(mi_tmsi(1)) + std::string(200, '\x2b');  // a NAS-PDU of a two-octet length
    gw::ranap::InitialUe ue;
    std::string why;
    ASSERT_TRUE(gw::ranap::read_initial_ue(decoded(initial_ue(is_ps, nas)), ue, why)) << why;
    EXPECT_EQ(ue.is_ps, is_ps);
    EXPECT_EQ(ue.nas_pdu, nas);
  }
  gw::ranap::InitialUe ue;
  std::string why;
  EXPECT_FALSE(gw::ranap::read_initial_ue(decoded(ranap(19, {{3, domain(false)}})), ue, why)) << "no NAS-PDU";
  EXPECT_FALSE(gw::ranap::read_initial_ue(decoded(ranap(19, {{16, hex_octets("05 0508")}})), ue, why)) << "short NAS-PDU";
  // The NAS-PDU here is well formed, length 1 and one octet, which leaves the domain IE as the
  // part to refuse.
  EXPECT_FALSE(gw::ranap::read_initial_ue(decoded(ranap(19, {{3, "\x40"}, {16, hex_octets("01 05")}})), ue, why))
      << "malformed CN domain";
}

TEST(RanapPoolIes, PagingGivesItsSubscriberAndArea) {
  const uint32_t tmsi = tmsi_of_nri(300);
  // la has no routing area code and ra has one; that difference decides whether the rac of the
  // area read back is set.
  const PagingArea la{HOME_PLMN, 2342};
  const PagingArea ra{HOME_PLMN, 2343, 12};
  // One p takes all five reads in turn, so each read must also clear what the one before it set.
  gw::ranap::Paging p;
  std::string why;
  ASSERT_TRUE(gw::ranap::read_paging(decoded(paging(false, "001010000000123")), p, why)) << why;
  EXPECT_EQ(p.imsi, "001010000000123");
  EXPECT_FALSE(p.tmsi.has_value());
  EXPECT_FALSE(p.area.has_value());
  // The subscriber and area arguments are pointers, and leaving them out, as in the call before,
  // leaves out their IEs.
  ASSERT_TRUE(gw::ranap::read_paging(decoded(paging(false, "001010000000124", &tmsi, &la)), p, why)) << why;
  EXPECT_EQ(p.imsi, "001010000000124");
  EXPECT_EQ(p.tmsi, tmsi);
  ASSERT_TRUE(p.area.has_value());
  EXPECT_EQ(p.area->plmn, HOME_PLMN);
  EXPECT_EQ(p.area->lac, 2342);
  EXPECT_FALSE(p.area->rac.has_value());
  ASSERT_TRUE(gw::ranap::read_paging(decoded(paging(true, "0010100000001", &tmsi, &ra)), p, why)) << why;
  EXPECT_EQ(p.imsi, "0010100000001");
  ASSERT_TRUE(p.area.has_value());
  EXPECT_EQ(p.area->lac, 2343);
  EXPECT_EQ(p.area->rac, 12);
  // A LAI with an extension container (one field) is read past it.
  const std::string lai_ext = hex_octets("20 00f110 0926 0000 0123 00 02 abcd");
  ASSERT_TRUE(gw::ranap::read_paging(decoded(ranap(14, {{23, hex_octets("50 00010100000021f3")}, {21, lai_ext}})), p, why))
      << why;
  ASSERT_TRUE(p.area.has_value());
  // 0x0926 is 9 * 256 + 38 = 2342, so the fields ahead of the extensions were still read
  // correctly.
  EXPECT_EQ(p.area->lac, 2342);
  // An area of a later release is left unread.
  ASSERT_TRUE(gw::ranap::read_paging(decoded(ranap(14, {{23, hex_octets("50 00010100000021f3")}, {21, hex_octets("80 01")}})),
                                     p, why));
  // The previous read left an area in p, so this also proves that an unread area is cleared, not
  // carried over from the last Paging.
  EXPECT_FALSE(p.area.has_value());
}

TEST(RanapPoolIes, PagingRefusesMalformedIes) {
  // A well-formed IMSI, the same octets the test above accepts, so that rows adding a second IE
  // are refused for that IE. Its first octet 0x50 carries 5 in the three bits after the top one,
  // and 5 + 3 gives the 8 octets that follow.
  const std::string imsi = hex_octets("50 00010100000021f3");
  // The same length rule explains the IMSI rows: 0x50 promises 8 octets but 4 follow, and 0x10
  // means 1 + 3 = 4 octets, with the filler f in the first of them. In the area rows, octets left
  // over (77) are refused just as missing ones are.
  const std::vector<std::pair<const char*, std::vector<Ie>>> rows = {
      {"no IMSI", {{3, domain(false)}}},
      {"IMSI length beyond its octets", {{23, hex_octets("50 00010100")}}},
      {"IMSI of an unknown alternative", {{23, hex_octets("80 01")}}},
      {"IMSI digit above 9", {{23, hex_octets("00 a00101")}}},
      {"IMSI filler inside", {{23, hex_octets("10 f00101 21")}}},
      {"TemporaryUE-ID of 3 octets", {{23, imsi}, {64, hex_octets("00 010203")}}},
      {"PagingAreaID cut off", {{23, imsi}, {21, hex_octets("00 00f110")}}},
      {"RAI without its RAC", {{23, imsi}, {21, hex_octets("40 00f110 0926")}}},
      {"LAI longer than its fields", {{23, imsi}, {21, hex_octets("00 00f110 0926 77")}}},
      {"LAI extensions cut off", {{23, imsi}, {21, hex_octets("20 00f110 0926 0000 0123 00 05 ab")}}},
  };
  for (const auto& [what, ies] : rows) {
    SCOPED_TRACE(what);
    gw::ranap::Paging p;
    std::string why;
    // Only the reader may fail here; decoded() itself expects each of these messages to decode.
    EXPECT_FALSE(gw::ranap::read_paging(decoded(ranap(14, ies)), p, why));
    EXPECT_FALSE(why.empty());
  }
}

// A CN that pages without end keeps at most MAX_RECORDS, the oldest going first; a record is
// used up by its answer and gone after its lifetime.
TEST(PagingRecords, BoundedUsedUpAndExpiring) {
  gw::PagingRecords records;
  records.set_lifetime(std::chrono::milliseconds(1000));
  // Every call gets its time as an argument, so expiry is tested by adding to t0 and the test
  // never sleeps.
  const auto t0 = gw::PagingRecords::Clock::now();
  // Adding n to a ten-digit base keeps each IMSI at 15 digits and distinct: n = 5 gives
  // 001011000000005.
  const auto imsi = [](size_t n) { return "00101" + std::to_string(1000000000 + n); };
  // The <= makes this one record more than the bound, which pushes out n = 0. The link index n % 3
  // is what answer() must give back later.
  for (size_t n = 0; n <= gw::PagingRecords::MAX_RECORDS; ++n) {
    gw::ranap::Paging p;
    p.imsi = imsi(n);
    records.add(false, (int)(n % 3), p, t0);
  }
  EXPECT_EQ(records.size(), gw::PagingRecords::MAX_RECORDS);
  Identity id;
  id.kind = Identity::IMSI;
  id.imsi = imsi(0);
  // -1 means that no record matches.
  EXPECT_EQ(records.answer(false, id, nullptr, t0), -1) << "the oldest stays";
  id.imsi = imsi(gw::PagingRecords::MAX_RECORDS);
  EXPECT_EQ(records.answer(false, id, nullptr, t0), (int)(gw::PagingRecords::MAX_RECORDS % 3));
  EXPECT_EQ(records.answer(false, id, nullptr, t0), -1) << "answered twice";
  id.imsi = imsi(5);
  // Exactly 1000 ms after t0 is already too late: a record lives for less than its lifetime, not
  // up to and including it.
  EXPECT_EQ(records.answer(false, id, nullptr, t0 + std::chrono::milliseconds(1000)), -1) << "outlived";
  // No other call came in between, so the late answer() itself dropped all the expired records,
  // not just the one it was asked for.
  EXPECT_EQ(records.size(), 0u);
}

// A lifetime of 0 keeps nothing: no Paging is answered, and one that comes replaces (removes)
// what an earlier lifetime kept of its subscriber.
TEST(PagingRecords, LifetimeZeroKeepsNone) {
  gw::PagingRecords records;
  const auto t0 = gw::PagingRecords::Clock::now();
  gw::ranap::Paging p;
  p.imsi = "001010000000123";
  records.set_lifetime(std::chrono::milliseconds(1000));
  EXPECT_TRUE(records.add(false, 2, p, t0));
  records.set_lifetime(std::chrono::milliseconds(0));
  // add() returns whether it kept a record, and the size below shows that the one kept for link 2
  // went as well.
  EXPECT_FALSE(records.add(false, 1, p, t0));
  EXPECT_EQ(records.size(), 0u);
  Identity id;
  id.kind = Identity::IMSI;
  id.imsi = p.imsi;
  id.paging_response = true;
  EXPECT_EQ(records.answer(false, id, nullptr, t0), -1);
}

TEST(CnPoolConfig, PlmnAndNriKeys) {
  std::string octets;
  ASSERT_TRUE(gw::plmn_octets("001-01", octets));
  EXPECT_EQ(octets, HOME_PLMN);
  ASSERT_TRUE(gw::plmn_octets("310-410", octets));
  // The digits are swapped within each octet, with the third MNC digit beside the third MCC digit:
  // 310-410 gives 13, 00, 14. A two-digit MNC puts f in that place, so 001-01 gives 00 f1 10.
  EXPECT_EQ(octets, hex_octets("130014"));
  // The accepted form is three digits, a dash, then two or three digits.
  for (const char* bad : {"00101", "001-1", "0a1-01", "001-0123", ""}) EXPECT_FALSE(gw::plmn_octets(bad, octets)) << bad;

  struct Row {
    std::string key;
    bool ok;
  };
  // List items may be separated by commas or blanks. 1024 is refused because ten bits reach only
  // 1023, and 3-2 because it runs backwards. A record lifetime of 0 is valid, but a negative,
  // empty or unit-bearing one is not.
  const std::vector<Row> rows = {{"msc.1.nri = 256-511, 600 700-703", true}, {"msc.nri_bitlen = 11", false},
                                 {"msc.nri_bitlen = 0", false},               {"sgsn.2.nri = 512-1024", false},
                                 {"msc.null_nri = 3-2", false},              {"msc.0.nri = x", false},
                                 {"cnpool.home_plmn = 1-1", false},          {"cnpool.paging_record_ms = 0", true},
                                 {"cnpool.paging_record_ms = -5", false},    {"cnpool.paging_record_ms = 3s", false},
                                 {"cnpool.paging_record_ms = ", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    gw::Config cfg;
    std::string error;
    // The syntax of every row is accepted here; bad values must be caught only by start().
    ASSERT_TRUE(cfg.set(row.key, error)) << error;
    gw::Model model;
    // Links 0 to 3 exist in both domains, so msc.0, msc.1 and sgsn.2 name real links and a refusal
    // must come from the value.
    for (bool is_ps : {false, true})
      for (int n = 0; n < 4; ++n) {
        gw::CnLink l;
        l.is_ps = is_ps;
        l.index = n;
        model.cn_links.push_back(l);
      }
    gw::CnPool pool(model);
    EXPECT_EQ(pool.start(cfg, error), row.ok) << error;
    if (!row.ok) {
      // The error must name the offending key, taken as the text up to the first blank:
      // "msc.nri_bitlen = 11" gives "msc.nri_bitlen".
      EXPECT_NE(error.find(row.key.substr(0, row.key.find(' '))), std::string::npos) << error;
    }
  }
}

}  // namespace
