/*
 * Chooses the core network link that takes a subscriber and counts the choice by its reason.
 * start() must succeed first: it stores the NRI ranges in nris_ by position in model_.cn_links, so
 * the links must be in the model by then and keep their order. choose() tries the link whose
 * Paging is answered, then the connected owner of the TMSI's NRI, then the round robin. paged()
 * supplies the records that the first of these looks up.
 */
#include "cn_pool.hh"

#include "log.hh"

#include <algorithm>
#include <cctype>

namespace gw {

namespace {

const char* UNIT = "iu";

const char* const COUNTERS[] = {"cnpool:subscr:new", "cnpool:subscr:known", "cnpool:subscr:reattach",
                                "cnpool:subscr:attach_lost", "cnpool:subscr:paged"};

bool in(const std::vector<std::pair<int, int>>& ranges, int nri) {
  for (const auto& [lo, hi] : ranges)
    if (nri >= lo && nri <= hi) return true;
  return false;
}

// Six digits at most, so stol cannot overflow. An empty text, a sign or a blank fails and leaves v
// as it was.
bool number(const std::string& s, long& v) {
  if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  v = std::stol(s);
  return true;
}

// "256-511, 600 700-703": ranges of NRIs below 2^bits.
bool nri_ranges(const std::string& key, const std::string& text, int bits, std::vector<std::pair<int, int>>& out,
                std::string& error) {
  out.clear();
  std::string item;
  // The added comma closes the last item inside the loop. Empty items, as between the comma and
  // the blank of "0, 1", are skipped.
  const std::string spaced = text + ",";
  for (char c : spaced) {
    if (c != ',' && c != ' ' && c != '\t') {
      item += c;
      continue;
    }
    if (item.empty()) continue;
    const size_t dash = item.find('-');
    long lo = 0, hi = 0;
    // A lone number is a range of one: 600 becomes 600 to 600. "5-" and "-5" fail on their empty
    // side, "1-2-3" on the dash left in "2-3".
    const bool ok = dash == std::string::npos ? number(item, lo) && number(item, hi)
                                              : number(item.substr(0, dash), lo) && number(item.substr(dash + 1), hi);
    if (!ok || lo > hi || hi >= (1L << bits))
      return error = key + ": \"" + item + "\" is no NRI range of " + std::to_string(bits) + " bits", false;
    out.emplace_back((int)lo, (int)hi);
    item.clear();
  }
  return true;
}

}  // namespace

bool plmn_octets(const std::string& text, std::string& octets) {
  const size_t dash = text.find('-');
  if (dash != 3 || (text.size() != 6 && text.size() != 7)) return false;
  const std::string mcc = text.substr(0, 3), mnc = text.substr(4);
  for (char c : mcc + mnc)
    if (!std::isdigit((unsigned char)c)) return false;
  auto d = [](char c) { return c - '0'; };
  // Each octet holds two digits, the earlier one in the low half; a two-digit MNC leaves the
  // filler 0xf in the second octet. "001-01" gives 00 f1 10, and "001-012" gives 00 21 10.
  const int mnc3 = mnc.size() == 3 ? d(mnc[2]) : 0x0f;
  octets = std::string{(char)(d(mcc[1]) << 4 | d(mcc[0])), (char)(mnc3 << 4 | d(mcc[2])), (char)(d(mnc[1]) << 4 | d(mnc[0]))};
  return true;
}

bool CnPool::start(const Config& cfg, std::string& error) {
  for (int ps = 0; ps < 2; ++ps) {
    const std::string d = ps ? "sgsn" : "msc";
    const std::string bits = cfg.str(d + ".nri_bitlen", "10");
    long n = 0;
    // The range 1 to 10 keeps the shift in nri_of() between 14 and 23.
    if (!number(bits, n) || n < 1 || n > 10) return error = d + ".nri_bitlen: 1 to 10, not " + bits, false;
    domains_[ps].nri_bitlen = (int)n;
    if (!nri_ranges(d + ".null_nri", cfg.str(d + ".null_nri", "0,1"), (int)n, domains_[ps].null_nris, error)) return false;
  }
  nris_.assign(model_.cn_links.size(), {});
  for (size_t i = 0; i < model_.cn_links.size(); ++i) {
    const CnLink& l = model_.cn_links[i];
    const std::string group = l.is_ps ? "sgsn" : "msc";
    const std::string key = group + "." + std::to_string(l.index) + ".nri";
    // Links other than 1 and 2 own no NRI by default. With nri_bitlen 9 the default 512-767
    // exceeds the highest NRI, 511, so start() fails unless link 2's key is set.
    const std::string dflt = l.index == 1 ? "256-511" : l.index == 2 ? "512-767" : "";
    if (!nri_ranges(key, cfg.str(key, dflt), domains_[l.is_ps].nri_bitlen, nris_[i], error)) return false;
    Stats::Instance& inst = model_.stats.instances[{group, l.index}];
    inst.statsd_name = group + "." + std::to_string(l.index);
    for (const char* c : COUNTERS) inst.counters[c] = 0;
  }
  const std::string home = cfg.str("cnpool.home_plmn", "001-01");
  if (!plmn_octets(home, home_plmn_)) return error = "cnpool.home_plmn: MCC-MNC (\"001-01\"), not " + home, false;
  const std::string lifetime = cfg.str("cnpool.paging_record_ms", "30000");
  long ms = 0;
  if (!number(lifetime, ms))
    return error = "cnpool.paging_record_ms: a number of milliseconds (0: none kept), not " + lifetime, false;
  paging_.set_lifetime(std::chrono::milliseconds(ms));
  if (ms == 0) GW_LOG(UNIT, "cnpool.paging_record_ms 0: no Paging is recorded, every Paging Response goes as a new subscriber");
  roundrobin_stuck_ = cfg.flag("fault.roundrobin_stuck", false);
  if (roundrobin_stuck_)
    GW_LOG(UNIT, "test aid fault.roundrobin_stuck on: the round robin never moves past the link it chose");
  paging_wrong_link_ = cfg.flag("fault.paging_wrong_link", false);
  if (paging_wrong_link_)
    GW_LOG(UNIT, "test aid fault.paging_wrong_link on: a Paging Response goes to the link after the one that paged");
  return true;
}

// The NRI is the run of bits from bit 23 of the TMSI downwards; the mask drops the top octet. With
// 10 bits the shift is 14, so 0xc0400000 gives 256.
int CnPool::nri_of(bool is_ps, uint32_t tmsi) const {
  const int bits = domains_[is_ps].nri_bitlen;
  return (int)((tmsi >> (24 - bits)) & ((1u << bits) - 1));
}

// Returns a position in model_.cn_links, not a link number. Where ranges overlap, the first link
// in model order wins.
int CnPool::owner(bool is_ps, int nri) const {
  for (size_t i = 0; i < model_.cn_links.size(); ++i)
    if (model_.cn_links[i].is_ps == is_ps && in(nris_[i], nri)) return (int)i;
  return -1;
}

// `link` is a position in model_.cn_links and must not be -1.
void CnPool::count(int link, const char* counter) {
  const CnLink& l = model_.cn_links[(size_t)link];
  ++model_.stats.counter(l.is_ps ? "sgsn" : "msc", l.index, counter);
}

int CnPool::round_robin(bool is_ps) {
  std::vector<int> links;  // the domain's, by number
  for (size_t i = 0; i < model_.cn_links.size(); ++i)
    if (model_.cn_links[i].is_ps == is_ps) links.push_back((int)i);
  std::sort(links.begin(), links.end(),
            [this](int a, int b) { return model_.cn_links[(size_t)a].index < model_.cn_links[(size_t)b].index; });
  // Holds a link number, not a position, and lives in the model's settings; unset means start at
  // 0.
  std::optional<int>& next = model_.settings.roundrobin_next[is_ps];
  // The number may lie past the last link, which wraps by itself: with links 0 to 3, a value of 2
  // gives the order 2, 3, 0, 1, and 4 leaves 0, 1, 2, 3.
  const int from = next.value_or(0);
  // Those from `from` on, then those before it.
  std::stable_partition(links.begin(), links.end(), [&](int i) { return model_.cn_links[(size_t)i].index >= from; });
  for (int i : links) {
    const CnLink& l = model_.cn_links[(size_t)i];
    if (!l.connected || !l.allow_attach) continue;
    // Moves on from the link chosen, not from the one first tried, so skipped links do not get a
    // second turn at once. When no link qualifies, the setting stays as it was.
    if (!roundrobin_stuck_) next = l.index + 1;
    return i;
  }
  return -1;
}

// The first connected link of `link`'s domain after it by number, wrapping; -1 when it is the
// only one.
int CnPool::next_connected(int link) const {
  const CnLink& from = model_.cn_links[(size_t)link];
  int best = -1, best_rank = 0;
  for (size_t i = 0; i < model_.cn_links.size(); ++i) {
    const CnLink& l = model_.cn_links[i];
    if ((int)i == link || l.is_ps != from.is_ps || !l.connected) continue;
    // Links above `from` rank before those below it, each group in ascending number.
    const int rank = l.index > from.index ? l.index - from.index : l.index - from.index + (1 << 20);
    if (best < 0 || rank < best_rank) best = (int)i, best_rank = rank;
  }
  return best;
}

// c.why grows with each step that is passed over, so the final text gives the whole path to the
// link.
CnPool::Choice CnPool::choose(bool is_ps, const nas::Identity& id, const Hnb* hnb, Clock::time_point now) {
  Choice c;
  if (id.paging_response) {
    int link = paging_.answer(is_ps, id, hnb, now);
    if (link >= 0 && paging_wrong_link_ && next_connected(link) >= 0) {
      c.why = "test aid fault.paging_wrong_link: paged by " + model_.cn_links[(size_t)link].name() + ", ";
      link = next_connected(link);
    }
    // If the paging link is down, the choice goes on to the NRI below as for any other message.
    if (link >= 0 && model_.cn_links[(size_t)link].connected) {
      count(link, "cnpool:subscr:paged");
      c.link = link;
      c.why += "answers the Paging of " + model_.cn_links[(size_t)link].name();
      return c;
    }
    if (link >= 0) c.why = "answers the Paging of " + model_.cn_links[(size_t)link].name() + ", which is not connected; ";
  }
  const char* counter = "cnpool:subscr:new";
  // A TMSI without a PLMN is taken as one of the home network.
  if (id.kind == nas::Identity::TMSI && id.plmn && *id.plmn != home_plmn_) {
    c.why += "TMSI of another PLMN, its NRI ignored; ";
  } else if (id.kind == nas::Identity::TMSI) {
    const int nri = nri_of(is_ps, id.tmsi);
    const std::string nri_text = "NRI " + std::to_string(nri);
    const int own = owner(is_ps, nri);
    // Tested before the owner, so a null NRI goes to the round robin even if it lies in some
    // link's range.
    if (in(domains_[is_ps].null_nris, nri)) {
      counter = "cnpool:subscr:reattach";
      c.why += "null " + nri_text + "; ";
    } else if (own >= 0 && model_.cn_links[(size_t)own].connected) {
      count(own, "cnpool:subscr:known");
      c.link = own;
      c.why += nri_text + " of " + model_.cn_links[(size_t)own].name();
      return c;
    } else if (own >= 0) {
      // Counted on the owner that is down; the same subscriber is then counted as new on the link
      // the round robin finds.
      count(own, "cnpool:subscr:attach_lost");
      c.why += nri_text + " of " + model_.cn_links[(size_t)own].name() + ", which is not connected; ";
    } else {
      c.why += nri_text + " of no link; ";
    }
  }
  c.link = round_robin(is_ps);
  if (c.link < 0) {
    c.why += "round robin: no link connected that allows attach";
    return c;
  }
  count(c.link, counter);
  c.why += "round robin: " + model_.cn_links[(size_t)c.link].name();
  return c;
}

// Files the record under the paging link's own domain.
bool CnPool::paged(int link, const ranap::Paging& paging, Clock::time_point now) {
  return paging_.add(model_.cn_links[(size_t)link].is_ps, link, paging, now);
}

}  // namespace gw
