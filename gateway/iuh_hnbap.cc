/*
 * Turns the IEs of an already decoded HNBAP message into registration data, and builds the encoded
 * answers. The readers pick IEs by id with find, so wire order does not matter, and unpack the
 * values with PerReader or as plain octets. They report failure by returning false with a reason
 * in why, and out may then be partly filled. The answer builders collect IEs in a Message and
 * leave the wrapping to encode_pdu.
 */
#include "iuh_hnbap.hh"

#include "iuh_per.hh"

namespace gw::iuh::hnbap {

namespace {

// The exact size check is what lets callers index the result without checking again. On failure
// out is left as it was.
bool fixed_octets(const Message& m, int id, size_t size, std::string& out) {
  const Field* f = find(m.ies, id);
  if (f == nullptr || f->value.size() != size) return false;
  out = f->value;
  return true;
}

// The casts to unsigned char keep an octet of 0x80 or more from being sign-extended over the other
// one. Octets 12 34 give 0x1234; s must hold at least two.
uint16_t two_octets(const std::string& s) { return (uint16_t)((unsigned char)s[0] << 8 | (unsigned char)s[1]); }

// TBCD digits, the lower half-octet first, up to an F filler.
std::string tbcd(const std::string& octets) {
  static const char digits[] = "0123456789*#abc";
  std::string s;
  for (unsigned char c : octets)
    for (unsigned nibble : {c & 15u, (unsigned)c >> 4}) {
      // The filler ends the string before it can index digits, which has entries for 0 to 14.
      // Octets 21 f3 give "123".
      if (nibble == 15) return s;
      s += digits[nibble];
    }
  return s;
}

}  // namespace

bool read_hnb_register(const Message& m, Registration& out, std::string& why) {
  const Field* identity = find(m.ies, ID_HNB_IDENTITY);
  if (identity == nullptr) return why = "HNB-Identity missing", false;
  // HNB-Identity: extension bit, presence of iE-Extensions, then hNB-Identity-Info, an OCTET
  // STRING (SIZE (1..255)) whose length is eight bits before its octets. What follows (its
  // extensions) is not needed.
  PerReader r(identity->value);
  // The length octet straddles a boundary, as it starts after two bits; octets() then skips six
  // padding bits, so the identity begins at the third octet. A length field of 4 means 5 octets.
  r.bits(2);
  const uint32_t length = r.bits(8) + 1;
  out.identity = r.octets(length);
  if (!r.ok()) return why = "HNB-Identity does not decode: " + r.fault(), false;
  // Only the presence of this IE is checked; the location itself is taken from the separate IEs
  // below.
  if (find(m.ies, ID_HNB_LOCATION_INFORMATION) == nullptr) return why = "HNB-Location-Information missing", false;
  std::string cell, lac, rac, sac;
  if (!fixed_octets(m, ID_PLMN_IDENTITY, 3, out.plmn)) return why = "PLMNidentity missing or not 3 octets", false;
  if (!fixed_octets(m, ID_CELL_IDENTITY, 4, cell)) return why = "CellIdentity missing or not 28 bits", false;
  if (!fixed_octets(m, ID_LAC, 2, lac)) return why = "LAC missing or not 2 octets", false;
  if (!fixed_octets(m, ID_RAC, 1, rac)) return why = "RAC missing or not 1 octet", false;
  if (!fixed_octets(m, ID_SAC, 2, sac)) return why = "SAC missing or not 2 octets", false;
  // The 28 bits are left-aligned in four octets, so the low half of the last one is padding and is
  // dropped. Octets 12 34 56 70 give 0x1234567.
  out.cell_id = ((uint32_t)(unsigned char)cell[0] << 20) | ((uint32_t)(unsigned char)cell[1] << 12) |
                ((uint32_t)(unsigned char)cell[2] << 4) | ((unsigned char)cell[3] >> 4);
  out.lac = two_octets(lac);
  out.rac = (uint8_t)rac[0];
  out.sac = two_octets(sac);
  return true;
}

// A well-formed identity of another kind is a success with kind OTHER; false is kept for values
// that do not decode. An empty value ends in case 0, since a failed reader answers zero, and is
// refused there.
bool read_ue_identity(const std::string& value, UeIdentity& out, std::string& why) {
  PerReader r(value);
  // A CHOICE of eight with an extension marker.
  if (r.bits(1) != 0) {
    out.kind = UeIdentity::OTHER;
    return true;
  }
  switch (r.bits(3)) {
    case 0: {  // iMSI: OCTET STRING (SIZE (3..8)), its length in three bits
      // Three bits can express 3 to 10 octets, hence the test against 8 below.
      const uint32_t length = r.bits(3) + 3;
      const std::string digits = r.octets(length);
      if (!r.ok() || length > 8) return why = "IMSI does not decode", false;
      out.kind = UeIdentity::IMSI;
      out.imsi = tbcd(digits);
      return true;
    }
    case 1: {  // tMSILAI: BIT STRING (SIZE (32)), then LAI (extension bit, PLMN, LAC)
      // number() and octets() align by themselves: the TMSI starts at the second octet, and the
      // PLMN at the octet after the one holding the LAI's extension bit.
      out.tmsi = r.number(4);
      r.bits(1);
      out.lai_plmn = r.octets(3);
      out.lai_lac = (uint16_t)r.bits(16);
      if (!r.ok()) return why = "TMSI and LAI do not decode: " + r.fault(), false;
      out.kind = UeIdentity::TMSI_LAI;
      return true;
    }
    default:
      if (!r.ok()) return why = "UE-Identity does not decode", false;
      out.kind = UeIdentity::OTHER;
      return true;
  }
}

std::string UeIdentity::text() const {
  char buf[64];
  switch (kind) {
    case IMSI: return "IMSI " + imsi;
    case TMSI_LAI:
      snprintf(buf, sizeof buf, "TMSI 0x%08x LAI %s-%s-%u", tmsi, mcc(lai_plmn).c_str(), mnc(lai_plmn).c_str(), lai_lac);
      return buf;
    case OTHER: break;
  }
  return "an identity other than IMSI or TMSI+LAI";
}

std::string mcc(const std::string& plmn) {
  if (plmn.size() != 3) return "?";
  // The upper half of the second octet belongs to the MNC, so it is overwritten with the filler
  // and tbcd stops after three digits. PLMN 00 f1 10 gives "001".
  return tbcd(std::string{plmn[0], (char)(((unsigned char)plmn[1] & 15) | 0xf0)});
}

std::string mnc(const std::string& plmn) {
  if (plmn.size() != 3) return "?";
  // The third MNC digit sits apart from the first two, and 15 there marks a two-digit MNC: 00 f1
  // 10 gives "01".
  const unsigned char third = (unsigned char)plmn[1] >> 4;
  std::string s = tbcd(std::string(1, plmn[2]));
  if (third != 15) s += (char)('0' + third);
  return s;
}

std::string hnb_register_accept(uint16_t rnc_id) {
  Message m;
  // Two octets, high one first: 0x0102 is sent as 01 02.
  m.ies.push_back({ID_RNC_ID, REJECT, std::string{(char)(rnc_id >> 8), (char)rnc_id}});
  return encode_pdu(SUCCESSFUL, HNB_REGISTER, REJECT, m);
}

std::string hnb_register_reject(const Cause& c) {
  Message m;
  m.ies.push_back({ID_CAUSE, IGNORE, cause_value(c, RADIO_NETWORK_ITEMS)});
  return encode_pdu(UNSUCCESSFUL, HNB_REGISTER, REJECT, m);
}

std::string ue_register_accept(const std::string& ue_identity_value, uint32_t context_id) {
  Message m;
  // The value is echoed octet for octet, not re-encoded, so a form that read_ue_identity reports
  // as OTHER can be returned as well.
  m.ies.push_back({ID_UE_IDENTITY, REJECT, ue_identity_value});
  m.ies.push_back({ID_CONTEXT_ID, REJECT, context_id_value(context_id)});
  return encode_pdu(SUCCESSFUL, UE_REGISTER, REJECT, m);
}

std::string ue_register_reject(const std::string& ue_identity_value, const Cause& c) {
  Message m;
  m.ies.push_back({ID_UE_IDENTITY, REJECT, ue_identity_value});
  m.ies.push_back({ID_CAUSE, IGNORE, cause_value(c, RADIO_NETWORK_ITEMS)});
  return encode_pdu(UNSUCCESSFUL, UE_REGISTER, REJECT, m);
}

std::string error_indication(const Cause& c, const Envelope* about) {
  return iuh::error_indication(c, RADIO_NETWORK_ITEMS, about);
}

}  // namespace gw::iuh::hnbap
