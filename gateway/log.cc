/*
 * Writes timestamped lines to one process-wide sink, which stays on stderr until open() has put a
 * file in its place.
 */
#include "log.hh"

#include <chrono>
#include <cstdarg>

namespace gw {

namespace {
const auto started = std::chrono::steady_clock::now();
}

Log& log() {
  static Log the_log;
  return the_log;
}

bool Log::open(const std::string& path) {
  if (path.empty()) return true;
  // Append mode keeps the lines of earlier runs; on failure out_ is left as it was.
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  out_ = f;
  return true;
}

void Log::line(const char* unit, const char* fmt, ...) {
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(out_, "%9.3f %s: ", t, unit);
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(out_, fmt, ap);
  va_end(ap);
  std::fputc('\n', out_);
  // Flushed per line, so lines already written survive a crash of the process.
  std::fflush(out_);
}

std::string Log::hex(const void* data, size_t len, size_t max) {
  static const char digits[] = "0123456789abcdef";
  const auto* p = static_cast<const unsigned char*>(data);
  std::string s;
  const size_t n = len < max ? len : max;
  // Two digits per octet, plus room for the "..." of a shortened dump.
  s.reserve(2 * n + 3);
  for (size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  if (n < len) s += "...";
  return s;
}

}  // namespace gw
