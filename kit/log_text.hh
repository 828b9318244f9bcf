// What the hand-written emulations say in the log: a value as the runtime logs it, as text to
// put into a sentence, and a sentence in the user or the warning category.
#ifndef KIT_LOG_TEXT_HH
#define KIT_LOG_TEXT_HH

#include <TTCN3.hh>

#include <string>

namespace kit {

template <class V>
std::string text_of(const V& v) {
  TTCN_Logger::begin_event_log2str();
  v.log();
  return (const char*)TTCN_Logger::end_event_log2str();
}

inline std::string text_of(component c) { return text_of(COMPONENT(c)); }

inline void log_user(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, text.c_str()); }
inline void log_warning(const std::string& text) {
  TTCN_Logger::log_str(TTCN_Logger::WARNING_UNQUALIFIED, text.c_str());
}

}  // namespace kit

#endif
