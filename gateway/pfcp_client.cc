/*
 * Speaks PFCP to one UPF over UDP: it holds an association alive with heartbeats and runs the
 * gateway's sessions on top of it. start() opens the socket and begins the setup; from then on the
 * event loop drives the work through on_readable() and timers. Session requests pass through
 * request(), which files them by sequence number until an answer, a timeout or the loss of the
 * association ends them. A caller uses establish(), waits for its callback, then calls modify();
 * remove() may come earlier. Nothing is locked, so calls belong on the loop's thread.
 */
#include "pfcp_client.hh"

#include "log.hh"
#include "output_corruption.hh"
#include "pfcp_wire.hh"
#include "udp_endpoint.hh"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <random>

namespace gw {

namespace {

constexpr const char* UNIT = "pfcp";
constexpr const char* GAUGE = "upf.0.pfcp_associated";
constexpr int RETRANSMISSIONS = 3;  // how often an unanswered session request is sent again
// Sequence numbers of Association Setup Requests and heartbeats still worth an answer.
constexpr size_t REMEMBERED_SEQS = 64;
// The rules of a RAB's session: uplink from the HNB (access) to the SGSN (core), downlink back.
constexpr uint16_t PDR_UPLINK = 1, PDR_DOWNLINK = 2;
constexpr uint32_t FAR_UPLINK = 1, FAR_DOWNLINK = 2;
// The downlink FAR that variant.pfcp_mod_layout=create_far adds at modification.
constexpr uint32_t FAR_DOWNLINK_FORWARD = 3;
constexpr uint32_t RULE_PRECEDENCE = 255;
// Seconds from 1900 (NTP's era 0, in which TS 29.244 counts time stamps) to 1970.
constexpr uint32_t NTP_UNIX_OFFSET = 2208988800u;

using std::chrono::milliseconds;

// An interval of the configuration, at least 1 ms: 0 or less would spin the loop.
milliseconds interval(const Config& cfg, const char* key, long dflt) { return milliseconds(std::max(1L, cfg.num(key, dflt))); }

// Keeps the newest 64 numbers; the 65th pushes out the first. At the default setup retry of 250 ms
// an answer to a request up to about 16 s old still counts.
void remember(std::deque<uint32_t>& seqs, uint32_t seq) {
  seqs.push_back(seq);
  if (seqs.size() > REMEMBERED_SEQS) seqs.pop_front();
}

bool known(const std::deque<uint32_t>& seqs, uint32_t seq) {
  for (uint32_t s : seqs)
    if (s == seq) return true;
  return false;
}

std::string cause_text(const std::optional<uint8_t>& cause) {
  return cause ? "cause " + std::to_string(*cause) : std::string("no cause");
}

}  // namespace

// Callbacks handed to the loop capture the address of this object, so it must not move while they
// are registered; PfcpClient holds it by unique_ptr.
struct PfcpClient::Impl {
  // One outstanding request of the gateway's own (sessions): its octets for the repeats and what
  // to do with its answer (`answer` null: no answer, `reason` says why).
  struct Transaction {
    uint8_t response_type = 0;
    uint64_t cp_seid = 0;
    std::string octets;
    int repeats_left = RETRANSMISSIONS;
    EventLoop::TimerId retransmit_timer = 0, timeout_timer = 0;
    // The answer points at a message on the stack of on_readable(), so a callback must copy what
    // it wants to keep.
    std::function<void(const pfcp::Message* answer, const std::string& reason)> done;
  };
  // Filed under the gateway's own SEID from establish() on, until a removal, a failed
  // establishment or the loss of the association takes it out.
  struct Session {
    uint64_t up_seid = 0;
    bool established = false;
    bool remove_requested = false;  // remove() came before the establishment's answer
    DoneCb removal;
    // The F-TEIDs the gateway chose itself (variant.pfcp_own_fteid, and the core side's under
    // variant.pfcp_core_pdr_at_modification); an empty address: the UPF chooses (CHOOSE).
    Fteid own_access, own_core;
  };
  // OFF holds until start() succeeds with PFCP enabled; after that the state moves between the
  // other two and does not return to OFF.
  enum class State { OFF, SETTING_UP, ASSOCIATED };

  Gateway& gw;
  EventLoop& loop;
  bool enable;
  sockaddr_in local{}, remote{};
  bool addresses_ok;
  pfcp::NodeId node_id;
  std::string local_ipv4;  // 4 octets: the CP F-SEID's address
  milliseconds heartbeat_interval, assoc_retry, retransmit, timeout;
  long heartbeat_misses_allowed;
  uint32_t recovery_time_stamp;  // ours: when the gateway started
  // Test aids of the suite's runs (gateway/README.md): valid alternatives of a session's rules
  // (variant.*), and a fault (the FARs leave out the HNB's or the SGSN's tunnel end).
  bool own_fteid, core_pdr_at_modification;
  // Unknown values change nothing: mod_layout then falls to the plain Update FAR, and
  // no_tunnel_end acts only on "hnb" and "sgsn".
  std::string mod_layout, no_tunnel_end;
  int fd = -1;
  Tap tap;

  State state = State::OFF;
  uint32_t upf_recovery_time_stamp = 0;  // the UPF's, from its Association Setup Response
  uint32_t next_seq;
  uint64_t next_cp_seid;
  std::deque<uint32_t> setup_seqs, heartbeat_seqs;
  unsigned setup_attempts = 0;
  EventLoop::TimerId setup_timer = 0, heartbeat_timer = 0;
  bool heartbeat_awaited = false;
  long heartbeat_misses = 0;
  // Holds session requests only. Setup and heartbeat requests are tracked by number alone, since
  // each of their timer rounds sends a fresh request instead of a repeat.
  std::map<uint32_t, Transaction> pending;
  std::map<uint64_t, Session> sessions;

  // Reads the configuration but opens nothing: a bad address is only noted in addresses_ok, for
  // start() to report.
  explicit Impl(Gateway& g)
      : gw(g),
        loop(g.loop),
        enable(g.cfg.flag("pfcp.enable", true)),
        heartbeat_interval(interval(g.cfg, "pfcp.heartbeat_ms", 500)),
        assoc_retry(interval(g.cfg, "pfcp.assoc_retry_ms", 250)),
        retransmit(interval(g.cfg, "pfcp.retransmit_ms", 500)),
        timeout(interval(g.cfg, "pfcp.transaction_timeout_ms", 3000)),
        heartbeat_misses_allowed(std::max(1L, g.cfg.num("pfcp.heartbeat_misses", 3))),
        own_fteid(g.cfg.flag("variant.pfcp_own_fteid", false)),
        core_pdr_at_modification(g.cfg.flag("variant.pfcp_core_pdr_at_modification", false)),
        mod_layout(g.cfg.str("variant.pfcp_mod_layout", "")),
        no_tunnel_end(g.cfg.str("fault.pfcp_no_tunnel_end", "")) {
    const std::string local_ip = g.cfg.str("pfcp.local_ip", "127.0.0.2");
    addresses_ok = ipv4_address(local_ip, g.cfg.num("pfcp.local_port", 8805), local) &&
                   ipv4_address(g.cfg.str("pfcp.remote_ip", "127.0.0.1"), g.cfg.num("pfcp.remote_port", 8805), remote) &&
                   pfcp::ipv4_octets(local_ip, local_ipv4);
    const std::string id = g.cfg.str("pfcp.node_id", local_ip);
    std::string octets;
    node_id = pfcp::ipv4_octets(id, octets) ? pfcp::NodeId{false, octets} : pfcp::NodeId{true, id};
    // Taken once per run, because a changed value tells the peer that the gateway restarted. The
    // unsigned sum wraps modulo 2^32.
    recovery_time_stamp = static_cast<uint32_t>(std::time(nullptr)) + NTP_UNIX_OFFSET;
    std::random_device rd;
    next_seq = rd() & 0xffffff;
    next_cp_seid = (uint64_t{rd()} << 32 | rd()) >> 1;  // unique per run
    gw.model.stats.gauges[GAUGE] = 0;
  }

  // The loop's callbacks refer to this object, so the timers and the watch must go before it does.
  // Requests still pending end without their callback being called.
  ~Impl() {
    loop.cancel(setup_timer);
    loop.cancel(heartbeat_timer);
    for (auto& [seq, t] : pending) {
      loop.cancel(t.retransmit_timer);
      loop.cancel(t.timeout_timer);
    }
    if (fd >= 0) {
      loop.unwatch(fd);
      close(fd);
    }
  }

  // PFCP sequence numbers have 24 bits, so 0 follows 0xffffff. Setup, heartbeat and session
  // requests share this one counter.
  uint32_t take_seq() {
    const uint32_t s = next_seq;
    next_seq = (next_seq + 1) & 0xffffff;
    return s;
  }

  // Sends whatever datagrams apply() hands back, and the tap sees just those that sendto()
  // accepted. A failure is logged but not returned, so to the caller it looks like a request
  // without an answer.
  void send(const std::string& octets) {
    for (const std::string& m : output_corruption().apply(GatewayInterface::PFCP, octets))
      if (sendto(fd, m.data(), m.size(), 0, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) < 0)
        GW_LOG(UNIT, "sending to %s failed: %s", address_text(remote).c_str(), std::strerror(errno));
      else if (tap)
        tap(true, local, remote, m);
  }

  // A Create PDR from `from` to FAR `far`; its F-TEID `own` when the gateway chose one, else
  // CHOOSE.
  static std::string pdr_ie(uint16_t id, pfcp::Interface from, uint32_t far, const Fteid& own) {
    using namespace pfcp;
    // CHOOSE is the fallback: it stands when own is empty or its address does not parse.
    std::string fteid = fteid_value({true, 0, ""});
    std::string own_ipv4;
    if (!own.ipv4.empty() && ipv4_octets(own.ipv4, own_ipv4)) fteid = fteid_value({false, own.teid, own_ipv4});
    return ie(CREATE_PDR, ie(PDR_ID, u16(id)) + ie(PRECEDENCE, u32(RULE_PRECEDENCE)) +
                              ie(PDI, ie(SOURCE_INTERFACE, u8(from)) + ie(F_TEID, fteid)) +
                              ie(OUTER_HEADER_REMOVAL, u8(REMOVE_GTPU_UDP_IPV4)) + ie(FAR_ID, u32(far)));
  }

  std::string node_id_ie() const { return pfcp::ie(pfcp::NODE_ID, pfcp::node_id_value(node_id)); }
  std::string recovery_ie() const { return pfcp::ie(pfcp::RECOVERY_TIME_STAMP, pfcp::u32(recovery_time_stamp)); }

  // ---- the association

  void set_associated(bool yes) {
    // State and gauge change together here. Losing the association leads back to SETTING_UP, not
    // to OFF.
    state = yes ? State::ASSOCIATED : State::SETTING_UP;
    gw.model.stats.gauges[GAUGE] = yes ? 1 : 0;
  }

  // Association Setup Request now and every pfcp.assoc_retry_ms, each with its own number, until
  // one of them is accepted.
  void begin_setup() {
    loop.cancel(setup_timer);
    setup_timer = 0;
    if (state != State::SETTING_UP) return;
    const uint32_t seq = take_seq();
    remember(setup_seqs, seq);
    // The first of a series is logged, then one in 40: a UPF that never answers fills no log.
    if (setup_attempts++ % 40 == 0)
      GW_LOG(UNIT, "sending Association Setup Request %u to %s (%u so far)", seq, address_text(remote).c_str(),
             setup_attempts);
    send(pfcp::message({pfcp::ASSOCIATION_SETUP_REQUEST, std::nullopt, seq}, node_id_ie() + recovery_ie()));
    // Armed whether or not the send worked, so a UPF that is not up yet is simply asked again.
    setup_timer = loop.after(assoc_retry, [this] {
      setup_timer = 0;
      begin_setup();
    });
  }

  void on_setup_response(const pfcp::Message& m) {
    // Any remembered number will do, not just the latest, so a UPF slower than the retry interval
    // can still be accepted. Once associated, answers to the other tries end here.
    if (state != State::SETTING_UP || !known(setup_seqs, m.header.seq)) {
      GW_LOG(UNIT, "dropped Association Setup Response %u: no such request is outstanding", m.header.seq);
      return;
    }
    // A missing cause counts as a refusal too. The early returns cancel nothing: the setup timer
    // is still running and sends the next try.
    if (m.cause != pfcp::REQUEST_ACCEPTED) {
      GW_LOG(UNIT, "Association Setup Response %u refuses (%s): trying again", m.header.seq, cause_text(m.cause).c_str());
      return;
    }
    if (!m.recovery_time_stamp) {
      GW_LOG(UNIT, "dropped Association Setup Response %u: it has no Recovery Time Stamp", m.header.seq);
      return;
    }
    loop.cancel(setup_timer);
    setup_timer = 0;
    setup_seqs.clear();
    setup_attempts = 0;
    // This is the baseline for restarted(), which is why an answer without the stamp is not
    // accepted above.
    upf_recovery_time_stamp = *m.recovery_time_stamp;
    set_associated(true);
    GW_LOG(UNIT, "associated with the UPF %s (Node ID %s, recovery time stamp %u)", address_text(remote).c_str(),
           m.node_id ? (m.node_id->fqdn ? m.node_id->value : pfcp::ipv4_text(m.node_id->value)).c_str() : "-",
           upf_recovery_time_stamp);
    // lose() leaves the miss count and the awaited flag as they were, so they must start afresh or
    // old misses would count against the new association.
    heartbeat_misses = 0;
    heartbeat_awaited = false;
    heartbeat_seqs.clear();
    arm_heartbeat();
  }

  void arm_heartbeat() {
    heartbeat_timer = loop.after(heartbeat_interval, [this] {
      heartbeat_timer = 0;
      heartbeat_due();
    });
  }

  void heartbeat_due() {
    if (state != State::ASSOCIATED) return;
    // A miss counts when the previous request is still unanswered. With 500 ms and 3 allowed,
    // requests go out 500, 1000 and 1500 ms after association; if none is answered, the count is 1
    // at 1000, 2 at 1500 and 3 at 2000 ms, where the association is lost.
    if (heartbeat_awaited && ++heartbeat_misses >= heartbeat_misses_allowed) {
      lose(std::to_string(heartbeat_misses) + " heartbeats in a row unanswered");
      return;
    }
    const uint32_t seq = take_seq();
    remember(heartbeat_seqs, seq);
    heartbeat_awaited = true;
    send(pfcp::message({pfcp::HEARTBEAT_REQUEST, std::nullopt, seq}, recovery_ie()));
    arm_heartbeat();
  }

  // A Recovery Time Stamp of the UPF's other than the one it had at association: it restarted.
  bool restarted(const pfcp::Message& m) {
    // A message without the stamp says nothing about a restart and passes. When this returns true,
    // lose() has already run and the state is SETTING_UP.
    if (state != State::ASSOCIATED || !m.recovery_time_stamp || *m.recovery_time_stamp == upf_recovery_time_stamp)
      return false;
    lose("the UPF restarted (recovery time stamp " + std::to_string(*m.recovery_time_stamp) + ", was " +
         std::to_string(upf_recovery_time_stamp) + ")");
    return true;
  }

  void on_heartbeat_response(const pfcp::Message& m) {
    if (state != State::ASSOCIATED || !known(heartbeat_seqs, m.header.seq)) {
      GW_LOG(UNIT, "dropped Heartbeat Response %u: no such request is outstanding", m.header.seq);
      return;
    }
    if (restarted(m)) return;
    heartbeat_awaited = false;
    heartbeat_misses = 0;
  }

  void on_heartbeat_request(const pfcp::Message& m) {
    // Answered in any state, with the request's own number, and before restarted(), which may send
    // a setup request of its own.
    send(pfcp::message({pfcp::HEARTBEAT_RESPONSE, std::nullopt, m.header.seq}, recovery_ie()));
    restarted(m);
  }

  void on_release_request(const pfcp::Message& m) {
    GW_LOG(UNIT, "the UPF releases the association (request %u)", m.header.seq);
    send(pfcp::message({pfcp::ASSOCIATION_RELEASE_RESPONSE, std::nullopt, m.header.seq},
                       node_id_ie() + pfcp::ie(pfcp::CAUSE, pfcp::u8(pfcp::REQUEST_ACCEPTED))));
    // The response above goes out ahead of the new setup request that lose() sends. A release
    // outside an association is answered but changes nothing.
    if (state == State::ASSOCIATED) lose("the UPF released it");
  }

  // The association is gone: every session with it, and every answer still awaited. The next
  // association is asked for at once.
  void lose(const std::string& why) {
    GW_LOG(UNIT, "association with the UPF lost: %s; %zu sessions forgotten, %zu requests failed", why.c_str(),
           sessions.size(), pending.size());
    loop.cancel(heartbeat_timer);
    heartbeat_timer = 0;
    heartbeat_seqs.clear();
    set_associated(false);
    sessions.clear();
    // Set aside before any callback runs. A callback may call into the client again: it then meets
    // an empty pending map and the state SETTING_UP, in which establish() refuses, and cannot
    // disturb the loops over the failed requests.
    std::map<uint32_t, Transaction> failed;
    failed.swap(pending);
    for (auto& [seq, t] : failed) {
      loop.cancel(t.retransmit_timer);
      loop.cancel(t.timeout_timer);
    }
    begin_setup();
    for (auto& [seq, t] : failed)
      if (t.done) t.done(nullptr, "association lost: " + why);
  }

  // ---- session requests

  uint32_t request(uint8_t type, uint64_t up_seid, uint64_t cp_seid, const std::string& body,
                   std::function<void(const pfcp::Message*, const std::string&)> done) {
    const uint32_t seq = take_seq();
    // References into a std::map survive other inserts and erases, so t stays good down to the
    // send.
    Transaction& t = pending[seq];
    // A PFCP session response has its request's type plus one, as 51 answers 50.
    // on_session_response() checks the type against this, and the timeout's log subtracts the one
    // again.
    t.response_type = static_cast<uint8_t>(type + 1);
    t.cp_seid = cp_seid;
    t.octets = pfcp::message({type, up_seid, seq}, body);
    t.done = std::move(done);
    // The timers carry the number and look it up again, since an iterator would dangle once the
    // entry is erased. This timer bounds the whole exchange; repeats do not extend it.
    t.timeout_timer = loop.after(timeout, [this, seq] {
      auto it = pending.find(seq);
      if (it == pending.end()) return;
      GW_LOG(UNIT, "%s %u timed out after %lld ms", pfcp::message_name(it->second.response_type - 1), seq,
             static_cast<long long>(timeout.count()));
      // The timer has fired and its id is spent, so it is cleared before finish() cancels whatever
      // is stored.
      it->second.timeout_timer = 0;
      finish(it, nullptr, "no answer within " + std::to_string(timeout.count()) + " ms");
    });
    GW_LOG(UNIT, "sending %s %u (SEID %llx, session %llx)", pfcp::message_name(type), seq,
           static_cast<unsigned long long>(up_seid), static_cast<unsigned long long>(cp_seid));
    send(t.octets);
    arm_retransmit(seq);
    return seq;
  }

  void arm_retransmit(uint32_t seq) {
    Transaction& t = pending.at(seq);
    // The count falls as each repeat is armed. Starting from 3, the default interval gives repeats
    // at 500, 1000 and 1500 ms; the fourth call finds 0 and returns, and the request waits on for
    // its timeout at 3000 ms.
    if (t.repeats_left-- <= 0) return;
    t.retransmit_timer = loop.after(retransmit, [this, seq] {
      auto it = pending.find(seq);
      if (it == pending.end()) return;
      it->second.retransmit_timer = 0;
      GW_LOG(UNIT, "no answer to %u yet, sending it again", seq);
      // The same octets and thus the same number go out, so an answer to any of the copies
      // matches.
      send(it->second.octets);
      arm_retransmit(seq);
    });
  }

  // Ends a request that was answered or timed out; lose() ends the others itself.
  void finish(std::map<uint32_t, Transaction>::iterator it, const pfcp::Message* answer, const std::string& reason) {
    loop.cancel(it->second.retransmit_timer);
    loop.cancel(it->second.timeout_timer);
    // Moved out first, because the erase destroys the transaction and invalidates the iterator.
    auto done = std::move(it->second.done);
    pending.erase(it);
    if (done) done(answer, reason);  // last: it may start the next request
  }

  void on_session_response(const pfcp::Message& m) {
    auto it = pending.find(m.header.seq);
    // The first matching answer removes the entry, so a second answer, caused by a repeat, is
    // dropped here. An answer of the wrong type leaves the request waiting.
    if (it == pending.end() || it->second.response_type != m.header.type) {
      GW_LOG(UNIT, "dropped %s %u: no such request is outstanding", pfcp::message_name(m.header.type), m.header.seq);
      return;
    }
    // The answer names the gateway's SEID of the session, or 0 when the UPF does not know it.
    if (*m.header.seid != it->second.cp_seid && *m.header.seid != 0) {
      GW_LOG(UNIT, "dropped %s %u: SEID %llx is not the session's %llx", pfcp::message_name(m.header.type),
             m.header.seq, static_cast<unsigned long long>(*m.header.seid),
             static_cast<unsigned long long>(it->second.cp_seid));
      return;
    }
    GW_LOG(UNIT, "%s %u: %s", pfcp::message_name(m.header.type), m.header.seq, cause_text(m.cause).c_str());
    finish(it, &m, "");
  }

  // ---- the socket

  void on_readable() {
    // Drains the socket until recvfrom() fails, which relies on a non-blocking fd; a blocking one
    // would stall the event loop. An empty datagram returns 0 and does not end the loop.
    for (;;) {
      char buf[65536];
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) return;
      const std::string octets(buf, static_cast<size_t>(n));
      // Both sides are in network byte order and compare as they are. The port must match too, so
      // a UPF that sends from a port other than the configured one is not heard.
      if (from.sin_addr.s_addr != remote.sin_addr.s_addr || from.sin_port != remote.sin_port) {
        GW_LOG(UNIT, "dropped a datagram from %s, which is not the UPF: %s", address_text(from).c_str(),
               Log::hex(octets.data(), octets.size(), 32).c_str());
        continue;
      }
      // Placed ahead of decoding, so the tap also gets datagrams from the UPF that then fail to
      // decode.
      if (tap) tap(false, local, from, octets);
      pfcp::Message m;
      std::string error;
      if (!pfcp::read_message(octets, m, error)) {
        GW_LOG(UNIT, "dropped a datagram that does not decode (%s): %s", error.c_str(),
               Log::hex(octets.data(), octets.size()).c_str());
        continue;
      }
      dispatch(m);
    }
  }

  void dispatch(const pfcp::Message& m) {
    switch (m.header.type) {
      case pfcp::HEARTBEAT_REQUEST: return on_heartbeat_request(m);
      case pfcp::HEARTBEAT_RESPONSE: return on_heartbeat_response(m);
      case pfcp::ASSOCIATION_SETUP_RESPONSE: return on_setup_response(m);
      case pfcp::ASSOCIATION_RELEASE_REQUEST: return on_release_request(m);
      case pfcp::SESSION_ESTABLISHMENT_RESPONSE:
      case pfcp::SESSION_MODIFICATION_RESPONSE:
      case pfcp::SESSION_DELETION_RESPONSE: return on_session_response(m);
      default:
        GW_LOG(UNIT, "dropped %s (type %u) %u: the gateway does not take it", pfcp::message_name(m.header.type),
               m.header.type, m.header.seq);
    }
  }

  // ---- what a session's answers mean

  void establish_answered(uint64_t cp_seid, const pfcp::Message* m, const std::string& why, const SessionCb& cb) {
    // First the answer is read into r, then the session table and the UPF are brought in line with
    // it. up_seid stays 0 unless the UPF accepted and named its session, and so tells further down
    // whether there is something to delete there.
    SessionResult r;
    r.reason = why;
    uint64_t up_seid = 0;
    if (m) {
      if (m->cause != pfcp::REQUEST_ACCEPTED) {
        r.reason = "the UPF refused the session (" + cause_text(m->cause) + ")";
      } else if (!m->fseid) {
        r.reason = "the UPF accepted the session without its F-SEID";
      } else {
        up_seid = m->fseid->seid;
        bool access = false, core = false;
        // The sides whose F-TEID the gateway chose stand as chosen; the UPF's Created PDRs give
        // the others.
        auto known = sessions.find(cp_seid);
        if (known != sessions.end() && !known->second.own_access.ipv4.empty()) {
          r.access = known->second.own_access;
          access = true;
        }
        if (known != sessions.end() && !known->second.own_core.ipv4.empty()) {
          r.core = known->second.own_core;
          core = true;
        }
        for (const pfcp::CreatedPdr& c : m->created_pdrs) {
          // An F-TEID that still says CHOOSE or has no IPv4 address is no usable tunnel end, so
          // its side stays missing.
          if (!c.local_fteid || c.local_fteid->choose || c.local_fteid->ipv4.empty()) continue;
          if (c.pdr_id != PDR_UPLINK && c.pdr_id != PDR_DOWNLINK) continue;
          // The reference picks the flag of the PDR's side. A side already filled, by the
          // gateway's own choice or by an earlier Created PDR, keeps its value.
          bool& have = c.pdr_id == PDR_UPLINK ? access : core;
          if (have) continue;
          Fteid& f = c.pdr_id == PDR_UPLINK ? r.access : r.core;
          f.teid = c.local_fteid->teid;
          f.ipv4 = pfcp::ipv4_text(c.local_fteid->ipv4);
          have = true;
        }
        r.ok = access && core;
        if (!r.ok) r.reason = "the UPF's answer lacks the IPv4 F-TEID of its access or core side";
      }
    }
    auto it = sessions.find(cp_seid);
    // Moved out so that the entry can be replaced or erased while the removal callback it held
    // stays at hand.
    Session s = it != sessions.end() ? std::move(it->second) : Session{};
    if (r.ok && !s.remove_requested && it != sessions.end()) {
      // Stored before cb runs, so cb can call modify() or remove() on the session straight away.
      it->second = Session{up_seid, true, false, nullptr, s.own_access, s.own_core};
      GW_LOG(UNIT, "session %llx established: UPF SEID %llx, access %s TEID %08x, core %s TEID %08x",
             static_cast<unsigned long long>(cp_seid), static_cast<unsigned long long>(up_seid), r.access.ipv4.c_str(),
             r.access.teid, r.core.ipv4.c_str(), r.core.teid);
      cb(r);
      return;
    }
    if (it != sessions.end()) sessions.erase(it);
    if (r.ok) {
      // The UPF accepted, but the caller has asked for removal meanwhile: the result becomes a
      // failure, while up_seid stays set and leads to the deletion below.
      r = SessionResult{};
      r.reason = "removed before its establishment was answered";
    }
    GW_LOG(UNIT, "session %llx not established: %s", static_cast<unsigned long long>(cp_seid), r.reason.c_str());
    // What the UPF holds of it goes: at once for an accepted session of no use, else for the
    // removal asked for meanwhile.
    if (up_seid && state == State::ASSOCIATED)
      delete_at_upf(cp_seid, up_seid, s.remove_requested ? std::move(s.removal) : DoneCb{});
    else if (s.removal)
      s.removal(true, "the session was never established");
    cb(r);
  }

  // The local entry is gone by now; cp_seid serves only for the log and to check the answer's
  // SEID. cb is empty when nobody asked for the removal.
  void delete_at_upf(uint64_t cp_seid, uint64_t up_seid, DoneCb cb) {
    request(pfcp::SESSION_DELETION_REQUEST, up_seid, cp_seid, "",
            [cb](const pfcp::Message* m, const std::string& why) {
              const bool ok = m && m->cause == pfcp::REQUEST_ACCEPTED;
              if (cb) cb(ok, ok ? "" : m ? "the UPF refused the deletion (" + cause_text(m->cause) + ")" : why);
            });
  }
};

PfcpClient::PfcpClient(Gateway& gw) : impl_(std::make_unique<Impl>(gw)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PfcpClient::~PfcpClient() = default;

bool PfcpClient::enabled() const { return impl_->enable; }
bool PfcpClient::associated() const { return impl_->state == Impl::State::ASSOCIATED; }
const sockaddr_in& PfcpClient::local_address() const { return impl_->local; }
void PfcpClient::set_tap(Tap tap) { impl_->tap = std::move(tap); }

// PFCP switched off counts as success: no socket is opened, the state stays OFF and establish()
// refuses.
bool PfcpClient::start(std::string& error) {
  Impl& d = *impl_;
  if (!d.enable) {
    GW_LOG(UNIT, "PFCP is off (pfcp.enable = 0)");
    return true;
  }
  if (!d.addresses_ok || d.remote.sin_addr.s_addr == 0) {
    error = "pfcp: bad local or remote address in the configuration";
    return false;
  }
  d.fd = bound_udp_socket(d.local, UNIT, error);
  if (d.fd < 0) return false;
  d.loop.watch(d.fd, POLLIN, [&d](short) { d.on_readable(); });
  GW_LOG(UNIT, "CP function on %s, UPF at %s, recovery time stamp %u", address_text(d.local).c_str(),
         address_text(d.remote).c_str(), d.recovery_time_stamp);
  if (d.own_fteid) GW_LOG(UNIT, "test aid variant.pfcp_own_fteid on: the gateway chooses the sessions' F-TEIDs itself");
  if (d.core_pdr_at_modification)
    GW_LOG(UNIT, "test aid variant.pfcp_core_pdr_at_modification on: the downlink PDR and FAR come with the modification");
  if (!d.mod_layout.empty())
    GW_LOG(UNIT, "test aid variant.pfcp_mod_layout on: the modification is laid out as %s", d.mod_layout.c_str());
  if (!d.no_tunnel_end.empty())
    GW_LOG(UNIT, "test aid fault.pfcp_no_tunnel_end on: no FAR names the %s's GTP-U end", d.no_tunnel_end.c_str());
  // Must come before begin_setup(), which sends nothing in any other state.
  d.state = Impl::State::SETTING_UP;
  d.begin_setup();
  return true;
}

// A refusal calls cb before this returns 0. Otherwise the SEID is returned first and cb comes
// later from the loop, so a caller must cope with both orders.
uint64_t PfcpClient::establish(const Fteid& cn_side, SessionCb cb) {
  Impl& d = *impl_;
  std::string cn_ipv4;
  SessionResult refused;
  if (!associated())
    refused.reason = "not associated with the UPF";
  else if (!pfcp::ipv4_octets(cn_side.ipv4, cn_ipv4))
    refused.reason = "the CN side's address \"" + cn_side.ipv4 + "\" is no IPv4 address";
  if (!refused.reason.empty()) {
    GW_LOG(UNIT, "no session: %s", refused.reason.c_str());
    cb(refused);
    return 0;
  }
  uint64_t cp_seid;
  // Steps past 0, the return value for a refusal, and past SEIDs still in use.
  do cp_seid = ++d.next_cp_seid;
  while (cp_seid == 0 || d.sessions.count(cp_seid));
  Impl::Session& session = d.sessions[cp_seid] = Impl::Session{};
  // F-TEIDs of the gateway's own: at the UPF's address, two TEIDs per session from its SEID.
  const uint32_t own_teid = (static_cast<uint32_t>(cp_seid) & 0x3fffffff) << 1 | 0x80000000u;
  const std::string upf_ip = pfcp::ipv4_text(std::string(reinterpret_cast<const char*>(&d.remote.sin_addr.s_addr), 4));
  if (d.own_fteid) session.own_access = Fteid{own_teid, upf_ip};
  // Bit 0 tells the two sides apart and the top bit is always set: SEID 5 gives access TEID
  // 0x8000000a and core TEID 0x8000000b.
  if (d.own_fteid || d.core_pdr_at_modification) session.own_core = Fteid{own_teid | 1, upf_ip};

  using namespace pfcp;
  // Uplink goes on to the SGSN; downlink waits (buffered) for the HNB's tunnel end, which
  // modify() brings. Under variant.pfcp_core_pdr_at_modification the downlink rules come only
  // then.
  std::string to_sgsn = ie(DESTINATION_INTERFACE, u8(CORE));
  if (d.no_tunnel_end != "sgsn") to_sgsn += ie(OUTER_HEADER_CREATION, outer_header_creation_value(cn_side.teid, cn_ipv4));
  std::string body = d.node_id_ie() + ie(F_SEID, fseid_value({cp_seid, d.local_ipv4})) +
                     d.pdr_ie(PDR_UPLINK, ACCESS, FAR_UPLINK, session.own_access);
  if (!d.core_pdr_at_modification) body += d.pdr_ie(PDR_DOWNLINK, CORE, FAR_DOWNLINK, session.own_core);
  body += ie(CREATE_FAR, ie(FAR_ID, u32(FAR_UPLINK)) + ie(APPLY_ACTION, u8(FORW)) + ie(FORWARDING_PARAMETERS, to_sgsn));
  if (!d.core_pdr_at_modification) body += ie(CREATE_FAR, ie(FAR_ID, u32(FAR_DOWNLINK)) + ie(APPLY_ACTION, u8(BUFF)));
  // The header SEID is 0 because the UPF has not assigned its own yet; the answer brings it.
  d.request(SESSION_ESTABLISHMENT_REQUEST, 0, cp_seid, body,
            [&d, cp_seid, cb](const Message* m, const std::string& why) { d.establish_answered(cp_seid, m, why, cb); });
  return cp_seid;
}

// Usable only between a successful establishment and remove(). A refusal reaches cb before this
// returns. The local entry is not changed, whatever the UPF answers.
void PfcpClient::modify(uint64_t cp_seid, const Fteid& ran_side, DoneCb cb) {
  Impl& d = *impl_;
  auto it = d.sessions.find(cp_seid);
  std::string ran_ipv4, refused;
  if (it == d.sessions.end() || it->second.remove_requested)
    refused = "no such session";
  else if (!it->second.established)
    refused = "the session is not established yet";
  else if (!pfcp::ipv4_octets(ran_side.ipv4, ran_ipv4))
    refused = "the RAN side's address \"" + ran_side.ipv4 + "\" is no IPv4 address";
  if (!refused.empty()) {
    GW_LOG(UNIT, "session %llx not modified: %s", static_cast<unsigned long long>(cp_seid), refused.c_str());
    cb(false, refused);
    return;
  }
  using namespace pfcp;
  std::string to_hnb = ie(DESTINATION_INTERFACE, u8(ACCESS));
  if (d.no_tunnel_end != "hnb") to_hnb += ie(OUTER_HEADER_CREATION, outer_header_creation_value(ran_side.teid, ran_ipv4));
  const std::string forward = ie(APPLY_ACTION, u8(FORW));
  std::string body;
  // Tested first, so it overrides mod_layout: the establishment sent no downlink rules, and an
  // update would have nothing to refer to.
  if (d.core_pdr_at_modification) {
    // The downlink rules are new: their PDR and its FAR, forwarding at once.
    body = d.pdr_ie(PDR_DOWNLINK, CORE, FAR_DOWNLINK, it->second.own_core) +
           ie(CREATE_FAR, ie(FAR_ID, u32(FAR_DOWNLINK)) + forward + ie(FORWARDING_PARAMETERS, to_hnb));
  } else if (d.mod_layout == "several_update_far") {
    // The downlink FAR forwards to the HNB; the uplink one is restated without parameters (it
    // keeps forwarding to the SGSN).
    body = ie(UPDATE_FAR, ie(FAR_ID, u32(FAR_DOWNLINK)) + forward + ie(UPDATE_FORWARDING_PARAMETERS, to_hnb)) +
           ie(UPDATE_FAR, ie(FAR_ID, u32(FAR_UPLINK)) + forward);
  } else if (d.mod_layout == "create_far") {
    // A new FAR towards the HNB, and the downlink PDR moved onto it; the buffering FAR stays.
    body = ie(CREATE_FAR, ie(FAR_ID, u32(FAR_DOWNLINK_FORWARD)) + forward + ie(FORWARDING_PARAMETERS, to_hnb)) +
           ie(UPDATE_PDR, ie(PDR_ID, u16(PDR_DOWNLINK)) + ie(FAR_ID, u32(FAR_DOWNLINK_FORWARD)));
  } else {
    // The default layout turns the buffering downlink FAR into a forwarding one in place, so the
    // downlink PDR needs no change.
    body = ie(UPDATE_FAR, ie(FAR_ID, u32(FAR_DOWNLINK)) + forward + ie(UPDATE_FORWARDING_PARAMETERS, to_hnb));
  }
  d.request(SESSION_MODIFICATION_REQUEST, it->second.up_seid, cp_seid, body,
            [cb](const Message* m, const std::string& why) {
              // m is null after a timeout or a lost association, and why then holds the reason.
              const bool ok = m && m->cause == REQUEST_ACCEPTED;
              cb(ok, ok ? "" : m ? "the UPF refused the modification (" + cause_text(m->cause) + ")" : why);
            });
}

void PfcpClient::remove(uint64_t cp_seid, DoneCb cb) {
  Impl& d = *impl_;
  auto it = d.sessions.find(cp_seid);
  // A second remove() while the first still waits is refused like an unknown SEID, so it cannot
  // replace the first one's callback.
  if (it == d.sessions.end() || it->second.remove_requested) {
    GW_LOG(UNIT, "session %llx not removed: no such session", static_cast<unsigned long long>(cp_seid));
    cb(false, "no such session");
    return;
  }
  if (!it->second.established) {  // its establishment's answer decides (establish_answered)
    // Until the UPF's SEID is known no deletion can be addressed to it, so the wish is parked in
    // the session. The flag also makes modify() refuse from now on.
    it->second.remove_requested = true;
    it->second.removal = std::move(cb);
    return;
  }
  // Copied before the erase invalidates the iterator. The entry goes without waiting for the UPF,
  // so a failed deletion is reported to cb but does not bring the session back.
  const uint64_t up_seid = it->second.up_seid;
  d.sessions.erase(it);
  d.delete_at_upf(cp_seid, up_seid, std::move(cb));
}

}  // namespace gw
