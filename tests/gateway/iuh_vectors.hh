// The Iuh vectors files of the gateway's tests (iuh_hnbap_vectors.txt, iuh_rua_vectors.txt):
// "name | type | value | hex" lines, cross-checked by Erlang, a run of octets written "XX*N".
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace iuh_test {

// name -> octets of a vectors file.
inline std::map<std::string, std::string> load_vectors(const char* file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find(' '));
    std::istringstream hex(line.substr(line.rfind('|') + 1));
    std::string octets;
    for (std::string token; hex >> token;) {
      const auto star = token.find('*');
      const char c = (char)std::stoi(token.substr(0, 2), nullptr, 16);
      octets.append(star == std::string::npos ? 1 : std::stoul(token.substr(star + 1)), c);
    }
    out[name] = octets;
  }
  return out;
}

}  // namespace iuh_test
