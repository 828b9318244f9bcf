// TCCConversion_Functions: text helpers of the suite.
#ifndef PLATFORM_TCCCONVERSION_FUNCTIONS_TCCCONVERSION_FUNCTIONS_HH
#define PLATFORM_TCCCONVERSION_FUNCTIONS_TCCCONVERSION_FUNCTIONS_HH

#include <TTCN3.hh>

namespace TCCConversion__Functions {

// The index of the first `s2` in `s1` at or after `offset`, or -1 when there is none (also for
// an offset beyond the text). An empty `s2` is found at `offset`; a negative offset is a
// dynamic test-case error.
extern const INTEGER& f__strstr_offset_defval;
INTEGER f__strstr(const CHARSTRING& s1, const CHARSTRING& s2, const INTEGER& offset = f__strstr_offset_defval);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace TCCConversion__Functions

#endif
