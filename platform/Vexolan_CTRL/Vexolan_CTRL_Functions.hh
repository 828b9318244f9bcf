// Vexolan_CTRL_Functions: reading variables and rate counters over CTRL (an IPA_CTRL_PT connected
// to an IPA emulation), and comparing counters with expected values. A rate counter is the
// variable "rate_ctr.abs.<group>.<instance>.<name>"; one that the gateway does not have (an
// instance it has discarded) reads -1. Each GET waits mp_ctrl_timeout seconds for its answer;
// none fails the test with the reason. A counter that differs from its expected value sets the
// verdict fail, with the group, the instance, the counter and both values in the reason.
#ifndef PLATFORM_VEXOLAN_CTRL_VEXOLAN_CTRL_FUNCTIONS_HH
#define PLATFORM_VEXOLAN_CTRL_VEXOLAN_CTRL_FUNCTIONS_HH

#include "platform/IPA/IPA_Emulation.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Functions_types.hh"

namespace Vexolan__CTRL__Functions {

using IPA__Emulation::IPA__CTRL__PT;

extern FLOAT mp__ctrl__timeout;

// GET of a variable: its value; an ERROR answer fails the test.
CHARSTRING f__ctrl__get(IPA__CTRL__PT& pt, const CHARSTRING& variable);
// A rate counter's value, -1 where the gateway answers ERROR (it has no such counter).
INTEGER f__ctrl__get__ctr(IPA__CTRL__PT& pt, const CHARSTRING& group, const INTEGER& instance,
                          const CHARSTRING& counter);

CounterNameVals f__counter__name__vals__get(IPA__CTRL__PT& pt, const CHARSTRING& instance_name,
                                            const INTEGER& instance_nr, const CounterNameVals& counternames);
CounterNameValsList f__counter__name__vals__get__n(IPA__CTRL__PT& pt, const CHARSTRING& instance_name,
                                                   const INTEGER& num_instances, const CounterNameVals& counternames,
                                                   const INTEGER& start_idx = 0);
void f__counter__name__vals__expect(IPA__CTRL__PT& pt, const CHARSTRING& instance_name, const INTEGER& instance_nr,
                                    const CounterNameVals& vals);
void f__counter__name__vals__expect__n(IPA__CTRL__PT& pt, const CHARSTRING& instance_name,
                                       const CounterNameValsList& valslist, const INTEGER& start_idx = 0);
// The expected value of `countername` of `instance_nr` grows by `val` / becomes `val`; a name the
// instance does not list yet is added.
void f__counter__name__vals__list__add(CounterNameValsList& vals, const INTEGER& instance_nr,
                                       const CHARSTRING& countername, const INTEGER& val = 1);
void f__counter__name__vals__list__set(CounterNameValsList& vals, const INTEGER& instance_nr,
                                       const CHARSTRING& countername, const INTEGER& val);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Vexolan__CTRL__Functions

#endif
