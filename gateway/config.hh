// The gateway's configuration: one file of "key = value" lines ('#' starts a comment), keys
// dotted by unit ("iuh.port", "msc.0.point_code"). Every unit reads its own keys, with the
// default that matches the suite's default .cfg; a key nobody reads is reported at start so
// that a typo does not pass unnoticed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gw {

class Config {
 public:
  // Reads the file; false with `error` ("<path>:<line>: <what>") on a malformed line.
  bool load(const std::string& path, std::string& error);
  // Sets one key as the file would ("key=value" from the command line overrides the file).
  bool set(const std::string& assignment, std::string& error);

  bool has(const std::string& key) const;
  std::string str(const std::string& key, const std::string& dflt) const;
  long num(const std::string& key, long dflt) const;
  bool flag(const std::string& key, bool dflt) const;

  // The keys set but never read, once every unit has started.
  std::vector<std::string> unread() const;

 private:
  std::map<std::string, std::string> values_;
  mutable std::set<std::string> read_;
};

}  // namespace gw
