// Mutex: named locks shared by the components of a test case. One dispatcher component
// (MutexDispCT) holds every lock; a client (MutexCT, or a component type that extends it) locks
// and unlocks over its procedure port LOCK, connected to the dispatcher's LOCK by
// f_MutexDisp_connect. A lock call blocks until the lock is the caller's: the dispatcher answers
// the callers of one lock one at a time, in the order they asked. A lock whose holder is done
// (it ended, was stopped or killed, without unlocking) passes to the next caller, so no waiter
// waits for a holder that is gone.
#ifndef PLATFORM_MUTEX_MUTEX_HH
#define PLATFORM_MUTEX_MUTEX_HH

#include "kit/procedure_port.hh"

#include <TTCN3.hh>

namespace Mutex {

struct MUTEX__LOCK_info {
  static constexpr const char* name = "@Mutex.MUTEX_LOCK";
  using in = kit::Params<CHARSTRING>;
  using out = kit::Params<>;
  static constexpr const char* names[] = {"name"};
};
struct MUTEX__UNLOCK_info {
  static constexpr const char* name = "@Mutex.MUTEX_UNLOCK";
  using in = kit::Params<CHARSTRING>;
  using out = kit::Params<>;
  static constexpr const char* names[] = {"name"};
};
using MUTEX__LOCK = kit::Signature<MUTEX__LOCK_info>;
using MUTEX__UNLOCK = kit::Signature<MUTEX__UNLOCK_info>;

class MUTEX__PT : public kit::ProcedurePort<MUTEX__PT, kit::Signatures<MUTEX__LOCK_info, MUTEX__UNLOCK_info>> {
public:
  using ProcedurePort::ProcedurePort;
};

// Component MutexDispCT, the dispatcher, and MutexCT, a client: port LOCK each. A component type
// that extends MutexCT activates the port through this module's init_comp_type("MutexCT").
extern MUTEX__PT MutexDispCT_component_LOCK;
extern MUTEX__PT MutexCT_component_LOCK;

// Runs on MutexDispCT: serves lock and unlock calls until the component is stopped.
void main_();
void start_main_(const COMPONENT& component_reference);

// Creates the dispatcher (named "MutexDispatcher"), starts its main and returns it.
COMPONENT f__MutexDisp__start();
// Connects a client's LOCK to the dispatcher's.
void f__MutexDisp__connect(const COMPONENT& disp, const COMPONENT& client);

// Run on a MutexCT: take the named lock (blocks until it is the caller's, without a timer and
// without evaluating the caller's defaults), and give it back. Giving back a lock the caller does
// not hold changes nothing; the dispatcher logs it.
extern const CHARSTRING& f__Mutex__lock_name_defval;
void f__Mutex__lock(const CHARSTRING& name = f__Mutex__lock_name_defval);
extern const CHARSTRING& f__Mutex__unlock_name_defval;
void f__Mutex__unlock(const CHARSTRING& name = f__Mutex__unlock_name_defval);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Mutex

#endif
