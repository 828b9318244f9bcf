// The decoder robustness test's subjects for every decoder entry point of the location,
// macro-coverage, HNB and UE registration IEs (types, fields, alternatives and extension
// families): truncations of a good encoding of a full value, and random octets.
#include "decoder_robustness.hh"
#include "hnbap_registration_values.hh"

#include <type_traits>

namespace {

using namespace hnbap_test;
using robustness::Subject;

// A decoder entry point: input octets, value to fill, coding name. The input is a non-const
// reference, so a caller needs an OCTETSTRING variable of its own to pass, not a temporary or a
// shared constant. The alias is transparent to deduction, so T is found from the address of the
// entry point alone.
template <class T>
using Entry = INTEGER (*)(OCTETSTRING&, T&, const UNIVERSAL_CHARSTRING&);
// The matching encoder entry point: the value comes first and is only read, and the octets go to
// the second argument.
template <class T>
using Sender = void (*)(const T&, OCTETSTRING&, const UNIVERSAL_CHARSTRING&);
using Sample = std::function<OCTETSTRING(const char* coding)>;

// Binds an encoder to one value and leaves the coding open, so one sample serves whichever codings
// it is asked for. Wrapping T in common_type_t keeps the value out of deduction: T comes from the
// encoder, and the value then converts to it if it has to. With a plain const T& there, an
// argument of another type would make deduction fail.
template <class T>
Sample sample(Sender<T> encoder, const std::common_type_t<T>& value) {
  // The value is captured by copy because the lambda outlives the caller: the subjects are made
  // from locals of registration_subjects(), which are gone once that function returns.
  return [encoder, value](const char* coding) { return robustness::encoded(encoder, value, coding); };
}

// One subject from a decoder, its encoder and a value. T is deduced from both functions, so a pair
// for different C++ types does not compile. Entry points that share a plain type are not told
// apart this way: PLMNidentity and CGI.cI both work on OCTETSTRING, so in a new row check by eye
// that name, decoder and encoder belong together.
template <class T>
Subject subject(const char* name, Entry<T> decoder, Sender<T> encoder, const std::common_type_t<T>& value) {
  // The fourth member keeps its default here; extensions() and the container and field rows of
  // family() set it to the result expected for the whole seed.
  return {name, robustness::decoder(decoder), sample(encoder, value)};
}


// The location's extensions: the one set with a member (id 17, an IP address).
const Extensions13& internet_extensions() {
  // Built on the first call, not during static initialization, and kept to the end of the program,
  // so the seeds can refer to its parts. The location is a temporary, hence the copy of its
  // container; the second pair of parentheses takes the value out of the optional field.
  static const Extensions13 e = internet_location(ip_address(false, "c0a80001")).iE__Extensions()();
  return e;
}

// An extension over an empty set cannot be encoded: the same shape from the location's set seeds
// the truncations of every family's container, field and extension value.
const Sample container_seed = [](const char* c) {
  // The address is fetched when the seed runs, so defining this constant builds no values. In
  // aligned PER the container reads 0000 (one field, stored as count minus the lower bound of 1),
  // 0011 (id 17), 00 (reject), 05 (length in octets), then 00c0a80001 for the address.
  return robustness::encoded(&_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst13_encoder,
                             internet_extensions(), c);
};
const Sample field_seed = [](const char* c) {
  // Element 0 is the container's single field, so this is the container's encoding without the
  // count: in aligned PER it starts directly at id 0011.
  return robustness::encoded(&_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_encoder,
                             internet_extensions()[0], c);
};
const Sample value_seed = [](const char* c) {
  // The id stays behind in the enclosing field, so these octets do not say which alternative they
  // hold, except in a coding that writes its name, as JSON does with iP_Address.
  return robustness::encoded(&_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_extensionValue_encoder,
                             internet_extensions()[0].extensionValue(), c);
};

// An owner's extension container over an empty set, seeded with the location's extensions.
template <class T>
Subject extensions(const char* name, Entry<T> decoder) {
  // No encoder is taken, as the owner's own could not produce a seed. The closing 1 is the result
  // expected for the untruncated seed: id 17 is not in the owner's set, which is reported just as
  // id 18 is for the location. HNB-Location-Information.iE-Extensions therefore goes through
  // subject() instead, since its set does hold 17.
  return {name, robustness::decoder(decoder), container_seed, 1};
}

// A container or field over an empty set reports the extension its whole seed carries.
int seed_result(const std::string& n) { return n == "13" ? 0 : 1; }

// The five entry points of one extension instance. Container, field and open type are distinct C++
// types in each instance, hence the three template parameters, while id and criticality are
// INTEGER and Criticality throughout. The number n labels the subjects and also selects the
// expected result, so it must be the instance the decoders belong to.
template <class C, class F, class V>
std::vector<Subject> family(const std::string& n, Entry<C> container, Entry<F> field, Entry<INTEGER> id,
                            Entry<Criticality> criticality, Entry<V> value) {
  // For "13" the whole container and field seeds are expected to give 0, for "4" they give 1,
  // because only instance 13 knows id 17. The id and criticality rows need no such distinction:
  // alone they are a plain number and an enumeration, so the encoders of instance 13 can seed them
  // for every family.
  return {{"container inst" + n, robustness::decoder(container), container_seed, seed_result(n)},
          {"field inst" + n, robustness::decoder(field), field_seed, seed_result(n)},
          {"field inst" + n + " id", robustness::decoder(id),
           sample(&_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_id_encoder, INTEGER(17))},
          {"field inst" + n + " criticality", robustness::decoder(criticality),
           sample(&_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13_criticality_encoder,
                  Criticality(Criticality::notify))},
          {"field inst" + n + " extensionValue", robustness::decoder(value), value_seed}};
}

// Turns one number into the label and the five decoder names: EXTENSION_FAMILY(13) passes "13" and
// the addresses of the inst13 functions. The argument has to be a literal number, because the
// preprocessor does not expand an operand of # or ##, and a loop variable or a named constant
// would be pasted by its name.
#define EXTENSION_FAMILY(n)                                                                            \
  family(#n, &_root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst##n##_decoder,        \
         &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst##n##_decoder,                 \
         &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst##n##_id_decoder,              \
         &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst##n##_criticality_decoder,     \
         &_root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst##n##_extensionValue_decoder)

// Builds the values first, innermost types before the ones that contain them, then a row for each
// type and field, and last the extension families. The rows are written by hand, so a new entry
// point is covered only once it gets a row here.
std::vector<Subject> registration_subjects() {
  // Comes before any value is built or encoded, as the test fixture does in SetUpTestSuite.
  module_object.pre_init_module();
  using Lat = GeographicalCoordinates_latitudeSign;
  using Dir = AltitudeAndDirection_directionOfAltitude;
  // Both numbers sit on the edge of their ranges: latitude goes up to 8388607 and longitude down
  // to -8388608. One step further and the encoder refuses the value, which would leave no seed to
  // truncate.
  const GeographicalCoordinates coords = coordinates(Lat::south, 8388607, -8388608);
  const AltitudeAndDirection alt = altitude(Dir::depth, 1000);
  // The extensions are omitted here and in the other full values over an empty set, because a
  // container that is present could not be encoded. Their decoders get their input from
  // extensions() and family().
  const GeographicalLocation location(coords, alt, OMIT_VALUE);
  const CGI geran = cgi("62f210", "abcd", "0102");
  // Arguments follow the field order of the type, which differs between the two cells: the PLMN
  // identity is first in a CGI but third here. The cell identity has 28 bits, so seven of the
  // eight hex digits count and the last is fill.
  const UTRANCellID utran_id = utran("abcd", "7f", "62f210", "12345670");
  MacroCellID cell;
  // Naming an alternative on a modifiable value selects it. A choice holds one alternative at a
  // time, so gERANCellID is seeded by a row of its own, from geran.
  cell.uTRANCellID() = utran_id;
  const MacroCoverageInformation coverage(cell, OMIT_VALUE);
  const IP__Address v6 = ip_address(true, ipv6_hex);
  // Starts with only the extension present; the next two assignments fill the remaining optional
  // fields, so that truncation can cut inside each of them. The value stays non-const for that
  // reason.
  HNB__Location__Information full_location = internet_location(v6);
  full_location.macroCoverageInfo() = coverage;
  full_location.geographicalCoordinates() = location;
  const IMSIESN imsiesn(octets("01020304050607"), bits("deadbeef", 32));
  // The choice is seeded with an alternative that is itself a nested structure; the other
  // alternatives have rows of their own below.
  UE__Identity by_tmsi;
  by_tmsi.tMSILAI() = tmsilai();
  const UE__Capabilities capabilities(Access__stratum__release__indicator(Access__stratum__release__indicator::rel__7),
                                      CSG__Capability(CSG__Capability::csg__capable), OMIT_VALUE);
  // Eight octets, the upper end of the 3..8 allowed for an IMSI.
  const OCTETSTRING imsi = octets("62021032547698f0");
  // Sixteen hex digits give 64 bits, of which 60 are used, so the final 0 is fill in the last
  // octet.
  const BITSTRING imei = bits("123456789abcdef0", 60), esn = bits("deadbeef", 32);

  // Values must satisfy their type's constraints, or the encoder gives no usable seed. Several are
  // taken at the upper limit: 3600 for BackoffTimer, and 34 hex digits for TMSIDS41, which make 17
  // octets in a range of 2..17.
  std::vector<Subject> all = {
      subject("Access-stratum-release-indicator", &Access__stratum__release__indicator_decoder,
              &Access__stratum__release__indicator_encoder,
              Access__stratum__release__indicator(Access__stratum__release__indicator::rel__8__and__beyond)),
      subject("AccessResult", &AccessResult_decoder, &AccessResult_encoder, AccessResult(AccessResult::notAllowed)),
      subject("CSG-Capability", &CSG__Capability_decoder, &CSG__Capability_encoder,
              CSG__Capability(CSG__Capability::not__csg__capable)),
      subject("CSGMembershipStatus", &CSGMembershipStatus_decoder, &CSGMembershipStatus_encoder,
              CSGMembershipStatus(CSGMembershipStatus::non__member)),
      subject("HNB-Cell-Access-Mode", &HNB__Cell__Access__Mode_decoder, &HNB__Cell__Access__Mode_encoder,
              HNB__Cell__Access__Mode(HNB__Cell__Access__Mode::hybrid)),
      subject("Registration-Cause", &Registration__Cause_decoder, &Registration__Cause_encoder,
              Registration__Cause(Registration__Cause::ue__relocation)),
      subject("AltitudeAndDirection", &AltitudeAndDirection_decoder, &AltitudeAndDirection_encoder, alt),
      subject("AltitudeAndDirection.directionOfAltitude", &AltitudeAndDirection_directionOfAltitude_decoder,
              &AltitudeAndDirection_directionOfAltitude_encoder, Dir(Dir::depth)),
      subject("AltitudeAndDirection.altitude", &AltitudeAndDirection_altitude_decoder,
              &AltitudeAndDirection_altitude_encoder, INTEGER(32767)),
      subject("GeographicalCoordinates", &GeographicalCoordinates_decoder, &GeographicalCoordinates_encoder, coords),
      subject("GeographicalCoordinates.latitudeSign", &GeographicalCoordinates_latitudeSign_decoder,
              &GeographicalCoordinates_latitudeSign_encoder, Lat(Lat::south)),
      subject("GeographicalCoordinates.latitude", &GeographicalCoordinates_latitude_decoder,
              &GeographicalCoordinates_latitude_encoder, INTEGER(8388607)),
      subject("GeographicalCoordinates.longitude", &GeographicalCoordinates_longitude_decoder,
              &GeographicalCoordinates_longitude_encoder, INTEGER(-8388608)),
      extensions("GeographicalCoordinates.iE-Extensions", &GeographicalCoordinates_iE__Extensions_decoder),
      subject("GeographicalLocation", &GeographicalLocation_decoder, &GeographicalLocation_encoder, location),
      subject("GeographicalLocation.geographicalCoordinates", &GeographicalLocation_geographicalCoordinates_decoder,
              &GeographicalLocation_geographicalCoordinates_encoder, coords),
      subject("GeographicalLocation.altitudeAndDirection", &GeographicalLocation_altitudeAndDirection_decoder,
              &GeographicalLocation_altitudeAndDirection_encoder, alt),
      extensions("GeographicalLocation.iE-Extensions", &GeographicalLocation_iE__Extensions_decoder),
      subject("BackoffTimer", &BackoffTimer_decoder, &BackoffTimer_encoder, INTEGER(3600)),
      subject("MuxPortNumber", &MuxPortNumber_decoder, &MuxPortNumber_encoder, INTEGER(2152)),
      subject("RNC-ID", &RNC__ID_decoder, &RNC__ID_encoder, INTEGER(300)),
      subject("CellIdentity", &CellIdentity_decoder, &CellIdentity_encoder, bits("12345670", 28)),
      subject("Context-ID", &Context__ID_decoder, &Context__ID_encoder, bits("abcdef", 24)),
      subject("CSG-ID", &CSG__ID_decoder, &CSG__ID_encoder, bits("b4b4b4a0", 27)),
      subject("PSC", &PSC_decoder, &PSC_encoder, bits("ff80", 9)),
      subject("ESN", &ESN_decoder, &ESN_encoder, esn),
      subject("IMEI", &IMEI_decoder, &IMEI_encoder, imei),
      subject("PTMSI", &PTMSI_decoder, &PTMSI_encoder, bits("c0ffee01", 32)),
      subject("PLMNidentity", &PLMNidentity_decoder, &PLMNidentity_encoder, plmn),
      subject("LAC", &LAC_decoder, &LAC_encoder, lac),
      subject("CI", &CI_decoder, &CI_encoder, octets("0102")),
      subject("RAC", &RAC_decoder, &RAC_encoder, rac),
      subject("SAC", &SAC_decoder, &SAC_encoder, octets("fedc")),
      subject("IMSI", &IMSI_decoder, &IMSI_encoder, imsi),
      subject("IMSIDS41", &IMSIDS41_decoder, &IMSIDS41_encoder, octets("01020304050607")),
      subject("TMSIDS41", &TMSIDS41_decoder, &TMSIDS41_encoder, octets(std::string(34, '1'))),
      subject("Ipv4Address", &Ipv4Address_decoder, &Ipv4Address_encoder, octets("0a000001")),
      subject("Ipv6Address", &Ipv6Address_decoder, &Ipv6Address_encoder, octets(ipv6_hex)),
      subject("HNB-Identity-Info", &HNB__Identity__Info_decoder, &HNB__Identity__Info_encoder, octets("686e62")),
      subject("CGI", &CGI_decoder, &CGI_encoder, geran),
      subject("CGI.pLMNidentity", &CGI_pLMNidentity_decoder, &CGI_pLMNidentity_encoder, plmn),
      subject("CGI.lAC", &CGI_lAC_decoder, &CGI_lAC_encoder, lac),
      subject("CGI.cI", &CGI_cI_decoder, &CGI_cI_encoder, octets("0102")),
      extensions("CGI.iE-Extensions", &CGI_iE__Extensions_decoder),
      subject("UTRANCellID", &UTRANCellID_decoder, &UTRANCellID_encoder, utran_id),
      subject("UTRANCellID.lAC", &UTRANCellID_lAC_decoder, &UTRANCellID_lAC_encoder, lac),
      subject("UTRANCellID.rAC", &UTRANCellID_rAC_decoder, &UTRANCellID_rAC_encoder, rac),
      subject("UTRANCellID.pLMNidentity", &UTRANCellID_pLMNidentity_decoder, &UTRANCellID_pLMNidentity_encoder, plmn),
      subject("UTRANCellID.uTRANcellID", &UTRANCellID_uTRANcellID_decoder, &UTRANCellID_uTRANcellID_encoder,
              bits("fffffff0", 28)),
      extensions("UTRANCellID.iE-Extensions", &UTRANCellID_iE__Extensions_decoder),
      subject("MacroCellID", &MacroCellID_decoder, &MacroCellID_encoder, cell),
      subject("MacroCellID.uTRANCellID", &MacroCellID_uTRANCellID_decoder, &MacroCellID_uTRANCellID_encoder, utran_id),
      subject("MacroCellID.gERANCellID", &MacroCellID_gERANCellID_decoder, &MacroCellID_gERANCellID_encoder, geran),
      subject("MacroCoverageInformation", &MacroCoverageInformation_decoder, &MacroCoverageInformation_encoder,
              coverage),
      subject("MacroCoverageInformation.cellIdentity", &MacroCoverageInformation_cellIdentity_decoder,
              &MacroCoverageInformation_cellIdentity_encoder, cell),
      extensions("MacroCoverageInformation.iE-Extensions", &MacroCoverageInformation_iE__Extensions_decoder),
      subject("IP-Address", &IP__Address_decoder, &IP__Address_encoder, v6),
      subject("IP-Address.ipaddress", &IP__Address_ipaddress_decoder, &IP__Address_ipaddress_encoder, v6.ipaddress()),
      subject("IP-Address.ipaddress.ipv4info", &IP__Address_ipaddress_ipv4info_decoder,
              &IP__Address_ipaddress_ipv4info_encoder, octets("c0a80001")),
      subject("IP-Address.ipaddress.ipv6info", &IP__Address_ipaddress_ipv6info_decoder,
              &IP__Address_ipaddress_ipv6info_encoder, octets(ipv6_hex)),
      extensions("IP-Address.iE-Extensions", &IP__Address_iE__Extensions_decoder),
      subject("HNB-Location-Information", &HNB__Location__Information_decoder, &HNB__Location__Information_encoder,
              full_location),
      subject("HNB-Location-Information.macroCoverageInfo", &HNB__Location__Information_macroCoverageInfo_decoder,
              &HNB__Location__Information_macroCoverageInfo_encoder, coverage),
      subject("HNB-Location-Information.geographicalCoordinates",
              &HNB__Location__Information_geographicalCoordinates_decoder,
              &HNB__Location__Information_geographicalCoordinates_encoder, location),
      subject("HNB-Location-Information.iE-Extensions", &HNB__Location__Information_iE__Extensions_decoder,
              &HNB__Location__Information_iE__Extensions_encoder, internet_extensions()),
      subject("HNB-Identity", &HNB__Identity_decoder, &HNB__Identity_encoder,
              HNB__Identity(octets("686e62"), OMIT_VALUE)),
      subject("HNB-Identity.hNB-Identity-Info", &HNB__Identity_hNB__Identity__Info_decoder,
              &HNB__Identity_hNB__Identity__Info_encoder, octets("61")),
      extensions("HNB-Identity.iE-Extensions", &HNB__Identity_iE__Extensions_decoder),
      subject("IMSIESN", &IMSIESN_decoder, &IMSIESN_encoder, imsiesn),
      subject("IMSIESN.iMSIDS41", &IMSIESN_iMSIDS41_decoder, &IMSIESN_iMSIDS41_encoder, imsiesn.iMSIDS41()),
      subject("IMSIESN.eSN", &IMSIESN_eSN_decoder, &IMSIESN_eSN_encoder, esn),
      subject("LAI", &LAI_decoder, &LAI_encoder, lai()),
      subject("LAI.pLMNID", &LAI_pLMNID_decoder, &LAI_pLMNID_encoder, plmn),
      subject("LAI.lAC", &LAI_lAC_decoder, &LAI_lAC_encoder, lac),
      subject("RAI", &RAI_decoder, &RAI_encoder, rai()),
      subject("RAI.lAI", &RAI_lAI_decoder, &RAI_lAI_encoder, lai()),
      subject("RAI.rAC", &RAI_rAC_decoder, &RAI_rAC_encoder, rac),
      subject("TMSILAI", &TMSILAI_decoder, &TMSILAI_encoder, tmsilai()),
      subject("TMSILAI.tMSI", &TMSILAI_tMSI_decoder, &TMSILAI_tMSI_encoder, bits("01020304", 32)),
      subject("TMSILAI.lAI", &TMSILAI_lAI_decoder, &TMSILAI_lAI_encoder, lai()),
      subject("PTMSIRAI", &PTMSIRAI_decoder, &PTMSIRAI_encoder, ptmsirai()),
      subject("PTMSIRAI.pTMSI", &PTMSIRAI_pTMSI_decoder, &PTMSIRAI_pTMSI_encoder, bits("c0ffee01", 32)),
      subject("PTMSIRAI.rAI", &PTMSIRAI_rAI_decoder, &PTMSIRAI_rAI_encoder, rai()),
      subject("UE-Capabilities", &UE__Capabilities_decoder, &UE__Capabilities_encoder, capabilities),
      subject("UE-Capabilities.access-stratum-release-indicator",
              &UE__Capabilities_access__stratum__release__indicator_decoder,
              &UE__Capabilities_access__stratum__release__indicator_encoder,
              Access__stratum__release__indicator(Access__stratum__release__indicator::r99)),
      subject("UE-Capabilities.csg-capability", &UE__Capabilities_csg__capability_decoder,
              &UE__Capabilities_csg__capability_encoder, CSG__Capability(CSG__Capability::csg__capable)),
      extensions("UE-Capabilities.iE-Extensions", &UE__Capabilities_iE__Extensions_decoder),
      subject("UE-Identity", &UE__Identity_decoder, &UE__Identity_encoder, by_tmsi),
      subject("UE-Identity.iMSI", &UE__Identity_iMSI_decoder, &UE__Identity_iMSI_encoder, imsi),
      subject("UE-Identity.tMSILAI", &UE__Identity_tMSILAI_decoder, &UE__Identity_tMSILAI_encoder, tmsilai()),
      subject("UE-Identity.pTMSIRAI", &UE__Identity_pTMSIRAI_decoder, &UE__Identity_pTMSIRAI_encoder, ptmsirai()),
      subject("UE-Identity.iMEI", &UE__Identity_iMEI_decoder, &UE__Identity_iMEI_encoder, imei),
      subject("UE-Identity.eSN", &UE__Identity_eSN_decoder, &UE__Identity_eSN_encoder, esn),
      subject("UE-Identity.iMSIDS41", &UE__Identity_iMSIDS41_decoder, &UE__Identity_iMSIDS41_encoder,
              octets("0102030405")),
      subject("UE-Identity.iMSIESN", &UE__Identity_iMSIESN_decoder, &UE__Identity_iMSIESN_encoder, imsiesn),
      subject("UE-Identity.tMSIDS41", &UE__Identity_tMSIDS41_decoder, &UE__Identity_tMSIDS41_encoder,
              octets(std::string(34, '1'))),
  };
  // The instance numbers have gaps and must be literals for the macro, so they are listed one by
  // one. Nine families of five add 45 subjects. The loop takes each vector by value because the
  // elements of an initializer list are const: through a const reference, std::move would quietly
  // copy each subject.
  for (std::vector<Subject> f : {EXTENSION_FAMILY(3), EXTENSION_FAMILY(4), EXTENSION_FAMILY(5), EXTENSION_FAMILY(7),
                                 EXTENSION_FAMILY(11), EXTENSION_FAMILY(12), EXTENSION_FAMILY(13),
                                 EXTENSION_FAMILY(14), EXTENSION_FAMILY(18)})
    for (Subject& s : f) all.push_back(std::move(s));
  return all;
}

// Receives the function itself, not a finished list. It has to stay below the three seed
// constants: objects at namespace scope in one source file are initialized in order of definition,
// so the seeds are ready for extensions() and family() to copy even if the table calls the
// function at once.
const robustness::SubjectTable registration_table(registration_subjects);

}  // namespace
