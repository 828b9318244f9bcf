// Misc_Helpers: ending a test from any component with a verdict and the reason.
#ifndef PLATFORM_MISC_HELPERS_MISC_HELPERS_HH
#define PLATFORM_MISC_HELPERS_MISC_HELPERS_HH

#include <TTCN3.hh>

namespace Misc__Helpers {

// Sets `verdict` with `text` as its reason, logs where the test was ended ("file:line: text")
// and stops the test case (the MTC, and with it every component). Never returns.
[[noreturn]] void f__shutdown(const CHARSTRING& file, const INTEGER& line, const VERDICTTYPE& verdict,
                              const CHARSTRING& text);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Misc__Helpers

#endif
