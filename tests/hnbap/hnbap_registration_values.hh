// Values of the location, macro-coverage, HNB and UE registration IEs that the HNBAP tests
// build: the cross-checked vectors' values and the robustness test's samples.
#ifndef TESTS_HNBAP_HNBAP_REGISTRATION_VALUES_HH
#define TESTS_HNBAP_HNBAP_REGISTRATION_VALUES_HH

#include "hnbap_test_support.hh"

namespace hnbap_test {

using Extensions13 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst13;
using ExtensionField13 = _root_HNBAP__Containers_ProtocolExtensionField_HNBAP__IEs_inst13;
using Extensions3 = _root_HNBAP__Containers_ProtocolExtensionContainer_HNBAP__IEs_inst3;

using fixture::octets;

// The first n bits of the octets written in hex.
inline BITSTRING bits(const char* hex, int n) { return substr(oct2bit(octets(hex)), 0, n); }

// Sizes matter to the types built from these: three octets of PLMN, two of LAC and one of RAC. The
// values go into lai() and rai(), so a change here alters each identity built on those two.
inline const OCTETSTRING plmn = octets("62f210"), lac = octets("abcd"), rac = octets("7f");
inline const char* const ipv6_hex = "20010db8000000000000000000000001";

// The latitude is a magnitude whose sign travels in its own field, while the longitude carries its
// sign in the number: south, 8388607, -8388608 is a valid call.
inline GeographicalCoordinates coordinates(GeographicalCoordinates_latitudeSign::enum_type sign, int latitude,
                                    int longitude) {
  return GeographicalCoordinates(GeographicalCoordinates_latitudeSign(sign), INTEGER(latitude), INTEGER(longitude),
                                 OMIT_VALUE);
}

// The direction says whether the number counts up or down, so a depth of 1000 is passed as 1000,
// not -1000.
inline AltitudeAndDirection altitude(AltitudeAndDirection_directionOfAltitude::enum_type direction, int metres) {
  return AltitudeAndDirection(AltitudeAndDirection_directionOfAltitude(direction), INTEGER(metres));
}

inline CGI cgi(const char* plmn_hex, const char* lac_hex, const char* ci_hex) {
  return CGI(octets(plmn_hex), octets(lac_hex), octets(ci_hex), OMIT_VALUE);
}

// The order is LAC, RAC, PLMN, cell, unlike cgi(), which takes the PLMN first; all are plain
// strings, so the compiler accepts a swap. The cell keeps 28 bits: of "12345670" the last digit is
// dropped.
inline UTRANCellID utran(const char* lac_hex, const char* rac_hex, const char* plmn_hex, const char* cell_hex) {
  return UTRANCellID(octets(lac_hex), octets(rac_hex), octets(plmn_hex), bits(cell_hex, 28), OMIT_VALUE);
}

// The flag alone picks the alternative, so it has to agree with the hex: 8 digits for IPv4, 32 for
// IPv6.
inline IP__Address ip_address(bool v6, const char* hex) {
  IP__Address a;
  if (v6)
    a.ipaddress().ipv6info() = octets(hex);
  else
    a.ipaddress().ipv4info() = octets(hex);
  // A new value's optional field is unbound, which is not the same as omitted and cannot be
  // encoded.
  a.iE__Extensions() = OMIT_VALUE;
  return a;
}

// A location that carries only the extension with id 17: the HNB's Internet address.
inline HNB__Location__Information internet_location(const IP__Address& address) {
  Extensions13 extensions;
  // Indexing the empty list creates its first element, and the reference writes straight into it.
  ExtensionField13& field = extensions[0];
  field.id() = 17;
  field.criticality() = Criticality::reject;
  // The alternative set here has to be the one that id 17 stands for, since the id selects the
  // open type's content.
  field.extensionValue().iP__Address() = address;
  return HNB__Location__Information(OMIT_VALUE, OMIT_VALUE, extensions);
}

inline LAI lai() { return LAI(plmn, lac); }
inline RAI rai() { return RAI(lai(), rac); }
inline TMSILAI tmsilai() { return TMSILAI(bits("01020304", 32), lai()); }
inline PTMSIRAI ptmsirai() { return PTMSIRAI(bits("c0ffee01", 32), rai()); }

}  // namespace hnbap_test

#endif
