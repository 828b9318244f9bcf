// The messages the CN pool tests send, written here from TS 24.008 and TS 25.413 independently of
// the gateway's readers: a subscriber's first NAS messages with their mobile identities, RANAP
// Initial UE Message around them, and the CN's RANAP Paging.
#pragma once

#include "hex_octets.hh"

#include <cstdint>
#include <string>
#include <vector>

namespace pool_msg {

using iu_test::hex_octets;

// The TMSI the suite's templates give an NRI (ten bits from bit 23 down, suffix 0).
inline uint32_t tmsi_of_nri(int nri) { return (uint32_t)nri << 14; }

inline std::string u32(uint32_t v) {
  return std::string{(char)(v >> 24), (char)(v >> 16 & 0xff), (char)(v >> 8 & 0xff), (char)(v & 0xff)};
}

// Mobile identity values (TS 24.008 10.5.1.4), as LV.
inline std::string mi_tmsi(uint32_t tmsi) { return std::string{5, (char)0xf4} + u32(tmsi); }
inline std::string mi_imsi(const std::string& digits) {
  const bool odd = digits.size() % 2;
  std::string v(1, (char)((digits[0] - '0') << 4 | (odd ? 0x08 : 0) | 0x01));
  for (size_t i = 1; i < digits.size(); i += 2) {
    const int low = digits[i] - '0';
    const int high = i + 1 < digits.size() ? digits[i + 1] - '0' : 0x0f;
    v += (char)(high << 4 | low);
  }
  return std::string(1, (char)v.size()) + v;
}

// TBCD digits of an IMSI as RANAP carries them.
inline std::string imsi_tbcd(const std::string& digits) {
  std::string v;
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int low = digits[i] - '0';
    const int high = i + 1 < digits.size() ? digits[i + 1] - '0' : 0x0f;
    v += (char)(high << 4 | low);
  }
  return v;
}

const std::string HOME_PLMN = hex_octets("00f110");     // MCC 001, MNC 01
const std::string FOREIGN_PLMN = hex_octets("99f999");  // MCC 999, MNC 99
inline std::string lai(const std::string& plmn) { return plmn + hex_octets("2a2a"); }
inline std::string rai(const std::string& plmn) { return lai(plmn) + hex_octets("17"); }

// CS: Location Updating Request (IMSI attach), CM Service Request, CM Re-establishment Request,
// IMSI Detach Indication, Paging Response.
inline std::string lu(const std::string& mi, const std::string& plmn = HOME_PLMN) {
  return hex_octets("0508 72") + lai(plmn) + hex_octets("57") + mi;
}
inline std::string cm_service(const std::string& mi) { return hex_octets("0524 71 03 5758a6") + mi; }
inline std::string cm_reestablishment(const std::string& mi, const std::string& plmn) {
  return hex_octets("0528 07 03 5758a6") + mi + hex_octets("13") + lai(plmn);
}
inline std::string imsi_detach(const std::string& mi) { return hex_octets("0501 57") + mi; }
inline std::string paging_response(const std::string& mi) { return hex_octets("0627 07 03 5758a6") + mi; }
// PS: Attach Request, Routing Area Update Request (the P-TMSI IE), Detach Request.
inline std::string attach(const std::string& mi, const std::string& plmn = HOME_PLMN) {
  return hex_octets("0801 02e5e0 71 0000") + mi + rai(plmn) + hex_octets("05 1a15188260");
}
inline std::string rau(const std::string& mi, const std::string& plmn = HOME_PLMN) {
  return hex_octets("0808 70") + rai(plmn) + hex_octets("05 1a15188260") + hex_octets("19 010203") + hex_octets("18") + mi;
}
inline std::string detach(const std::string& mi) { return hex_octets("0805 01 18") + mi; }

// An aligned-PER length below 16K.
inline std::string per_length(size_t n) {
  if (n < 128) return std::string(1, (char)n);
  return std::string{(char)(0x80 | (n >> 8)), (char)(n & 0xff)};
}

struct Ie {
  int id;
  std::string value;
};
// A RANAP initiating message of `procedure` with these IEs (criticality reject).
inline std::string ranap(int procedure, const std::vector<Ie>& ies) {
  std::string msg{0, 0, (char)ies.size()};
  for (const Ie& ie : ies) msg += std::string{(char)(ie.id >> 8), (char)(ie.id & 0xff), 0} + per_length(ie.value.size()) + ie.value;
  return std::string{0, (char)procedure, 0x40} + per_length(msg.size()) + msg;
}
inline std::string domain(bool is_ps) { return std::string(1, is_ps ? (char)0x80 : 0); }

// Initial UE Message: CN domain, LAI, (RAC,) SAI, NAS-PDU, Iu signalling connection id, Global RNC-ID.
inline std::string initial_ue(bool is_ps, const std::string& nas) {
  std::vector<Ie> ies = {{3, domain(is_ps)}, {15, hex_octets("00 00f110 0926")}};
  if (is_ps) ies.push_back({55, hex_octets("0b")});
  ies.push_back({58, hex_octets("00 00f110 0926 0037")});
  ies.push_back({16, per_length(nas.size()) + nas});
  ies.push_back({79, hex_octets("000001")});
  ies.push_back({86, hex_octets("00f110 0017")});
  return ranap(19, ies);
}

// Paging: CN domain, the IMSI, optionally a TMSI and a paging area (a LAI, or a RAI with a RAC).
struct PagingArea {
  std::string plmn;
  uint16_t lac;
  int rac = -1;
};
inline std::string paging(bool is_ps, const std::string& imsi, const uint32_t* tmsi = nullptr,
                          const PagingArea* area = nullptr) {
  const std::string digits = imsi_tbcd(imsi);
  std::vector<Ie> ies = {{3, domain(is_ps)}, {23, std::string(1, (char)((digits.size() - 3) << 4)) + digits}};
  if (tmsi) ies.push_back({64, std::string(1, is_ps ? 0x40 : 0) + u32(*tmsi)});
  if (area) {
    std::string v(1, area->rac >= 0 ? 0x40 : 0);
    v += area->plmn + std::string{(char)(area->lac >> 8), (char)(area->lac & 0xff)};
    if (area->rac >= 0) v += (char)area->rac;
    ies.push_back({21, v});
  }
  return ranap(14, ies);
}

}  // namespace pool_msg
