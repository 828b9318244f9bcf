// The alt statement and the stand-alone blocking operations (receive, timeout, done), as the
// runtime evaluates them: the branches in order against one snapshot of the ports, timers and
// components; a branch that answers "maybe" is asked again after the component has waited for
// the next event; one that answers "no" stays out until the statement starts over.
#ifndef KIT_ALT_HH
#define KIT_ALT_HH

#include <TTCN3.hh>

#include <functional>
#include <initializer_list>
#include <vector>

namespace kit {

// Each branch answers an alt_status (ALT_YES, ALT_NO, ALT_MAYBE, or ALT_REPEAT after a trigger
// dropped a message). Answers the index of the branch taken, or the number of branches when an
// activated default took the event. `where` names the statement ("file F, lines A-B") in the
// error raised when no branch can be chosen any more.
inline size_t alt(const char* where, std::initializer_list<std::function<alt_status()>> branches) {
  const std::vector<std::function<alt_status()>> b(branches);
  for (;;) {
    std::vector<alt_status> status(b.size(), ALT_MAYBE);
    alt_status default_status = ALT_MAYBE;
    bool restart = false;
    TTCN_Snapshot::take_new(FALSE);
    while (!restart) {
      for (size_t i = 0; i < b.size() && !restart; ++i) {
        if (status[i] != ALT_MAYBE) continue;
        status[i] = b[i]();
        if (status[i] == ALT_YES) return i;
        if (status[i] == ALT_REPEAT) restart = true;
      }
      if (restart) break;
      if (default_status == ALT_MAYBE) {
        default_status = TTCN_Default::try_altsteps();
        if (default_status == ALT_YES || default_status == ALT_BREAK) return b.size();
        if (default_status == ALT_REPEAT) break;
      }
      bool any_left = default_status != ALT_NO;
      for (alt_status s : status) any_left = any_left || s != ALT_NO;
      if (!any_left) TTCN_error("None of the branches can be chosen in the alt statement in %s.", where);
      TTCN_Snapshot::take_new(TRUE);
    }
  }
}

// A stand-alone blocking operation: an alt of one branch with its own error text.
inline void await(const char* what, const std::function<alt_status()>& operation) {
  for (;;) {
    alt_status status = ALT_MAYBE, default_status = ALT_MAYBE;
    TTCN_Snapshot::take_new(FALSE);
    for (;;) {
      if (status == ALT_MAYBE) {
        status = operation();
        if (status == ALT_YES) return;
        if (status == ALT_REPEAT) break;
      }
      if (default_status == ALT_MAYBE) {
        default_status = TTCN_Default::try_altsteps();
        if (default_status == ALT_YES || default_status == ALT_BREAK) return;
        if (default_status == ALT_REPEAT) break;
      }
      if (status == ALT_NO && default_status == ALT_NO) TTCN_error("Stand-alone %s statement failed.", what);
      TTCN_Snapshot::take_new(TRUE);
    }
  }
}

}  // namespace kit

#endif
