/*
 * Keeps settings as trimmed text in a map and notes which keys were asked for. A file's lines and
 * single assignments go through the same set(), so the last value given for a key wins. The typed
 * getters go through str(), whose record of reads unread() later compares with the stored keys.
 */
#include "config.hh"

#include <cstdlib>
#include <fstream>

namespace gw {

namespace {
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

bool Config::set(const std::string& assignment, std::string& error) {
  // Only the first '=' splits, so "a=b=c" stores "b=c" under "a".
  const auto eq = assignment.find('=');
  if (eq == std::string::npos) {
    error = "expected \"key = value\"";
    return false;
  }
  const std::string key = trim(assignment.substr(0, eq));
  if (key.empty()) {
    error = "empty key";
    return false;
  }
  values_[key] = trim(assignment.substr(eq + 1));
  return true;
}

bool Config::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (trim(line).empty()) continue;
    std::string what;
    // Lines before the bad one stay stored.
    if (!set(line, what)) {
      error = path + ":" + std::to_string(n) + ": " + what;
      return false;
    }
  }
  return true;
}

bool Config::has(const std::string& key) const { return values_.count(key) != 0; }

std::string Config::str(const std::string& key, const std::string& dflt) const {
  read_.insert(key);
  auto it = values_.find(key);
  return it == values_.end() ? dflt : it->second;
}

long Config::num(const std::string& key, long dflt) const {
  const std::string s = str(key, "");
  if (s.empty()) return dflt;
  char* end = nullptr;
  // Base 0 takes "0x10" as 16 and "010" as 8; trailing text, as in "12x", gives the default.
  const long v = std::strtol(s.c_str(), &end, 0);
  return *end ? dflt : v;
}

bool Config::flag(const std::string& key, bool dflt) const {
  const std::string s = str(key, "");
  if (s.empty()) return dflt;
  // Other non-empty text, "off" or "TRUE" alike, is false even where the default is true.
  return s == "1" || s == "true" || s == "yes" || s == "on";
}

std::vector<std::string> Config::unread() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : values_)
    if (!read_.count(k)) out.push_back(k);
  return out;
}

}  // namespace gw
