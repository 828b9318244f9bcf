// The gateway's state, one plain model that every protocol unit reads and changes: the HNBs on
// Iuh, their UEs and RUA connections, and the CN links behind the STP. Units own their sockets
// and wire formats; what the gateway knows lives here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gw {

// One registered (or recently lost) HNB: the record stays after its association is lost until
// the timer X35 expires.
struct Hnb {
  uint32_t id = 0;            // the gateway's own number for this record
  int assoc = -1;             // the Iuh unit's association handle, -1 once lost
  std::string identity;       // HNB-Identity-Info, as sent
  std::string plmn;           // PLMNidentity, 3 octets
  uint32_t cell_id = 0;       // 28 bits
  uint16_t lac = 0, sac = 0;
  uint8_t rac = 0;
  bool registered = false;
  bool lost = false;          // association gone, record kept until X35 expires
};

// One UE registered on an HNB (UE Register Accept) and given a context id.
struct Ue {
  uint32_t context_id = 0;    // 24 bits
  uint32_t hnb_id = 0;
  std::string imsi;           // digits, empty when registered by TMSI
  std::optional<uint32_t> tmsi;
};

// One CN link: an MSC (CS domain) or SGSN (PS domain) behind the STP.
struct CnLink {
  bool is_ps = false;
  int index = 0;              // link number within its domain, as "msc N"/"sgsn N"
  std::string name() const { return std::string(is_ps ? "sgsn " : "msc ") + std::to_string(index); }
};

struct Model {
  std::map<uint32_t, Hnb> hnbs;
  std::map<uint32_t, Ue> ues;
  std::vector<CnLink> cn_links;
  uint32_t next_hnb_id = 0;
};

}  // namespace gw
