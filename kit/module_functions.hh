// A hand-written module's functions, each stated once: one table entry gives the runtime the
// function by name and, for a function that can be started on another component, its start
// entry and the runner that the module's start hook calls on the started component, both made
// from the function's own signature:
//
//   static const std::vector<kit::Function>& functions() {
//     static const std::vector<kit::Function> f{kit::startable<module_object, &f__init>("f_init"),
//                                               kit::plain(&f__cn__idx, "f_cn_idx")};
//     return f;
//   }
//   // pre_init_module:   kit::add_functions(module_object, functions());
//   // start_ptc_function: return kit::run_by_name(functions(), name, buf);
//   // a start from C++:  kit::Startable<module_object, &f__init>::start(component, args...);
//
// The start entry logs "Starting function f(args) on component c." and hands the arguments to
// the runtime as text in parameter order (kit/start_function.hh); the name it sends is the one
// the function is registered under, looked up by the function's address, so it is written once.
#ifndef KIT_MODULE_FUNCTIONS_HH
#define KIT_MODULE_FUNCTIONS_HH

#include "start_function.hh"

#include <TTCN3.hh>

#include <cstring>
#include <tuple>
#include <type_traits>
#include <vector>

namespace kit {

// A function of the module: its name, its address, and for a startable one its start entry
// (void(const COMPONENT&, the function's parameters)) and the runner of a started call.
struct Function {
  const char* name;
  genericfunc_t function;
  genericfunc_t start = NULL;
  boolean (*run)(const char* name, Text_Buf& buf) = NULL;
  // What a started call does on its component without the runtime's notices around it: the
  // arguments read from their text in parameter order, and the call (for the module's checks).
  void (*call)(Text_Buf& buf) = NULL;
};

template <TTCN_Module& M, auto F>
struct Startable;

// A startable function takes its parameters by value or by read-only reference: they cross to
// the started component as text, and a result is dropped there.
template <TTCN_Module& M, class R, class... A, R (*F)(A...)>
struct Startable<M, F> {
  static_assert(((!std::is_reference_v<A> || std::is_const_v<std::remove_reference_t<A>>) && ...),
                "a startable function takes no parameter by writable reference");

  static void start(const COMPONENT& component, A... args) {
    const char* name = M.get_function_name_by_address((genericfunc_t)F);
    if (name == NULL) TTCN_error("Starting a function of module %s that is not registered by name.", M.get_name());
    start_on(component, M.get_name(), name, args...);
  }

  static boolean run(const char* name, Text_Buf& buf) {
    return run_started<std::decay_t<A>...>(name, buf, [](const std::decay_t<A>&... a) { (void)F(a...); });
  }

  static void call(Text_Buf& buf) {
    std::tuple<std::decay_t<A>...> args;
    std::apply([&](std::decay_t<A>&... a) { (a.decode_text(buf), ...); }, args);
    std::apply([](const std::decay_t<A>&... a) { (void)F(a...); }, args);
  }
};

template <TTCN_Module& M, auto F>
Function startable(const char* name) {
  return Function{name, (genericfunc_t)F, (genericfunc_t)&Startable<M, F>::start, &Startable<M, F>::run,
                  &Startable<M, F>::call};
}

// The startable function of that name in the table, or NULL.
inline const Function* find_startable(const std::vector<Function>& functions, const char* name) {
  for (const Function& f : functions)
    if (f.run != NULL && strcmp(f.name, name) == 0) return &f;
  return NULL;
}

// A function registered by name only: a port parameter, or one nothing starts.
template <class F>
Function plain(F f, const char* name) {
  return Function{name, (genericfunc_t)f};
}

inline void add_functions(TTCN_Module& self, const std::vector<Function>& functions) {
  for (const Function& f : functions) self.add_function(f.name, f.function, f.start);
}

// The module's start hook: runs the startable function of that name; FALSE for any other name
// (the runtime then asks the next module).
inline boolean run_by_name(const std::vector<Function>& functions, const char* name, Text_Buf& buf) {
  const Function* f = find_startable(functions, name);
  return f != NULL ? f->run(name, buf) : FALSE;
}

}  // namespace kit

#endif
