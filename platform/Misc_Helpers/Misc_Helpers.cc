#include "Misc_Helpers.hh"

#include "kit/hand_written_module.hh"

namespace Misc__Helpers {

// The digest that identifies this module's source to the runtime.
static const unsigned char module_checksum[] = {0x4d, 0x69, 0x73, 0x63, 0x5f, 0x48, 0x65, 0x6c,
                                                0x70, 0x65, 0x72, 0x73, 0x00, 0x01, 0x00, 0x00};

void f__shutdown(const CHARSTRING& file, const INTEGER& line, const VERDICTTYPE& verdict, const CHARSTRING& text) {
  TTCN_Location current_location("Misc_Helpers", 0, TTCN_Location::LOCATION_FUNCTION, "f_shutdown");
  TTCN_Runtime::setverdict(verdict, (const char*)text);
  TTCN_Logger::begin_event(TTCN_Logger::USER_UNQUALIFIED);
  TTCN_Logger::log_event("%s:", (const char*)file);
  line.log();
  TTCN_Logger::log_event_str(": ");
  TTCN_Logger::log_event_str((const char*)text);
  TTCN_Logger::end_event();
  // `stop` of the MTC: on a test component the main controller stops the MTC, which ends the
  // test case and every component; on the MTC it ends the test case. Neither comes back; should
  // it, this component's behaviour ends here anyway.
  TTCN_Runtime::stop_component(MTC_COMPREF);
  TTCN_Runtime::stop_execution();
}

KIT_MODULE_OBJECT("Misc_Helpers");

void pre_init_module() { kit::pre_init(module_object, {}, {{"f_shutdown", (genericfunc_t)&f__shutdown}}); }

void post_init_module() {}

}  // namespace Misc__Helpers
