// What the CN links paged: a Paging from a CN link records the subscriber (IMSI, and TMSI or
// P-TMSI when the Paging names one) with that link, the paging area if any, and the time it is
// kept. The subscriber's Paging Response, through an HNB of that area, goes back to the link that
// paged; a record answers one response and is then gone, and an unanswered one expires.
#pragma once

#include "iu_ranap_pool.hh"
#include "model.hh"
#include "nas_identity.hh"

#include <chrono>
#include <deque>
#include <string>

namespace gw {

class PagingRecords {
 public:
  using Clock = std::chrono::steady_clock;
  // At most this many records; beyond it the oldest goes (a CN that pages without end does not
  // take the gateway's memory).
  static constexpr size_t MAX_RECORDS = 4096;

  // A lifetime of 0 keeps no record at all.
  void set_lifetime(std::chrono::milliseconds lifetime) { lifetime_ = lifetime; }
  // A later Paging of the same subscriber in the domain replaces the earlier one; false when
  // nothing is kept (lifetime 0), an earlier record of the subscriber gone all the same.
  bool add(bool is_ps, int link, const ranap::Paging& paging, Clock::time_point now);
  // The link (model index) whose Paging this response answers, the record used up; -1 for none.
  int answer(bool is_ps, const nas::Identity& id, const Hnb* hnb, Clock::time_point now);
  size_t size() const { return records_.size(); }

 private:
  struct Record {
    bool is_ps = false;
    int link = -1;
    ranap::Paging paging;
    Clock::time_point expires;
  };
  std::deque<Record> records_;  // oldest first
  std::chrono::milliseconds lifetime_{30000};

  void expire(Clock::time_point now);
};

}  // namespace gw
