/*
 * Finds the CN link that a paging response belongs to. Both add() and answer() drop expired
 * records first, so neither works on a stale one; answer() then uses up the oldest record that
 * fits domain, identity and area.
 */
#include "paging_records.hh"

namespace gw {

namespace {

bool in_area(const ranap::Paging& p, const Hnb* hnb) {
  // A paging without an area matches even a null HNB, and an area without a RAC covers the whole
  // location area.
  if (!p.area) return true;
  if (hnb == nullptr) return false;
  return hnb->plmn == p.area->plmn && hnb->lac == p.area->lac && (!p.area->rac || *p.area->rac == hnb->rac);
}

bool names(const ranap::Paging& p, const nas::Identity& id) {
  if (id.kind == nas::Identity::IMSI) return id.imsi == p.imsi;
  if (id.kind == nas::Identity::TMSI) return p.tmsi && *p.tmsi == id.tmsi;
  return false;
}

}  // namespace

void PagingRecords::expire(Clock::time_point now) {
  // Records go in order of arrival and all live equally long: the expired ones lead.
  while (!records_.empty() && records_.front().expires <= now) records_.pop_front();
}

bool PagingRecords::add(bool is_ps, int link, const ranap::Paging& paging, Clock::time_point now) {
  expire(now);
  for (auto it = records_.begin(); it != records_.end(); ++it)
    if (it->is_ps == is_ps && it->paging.imsi == paging.imsi) {
      records_.erase(it);
      break;
    }
  if (lifetime_.count() <= 0) return false;
  // The replaced record is already gone here, so a repeated paging at the limit pushes out nobody
  // else.
  if (records_.size() >= MAX_RECORDS) records_.pop_front();
  records_.push_back(Record{is_ps, link, paging, now + lifetime_});
  return true;
}

int PagingRecords::answer(bool is_ps, const nas::Identity& id, const Hnb* hnb, Clock::time_point now) {
  expire(now);
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (it->is_ps != is_ps || !names(it->paging, id) || !in_area(it->paging, hnb)) continue;
    const int link = it->link;
    records_.erase(it);
    return link;
  }
  return -1;
}

}  // namespace gw
