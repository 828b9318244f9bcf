#include "nas_identity.hh"
#include "octet_reader.hh"

#include <cstdio>
#include <vector>

namespace gw {
namespace nas {

namespace {

constexpr int PD_MM = 0x5, PD_RR = 0x6, PD_GMM = 0x8;
constexpr int IEI_PTMSI = 0x18, IEI_LAI = 0x13;
constexpr int ID_IMSI = 1, ID_TMSI = 4;

// A cursor over the message that fails instead of reading past its end.
class Reader : public OctetReader {
 public:
  using OctetReader::OctetReader;
  // A length-value element (LV): the value.
  bool lv(std::string& out) {
    int n = 0;
    return octet(n) && take((size_t)n, out);
  }
};

// The value part of a mobile identity (TS 24.008 10.5.1.4).
bool mobile_identity(const std::string& v, Identity& id, std::string& why) {
  if (v.empty()) return why = "empty mobile identity", false;
  const int first = (unsigned char)v[0];
  const int type = first & 0x07;
  const bool odd = (first & 0x08) != 0;
  if (type == ID_TMSI) {
    if (v.size() != 5) return why = "TMSI identity of " + std::to_string(v.size()) + " octets, not 5", false;
    id.kind = Identity::TMSI;
    id.tmsi = 0;
    for (size_t i = 1; i < 5; ++i) id.tmsi = id.tmsi << 8 | (unsigned char)v[i];
    return true;
  }
  if (type != ID_IMSI) {
    id.kind = Identity::NONE;  // IMEI, IMEISV, no identity: nothing the pool routes by
    return true;
  }
  std::vector<int> digits{first >> 4};
  for (size_t i = 1; i < v.size(); ++i) {
    digits.push_back((unsigned char)v[i] & 0x0f);
    digits.push_back((unsigned char)v[i] >> 4);
  }
  // Even: the last half octet is the filler F.
  if (!odd) {
    if (digits.back() != 0x0f) return why = "even IMSI without its filler", false;
    digits.pop_back();
  }
  if (digits.size() > 15) return why = "IMSI of more than 15 digits", false;
  id.imsi.clear();
  for (int d : digits) {
    if (d > 9) return why = "IMSI digit above 9", false;
    id.imsi += (char)('0' + d);
  }
  id.kind = Identity::IMSI;
  return true;
}

bool identity_lv(Reader& r, Identity& id, std::string& why) {
  std::string v;
  if (!r.lv(v)) return why = "mobile identity cut off", false;
  return mobile_identity(v, id, why);
}

// The PLMN of a LAI (5 octets) or RAI (6 octets) in the mandatory part.
bool area(Reader& r, size_t octets, Identity& id, std::string& why) {
  std::string a;
  if (!r.take(octets, a)) return why = (octets == 5 ? "LAI" : "RAI") + std::string(" cut off"), false;
  id.plmn = a.substr(0, 3);
  return true;
}

// The optional part of a GMM message up to its P-TMSI IE (TLV, 18): type 1 IEs take one octet,
// the type 3 IEs listed in `tv` their fixed length, every other IE is a TLV.
bool gmm_ptmsi(Reader& r, const std::vector<std::pair<int, size_t>>& tv, Identity& id, std::string& why) {
  for (int iei = 0; r.octet(iei);) {
    if (iei & 0x80) continue;
    size_t fixed = 0;
    for (const auto& [t, n] : tv)
      if (t == iei) fixed = n;
    if (fixed) {
      if (!r.skip(fixed - 1)) return why = "IE " + std::to_string(iei) + " cut off", false;
      continue;
    }
    std::string v;
    if (!r.lv(v)) return why = "IE " + std::to_string(iei) + " cut off", false;
    if (iei == IEI_PTMSI) return mobile_identity(v, id, why);
  }
  return true;
}

bool read_mm(int type, Reader& r, Identity& id, std::string& why) {
  std::string cm2;
  switch (type) {
    case 0x08:
      id.message = "Location Updating Request";
      if (!r.skip(1)) return why = "cut off", false;
      if (!area(r, 5, id, why)) return false;
      if (!r.skip(1)) return why = "classmark 1 cut off", false;
      return identity_lv(r, id, why);
    case 0x24:
      id.message = "CM Service Request";
      if (!r.skip(1) || !r.lv(cm2)) return why = "classmark 2 cut off", false;
      return identity_lv(r, id, why);
    case 0x28: {
      id.message = "CM Re-establishment Request";
      if (!r.skip(1) || !r.lv(cm2)) return why = "classmark 2 cut off", false;
      if (!identity_lv(r, id, why)) return false;
      int iei = 0;
      if (r.done() || !r.octet(iei) || iei != IEI_LAI) return true;
      return area(r, 5, id, why);
    }
    case 0x01:
      id.message = "IMSI Detach Indication";
      if (!r.skip(1)) return why = "classmark 1 cut off", false;
      return identity_lv(r, id, why);
    default:
      return true;
  }
}

bool read_gmm(int type, Reader& r, Identity& id, std::string& why) {
  std::string v;
  switch (type) {
    case 0x01:
      id.message = "Attach Request";
      if (!r.lv(v) || !r.skip(3)) return why = "cut off before the mobile identity", false;
      if (!identity_lv(r, id, why)) return false;
      return area(r, 6, id, why);
    case 0x08:
      id.message = "Routing Area Update Request";
      if (!r.skip(1)) return why = "cut off", false;
      if (!area(r, 6, id, why)) return false;
      if (!r.lv(v)) return why = "radio access capability cut off", false;
      // Old P-TMSI signature, requested READY timer, DRX parameter.
      return gmm_ptmsi(r, {{0x19, 4}, {0x17, 2}, {0x27, 3}}, id, why);
    case 0x05:
      id.message = "Detach Request";
      if (!r.skip(1)) return why = "cut off", false;
      return gmm_ptmsi(r, {}, id, why);
    default:
      return true;
  }
}

}  // namespace

bool read_identity(const std::string& pdu, Identity& id, std::string& why) {
  id = Identity{};
  Reader r(pdu);
  int head = 0, type = 0;
  if (!r.octet(head) || !r.octet(type)) return true;
  // A skip indicator other than 0 marks a message to be ignored (TS 24.007).
  if (head >> 4) return true;
  switch (head & 0x0f) {
    case PD_MM:
      return read_mm(type & 0x3f, r, id, why);  // bits 7-8: the send sequence number
    case PD_RR:
      if (type != 0x27) return true;
      id.message = "Paging Response";
      id.paging_response = true;
      {
        std::string cm2;
        if (!r.skip(1) || !r.lv(cm2)) return why = "classmark 2 cut off", false;
      }
      return identity_lv(r, id, why);
    case PD_GMM:
      return read_gmm(type, r, id, why);
    default:
      return true;
  }
}

std::string describe(const Identity& id) {
  char buf[32];
  switch (id.kind) {
    case Identity::IMSI:
      return "IMSI " + id.imsi;
    case Identity::TMSI:
      std::snprintf(buf, sizeof buf, "TMSI 0x%08x", id.tmsi);
      return buf;
    default:
      return "no identity";
  }
}

}  // namespace nas
}  // namespace gw
