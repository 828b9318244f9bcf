// Altsteps activated as defaults: an altstep's instance form (evaluate its branches once against
// the current snapshot) handed to the runtime's default mechanism, which then tries it after the
// branches of every alt statement and stand-alone blocking operation until it is deactivated.
// Written once; an altstep is a function answering an alt_status:
//
//   DEFAULT d = kit::activate("as_main_rua", [] { return as_main_rua_instance(); });
//   ...
//   TTCN_Default::deactivate(d);
//
// The runtime owns the default object from activation on and deletes it on deactivation.
#ifndef KIT_DEFAULT_ALTSTEP_HH
#define KIT_DEFAULT_ALTSTEP_HH

#include <TTCN3.hh>

#include <functional>

namespace kit {

class ActivatedAltstep : public Default_Base {
public:
  ActivatedAltstep(const char* altstep_name, std::function<alt_status()> instance)
      : Default_Base(altstep_name), instance_(std::move(instance)) {}
  alt_status call_altstep() override { return instance_(); }

private:
  std::function<alt_status()> instance_;
};

// The runtime's Default_Base activates itself when it is constructed.
inline DEFAULT activate(const char* altstep_name, std::function<alt_status()> instance) {
  return DEFAULT(new ActivatedAltstep(altstep_name, std::move(instance)));
}

// The statement form of an altstep: evaluated, then the active defaults, until one handles an
// event (a repeat starts over); when none can any more, the altstep's error.
inline void run_altstep(const char* altstep_name, const std::function<alt_status()>& instance) {
  for (;;) {
    TTCN_Snapshot::take_new(FALSE);
    alt_status own = ALT_MAYBE, defaults = ALT_MAYBE;
    for (;;) {
      if (own == ALT_MAYBE) {
        own = instance();
        if (own == ALT_YES || own == ALT_BREAK) return;
        if (own == ALT_REPEAT) break;
      }
      if (defaults == ALT_MAYBE) {
        defaults = TTCN_Default::try_altsteps();
        if (defaults == ALT_YES || defaults == ALT_BREAK) return;
        if (defaults == ALT_REPEAT) break;
      }
      if (own == ALT_NO && defaults == ALT_NO)
        TTCN_error("None of the branches can be chosen in altstep %s.", altstep_name);
      TTCN_Snapshot::take_new(TRUE);
    }
  }
}

}  // namespace kit

#endif
