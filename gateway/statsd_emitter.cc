#include "statsd_emitter.hh"

#include "log.hh"
#include "output_corruption.hh"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gw {

StatsdEmitter::StatsdEmitter(Gateway& g) : g_(g) {}

StatsdEmitter::~StatsdEmitter() {
  if (fd_ >= 0) ::close(fd_);
}

bool StatsdEmitter::start(std::string& error) {
  if (!g_.cfg.flag("statsd.enable", true)) return true;
  const std::string ip = g_.cfg.str("statsd.remote_ip", "127.0.0.1");
  const long port = g_.cfg.num("statsd.remote_port", 8125);
  prefix_ = g_.cfg.str("statsd.prefix", "TTCN3.");
  interval_ms_ = g_.cfg.num("statsd.interval_ms", 100);
  if (interval_ms_ <= 0) {
    error = "statsd.interval_ms must be positive";
    return false;
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons((uint16_t)port);
  if (inet_pton(AF_INET, ip.c_str(), &a.sin_addr) != 1 || port <= 0 || port > 65535) {
    error = "statsd.remote: not an IPv4 address and port: " + ip + ":" + std::to_string(port);
    return false;
  }
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Connected, so that a datagram costs one send; a receiver that is not there yet only makes
  // a send fail, which the next report tries again.
  if (fd_ < 0 || connect(fd_, (sockaddr*)&a, sizeof a) != 0) {
    error = std::string("statsd: ") + strerror(errno);
    return false;
  }
  GW_LOG("statsd", "reporting to %s:%ld every %ld ms, prefix \"%s\"", ip.c_str(), port, interval_ms_, prefix_.c_str());
  g_.loop.after(std::chrono::milliseconds(interval_ms_), [this] { tick(); });
  return true;
}

StatsdEmitter::Report StatsdEmitter::next_report() const {
  Report r;
  for (const auto& [name, value] : g_.model.stats.gauges)
    r.lines.push_back(prefix_ + name + ":" + std::to_string(value) + "|g");
  for (const auto& [key, inst] : g_.model.stats.instances) {
    const std::string head =
        inst.statsd_name.empty() ? key.first + "." + std::to_string(key.second) : inst.statsd_name;
    for (const auto& [counter, value] : inst.counters) {
      std::string name = head + "." + counter;
      for (size_t i = head.size(); i < name.size(); ++i)
        if (name[i] == ':') name[i] = '.';
      auto last = reported_.find(name);
      // A counter that appears (a new instance) reports all it has counted.
      const long delta = value - (last == reported_.end() ? 0 : last->second);
      r.lines.push_back(prefix_ + name + ":" + std::to_string(delta) + "|c");
      r.counted[name] = value;
    }
  }
  return r;
}

std::vector<std::string> StatsdEmitter::report_lines() {
  Report r = next_report();
  reported_ = std::move(r.counted);  // an instance that is gone starts from zero when it comes back
  return r.lines;
}

void StatsdEmitter::tick() {
  Report r = next_report();
  // A report that did not go out leaves its counts to the next one: nothing counted is lost
  // while the receiver is not there yet.
  if (send_report(r.lines)) reported_ = std::move(r.counted);
  g_.loop.after(std::chrono::milliseconds(interval_ms_), [this] { tick(); });
}

bool StatsdEmitter::send_report(const std::vector<std::string>& lines) {
  bool sent = true;
  std::string datagram;
  for (const std::string& line : lines) {
    if (!datagram.empty() && datagram.size() + 1 + line.size() > max_datagram) {
      sent = send_datagram(datagram) && sent;
      datagram.clear();
    }
    if (!datagram.empty()) datagram += '\n';
    datagram += line;
  }
  if (!datagram.empty()) sent = send_datagram(datagram) && sent;
  return sent;
}

bool StatsdEmitter::send_datagram(const std::string& report) {
  bool sent = true;
  for (const std::string& datagram : output_corruption().apply(GatewayInterface::STATSD, report)) {
    if (::send(fd_, datagram.data(), datagram.size(), 0) >= 0) continue;
    // The connected socket hands the ICMP answer to an earlier datagram (no receiver then) to
    // this send, which then sends nothing; the error is taken with it, so try once more.
    sent = errno == ECONNREFUSED && ::send(fd_, datagram.data(), datagram.size(), 0) >= 0 && sent;
  }
  return sent;
}

}  // namespace gw
