/*
 * Provides named locks shared between test components. One dispatcher component runs main_, which
 * alone reads and changes g_locks, so the table itself needs no locking. A client's lock or unlock
 * is a blocking procedure call over its LOCK port, and a lock is granted by answering that call,
 * in order of arrival. If a holder ends without giving its lock back, the dispatcher notices and
 * passes the lock on. The dispatcher has to be started and each client connected to it before that
 * client's first call.
 */
#include "platform/Mutex/Mutex.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/start_function.hh"

#include <cstring>
#include <deque>
#include <map>
#include <string>

namespace Mutex {

static const char module_name[] = "Mutex";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x75, 0x74, 0x65, 0x78, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

// Both ports carry the name LOCK because each belongs to a different component type;
// init_comp_type activates just the one that the component's type has.
MUTEX__PT MutexDispCT_component_LOCK("LOCK");
MUTEX__PT MutexCT_component_LOCK("LOCK");

namespace {

const CHARSTRING lock_name_defval(""), unlock_name_defval("");

MUTEX__PT& DISP_LOCK = MutexDispCT_component_LOCK;

// One lock: who holds it (NULL_COMPREF: nobody) and who asked for it since, in order.
struct Lock {
  component holder = NULL_COMPREF;
  // Between events, a free lock has no waiters: pass_on stops only at a new holder or an empty
  // queue. The lock is not recursive, so a holder that asks again is queued like anyone else.
  std::deque<component> waiters;
};
std::map<std::string, Lock> g_locks;

std::string text_of(component c) {
  // Sends the log output into a string, so that a component appears in these messages as it does
  // elsewhere in the log.
  TTCN_Logger::begin_event_log2str();
  COMPONENT(c).log();
  return (const char*)TTCN_Logger::end_event_log2str();
}

void log_text(TTCN_Logger::Severity severity, const std::string& text) { TTCN_Logger::log_str(severity, text.c_str()); }

// Answers a lock call; false when the caller is gone (no connection to it any more).
bool answer_lock(component to) {
  try {
    // While this object exists, TTCN_error throws a TTCN_Error that can be caught; without it, a
    // failed reply would set the error verdict and end the dispatcher.
    TTCN_TryBlock try_block;
    DISP_LOCK.reply(MUTEX__LOCK::templ(), COMPONENT(to));
    return true;
  } catch (const TTCN_Error& e) {
    log_text(TTCN_Logger::WARNING_UNQUALIFIED, "Mutex: " + text_of(to) + " asked for a lock and is gone (" +
                                                   (const char*)e.get_message() + ")");
    return false;
  }
}

// The lock goes to the first waiter still there, or to nobody.
void pass_on(Lock& lock) {
  lock.holder = NULL_COMPREF;
  while (!lock.waiters.empty()) {
    // With A, B and C waiting and A gone, the reply to A fails, B becomes the holder and C stays
    // queued. The holder is recorded only after the reply has succeeded, so a component that is
    // gone is never entered as one.
    const component next = lock.waiters.front();
    lock.waiters.pop_front();
    if (answer_lock(next)) {
      lock.holder = next;
      return;
    }
  }
}

void on_lock(const std::string& name, component vc) {
  // The first use of a name creates its entry, free and without waiters.
  Lock& lock = g_locks[name];
  // The caller is queued even when the lock is free, so granting has a single path; pass_on then
  // answers it at once. Otherwise the call stays unanswered, and the caller blocked, until its
  // turn.
  lock.waiters.push_back(vc);
  if (lock.holder == NULL_COMPREF) pass_on(lock);
}

void on_unlock(const std::string& name, component vc) {
  Lock& lock = g_locks[name];
  // Only the holder can release. A call from anyone else leaves the holder and the queue as they
  // are and is just logged.
  if (lock.holder == vc) {
    pass_on(lock);
  } else {
    log_text(TTCN_Logger::WARNING_UNQUALIFIED,
             "Mutex: " + text_of(vc) + " gave back the lock \"" + name + "\", which it does not hold");
  }
  // Every unlock is answered, even a wrong one, because the caller blocks until a reply comes. On
  // a valid release, the next holder gets its reply first.
  try {
    TTCN_TryBlock try_block;
    DISP_LOCK.reply(MUTEX__UNLOCK::templ(), COMPONENT(vc));
  } catch (const TTCN_Error&) {
    // the caller is gone: nobody waits for the answer
  }
}

// Whether a holder is done: its lock's name then. Asking the main controller the first time
// starts the alt over (ALT_REPEAT), as the runtime's done does.
alt_status holder_done(std::string* name) {
  bool any = false;
  for (auto& [lock_name, lock] : g_locks) {
    if (lock.holder == NULL_COMPREF) continue;
    any = true;
    // Returns at the first finished holder. If one component ends holding locks "a" and "b", this
    // call reports "a", and "b" is found on a later round of the loop.
    const alt_status status = TTCN_Runtime::component_done(lock.holder);
    if (status == ALT_YES) {
      *name = lock_name;
      return ALT_YES;
    }
    if (status == ALT_REPEAT) return ALT_REPEAT;
  }
  // With no lock held there is nothing to wait for, so the branch is ruled out for this alt. That
  // holds because holders change only after the alt has returned.
  return any ? ALT_MAYBE : ALT_NO;
}

// The values are the positions of the branches in the alt of main_, so both lists must change
// together.
enum Branch { LOCK_CALL, UNLOCK_CALL, HOLDER_DONE, STRAY_REPLY };

}  // namespace

const CHARSTRING& f__Mutex__lock_name_defval = lock_name_defval;
const CHARSTRING& f__Mutex__unlock_name_defval = unlock_name_defval;

void main_() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "main");
  g_locks.clear();
  const MUTEX__LOCK::templ any_lock;
  const MUTEX__UNLOCK::templ any_unlock;
  for (;;) {
    CHARSTRING name;
    COMPONENT vc;
    std::string done_name;
    // The reply branch keeps the port moving: only the message at the head of the queue is
    // examined, so an unexpected reply left there would block all calls behind it.
    const size_t taken = kit::alt(
        "file Mutex, the loop of main",
        {[&] { return DISP_LOCK.getcall(any_lock, any_compref, MUTEX__LOCK::call_redirect(&name), &vc); },
         [&] { return DISP_LOCK.getcall(any_unlock, any_compref, MUTEX__UNLOCK::call_redirect(&name), &vc); },
         [&] { return holder_done(&done_name); }, [&] { return DISP_LOCK.getreply(any_compref, &vc); }});
    switch (taken) {
    case LOCK_CALL:
      on_lock((const char*)name, (component)vc);
      break;
    case UNLOCK_CALL:
      on_unlock((const char*)name, (component)vc);
      break;
    case HOLDER_DONE: {
      Lock& lock = g_locks[done_name];
      // Logged before pass_on, which overwrites the holder named here.
      log_text(TTCN_Logger::WARNING_UNQUALIFIED, "Mutex: " + text_of(lock.holder) + " is done holding the lock \"" +
                                                     done_name + "\"; it passes on");
      pass_on(lock);
      break;
    }
    case STRAY_REPLY:
      log_text(TTCN_Logger::WARNING_UNQUALIFIED, "Mutex: dropped a reply from " + text_of((component)vc));
      break;
    default:  // an activated default took the event
      break;
    }
  }
}

void start_main_(const COMPONENT& c) { kit::start_on(c, module_name, "main"); }

COMPONENT f__MutexDisp__start() {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_MutexDisp_start");
  // The component is not created alive. Since main_ loops without end, it serves until it is
  // stopped.
  const COMPONENT disp(TTCN_Runtime::create_component(module_name, "MutexDispCT", "MutexDispatcher", NULL, FALSE));
  start_main_(disp);
  return disp;
}

void f__MutexDisp__connect(const COMPONENT& disp, const COMPONENT& client) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_MutexDisp_connect");
  TTCN_Runtime::connect_port(disp, "LOCK", client, "LOCK");
}

namespace {

template <class Sig>
void call_and_wait(const CHARSTRING& name) {
  // Sends the name as the signature's first in parameter and blocks until the answer arrives. Any
  // reply is accepted, as a client has only this one call outstanding.
  typename Sig::templ call;
  call.template in<0>() = name;
  MutexCT_component_LOCK.call(call);
  const typename Sig::templ any_reply;
  kit::await_response("file Mutex", {[&] {
                        return MutexCT_component_LOCK.getreply(any_reply, any_compref, typename Sig::reply_redirect());
                      }});
}

}  // namespace

// Returns once the dispatcher has granted the lock, however many waiters were ahead.
void f__Mutex__lock(const CHARSTRING& name) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_Mutex_lock");
  call_and_wait<MUTEX__LOCK>(name);
}

// The reply says that the request was handled, not that the caller had held the lock.
void f__Mutex__unlock(const CHARSTRING& name) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_Mutex_unlock");
  call_and_wait<MUTEX__UNLOCK>(name);
}

// --- The runtime's hooks ---------------------------------------------------------------------------

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "main") == 0) return kit::run_started<>(function_name, buf, [] { main_(); });
  // FALSE tells the runtime that this module has no startable function of that name.
  return FALSE;
}

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "MutexDispCT") == 0) {
    MutexDispCT_component_LOCK.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "MutexCT") == 0) {
    MutexCT_component_LOCK.activate_port();
    return TRUE;
  }
  return FALSE;
}

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, NULL, NULL, init_comp_type, NULL, start_ptc_function, NULL);

void pre_init_module() {
  kit::pre_init(module_object, {},
                {{"main", (genericfunc_t)&main_, (genericfunc_t)&start_main_},
                 {"f_MutexDisp_start", (genericfunc_t)&f__MutexDisp__start},
                 {"f_MutexDisp_connect", (genericfunc_t)&f__MutexDisp__connect},
                 {"f_Mutex_lock", (genericfunc_t)&f__Mutex__lock},
                 {"f_Mutex_unlock", (genericfunc_t)&f__Mutex__unlock}});
}

void post_init_module() {}

}  // namespace Mutex
