// What the location, macro-coverage, HNB and UE registration IEs add to the kit's kinds: the
// open type of the location's extensions (chosen by id, by name in JSON), the names their entry
// points give when they refuse a coding, the constraints their encoders keep, and the decoding
// faults that are reported instead of read past the input.
#include "hnbap_registration_values.hh"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace hnbap_test;
using fixture::hex;
using fixture::octets;
using fixture::ttcn_error;

namespace {

class HnbapRegistrationIes : public ::testing::Test {
protected:
  static void SetUpTestSuite() { module_object.pre_init_module(); }
};

template <class T>
std::string encoded(Encoder<T> encoder, const T& value, const char* coding) {
  OCTETSTRING out;
  encoder(value, out, UNIVERSAL_CHARSTRING(coding));
  return std::string((const char*)(const unsigned char*)out, out.lengthof());
}

// The constraint objects the PER parts lead to: a range, a fixed size, a bit string over its
// size, or the plain object of the kinds whose extension marker their info struct carries.
TEST_F(HnbapRegistrationIes, PerPartsLeadToTheTypesConstraints) {
  struct Expected {
    const char* type;
    const TTCN_PERdescriptor_t& per;
    std::string shape;
  };
  auto shape_of = [](const TTCN_PERdescriptor_t& per) -> std::string {
    auto bounds = [](const Per_Integer_Constraint* c) {
      return std::string(c->get_lower_bound().get_long_long_val() == c->get_upper_bound().get_long_long_val()
                             ? "size " + std::to_string(c->get_lower_bound().get_long_long_val())
                             : std::to_string(c->get_lower_bound().get_long_long_val()) + ".." +
                                   std::to_string(c->get_upper_bound().get_long_long_val())) +
             (c->has_extension_marker() ? ", ..." : "");
    };
    if (auto bits = dynamic_cast<const Per_BitString_Constraint*>(per.c))
      return "bits " + bounds(bits->get_size_constraint());
    if (auto range = dynamic_cast<const Per_Integer_Constraint*>(per.c)) return bounds(range);
    return per.c->has_extension_marker() ? "plain, ..." : "plain";
  };
  const std::vector<Expected> table = {
      {"HNB-Identity-Info", HNB__Identity__Info_per_, "1..255"},
      {"IMSI", IMSI_per_, "3..8"},
      {"TMSIDS41", TMSIDS41_per_, "2..17"},
      {"PLMNidentity", PLMNidentity_per_, "size 3"},
      {"Ipv6Address", Ipv6Address_per_, "size 16"},
      {"CellIdentity", CellIdentity_per_, "bits size 28"},
      {"PSC", PSC_per_, "bits size 9"},
      {"TMSILAI.tMSI", TMSILAI_tMSI_per_, "bits size 32"},
      {"AltitudeAndDirection.altitude", AltitudeAndDirection_altitude_per_, "0..32767"},
      {"GeographicalCoordinates.latitude", GeographicalCoordinates_latitude_per_, "0..8388607"},
      {"GeographicalCoordinates.longitude", GeographicalCoordinates_longitude_per_, "-8388608..8388607"},
      {"MuxPortNumber", MuxPortNumber_per_, "1024..65535"},
      {"BackoffTimer", BackoffTimer_per_, "0..3600"},
      {"container inst13", _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst13_per_, "1..65535"},
      {"UE-Identity", UE__Identity_per_, "plain"},
      {"AltitudeAndDirection.directionOfAltitude", AltitudeAndDirection_directionOfAltitude_per_, "plain"},
      {"inst13 extension value",
       _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_extensionValue_type_per_, "plain"},
  };
  for (const Expected& e : table) EXPECT_EQ(shape_of(e.per), e.shape) << e.type;
  // A field takes its type's PER part; a type written in a field is coded under the field's descriptor.
  EXPECT_EQ(CGI_pLMNidentity_descr_.per, &PLMNidentity_per_);
  EXPECT_EQ(UE__Identity_iMEI_descr_.per, &IMEI_per_);
  EXPECT_STREQ(AltitudeAndDirection_directionOfAltitude_descr_.name,
               "@HNBAP-IEs.AltitudeAndDirection.directionOfAltitude");
  EXPECT_EQ(AltitudeAndDirection_info::fields[0].descr, &AltitudeAndDirection_directionOfAltitude_descr_);
  // The set member's constants under their own names.
  EXPECT_EQ(&HNB__Location__Information__ExtIEs_1_id, &const_HNB__Location__Information__ExtIEs_1_id);
  EXPECT_TRUE(HNB__Location__Information__ExtIEs_1_id == 17);
}

TEST_F(HnbapRegistrationIes, TheLocationsExtensionIsChosenByIdAndNamedInJson) {
  const HNB__Location__Information location = internet_location(ip_address(false, "c0a80001"));
  EXPECT_EQ(encoded(&HNB__Location__Information_encoder, location, "JSON"),
            "{\"iE_Extensions\":[{\"id\":17,\"criticality\":\"reject\",\"extensionValue\":{\"iP_Address\":"
            "{\"ipaddress\":{\"ipv4info\":\"C0A80001\"}}}}]}");
  // Decoded by id in PER: the address is the open type's one alternative.
  Decoded<HNB__Location__Information> d =
      per_decoded(&HNB__Location__Information_decoder, octets("1000000011000500c0a80001"));
  ASSERT_EQ(d.result, 0);
  const Extensions13& e = d.value.iE__Extensions()();
  EXPECT_TRUE(e[0].extensionValue().iP__Address().ipaddress().ipv4info() == octets("c0a80001"));
  EXPECT_EQ(d.value.macroCoverageInfo().get_selection(), OPTIONAL_OMIT);
}

// The first open type with an alternative: its name in logs, text transfer and templates.
TEST_F(HnbapRegistrationIes, TheLocationsExtensionValueNamesItsAlternative) {
  using Value13 = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_extensionValue_type;
  const HNB__Location__Information location = internet_location(ip_address(false, "c0a80001"));
  const Value13& value = location.iE__Extensions()()[0].extensionValue();
  EXPECT_EQ(fixture::logged([&] { value.log(); }),
            "{ iP_Address := { ipaddress := { ipv4info := 'C0A80001'O }, iE_Extensions := omit } }");
  Text_Buf buf;
  location.encode_text(buf);
  HNB__Location__Information received;
  received.decode_text(buf);
  EXPECT_TRUE(received == location);

  Value13::template_type t;
  t.iP__Address().ipaddress().ipv4info() = octets("c0a80001");
  t.iP__Address().iE__Extensions() = OMIT_VALUE;
  EXPECT_TRUE(t.match(value));
  const HNB__Location__Information other = internet_location(ip_address(true, ipv6_hex));
  EXPECT_FALSE(t.match(other.iE__Extensions()()[0].extensionValue()));
  const Value13 unbound;
  EXPECT_EQ(ttcn_error([&] { (void)unbound.iP__Address(); }),
            "Using non-selected field iP_Address in a value of union type "
            "@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst13.extensionValue.type.");
}

TEST_F(HnbapRegistrationIes, AnIdOutsideTheLocationsSetIsABrokenRelation) {
  // The same extension under id 18: no member of the set has it.
  const OCTETSTRING input = octets("1000000012000500c0a80001");
  EXPECT_EQ(ttcn_error([&] {
              ErrorBehavior open_types_fail(TTCN_EncDec::ET_DEC_OPENTYPE, TTCN_EncDec::EB_ERROR);
              per_decoded(&HNB__Location__Information_decoder, input);
            }),
            "While PER-decoding type '@HNBAP-IEs.HNB-Location-Information': While decoding opentypes: Component "
            "'extensionValue': While decoding open type "
            "'@HNBAP-Containers.ProtocolExtensionField.HNBAP-IEs.inst13.extensionValue.type': Cannot decode open "
            "type: broken component relation constraint.");
  fixture::CodecErrorsAsWarnings warnings;
  Decoded<HNB__Location__Information> d = per_decoded(&HNB__Location__Information_decoder, input);
  EXPECT_EQ(d.result, 1);
  const ExtensionField13& field = d.value.iE__Extensions()()[0];
  EXPECT_TRUE(field.id() == 18);
  EXPECT_FALSE(field.extensionValue().is_bound());
}

TEST_F(HnbapRegistrationIes, AnAddressOfALaterReleaseIsReported) {
  // Extension bit 0, presence 0, then the choice's extension bit 1, index 0 and a one-octet field:
  // an address kind this type cannot hold, so the value would not be usable.
  ErrorBehavior recorded(TTCN_EncDec::ET_INVAL_MSG, TTCN_EncDec::EB_IGNORE);
  Decoded<IP__Address> d = per_decoded(&IP__Address_decoder, octets("200001aa"));
  EXPECT_EQ(d.result, 1);
  EXPECT_STREQ(TTCN_EncDec::get_error_str(),
               "While PER-decoding type '@HNBAP-IEs.IP-Address': Decoded an unknown extension alternative (index 0) "
               "of CHOICE type @HNBAP-IEs.IP-Address.ipaddress.");
  EXPECT_FALSE(d.value.ipaddress().is_bound());
}

TEST_F(HnbapRegistrationIes, EntryPointsNameTheClassTheyCode) {
  const UNIVERSAL_CHARSTRING raw("RAW");
  OCTETSTRING out;
  const std::vector<std::pair<std::function<void()>, std::string>> refusals = {
      {[&] { CGI_cI_encoder(octets("0102"), out, raw); }, "Type `octetstring' does not support \"RAW\" encoding"},
      {[&] { UTRANCellID_uTRANcellID_encoder(bits("12345670", 28), out, raw); },
       "Type `bitstring' does not support \"RAW\" encoding"},
      {[&] { BackoffTimer_encoder(INTEGER(1), out, raw); }, "Type `integer' does not support \"RAW\" encoding"},
      {[&] {
         UTRANCellID v;
         MacroCellID_uTRANCellID_decoder(out, v, raw);
       },
       "Type `@HNBAP-IEs.UTRANCellID' does not support \"RAW\" encoding"},
      {[&] { CGI_iE__Extensions_encoder(Extensions3(), out, raw); },
       "Type `@HNBAP-IEs.ProtocolExtensionContainer.HNBAP-IEs.inst3' does not support \"RAW\" encoding"},
      {[&] { AltitudeAndDirection_directionOfAltitude_encoder(AltitudeAndDirection_directionOfAltitude(), out, raw); },
       "Type `@HNBAP-IEs.AltitudeAndDirection.directionOfAltitude' does not support \"RAW\" encoding"},
      {[&] {
         _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_extensionValue_encoder(
             _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_extensionValue_type(), out, raw);
       },
       "Type `open type' does not support \"RAW\" encoding"},
  };
  for (const auto& [call, text] : refusals) EXPECT_EQ(ttcn_error(call), text);
}

TEST_F(HnbapRegistrationIes, EncodersKeepTheSizesAndRanges) {
  struct Refusal {
    std::function<std::string()> encode;
    std::string text;
  };
  const std::string invalid_octets = "Encoding an invalid OCTET STRING value (does not match PER-visible constraints).";
  const std::string invalid_integer = "Encoding an invalid INTEGER value (does not match PER-visible constraints).";
  const std::vector<Refusal> refusals = {
      {[] { return per_hex(&HNB__Identity__Info_encoder, OCTETSTRING(0, NULL)); },
       "While PER-encoding type '@HNBAP-IEs.HNB-Identity-Info': " + invalid_octets},
      {[] { return per_hex(&HNB__Identity__Info_encoder, octets(std::string(512, 'a'))); },
       "While PER-encoding type '@HNBAP-IEs.HNB-Identity-Info': " + invalid_octets},
      {[] { return per_hex(&IMSI_encoder, octets("0102")); }, "While PER-encoding type '@HNBAP-IEs.IMSI': " + invalid_octets},
      {[] { return per_hex(&Ipv4Address_encoder, octets("0a0000")); },
       "While PER-encoding type '@HNBAP-IEs.Ipv4Address': " + invalid_octets},
      {[] {
         return per_hex(&GeographicalCoordinates_encoder,
                        coordinates(GeographicalCoordinates_latitudeSign::north, 8388608, 0));
       },
       "While PER-encoding type '@HNBAP-IEs.GeographicalCoordinates': " + invalid_integer},
      {[] {
         return per_hex(&GeographicalCoordinates_encoder,
                        coordinates(GeographicalCoordinates_latitudeSign::north, 0, -8388609));
       },
       "While PER-encoding type '@HNBAP-IEs.GeographicalCoordinates': " + invalid_integer},
      {[] { return per_hex(&MuxPortNumber_encoder, INTEGER(1023)); },
       "While PER-encoding type '@HNBAP-IEs.MuxPortNumber': " + invalid_integer},
  };
  {
    ErrorBehavior constraints_fail(TTCN_EncDec::ET_CONSTRAINT, TTCN_EncDec::EB_ERROR);
    for (const Refusal& r : refusals) EXPECT_EQ(ttcn_error([&] { r.encode(); }), r.text);
  }
  // Where the error only warns, nothing is written for the refused value.
  ErrorBehavior constraints_ignored(TTCN_EncDec::ET_CONSTRAINT, TTCN_EncDec::EB_IGNORE);
  EXPECT_EQ(refusals[0].encode(), "");
  EXPECT_EQ(refusals[2].encode(), "");
  EXPECT_EQ(refusals[6].encode(), "");
}

// Inputs that would lead the runtime's decoders past the end of the input (or make them allocate
// what a forged count asks) are reported as invalid messages and read no further.
TEST_F(HnbapRegistrationIes, ForgedCountsAreReportedNotFollowed) {
  struct Report {
    std::function<int()> decode;
    std::string text;
  };
  const std::vector<Report> reports = {
      // A primitive BIT STRING whose first octet counts eight unused bits.
      {[] {
         OCTETSTRING in = octets("03020855");
         BITSTRING v;
         return (int)CellIdentity_decoder(in, v, UNIVERSAL_CHARSTRING("BER:2002"));
       },
       "While BER-decoding type '@HNBAP-IEs.CellIdentity': Invalid BIT STRING contents."},
      // A BIT STRING field (context tag [3] of UTRANCellID) of one octet that counts unused bits.
      {[] {
         OCTETSTRING in = octets("300f8002abcd81017f820362f210830107");
         UTRANCellID v;
         return (int)UTRANCellID_decoder(in, v, UNIVERSAL_CHARSTRING("BER:2002"));
       },
       "While BER-decoding type '@HNBAP-IEs.UTRANCellID': While decoding '@HNBAP-IEs.UTRANCellID' type: Component "
       "'uTRANcellID': Invalid BIT STRING contents."},
      // A constructed OCTET STRING whose segment claims more octets than the string holds.
      {[] {
         OCTETSTRING in = octets("240404106162");
         OCTETSTRING v;
         return (int)PLMNidentity_decoder(in, v, UNIVERSAL_CHARSTRING("BER:2002"));
       },
       "While BER-decoding type '@HNBAP-IEs.PLMNidentity': Incomplete TLV in the constructed TLV."},
      // An extension bitmap of no bits that counts five unused ones.
      {[] {
         OCTETSTRING in = octets("8062f210abcd0105");
         LAI v;
         return (int)LAI_decoder(in, v, UNIVERSAL_CHARSTRING("OER"));
       },
       "While OER-decoding type '@HNBAP-IEs.LAI': Invalid extension presence bitmap: 1 octet(s), 5 unused bit(s)."},
      // An enumeration's long form with a length of no octets.
      {[] {
         OCTETSTRING in = octets("80");
         Registration__Cause v;
         return (int)Registration__Cause_decoder(in, v, UNIVERSAL_CHARSTRING("OER"));
       },
       "While OER-decoding type '@HNBAP-IEs.Registration-Cause': Decoded an enumerated value of zero octets for "
       "enumerated type @HNBAP-IEs.Registration-Cause."},
  };
  for (const Report& r : reports) EXPECT_EQ(ttcn_error([&] { r.decode(); }), r.text);
  fixture::CodecErrorsAsWarnings warnings;
  for (const Report& r : reports) EXPECT_EQ(r.decode(), 1) << r.text;
}

}  // namespace
