// Starting a module's function on another component, and running it on the started one: the
// two halves of the runtime's start operation that every module with startable functions needs.
//
//   void start_main_(const COMPONENT& c, const Cfg& cfg) { kit::start_on(c, "M", "main", cfg); }
//   // in the module's start hook:
//   if (strcmp(name, "main") == 0) return kit::run_started<Cfg>(name, buf, [](const Cfg& c) { main_(c); });
#ifndef KIT_START_FUNCTION_HH
#define KIT_START_FUNCTION_HH

#include <TTCN3.hh>

#include <tuple>

namespace kit {

namespace start_detail {

inline void append_args(Text_Buf&) {}
template <class A, class... R>
void append_args(Text_Buf& buf, const A& a, const R&... rest) {
  a.encode_text(buf);
  append_args(buf, rest...);
}

inline void log_args(bool) {}
template <class A, class... R>
void log_args(bool first, const A& a, const R&... rest) {
  if (!first) TTCN_Logger::log_event_str(", ");
  a.log();
  log_args(false, rest...);
}

}  // namespace start_detail

// "Starting function f(args) on component c." then the request, the arguments as text in
// parameter order.
template <class... A>
void start_on(const COMPONENT& c, const char* module, const char* function, const A&... args) {
  TTCN_Logger::begin_event(TTCN_Logger::PARALLEL_PTC);
  TTCN_Logger::log_event("Starting function %s(", function);
  start_detail::log_args(true, args...);
  TTCN_Logger::log_event_str(") on component ");
  c.log();
  TTCN_Logger::log_char('.');
  TTCN_Logger::end_event();
  Text_Buf buf;
  TTCN_Runtime::prepare_start_component(c, module, function, buf);
  start_detail::append_args(buf, args...);
  TTCN_Runtime::send_start_component(buf);
}

// Runs a started function: its arguments read in parameter order, the start logged, the
// function called and reported finished.
template <class... A, class F>
boolean run_started(const char* function, Text_Buf& buf, F body) {
  std::tuple<A...> args;
  std::apply([&](A&... a) { (a.decode_text(buf), ...); }, args);
  TTCN_Logger::begin_event(TTCN_Logger::PARALLEL_PTC);
  TTCN_Logger::log_event("Starting function %s(", function);
  std::apply([](const A&... a) { start_detail::log_args(true, a...); }, args);
  TTCN_Logger::log_event_str(").");
  TTCN_Logger::end_event();
  TTCN_Runtime::function_started(buf);
  std::apply(body, args);
  TTCN_Runtime::function_finished(function);
  return TRUE;
}

}  // namespace kit

#endif
