// The gateway's log: one line per event, "<seconds since start> <unit>: <text>", to stderr or a
// file. Every unit says what it received, what it decided and what it sent.
#pragma once

#include <cstdio>
#include <string>

namespace gw {

class Log {
 public:
  // An empty path logs to stderr.
  bool open(const std::string& path);
  void line(const char* unit, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
  // The octets as hexadecimal, at most `max` of them followed by "..." when there are more.
  static std::string hex(const void* data, size_t len, size_t max = 64);

 private:
  FILE* out_ = stderr;
};

Log& log();

}  // namespace gw

#define GW_LOG(unit, ...) ::gw::log().line(unit, __VA_ARGS__)
