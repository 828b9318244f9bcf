// The StatsD reporter: every interval it sends the model's gauges ("<prefix><name>:<value>|g")
// and, for every counter instance, each counter's growth since the last report
// ("<prefix><instance>.<counter>:<delta>|c", a counter's ':' written '.'), zero growth included,
// so that each report is whole. A report goes out in datagrams of at most `max_datagram`
// octets, lines never split. Keys: statsd.remote_ip, statsd.remote_port, statsd.prefix,
// statsd.interval_ms (default 100), statsd.enable.
#pragma once

#include "gateway.hh"

#include <map>
#include <string>
#include <vector>

namespace gw {

class StatsdEmitter {
 public:
  explicit StatsdEmitter(Gateway& g);
  ~StatsdEmitter();
  bool start(std::string& error);

  // The lines of the next report, counters taken as reported.
  std::vector<std::string> report_lines();

  // The next report and each counter's value in it; nothing is taken as reported yet.
  struct Report {
    std::vector<std::string> lines;
    std::map<std::string, long> counted;
  };
  Report next_report() const;

  static constexpr size_t max_datagram = 1400;

 private:
  Gateway& g_;
  int fd_ = -1;
  std::string prefix_;
  long interval_ms_ = 100;
  std::map<std::string, long> reported_;  // each counter's value at the last report
  void tick();
  bool send_report(const std::vector<std::string>& lines);
  bool send_datagram(const std::string& datagram);
};

}  // namespace gw
