/*
 * Sends one GET at a time over a CTRL port and turns the answers into text, integers or lists of
 * counters. ctrl_get does the exchange; f__ctrl__get and f__ctrl__get__ctr differ in how they
 * treat an ERROR answer, and the list functions call the latter once per counter, in order. The
 * expect functions compare such readings with lists that the add and set functions can build
 * without any traffic. The port must already be connected.
 */
#include "Vexolan_CTRL_Functions.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/text.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace Vexolan__CTRL__Functions {

using kit::cs;
using kit::str;

static const char module_name[] = "Vexolan_CTRL_Functions";
static const unsigned char module_checksum[] = {0x56, 0x65, 0x78, 0x6f, 0x6c, 0x61, 0x6e, 0x5f,
                                                0x43, 0x54, 0x52, 0x4c, 0x5f, 0x46, 0x00, 0x01};

FLOAT mp__ctrl__timeout;

using namespace IPA__Emulation;

namespace {


// Each component numbers its own commands.
int next_id = 0;

// GET `variable`: true with the value, false with the reason of an ERROR answer.
bool ctrl_get(IPA__CTRL__PT& pt, const std::string& variable, std::string& value) {
  // The id is what ties an answer to its command, so each GET takes a new one, starting at "1"; a
  // late answer to GET 4 cannot pass for the answer to GET 5.
  const std::string id = std::to_string(++next_id);
  CtrlMessage get;
  get.cmd() = CtrlCommand(cs("GET"), cs(id), cs(variable), OMIT_VALUE);
  pt.send(get);
  // One timer covers the whole wait. It is not restarted when an unrelated message arrives, so a
  // stream of traps cannot prolong it.
  TIMER t("T_ctrl", (double)mp__ctrl__timeout);
  t.start();
  // Matches any message, so that an unrelated one is taken off the port's queue; a narrower
  // template would leave it at the head, blocking the answer behind it.
  const CtrlMessage_template any_msg(ANY_VALUE);
  for (;;) {
    CtrlMessage msg;
    const size_t taken =
        kit::alt("Vexolan_CTRL_Functions, the wait for a GET's answer", {[&] { return pt.receive(any_msg, &msg); },
                                                                         [&] { return t.timeout(); }});
    if (taken == 1)
      Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL,
                                 cs("CTRL: no answer to GET " + variable + " within " +
                                    std::to_string((double)mp__ctrl__timeout) + " s"));
    // Only branch 0, the receive, has filled msg; after any other result there is nothing to
    // examine.
    if (taken != 0) continue;
    // An answer to an earlier command that timed out, or a trap: not ours.
    if (msg.get_selection() == CtrlMessage_info::ALT_resp && str(msg.resp().id()) == id) {
      value = str(msg.resp().val());
      return true;
    }
    if (msg.get_selection() == CtrlMessage_info::ALT_err && str(msg.err().id()) == id) {
      value = str(msg.err().reason());
      return false;
    }
  }
}

// Group "hnb", instance 2 and counter "x" give "rate_ctr.abs.hnb.2.x".
std::string counter_variable(const CHARSTRING& group, const INTEGER& instance, const CHARSTRING& counter) {
  return "rate_ctr.abs." + str(group) + "." + std::to_string((int)instance) + "." + str(counter);
}

}  // namespace

CHARSTRING f__ctrl__get(IPA__CTRL__PT& pt, const CHARSTRING& variable) {
  std::string value;
  if (!ctrl_get(pt, str(variable), value))
    Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL, cs("CTRL: GET " + str(variable) + " failed: " + value));
  return cs(value);
}

INTEGER f__ctrl__get__ctr(IPA__CTRL__PT& pt, const CHARSTRING& group, const INTEGER& instance,
                          const CHARSTRING& counter) {
  const std::string variable = counter_variable(group, instance, counter);
  std::string value;
  // The reason in value is dropped here: callers see only -1, and the test goes on.
  if (!ctrl_get(pt, variable, value)) return INTEGER(-1);
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good value look out of range.
  errno = 0;
  const long long v = strtoll(value.c_str(), &end, 10);
  // The empty text needs its own test, because there end also points at the terminating NUL. "12a"
  // is caught by the second test, with end left at the "a".
  if (value.empty() || *end != '\0')
    Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL,
                               cs("CTRL: " + variable + " is not a number: \"" + value + "\""));
  // strtoll answers its limit for a longer number: a count the gateway never had.
  if (errno == ERANGE)
    Misc__Helpers::f__shutdown(module_name, __LINE__, FAIL,
                               cs("CTRL: " + variable + " is out of range: \"" + value.substr(0, 80) + "\""));
  // Set as a long long because a count may exceed an int: 5000000000 is kept whole.
  INTEGER i;
  i.set_long_long_val(v);
  return i;
}

// Only the names in counternames are used; its values are ignored. The result keeps their order,
// with -1 for a counter answered by ERROR. Each counter is a GET of its own, so the values are not
// a snapshot of one moment.
CounterNameVals f__counter__name__vals__get(IPA__CTRL__PT& pt, const CHARSTRING& instance_name,
                                            const INTEGER& instance_nr, const CounterNameVals& counternames) {
  // NULL_VALUE makes a bound empty list, which is what an empty counternames returns.
  CounterNameVals vals(NULL_VALUE);
  for (int i = 0; i < counternames.size_of(); ++i)
    vals[i] = CounterNameVal(counternames[i].name(),
                             f__ctrl__get__ctr(pt, instance_name, instance_nr, counternames[i].name()));
  return vals;
}

// Positions in the result count from 0 whatever start_idx is: with start_idx 3 and num_instances
// 2, list[0] holds instance 3 and list[1] instance 4. A count of zero or less gives an empty list.
CounterNameValsList f__counter__name__vals__get__n(IPA__CTRL__PT& pt, const CHARSTRING& instance_name,
                                                   const INTEGER& num_instances, const CounterNameVals& counternames,
                                                   const INTEGER& start_idx) {
  CounterNameValsList list(NULL_VALUE);
  for (int i = 0; i < (int)num_instances; ++i)
    list[i] = f__counter__name__vals__get(pt, instance_name, (int)start_idx + i, counternames);
  return list;
}

// An expected value of -1 matches a counter that the gateway answers with ERROR, so absence can be
// expected too.
void f__counter__name__vals__expect(IPA__CTRL__PT& pt, const CHARSTRING& instance_name, const INTEGER& instance_nr,
                                    const CounterNameVals& vals) {
  for (int i = 0; i < vals.size_of(); ++i) {
    const INTEGER got = f__ctrl__get__ctr(pt, instance_name, instance_nr, vals[i].name());
    if (got == vals[i].val()) continue;
    const std::string reason = "CTRL: counter " + str(instance_name) + " " + std::to_string((int)instance_nr) + " " +
                               str(vals[i].name()) + " is " + std::to_string((long long)got.get_long_long_val()) +
                               ", expected " + std::to_string((long long)vals[i].val().get_long_long_val());
    // Setting the verdict does not stop the component, so the remaining counters are still read
    // and each mismatch is reported.
    TTCN_Runtime::setverdict(FAIL, reason.c_str());
  }
}

// valslist is matched by position, in the layout of f__counter__name__vals__get__n: valslist[0]
// belongs to instance start_idx.
void f__counter__name__vals__expect__n(IPA__CTRL__PT& pt, const CHARSTRING& instance_name,
                                       const CounterNameValsList& valslist, const INTEGER& start_idx) {
  for (int i = 0; i < valslist.size_of(); ++i)
    f__counter__name__vals__expect(pt, instance_name, (int)start_idx + i, valslist[i]);
}

namespace {

// Returns a reference into vals, through which the add and set functions write. instance_nr is a
// position in the list, which grows to reach it; positions skipped on the way stay unbound.
INTEGER& expected(CounterNameValsList& vals, const INTEGER& instance_nr, const CHARSTRING& countername) {
  CounterNameVals& inst = vals[(int)instance_nr];
  // A position just created is unbound and has no size to loop over, so it becomes an empty list
  // first.
  if (!inst.is_bound()) inst = NULL_VALUE;
  for (int i = 0; i < inst.size_of(); ++i)
    if (inst[i].name() == countername) return inst[i].val();
  const int n = inst.size_of();
  // A new counter starts at 0, so adding 1 twice to a name not yet listed gives 1 and then 2.
  inst[n] = CounterNameVal(countername, 0);
  return inst[n].val();
}

}  // namespace

void f__counter__name__vals__list__add(CounterNameValsList& vals, const INTEGER& instance_nr,
                                       const CHARSTRING& countername, const INTEGER& val) {
  INTEGER& v = expected(vals, instance_nr, countername);
  v = v + val;
}

void f__counter__name__vals__list__set(CounterNameValsList& vals, const INTEGER& instance_nr,
                                       const CHARSTRING& countername, const INTEGER& val) {
  expected(vals, instance_nr, countername) = val;
}

static boolean set_module_param(Module_Param& param) {
  // FALSE tells the runtime that the parameter is not one of this module's.
  if (strcmp(param.get_id()->get_current_name(), "mp_ctrl_timeout") != 0) return FALSE;
  mp__ctrl__timeout.set_param(param);
  return TRUE;
}

static void log_module_param() { mp__ctrl__timeout.log(); }

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, set_module_param, log_module_param, NULL, NULL, NULL, NULL);

// Shared by both initialisation steps, so that they name the same modules.
static const std::initializer_list<TTCN_Module*> imports = {&IPA__Emulation::module_object,
                                                            &Misc__Helpers::module_object};

void pre_init_module() {
  kit::pre_init(module_object, imports,
                {{"f_ctrl_get", (genericfunc_t)&f__ctrl__get},
                 {"f_ctrl_get_ctr", (genericfunc_t)&f__ctrl__get__ctr},
                 {"f_counter_name_vals_get", (genericfunc_t)&f__counter__name__vals__get},
                 {"f_counter_name_vals_get_n", (genericfunc_t)&f__counter__name__vals__get__n},
                 {"f_counter_name_vals_expect", (genericfunc_t)&f__counter__name__vals__expect},
                 {"f_counter_name_vals_expect_n", (genericfunc_t)&f__counter__name__vals__expect__n},
                 {"f_counter_name_vals_list_add", (genericfunc_t)&f__counter__name__vals__list__add},
                 {"f_counter_name_vals_list_set", (genericfunc_t)&f__counter__name__vals__list__set}},
                {}, [] {
                  // The default in seconds, set here so that a configured mp_ctrl_timeout can
                  // replace it later.
                  mp__ctrl__timeout = 10.0;
                  module_object.add_modulepar("mp_ctrl_timeout");
                });
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace Vexolan__CTRL__Functions
