// The cross-checked vectors of the location, macro-coverage, HNB registration and UE
// registration IEs: what our side encodes and decodes for each, and which decoder reads each
// vector's truncations.
#include "hnbap_registration_values.hh"
#include "hnbap_vectors.hh"

namespace hnbap_test {

namespace {

using fixture::octets;

// Each alternative of UE-Identity, chosen by a setter.
UE__Identity identity(const std::function<void(UE__Identity&)>& choose) {
  // The identity starts with no alternative selected, so the callback has to set one; if it set
  // two, the last would remain. Taking a callback lets a table entry build its identity inside a
  // single expression, for example by assigning u.eSN().
  UE__Identity id;
  choose(id);
  return id;
}

// E is deduced from the encoder and decoder, because an enumerator type nested in E cannot be used
// for deduction. Both functions therefore have to belong to the same enumerated type, and the
// value has to be one of that type's enumerators, or the call does not compile.
template <class E>
Case enumerated(Encoder<E> encoder, Decoder<E> decoder, typename E::enum_type value) {
  return both_ways(encoder, decoder, E(value));
}

}  // namespace

// Builds the table from vector name to case. Small lambdas first bind the encoder and decoder of
// types that occur several times, then the table pairs each name with a value. The start of a name
// also matters: registration_decoders() lists the prefixes by which a decoder is found, so a new
// name needs a matching prefix there. Names have to be unique, since the map keeps one entry per
// key and drops a repeated one without an error.
std::map<std::string, Case> registration_cases() {
  // The open type of the location's extensions chooses its alternative by the set's id constant.
  module_object.pre_init_module();
  using Asri = Access__stratum__release__indicator;
  using Rc = Registration__Cause;
  using Lat = GeographicalCoordinates_latitudeSign;
  using Dir = AltitudeAndDirection_directionOfAltitude;
  const auto asri = [](Asri::enum_type v) {
    return enumerated(&Access__stratum__release__indicator_encoder, &Access__stratum__release__indicator_decoder, v);
  };
  const auto rc = [](Rc::enum_type v) { return enumerated(&Registration__Cause_encoder, &Registration__Cause_decoder, v); };
  // The cases pair a sign with numbers at and between the extremes. 8388607 is 2^23 - 1 and
  // -8388608 is -2^23, so the longitude reaches one step further below zero than above it, and
  // gc-max and gc-min-longitude differ in the longitude alone.
  const auto gc = [](const GeographicalCoordinates& v) {
    return both_ways(&GeographicalCoordinates_encoder, &GeographicalCoordinates_decoder, v);
  };
  // Height is tried with 32767, which is 2^15 - 1, and depth with 1000. Depth with 0 occurs inside
  // gl-depth, where the direction is still carried although the distance is zero.
  const auto ad = [](const AltitudeAndDirection& v) {
    return both_ways(&AltitudeAndDirection_encoder, &AltitudeAndDirection_decoder, v);
  };
  // Used once for each alternative that the table sets through identity(), eight in all. Three of
  // them nest a structure of their own (TMSILAI, PTMSIRAI, IMSIESN), and the others hold a plain
  // octet or bit string.
  const auto ueid = [](const UE__Identity& v) { return both_ways(&UE__Identity_encoder, &UE__Identity_decoder, v); };
  // The cases cover a location with all three fields omitted, one with coverage and geographical
  // location but no extensions, and two with the extension alone. Only the last two depend on the
  // id constants that the module's initialisation sets.
  const auto hli = [](const HNB__Location__Information& v) {
    return both_ways(&HNB__Location__Information_encoder, &HNB__Location__Information_decoder, v);
  };
  // The types that use this are all plain INTEGER in C++, so the compiler cannot notice an encoder
  // of one paired with the decoder of another. Keep the two arguments matched by hand when adding
  // a case.
  const auto integer = [](Encoder<INTEGER> e, Decoder<INTEGER> d, int v) { return both_ways(e, d, INTEGER(v)); };
  // Takes a std::string rather than a literal because some values are computed: std::string(34,
  // '1') gives 34 digits, hence 17 octets of 11. Two digits make one octet, so the digit count has
  // to be even.
  const auto octet_string = [](Encoder<OCTETSTRING> e, Decoder<OCTETSTRING> d, const std::string& hex) {
    return both_ways(e, d, octets(hex));
  };
  // The hex is written in whole octets and cut to n bits from the left, so it has to supply at
  // least n. For the PSC, "ff80" is 16 bits, and the first 9 are all ones. For the CSG-ID,
  // "b4b4b4a0" gives 24 bits from its first six digits and then 101 from the digit a, which makes
  // 27.
  const auto bit_string = [](Encoder<BITSTRING> e, Decoder<BITSTRING> d, const char* hex, int n) {
    return both_ways(e, d, bits(hex, n));
  };
  // One cell for each alternative of MacroCellID; the assignments below select them.
  MacroCellID utran_cell, geran_cell;
  // Of "fffffff0" the first 28 bits are kept, so the cell identity is all ones and the trailing
  // zero digit never reaches the value.
  utran_cell.uTRANCellID() = utran("0001", "02", "030405", "fffffff0");
  // The same PLMN and LAC digits as in the UTRAN cell, but in cgi()'s order, with the PLMN first.
  geran_cell.gERANCellID() = cgi("030405", "0001", "0002");
  // Serves hli-located, while the mci case wraps the GERAN cell, so between them the coverage type
  // is tried with both kinds of cell.
  const MacroCoverageInformation utran_coverage(utran_cell, OMIT_VALUE);
  // Several entries sit on size steps. In gl-depth the latitude 255 is the largest number that
  // fits one octet and the longitude 256 the first that needs two; in gc-mid 65536 is the first
  // that needs three. Strings of variable length appear with a short and a long value, such as
  // IMSI with 3 and 8 octets and HNB-Identity-Info with 1 and 255. Changing such a number to a
  // rounder one would lose the step it exercises.
  return {
      {"asri-r99", asri(Asri::r99)},
      {"asri-rel-8", asri(Asri::rel__8__and__beyond)},
      {"ar-allowed", enumerated(&AccessResult_encoder, &AccessResult_decoder, AccessResult::allowed)},
      {"ar-not-allowed", enumerated(&AccessResult_encoder, &AccessResult_decoder, AccessResult::notAllowed)},
      {"csgcap-capable", enumerated(&CSG__Capability_encoder, &CSG__Capability_decoder, CSG__Capability::csg__capable)},
      {"csgcap-not-capable",
       enumerated(&CSG__Capability_encoder, &CSG__Capability_decoder, CSG__Capability::not__csg__capable)},
      {"csgms-member",
       enumerated(&CSGMembershipStatus_encoder, &CSGMembershipStatus_decoder, CSGMembershipStatus::member)},
      {"csgms-non-member",
       enumerated(&CSGMembershipStatus_encoder, &CSGMembershipStatus_decoder, CSGMembershipStatus::non__member)},
      {"hcam-closed",
       enumerated(&HNB__Cell__Access__Mode_encoder, &HNB__Cell__Access__Mode_decoder, HNB__Cell__Access__Mode::closed)},
      {"hcam-open",
       enumerated(&HNB__Cell__Access__Mode_encoder, &HNB__Cell__Access__Mode_decoder, HNB__Cell__Access__Mode::open)},
      {"rc-emergency", rc(Rc::emergency__call)},
      {"rc-normal", rc(Rc::normal)},
      {"rc-ue-relocation", rc(Rc::ue__relocation)},
      {"ad-height-max", ad(altitude(Dir::height, 32767))},
      {"ad-depth-1000", ad(altitude(Dir::depth, 1000))},
      {"gc-zero", gc(coordinates(Lat::north, 0, 0))},
      {"gc-max", gc(coordinates(Lat::south, 8388607, 8388607))},
      {"gc-min-longitude", gc(coordinates(Lat::south, 8388607, -8388608))},
      {"gc-mid", gc(coordinates(Lat::north, 65536, -1))},
      {"gl-depth", both_ways(&GeographicalLocation_encoder, &GeographicalLocation_decoder,
                             GeographicalLocation(coordinates(Lat::north, 255, 256), altitude(Dir::depth, 0),
                                                  OMIT_VALUE))},
      {"bt-0", integer(&BackoffTimer_encoder, &BackoffTimer_decoder, 0)},
      {"bt-3600", integer(&BackoffTimer_encoder, &BackoffTimer_decoder, 3600)},
      {"mpn-1024", integer(&MuxPortNumber_encoder, &MuxPortNumber_decoder, 1024)},
      {"mpn-65535", integer(&MuxPortNumber_encoder, &MuxPortNumber_decoder, 65535)},
      {"rnc-0", integer(&RNC__ID_encoder, &RNC__ID_decoder, 0)},
      {"rnc-65535", integer(&RNC__ID_encoder, &RNC__ID_decoder, 65535)},
      {"cellid", bit_string(&CellIdentity_encoder, &CellIdentity_decoder, "12345670", 28)},
      {"ctxid", bit_string(&Context__ID_encoder, &Context__ID_decoder, "abcdef", 24)},
      {"csgid", bit_string(&CSG__ID_encoder, &CSG__ID_decoder, "b4b4b4a0", 27)},
      {"psc", bit_string(&PSC_encoder, &PSC_decoder, "ff80", 9)},
      {"esn", bit_string(&ESN_encoder, &ESN_decoder, "deadbeef", 32)},
      {"imei", bit_string(&IMEI_encoder, &IMEI_decoder, "123456789abcdef0", 60)},
      {"ptmsi", bit_string(&PTMSI_encoder, &PTMSI_decoder, "c0ffee01", 32)},
      {"plmn", octet_string(&PLMNidentity_encoder, &PLMNidentity_decoder, "62f210")},
      {"lac", octet_string(&LAC_encoder, &LAC_decoder, "abcd")},
      {"ci", octet_string(&CI_encoder, &CI_decoder, "0102")},
      {"rac", octet_string(&RAC_encoder, &RAC_decoder, "7f")},
      {"sac", octet_string(&SAC_encoder, &SAC_decoder, "fedc")},
      {"imsi-3", octet_string(&IMSI_encoder, &IMSI_decoder, "010203")},
      {"imsi-8", octet_string(&IMSI_encoder, &IMSI_decoder, "62021032547698f0")},
      {"imsids41-5", octet_string(&IMSIDS41_encoder, &IMSIDS41_decoder, "0102030405")},
      {"imsids41-7", octet_string(&IMSIDS41_encoder, &IMSIDS41_decoder, "01020304050607")},
      {"tmsids41-2", octet_string(&TMSIDS41_encoder, &TMSIDS41_decoder, "aabb")},
      {"tmsids41-17", octet_string(&TMSIDS41_encoder, &TMSIDS41_decoder, std::string(34, '1'))},
      {"ipv4", octet_string(&Ipv4Address_encoder, &Ipv4Address_decoder, "0a000001")},
      {"ipv6", octet_string(&Ipv6Address_encoder, &Ipv6Address_decoder, ipv6_hex)},
      {"hnbidinfo-1", octet_string(&HNB__Identity__Info_encoder, &HNB__Identity__Info_decoder, "61")},
      {"hnbidinfo-255", octet_string(&HNB__Identity__Info_encoder, &HNB__Identity__Info_decoder,
                                     [] {
                                       // Called on the spot, so that the loop fits inside the
                                       // initializer list.
                                       std::string s;
                                       // Each pass adds two digits, that is one octet: 255 passes
                                       // give 510 digits and 255 octets. The fill constructor used
                                       // for tmsids41-17 repeats a single character, so it could
                                       // not produce the pair 5a.
                                       for (int i = 0; i < 255; ++i) s += "5a";
                                       return s;
                                     }())},
      {"hnbid", both_ways(&HNB__Identity_encoder, &HNB__Identity_decoder, HNB__Identity(octets("686e62"), OMIT_VALUE))},
      {"cgi-plain", both_ways(&CGI_encoder, &CGI_decoder, cgi("62f210", "abcd", "0102"))},
      // The container's one extension (id 5, ignore) has no alternative: reported, read past.
      {"cgi-extension", received<CGI>(&CGI_decoder, 1,
                                      [](const CGI& v) {
                                        // The fields around the extension container are compared
                                        // too, which shows that the unknown extension did not
                                        // disturb the rest of the value.
                                        EXPECT_TRUE(v.pLMNidentity() == plmn);
                                        EXPECT_TRUE(v.cI() == octets("0102"));
                                        // The first call returns the optional field and the second
                                        // opens it, which requires the extensions to be present.
                                        const Extensions3& e = v.iE__Extensions()();
                                        // An ASSERT and not an EXPECT, because the lines below
                                        // index element 0 and would be meaningless on an empty
                                        // list. It returns from this lambda only, which works
                                        // because the lambda returns nothing.
                                        ASSERT_EQ(e.size_of(), 1);
                                        // The id and criticality are kept even though the id
                                        // selects no alternative, so a receiver can still tell
                                        // what was sent and how to react.
                                        EXPECT_TRUE(e[0].id() == 5);
                                        EXPECT_TRUE(e[0].criticality() == Criticality::ignore);
                                        // With no alternative for id 5 the content stays unbound.
                                        // Such a value could not be encoded again, so this case
                                        // goes through received() with a decoder alone, not
                                        // through both_ways().
                                        EXPECT_FALSE(e[0].extensionValue().is_bound());
                                      })},
      {"utran", both_ways(&UTRANCellID_encoder, &UTRANCellID_decoder, utran("abcd", "7f", "62f210", "12345670"))},
      {"mcid-utran", both_ways(&MacroCellID_encoder, &MacroCellID_decoder, utran_cell)},
      {"mcid-geran", both_ways(&MacroCellID_encoder, &MacroCellID_decoder, geran_cell)},
      {"mci", both_ways(&MacroCoverageInformation_encoder, &MacroCoverageInformation_decoder,
                        MacroCoverageInformation(geran_cell, OMIT_VALUE))},
      {"ip-v4", both_ways(&IP__Address_encoder, &IP__Address_decoder, ip_address(false, "0a000001"))},
      {"ip-v6", both_ways(&IP__Address_encoder, &IP__Address_decoder, ip_address(true, ipv6_hex))},
      {"hli-empty", hli(HNB__Location__Information(OMIT_VALUE, OMIT_VALUE, OMIT_VALUE))},
      {"hli-located", hli(HNB__Location__Information(
                          utran_coverage,
                          GeographicalLocation(coordinates(Lat::south, 8388607, -8388608),
                                               altitude(Dir::height, 32767), OMIT_VALUE),
                          OMIT_VALUE))},
      {"hli-internet", hli(internet_location(ip_address(false, "c0a80001")))},
      {"hli-internet-v6", hli(internet_location(ip_address(true, ipv6_hex)))},
      {"lai", both_ways(&LAI_encoder, &LAI_decoder, lai())},
      {"rai", both_ways(&RAI_encoder, &RAI_decoder, rai())},
      {"tmsilai", both_ways(&TMSILAI_encoder, &TMSILAI_decoder, tmsilai())},
      {"ptmsirai", both_ways(&PTMSIRAI_encoder, &PTMSIRAI_decoder, ptmsirai())},
      {"imsiesn",
       both_ways(&IMSIESN_encoder, &IMSIESN_decoder, IMSIESN(octets("010203040506"), bits("deadbeef", 32)))},
      {"ueid-imsi", ueid(identity([](UE__Identity& u) { u.iMSI() = octets("62021032547698f0"); }))},
      {"ueid-tmsilai", ueid(identity([](UE__Identity& u) { u.tMSILAI() = tmsilai(); }))},
      {"ueid-ptmsirai", ueid(identity([](UE__Identity& u) { u.pTMSIRAI() = ptmsirai(); }))},
      {"ueid-imei", ueid(identity([](UE__Identity& u) { u.iMEI() = bits("123456789abcdef0", 60); }))},
      {"ueid-esn", ueid(identity([](UE__Identity& u) { u.eSN() = bits("deadbeef", 32); }))},
      {"ueid-imsids41", ueid(identity([](UE__Identity& u) { u.iMSIDS41() = octets("0102030405"); }))},
      {"ueid-imsiesn",
       ueid(identity([](UE__Identity& u) { u.iMSIESN() = IMSIESN(octets("01020304050607"), bits("deadbeef", 32)); }))},
      {"ueid-tmsids41", ueid(identity([](UE__Identity& u) { u.tMSIDS41() = octets(std::string(34, '1')); }))},
      {"uecap", both_ways(&UE__Capabilities_encoder, &UE__Capabilities_decoder,
                          UE__Capabilities(Asri(Asri::rel__8__and__beyond),
                                           CSG__Capability(CSG__Capability::not__csg__capable), OMIT_VALUE))},
      {"uecap-r99",
       both_ways(&UE__Capabilities_encoder, &UE__Capabilities_decoder,
                 UE__Capabilities(Asri(Asri::r99), CSG__Capability(CSG__Capability::csg__capable), OMIT_VALUE))},
  };
}

// Maps name prefixes to decoders, so one entry can serve several vectors: uecap covers both uecap
// and uecap-r99. Order matters where one prefix begins another. The name mcid-geran matches both
// mci and mcid-, and hnbidinfo-1 matches both hnbid and hnbidinfo-; in each pair the longer prefix
// has to stay below the shorter, or the name would get the wrong type's decoder. The hyphen in
// imsi- keeps imsiesn and imsids41-5 from matching it, so those entries do not depend on their
// position.
PrefixDecoders registration_decoders() {
  // A later entry wins over an earlier one whose prefix it extends (ptmsi-, ptmsirai).
  return {
      {"asri-", result_of(&Access__stratum__release__indicator_decoder)},
      {"ar-", result_of(&AccessResult_decoder)},
      {"csgcap-", result_of(&CSG__Capability_decoder)},
      {"csgms-", result_of(&CSGMembershipStatus_decoder)},
      {"hcam-", result_of(&HNB__Cell__Access__Mode_decoder)},
      {"rc-", result_of(&Registration__Cause_decoder)},
      {"ad-", result_of(&AltitudeAndDirection_decoder)},
      {"gc-", result_of(&GeographicalCoordinates_decoder)},
      {"gl-", result_of(&GeographicalLocation_decoder)},
      {"bt-", result_of(&BackoffTimer_decoder)},
      {"mpn-", result_of(&MuxPortNumber_decoder)},
      {"rnc-", result_of(&RNC__ID_decoder)},
      {"cellid", result_of(&CellIdentity_decoder)},
      {"ctxid", result_of(&Context__ID_decoder)},
      {"csgid", result_of(&CSG__ID_decoder)},
      {"psc", result_of(&PSC_decoder)},
      {"esn", result_of(&ESN_decoder)},
      {"imei", result_of(&IMEI_decoder)},
      {"ptmsi", result_of(&PTMSI_decoder)},
      {"plmn", result_of(&PLMNidentity_decoder)},
      {"lac", result_of(&LAC_decoder)},
      {"ci", result_of(&CI_decoder)},
      {"rac", result_of(&RAC_decoder)},
      {"sac", result_of(&SAC_decoder)},
      {"imsi-", result_of(&IMSI_decoder)},
      {"imsids41-", result_of(&IMSIDS41_decoder)},
      {"tmsids41-", result_of(&TMSIDS41_decoder)},
      {"ipv4", result_of(&Ipv4Address_decoder)},
      {"ipv6", result_of(&Ipv6Address_decoder)},
      {"hnbid", result_of(&HNB__Identity_decoder)},
      {"hnbidinfo-", result_of(&HNB__Identity__Info_decoder)},
      {"cgi-", result_of(&CGI_decoder)},
      {"utran", result_of(&UTRANCellID_decoder)},
      {"mci", result_of(&MacroCoverageInformation_decoder)},
      {"mcid-", result_of(&MacroCellID_decoder)},
      {"ip-", result_of(&IP__Address_decoder)},
      {"hli-", result_of(&HNB__Location__Information_decoder)},
      {"lai", result_of(&LAI_decoder)},
      {"rai", result_of(&RAI_decoder)},
      {"tmsilai", result_of(&TMSILAI_decoder)},
      {"ptmsirai", result_of(&PTMSIRAI_decoder)},
      {"imsiesn", result_of(&IMSIESN_decoder)},
      {"ueid-", result_of(&UE__Identity_decoder)},
      {"uecap", result_of(&UE__Capabilities_decoder)},
  };
}

}  // namespace hnbap_test
