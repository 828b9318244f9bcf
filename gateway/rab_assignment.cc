/*
 * Puts the MGW (CS) or the UPF (PS) into the user path by rewriting the transport addresses in RAB
 * Assignment messages. Messages come in through from_cn() and from_hnb(); handle() decodes them,
 * and the request and response functions start the MGCP or PFCP work, returning true once they
 * have taken the message over. A shared Pending counts the outstanding answers, and the last one
 * runs end_step(), which sends the message on or stops it. While a step runs, later messages of
 * that connection and direction are held, which keeps their order. Callbacks hold no pointer to a
 * Rab but find it again through rab_of().
 */
#include "rab_assignment.hh"

#include "iu_ranap.hh"
#include "log.hh"

#include <memory>

namespace gw {

namespace {

const char* UNIT = "rab";

std::string domain(bool is_ps) { return is_ps ? "PS" : "CS"; }

}  // namespace

// One step's outstanding answers: the step ends when the last comes. It starts with one extra
// count that the starter gives back once every request is out, so that an answer given at once
// (a client that is not ready) cannot end the step before its other requests have gone.
struct RabAssignment::Pending {
  int outstanding = 1;
  // Once set it stays set for the step, while why keeps the text of the latest failure.
  bool failed = false;
  std::string why;
  // Doubles as the list of RABs that end_step() deletes when the step fails, which is why an entry
  // is made before the RAB's first request goes out.
  std::map<int, rab::Transport> by_rab;  // the transport each RAB's item gets on its way
  std::string undeleted;                 // a deletion the message waited for that was not done
};

// Either client may be null: the RABs of its domain are then relayed unchanged.
RabAssignment::RabAssignment(Gateway& gw, MgcpCallAgent* mgcp, PfcpClient* pfcp) : gw_(gw), mgcp_(mgcp), pfcp_(pfcp) {}

RabAssignment::~RabAssignment() = default;

bool RabAssignment::start(std::string& error) {
  keep_mgw_ = gw_.cfg.flag("fault.keep_mgw_connection", false);
  no_rewrite_ = gw_.cfg.flag("fault.no_rewrite", false);
  uncounted_ = gw_.cfg.str("fault.uncounted", "");
  if (keep_mgw_) GW_LOG(UNIT, "test aid fault.keep_mgw_connection on: the MGW's connections are never deleted (no DLCX)");
  if (no_rewrite_) GW_LOG(UNIT, "test aid fault.no_rewrite on: RAB messages go on with their transport addresses unchanged");
  if (!uncounted_.empty()) GW_LOG(UNIT, "test aid fault.uncounted on: the counter %s is never counted", uncounted_.c_str());
  const bool nsap = gw_.cfg.flag("variant.tla_nsap", false);
  // Called with false as well, so that the setting follows the configuration at each start().
  rab::set_nsap_addresses(nsap);
  if (nsap) GW_LOG(UNIT, "test aid variant.tla_nsap on: the rewritten transport layer addresses go out as 160-bit NSAPs");
  dlcx_on_second_rab_ = gw_.cfg.flag("fault.dlcx_on_second_rab", false);
  if (dlcx_on_second_rab_)
    GW_LOG(UNIT, "test aid fault.dlcx_on_second_rab on: a request item without transport layer information deletes "
                 "the standing RAB's MGW call");
  // The valid alternatives, each on its own.
  const struct {
    const char* key;
    // The member that the loop below sets, so a further alternative needs only its row in the
    // table.
    bool* on;
    const char* what;
  } variants[] = {
      {"variant.release_teardown_first", &teardown_first_,
       "a release goes on only once the MGW or UPF has done the deletion it causes"},
      {"variant.crcx_cn_first", &crcx_cn_first_, "the CN side's CRCX before the RAN side's"},
      {"variant.crcx_together", &crcx_together_, "both CRCX of a RAB at once, the CN side's first"},
      {"variant.mdcx_before_forward", &mdcx_before_forward_,
       "an MDCX of the RAN side before the request goes on, with the MDCX answer's address"},
  };
  for (const auto& v : variants) {
    *v.on = gw_.cfg.flag(v.key, false);
    if (*v.on) GW_LOG(UNIT, "test aid %s on: %s", v.key, v.what);
  }
  // Both choose the order of the same two CRCX, and cs_prepare() would quietly prefer
  // crcx_together_ if both were on.
  if (crcx_cn_first_ && crcx_together_) {
    error = "rab: variant.crcx_cn_first and variant.crcx_together exclude each other";
    return false;
  }
  rab::prepare_codec();
  GW_LOG(UNIT, "CS RABs %s, PS RABs %s", mgcp_ ? "through the MGW" : "relayed unchanged (no MGW)",
         pfcp_on() ? "through the UPF" : "relayed unchanged (PFCP off)");
  return true;
}

// A RAB counts from the moment its setup item is taken up, before the MGW, the UPF or the HNB has
// answered.
size_t RabAssignment::rab_count() const {
  size_t n = 0;
  for (const auto& [id, c] : conns_) n += c.rabs.size();
  return n;
}

bool RabAssignment::pfcp_on() const { return pfcp_ && pfcp_->enabled(); }

// Finds a RAB for a callback, or null when the connection has ended, the RAB has gone or its id
// was set up anew. If RAB 5 with serial 7 is replaced by RAB 5 with serial 8, a late answer for
// serial 7 finds nothing and cannot touch the new one. The pointer must not be used after anything
// that may erase the RAB.
RabAssignment::Rab* RabAssignment::rab_of(uint64_t id, int rab_id, uint64_t serial) {
  auto c = conns_.find(id);
  if (c == conns_.end()) return nullptr;
  auto r = c->second.rabs.find(rab_id);
  return r == c->second.rabs.end() || r->second.serial != serial ? nullptr : &r->second;
}

// An HNB that is unknown, has no counter index or has no counter instance is passed over in
// silence, since it can have gone while a step was waiting for its answers.
void RabAssignment::count(uint32_t hnb_id, const std::string& name, size_t n) {
  if (n == 0) return;
  if (name == uncounted_) {
    GW_LOG(UNIT, "fault.uncounted: %s not counted", name.c_str());
    return;
  }
  auto h = gw_.model.hnbs.find(hnb_id);
  if (h == gw_.model.hnbs.end() || h->second.ctr_index < 0) return;
  auto inst = gw_.model.stats.instances.find({"hnb", h->second.ctr_index});
  if (inst == gw_.model.stats.instances.end()) return;
  inst->second.counters[name] += (long)n;
}

// Setup items are counted for CS only, release items for both domains. Two normal releases and one
// other in a request add 2 to the normal and 1 to the abnormal counter.
void RabAssignment::count_request(uint32_t hnb_id, bool is_ps, const rab::Request& req) {
  const std::string d = is_ps ? "ranap.ps." : "ranap.cs.";
  size_t normal = 0, abnormal = 0;
  for (const rab::ReleaseItem& r : req.releases) ++(r.normal ? normal : abnormal);
  if (!is_ps) count(hnb_id, d + "rab_act.req", req.setups.size());
  count(hnb_id, d + "rab_rel.req.normal", normal);
  count(hnb_id, d + "rab_rel.req.abnormal", abnormal);
}

void RabAssignment::count_response(uint32_t hnb_id, bool is_ps, const rab::Response& resp) {
  if (is_ps) return;
  count(hnb_id, "ranap.cs.rab_act.cnf", resp.setups.size());
  count(hnb_id, "ranap.cs.rab_act.fail", resp.failed.size());
}

// --- the Iu side's entries ------------------------------------------------------------------

void RabAssignment::from_cn(uint64_t id, uint32_t hnb_id, bool is_ps, const std::string& ranap) {
  // Makes the entry at the connection's first message. handle() relies on it being there.
  Conn& c = conns_[id];
  c.hnb_id = hnb_id;
  c.is_ps = is_ps;
  handle(id, true, ranap);
}

void RabAssignment::from_hnb(uint64_t id, uint32_t hnb_id, bool is_ps, const std::string& ranap) {
  Conn& c = conns_[id];
  c.hnb_id = hnb_id;
  c.is_ps = is_ps;
  handle(id, false, ranap);
}

// Sends the deletions without waiting, and drops the held messages together with the entry.
// Answers still to come find no RAB through rab_of(), and end_step() returns when it finds no
// connection.
void RabAssignment::connection_gone(uint64_t id) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  release_all(id, it->second, "the connection has ended");
  conns_.erase(it);
}

// Without a path_ the message is dropped. The call may end the connection before it returns, so a
// caller must not use a Conn or Rab reference afterwards.
void RabAssignment::forward(uint64_t id, bool down, const std::string& ranap) {
  if (!path_) return;
  if (down)
    path_->rab_to_hnb(id, ranap);
  else
    path_->rab_to_cn(id, ranap);
}

// Ends the step of one direction and works off its queue until a message starts a new step. With
// A, B and C held, A may go straight on while B starts a step; C then stays queued until B's step
// ends here.
void RabAssignment::finish_step(uint64_t id, bool down) {
  // Looks the connection up afresh each time, because handle() may have erased it and a kept
  // pointer would dangle.
  auto direction = [this, id, down]() -> Direction* {
    auto it = conns_.find(id);
    if (it == conns_.end()) return nullptr;
    return down ? &it->second.down : &it->second.up;
  };
  Direction* d = direction();
  if (!d) return;
  d->busy = false;
  // Each message handled may start a step of its own, or end the connection.
  while ((d = direction()) && !d->busy && !d->held.empty()) {
    // Copied and taken off the queue before handle() runs, as handling it may destroy the queue
    // along with the connection.
    const std::string next = d->held.front();
    d->held.pop_front();
    handle(id, down, next);
  }
}

void RabAssignment::handle(uint64_t id, bool down, const std::string& ranap) {
  // The entry must exist: from_cn() and from_hnb() make it, and finish_step() checks for it just
  // before the call.
  Conn& c = conns_.at(id);
  Direction& d = down ? c.down : c.up;
  // Every kind of RANAP message waits here, not only those about RABs, so none can overtake a RAB
  // message that is still waiting for its addresses. The other direction is not held up.
  if (d.busy) {
    GW_LOG(UNIT, "connection %llx: RANAP %s waits behind a RAB step", (unsigned long long)id,
           down ? "towards the HNB" : "towards the CN");
    d.held.push_back(ranap);
    return;
  }
  const rab::Kind kind = rab::kind_of(ranap);
  const char* from = down ? "the CN" : "the HNB";
  std::string why;
  switch (kind) {
    case rab::Kind::RAB_REQUEST: {
      rab::Request req;
      // A request that comes from the HNB is not even decoded, because !down already decides. The
      // response case below mirrors this.
      if (!down || !rab::read_request(ranap, req, why)) {
        GW_LOG(UNIT, "connection %llx: %s RAB Assignment Request from %s not understood (%s): relayed unchanged",
               (unsigned long long)id, domain(c.is_ps).c_str(), from, down ? why.c_str() : "not from the CN");
        return forward(id, down, ranap);
      }
      GW_LOG(UNIT, "connection %llx: %s RAB Assignment Request from the CN: %zu setup item(s), %zu release item(s)",
             (unsigned long long)id, domain(c.is_ps).c_str(), req.setups.size(), req.releases.size());
      const uint32_t hnb_id = c.hnb_id;
      const bool is_ps = c.is_ps;
      // True means that the step forwards and counts the message itself. It may have done so
      // already and the connection may have ended, so c must not be used after that.
      if (is_ps ? ps_request(id, c, ranap, req) : cs_request(id, c, ranap, req)) return;
      // Forwarding may end the connection (the HNB gone): what is counted is known beforehand.
      GW_LOG(UNIT, "connection %llx: RAB Assignment Request to the HNB as it came", (unsigned long long)id);
      forward(id, true, ranap);
      count_request(hnb_id, is_ps, req);
      return;
    }
    case rab::Kind::RAB_RESPONSE: {
      rab::Response resp;
      if (down || !rab::read_response(ranap, resp, why)) {
        GW_LOG(UNIT, "connection %llx: %s RAB Assignment Response from %s not understood (%s): relayed unchanged",
               (unsigned long long)id, domain(c.is_ps).c_str(), from, down ? "not from the HNB" : why.c_str());
        return forward(id, down, ranap);
      }
      GW_LOG(UNIT, "connection %llx: %s RAB Assignment Response from the HNB: %zu setup/modified, %zu released, %zu failed",
             (unsigned long long)id, domain(c.is_ps).c_str(), resp.setups.size(), resp.released.size(),
             resp.failed.size());
      const uint32_t hnb_id = c.hnb_id;
      const bool is_ps = c.is_ps;
      if (is_ps ? ps_response(id, c, ranap, resp) : cs_response(id, c, ranap, resp)) return;
      GW_LOG(UNIT, "connection %llx: RAB Assignment Response to the CN as it came", (unsigned long long)id);
      forward(id, false, ranap);
      count_response(hnb_id, is_ps, resp);
      return;
    }
    case rab::Kind::IU_RELEASE_COMMAND:
    case rab::Kind::IU_RELEASE_COMPLETE:
      // The Command clears the RABs, so the Complete that follows it normally finds none and
      // passes straight through.
      if (!c.rabs.empty()) {
        GW_LOG(UNIT, "connection %llx: %s from %s: its %zu RAB(s) go", (unsigned long long)id, rab::kind_name(kind), from,
               c.rabs.size());
        // Only the Command is held back for its deletions. A Complete that still finds RABs has
        // them deleted and goes on at once.
        if (teardown_first_ && kind == rab::Kind::IU_RELEASE_COMMAND)
          return release_all_then_forward(id, down, c, ranap, rab::kind_name(kind));
        release_all(id, c, rab::kind_name(kind));
      }
      return forward(id, down, ranap);
    default:
      return forward(id, down, ranap);
  }
}

// Forwards the message with the given transports in place of its own (or unchanged under
// fault.no_rewrite, or when it cannot be rewritten).
void RabAssignment::send_rewritten(uint64_t id, bool down, const std::string& ranap,
                                   const std::map<int, rab::Transport>& by_rab) {
  const char* towards = down ? "the HNB" : "the CN";
  if (no_rewrite_) {
    GW_LOG(UNIT, "connection %llx: fault.no_rewrite: to %s unchanged", (unsigned long long)id, towards);
    return forward(id, down, ranap);
  }
  std::string out, why;
  // A rewrite that fails does not fail the step: the RABs keep their MGW or UPF side, and only the
  // message stays as it came.
  if (!(down ? rab::rewrite_request(ranap, by_rab, out, why) : rab::rewrite_response(ranap, by_rab, out, why))) {
    GW_LOG(UNIT, "connection %llx: cannot rewrite the message (%s): to %s unchanged", (unsigned long long)id,
           why.c_str(), towards);
    return forward(id, down, ranap);
  }
  for (const auto& [rab_id, t] : by_rab)
    GW_LOG(UNIT, "connection %llx: RAB %d: to %s with %s", (unsigned long long)id, rab_id, towards,
           rab::text_of(t).c_str());
  forward(id, down, out);
}

// The end of a step, once the MGW or the UPF has answered for each of its RABs. A failed step
// deletes what it set up and asks the CN to release the connection (the MGW or UPF did not give
// what the RAB needs), and its message goes no further; else the message goes on with the
// transports the step found and is counted. Forwarding may end the connection (the HNB gone):
// what is counted is read beforehand.
void RabAssignment::end_step(uint64_t id, bool down, const std::string& ranap, const Pending& step,
                             const std::function<void(uint32_t hnb_id, bool is_ps)>& count) {
  // If the connection ended while the step was running, connection_gone() has already deleted its
  // RABs and there is nothing left to forward or count.
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  Conn& c = it->second;
  if (step.failed) {
    // Takes down each RAB this step worked on, including those whose own requests succeeded,
    // because the one message carries them all. Other RABs of the connection stay.
    for (const auto& [rab_id, t] : step.by_rab) {
      auto r = c.rabs.find(rab_id);
      if (r == c.rabs.end()) continue;
      if (c.is_ps)
        delete_session(id, r->second, "the assignment failed");
      else
        delete_mgw(id, r->second, "the assignment failed");
      c.rabs.erase(r);
    }
    GW_LOG(UNIT, "connection %llx: %s: Iu Release Request to the CN", (unsigned long long)id, step.why.c_str());
    if (path_) path_->rab_to_cn(id, ranap::iu_release_request_transport_failed());
  } else if (!step.undeleted.empty()) {
    GW_LOG(UNIT, "connection %llx: variant.release_teardown_first: %s not done: the message goes no further",
           (unsigned long long)id, step.undeleted.c_str());
  } else {
    const uint32_t hnb_id = c.hnb_id;
    const bool is_ps = c.is_ps;
    if (step.by_rab.empty())
      forward(id, down, ranap);  // the step only waited for deletions
    else
      send_rewritten(id, down, ranap, step.by_rab);
    count(hnb_id, is_ps);
  }
  // Reached after success, failure and a missing deletion alike; without it the direction would
  // stay busy and its held messages would never go out.
  finish_step(id, down);
}

// The result says whether a deletion request was sent, not whether it succeeded. On false,
// answered is never called, so a caller that counts answers has to take its count back.
bool RabAssignment::delete_rab(uint64_t id, bool is_ps, Rab& r, const char* why, Answered answered) {
  return is_ps ? delete_session(id, r, why, std::move(answered)) : delete_mgw(id, r, why, std::move(answered));
}

// Starts the deletion for a RAB that the caller erases right afterwards. Normally nobody waits for
// the answer. Under variant.release_teardown_first the deletion joins the step, and holds tells
// the caller that the step must run even when no item needs new addresses.
void RabAssignment::teardown(uint64_t id, bool is_ps, Rab& r, const char* why, const std::shared_ptr<Pending>& step,
                             const Done& done, bool& holds) {
  if (!teardown_first_) {
    delete_rab(id, is_ps, r, why);
    return;
  }
  // Counted before it goes out: an answer given at once must not end the step early.
  ++step->outstanding;
  const std::string what = std::string(is_ps ? "the session's deletion" : "the DLCX") + " for the " + why;
  // For a single deletion the count goes from 1 to 2, its answer brings it back to 1 and the
  // starter's own done() to 0. When there was nothing to delete no answer will come, so the last
  // branch takes the count back itself.
  if (delete_rab(id, is_ps, r, why, [step, done, what](bool ok) {
        if (!ok) step->undeleted = what;
        done();
      }))
    holds = true;
  else
    --step->outstanding;
}

// The entries can go at once, since the deletion requests carry their own copies of the call,
// endpoint or session id.
void RabAssignment::release_all(uint64_t id, Conn& c, const char* why) {
  for (auto& [rab_id, r] : c.rabs) delete_rab(id, c.is_ps, r, why);
  c.rabs.clear();
}

// Holds the release message until each deletion it causes has been answered. Marking the direction
// busy queues whatever follows the message until finish_step() runs.
void RabAssignment::release_all_then_forward(uint64_t id, bool down, Conn& c, const std::string& ranap,
                                             const char* why) {
  (down ? c.down : c.up).busy = true;
  // Counts as Pending does, starting at 1 for this function itself. Unlike a failed step, a failed
  // deletion here only stops the message; no Iu Release Request is sent.
  auto outstanding = std::make_shared<int>(1);
  auto all_done = std::make_shared<bool>(true);
  // why is kept as a bare pointer until the last answer, so callers must pass a text that lives
  // on, such as a literal.
  auto answered = [this, id, down, ranap, outstanding, all_done, why](bool ok) {
    if (!ok) *all_done = false;
    if (--*outstanding > 0) return;
    if (*all_done) {
      GW_LOG(UNIT, "connection %llx: the deletions for the %s are done: it goes on", (unsigned long long)id, why);
      forward(id, down, ranap);
    } else {
      GW_LOG(UNIT, "connection %llx: variant.release_teardown_first: a deletion for the %s not done: it goes no further",
             (unsigned long long)id, why);
    }
    finish_step(id, down);
  };
  for (auto& [rab_id, r] : c.rabs) {
    ++*outstanding;  // before it goes out, as in teardown()
    if (!delete_rab(id, c.is_ps, r, why, answered)) --*outstanding;
  }
  c.rabs.clear();
  // Gives back the starting count. If no deletion went out, or all are answered already, this
  // forwards the message and may end the connection, which is why c.rabs is cleared before it and
  // c is not used after it.
  answered(true);
}

// --- CS: the MGW ----------------------------------------------------------------------------

bool RabAssignment::delete_mgw(uint64_t id, Rab& r, const char* why, Answered answered) {
  // The endpoint is empty while no CRCX has been answered and again once a DLCX has gone out. A
  // CRCX still under way needs no DLCX here, because its callback deletes what the MGW made for a
  // RAB that has gone.
  if (r.endpoint.empty() || !mgcp_) return false;
  if (keep_mgw_) {
    GW_LOG(UNIT, "connection %llx: %s: fault.keep_mgw_connection: call %s on %s kept", (unsigned long long)id, why,
           r.call_id.c_str(), r.endpoint.c_str());
    return false;
  }
  GW_LOG(UNIT, "connection %llx: %s: DLCX of call %s on %s", (unsigned long long)id, why, r.call_id.c_str(),
         r.endpoint.c_str());
  const std::string call = r.call_id, endpoint = r.endpoint;
  mgcp_->dlcx(endpoint, call, "", [call, answered](const MgcpCallAgent::Result& res) {
    GW_LOG(UNIT, "DLCX of call %s: %s %d", call.c_str(), res.kind == MgcpCallAgent::Result::TIMEOUT ? "no answer" : "answer",
           res.code);
    // Only a 2xx answer counts as done; a time-out or a refusal reaches the waiting step as false.
    if (answered) answered(res.kind == MgcpCallAgent::Result::OK && res.code >= 200 && res.code < 300);
  });
  // Cleared without waiting for the answer, so that a second deletion of the same RAB sends
  // nothing.
  r.endpoint.clear();
  return true;
}

// Handles the release items first, then picks the setup items that need the MGW, and starts a call
// for each of those. It returns false, leaving the message to handle(), when no item needs the MGW
// and no deletion has to be waited for.
bool RabAssignment::cs_request(uint64_t id, Conn& c, const std::string& ranap, const rab::Request& req) {
  if (!mgcp_) {
    GW_LOG(UNIT, "connection %llx: no MGW: relayed unchanged", (unsigned long long)id);
    return false;
  }
  auto step = std::make_shared<Pending>();
  // ranap and req are captured by value because the answers come after this function has returned.
  // The inner &req refers to that copy, which lives as long as this closure runs.
  auto done = [this, id, ranap, req, step] {
    if (--step->outstanding > 0) return;
    end_step(id, true, ranap, *step, [this, &req](uint32_t hnb_id, bool is_ps) { count_request(hnb_id, is_ps, req); });
  };
  bool holds = false;
  for (const rab::ReleaseItem& rel : req.releases) {
    auto r = c.rabs.find(rel.rab_id);
    GW_LOG(UNIT, "connection %llx: RAB %d released by the CN (%s, %s)", (unsigned long long)id, rel.rab_id,
           rel.cause.c_str(), rel.normal ? "normal" : "abnormal");
    // A release item for a RAB that is not known here is no error: it still goes to the HNB and is
    // still counted.
    if (r == c.rabs.end()) continue;
    teardown(id, false, r->second, "release item", step, done, holds);
    c.rabs.erase(r);
  }
  std::vector<const rab::SetupItem*> todo;
  for (const rab::SetupItem& s : req.setups) {
    if (!s.has_transport) {
      auto standing = c.rabs.find(s.rab_id);
      if (dlcx_on_second_rab_ && standing != c.rabs.end()) {
        delete_mgw(id, standing->second, "fault.dlcx_on_second_rab");
        c.rabs.erase(standing);
        continue;
      }
      GW_LOG(UNIT, "connection %llx: RAB %d: no transport layer information: nothing for the MGW", (unsigned long long)id,
             s.rab_id);
    } else if (!s.transport_understood || s.transport.tei) {
      GW_LOG(UNIT, "connection %llx: RAB %d: a transport layer the gateway does not handle: item unchanged",
             (unsigned long long)id, s.rab_id);
    } else {
      // Points into req, which stays with the caller for the whole of this function; the callbacks
      // are given copies instead.
      todo.push_back(&s);
    }
  }
  // Deletions that nobody waits for do not need a step, so a request with only release items
  // normally goes straight on.
  if (todo.empty() && !holds) return false;
  // Set before any CRCX goes out, so that messages coming in from now on queue behind this one.
  c.down.busy = true;
  for (const rab::SetupItem* s : todo) {
    auto old = c.rabs.find(s->rab_id);
    // The RAB id is in use already: its old call goes, and the new serial given below makes late
    // answers to that call miss the new RAB.
    if (old != c.rabs.end()) delete_mgw(id, old->second, "set up anew");
    Rab& r = c.rabs[s->rab_id];
    r = Rab{};
    r.serial = next_rab_serial_++;
    r.cn_end = s->transport;
    r.call_id = mgcp_->new_call_id();
    step->by_rab[s->rab_id] = rab::Transport{};
    GW_LOG(UNIT, "connection %llx: RAB %d: the MSC's end %s: call %s at the MGW", (unsigned long long)id, s->rab_id,
           rab::text_of(s->transport).c_str(), r.call_id.c_str());
    cs_prepare(id, s->rab_id, r.serial, step, done);
  }
  // Gives back the starting count of 1. If all answers are in already, the step ends inside this
  // call and c may be gone afterwards.
  done();
  return true;
}

// Sets the order of the MGW requests made before the request goes on to the HNB. By default that
// is the RAN side's CRCX alone, and the CN side is made in cs_response() once the HNB has
// answered. cs_crcx() runs its follow-up before it gives its own count back, so a chain of
// requests cannot let the step end halfway.
void RabAssignment::cs_prepare(uint64_t id, int rab_id, uint64_t serial, const std::shared_ptr<Pending>& step,
                               const Done& done) {
  // Does nothing unless variant.mdcx_before_forward is on, so each order below can end with it.
  const Done mdcx = [this, id, rab_id, serial, step, done] {
    if (mdcx_before_forward_) cs_mdcx_ran(id, rab_id, serial, step, done);
  };
  if (crcx_together_) {
    // The CN side's first, the RAN side's before its answer; whichever answer comes last goes on.
    const Done both = [this, id, rab_id, serial, mdcx] {
      // The first answer finds the other side's connection id still empty and does nothing; the
      // second finds both filled and goes on.
      const Rab* r = rab_of(id, rab_id, serial);
      if (r && !r->ran_conn.empty() && !r->cn_conn.empty()) mdcx();
    };
    cs_crcx(id, rab_id, serial, true, step, done, both);
    cs_crcx(id, rab_id, serial, false, step, done, both);
  } else if (crcx_cn_first_) {
    cs_crcx(id, rab_id, serial, true, step, done,
            [this, id, rab_id, serial, step, done, mdcx] { cs_crcx(id, rab_id, serial, false, step, done, mdcx); });
  } else {
    cs_crcx(id, rab_id, serial, false, step, done, mdcx);
  }
}

// Makes one connection of the RAB's call, stores the MGW's address from the answer and then runs
// the follow-up. Each path through the callback gives its count back exactly once, be it success,
// refusal, time-out, an unexpected endpoint or a RAB that has gone.
void RabAssignment::cs_crcx(uint64_t id, int rab_id, uint64_t serial, bool cn_side, const std::shared_ptr<Pending>& step,
                            const Done& done, const Done& then) {
  Rab* r = rab_of(id, rab_id, serial);
  // No count has been taken yet, so returning without done() is right here, unlike in the
  // callback.
  if (!r) return;
  const char* side = cn_side ? "CN" : "RAN";
  // The CN side is made towards the MSC's end; the RAN side's peer is not known yet. The second
  // connection of the call goes on the endpoint the first answer named.
  const rab::Transport peer = cn_side ? r->cn_end : rab::Transport{};
  GW_LOG(UNIT, "connection %llx: RAB %d: CRCX of the %s side of call %s%s%s", (unsigned long long)id, rab_id, side,
         r->call_id.c_str(), cn_side ? " towards the MSC's " : "", cn_side ? rab::text_of(peer).c_str() : "");
  ++step->outstanding;
  const std::string call = r->call_id;
  mgcp_->crcx(
      r->call_id, peer.ip, (int)peer.value,
      [this, id, rab_id, serial, cn_side, side, call, step, done, then](const MgcpCallAgent::Result& res) {
        // Deletes a connection that no Rab has on record, through a temporary Rab with just the
        // two fields delete_mgw() needs. It refers to res by reference and so may only be used
        // while this callback runs.
        auto stray = [this, id, &res, &call](const char* why) {
          if (res.kind != MgcpCallAgent::Result::OK || keep_mgw_) return;
          Rab gone;
          gone.endpoint = res.endpoint;
          gone.call_id = call;
          delete_mgw(id, gone, why);
        };
        Rab* r = rab_of(id, rab_id, serial);
        if (!r) {
          // The connection or the RAB went meanwhile: what the MGW made goes too.
          GW_LOG(UNIT, "connection %llx: RAB %d: CRCX answered after the RAB has gone", (unsigned long long)id, rab_id);
          stray("stale CRCX");
          // The step is not marked as failed by this, but its count must still be given back or
          // the message would never leave.
          return done();
        }
        const std::string what = "RAB " + std::to_string(rab_id) + ": CRCX of the " + side + " side ";
        if (res.kind != MgcpCallAgent::Result::OK || res.rtp_ip.empty()) {
          step->failed = true;
          step->why = what + (res.kind == MgcpCallAgent::Result::TIMEOUT ? std::string("timed out")
                              : res.kind == MgcpCallAgent::Result::OK
                                  ? std::string("answered without an RTP address")
                                  : "answered " + std::to_string(res.code) + " " + res.comment);
          // An OK answer without an address has still made a connection. Keeping its endpoint lets
          // end_step() send the DLCX, which delete_mgw() skips for an empty endpoint.
          if (res.kind == MgcpCallAgent::Result::OK && r->endpoint.empty()) r->endpoint = res.endpoint;
          return done();
        }
        // Both connections of a call belong on one endpoint. When the two CRCX go out together the
        // second cannot name it yet, so the answers may differ. end_step() then deletes the call
        // on the endpoint on record, and stray() the connection on the other.
        if (!r->endpoint.empty() && res.endpoint != r->endpoint) {
          step->failed = true;
          step->why = what + "answered on endpoint " + res.endpoint + ", not on the call's " + r->endpoint;
          stray("a connection on another endpoint");
          return done();
        }
        r->endpoint = res.endpoint;
        // Takes over the address form of the MSC's end. The false marks the value as an RTP port
        // and not as a TEI.
        const rab::Transport mgw{res.rtp_ip, r->cn_end.nsap, false, (uint32_t)res.rtp_port};
        if (cn_side) {
          r->cn_conn = res.conn_id;
          r->mgw_cn = mgw;
        } else {
          r->ran_conn = res.conn_id;
          r->mgw_ran = mgw;
          // Only the RAN side's address goes into the request, since that is where the HNB will
          // send. The CN side's address is for the MSC and goes out with the response.
          step->by_rab[rab_id] = mgw;
        }
        GW_LOG(UNIT, "connection %llx: RAB %d: the MGW's %s side %s (endpoint %s, connection %s)", (unsigned long long)id,
               rab_id, side, rab::text_of(mgw).c_str(), r->endpoint.c_str(), res.conn_id.c_str());
        // Must come before done(): with this as the last outstanding answer, the follow-up raises
        // the count from 1 to 2 and done() lowers it to 1. The other way round the step would end
        // before the follow-up had started. Once another RAB has failed, no further request is
        // begun.
        if (!step->failed) then();
        done();
      },
      r->endpoint);
}

// Adds an MDCX between the CRCX and the forwarding of the request. Its address, if the answer has
// one, replaces the one from the CRCX; without one the earlier entry in by_rab stands.
void RabAssignment::cs_mdcx_ran(uint64_t id, int rab_id, uint64_t serial, const std::shared_ptr<Pending>& step,
                                const Done& done) {
  Rab* r = rab_of(id, rab_id, serial);
  if (!r) return;
  GW_LOG(UNIT, "connection %llx: RAB %d: MDCX of the RAN side %s before the request goes on", (unsigned long long)id,
         rab_id, r->ran_conn.c_str());
  ++step->outstanding;
  mgcp_->mdcx(r->endpoint, r->call_id, r->ran_conn, "", 0,
              [this, id, rab_id, serial, step, done](const MgcpCallAgent::Result& res) {
                Rab* r = rab_of(id, rab_id, serial);
                if (!r) return done();
                if (res.kind != MgcpCallAgent::Result::OK) {
                  step->failed = true;
                  step->why = "RAB " + std::to_string(rab_id) + ": MDCX of the RAN side " +
                              (res.kind == MgcpCallAgent::Result::TIMEOUT
                                   ? std::string("timed out")
                                   : "answered " + std::to_string(res.code) + " " + res.comment);
                  return done();
                }
                // The HNB is told where the RAN side is now.
                if (!res.rtp_ip.empty()) {
                  // mgw_ran has to follow the change, because cs_response() compares the next MDCX
                  // answer with it.
                  r->mgw_ran.ip = res.rtp_ip;
                  r->mgw_ran.value = (uint32_t)res.rtp_port;
                  step->by_rab[rab_id] = r->mgw_ran;
                  GW_LOG(UNIT, "connection %llx: RAB %d: the MGW's RAN side %s after the MDCX", (unsigned long long)id,
                         rab_id, rab::text_of(r->mgw_ran).c_str());
                }
                done();
              });
}

// Completes the calls with the HNB's answer: an MDCX points the RAN side at the HNB, then a CRCX
// makes the CN side towards the MSC's end kept from the request, and the CN is given that side's
// address. Failed and released items lose their calls first, so no setup item is matched against
// them.
bool RabAssignment::cs_response(uint64_t id, Conn& c, const std::string& ranap, const rab::Response& resp) {
  if (!mgcp_) return false;
  auto step = std::make_shared<Pending>();
  auto done = [this, id, ranap, resp, step] {
    if (--step->outstanding > 0) return;
    end_step(id, false, ranap, *step, [this, &resp](uint32_t hnb_id, bool is_ps) { count_response(hnb_id, is_ps, resp); });
  };
  bool holds = false;
  for (const rab::FailedItem& f : resp.failed) {
    GW_LOG(UNIT, "connection %llx: RAB %d failed at the HNB (%s)", (unsigned long long)id, f.rab_id, f.cause.c_str());
    auto r = c.rabs.find(f.rab_id);
    if (r == c.rabs.end()) continue;
    teardown(id, false, r->second, "failed item", step, done, holds);
    c.rabs.erase(r);
  }
  for (int rab_id : resp.released) {
    auto r = c.rabs.find(rab_id);
    if (r == c.rabs.end()) continue;
    teardown(id, false, r->second, "released item", step, done, holds);
    c.rabs.erase(r);
  }
  std::vector<const rab::ModifiedItem*> todo;
  for (const rab::ModifiedItem& m : resp.setups) {
    auto r = c.rabs.find(m.rab_id);
    // An empty endpoint means that no MGW call stands behind the RAB. The test for end() must come
    // before it, as r is only then a RAB to look into.
    if (!m.has_transport || r == c.rabs.end() || r->second.endpoint.empty()) {
      GW_LOG(UNIT, "connection %llx: RAB %d: %s: item unchanged", (unsigned long long)id, m.rab_id,
             !m.has_transport ? "no transport layer address" : "no MGW connection waits for it");
    } else if (!m.transport_understood || m.transport.tei) {
      GW_LOG(UNIT, "connection %llx: RAB %d: a transport layer the gateway does not handle: item unchanged",
             (unsigned long long)id, m.rab_id);
    } else {
      todo.push_back(&m);
    }
  }
  if (todo.empty() && !holds) return false;
  // Holds back only what goes towards the CN. Requests towards the HNB still run and may delete or
  // replace a RAB meanwhile, so the callbacks below look theirs up again.
  c.up.busy = true;
  for (const rab::ModifiedItem* m : todo) {
    Rab& r = c.rabs.at(m->rab_id);
    const int rab_id = m->rab_id;
    const uint64_t serial = r.serial;
    // Copied because m points into resp, which the callbacks outlive.
    const rab::Transport hnb = m->transport;
    step->by_rab[rab_id] = rab::Transport{};
    ++step->outstanding;
    GW_LOG(UNIT, "connection %llx: RAB %d: the HNB's end %s: MDCX of the RAN side %s", (unsigned long long)id, rab_id,
           rab::text_of(hnb).c_str(), r.ran_conn.c_str());
    auto fail = [step, rab_id](const char* verb, const MgcpCallAgent::Result& res) {
      step->failed = true;
      step->why = "RAB " + std::to_string(rab_id) + ": " + verb + " " +
                  (res.kind == MgcpCallAgent::Result::TIMEOUT ? std::string("timed out")
                                                              : "answered " + std::to_string(res.code) + " " + res.comment);
    };
    mgcp_->mdcx(r.endpoint, r.call_id, r.ran_conn, hnb.ip, (int)hnb.value,
                [this, id, rab_id, serial, hnb, step, done, fail](const MgcpCallAgent::Result& res) {
                  Rab* r = rab_of(id, rab_id, serial);
                  if (!r) return done();
                  if (res.kind != MgcpCallAgent::Result::OK) {
                    fail("MDCX", res);
                    return done();
                  }
                  // The HNB was given its address with the request, so a later change on the MGW's
                  // side can only be logged here.
                  if (!res.rtp_ip.empty() && (res.rtp_ip != r->mgw_ran.ip || (uint32_t)res.rtp_port != r->mgw_ran.value))
                    GW_LOG(UNIT, "connection %llx: RAB %d: the MGW's RAN side is now %s:%d (the HNB was given %s)",
                           (unsigned long long)id, rab_id, res.rtp_ip.c_str(), res.rtp_port,
                           rab::text_of(r->mgw_ran).c_str());
                  // The CN side is also there already when crcx_cn_first_ or crcx_together_ had it
                  // made during the request.
                  if (!r->cn_conn.empty()) {
                    // A RAB that stands: its CN side is there already, and the MSC keeps it.
                    step->by_rab[rab_id] = rab::Transport{r->mgw_cn.ip, hnb.nsap, false, r->mgw_cn.value};
                    return done();
                  }
                  GW_LOG(UNIT, "connection %llx: RAB %d: CRCX of the CN side towards the MSC's %s",
                         (unsigned long long)id, rab_id, rab::text_of(r->cn_end).c_str());
                  const std::string call = r->call_id, endpoint = r->endpoint;
                  // done() has not been called at this point: the count taken for the MDCX passes
                  // on to this CRCX, whose callback gives it back. One count thus covers both
                  // requests of the RAB.
                  mgcp_->crcx(
                      r->call_id, r->cn_end.ip, (int)r->cn_end.value,
                      [this, id, rab_id, serial, hnb, call, endpoint, step, done, fail](const MgcpCallAgent::Result& res) {
                        Rab* r = rab_of(id, rab_id, serial);
                        if (!r) {
                          // The call was deleted meanwhile, perhaps before the MGW made this one.
                          if (res.kind == MgcpCallAgent::Result::OK) {
                            Rab gone;
                            gone.call_id = call;
                            gone.endpoint = endpoint;
                            delete_mgw(id, gone, "CRCX answered after the RAB has gone");
                          }
                          return done();
                        }
                        if (res.kind == MgcpCallAgent::Result::OK) r->cn_conn = res.conn_id;
                        if (res.kind != MgcpCallAgent::Result::OK || res.rtp_ip.empty()) {
                          fail("CRCX of the CN side", res);
                          return done();
                        }
                        r->mgw_cn = rab::Transport{res.rtp_ip, hnb.nsap, false, (uint32_t)res.rtp_port};
                        step->by_rab[rab_id] = r->mgw_cn;
                        GW_LOG(UNIT, "connection %llx: RAB %d: the MGW's CN side %s (connection %s)",
                               (unsigned long long)id, rab_id, rab::text_of(r->mgw_cn).c_str(), r->cn_conn.c_str());
                        done();
                      },
                      r->endpoint);
                });
  }
  // Gives back the starting count; the MDCX and CRCX still under way keep the step open.
  done();
  return true;
}

// --- PS: the UPF ----------------------------------------------------------------------------

bool RabAssignment::delete_session(uint64_t id, Rab& r, const char* why, Answered answered) {
  // A SEID of 0 stands for no session: none was established, or its deletion has been asked for
  // already.
  if (r.seid == 0 || !pfcp_) return false;
  GW_LOG(UNIT, "connection %llx: %s: PFCP session %llx deleted", (unsigned long long)id, why, (unsigned long long)r.seid);
  const uint64_t seid = r.seid;
  // Cleared before remove() is called, so that neither an immediate answer nor a second deletion
  // finds the session again.
  r.seid = 0;
  pfcp_->remove(seid, [seid, answered](bool ok, const std::string& reason) {
    GW_LOG(UNIT, "PFCP session %llx: deletion %s%s%s", (unsigned long long)seid, ok ? "answered" : "failed",
           ok ? "" : ": ", reason.c_str());
    if (answered) answered(ok);
  });
  return true;
}

// Asks the UPF for one session per setup item with a TEI, towards the SGSN's end, and gives the
// HNB the access side in its place. Unlike in CS, a RAB the CN releases normally keeps its session
// until the HNB's response reports it.
bool RabAssignment::ps_request(uint64_t id, Conn& c, const std::string& ranap, const rab::Request& req) {
  auto step = std::make_shared<Pending>();
  auto done = [this, id, ranap, req, step] {
    if (--step->outstanding > 0) return;
    end_step(id, true, ranap, *step, [this, &req](uint32_t hnb_id, bool is_ps) { count_request(hnb_id, is_ps, req); });
  };
  bool holds = false;
  for (const rab::ReleaseItem& rel : req.releases) {
    auto r = c.rabs.find(rel.rab_id);
    GW_LOG(UNIT, "connection %llx: RAB %d released by the CN (%s, %s)%s", (unsigned long long)id, rel.rab_id,
           rel.cause.c_str(), rel.normal ? "normal" : "abnormal",
           r == c.rabs.end()  ? ""
           : teardown_first_ ? ": its session goes first"
                             : ": its session goes with the HNB's answer");
    // Without the variant the RAB stays in c.rabs, where ps_response() finds it when the HNB lists
    // it as released.
    if (r == c.rabs.end() || !teardown_first_) continue;
    teardown(id, true, r->second, "release item", step, done, holds);
    c.rabs.erase(r);
  }
  // No session can be set up, yet a step that waits for a deletion still has to be opened and
  // closed so that the message goes on.
  if (!pfcp_on()) {
    if (!req.setups.empty()) GW_LOG(UNIT, "connection %llx: PFCP off: relayed unchanged", (unsigned long long)id);
    if (!holds) return false;
    c.down.busy = true;
    done();
    return true;
  }
  std::vector<const rab::SetupItem*> todo;
  for (const rab::SetupItem& s : req.setups) {
    if (s.has_transport && s.transport_understood && s.transport.tei)
      todo.push_back(&s);
    else
      GW_LOG(UNIT, "connection %llx: RAB %d: %s: item unchanged", (unsigned long long)id, s.rab_id,
             s.has_transport ? "a transport layer the gateway does not handle" : "no transport layer information");
  }
  if (todo.empty() && !holds) return false;
  c.down.busy = true;
  for (const rab::SetupItem* s : todo) {
    auto old = c.rabs.find(s->rab_id);
    // As with the MGW, the old session goes first and the new serial keeps its late answers away
    // from the new RAB.
    if (old != c.rabs.end()) delete_session(id, old->second, "set up anew");
    Rab& r = c.rabs[s->rab_id];
    r = Rab{};
    r.serial = next_rab_serial_++;
    const int rab_id = s->rab_id;
    const uint64_t serial = r.serial;
    const bool nsap = s->transport.nsap;
    step->by_rab[rab_id] = rab::Transport{};
    ++step->outstanding;
    GW_LOG(UNIT, "connection %llx: RAB %d: the SGSN's end %s: PFCP session establishment", (unsigned long long)id,
           rab_id, rab::text_of(s->transport).c_str());
    PfcpClient::Fteid sgsn;
    sgsn.teid = s->transport.value;
    sgsn.ipv4 = s->transport.ip;
    // When the UPF is not associated the callback runs before establish() returns. It therefore
    // finds the RAB by its serial and does not rely on the SEID, which is stored only after the
    // call.
    const uint64_t seid = pfcp_->establish(sgsn, [this, id, rab_id, serial, nsap, step, done](const PfcpClient::SessionResult& res) {
      Rab* r = rab_of(id, rab_id, serial);
      if (!r) {
        GW_LOG(UNIT, "connection %llx: RAB %d: session answered after the RAB has gone", (unsigned long long)id, rab_id);
        return done();
      }
      if (!res.ok) {
        step->failed = true;
        step->why = "RAB " + std::to_string(rab_id) + ": PFCP session not established: " + res.reason;
        return done();
      }
      r->upf_access = res.access;
      r->upf_core = res.core;
      // The HNB is told the access side only. The core side is kept for the response, and its
      // filled address later shows that the session has been answered.
      step->by_rab[rab_id] = rab::Transport{res.access.ipv4, nsap, true, res.access.teid};
      GW_LOG(UNIT, "connection %llx: RAB %d: the UPF's access side %s TEI 0x%08x, core side %s TEI 0x%08x",
             (unsigned long long)id, rab_id, res.access.ipv4.c_str(), res.access.teid, res.core.ipv4.c_str(),
             res.core.teid);
      done();
    });
    // An immediate failure has been reported already; a session made for a RAB that went in the
    // meantime cannot happen (the answer comes later).
    if (Rab* now = rab_of(id, rab_id, serial)) now->seid = seid;
  }
  // Gives back the starting count. When each establishment failed at once, the step ends here and
  // its RABs are erased, so c and its RABs must not be used after this.
  done();
  return true;
}

// Deletes the sessions of released and failed RABs, then tells the UPF the HNB's end of each RAB
// that was set up. The UPF's core side is known since the request, so the address for the CN is
// fixed at once; the step waits only so that the CN hears of the RAB after the UPF has accepted
// the change.
bool RabAssignment::ps_response(uint64_t id, Conn& c, const std::string& ranap, const rab::Response& resp) {
  auto step = std::make_shared<Pending>();
  auto done = [this, id, ranap, resp, step] {
    if (--step->outstanding > 0) return;
    end_step(id, false, ranap, *step, [this, &resp](uint32_t hnb_id, bool is_ps) { count_response(hnb_id, is_ps, resp); });
  };
  bool holds = false;
  for (int rab_id : resp.released) {
    auto r = c.rabs.find(rab_id);
    if (r == c.rabs.end()) continue;
    // For a PS RAB released by the CN this is normally the place where its session is deleted.
    teardown(id, true, r->second, "released item", step, done, holds);
    c.rabs.erase(r);
  }
  for (const rab::FailedItem& f : resp.failed) {
    GW_LOG(UNIT, "connection %llx: RAB %d failed at the HNB (%s)", (unsigned long long)id, f.rab_id, f.cause.c_str());
    auto r = c.rabs.find(f.rab_id);
    if (r == c.rabs.end()) continue;
    teardown(id, true, r->second, "failed item", step, done, holds);
    c.rabs.erase(r);
  }
  if (!pfcp_on() && !holds) return false;
  std::vector<const rab::ModifiedItem*> todo;
  for (const rab::ModifiedItem& m : resp.setups) {
    auto r = c.rabs.find(m.rab_id);
    // A SEID alone is not enough, since it is stored as soon as the establishment is sent. The
    // core address comes with the UPF's answer and is what the CN has to be given.
    if (m.has_transport && m.transport_understood && m.transport.tei && r != c.rabs.end() && r->second.seid != 0 &&
        !r->second.upf_core.ipv4.empty())
      todo.push_back(&m);
    else
      GW_LOG(UNIT, "connection %llx: RAB %d: no session waits for this item: unchanged", (unsigned long long)id, m.rab_id);
  }
  if (todo.empty() && !holds) return false;
  c.up.busy = true;
  for (const rab::ModifiedItem* m : todo) {
    Rab& r = c.rabs.at(m->rab_id);
    const int rab_id = m->rab_id;
    const uint64_t serial = r.serial;
    // The address form follows the HNB's item, and true marks the value as a TEI.
    step->by_rab[rab_id] = rab::Transport{r.upf_core.ipv4, m->transport.nsap, true, r.upf_core.teid};
    ++step->outstanding;
    GW_LOG(UNIT, "connection %llx: RAB %d: the HNB's end %s: PFCP session %llx modified", (unsigned long long)id, rab_id,
           rab::text_of(m->transport).c_str(), (unsigned long long)r.seid);
    PfcpClient::Fteid hnb;
    hnb.teid = m->transport.value;
    hnb.ipv4 = m->transport.ip;
    pfcp_->modify(r.seid, hnb, [this, id, rab_id, serial, step, done](bool ok, const std::string& reason) {
      // Only whether the RAB still exists matters here: a modification that fails because its
      // session was deleted meanwhile must not fail the step for the others.
      if (!rab_of(id, rab_id, serial)) return done();
      if (!ok) {
        step->failed = true;
        step->why = "RAB " + std::to_string(rab_id) + ": PFCP session not modified: " + reason;
      }
      done();
    });
  }
  // Gives back the starting count, so the response goes on when the last modification or awaited
  // deletion has been answered.
  done();
  return true;
}

}  // namespace gw
