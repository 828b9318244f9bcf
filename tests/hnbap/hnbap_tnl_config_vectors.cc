// The cross-checked vectors of the TNL update and configuration-transfer IEs: what our side
// encodes and decodes for each, and which decoder reads each vector's truncations.
#include "hnbap_registration_values.hh"
#include "hnbap_tnl_config_values.hh"
#include "hnbap_vectors.hh"

namespace hnbap_test {

namespace {

// E is deduced from the encoder and the decoder alone, since E::enum_type is a non-deduced
// context. Both must therefore belong to the same type, or the call does not compile. The raw
// enumerator is wrapped into an E before both_ways gets it, so a caller can pass
// CN__DomainIndicator::ps__domain as it stands.
template <class E>
Case enumerated(Encoder<E> encoder, Decoder<E> decoder, typename E::enum_type value) {
  return both_ways(encoder, decoder, E(value));
}

// The provided branch of the choice, as the cfginfo-provided and nilist vectors need it.
ConfigurationInformation provided(const HNBConfigurationInformationProvided& p) {
  ConfigurationInformation c;
  // Calling the non-const accessor selects the alternative; until then the union is unbound and
  // has no selection.
  c.provided() = p;
  return c;
}

// The counterpart of provided() for a neighbour whose configuration is not available: only a cause
// is carried.
ConfigurationInformation missing(const Cause& cause) {
  ConfigurationInformation c;
  // OMIT_VALUE makes the optional extensions explicitly absent; a field left unset would be
  // unbound instead, which is not the same as omitted.
  c.missing() = HNBConfigurationInformationMissing(cause, OMIT_VALUE);
  return c;
}

// Builds a Cause from the position of its group and the value's number in that group: 1 is
// radioNetwork, 2 is transport, and every other number selects misc. So cause(4,
// CauseMisc::unspecified) ends in the last branch. A protocol cause cannot be built here, as 3
// would give misc too.
Cause cause(int alternative, int number) {
  Cause c;
  if (alternative == 1)
    c.radioNetwork() = number;
  else if (alternative == 2)
    c.transport() = number;
  else
    c.misc() = number;
  return c;
}

}  // namespace

// Builds each value once and pairs it with the encoder and decoder of its own type. The local
// lambdas fix that pair for types that have several vectors; the other types call both_ways
// directly in the table.
std::map<std::string, Case> tnl_config_cases() {
  using Cam = HNB__Cell__Access__Mode;
  // Takes a finished bit string rather than hex digits, because the lengths 1 and 161 are not
  // whole numbers of digits and must be given beside the digits.
  const auto tla = [](const BITSTRING& v) {
    return both_ways(&TransportLayerAddress_encoder, &TransportLayerAddress_decoder, v);
  };
  // Binding ids are whole octets, so the hex digits alone fix the length: "ab" is one octet,
  // "0102030405" five.
  const auto binding = [](const char* hex) { return both_ways(&BindingID_encoder, &BindingID_decoder, octets(hex)); };
  const auto ti = [](const TransportInfo& v) { return both_ways(&TransportInfo_encoder, &TransportInfo_decoder, v); };
  // Encodes the record on its own; the choice lambda below covers the same record inside
  // ConfigurationInformation, where the selected alternative is encoded as well.
  const auto provided_case = [](const HNBConfigurationInformationProvided& v) {
    return both_ways(&HNBConfigurationInformationProvided_encoder, &HNBConfigurationInformationProvided_decoder, v);
  };
  const auto choice = [](const ConfigurationInformation& v) {
    return both_ways(&ConfigurationInformation_encoder, &ConfigurationInformation_decoder, v);
  };
  // Shared by the address lists and the configurations below. The lists keep the order given, so
  // iurh-3 has the IPv6 address between two IPv4 ones.
  const IP__Address v4 = ip_address(false, "0a000001"), v6 = ip_address(true, ipv6_hex),
                    home = ip_address(false, "c0a80001");
  RABList max_rabs;
  // Assigning at index i one past the end grows the list, so it goes from unbound to 256 elements
  // without a size being set first. The items are all alike: what this vector adds over rablist-1
  // is the count.
  for (int i = 0; i < 256; ++i) max_rabs[i] = rab_item("01", gtp("0a000001", "00000001"), gtp("0a000002", "00000002"),
                                                       CN__DomainIndicator::cs__domain);
  // Each key must be the vector's name. A std::map built from a list keeps the first of two equal
  // keys and drops the other silently, so a repeated name would lose a case. Each name also has to
  // begin with one of the prefixes in tnl_config_decoders(). For tla-161 the two adjacent literals
  // join into 42 digits, the 21 octets that 161 bits need.
  return {
      {"tla-1", tla(bits("80", 1))},
      {"tla-32", tla(bits("0a000001", 32))},
      {"tla-160", tla(bits(tla160_hex, 160))},
      {"tla-161", tla(bits("ff" "0000000000000000000000000000000000000000", 161))},
      {"gtptei", both_ways(&GTP__TEI_encoder, &GTP__TEI_decoder, octets("deadbeef"))},
      {"bid-1", binding("ab")},
      {"bid-4", binding("01020304")},
      {"bid-5", binding("0102030405")},
      {"rabid", both_ways(&RAB__ID_encoder, &RAB__ID_decoder, bits("a5", 8))},
      {"cndi-cs", enumerated(&CN__DomainIndicator_encoder, &CN__DomainIndicator_decoder,
                             CN__DomainIndicator::cs__domain)},
      {"cndi-ps", enumerated(&CN__DomainIndicator_encoder, &CN__DomainIndicator_decoder,
                             CN__DomainIndicator::ps__domain)},
      {"uc-relocation",
       enumerated(&Update__cause_encoder, &Update__cause_decoder, Update__cause::relocation__preparation)},
      {"ti-gtp", ti(gtp("0a000001", "deadbeef"))},
      {"ti-binding", ti(binding_info(tla160_hex, 160, "01020304"))},
      // The container's one extension (id 7, ignore) has no alternative: reported, read past.
      {"ti-extension", received<TransportInfo>(&TransportInfo_decoder, 1,
                                               [](const TransportInfo& v) {
                                                 EXPECT_TRUE(v.transportLayerAddress() == bits("0a000001", 32));
                                                 EXPECT_TRUE(v.transportAssociation().gtp__TEI() == octets("deadbeef"));
                                                 // The first call gives the optional field, the
                                                 // second its value, which must be present.
                                                 const Extensions16& e = v.iE__Extensions()();
                                                 // ASSERT rather than EXPECT, as the lines below
                                                 // index element 0; on a mismatch it returns from
                                                 // this lambda.
                                                 ASSERT_EQ(e.size_of(), 1);
                                                 EXPECT_TRUE(e[0].id() == 7);
                                                 EXPECT_TRUE(e[0].criticality() == Criticality::ignore);
                                                 // The id and criticality are kept although the value
                                                 // stays unbound. Such a value has nothing to encode,
                                                 // so this case only decodes.
                                                 EXPECT_FALSE(e[0].extensionValue().is_bound());
                                               })},
      {"rabitem", both_ways(&RABListItem_encoder, &RABListItem_decoder, first_rab())},
      {"rablist-1", both_ways(&RABList_encoder, &RABList_decoder, rab_list({first_rab()}))},
      {"rablist-256", both_ways(&RABList_encoder, &RABList_decoder, max_rabs)},
      {"hcellid", both_ways(&HNB__Cell__Identifier_encoder, &HNB__Cell__Identifier_decoder, cell("1234567"))},
      {"rnl", both_ways(&HNB__RNL__Identity_encoder, &HNB__RNL__Identity_decoder, rnl("1234567"))},
      {"nireqitem", both_ways(&NeighbourInfoRequestItem_encoder, &NeighbourInfoRequestItem_decoder,
                              NeighbourInfoRequestItem(rnl("1234567"), OMIT_VALUE))},
      {"nireqlist-1",
       both_ways(&NeighbourInfoRequestList_encoder, &NeighbourInfoRequestList_decoder, request_list({"1234567"}))},
      {"nireqlist-3", both_ways(&NeighbourInfoRequestList_encoder, &NeighbourInfoRequestList_decoder,
                                request_list({"0000001", "0000002", "fffffff"}))},
      {"iurh-1", both_ways(&Iurh__Signalling__TNL__AddressList_encoder, &Iurh__Signalling__TNL__AddressList_decoder,
                           addresses({v4}))},
      {"iurh-3", both_ways(&Iurh__Signalling__TNL__AddressList_encoder, &Iurh__Signalling__TNL__AddressList_decoder,
                           addresses({v4, v6, home}))},
      {"cfgprov-plain", provided_case(configuration(nullptr, nullptr, Cam::open, addresses({v4})))},
      {"cfgprov-full", provided_case(configuration("ff80", "b4b4b4a0", Cam::hybrid, addresses({v4})))},
      {"cfgmiss", both_ways(&HNBConfigurationInformationMissing_encoder, &HNBConfigurationInformationMissing_decoder,
                            HNBConfigurationInformationMissing(cause(1, CauseRadioNetwork::hNB__not__registered),
                                                               OMIT_VALUE))},
      {"cfginfo-provided",
       choice(provided(configuration("ff80", "b4b4b4a0", Cam::closed, addresses({v4, home}))))},
      {"cfginfo-missing", choice(missing(cause(4, CauseMisc::unspecified)))},
      {"hnbcfg", both_ways(&HNBConfigInfo_encoder, &HNBConfigInfo_decoder,
                           HNBConfigInfo(rnl("1234567"), missing(cause(2, CauseTransport::unspecified)), OMIT_VALUE))},
      {"nilist-1",
       both_ways(&NeighbourInfoList_encoder, &NeighbourInfoList_decoder,
                 neighbours({HNBConfigInfo(rnl("1234567"),
                                           provided(configuration(nullptr, nullptr, Cam::open, addresses({v4}))),
                                           OMIT_VALUE)}))},
      {"nilist-3",
       both_ways(&NeighbourInfoList_encoder, &NeighbourInfoList_decoder,
                 neighbours({HNBConfigInfo(rnl("0000001"),
                                           provided(configuration("ff80", nullptr, Cam::open, addresses({v4}))),
                                           OMIT_VALUE),
                             HNBConfigInfo(rnl("0000002"), missing(cause(1, CauseRadioNetwork::overload)), OMIT_VALUE),
                             HNBConfigInfo(rnl("0000003"),
                                           provided(configuration(nullptr, "b4b4b4a0", Cam::closed, addresses({v6}))),
                                           OMIT_VALUE)}))},
  };
}

std::vector<std::pair<std::string, std::function<int(const OCTETSTRING&)>>> tnl_config_decoders() {
  // Each decoder has its own value type and so its own function type. The generic lambda accepts
  // them all and hides the difference behind one std::function signature.
  auto result_of = [](auto decoder) -> std::function<int(const OCTETSTRING&)> {
    // The decoder is captured by copy because the returned function outlives this call. The
    // decoded value is dropped and only the result code is handed on.
    return [decoder](const OCTETSTRING& in) { return per_decoded(decoder, in).result; };
  };
  // A prefix ending in a hyphen covers a family, such as bid- for bid-1, bid-4 and bid-5; the
  // others are whole names. No prefix begins another, so a name in the table above matches exactly
  // one entry and their order does not matter. A new prefix should keep that true.
  return {
      {"tla-", result_of(&TransportLayerAddress_decoder)},
      {"gtptei", result_of(&GTP__TEI_decoder)},
      {"bid-", result_of(&BindingID_decoder)},
      {"rabid", result_of(&RAB__ID_decoder)},
      {"cndi-", result_of(&CN__DomainIndicator_decoder)},
      {"uc-", result_of(&Update__cause_decoder)},
      {"ti-", result_of(&TransportInfo_decoder)},
      {"rabitem", result_of(&RABListItem_decoder)},
      {"rablist-", result_of(&RABList_decoder)},
      {"hcellid", result_of(&HNB__Cell__Identifier_decoder)},
      {"rnl", result_of(&HNB__RNL__Identity_decoder)},
      {"nireqitem", result_of(&NeighbourInfoRequestItem_decoder)},
      {"nireqlist-", result_of(&NeighbourInfoRequestList_decoder)},
      {"iurh-", result_of(&Iurh__Signalling__TNL__AddressList_decoder)},
      {"cfgprov-", result_of(&HNBConfigurationInformationProvided_decoder)},
      {"cfgmiss", result_of(&HNBConfigurationInformationMissing_decoder)},
      {"cfginfo-", result_of(&ConfigurationInformation_decoder)},
      {"hnbcfg", result_of(&HNBConfigInfo_decoder)},
      {"nilist-", result_of(&NeighbourInfoList_decoder)},
  };
}

}  // namespace hnbap_test
