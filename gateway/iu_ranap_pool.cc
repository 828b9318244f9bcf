#include "iu_ranap_pool.hh"

namespace gw {
namespace ranap {

namespace {

// An aligned-PER length determinant below 16K at `at`.
bool length(const std::string& v, size_t& at, size_t& n) {
  if (at >= v.size()) return false;
  const unsigned a = (unsigned char)v[at++];
  if (a < 128) return n = a, true;
  if ((a & 0xc0) != 0x80 || at >= v.size()) return false;
  n = (size_t)(a & 0x3f) << 8 | (unsigned char)v[at++];
  return true;
}

// A ProtocolExtensionContainer at `at` (octet aligned): its count, then per field an id, the
// criticality and the open type's value.
bool skip_extensions(const std::string& v, size_t& at) {
  if (v.size() - at < 2) return false;
  size_t count = ((size_t)(unsigned char)v[at] << 8 | (unsigned char)v[at + 1]) + 1;
  at += 2;
  for (; count > 0; --count) {
    size_t n = 0;
    if (v.size() - at < 3) return false;
    at += 3;
    if (!length(v, at, n) || v.size() - at < n) return false;
    at += n;
  }
  return true;
}

// IMSI digits of TBCD octets (TS 25.413: as TS 24.008 writes them, F filling an odd count).
bool tbcd_imsi(const std::string& octets, std::string& imsi) {
  imsi.clear();
  for (size_t i = 0; i < octets.size(); ++i) {
    const int low = (unsigned char)octets[i] & 0x0f, high = (unsigned char)octets[i] >> 4;
    const bool filler = high == 0x0f && i + 1 == octets.size();
    if (low > 9 || (high > 9 && !filler)) return false;
    imsi += (char)('0' + low);
    if (!filler) imsi += (char)('0' + high);
  }
  return imsi.size() <= 15;
}

// PermanentNAS-UE-ID: CHOICE {iMSI IMSI (SIZE (3..8)), ...}: the extension bit, the length in
// three bits, then the octets aligned.
bool permanent_id(const std::string& v, std::string& imsi, std::string& why) {
  if (v.empty() || (v[0] & 0x80)) return why = "PermanentNAS-UE-ID of an unknown alternative", false;
  const size_t n = (size_t)(((unsigned char)v[0] >> 4) & 0x07) + 3;
  if (n > 8 || v.size() != 1 + n) return why = "PermanentNAS-UE-ID of a wrong length", false;
  if (!tbcd_imsi(v.substr(1), imsi)) return why = "PermanentNAS-UE-ID: not an IMSI's digits", false;
  return true;
}

// TemporaryUE-ID: CHOICE {tMSI, p-TMSI, ...}: the extension bit, the index bit, four octets.
bool temporary_id(const std::string& v, uint32_t& tmsi, std::string& why) {
  if (v.size() != 5 || (v[0] & 0x80)) return why = "TemporaryUE-ID malformed or of an unknown alternative", false;
  tmsi = 0;
  for (size_t i = 1; i < 5; ++i) tmsi = tmsi << 8 | (unsigned char)v[i];
  return true;
}

// PagingAreaID: CHOICE {lAI LAI, rAI RAI, ...}. LAI's preamble is its extension container's bit;
// RAI's its extension bit, its container's bit and then its LAI's. The octets are aligned from
// the PLMN identity on. An area of a later release (an extension) is left unread.
bool paging_area(const std::string& v, std::optional<PagingArea>& area, std::string& why) {
  if (v.empty()) return why = "empty PagingAreaID", false;
  const unsigned head = (unsigned char)v[0];
  if (head & 0x80) return true;
  const bool rai = head & 0x40;
  if (rai && (head & 0x20)) return true;
  const bool lai_ext = rai ? (head & 0x08) : (head & 0x20);
  const bool rai_ext = rai && (head & 0x10);
  size_t at = 1;
  PagingArea a;
  if (v.size() - at < 5) return why = "PagingAreaID cut off", false;
  a.plmn = v.substr(at, 3);
  a.lac = (uint16_t)((unsigned char)v[at + 3] << 8 | (unsigned char)v[at + 4]);
  at += 5;
  if (lai_ext && !skip_extensions(v, at)) return why = "PagingAreaID: LAI extensions cut off", false;
  if (rai) {
    if (at >= v.size()) return why = "PagingAreaID: RAC cut off", false;
    a.rac = (uint8_t)v[at++];
    if (rai_ext && !skip_extensions(v, at)) return why = "PagingAreaID: RAI extensions cut off", false;
  }
  if (at != v.size()) return why = "PagingAreaID longer than its fields", false;
  area = a;
  return true;
}

}  // namespace

bool read_initial_ue(const Pdu& pdu, InitialUe& ue, std::string& why) {
  ue = InitialUe{};
  if (const Ie* d = pdu.find(ID_CN_DOMAIN)) {
    bool is_ps = false;
    if (!domain_of(*d, is_ps)) return why = "malformed CN-DomainIndicator", false;
    ue.is_ps = is_ps;
  }
  const Ie* nas = pdu.find(ID_NAS_PDU);
  if (nas == nullptr) return why = "no NAS-PDU", false;
  size_t at = 0, n = 0;
  if (!length(nas->value, at, n) || nas->value.size() - at != n) return why = "NAS-PDU of a wrong length", false;
  ue.nas_pdu = nas->value.substr(at);
  return true;
}

bool read_paging(const Pdu& pdu, Paging& paging, std::string& why) {
  paging = Paging{};
  const Ie* permanent = pdu.find(ID_PERMANENT_NAS_UE_ID);
  if (permanent == nullptr) return why = "no PermanentNAS-UE-ID", false;
  if (!permanent_id(permanent->value, paging.imsi, why)) return false;
  if (const Ie* temporary = pdu.find(ID_TEMPORARY_UE_ID)) {
    uint32_t tmsi = 0;
    if (!temporary_id(temporary->value, tmsi, why)) return false;
    paging.tmsi = tmsi;
  }
  if (const Ie* area = pdu.find(ID_PAGING_AREA))
    if (!paging_area(area->value, paging.area, why)) return false;
  return true;
}

}  // namespace ranap
}  // namespace gw
