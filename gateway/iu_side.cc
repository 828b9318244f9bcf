/*
 * Carries RANAP between the HNBs' RUA connections and SCCP connections to the CN, and brings each
 * CN link up with a RANAP Reset. HNB calls find a Conn through by_context_, CN messages through
 * its local reference in conns_, the RAB logic through its serial. A Conn waits in WAIT_CC,
 * becomes ACTIVE with the CC and RELEASING after the RLSD; if the HNB leaves before the CC, it
 * passes through RELEASE_AFTER_CC instead. A Conn being released loses its by_context_ entry but
 * stays in conns_ until forget(). start() must succeed first: it sizes links_ to the model's
 * cn_links, and one link number indexes both.
 */
#include "iu_side.hh"

#include <algorithm>

#include "cn_link_config.hh"
#include "log.hh"

namespace gw {

namespace {
const char* UNIT = "iu";
// The RUA Cause of a Disconnect the gateway sends: the CN or the link ended the connection.
const std::string RUA_CAUSE_NORMAL = "radioNetwork normal";
// ... and of the refusal of a Connect that no CN link can take.
const std::string RUA_CAUSE_CONNECT_FAILED = "radioNetwork connect-failed";
// "sccp max-optional-data standard".
constexpr int STANDARD_MAX_OPTIONAL_DATA = 128;
// The longest message the gateway reassembles from DT1 segments.
constexpr size_t MAX_REASSEMBLY = 65535;
// The most data octets one XUDT carries (sccp.xudt_max_data): beside the segmentation parameter
// and the gateway's two addresses (point code and SSN, 4 octets each), 243 fill the 268 octets a
// 272-octet MTP3 SIF leaves after its routing label; no more fit behind the one-octet pointer to
// the optional part either.
constexpr long XUDT_MAX_DATA = 243;

std::string hex(const std::string& s) { return Log::hex(s.data(), s.size(), 32); }
}  // namespace

IuSide::IuSide(Gateway& gw, Stp& stp) : gw_(gw), stp_(stp) {}

// Settings are read and checked before the model's links are touched, so a bad key leaves cn_links
// as it was. pool_.start() is the exception: when it fails, the links and their gauges are filled
// in already, and the caller must go by the false.
bool IuSide::start(std::string& error) {
  if (!read_gateway_point_code(gw_.cfg, own_pc_, error)) return false;
  std::vector<CnLinkConfig> links;
  if (!read_cn_links(gw_.cfg, links, error)) return false;
  reset_repeat_ = std::chrono::milliseconds(gw_.cfg.num("iu.reset_repeat_ms", 2000));
  release_guard_ = std::chrono::milliseconds(gw_.cfg.num("iu.release_guard_ms", 10000));
  connect_guard_ = std::chrono::milliseconds(gw_.cfg.num("iu.connect_guard_ms", 60000));
  // Pairs each key with a reference to its member, so one loop can set them all. A new fault needs
  // its field in the header and a row here.
  const struct {
    const char* key;
    bool& on;
  } faults[] = {{"fault.dt_before_cc", fault_dt_before_cc_},
                {"fault.no_rlsd_after_late_cc", fault_no_rlsd_after_late_cc_},
                {"fault.no_disconnect_after_cref", fault_no_disconnect_after_cref_},
                {"fault.cr_ignores_limit", fault_cr_ignores_limit_},
                {"fault.lose_held_message", fault_lose_held_message_}};
  for (const auto& f : faults) {
    // The table is const but holds references, so this assignment writes the fault_* member
    // itself.
    f.on = gw_.cfg.flag(f.key, false);
    if (f.on) GW_LOG(UNIT, "test aid %s on: the gateway breaks this rule on purpose", f.key);
  }
  variant_xudt_ = gw_.cfg.flag("variant.sccp_xudt", false);
  const long xudt_max_data = gw_.cfg.num("sccp.xudt_max_data", XUDT_MAX_DATA);
  // Checked even with the variant off, so a bad value stops the start at once. The test is made on
  // the signed value: after the cast below, a negative one would be a huge size_t. The comma
  // expression sets the reason and returns false.
  if (xudt_max_data < 1 || xudt_max_data > XUDT_MAX_DATA)
    return error = "sccp.xudt_max_data: 1 to " + std::to_string(XUDT_MAX_DATA) + ": " + std::to_string(xudt_max_data), false;
  xudt_max_data_ = (size_t)xudt_max_data;
  if (variant_xudt_)
    GW_LOG(UNIT, "test aid variant.sccp_xudt on: connectionless messages go as XUDT, segmented beyond %zu octets",
           xudt_max_data_);
  variant_udts_ = gw_.cfg.flag("variant.sccp_udts", false);
  if (variant_udts_)
    GW_LOG(UNIT, "test aid variant.sccp_udts on: the first Reset Acknowledge from a CN link goes back in a UDTS");
  const std::string limit = gw_.cfg.str("cs7.sccp_max_optional_data", "standard");
  if (limit == "standard") {
    gw_.model.sccp_max_optional_data = STANDARD_MAX_OPTIONAL_DATA;
  } else {
    char* end = nullptr;
    // The whole text has to be a number: strtol leaves end at the first character it cannot use,
    // so "12x" fails on *end. An empty text ends at once with *end zero too, hence its own test. 0
    // is accepted and keeps any non-empty RANAP out of the CR.
    const long n = std::strtol(limit.c_str(), &end, 10);
    if (limit.empty() || *end || n < 0) return error = "cs7.sccp_max_optional_data: \"standard\" or a number: " + limit, false;
    gw_.model.sccp_max_optional_data = (int)n;
  }
  // Cleared first, so that the list holds just the configured links. From here on a link's
  // position in this vector is the link number that the other methods pass around, which is not
  // the same as its configured index.
  gw_.model.cn_links.clear();
  for (const CnLinkConfig& l : links) {
    CnLink link;
    link.is_ps = l.is_ps;
    link.index = l.index;
    link.point_code = l.point_code;
    link.ssn = l.ssn;
    // Each link's configured address is an SCCP address of its own name in cs7 instance 0, as
    // an operator finds it in the running configuration and can point the link back to it.
    link.remote_addr = link.name();
    std::replace(link.remote_addr.begin(), link.remote_addr.end(), ' ', '-');
    gw_.model.settings.sccp_addresses[link.remote_addr] = sccp::point_code_text(l.point_code);
    gw_.model.cn_links.push_back(link);
    // set_connected() builds the same key, so the two must stay alike: SGSN index 2 gives
    // "sgsn.2.connected". Set here, the gauge reads 0 for a link that has not come up yet.
    gw_.model.stats.gauges[std::string(l.is_ps ? "sgsn." : "msc.") + std::to_string(l.index) + ".connected"] = 0;
  }
  // Each link starts unreachable, so send_reset() sends nothing until stp_point_code() reports its
  // point code available.
  links_.assign(gw_.model.cn_links.size(), LinkState{});
  if (!pool_.start(gw_.cfg, error)) return false;
  GW_LOG(UNIT, "own SCCP address: point code %s, SSN %u", sccp::point_code_text(own_pc_).c_str(), sccp::SSN_RANAP);
  return true;
}

// --- links ----------------------------------------------------------------------------------

std::string IuSide::link_name(int link) const { return gw_.model.cn_links[(size_t)link].name(); }

// Incoming SCCP and point code status are matched to a link by this alone, so each link needs a
// point code of its own: of two with the same one, the first would take everything. -1 when none
// matches.
int IuSide::link_by_pc(uint32_t pc) const {
  for (size_t i = 0; i < gw_.model.cn_links.size(); ++i)
    if (gw_.model.cn_links[i].point_code == pc) return (int)i;
  return -1;
}

// Turns the domain and the configured index, as an operator names a link, into the position in
// cn_links; -1 when there is no such link.
int IuSide::link_of(bool is_ps, int index) const {
  for (size_t i = 0; i < gw_.model.cn_links.size(); ++i)
    if (gw_.model.cn_links[i].is_ps == is_ps && gw_.model.cn_links[i].index == index) return (int)i;
  return -1;
}

// Goes through the links in configured order with no balancing: while the first one of the domain
// is connected, it takes all that is sent by this choice. Connections are routed by
// route_connect() instead.
int IuSide::choose_link(bool is_ps) const {
  for (size_t i = 0; i < gw_.model.cn_links.size(); ++i)
    if (gw_.model.cn_links[i].is_ps == is_ps && gw_.model.cn_links[i].connected) return (int)i;
  return -1;
}

sccp::Address IuSide::own_address() const {
  sccp::Address a;
  a.pc = (uint16_t)own_pc_;
  a.ssn = sccp::SSN_RANAP;
  return a;
}

// Read from the model at each call, so a point code changed there is used from the next message
// on.
sccp::Address IuSide::link_address(int link) const {
  sccp::Address a;
  a.pc = (uint16_t)gw_.model.cn_links[(size_t)link].point_code;
  a.ssn = gw_.model.cn_links[(size_t)link].ssn;
  return a;
}

// The log line is written on a change only, while the flag and the gauge are set each time and so
// cannot drift apart. choose_link() goes by the flag.
void IuSide::set_connected(int link, bool connected) {
  CnLink& l = gw_.model.cn_links[(size_t)link];
  if (l.connected != connected) GW_LOG(UNIT, "%s %s", l.name().c_str(), connected ? "connected" : "disconnected");
  l.connected = connected;
  gw_.model.stats.gauges[std::string(l.is_ps ? "sgsn." : "msc.") + std::to_string(l.index) + ".connected"] = connected ? 1 : 0;
}

// Cancels a pending repeat before anything else, so a link has at most one timer however often
// this is called. A reset_timer other than 0 means that a Reset of ours awaits its answer;
// on_connectionless() relies on that. With the default of 2000 ms, an unanswered Reset goes out at
// 0, 2000, 4000 ms and so on.
void IuSide::send_reset(int link) {
  LinkState& s = links_[(size_t)link];
  gw_.loop.cancel(s.reset_timer);
  s.reset_timer = 0;
  if (!s.reachable) return;
  GW_LOG(UNIT, "%s: sending RANAP Reset", link_name(link).c_str());
  send_unitdata(link, ranap::reset(gw_.model.cn_links[(size_t)link].is_ps));
  s.reset_timer = gw_.loop.after(reset_repeat_, [this, link] {
    // This timer has fired, so its id is cleared before send_reset() would cancel it. An
    // acknowledged link ends the repeats here.
    links_[(size_t)link].reset_timer = 0;
    if (!gw_.model.cn_links[(size_t)link].connected) send_reset(link);
  });
}

void IuSide::set_max_optional_data(int octets) {
  // Any negative number selects the standard 128, not just -1.
  gw_.model.sccp_max_optional_data = octets < 0 ? STANDARD_MAX_OPTIONAL_DATA : octets;
  GW_LOG(UNIT, "sccp max-optional-data %d", gw_.model.sccp_max_optional_data);
}

// The old connections end on the RUA side before the new Reset goes out, and the link counts as
// down until that is acknowledged. For an unreachable link send_reset() does nothing; the Reset
// then goes when the point code becomes available.
void IuSide::ranap_reset(bool is_ps, int index) {
  const int link = link_of(is_ps, index);
  if (link < 0) return;
  drop_link_connections(link, "RANAP reset");
  set_connected(link, false);
  send_reset(link);
}

void IuSide::stp_point_code(uint32_t pc, bool available) {
  const int link = link_by_pc(pc);
  if (link < 0) return;
  LinkState& s = links_[(size_t)link];
  // A repeated report of the same status is ignored; otherwise each further "available" would
  // start another Reset on a link that is already up.
  if (s.reachable == available) return;
  s.reachable = available;
  GW_LOG(UNIT, "%s: point code %s %s", link_name(link).c_str(), sccp::point_code_text(pc).c_str(),
         available ? "available" : "unavailable");
  // Reachable is not yet connected: the link takes no connectionless traffic from HNBs until a
  // Reset is acknowledged.
  if (available) {
    send_reset(link);
    return;
  }
  // The Resets stop with the link; the next "available" starts them again. No RLSD is sent for the
  // dropped connections, as nothing can reach the CN now.
  gw_.loop.cancel(s.reset_timer);
  s.reset_timer = 0;
  set_connected(link, false);
  drop_link_connections(link, "link unavailable");
}

// --- sending --------------------------------------------------------------------------------

void IuSide::send_sccp(int link, const sccp::Message& m) {
  const std::string octets = sccp::encode(m);
  // encode() returns nothing when a field is too long for its place. The message is then lost with
  // a log line and the caller is not told, so size limits belong before this call.
  if (octets.empty()) {
    GW_LOG(UNIT, "%s: %s does not fit its fields: not sent", link_name(link).c_str(), sccp::type_name(m.type));
    return;
  }
  // The SLS is the low four bits of the references the message carries: a CR with reference 000123
  // goes with SLS 3.
  stp_.send_from_gateway(gw_.model.cn_links[(size_t)link].point_code, (uint8_t)(m.src_ref | m.dst_ref) & 0x0f, octets);
}

void IuSide::send_unitdata(int link, const std::string& ranap) {
  if (variant_xudt_) {
    // send_sccp takes the SLS from the connection references, which no connectionless message
    // has: every segment of a message goes with the same SLS.
    const uint32_t ref = next_segmentation_ref_;
    const std::vector<sccp::Message> xudts =
        sccp::xudt_segments(link_address(link), own_address(), ranap, xudt_max_data_, ref);
    if (xudts.empty()) {
      GW_LOG(UNIT, "%s: connectionless RANAP of %zu octets takes more than %zu XUDT segments: dropped",
             link_name(link).c_str(), ranap.size(), sccp::MAX_SEGMENTS);
      return;
    }
    if (xudts.size() == 1) {
      GW_LOG(UNIT, "%s: XUDT, %zu octets", link_name(link).c_str(), ranap.size());
    } else {
      // A reference is used up only by a message that was really segmented, where it ties the
      // segments together. It runs from 1 to ffffff and then starts at 1 again, leaving out 0.
      next_segmentation_ref_ = next_segmentation_ref_ >= 0xffffff ? 1 : next_segmentation_ref_ + 1;
      GW_LOG(UNIT, "%s: XUDT segmented, %zu octets in %zu segments, local reference %06x", link_name(link).c_str(),
             ranap.size(), xudts.size(), ref);
    }
    for (const sccp::Message& x : xudts) send_sccp(link, x);
    return;
  }
  sccp::Message m;
  m.type = sccp::UDT;
  m.protocol_class = 0;
  m.called = link_address(link);
  m.calling = own_address();
  m.data = ranap;
  // A UDT gives the length of its data in one octet and cannot be segmented, so 256 octets are
  // already too many.
  if (ranap.size() > 255) {
    GW_LOG(UNIT, "%s: connectionless RANAP of %zu octets does not fit a UDT: dropped", link_name(link).c_str(), ranap.size());
    return;
  }
  send_sccp(link, m);
}

// Needs the remote reference, which comes with the CC. 600 octets go as 255, 255 and 90, with
// "more data" on the first two; 510 go as two full segments, the second without it, so no empty
// segment follows. An empty message sends nothing.
void IuSide::send_data(Conn& c, const std::string& ranap) {
  // Segments of at most 255 octets, each but the last with "more data".
  for (size_t at = 0; at < ranap.size(); at += sccp::DT1_MAX_DATA) {
    sccp::Message m;
    m.type = sccp::DT1;
    m.dst_ref = c.remote_ref;
    m.data = ranap.substr(at, sccp::DT1_MAX_DATA);
    m.more_data = at + sccp::DT1_MAX_DATA < ranap.size();
    send_sccp(c.link, m);
  }
}

// RANAP still to go, then the RLSD; the connection waits for the RLC.
void IuSide::release(Conn& c) {
  // Matters when the HNB left before the CC: on_cc() comes straight here with the messages still
  // held. For an ACTIVE connection held is empty already. The order is the HNB's own: held
  // messages, then the RANAP of its RUA Disconnect, then the RLSD, after which no data may follow.
  for (const std::string& r : c.held) send_data(c, r);
  c.held.clear();
  if (c.last) send_data(c, *c.last);
  c.last.reset();
  sccp::Message m;
  m.type = sccp::RLSD;
  m.dst_ref = c.remote_ref;
  m.src_ref = c.local_ref;
  m.cause = sccp::CAUSE_END_USER_ORIGINATED;
  GW_LOG(UNIT, "connection %06x (%s): RLSD", c.local_ref, link_name(c.link).c_str());
  send_sccp(c.link, m);
  // The entry stays in conns_, so the RLC finds it and allocate_ref() does not give its reference
  // away. Without its context entry the HNB may open the same context again at once.
  c.state = State::RELEASING;
  unmap(c);
  // Told now, since no more RANAP passes on this connection; forget() later reports the same
  // serial a second time.
  if (rab_) rab_->connection_gone(c.serial);
  // The timer keeps copies, not the Conn, which may be erased by then. It is not cancelled by the
  // RLC, so the serial is compared: the reference may belong to a later connection when it fires.
  const uint32_t ref = c.local_ref;
  const uint64_t serial = c.serial;
  gw_.loop.after(release_guard_, [this, ref, serial] {
    auto it = conns_.find(ref);
    if (it == conns_.end() || it->second.serial != serial) return;
    GW_LOG(UNIT, "connection %06x: no RLC, forgotten", ref);
    forget(ref);
  });
}

// The RUA context no longer leads to this connection (a new one may take the context).
void IuSide::unmap(const Conn& c) {
  // The entry may lead to a newer connection by now: context 7 is released as reference 5 and
  // opened again as reference 6, and when the RLC for 5 arrives, the entry for 6 must stay.
  auto ctx = by_context_.find({c.hnb_id, c.is_ps, c.context_id});
  if (ctx != by_context_.end() && ctx->second == c.local_ref) by_context_.erase(ctx);
}

// Removes the connection without a message to either side; the caller has sent what is due. Any
// pointer or reference to the Conn is invalid afterwards, so this comes last in its callers.
void IuSide::forget(uint32_t local_ref) {
  auto it = conns_.find(local_ref);
  if (it == conns_.end()) return;
  unmap(it->second);
  if (rab_) rab_->connection_gone(it->second.serial);
  conns_.erase(it);
}

// To be called before forget(), whose erase takes the ids with it, and only in WAIT_CC or ACTIVE:
// in the other states the RUA side has ended, and the same context may already be a new
// connection. A null ranap sends the Disconnect without RANAP.
void IuSide::disconnect_hnb(const Conn& c, const std::string* ranap) {
  if (gw_.iuh) gw_.iuh->rua_disconnect(c.hnb_id, c.is_ps, c.context_id, RUA_CAUSE_NORMAL, ranap);
}

// The link is gone or reset: its connections end on the RUA side; the CN forgets them itself.
void IuSide::drop_link_connections(int link, const char* why) {
  // The references are collected first, because forget() erases from the map this loop walks.
  std::vector<uint32_t> refs;
  for (const auto& [ref, c] : conns_)
    if (c.link == link) refs.push_back(ref);
  for (uint32_t ref : refs) {
    Conn& c = conns_.at(ref);
    GW_LOG(UNIT, "connection %06x (%s): ended, %s", ref, link_name(link).c_str(), why);
    if (c.state == State::WAIT_CC || c.state == State::ACTIVE) disconnect_hnb(c, nullptr);
    forget(ref);
  }
}

// Hands out 1 to fffffe in turn and then starts over, skipping references still in conns_; 0 and
// ffffff are not used. Going round the whole range before reuse keeps a late message from the CN
// from meeting a new connection.
uint32_t IuSide::allocate_ref() {
  for (;;) {
    const uint32_t ref = next_ref_;
    next_ref_ = next_ref_ >= 0xfffffe ? 1 : next_ref_ + 1;
    if (!conns_.count(ref)) return ref;
  }
}

// Finds connections in WAIT_CC or ACTIVE; one being released has lost its context entry and gives
// null, as an unknown context does.
IuSide::Conn* IuSide::conn_of(uint32_t hnb_id, bool is_ps, uint32_t context_id) {
  auto it = by_context_.find({hnb_id, is_ps, context_id});
  if (it == by_context_.end()) return nullptr;
  auto c = conns_.find(it->second);
  return c == conns_.end() ? nullptr : &c->second;
}

// --- from the HNBs --------------------------------------------------------------------------

void IuSide::rua_connect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) {
  const char* domain = is_ps ? "PS" : "CS";
  // The existing connection is left as it is, and the second Connect gets no answer.
  if (conn_of(hnb_id, is_ps, context_id)) {
    GW_LOG(UNIT, "HNB %u: RUA Connect for %s context %06x, which is connected already: dropped", hnb_id, domain, context_id);
    return;
  }
  // The link is chosen before a reference is taken or anything stored, so a refusal leaves nothing
  // to clean up.
  const int link = route_connect(hnb_id, is_ps, ranap);
  if (link < 0) {
    GW_LOG(UNIT, "HNB %u: RUA Connect (%s, context %06x): no %s link takes it: RUA Disconnect", hnb_id, domain,
           context_id, is_ps ? "SGSN" : "MSC");
    if (gw_.iuh) gw_.iuh->rua_disconnect(hnb_id, is_ps, context_id, RUA_CAUSE_CONNECT_FAILED, nullptr);
    return;
  }
  Conn c;
  c.hnb_id = hnb_id;
  c.is_ps = is_ps;
  c.context_id = context_id;
  c.link = link;
  c.local_ref = allocate_ref();
  c.serial = next_serial_++;
  sccp::Message cr;
  cr.type = sccp::CR;
  cr.src_ref = c.local_ref;
  cr.protocol_class = 2;
  cr.called = link_address(link);
  cr.calling = own_address();
  // The optional data parameter holds at most 255 octets whatever the limit.
  const bool inside =
      (fault_cr_ignores_limit_ || ranap.size() <= (size_t)gw_.model.sccp_max_optional_data) && ranap.size() <= 255;
  // With the limit at 128, 100 octets go inside the CR, while 200 become the first entry of held.
  // Later Direct Transfers line up behind it, so the CN still gets the initial message first.
  if (inside) cr.data = ranap;
  else if (!fault_lose_held_message_) c.held.push_back(ranap);
  GW_LOG(UNIT, "HNB %u: RUA Connect (%s, context %06x, %zu octets of RANAP) -> %s: CR %06x %s", hnb_id, domain,
         context_id, ranap.size(), link_name(link).c_str(), c.local_ref,
         inside ? "with the RANAP" : "without data, the RANAP after the CC");
  by_context_[{hnb_id, is_ps, context_id}] = c.local_ref;
  // Copied before the move below, after which c must not be read. The connection is stored before
  // the CR goes out, so that an answer finds it.
  const uint32_t ref = c.local_ref;
  const uint64_t serial = c.serial;
  conns_.emplace(ref, std::move(c));
  send_sccp(link, cr);
  // The connection establishment timer: a CR the CN never answers ends the RUA connection.
  gw_.loop.after(connect_guard_, [this, ref, serial] {
    // The timer runs out for each connection, answered or not; the serial and the state let it act
    // just on one still without an answer. Nothing is sent to the CN, and a CC that comes later is
    // dropped as an unknown reference. In RELEASE_AFTER_CC the HNB has already left, so it gets no
    // Disconnect.
    auto it = conns_.find(ref);
    if (it == conns_.end() || it->second.serial != serial) return;
    Conn& pending = it->second;
    if (pending.state != State::WAIT_CC && pending.state != State::RELEASE_AFTER_CC) return;
    GW_LOG(UNIT, "connection %06x: no CC nor CREF in time: given up", ref);
    if (pending.state == State::WAIT_CC) disconnect_hnb(pending, nullptr);
    forget(ref);
  });
}

void IuSide::rua_direct_transfer(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string& ranap) {
  Conn* c = conn_of(hnb_id, is_ps, context_id);
  if (c == nullptr) {
    GW_LOG(UNIT, "HNB %u: Direct Transfer for unknown %s context %06x: dropped", hnb_id, is_ps ? "PS" : "CS", context_id);
    return;
  }
  if (c->state == State::WAIT_CC && fault_dt_before_cc_) {
    GW_LOG(UNIT, "connection %06x: Direct Transfer sent before the CC (fault.dt_before_cc)", c->local_ref);
    send_data(*c, ranap);
    return;
  }
  if (c->state == State::WAIT_CC) {
    GW_LOG(UNIT, "connection %06x: Direct Transfer held until the CC", c->local_ref);
    // There is no remote reference to address a DT1 to yet; on_cc() sends these in the order they
    // came.
    c->held.push_back(ranap);
    return;
  }
  if (c->state != State::ACTIVE) return;
  GW_LOG(UNIT, "connection %06x: Direct Transfer, %zu octets -> DT1", c->local_ref, ranap.size());
  // The RAB logic takes the message over and hands what should go on to rab_to_cn(), naming the
  // connection by its serial.
  if (rab_)
    rab_->from_hnb(c->serial, c->hnb_id, c->is_ps, ranap);
  else
    send_data(*c, ranap);
}

void IuSide::rua_disconnect(uint32_t hnb_id, bool is_ps, uint32_t context_id, const std::string* ranap) {
  Conn* c = conn_of(hnb_id, is_ps, context_id);
  if (c == nullptr) {
    GW_LOG(UNIT, "HNB %u: RUA Disconnect for unknown %s context %06x: nothing to release", hnb_id, is_ps ? "PS" : "CS", context_id);
    return;
  }
  // Kept until release() sends it ahead of the RLSD. If the CN answers with a CREF instead of a
  // CC, it is lost with the connection.
  if (ranap) c->last = *ranap;
  if (c->state == State::WAIT_CC) {
    GW_LOG(UNIT, "connection %06x: RUA Disconnect before the CC: released once confirmed", c->local_ref);
    // An RLSD needs the CN's reference, which is not known before the CC, so the release is put
    // off. The context is freed right away for a new Connect.
    c->state = State::RELEASE_AFTER_CC;
    unmap(*c);
    return;
  }
  if (c->state == State::ACTIVE) release(*c);
}

void IuSide::hnb_lost(uint32_t hnb_id) {
  // The keys are copied first, since rua_disconnect() erases from by_context_ as it goes. The HNB
  // itself is sent nothing; the CN sees an ordinary release of each connection.
  std::vector<ContextKey> keys;
  for (const auto& [key, ref] : by_context_)
    if (std::get<0>(key) == hnb_id) keys.push_back(key);
  for (const ContextKey& k : keys) rua_disconnect(std::get<0>(k), std::get<1>(k), std::get<2>(k), nullptr);
}

void IuSide::rua_connectionless(uint32_t hnb_id, const std::string& ranap) {
  ranap::Pdu pdu;
  if (!ranap::decode(ranap, pdu)) {
    GW_LOG(UNIT, "HNB %u: connectionless RANAP not understood, dropped: %s", hnb_id, hex(ranap).c_str());
    return;
  }
  bool is_ps = false;
  const ranap::Ie* domain = pdu.find(ranap::ID_CN_DOMAIN);
  // A missing domain is no error here, and is_ps stays false for CS; one that is present but
  // unreadable drops the message.
  if (domain && !ranap::domain_of(*domain, is_ps)) {
    GW_LOG(UNIT, "HNB %u: connectionless %s with a malformed CN domain, dropped", hnb_id, ranap::describe(pdu));
    return;
  }
  if (pdu.outcome == ranap::INITIATING && pdu.procedure == ranap::PROC_RESET) {
    // The acknowledgement has to name the domain, so a Reset cannot fall back to CS as the other
    // messages do.
    if (!domain) {
      GW_LOG(UNIT, "HNB %u: Reset without CN domain, dropped", hnb_id);
      return;
    }
    GW_LOG(UNIT, "HNB %u: Reset (%s): acknowledged", hnb_id, is_ps ? "PS" : "CS");
    if (gw_.iuh) gw_.iuh->rua_connectionless(hnb_id, ranap::reset_ack(is_ps));
    return;
  }
  const int link = choose_link(is_ps);
  if (link < 0) {
    GW_LOG(UNIT, "HNB %u: connectionless %s: no %s link connected, dropped", hnb_id, ranap::describe(pdu), is_ps ? "PS" : "CS");
    return;
  }
  GW_LOG(UNIT, "HNB %u: connectionless %s -> %s (%s)", hnb_id, ranap::describe(pdu), link_name(link).c_str(),
         variant_xudt_ ? "XUDT" : "UDT");
  // The octets go on as received, not encoded again from the decoded PDU.
  send_unitdata(link, ranap);
}

// --- from the CN ----------------------------------------------------------------------------

void IuSide::stp_deliver(uint32_t opc, uint32_t /*dpc*/, const std::string& octets) {
  // The originating point code alone decides the link; the calling address inside the SCCP message
  // is not looked at.
  const int link = link_by_pc(opc);
  sccp::Message m;
  std::string why;
  if (link < 0) {
    GW_LOG(UNIT, "SCCP from %s, which is no CN link: dropped", sccp::point_code_text(opc).c_str());
    return;
  }
  if (!sccp::decode(octets, m, why)) {
    GW_LOG(UNIT, "%s: malformed SCCP (%s), dropped: %s", link_name(link).c_str(), why.c_str(), hex(octets).c_str());
    return;
  }
  switch (m.type) {
    case sccp::UDT:
    case sccp::XUDT:
      return on_connectionless(link, m);
    case sccp::CC:
      return on_cc(link, m);
    case sccp::CREF:
      return on_cref(link, m);
    case sccp::DT1:
      return on_dt1(link, m);
    case sccp::RLSD:
      return on_rlsd(link, m);
    case sccp::RLC:
      // The usual end of release(); its guard timer later finds the connection gone and does
      // nothing.
      if (Conn* c = conn_from(link, m.dst_ref, "RLC")) {
        GW_LOG(UNIT, "connection %06x: RLC, released", c->local_ref);
        forget(c->local_ref);
      }
      return;
    case sccp::ERR:
      if (Conn* c = conn_from(link, m.dst_ref, "ERR")) {
        GW_LOG(UNIT, "connection %06x: ERR (cause %u): ended", c->local_ref, m.cause);
        if (c->state == State::WAIT_CC || c->state == State::ACTIVE) disconnect_hnb(*c, nullptr);
        forget(c->local_ref);
      }
      return;
    case sccp::IT:
      conn_from(link, m.dst_ref, "IT");  // the connection lives on; nothing to answer
      return;
    // The CREF goes back to the CN's own reference; no Conn is made and no local reference is
    // used.
    case sccp::CR: {
      GW_LOG(UNIT, "%s: CR %06x: the gateway accepts no connection from the CN: CREF", link_name(link).c_str(), m.src_ref);
      sccp::Message cref;
      cref.type = sccp::CREF;
      cref.dst_ref = m.src_ref;
      cref.cause = sccp::CAUSE_END_USER_ORIGINATED;
      send_sccp(link, cref);
      return;
    }
    default:
      GW_LOG(UNIT, "%s: %s not handled, dropped", link_name(link).c_str(), sccp::type_name(m.type));
      return;
  }
}

// The connection of a message that names our reference, from the link that holds it; a stale
// reference (a connection released or of another link) is logged and the message dropped.
IuSide::Conn* IuSide::conn_from(int link, uint32_t local_ref, const char* what) {
  auto it = conns_.find(local_ref);
  if (it == conns_.end() || it->second.link != link) {
    GW_LOG(UNIT, "%s: %s for unknown reference %06x, dropped", link_name(link).c_str(), what, local_ref);
    return nullptr;
  }
  return &it->second;
}

void IuSide::on_connectionless(int link, const sccp::Message& m) {
  // A called address without an SSN is accepted; one that names another subsystem is not.
  if (!m.called || (m.called->ssn && *m.called->ssn != sccp::SSN_RANAP) || !m.data) {
    GW_LOG(UNIT, "%s: %s not for RANAP, dropped", link_name(link).c_str(), sccp::type_name(m.type));
    return;
  }
  ranap::Pdu pdu;
  if (!ranap::decode(*m.data, pdu)) {
    GW_LOG(UNIT, "%s: connectionless RANAP not understood, dropped: %s", link_name(link).c_str(), hex(*m.data).c_str());
    return;
  }
  // Comes before the Reset handling, so a returned acknowledgement leaves our Reset pending and
  // its repeat running.
  if (return_in_udts(link, m, pdu)) return;
  const bool is_ps = gw_.model.cn_links[(size_t)link].is_ps;
  if (pdu.procedure == ranap::PROC_RESET && pdu.outcome == ranap::INITIATING) {
    GW_LOG(UNIT, "%s: Reset from the CN: its connections end, Reset Acknowledge", link_name(link).c_str());
    // The CN has forgotten its connections, so ours end before it is told that the reset is done.
    // Its Reset also makes our own unnecessary: the pending repeat is cancelled and the link
    // counts as connected.
    drop_link_connections(link, "the CN reset");
    send_unitdata(link, ranap::reset_ack(is_ps));
    gw_.loop.cancel(links_[(size_t)link].reset_timer);
    links_[(size_t)link].reset_timer = 0;
    set_connected(link, true);
    return;
  }
  if (pdu.procedure == ranap::PROC_RESET && pdu.outcome == ranap::SUCCESSFUL) {
    // 0 means that no Reset of ours is open, for instance after a first acknowledgement or after
    // the link went down. A stray one must not mark the link connected.
    if (links_[(size_t)link].reset_timer == 0) {
      GW_LOG(UNIT, "%s: Reset Acknowledge without a Reset of ours pending, ignored", link_name(link).c_str());
      return;
    }
    GW_LOG(UNIT, "%s: Reset Acknowledge", link_name(link).c_str());
    gw_.loop.cancel(links_[(size_t)link].reset_timer);
    links_[(size_t)link].reset_timer = 0;
    set_connected(link, true);
    return;
  }
  // note_paging() runs for an initiating Paging alone, as the last operand, and its false stops
  // the relay.
  if (pdu.procedure == ranap::PROC_PAGING && pdu.outcome == ranap::INITIATING && !note_paging(link, pdu, *m.data)) return;
  int sent = 0;
  // Sent unchanged to each HNB that is not lost, whatever area a Paging names.
  for (const auto& [id, hnb] : gw_.model.hnbs) {
    if (hnb.lost() || !gw_.iuh) continue;
    gw_.iuh->rua_connectionless(id, *m.data);
    ++sent;
  }
  GW_LOG(UNIT, "%s: connectionless %s to %d HNB(s)", link_name(link).c_str(), ranap::describe(pdu), sent);
}

// A link comes up with a Reset of its own, which the gateway acknowledges and which connects the
// link, and it answers the gateway's Reset as well: losing that answer changes nothing, for a
// Reset acknowledged either way connects the link, and the gateway repeats its own until then.
// Q.714 returns a message only when its protocol class asks for it, which the CN's UDTs do not:
// this shows that the suite survives a UDTS, not a rule it must hold the gateway to.
bool IuSide::return_in_udts(int link, const sccp::Message& m, const ranap::Pdu& pdu) {
  // One flag serves all links, so a single Reset Acknowledge is returned in the gateway's whole
  // run, from whichever link sends it first.
  if (!variant_udts_ || udts_returned_ || m.type != sccp::UDT || pdu.procedure != ranap::PROC_RESET ||
      pdu.outcome != ranap::SUCCESSFUL)
    return false;
  udts_returned_ = true;
  GW_LOG(UNIT, "%s: returned the Reset Acknowledge in a UDTS, return cause %u (variant.sccp_udts)", link_name(link).c_str(),
         sccp::RETURN_CAUSE_UNQUALIFIED);
  send_sccp(link, sccp::returned_udt(m, sccp::RETURN_CAUSE_UNQUALIFIED));
  return true;
}

void IuSide::on_cc(int link, const sccp::Message& m) {
  Conn* c = conn_from(link, m.dst_ref, "CC");
  if (c == nullptr) return;
  // A repeated CC must not replace the remote reference or send the held messages again.
  if (c->state != State::WAIT_CC && c->state != State::RELEASE_AFTER_CC) {
    GW_LOG(UNIT, "connection %06x: CC once more, ignored", c->local_ref);
    return;
  }
  // Set before the branches below, as both release() and send_data() address the CN by it.
  c->remote_ref = m.src_ref;
  if (c->state == State::RELEASE_AFTER_CC && fault_no_rlsd_after_late_cc_) {
    GW_LOG(UNIT, "connection %06x: CC after the RUA side left: forgotten without RLSD (fault.no_rlsd_after_late_cc)",
           c->local_ref);
    forget(c->local_ref);
    return;
  }
  if (c->state == State::RELEASE_AFTER_CC) {
    GW_LOG(UNIT, "connection %06x: CC (remote %06x) after the RUA side left: releasing", c->local_ref, c->remote_ref);
    release(*c);
    return;
  }
  GW_LOG(UNIT, "connection %06x: CC (remote %06x), %zu held message(s) follow", c->local_ref, c->remote_ref, c->held.size());
  c->state = State::ACTIVE;
  std::vector<std::string> held;
  // Swapped out so that held is empty once the connection is ACTIVE, and a later release() cannot
  // send these messages twice.
  held.swap(c->held);
  for (const std::string& r : held) send_data(*c, r);
}

void IuSide::on_cref(int link, const sccp::Message& m) {
  Conn* c = conn_from(link, m.dst_ref, "CREF");
  if (c == nullptr) return;
  if (c->state != State::WAIT_CC && c->state != State::RELEASE_AFTER_CC) {
    GW_LOG(UNIT, "connection %06x: CREF for a confirmed connection, ignored", c->local_ref);
    return;
  }
  if (fault_no_disconnect_after_cref_) {
    GW_LOG(UNIT, "connection %06x: CREF (cause %u): no RUA Disconnect (fault.no_disconnect_after_cref)", c->local_ref,
           m.cause);
    forget(c->local_ref);
    return;
  }
  GW_LOG(UNIT, "connection %06x: CREF (cause %u): RUA Disconnect", c->local_ref, m.cause);
  // RANAP carried in the CREF goes to the HNB with the Disconnect. If the HNB has left already, it
  // is told nothing, and what was held for the CN goes with the connection. No RLSD is due, as the
  // CN never accepted the connection.
  if (c->state == State::WAIT_CC) disconnect_hnb(*c, m.data ? &*m.data : nullptr);
  forget(c->local_ref);
}

void IuSide::on_dt1(int link, const sccp::Message& m) {
  Conn* c = conn_from(link, m.dst_ref, "DT1");
  if (c == nullptr) return;
  // After our RLSD the CN may still have data on its way; the HNB's context is gone by then, so it
  // has nowhere to go.
  if (c->state != State::ACTIVE) {
    GW_LOG(UNIT, "connection %06x: DT1 outside the data phase, dropped", c->local_ref);
    return;
  }
  if (c->reassembly.size() + m.data->size() > MAX_REASSEMBLY) {
    GW_LOG(UNIT, "connection %06x: segmented message beyond %zu octets, dropped", c->local_ref, MAX_REASSEMBLY);
    c->reassembly.clear();
    return;
  }
  c->reassembly += *m.data;
  if (m.more_data) return;
  std::string ranap;
  // The swap hands over the whole message and leaves the buffer empty for the first segment of the
  // next one.
  ranap.swap(c->reassembly);
  GW_LOG(UNIT, "connection %06x: DT1, %zu octets -> Direct Transfer to HNB %u", c->local_ref, ranap.size(), c->hnb_id);
  if (rab_)
    rab_->from_cn(c->serial, c->hnb_id, c->is_ps, ranap);
  else if (gw_.iuh)
    gw_.iuh->rua_direct_transfer(c->hnb_id, c->is_ps, c->context_id, ranap);
}

// --- the RAB logic's messages ------------------------------------------------------------------

IuSide::Conn* IuSide::conn_by_serial(uint64_t serial) {
  // conns_ is ordered by reference, so this walks through it. A connection that exists but is not
  // ACTIVE gives null as well, which stops RANAP of the RAB logic once a release has begun.
  for (auto& [ref, c] : conns_)
    if (c.serial == serial) return c.state == State::ACTIVE ? &c : nullptr;
  return nullptr;
}

void IuSide::rab_to_hnb(uint64_t serial, const std::string& ranap) {
  Conn* c = conn_by_serial(serial);
  if (c == nullptr) {
    GW_LOG(UNIT, "RANAP of the RAB logic for a connection that has ended: dropped");
    return;
  }
  // Goes straight to the HNB and not through the RAB logic again.
  if (gw_.iuh) gw_.iuh->rua_direct_transfer(c->hnb_id, c->is_ps, c->context_id, ranap);
}

void IuSide::rab_to_cn(uint64_t serial, const std::string& ranap) {
  Conn* c = conn_by_serial(serial);
  if (c == nullptr) {
    GW_LOG(UNIT, "RANAP of the RAB logic for a connection that has ended: dropped");
    return;
  }
  send_data(*c, ranap);
}

void IuSide::on_rlsd(int link, const sccp::Message& m) {
  // Answered whatever the connection's state, so that the CN can forget it too.
  sccp::Message rlc;
  // The references change sides: the CN's own becomes the destination, and the one it named for us
  // the source. This needs no Conn, so a stale reference is answered too.
  rlc.type = sccp::RLC;
  rlc.dst_ref = m.src_ref;
  rlc.src_ref = m.dst_ref;
  send_sccp(link, rlc);
  Conn* c = conn_from(link, m.dst_ref, "RLSD");
  if (c == nullptr) return;
  GW_LOG(UNIT, "connection %06x: RLSD (cause %u): RLC, RUA Disconnect", c->local_ref, m.cause);
  // In RELEASING both sides have sent an RLSD at the same time: the HNB has left already, and the
  // connection is forgotten without waiting for the RLC.
  if (c->state == State::ACTIVE || c->state == State::WAIT_CC) disconnect_hnb(*c, m.data ? &*m.data : nullptr);
  forget(c->local_ref);
}

}  // namespace gw
