#include "statsd_emitter.hh"

#include "log.hh"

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

std::vector<std::string> StatsdEmitter::report_lines() {
  std::vector<std::string> lines;
  for (const auto& [name, value] : g_.model.stats.gauges)
    lines.push_back(prefix_ + name + ":" + std::to_string(value) + "|g");
  std::map<std::string, long> now;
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
      lines.push_back(prefix_ + name + ":" + std::to_string(delta) + "|c");
      now[name] = value;
    }
  }
  reported_ = std::move(now);  // an instance that is gone starts from zero when it comes back
  return lines;
}

void StatsdEmitter::tick() {
  std::string datagram;
  for (const std::string& line : report_lines()) {
    if (!datagram.empty() && datagram.size() + 1 + line.size() > max_datagram) {
      (void)::send(fd_, datagram.data(), datagram.size(), 0);
      datagram.clear();
    }
    if (!datagram.empty()) datagram += '\n';
    datagram += line;
  }
  if (!datagram.empty()) (void)::send(fd_, datagram.data(), datagram.size(), 0);
  g_.loop.after(std::chrono::milliseconds(interval_ms_), [this] { tick(); });
}

}  // namespace gw
