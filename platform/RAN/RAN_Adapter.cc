#include "RAN_Adapter.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/SCCP/SCCP_Templates.hh"

namespace RAN__Adapter {

static const char module_name[] = "RAN_Adapter";

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x52, 0x41, 0x4e, 0x5f, 0x41, 0x64, 0x61, 0x70,
                                                0x74, 0x65, 0x72, 0x00, 0x01, 0x00, 0x00, 0x00};

// How long the adapter waits for the emulation to take its configuration, and, when it takes a
// link down, for the emulation to release its connections and its ASP before it goes.
constexpr double CONFIGURE_WAIT = 5.0, RELEASE_WAIT = 0.2;

// Whether component `c` is done within `seconds`.
static bool done_within(const COMPONENT& c, double seconds, const char* where) {
  TIMER guard("T_done", seconds);
  guard.start();
  return kit::alt(where, {[&] { return c.done(NULL, NULL); }, [&] { return guard.timeout(); }}) == 0;
}

RAN__Emulation::RAN__Link f__ran__link(const RAN__Configuration& cfg) {
  RAN__Emulation::RAN__Link l;
  l.sccp__addr__own() = SCCP__Templates::ts__SccpAddr__PC__SSN(cfg.own__pc(), cfg.own__ssn()).valueof();
  l.sccp__addr__peer() = SCCP__Templates::ts__SccpAddr__PC__SSN(cfg.peer__pc(), cfg.peer__ssn()).valueof();
  l.own__pc() = cfg.own__pc();
  l.peer__pc() = cfg.peer__pc();
  l.ni() = cfg.sio().ni();
  l.rctx() = cfg.rctx();
  l.local__ip() = cfg.local__ip();
  l.local__port() = cfg.local__port();
  l.remote__ip() = cfg.remote__ip();
  l.remote__port() = cfg.remote__port();
  return l;
}

void f__ran__adapter__init(RAN__Adapter& ba, const RAN__Configuration& cfg, const CHARSTRING& id,
                           const RAN__Emulation::RanOps_template& ops) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ran_adapter_init");
  const RAN__Emulation::RAN__Link link = f__ran__link(cfg);
  ba.sccpa().sccp__addr__own() = link.sccp__addr__own();
  ba.sccpa().sccp__addr__peer() = link.sccp__addr__peer();
  ba.vc__RAN() = TTCN_Runtime::create_component("RAN_Emulation", "RAN_Emulation_CT", (const char*)id, NULL, TRUE);
  RAN__Emulation::start_f__ran__configure(ba.vc__RAN(), ops.valueof(), link, id);
  // A verdict with its reason, not a runtime error: an error verdict would carry no reason.
  if (!done_within(ba.vc__RAN(), CONFIGURE_WAIT, "file RAN_Adapter, f_ran_adapter_init"))
    Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(__LINE__), VERDICTTYPE(FAIL),
                               CHARSTRING("the emulation of CN link ") + id + " did not take its configuration in time");
}

void f__ran__adapter__start(RAN__Adapter& ba) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ran_adapter_start");
  RAN__Emulation::start_main_(ba.vc__RAN());
}

// Stopping the emulation makes it release its connections and take its ASP down (it does so as
// it ends); a short pause lets that go out before the component is killed.
void f__ran__adapter__cleanup(RAN__Adapter& ba) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_ran_adapter_cleanup");
  const COMPONENT vc = ba.vc__RAN();
  if (!vc.is_bound() || vc == NULL_COMPREF) return;
  ba.vc__RAN().stop();
  (void)done_within(vc, RELEASE_WAIT, "file RAN_Adapter, f_ran_adapter_cleanup");
  TIMER pause("T_release", RELEASE_WAIT);
  pause.start();
  kit::alt("file RAN_Adapter, f_ran_adapter_cleanup", {[&] { return pause.timeout(); }});
  ba.vc__RAN().kill();
  ba.vc__RAN() = NULL_COMPREF;
}

KIT_MODULE_OBJECT("RAN_Adapter");

static const std::initializer_list<TTCN_Module*> imports = {&RAN__Emulation::module_object,
                                                            &SCCP__Templates::module_object, &Misc__Helpers::module_object};

void pre_init_module() {
  kit::pre_init(module_object, imports,
                {{"f_ran_adapter_init", (genericfunc_t)&f__ran__adapter__init},
                 {"f_ran_adapter_start", (genericfunc_t)&f__ran__adapter__start},
                 {"f_ran_adapter_cleanup", (genericfunc_t)&f__ran__adapter__cleanup}});
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace RAN__Adapter
