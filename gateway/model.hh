// The gateway's state, one plain model that every protocol unit reads and changes: the HNBs on
// Iuh, their UEs and RUA connections, and the CN links behind the STP. Units own their sockets
// and wire formats; what the gateway knows lives here.
#pragma once

#include "settings.hh"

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
  int ctr_index = -1;         // its instance of the counter group "hnb" (Stats)
  // Association gone, record kept until X35 expires.
  bool lost() const { return assoc < 0; }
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
  uint32_t point_code = 0;    // its SCCP address: ITU point code (14 bits) and subsystem
  uint8_t ssn = 142;
  bool connected = false;     // reachable and RANAP Reset acknowledged
  // Set over the VTY, read by the units that route and reset.
  bool allow_attach = true;            // "allow-attach" / "no allow-attach"
  std::string remote_addr;             // "remote-addr NAME": an SCCP address of cs7 instance 0
  unsigned ranap_resets_requested = 0; // "msc N ranap reset" asks for one more RESET
  std::string name() const { return std::string(is_ps ? "sgsn " : "msc ") + std::to_string(index); }
};

// Rate counters by group ("hnb", "msc", "sgsn"), instance and name, as CTRL reads them and StatsD
// reports them (as deltas, "c"), and gauges by their full StatsD name after the prefix ("g").
struct Stats {
  struct Instance {
    std::string statsd_name;  // "hnb.001-01-L2342-R11-S55-C1", "msc.0": the StatsD name's head
    std::map<std::string, long> counters;
  };
  std::map<std::pair<std::string, int>, Instance> instances;
  std::map<std::string, long> gauges;

  long& counter(const std::string& group, int index, const std::string& name) {
    return instances[{group, index}].counters[name];
  }
  // An instance that is gone reads as absent over CTRL.
  void drop(const std::string& group, int index) { instances.erase({group, index}); }
};

// The per-HNB counters of the RAB logic (group "hnb"): made with each HNB's record, so that they
// report 0 before anything is counted.
constexpr const char* HNB_RAB_COUNTERS[] = {
    "ranap.cs.rab_act.req",        "ranap.cs.rab_act.cnf",          "ranap.cs.rab_act.fail",
    "ranap.cs.rab_rel.req.normal", "ranap.cs.rab_rel.req.abnormal", "ranap.ps.rab_rel.req.normal",
    "ranap.ps.rab_rel.req.abnormal"};

// Timers the units read when they start one (so a change, over VTY say, holds from then on).
struct Timers {
  long x35_s = 5;             // how long an HNB's record outlives its association
};

struct Model {
  std::map<uint32_t, Hnb> hnbs;
  std::map<uint32_t, Ue> ues;
  std::vector<CnLink> cn_links;
  uint32_t next_hnb_id = 0;
  Timers timers;
  // The most RANAP octets a Connection Request carries ("sccp max-optional-data"; "standard"
  // is 128): a longer first message goes in a Data Form 1 after the confirmation.
  int sccp_max_optional_data = 128;
  Stats stats;
  Settings settings;
  // Octets the Iuh and Iu units hold between messages for their ASN.1 decoding; the memory
  // query reports them under "asn1_context" (0 at rest: nothing is kept from one message to
  // the next).
  size_t asn1_bytes_held = 0;
  // The link of a domain by its number, or null.
  CnLink* cn_link(bool is_ps, int index) {
    for (CnLink& l : cn_links)
      if (l.is_ps == is_ps && l.index == index) return &l;
    return nullptr;
  }
};

}  // namespace gw
