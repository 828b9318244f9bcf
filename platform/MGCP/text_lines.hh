// What the MGCP and SDP text codecs share: a text cut into lines that end in CR LF or in a bare
// LF (RFC 3435 and RFC 4566 both let a receiver take either), and a line cut into tokens at runs
// of spaces and tabs. A line without its end, or with a CR or another control character (but the
// tab) inside, is an error the caller reports.
#ifndef PLATFORM_MGCP_TEXT_LINES_HH
#define PLATFORM_MGCP_TEXT_LINES_HH

#include <cstddef>
#include <string>
#include <vector>

namespace mgcp_text {

// The lines of `text` from `pos` on, without their ends. False, with the reason in `error`, when
// the last line has no end (the text was cut off) or a line holds a CR that does not end it.
inline bool split_lines(const std::string& text, size_t pos, std::vector<std::string>& lines, std::string& error) {
  while (pos < text.size()) {
    const size_t lf = text.find('\n', pos);
    if (lf == std::string::npos) {
      error = "line \"" + text.substr(pos) + "\" has no line end (cut off?)";
      return false;
    }
    size_t end = lf;
    if (end > pos && text[end - 1] == '\r') --end;
    const std::string line = text.substr(pos, end - pos);
    if (line.find('\r') != std::string::npos) {
      error = "line \"" + line.substr(0, line.find('\r')) + "\" holds a CR that does not end it";
      return false;
    }
    // Text only: a NUL or another control character would be cut off or mangled downstream.
    for (size_t i = 0; i < line.size(); ++i) {
      const unsigned char c = (unsigned char)line[i];
      if ((c < 0x20 && c != '\t') || c == 0x7f) {
        error = "line \"" + line.substr(0, i) + "\" holds a control character (" + std::to_string(c) + ")";
        return false;
      }
    }
    lines.push_back(line);
    pos = lf + 1;
  }
  return true;
}

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The tokens of `line` separated by runs of spaces and tabs; with `max` > 0 the last token is the
// rest of the line from the max-th token on, blanks inside kept.
inline std::vector<std::string> tokens(const std::string& line, size_t max = 0) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos == line.size()) break;
    if (max != 0 && out.size() + 1 == max) {
      size_t end = line.size();
      while (end > pos && is_blank(line[end - 1])) --end;
      out.push_back(line.substr(pos, end - pos));
      break;
    }
    size_t end = pos;
    while (end < line.size() && !is_blank(line[end])) ++end;
    out.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

inline bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace mgcp_text

#endif
