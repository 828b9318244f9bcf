/*
 * Appends the information elements that CS and PS messages have in common to a Writer the caller
 * passes in. Mobile identities, routing areas and classmarks come bare or wrapped in w.lv or
 * w.tlv, which take the content as a lambda, so one function lays out an identity whatever its
 * framing. A value that does not fit ends the encoding through TTCN_error, by which time the
 * Writer may already hold earlier octets of the message.
 */
#include "platform/MobileL3/MobileL3_CommonIE_Types.hh"

#include "kit/hand_written_module.hh"

namespace MobileL3__CommonIE__Types {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x4c, 0x33, 0x5f, 0x43, 0x6f, 0x6d, 0x6d,
                                                0x6f, 0x6e, 0x49, 0x45, 0x00, 0x01, 0x00, 0x00};

namespace {

// The first digit shares its octet with the odd/even bit and the type; the others follow in pairs,
// the earlier one in the lower half. IMSI 26242 (odd) gives 29 26 24, and 2624 (even) gives 21 26
// f4. Callers pass a `low` of at least 1, so digits[0] exists.
void put_digits(kit::l3::Writer& w, int type, const IdentityDigits& id, int low, int high, const char* field) {
  const HEXSTRING& digits = id.digits();
  if (!digits.is_bound()) TTCN_error("Encoding a layer 3 message: %s.digits is an unbound hexstring value.", field);
  const int n = digits.lengthof();
  if (n < low || n > high)
    TTCN_error("Encoding a layer 3 message: %s has %d digits, not %d to %d.", field, n, low, high);
  // A hexstring can also hold A to F, and an F among the digits would read as the filler.
  for (int i = 0; i < n; ++i)
    if (digits[i].get_nibble() > 9) TTCN_error("Encoding a layer 3 message: %s has a digit above 9.", field);
  const bool odd = n % 2 == 1;
  w.octet(digits[0].get_nibble() << 4 | (odd ? 0x08 : 0) | type);
  for (int i = 1; i < n; i += 2) w.halves(digits[i].get_nibble(), i + 1 < n ? digits[i + 1].get_nibble() : 0x0f);
}

}  // namespace

void put_mobile_identity_v(kit::l3::Writer& w, const MobileIdentityV& v, const char* field) {
  const OddEvenInd__Identity& id = v.oddEvenInd__identity();
  switch (id.get_selection()) {
    case OddEvenInd__Identity_info::ALT_imsi:
      put_digits(w, IDENTITY_IMSI, id.imsi(), 1, 15, field);
      break;
    case OddEvenInd__Identity_info::ALT_imei:
      put_digits(w, IDENTITY_IMEI, id.imei(), 15, 15, field);
      break;
    case OddEvenInd__Identity_info::ALT_imeisv:
      put_digits(w, IDENTITY_IMEISV, id.imeisv(), 16, 16, field);
      break;
    case OddEvenInd__Identity_info::ALT_tmsi__ptmsi:
      // No digit goes into this octet: the upper half is all ones and the odd/even bit stays 0,
      // which gives f4.
      w.octet(0xf0 | IDENTITY_TMSI);
      w.value(id.tmsi__ptmsi().octets(), 4, field);
      break;
    default:
      TTCN_error("Encoding a layer 3 message: %s is an unbound mobile identity.", field);
  }
}

void put_mobile_identity_lv(kit::l3::Writer& w, const MobileIdentityLV& v, const char* field) {
  // The content's length depends on the identity: 8 octets for an IMSI of 15 digits, 9 for an
  // IMEISV, 5 for a TMSI.
  w.lv(field, [&] { put_mobile_identity_v(w, v.mobileIdentityV(), field); });
}

void put_mobile_identity_tlv(kit::l3::Writer& w, int iei, const MobileIdentityTLV& v, const char* field) {
  w.tlv(iei, field, [&] { put_mobile_identity_v(w, v.mobileIdentityV(), field); });
}

void put_lai(kit::l3::Writer& w, const LocationAreaIdentification__V& v) {
  // The PLMN is taken as three octets already in their coded order; no digits are swapped here.
  w.value(v.mcc__mnc(), 3, "the location area's PLMN");
  w.value(v.lac(), 2, "the location area code");
}

void put_rai(kit::l3::Writer& w, const RoutingAreaIdentificationV& v) {
  w.value(v.mcc__mnc(), 3, "the routing area's PLMN");
  w.value(v.lac(), 2, "the routing area's location area code");
  w.value(v.rac(), 1, "the routing area code");
}

void put_rai_tlv(kit::l3::Writer& w, int iei, const RoutingAreaIdentificationTLV& v) {
  w.tlv(iei, "a routing area identification", [&] { put_rai(w, v.routingAreaIdentification()); });
}

void put_classmark2_lv(kit::l3::Writer& w, const MobileStationClassmark2__LV& v) {
  w.lv("classmark 2", [&] { w.value(v.classmark(), 3, "classmark 2"); });
}

void put_classmark2_tlv(kit::l3::Writer& w, int iei, const MobileStationClassmark2__TLV& v) {
  w.tlv(iei, "classmark 2", [&] { w.value(v.classmark(), 3, "classmark 2"); });
}

void put_classmark3_tlv(kit::l3::Writer& w, int iei, const MobileStationClassmark3__TLV& v) {
  w.tlv(iei, "classmark 3", [&] { w.value(kit::l3::octets(v.classmark(), 1, 32, "classmark 3")); });
}

KIT_MODULE_OBJECT("MobileL3_CommonIE_Types");

void pre_init_module() { kit::pre_init(module_object, {}, {}); }

void post_init_module() {}

}  // namespace MobileL3__CommonIE__Types
