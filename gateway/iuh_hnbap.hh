// HNBAP's messages as the gateway reads and answers them: the IE values of HNB and UE
// registration read by hand, the answers written by hand.
#pragma once

#include "iuh_ies.hh"
#include "iuh_pdu.hh"

#include <cstdint>
#include <optional>
#include <string>

namespace gw::iuh::hnbap {

constexpr uint32_t PPID = 20;
constexpr int RADIO_NETWORK_ITEMS = 14;

enum Procedure { HNB_REGISTER = 1, HNB_DE_REGISTER = 2, UE_REGISTER = 3, UE_DE_REGISTER = 4, ERROR_INDICATION = 5 };
enum IeId {
  ID_CAUSE = 1, ID_CONTEXT_ID = 4, ID_UE_IDENTITY = 5, ID_LAC = 6, ID_RAC = 7, ID_HNB_LOCATION_INFORMATION = 8,
  ID_PLMN_IDENTITY = 9, ID_SAC = 10, ID_CELL_IDENTITY = 11, ID_RNC_ID = 14, ID_HNB_IDENTITY = 3
};
// CauseRadioNetwork's items the gateway sends.
enum { UNAUTHORISED_HNB = 2, INVALID_UE_IDENTITY = 4, HNB_NOT_REGISTERED = 9, RN_UNSPECIFIED = 10 };

// What an HNB Register Request says of the HNB.
struct Registration {
  std::string identity;  // HNB-Identity-Info
  std::string plmn;      // 3 octets
  uint32_t cell_id = 0;  // 28 bits
  uint16_t lac = 0, sac = 0;
  uint8_t rac = 0;
};
// False with the name of the first mandatory IE that is missing or does not decode.
bool read_hnb_register(const Message& m, Registration& out, std::string& why);

// A UE identity the gateway registers: an IMSI, or a TMSI with its LAI. Any other form reads as
// `kind` OTHER.
struct UeIdentity {
  enum Kind { IMSI, TMSI_LAI, OTHER } kind = OTHER;
  std::string imsi;            // digits
  uint32_t tmsi = 0;
  std::string lai_plmn;        // 3 octets
  uint16_t lai_lac = 0;
  std::string text() const;    // for the log
};
bool read_ue_identity(const std::string& value, UeIdentity& out, std::string& why);

// The MCC and MNC digits of a PLMN identity ("001", "01").
std::string mcc(const std::string& plmn);
std::string mnc(const std::string& plmn);

std::string hnb_register_accept(uint16_t rnc_id);
// The Cause IE and nothing else.
std::string hnb_register_reject(const Cause& c);
// The UE identity as the request carried it, and the context id.
std::string ue_register_accept(const std::string& ue_identity_value, uint32_t context_id);
std::string ue_register_reject(const std::string& ue_identity_value, const Cause& c);
std::string error_indication(const Cause& c, const Envelope* about);

}  // namespace gw::iuh::hnbap
