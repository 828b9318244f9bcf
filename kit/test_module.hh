// The frame of a module with module parameters and test cases, each stated once in a table:
// the parameters set and logged by name in table order, and every test case run as the
// runtime's generated code runs one (a stop ends the test case, not the run), under a test case
// timer: the one its caller gives (execute(tc(), t) of a control part), else the module's own,
// so that a test case started by name from a configuration file is bounded too.
//
//   static const kit::TestCaseFrame frame{"M", "M", "test_CT", "M", "test_CT", 60.0};
//   static const std::vector<kit::TestCase> testcases{kit::testcase<frame, &TC_one>("TC_one"), ...};
//   // pre_init_module:  kit::add_testcases(module_object, testcases);
//   // the control part: kit::run_control_part(frame, testcases_in_order);
#ifndef KIT_TEST_MODULE_HH
#define KIT_TEST_MODULE_HH

#include <TTCN3.hh>

#include <cstring>
#include <string>
#include <vector>

namespace kit {

// A module parameter: its name in the configuration and the value it sets and logs (the
// runtime's value classes have no common base with set_param and log).
struct ModuleParam {
  template <class T>
  ModuleParam(const char* name, T& value)
      : name(name),
        value(&value),
        set([](void* v, Module_Param& p) { static_cast<T*>(v)->set_param(p); }),
        log([](const void* v) { static_cast<const T*>(v)->log(); }) {}
  const char* name;
  void* value;
  void (*set)(void*, Module_Param&);
  void (*log)(const void*);
};

inline void add_module_params(TTCN_Module& self, const std::vector<ModuleParam>& params) {
  for (const ModuleParam& p : params) self.add_modulepar(p.name);
}

// TRUE when the parameter is one of the table's (it takes the value by the runtime's rules for
// its type); FALSE leaves it to the next module.
inline boolean set_module_param(const std::vector<ModuleParam>& params, Module_Param& param) {
  const char* name = param.get_id()->get_current_name();
  for (const ModuleParam& p : params) {
    if (strcmp(p.name, name) != 0) continue;
    p.set(p.value, param);
    return TRUE;
  }
  return FALSE;
}

// Into the current log event: "name := value", ", " between them, in table order.
inline void log_module_params(const std::vector<ModuleParam>& params) {
  bool first = true;
  for (const ModuleParam& p : params) {
    if (!first) TTCN_Logger::log_event_str(", ");
    first = false;
    TTCN_Logger::log_event("%s := ", p.name);
    p.log(p.value);
  }
}

// Where a module's test cases run: the module, the component types of the MTC and of the test
// system, and the test case timer a test case gets when its caller gives none.
struct TestCaseFrame {
  const char* module;
  const char* mtc_module;
  const char* mtc_type;
  const char* system_module;
  const char* system_type;
  double timer;
};

// Runs one test case: begins it on a new MTC of the frame's type, runs the body, ends it and
// answers its verdict. `timer` <= 0: the test case has no timer.
inline verdicttype run_testcase(const TestCaseFrame& f, const char* name, void (*body)(), double timer,
                                void (*before)() = NULL) {
  const boolean has_timer = timer > 0;
  TTCN_Runtime::check_begin_testcase(has_timer, timer);
  if (before != NULL) before();
  try {
    TTCN_Runtime::begin_testcase(f.module, name, f.mtc_module, f.mtc_type, f.system_module, f.system_type, has_timer,
                                 timer);
    body();
  } catch (const TC_Error&) {
  } catch (const TC_End&) {
    TTCN_Logger::log_str(TTCN_Logger::FUNCTION_UNQUALIFIED, (std::string("Test case ") + name + " was stopped.").c_str());
  }
  return TTCN_Runtime::end_testcase();
}

struct TestCase {
  const char* name;
  TTCN_Module::testcase_t entry;
};

// The runtime's entry point of one test case: the caller's timer, else the frame's.
template <const TestCaseFrame& F, void (*Body)()>
verdicttype testcase_entry(boolean has_timer, double timer_value) {
  TTCN_Module* m = Module_List::lookup_module(F.module);
  const char* name = m != NULL ? m->get_testcase_name_by_address((genericfunc_t)&testcase_entry<F, Body>) : NULL;
  if (name == NULL) TTCN_error("A test case of module %s is not registered.", F.module);
  return run_testcase(F, name, Body, has_timer ? timer_value : F.timer);
}

template <const TestCaseFrame& F, void (*Body)()>
TestCase testcase(const char* name) {
  return TestCase{name, &testcase_entry<F, Body>};
}

inline void add_testcases(TTCN_Module& self, const std::vector<TestCase>& testcases) {
  for (const TestCase& t : testcases) self.add_testcase_nonpard(t.name, t.entry);
}

// The control part: every test case of the list in turn, each under the timer of its own frame
// (a test case with a longer guard has a frame of its own), whatever the verdicts before.
inline void run_control_part(const TestCaseFrame& f, const std::vector<TestCase>& testcases) {
  TTCN_Runtime::begin_controlpart(f.module);
  for (const TestCase& t : testcases) (void)t.entry(FALSE, 0);
  TTCN_Runtime::end_controlpart();
}

}  // namespace kit

#endif
