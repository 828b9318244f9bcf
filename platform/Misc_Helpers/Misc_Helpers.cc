#include "Misc_Helpers.hh"

#include "kit/module_frame.hh"

#include <climits>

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

TTCN_Module module_object("Misc_Helpers", __DATE__, __TIME__, module_checksum, pre_init_module, NULL, 0, UINT_MAX,
                          UINT_MAX, UINT_MAX, NULL, 0, NULL, post_init_module, NULL, NULL, NULL, NULL, NULL, NULL,
                          NULL);
KIT_VERSION_CHECKER;

void pre_init_module() {
  TTCN_Location current_location("Misc_Helpers", 0, TTCN_Location::LOCATION_UNKNOWN, "Misc_Helpers");
  module_object.add_function("f_shutdown", (genericfunc_t)&f__shutdown, NULL);
}

void post_init_module() {}

}  // namespace Misc__Helpers
