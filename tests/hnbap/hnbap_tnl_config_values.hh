// Values of the TNL update and configuration-transfer IEs that the HNBAP tests build: the
// cross-checked vectors' values and the refusals' samples.
#ifndef TESTS_HNBAP_HNBAP_TNL_CONFIG_VALUES_HH
#define TESTS_HNBAP_HNBAP_TNL_CONFIG_VALUES_HH

#include <initializer_list>

#include "hnbap_registration_values.hh"

namespace hnbap_test {

using Extensions6 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst6;
using Extensions16 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst16;

// An IPv6 and an IPv4 address back to back: 160 bits, the largest transport layer address.
inline const char* const tla160_hex = "20010db8000000000000000000000001c0a80001";

inline TransportInfo gtp(const char* address_hex, const char* teid_hex) {
  TransportInfo_transportAssociation association;
  association.gtp__TEI() = octets(teid_hex);
  return TransportInfo(bits(address_hex, 4 * (int)std::string(address_hex).size()), association, OMIT_VALUE);
}

inline TransportInfo binding_info(const char* address_hex, int address_bits, const char* binding_hex) {
  TransportInfo_transportAssociation association;
  association.bindingID() = octets(binding_hex);
  return TransportInfo(bits(address_hex, address_bits), association, OMIT_VALUE);
}

inline RABListItem rab_item(const char* rab_hex, const TransportInfo& old_info, const TransportInfo& new_info,
                            CN__DomainIndicator::enum_type domain) {
  return RABListItem(bits(rab_hex, 8), old_info, new_info, CN__DomainIndicator(domain), OMIT_VALUE);
}

// A packet-switched bearer that moves from a GTP tunnel to a binding id.
inline RABListItem first_rab() {
  return rab_item("a5", gtp("0a000001", "deadbeef"), binding_info("80", 1, "ab"), CN__DomainIndicator::ps__domain);
}

inline RABList rab_list(std::initializer_list<RABListItem> items) {
  RABList list(NULL_VALUE);
  for (const RABListItem& i : items) list[list.size_of()] = i;
  return list;
}

// The cell of PLMN 62f210 with the 28-bit identity written as 7 hex digits.
inline HNB__Cell__Identifier cell(const char* identity_hex7) {
  return HNB__Cell__Identifier(plmn, bits((std::string(identity_hex7) + "0").c_str(), 28), OMIT_VALUE);
}

inline HNB__RNL__Identity rnl(const char* identity_hex7) {
  HNB__RNL__Identity r;
  r.hNB__Identity__as__Cell__Identifier() = cell(identity_hex7);
  return r;
}

inline NeighbourInfoRequestList request_list(std::initializer_list<const char*> identities) {
  NeighbourInfoRequestList list(NULL_VALUE);
  for (const char* id : identities) list[list.size_of()] = NeighbourInfoRequestItem(rnl(id), OMIT_VALUE);
  return list;
}

inline Iurh__Signalling__TNL__AddressList addresses(std::initializer_list<IP__Address> all) {
  Iurh__Signalling__TNL__AddressList list(NULL_VALUE);
  for (const IP__Address& a : all) list[list.size_of()] = a;
  return list;
}

// PSC (9 bits) and CSG-ID (27 bits) in hex, or absent when null.
inline HNBConfigurationInformationProvided configuration(const char* psc_hex, const char* csg_hex,
                                                         HNB__Cell__Access__Mode::enum_type mode,
                                                         const Iurh__Signalling__TNL__AddressList& list) {
  HNBConfigurationInformationProvided p;
  if (psc_hex)
    p.psc() = bits(psc_hex, 9);
  else
    p.psc() = OMIT_VALUE;
  if (csg_hex)
    p.cSG__ID() = bits(csg_hex, 27);
  else
    p.cSG__ID() = OMIT_VALUE;
  p.hNB__Cell__Access__Mode() = mode;
  p.iurh__Signalling__TNL__AddressList() = list;
  p.iE__Extensions() = OMIT_VALUE;
  return p;
}

inline NeighbourInfoList neighbours(std::initializer_list<HNBConfigInfo> all) {
  NeighbourInfoList list(NULL_VALUE);
  for (const HNBConfigInfo& c : all) list[list.size_of()] = c;
  return list;
}

}  // namespace hnbap_test

#endif
