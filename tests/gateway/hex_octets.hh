// Octets from hexadecimal digits, blanks between them allowed (the tests' tables), and back.
#pragma once

#include <string>

namespace iu_test {

inline std::string hex_octets(const std::string& hex) {
  std::string digits, out;
  for (char c : hex)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out += (char)std::stoi(digits.substr(i, 2), nullptr, 16);
  return out;
}

// Lower-case digits, no blanks: what a failed comparison shows.
inline std::string octets_hex(const std::string& octets) {
  static const char d[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : octets) out += {d[c >> 4], d[c & 15]};
  return out;
}

}  // namespace iu_test
