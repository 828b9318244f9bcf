// Vexolan_VTY_Functions: driving a command-line interface (the gateway's VTY, the STP's) over a
// TELNETasp_PT mapped to it. Each command waits for the next prompt and answers the output in
// between: its lines, each with CR LF (or a lone CR or LF) taken off and trailing blanks trimmed,
// ended by a single "\n", so that a line is found as "\n" + line + "\n" behind any other line,
// and whole by f_vty_text_has_line. A command the interface refuses ("% ..." in its output)
// fails the test in strict mode, with the command and the refusal as the reason; without strict
// it is logged. No prompt within mp_prompt_timeout fails the test with the reason, as does a
// connection the interface has closed.
//
// The memory query: "show memory <object name>" answers "<name>: <n> objects, <b> bytes";
// f_verify_talloc_count and f_verify_talloc_bytes add up the answers for their names.
#ifndef PLATFORM_VEXOLAN_VTY_FUNCTIONS_VEXOLAN_VTY_FUNCTIONS_HH
#define PLATFORM_VEXOLAN_VTY_FUNCTIONS_VEXOLAN_VTY_FUNCTIONS_HH

#include "platform/TELNETasp/TELNETasp_PortType.hh"

#include <string>

namespace Vexolan__VTY__Functions {

using TELNETasp__PortType::TELNETasp__PT;
using CharstringList = PreGenRecordOf::PREGEN__RECORD__OF__CHARSTRING;

// Seconds a command waits for the next prompt.
extern FLOAT mp__prompt__timeout;
// The prompt prefix f_vty_set_prompts gives a port when the caller names none.
extern const CHARSTRING& f__vty__set__prompts_prompt__prefix_defval;

void f__vty__set__prompts(TELNETasp__PT& pt, const CHARSTRING& prompt_prefix = f__vty__set__prompts_prompt__prefix_defval);
CHARSTRING f__vty__transceive__ret(TELNETasp__PT& pt, const CHARSTRING& tx, const BOOLEAN& strict = TRUE);
void f__vty__transceive(TELNETasp__PT& pt, const CHARSTRING& tx, const BOOLEAN& strict = TRUE);
// From the enable node into "configure terminal".
void f__vty__enter__config(TELNETasp__PT& pt);
// Into the configuration, down the nodes in order, the command, and "end" back to enable.
void f__vty__config2(TELNETasp__PT& pt, const CharstringList& config_nodes, const CHARSTRING& cmd);
// A mark in the interface's log.
void f__logp(TELNETasp__PT& pt, const CHARSTRING& log_message);
// Whether `text` (an f_vty_transceive_ret answer) has a line that reads `line`, both trimmed.
BOOLEAN f__vty__text__has__line(const CHARSTRING& text, const CHARSTRING& line);
// The number of objects (bytes) the interface holds under these names must reach `expected`
// within `attempts` queries `wait_time` seconds apart; else the verdict is fail, with the names,
// the expected and the last answered figure in the reason.
void f__verify__talloc__count(TELNETasp__PT& pt, const CharstringList& object_names, const INTEGER& expected_count,
                              const INTEGER& attempts = 5, const FLOAT& wait_time = 1.0);
void f__verify__talloc__bytes(TELNETasp__PT& pt, const CharstringList& object_names, const INTEGER& expected_bytes,
                              const INTEGER& attempts = 5, const FLOAT& wait_time = 1.0);

// The whole number `text` (decimal, an optional "-") of an interface's answer, within lo..hi;
// anything else fails the test case (verdict fail, the test ends) with the reason "<what>: the
// interface answered \"<text>\", not a whole number in <lo>..<hi>".
long long vty_number(const std::string& text, long long lo, long long hi, const std::string& what);

extern TTCN_Module module_object;
void pre_init_module();
void post_init_module();

}  // namespace Vexolan__VTY__Functions

#endif
