/*
 * Gathers StatsD metrics from UDP datagrams in one component and answers other components'
 * questions about them over a procedure port. main_ is a single loop: a turn takes one event,
 * which updates the metric map, queues a call or just wakes the loop, and then goes through the
 * queue and answers what is due. A running number of datagrams tells the reports that came after a
 * call from those before it. The client functions run in the asking component, send one call and
 * block until its reply or a time-out. The map and the queue belong to the checker's component and
 * are emptied when init_comp_type sets it up.
 */
#include "StatsD_Checker.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/start_function.hh"
#include "kit/text.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace StatsD__Checker {

using kit::cs;
using kit::str;

using namespace IPL4asp__PortType;

static const char module_name[] = "StatsD_Checker";
static const unsigned char module_checksum[] = {0x53, 0x74, 0x61, 0x74, 0x73, 0x44, 0x5f, 0x43,
                                                0x68, 0x65, 0x63, 0x6b, 0x65, 0x72, 0x00, 0x01};

FLOAT mp__statsd__report__interval;
// In seconds. It has to be longer than the checker's own longest wait, the larger of the report
// interval and the expectations' time-out; otherwise a client gives up on a call that is still
// properly queued.
FLOAT mp__statsd__call__timeout;

IPL4asp__PT StatsD__Checker__CT_component_STATSD("STATSD");
STATSD__PROC__PT StatsD__Checker__CT_component_STATSD__PROC("STATSD_PROC");
// Carries the same port name as the checker's own end; the component type decides in
// init_comp_type which of the two objects is activated.
STATSD__PROC__PT StatsD__ConnHdlr_component_STATSD__PROC("STATSD_PROC");

namespace {

void log_user(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, text.c_str()); }

using Clock = std::chrono::steady_clock;

// What the checker knows of one metric.
struct Metric {
  std::string mtype;
  // Separates a gauge that was reported as 0 from one that has no value yet, as both hold 0 in the
  // next field.
  bool have_gauge = false;
  long long gauge = 0;
  // Two sums of the same reports, because they restart at different moments: a reset clears both,
  // a snapshot only the second. With reports of 3 and 4 and a snapshot between them, they end as 7
  // and 4.
  long long since_reset = 0, since_snapshot = 0;  // a counter's growth
  unsigned long long seen = 0;                      // the datagram that last reported it (0: none)
  // The last line under its name that the checker dropped since its last sound report, and why:
  // an expectation the metric then misses says so, since the value it shows is not what the
  // gateway last sent.
  std::string dropped;
};

// A client's call that waits for reports: an expectation, a snapshot, or a reset that first
// takes in what the gateway still reports of the time before it was asked.
enum class Call { EXPECT, SNAPSHOT, RESET };
// main_ fills this by position, so the order of the fields matters. An expectation uses expects
// and wait_converge, a snapshot uses keys and since_last, and a reset needs none of these four,
// only its caller and deadline.
struct Pending {
  Call kind;
  component caller;
  StatsDExpects expects;
  bool wait_converge = false;
  StatsDMetricKeys keys;
  bool since_last = true;
  // Compared with a metric's seen: with start 7, a metric last seen in datagram 7 is old and one
  // seen in datagram 8 is fresh.
  unsigned long long start;  // the datagrams received before the call
  Clock::time_point deadline;
};

// An entry may exist without a sound report, since a dropped line creates one too; seen, not
// presence in the map, tells whether the metric was reported.
std::map<std::string, Metric> metrics;
unsigned long long datagrams = 0;
std::vector<Pending> pending;
// In seconds; main_ replaces it with its argument before the first call is taken.
double expect_timeout = 2.0;

// A counter nobody has reported counts as no growth, so a range that includes 0 can be met by it,
// unlike a gauge without a value. It reads the sum since the reset, so snapshots do not disturb
// expectations.
long long counter_value(const Metric* m) { return m == nullptr ? 0 : m->since_reset; }

// An expectation's judgement: decided (true) with success and reason, or not yet.
bool judge(const Pending& p, bool final, bool& success, std::string& reason) {
  // Stays true only while every metric so far was reported after the call. An empty list of
  // expectations leaves it true and the reason empty, which is an immediate success.
  bool fresh = true;
  reason.clear();
  for (int i = 0; i < p.expects.size_of(); ++i) {
    const StatsDExpect& e = p.expects[i];
    // Looked up with find and not with [], so that asking about an unknown metric does not add it
    // to the map.
    auto it = metrics.find(str(e.name()));
    const Metric* m = it == metrics.end() ? nullptr : &it->second;
    fresh = fresh && m != nullptr && m->seen > p.start;
    // Any type other than "c" is judged as a gauge.
    const bool gauge = str(e.mtype()) != "c";
    bool have = true;
    long long v = 0;
    if (gauge) {
      have = m != nullptr && m->have_gauge;
      v = have ? m->gauge : 0;
    } else {
      v = counter_value(m);
    }
    // Both bounds are inclusive. The loop goes on after a mismatch, so that the reason names every
    // metric that is out of range and not just the first.
    if (have && v >= (long long)e.min().get_long_long_val() && v <= (long long)e.max().get_long_long_val()) continue;
    if (!reason.empty()) reason += "; ";
    reason += "metric " + str(e.name()) + " (" + str(e.mtype()) + ") is " + (have ? std::to_string(v) : "not reported") +
              ", expected " + std::to_string(e.min().get_long_long_val()) + ".." +
              std::to_string(e.max().get_long_long_val());
    if (m != nullptr && !m->dropped.empty()) reason += " (" + m->dropped + ")";
  }
  success = reason.empty();
  // At the deadline the values held decide as they stand, even where no fresh report came in.
  if (final) return true;
  // Without wait_converge the first complete set of fresh reports settles it, good or bad. With
  // it, a fresh mismatch keeps waiting: a gauge expected in 5..5 that reports 3 and then 5
  // succeeds at the second report, or fails at the deadline if it stays at 3.
  return p.wait_converge ? (fresh && success) : fresh;
}

// A snapshot: ready once every key has been reported, or at its deadline.
bool snapshot_ready(const Pending& p) {
  // Any earlier report will do here, not only one after the call, so a snapshot of known metrics,
  // or one without keys, is answered in the turn it arrives.
  for (int i = 0; i < p.keys.size_of(); ++i) {
    auto it = metrics.find(str(p.keys[i].name()));
    if (it == metrics.end() || it->second.seen == 0) return false;
  }
  return true;
}

// Has a side effect: reading a counter starts its next snapshot period. It must therefore run once
// per call, when the reply is being built.
StatsDMetrics take_snapshot(const Pending& p) {
  StatsDMetrics out(NULL_VALUE);
  for (int i = 0; i < p.keys.size_of(); ++i) {
    const StatsDMetricKey& k = p.keys[i];
    StatsDMetric m(k.name(), k.mtype(), OMIT_VALUE);
    auto it = metrics.find(str(k.name()));
    if (it != metrics.end() && it->second.seen != 0) {
      Metric& known = it->second;
      INTEGER v;
      // The type in the key, not the one last reported, chooses which value is read. A key that
      // asks for a gauge where only counter lines came finds no gauge value and leaves v unbound.
      if (str(k.mtype()) == "c") {
        v.set_long_long_val(p.since_last ? known.since_snapshot : known.since_reset);
        // Cleared even when the caller asked for the growth since the reset. If one snapshot names
        // a counter twice with since_last, the first entry gets the growth and the second 0.
        known.since_snapshot = 0;
      } else if (known.have_gauge) {
        v.set_long_long_val(known.gauge);
      }
      // An unbound v means there is nothing to report, and the value stays omitted.
      if (v.is_bound()) m.val() = v;
    }
    // One entry per key in the keys' order, reported or not, so a caller can match them by index.
    out[i] = m;
  }
  return out;
}

// A line the checker cannot take is logged and dropped, the rest of the datagram taken: StatsD
// is lossy by design and one datagram carries many metrics, so a bad line must neither lose the
// others nor end a test that does not look at it. Where the line names a metric, the metric
// remembers it, and an expectation that the metric then misses names it in its reason.
void drop_line(const std::string& line, const std::string& name, const std::string& why) {
  const std::string text = "its report \"" + line.substr(0, 200) + "\" was dropped: " + why;
  TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED,
                       ("StatsD: dropped a line: \"" + line.substr(0, 200) + "\": " + why).c_str());
  // May create the entry, with seen still 0. An expectation on a gauge known only from bad lines
  // can then say "not reported" and add why.
  if (!name.empty()) metrics[name].dropped = text;
}

void take_datagram(const std::string& text) {
  // Raised before the lines are read, so the first datagram is number 1 and 0 stays free to mean
  // never reported.
  ++datagrams;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Line l;
    if (!parse_line(line, l)) {
      // The name is empty if the line broke off before one could be told; drop_line then only logs
      // it.
      drop_line(line, l.name, "not <name>:<value>|<type> with a value of at most 2^53");
      continue;
    }
    Metric& m = metrics[l.name];
    // Rounds to the nearest whole number, halves away from zero: 2.5 is kept as 3.
    const long long v = (long long)std::llround(l.value);
    if (l.mtype == "g") {
      long long sum = v;
      // A signed gauge value is a change to the one held, which starts at 0: 10 followed by "-3"
      // gives 7, while a plain "3" replaces the 10.
      if (l.relative && __builtin_add_overflow(m.gauge, v, &sum)) {
        drop_line(line, l.name, "the gauge's change takes it beyond 64 bits");
        continue;
      }
      m.gauge = sum;
      m.have_gauge = true;
    } else if (l.mtype == "c") {
      long long since_reset = 0, since_snapshot = 0;
      // Both sums are worked out aside and stored only if both fit, so a dropped line changes
      // neither.
      if (__builtin_add_overflow(m.since_reset, v, &since_reset) ||
          __builtin_add_overflow(m.since_snapshot, v, &since_snapshot)) {
        drop_line(line, l.name, "the counter's growth goes beyond 64 bits");
        continue;
      }
      m.since_reset = since_reset;
      m.since_snapshot = since_snapshot;
    }
    // Reached only by lines that were accepted. A type other than "g" and "c" gets here as well:
    // the metric counts as reported, but no value is kept for it.
    m.mtype = l.mtype;
    m.seen = datagrams;
    m.dropped.clear();
  }
}

}  // namespace

bool parse_line(const std::string& line, Line& out) {
  // Takes the last colon before the first bar, so a name may itself contain colons: "a:b:3|c" is
  // the name "a:b" with the value 3.
  const size_t colon = line.rfind(':', line.find('|'));
  const size_t bar = line.find('|');
  if (colon == std::string::npos || bar == std::string::npos || colon == 0 || bar < colon) return false;
  // Set before the value is checked, because take_datagram uses the name of a rejected line to
  // note the drop at its metric.
  out.name = line.substr(0, colon);
  const std::string value = line.substr(colon + 1, bar - colon - 1);
  const size_t bar2 = line.find('|', bar + 1);
  // The type ends at the second bar or at the end of the line: "x:3|c|@0.1" has the type "c".
  out.mtype = line.substr(bar + 1, bar2 == std::string::npos ? std::string::npos : bar2 - bar - 1);
  if (value.empty() || out.mtype.empty()) return false;
  char* end = nullptr;
  out.value = strtod(value.c_str(), &end);
  // A value beyond what a count or gauge is kept in (2^53, where doubles stop being whole
  // numbers) is no metric: its rounding would be undefined, its sums would overflow.
  if (*end != '\0' || !std::isfinite(out.value) || std::fabs(out.value) > 9007199254740992.0) return false;
  out.relative = out.mtype == "g" && (value[0] == '+' || value[0] == '-');
  if (bar2 != std::string::npos && line.compare(bar2, 2, "|@") == 0) {  // a sample rate scales a counter
    // Only a rate directly after the type is looked at. "x:3|c|@0.1" counts as 30; a rate that is
    // not a number reads as 0 and, like any other outside the range above 0 up to 1, leaves the
    // value as sent.
    const double rate = strtod(line.c_str() + bar2 + 2, nullptr);
    if (out.mtype == "c" && rate > 0 && rate <= 1) out.value /= rate;
  }
  return true;
}

// --- The checker ---------------------------------------------------------------------------------

void main_(const CHARSTRING& statsd_addr, const INTEGER& statsd_port, const FLOAT& timeout) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  IPL4asp__PT& STATSD = StatsD__Checker__CT_component_STATSD;
  STATSD__PROC__PT& PROC = StatsD__Checker__CT_component_STATSD__PROC;
  expect_timeout = (double)timeout;
  Map_Params params(0);
  TTCN_Runtime::map_port(self, STATSD.get_name(), SYSTEM_COMPREF, "STATSD", params);
  ProtoTuple udp;
  udp.udp() = NULL_VALUE;
  const Result res = f__IPL4__listen(STATSD, statsd_addr, statsd_port, udp);
  if (!res.connId().ispresent())
    Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL,
                               cs("StatsD: cannot listen on " + str(statsd_addr) + ":" +
                                  std::to_string((int)statsd_port)));
  log_user("StatsD: listening on " + str(statsd_addr) + ":" + std::to_string((int)statsd_port));
  const ASP__RecvFrom_template any_datagram(ANY_VALUE);
  const STATSD__reset::templ reset;
  const STATSD__expect::templ expect;
  const STATSD__snapshot::templ snapshot;
  // One timer serves all queued calls. Its expiry carries no information of its own; it only wakes
  // the loop so that deadlines are looked at.
  TIMER T("T_pending");
  for (;;) {
    ASP__RecvFrom datagram;
    COMPONENT vc;
    StatsDExpects expects;
    StatsDMetricKeys keys;
    BOOLEAN flag;
    // The result is the position of the alternative taken, which the cases below rely on:
    // reordering the list means renumbering them. The second alternative removes any other message
    // from the port, which would otherwise stay at the head of its queue and hold up the datagrams
    // behind it.
    const size_t taken = kit::alt(
        "StatsD_Checker, the loop of main",
        {[&] { return STATSD.receive(any_datagram, &datagram); },
         [&] { return STATSD.receive(); },
         [&] { return PROC.getcall(reset, any_compref, STATSD__reset::call_redirect(), &vc); },
         [&] { return PROC.getcall(expect, any_compref, STATSD__expect::call_redirect(&expects, &flag), &vc); },
         [&] { return PROC.getcall(snapshot, any_compref, STATSD__snapshot::call_redirect(&keys, &flag), &vc); },
         [&] { return T.timeout(); },
         [&] { return PROC.getreply(any_compref, &vc); }});
    // One reading serves the whole turn, both for the deadline of a new call and for judging those
    // already queued.
    const Clock::time_point now = Clock::now();
    switch (taken) {
    case 0: {
      const OCTETSTRING& os = datagram.msg();
      // The length is passed explicitly, since octets received from the network have no
      // terminating zero.
      take_datagram(std::string((const char*)(const unsigned char*)os, os.lengthof()));
      break;
    }
    case 2: {
      // The gateway reports a counter's growth up to one interval after it happened: a report
      // arriving just after the call may still count what came before it (the previous test
      // case's, under the same per-HNB names). The counters are reset once that report is in.
      Pending p{Call::RESET, (component)vc, StatsDExpects(NULL_VALUE), false, StatsDMetricKeys(NULL_VALUE), true,
                datagrams, now + std::chrono::milliseconds((long)((double)mp__statsd__report__interval * 1000))};
      pending.push_back(p);
      break;
    }
    case 3: {
      // The datagram number is taken at the moment the call is handled, so only datagrams handled
      // in later turns count as fresh. The time-out is cut to whole milliseconds: 2.0 becomes
      // 2000.
      Pending p{Call::EXPECT, (component)vc, expects, (bool)flag, StatsDMetricKeys(NULL_VALUE), true, datagrams,
                now + std::chrono::milliseconds((long)(expect_timeout * 1000))};
      pending.push_back(p);
      break;
    }
    case 4: {
      Pending p{Call::SNAPSHOT, (component)vc, StatsDExpects(NULL_VALUE), false, keys, (bool)flag, datagrams,
                now + std::chrono::milliseconds((long)((double)mp__statsd__report__interval * 1000))};
      pending.push_back(p);
      break;
    }
    case 6:
      TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED, "StatsD: dropped a stray reply on STATSD_PROC");
      break;
    default:
      break;
    }
    // Answer every call that can be answered now; the timer waits for the nearest deadline.
    for (size_t i = 0; i < pending.size();) {
      // A reference into the vector, valid only until the erase at the end of the pass; the reply
      // to p.caller has to go out before that.
      const Pending& p = pending[i];
      const bool final = now >= p.deadline;
      if (p.kind == Call::RESET) {
        if (!final) {
          ++i;
          continue;
        }
        // Covers the counters of all clients, not only the caller's. Gauges and the seen numbers
        // stay. A datagram handled in this same turn was added before this point and is cleared
        // with the rest.
        for (auto& [name, m] : metrics) m.since_reset = m.since_snapshot = 0;
        log_user("StatsD: counters reset by " + std::to_string((int)p.caller));
        STATSD__reset::templ r;
        r.out<0>() = TRUE;
        PROC.reply(r, p.caller);
      } else if (p.kind == Call::EXPECT) {
        bool success = false;
        std::string reason;
        if (!judge(p, final, success, reason)) {
          ++i;
          continue;
        }
        STATSD__expect::templ r;
        r.out<0>() = success;
        r.out<1>() = cs(reason);
        PROC.reply(r, p.caller);
      } else {
        if (!final && !snapshot_ready(p)) {
          ++i;
          continue;
        }
        STATSD__snapshot::templ r;
        r.out<0>() = take_snapshot(p);
        PROC.reply(r, p.caller);
      }
      // The index is not advanced, as the next call moves into this place. Calls are looked at in
      // the order they arrived, so a reset that is due takes effect before an expectation queued
      // after it is judged.
      pending.erase(pending.begin() + i);
    }
    // Set anew in each turn, because the turn may have added or answered the call with the nearest
    // deadline. With no call left it stays stopped and the loop waits on the ports alone.
    if (T.running()) T.stop();
    if (!pending.empty()) {
      Clock::time_point next = pending.front().deadline;
      for (const Pending& p : pending) next = std::min(next, p.deadline);
      const double left = std::chrono::duration<double>(next - Clock::now()).count();
      // The nearest deadline may have passed while the replies were sent; the floor of one
      // millisecond keeps the duration positive and brings the loop round again at once.
      T.start(left > 0.001 ? left : 0.001);
    }
  }
}

// Packs the arguments for the other component; their order and types must agree with what
// start_ptc_function unpacks for "main".
void start_main_(const COMPONENT& c, const CHARSTRING& statsd_addr, const INTEGER& statsd_port,
                 const FLOAT& expect_timeout) {
  kit::start_on(c, module_name, "main", statsd_addr, statsd_port, expect_timeout);
}

void f__init__statsd(const CHARSTRING& id, COMPONENT& vc_STATSD, const CHARSTRING& dst_addr, const INTEGER& dst_port,
                     const FLOAT& timeout) {
  const std::string name = str(id) + "-STATS";
  vc_STATSD = TTCN_Runtime::create_component(module_name, "StatsD_Checker_CT", name.c_str(), NULL, TRUE);
  start_main_(vc_STATSD, dst_addr, dst_port, timeout);
}

// --- The clients -----------------------------------------------------------------------------------

namespace {

// Declared as not returning, so it depends on f__shutdown ending the run; the snapshot function,
// for one, would otherwise go on with no metrics received.
[[noreturn]] void no_answer(const char* function, int line) {
  Misc__Helpers::f__shutdown(module_name, line, FAIL,
                             cs(std::string(function) + ": the StatsD checker did not answer within " +
                                std::to_string((double)mp__statsd__call__timeout) + " s"));
}

}  // namespace

void f__statsd__reset() {
  STATSD__PROC__PT& PROC = StatsD__ConnHdlr_component_STATSD__PROC;
  PROC.call(STATSD__reset::templ());
  const STATSD__reset::templ any;
  // 0 is the position of the only alternative, the reply; any other result means that the time ran
  // out.
  if (kit::await_response_within("f_statsd_reset", (double)mp__statsd__call__timeout,
                                 {[&] { return PROC.getreply(any, any_compref, STATSD__reset::reply_redirect(NULL)); }}) != 0)
    no_answer("f_statsd_reset", __LINE__);
}

BOOLEAN f__statsd__expect(const StatsDExpects& expects, const BOOLEAN& wait_converge, const BOOLEAN& abort_on_failure) {
  STATSD__PROC__PT& PROC = StatsD__ConnHdlr_component_STATSD__PROC;
  STATSD__expect::templ call;
  call.in<0>() = expects;
  call.in<1>() = wait_converge;
  PROC.call(call);
  const STATSD__expect::templ any;
  BOOLEAN success;
  CHARSTRING reason;
  if (kit::await_response_within("f_statsd_expect", (double)mp__statsd__call__timeout,
                                 {[&] {
                                   return PROC.getreply(any, any_compref, STATSD__expect::reply_redirect(&success, &reason));
                                 }}) != 0)
    no_answer("f_statsd_expect", __LINE__);
  if ((boolean)success) return TRUE;
  const std::string why = "StatsD: " + str(reason);
  if ((boolean)abort_on_failure) Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL, cs(why));
  // Reached when the caller chose to go on after a failure: the verdict is already fail, and the
  // returned FALSE merely lets the caller react.
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  return FALSE;
}

StatsDMetrics f__statsd__snapshot(const StatsDMetricKeys& keys, const BOOLEAN& since_last_snapshot) {
  STATSD__PROC__PT& PROC = StatsD__ConnHdlr_component_STATSD__PROC;
  STATSD__snapshot::templ call;
  call.in<0>() = keys;
  call.in<1>() = since_last_snapshot;
  PROC.call(call);
  const STATSD__snapshot::templ any;
  // Hides the checker's map of the same name; this one is the reply's list, filled by the redirect
  // below.
  StatsDMetrics metrics;
  if (kit::await_response_within("f_statsd_snapshot", (double)mp__statsd__call__timeout,
                                 {[&] {
                                   return PROC.getreply(any, any_compref, STATSD__snapshot::reply_redirect(&metrics));
                                 }}) != 0)
    no_answer("f_statsd_snapshot", __LINE__);
  return metrics;
}

// --- The runtime's hooks --------------------------------------------------------------------------

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  // Only main can be started on a component by name; for other names the answer is FALSE.
  if (strcmp(function_name, "main") == 0)
    return kit::run_started<CHARSTRING, INTEGER, FLOAT>(
        function_name, buf, [](const CHARSTRING& a, const INTEGER& p, const FLOAT& t) { main_(a, p, t); });
  return FALSE;
}

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "StatsD_Checker_CT") == 0) {
    StatsD__Checker__CT_component_STATSD.activate_port();
    StatsD__Checker__CT_component_STATSD__PROC.activate_port();
    // Empties what an earlier checker may have left, so that neither old values nor unanswered
    // calls carry over. The datagram number restarts together with the metrics, as the seen values
    // are only meaningful against it.
    metrics.clear();
    pending.clear();
    datagrams = 0;
    return TRUE;
  }
  if (strcmp(component_type, "StatsD_ConnHdlr") == 0) {
    StatsD__ConnHdlr_component_STATSD__PROC.activate_port();
    return TRUE;
  }
  return FALSE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  // The component type is part of the key because two entries share the port name STATSD_PROC.
  return kit::start_system_port({{"StatsD_Checker_CT", "STATSD", StatsD__Checker__CT_component_STATSD},
                                 {"StatsD_Checker_CT", "STATSD_PROC", StatsD__Checker__CT_component_STATSD__PROC},
                                 {"StatsD_ConnHdlr", "STATSD_PROC", StatsD__ConnHdlr_component_STATSD__PROC}},
                                component_type, port_name);
}

static boolean set_module_param(Module_Param& param) {
  const char* name = param.get_id()->get_current_name();
  // The names must be spelt as pre_init_module adds them; FALSE reports a name that is not one of
  // this module's.
  if (strcmp(name, "mp_statsd_report_interval") == 0) {
    mp__statsd__report__interval.set_param(param);
    return TRUE;
  }
  if (strcmp(name, "mp_statsd_call_timeout") == 0) {
    mp__statsd__call__timeout.set_param(param);
    return TRUE;
  }
  return FALSE;
}

static void log_module_param() {
  // Same order as the names are added in pre_init_module.
  mp__statsd__report__interval.log();
  mp__statsd__call__timeout.log();
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, set_module_param, log_module_param, init_comp_type, init_system_port,
                             start_ptc_function, NULL);

// Shared by both start-up functions, so that they work on the same set of modules.
static const std::initializer_list<TTCN_Module*> imports = {&StatsD__Types::module_object,
                                                            &IPL4asp__PortType::module_object,
                                                            &Misc__Helpers::module_object};

void pre_init_module() {
  // Only main is given a start function next to its address; the others are registered as plain
  // functions.
  kit::pre_init(module_object, imports,
                {{"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_},
                 {"f_init_statsd", (genericfunc_t)&f__init__statsd},
                 {"f_statsd_reset", (genericfunc_t)&f__statsd__reset},
                 {"f_statsd_expect", (genericfunc_t)&f__statsd__expect},
                 {"f_statsd_snapshot", (genericfunc_t)&f__statsd__snapshot}},
                {}, [] {
                  // Defaults, which set_module_param can replace. A call time-out of 30 s leaves
                  // ample room above the 1 s a reset waits and the 2 s an expectation waits by
                  // default.
                  mp__statsd__report__interval = 1.0;
                  mp__statsd__call__timeout = 30.0;
                  module_object.add_modulepar("mp_statsd_report_interval");
                  module_object.add_modulepar("mp_statsd_call_timeout");
                });
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace StatsD__Checker
