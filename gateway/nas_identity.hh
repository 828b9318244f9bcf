// The mobile identity of a subscriber's first NAS message (TS 24.008), read by hand for the CN
// pool: which message it is, its IMSI or TMSI/P-TMSI, and the old location or routing area the
// message names beside it (the PLMN in which that TMSI was given).
//
// Messages read: Location Updating Request, CM Service Request, CM Re-establishment Request,
// IMSI Detach Indication (MM), Paging Response (RR), Attach Request, Routing Area Update Request
// and Detach Request (GMM). Any other message is no error: it has no identity for the pool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gw {
namespace nas {

struct Identity {
  enum Kind { NONE, IMSI, TMSI } kind = NONE;  // NONE also for IMEI, IMEISV and the like
  std::string message = "unknown message";     // "Location Updating Request", ...
  bool paging_response = false;
  std::string imsi;                            // digits
  uint32_t tmsi = 0;                           // TMSI or P-TMSI
  std::optional<std::string> plmn;             // the old LAI's or RAI's PLMN, 3 octets, when the message has one
};

// False with `why` for a message of the list above whose octets do not hold what TS 24.008 asks
// (cut off, a length beyond the message, a digit above 9, a TMSI of another length); an empty
// PDU, another protocol or another message type is read as one without identity.
bool read_identity(const std::string& pdu, Identity& id, std::string& why);

// "IMSI 001010000000001", "TMSI 0x00410000", "no identity"; for the log.
std::string describe(const Identity& id);

}  // namespace nas
}  // namespace gw
