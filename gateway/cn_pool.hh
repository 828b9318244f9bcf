// The CN pool of each domain (TS 23.236): which CN link a subscriber's new connection goes to,
// and the per-link counters of that choice.
//
// A Paging Response that answers a Paging recorded in `PagingRecords` goes to the link that
// paged ("cnpool:subscr:paged") while that link is connected. Otherwise a TMSI or P-TMSI carries
// an NRI in its bits 23 and down (the pool's NRI bit length), which counts unless the message
// names a location or routing area of a PLMN other than the home PLMN:
// - a null NRI: round robin, "cnpool:subscr:reattach" on the link chosen;
// - an NRI of a connected link: that link, "cnpool:subscr:known", whether or not it allows attach
//   (its own subscribers stay with it); the round robin does not move;
// - an NRI of a link that is not connected: "cnpool:subscr:attach_lost" on that link, then round
//   robin;
// - an NRI no link owns: round robin.
// Everything else (an IMSI, no identity, a foreign TMSI) goes round robin. Round robin counts
// "cnpool:subscr:new" on the link it chose: the links in ascending number from the one
// `Settings::roundrobin_next` names ("cnpool roundrobin next", else link 0), skipping the links
// that are not connected or do not allow attach, wrapping after the last; the link after the
// chosen one is next. No usable link: no link (-1).
//
// Keys (per domain, <d> "msc" or "sgsn"):
//   <d>.nri_bitlen        NRI bit length, 1-10: 10
//   <d>.null_nri          NRIs that mean "none" (a list as below): 0,1
//   <d>.N.nri             the NRIs of link N: ranges "A-B" or single NRIs, separated by ","
//                         or blanks; link 1 256-511, link 2 512-767, links 0 and 3 none
//   cnpool.home_plmn      MCC-MNC of the home PLMN: 001-01
//   cnpool.paging_record_ms  how long a Paging is remembered (0: not at all): 30000
//   fault.roundrobin_stuck   test aid, 1: the round robin never moves, every new subscriber goes
//                            to the first usable link from the set position: 0
//   fault.paging_wrong_link  test aid, 1: a Paging Response that answers a recorded Paging goes
//                            to the next connected link of the domain after the one that paged
//                            (by number, wrapping), counted "paged" there: 0
#pragma once

#include "config.hh"
#include "iu_ranap_pool.hh"
#include "model.hh"
#include "nas_identity.hh"
#include "paging_records.hh"

#include <string>
#include <utility>
#include <vector>

namespace gw {

class CnPool {
 public:
  using Clock = PagingRecords::Clock;
  explicit CnPool(Model& model) : model_(model) {}

  // Reads the keys for the model's CN links and sets their counters to 0; false with the reason.
  bool start(const Config& cfg, std::string& error);

  struct Choice {
    int link = -1;    // index into Model::cn_links, -1 for none
    std::string why;  // for the log: how the link was chosen, or why none was
  };
  Choice choose(bool is_ps, const nas::Identity& id, const Hnb* hnb, Clock::time_point now);

  // A Paging from `link` (model index); false when it is not recorded (records off).
  bool paged(int link, const ranap::Paging& paging, Clock::time_point now);

  // The NRI a TMSI carries in the domain's pool.
  int nri_of(bool is_ps, uint32_t tmsi) const;

 private:
  struct Domain {
    int nri_bitlen = 10;
    std::vector<std::pair<int, int>> null_nris;
  };
  Model& model_;
  Domain domains_[2];
  std::vector<std::vector<std::pair<int, int>>> nris_;  // by model link index
  std::string home_plmn_;                                // 3 octets
  PagingRecords paging_;
  bool roundrobin_stuck_ = false;
  bool paging_wrong_link_ = false;

  int owner(bool is_ps, int nri) const;
  int round_robin(bool is_ps);
  int next_connected(int link) const;
  void count(int link, const char* counter);
};

// "001-01" as the 3 PLMN octets of TS 24.008 (BCD, F filling a two-digit MNC); false when malformed.
bool plmn_octets(const std::string& text, std::string& octets);

}  // namespace gw
