// The Iu side's part of the CN pool: the link a RUA Connect goes to, the CN's Paging recorded,
// and "apply sccp". The pool itself is cn_pool.{hh,cc}.
#include "iu_side.hh"

#include "iu_ranap_pool.hh"
#include "log.hh"
#include "nas_identity.hh"

#include <cstdio>

namespace gw {

namespace {
const char* UNIT = "iu";
std::string hex(const std::string& s) { return Log::hex(s.data(), s.size(), 32); }
}  // namespace

// Whatever fails to decode is only logged; every path reaches pool_.choose, so an unreadable
// Connect still gets a link from the pool. The is_ps argument comes from the RUA layer and is what
// the pool is given.
int IuSide::route_connect(uint32_t hnb_id, bool is_ps, const std::string& ranap) {
  ranap::Pdu pdu;
  nas::Identity id;
  std::string why;
  // What cannot be read leaves the subscriber without identity: the connection goes round robin
  // and the CN judges its NAS message.
  if (ranap::decode(ranap, pdu) && pdu.outcome == ranap::INITIATING && pdu.procedure == ranap::PROC_INITIAL_UE) {
    ranap::InitialUe ue;
    if (!ranap::read_initial_ue(pdu, ue, why)) {
      GW_LOG(UNIT, "HNB %u: Initial UE Message with %s, no identity read: %s", hnb_id, why.c_str(), hex(ranap).c_str());
    } else if (!nas::read_identity(ue.nas_pdu, id, why)) {
      GW_LOG(UNIT, "HNB %u: malformed %s (%s), its identity dropped: %s", hnb_id, id.message.c_str(), why.c_str(),
             hex(ue.nas_pdu).c_str());
      // The failed read may have filled part of id, and choose must not match a subscriber on half
      // an identity. The reset stands after the log line above because that line still prints
      // id.message.
      id = nas::Identity{};
    }
    if (ue.is_ps && *ue.is_ps != is_ps)
      GW_LOG(UNIT, "HNB %u: Initial UE Message of the %s domain in a RUA Connect of the %s domain: the RUA domain holds",
             hnb_id, *ue.is_ps ? "PS" : "CS", is_ps ? "PS" : "CS");
  } else {
    GW_LOG(UNIT, "HNB %u: RUA Connect without an Initial UE Message: no subscriber identity", hnb_id);
  }
  // An HNB that is not in the model is passed as a null pointer; the connection is routed all the
  // same.
  auto hnb = gw_.model.hnbs.find(hnb_id);
  const CnPool::Choice c =
      pool_.choose(is_ps, id, hnb == gw_.model.hnbs.end() ? nullptr : &hnb->second, CnPool::Clock::now());
  GW_LOG(UNIT, "HNB %u: %s (%s), %s: %s", hnb_id, id.message.c_str(), is_ps ? "PS" : "CS", nas::describe(id).c_str(),
         c.why.c_str());
  return c.link;
}

// False means the Paging did not decode. True covers a Paging that the pool declined to record, so
// the result does not tell whether a record exists.
bool IuSide::note_paging(int link, const ranap::Pdu& pdu, const std::string& ranap) {
  ranap::Paging paging;
  std::string why;
  if (!ranap::read_paging(pdu, paging, why)) {
    GW_LOG(UNIT, "%s: malformed Paging (%s), dropped: %s", link_name(link).c_str(), why.c_str(), hex(ranap).c_str());
    return false;
  }
  std::string what = "IMSI " + paging.imsi;
  if (paging.tmsi) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ", TMSI 0x%08x", *paging.tmsi);
    what += buf;
  }
  if (paging.area)
    what += std::string(paging.area->rac ? ", in a RAI" : ", in a LAI") + " of LAC " + std::to_string(paging.area->lac);
  const bool recorded = pool_.paged(link, paging, CnPool::Clock::now());
  GW_LOG(UNIT, "%s: Paging of %s %s", link_name(link).c_str(), what.c_str(),
         recorded ? "recorded" : "not recorded (cnpool.paging_record_ms 0)");
  return true;
}

// Applies changed point codes link by link. A link without an address, with an address that does
// not resolve, or with an unchanged point code keeps its connections and state; otherwise its
// connections are dropped and the link starts over with a reset.
void IuSide::apply_sccp() {
  for (size_t i = 0; i < gw_.model.cn_links.size(); ++i) {
    CnLink& l = gw_.model.cn_links[i];
    if (l.remote_addr.empty()) continue;
    const int link = (int)i;
    auto addr = gw_.model.settings.sccp_addresses.find(l.remote_addr);
    uint32_t pc = 0;
    if (addr == gw_.model.settings.sccp_addresses.end() || !sccp::parse_point_code(addr->second, pc)) {
      GW_LOG(UNIT, "%s: SCCP address \"%s\" has no point code: the link keeps %s", l.name().c_str(),
             l.remote_addr.c_str(), sccp::point_code_text(l.point_code).c_str());
      continue;
    }
    if (pc == l.point_code) continue;
    GW_LOG(UNIT, "%s: SCCP address %s -> \"%s\" (%s): its connections are released", l.name().c_str(),
           sccp::point_code_text(l.point_code).c_str(), l.remote_addr.c_str(), sccp::point_code_text(pc).c_str());
    // Released towards the old address while the link still has it; its RLC is not awaited.
    std::vector<uint32_t> refs;
    // The references are gathered first so that conns_ is not being iterated while forget(ref)
    // works on the connections below.
    for (const auto& [ref, c] : conns_)
      if (c.link == link) refs.push_back(ref);
    for (uint32_t ref : refs) {
      Conn& c = conns_.at(ref);
      // WAIT_CC is disconnected towards the HNB alone, while ACTIVE is also released towards the
      // CN. A connection in another state is just forgotten.
      if (c.state == State::WAIT_CC || c.state == State::ACTIVE) disconnect_hnb(c, nullptr);
      if (c.state == State::ACTIVE) release(c);
      forget(ref);
    }
    // links_ is indexed in parallel with cn_links. The old reset timer is cancelled before
    // send_reset below, so a reset begun for the old address does not run on into the new one.
    LinkState& s = links_[i];
    gw_.loop.cancel(s.reset_timer);
    s.reset_timer = 0;
    set_connected(link, false);
    // The new point code is stored after the releases, which need the old one, and before
    // send_reset, which is meant for the new peer. Reachability is looked up again because the old
    // value described another point code.
    l.point_code = pc;
    s.reachable = stp_.reachable(pc);
    send_reset(link);
  }
}

}  // namespace gw
