// StatsD_Checker: a StatsD receiver that tests ask about metrics. StatsD_Checker_CT listens on UDP
// (its port STATSD over the IP test port), reads every line "<name>:<value>|<type>[|@rate]" it is
// sent, and keeps per metric the last gauge value and the counters' growth since the last reset
// and since the last snapshot. Clients (StatsD_ConnHdlr, port STATSD_PROC) call it:
//   f_statsd_reset     forget the counters' growth: once mp_statsd_report_interval has passed
//                      since the call, so that the gateway's report of what came before the
//                      call (it reports a growth up to one interval late) is not counted after
//                      it; the caller waits that long;
//   f_statsd_expect    each metric within its range: a gauge's last value reported after the
//                      call, a counter's growth since the reset; it waits until every metric has
//                      been reported after the call (wait_converge: until they all match) or
//                      the checker's time-out, whichever comes first. A mismatch sets the
//                      verdict fail by itself, naming the metric, its range and the value seen
//                      ("not reported" where none came), and the metric's line that the checker
//                      last dropped since its last sound report (no metric, a value beyond 2^53,
//                      a sum beyond 64 bits: logged and dropped, the rest of the datagram taken);
//                      with abort_on_failure the test ends;
//   f_statsd_snapshot  the metrics' values now, each waited for up to mp_statsd_report_interval
//                      when it has not been reported yet; one never reported has no value (omit).
// Every call waits at most mp_statsd_call_timeout for the checker's reply; a checker that does
// not answer fails the test with that reason.
#ifndef PLATFORM_STATSD_STATSD_CHECKER_HH
#define PLATFORM_STATSD_STATSD_CHECKER_HH

#include "kit/procedure_port.hh"
#include "platform/IPL4asp/IPL4asp_PortType.hh"
#include "platform/StatsD/StatsD_Types.hh"

namespace StatsD__Checker {

using namespace StatsD__Types;

// The gateway's report interval (seconds, default 1.0): how long a snapshot waits for a metric
// not reported yet, and how long a reset waits for the last report of the time before it.
extern FLOAT mp__statsd__report__interval;
extern FLOAT mp__statsd__call__timeout;

struct STATSD__reset_info {
  static constexpr const char* name = "@StatsD_Checker.STATSD_reset";
  using in = kit::Params<>;
  using out = kit::Params<BOOLEAN>;
  static constexpr const char* names[] = {"done"};
};
struct STATSD__expect_info {
  static constexpr const char* name = "@StatsD_Checker.STATSD_expect";
  using in = kit::Params<StatsDExpects, BOOLEAN>;
  using out = kit::Params<BOOLEAN, CHARSTRING>;
  static constexpr const char* names[] = {"expects", "wait_converge", "success", "reason"};
};
struct STATSD__snapshot_info {
  static constexpr const char* name = "@StatsD_Checker.STATSD_snapshot";
  using in = kit::Params<StatsDMetricKeys, BOOLEAN>;
  using out = kit::Params<StatsDMetrics>;
  static constexpr const char* names[] = {"keys", "since_last_snapshot", "metrics"};
};
using STATSD__reset = kit::Signature<STATSD__reset_info>;
using STATSD__expect = kit::Signature<STATSD__expect_info>;
using STATSD__snapshot = kit::Signature<STATSD__snapshot_info>;

class STATSD__PROC__PT
    : public kit::ProcedurePort<STATSD__PROC__PT,
                                kit::Signatures<STATSD__reset_info, STATSD__expect_info, STATSD__snapshot_info>> {
public:
  using ProcedurePort::ProcedurePort;
};

// Component StatsD_Checker_CT.
extern IPL4asp__PortType::IPL4asp__PT StatsD__Checker__CT_component_STATSD;
extern STATSD__PROC__PT StatsD__Checker__CT_component_STATSD__PROC;
// Component StatsD_ConnHdlr.
extern STATSD__PROC__PT StatsD__ConnHdlr_component_STATSD__PROC;

// Runs on StatsD_Checker_CT: receives on addr:port and answers its clients until the test ends.
void main_(const CHARSTRING& statsd_addr, const INTEGER& statsd_port, const FLOAT& expect_timeout);
void start_main_(const COMPONENT& c, const CHARSTRING& statsd_addr, const INTEGER& statsd_port,
                 const FLOAT& expect_timeout);

// Creates the checker (alive, named id + "-STATS"), starts it on dst_addr:dst_port with the
// expectations' time-out and hands it back in vc_STATSD.
void f__init__statsd(const CHARSTRING& id, COMPONENT& vc_STATSD, const CHARSTRING& dst_addr, const INTEGER& dst_port,
                     const FLOAT& expect_timeout = 2.0);

// Run on a StatsD_ConnHdlr whose STATSD_PROC is connected to the checker.
void f__statsd__reset();
BOOLEAN f__statsd__expect(const StatsDExpects& expects, const BOOLEAN& wait_converge = FALSE,
                          const BOOLEAN& abort_on_failure = TRUE);
StatsDMetrics f__statsd__snapshot(const StatsDMetricKeys& keys, const BOOLEAN& since_last_snapshot = TRUE);

// One StatsD line: false for one that is none.
struct Line {
  std::string name, mtype;
  double value = 0;
  bool relative = false;  // a gauge's "+n"/"-n"
};
bool parse_line(const std::string& line, Line& out);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace StatsD__Checker

#endif
