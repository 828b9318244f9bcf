// The runtime's charstring and std::string, each way, for the hand-written units that work on
// text (command lines, CTRL commands, StatsD lines): the octets as they are, NULs included.
#ifndef KIT_TEXT_HH
#define KIT_TEXT_HH

#include <TTCN3.hh>

#include <string>

namespace kit {

inline std::string str(const CHARSTRING& s) { return std::string((const char*)s, s.lengthof()); }
inline CHARSTRING cs(const std::string& s) { return CHARSTRING((int)s.size(), s.data()); }

}  // namespace kit

#endif
