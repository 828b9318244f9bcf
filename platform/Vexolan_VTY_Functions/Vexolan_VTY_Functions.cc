/*
 * Sends a command over a TELNETasp_PT and gathers the lines that come back until one is a prompt;
 * the gathered text is the command's answer. f__vty__transceive__ret holds this exchange, and the
 * configuration, log and memory functions all go through it, so a closed connection, a missing
 * prompt or a refusal is dealt with in one place. The prompt prefix is kept by the port and
 * decides which line ends an answer, so it has to suit the interface before the first command. The
 * timeout and the default prefix get their values at pre-initialisation, which therefore comes
 * before any use.
 */
#include "Vexolan_VTY_Functions.hh"

#include "kit/alt.hh"
#include "kit/hand_written_module.hh"
#include "kit/text.hh"
#include "platform/Misc_Helpers/Misc_Helpers.hh"
#include "platform/Vexolan_Types/Vexolan_Types.hh"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

namespace Vexolan__VTY__Functions {

using kit::cs;
using kit::str;

static const char module_name[] = "Vexolan_VTY_Functions";
static const unsigned char module_checksum[] = {0x56, 0x65, 0x78, 0x6f, 0x6c, 0x61, 0x6e, 0x5f,
                                                0x56, 0x54, 0x59, 0x00, 0x01, 0x00, 0x00, 0x00};

// Holds no value until pre_init_module gives it 10.0; a configured mp_prompt_timeout replaces that
// through set_module_param.
FLOAT mp__prompt__timeout;
// Filled in at pre-initialisation. The public name below is a const reference to this object, so
// callers see the later value but cannot change it.
static CHARSTRING prompt_prefix_defval;
const CHARSTRING& f__vty__set__prompts_prompt__prefix_defval = prompt_prefix_defval;

namespace {


// For " ab \r" the first kept character is at 1 and the last at 2, so two characters are taken.
// Text of blanks only has no first one and must return early, as substr from npos would throw.
std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Callers have no code for the time after a failure, so [[noreturn]] must stay true: it rests on
// f__shutdown not coming back. `line` is the caller's, so that the report points at the check that
// failed.
[[noreturn]] void stop_with(const std::string& reason, int line) {
  Misc__Helpers::f__shutdown(CHARSTRING(module_name), INTEGER(line), VERDICTTYPE(FAIL), CHARSTRING(reason.c_str()));
}

void log_user(const std::string& text) { TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, text.c_str()); }

// "<name>: <n> objects, <b> bytes": the figure asked for (0: objects, 1: bytes), or -1.
long memory_figure(const std::string& text, const std::string& name, int which) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string head = name + ": ";
    // The colon belongs to the comparison, so the name "ue" does not pick up a line that starts
    // with "ue_map: ".
    if (line.compare(0, head.size(), head) != 0) continue;
    long objects = -1, bytes = -1;
    std::string w1, w2;
    std::istringstream fields(line.substr(head.size()));
    // Both units must be there as words: "ue: 3 objects, 480 bytes" gives 3 or 480. A line of
    // another shape is passed over and the search goes on.
    if (fields >> objects >> w1 >> bytes >> w2 && w1 == "objects," && w2 == "bytes") return which == 0 ? objects : bytes;
  }
  return -1;
}

// Sets the verdict to fail and returns rather than ending the test, so the caller runs on. With
// `attempts` below 1 nothing is asked and the failure reports a total of -1.
void verify_memory(TELNETasp__PT& pt, const CharstringList& names, const INTEGER& expected, const INTEGER& attempts,
                   const FLOAT& wait_time, int which, const char* function) {
  const char* what = which == 0 ? "objects" : "bytes";
  std::string listed;
  for (int i = 0; i < names.size_of(); ++i) listed += (i ? ", \"" : "\"") + str(names[i]) + "\"";
  long total = -1;
  for (int attempt = 0; attempt < (int)attempts; ++attempt) {
    // The pause stands before each attempt but the first, so five attempts wait four times and a
    // match at once costs no time.
    if (attempt > 0) Vexolan__Types::f__sleep(wait_time);
    // Each attempt adds up afresh; a sum carried over would count the same objects again.
    total = 0;
    for (int i = 0; i < names.size_of(); ++i) {
      const std::string answer = str(f__vty__transceive__ret(pt, CHARSTRING(("show memory " + str(names[i])).c_str())));
      const long figure = memory_figure(answer, str(names[i]), which);
      // Without a figure for one name the total means nothing, so the remaining attempts are not
      // used.
      if (figure < 0) {
        TTCN_Runtime::setverdict(FAIL, (std::string(function) + ": the interface does not tell the " + what + " of \"" +
                                        str(names[i]) + "\"; it answered: " + answer)
                                           .c_str());
        return;
      }
      total += figure;
    }
    if (total == (long)expected) {
      log_user(std::string(function) + ": " + listed + " hold " + std::to_string(total) + " " + what + ", as expected");
      return;
    }
  }
  TTCN_Runtime::setverdict(FAIL, (std::string(function) + ": " + listed + " hold " + std::to_string(total) + " " + what +
                                  ", expected " + std::to_string((long)expected) + " (" +
                                  std::to_string((int)attempts) + " attempts)")
                                     .c_str());
}

}  // namespace

long long vty_number(const std::string& text, long long lo, long long hi, const std::string& what) {
  // A leading "-" is skipped by starting the search at 1. A lone "-" then has nothing left to
  // object to, hence its own test. " 5" and "+5" are turned down here, though strtoll would take
  // them.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) == std::string::npos &&
                      text != "-";
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would make a good
  // number fail.
  errno = 0;
  const long long v = digits ? std::strtoll(text.c_str(), nullptr, 10) : 0;
  // The interface's fault, not the suite's: the test case fails with the text (a verdict fail
  // that ends it), where a dynamic error would blame the suite, and a conversion's own exception
  // would end the program.
  if (!digits || errno == ERANGE || v < lo || v > hi)
    stop_with(what + ": the interface answered \"" + text.substr(0, 80) + "\", not a whole number in " +
                  std::to_string(lo) + ".." + std::to_string(hi),
              __LINE__);
  return v;
}

void f__vty__set__prompts(TELNETasp__PT& pt, const CHARSTRING& prompt_prefix) {
  pt.set_prompt_prefix(str(prompt_prefix));
}

CHARSTRING f__vty__transceive__ret(TELNETasp__PT& pt, const CHARSTRING& tx, const BOOLEAN& strict) {
  TTCN_Location current_location(module_name, 0, TTCN_Location::LOCATION_FUNCTION, "f_vty_transceive_ret");
  const std::string command = str(tx);
  if (!pt.connected())
    stop_with(std::string(pt.get_name()) + ": the command line is closed (" +
                  (pt.failure().empty() ? std::string("not mapped") : pt.failure()) + "); cannot send \"" + command + "\"",
              __LINE__);
  pt.send(tx);
  // One timer covers the whole answer and is not restarted per line, so a long output must also
  // reach its prompt within this time.
  TIMER t("T_prompt", (double)mp__prompt__timeout);
  t.start();
  const CHARSTRING_template any_text(ANY_VALUE);
  std::string output, refusal;
  for (;;) {
    CHARSTRING text;
    const size_t taken = kit::alt("Vexolan_VTY_Functions, the wait for the prompt",
                                  {[&] { return pt.receive(any_text, &text); }, [&] { return t.timeout(); }});
    // A connection lost during the wait also ends up here, which is why the port's failure text is
    // added when it is no longer connected.
    if (taken == 1)
      stop_with(std::string(pt.get_name()) + ": no prompt within " + std::to_string((double)mp__prompt__timeout) +
                    " s after \"" + command + "\"" + (pt.connected() ? "" : "; " + pt.failure()),
                __LINE__);
    if (taken != 0) continue;  // a default took the event
    const std::string line = str(text);
    // Tested before the line is added, so the prompt never becomes part of the answer.
    if (TELNETasp__PortType::is_prompt(pt.prompt_prefix(), line)) break;
    // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty
    // line. Leading blanks stay, as they carry the output's indentation.
    const std::string clean = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    // The first refusal is kept as the reason. Reading goes on to the prompt, so that the rest of
    // this answer is not taken for the next command's.
    if (refusal.empty() && clean.compare(0, 2, "% ") == 0) refusal = clean;
    output += clean + "\n";
  }
  t.stop();
  if (!refusal.empty()) {
    const std::string reason = std::string(pt.get_name()) + ": \"" + command + "\" refused: " + refusal;
    if ((boolean)strict) stop_with(reason, __LINE__);
    log_user(reason + " (not strict: going on)");
  }
  return CHARSTRING(output.size(), output.data());
}

void f__vty__transceive(TELNETasp__PT& pt, const CHARSTRING& tx, const BOOLEAN& strict) {
  (void)f__vty__transceive__ret(pt, tx, strict);
}

void f__vty__enter__config(TELNETasp__PT& pt) { f__vty__transceive(pt, "configure terminal"); }

// Every step is strict by default, so a refused node ends the test before `cmd` could run at the
// wrong node.
void f__vty__config2(TELNETasp__PT& pt, const CharstringList& config_nodes, const CHARSTRING& cmd) {
  f__vty__enter__config(pt);
  for (int i = 0; i < config_nodes.size_of(); ++i) f__vty__transceive(pt, config_nodes[i]);
  f__vty__transceive(pt, cmd);
  f__vty__transceive(pt, "end");
}

// Not strict, so an interface that refuses the mark does not fail the test; a closed connection or
// a missing prompt still does.
void f__logp(TELNETasp__PT& pt, const CHARSTRING& log_message) {
  f__vty__transceive(pt, CHARSTRING(("logp lglobal notice TTCN3: " + str(log_message)).c_str()), FALSE);
}

// Compares whole lines: "show" is not found in "show version". An empty `line` is found only if
// the text has a blank line.
BOOLEAN f__vty__text__has__line(const CHARSTRING& text, const CHARSTRING& line) {
  const std::string want = trimmed(str(line));
  std::istringstream lines(str(text));
  for (std::string l; std::getline(lines, l);)
    if (trimmed(l) == want) return TRUE;
  return FALSE;
}

void f__verify__talloc__count(TELNETasp__PT& pt, const CharstringList& object_names, const INTEGER& expected_count,
                              const INTEGER& attempts, const FLOAT& wait_time) {
  verify_memory(pt, object_names, expected_count, attempts, wait_time, 0, "f_verify_talloc_count");
}

void f__verify__talloc__bytes(TELNETasp__PT& pt, const CharstringList& object_names, const INTEGER& expected_bytes,
                              const INTEGER& attempts, const FLOAT& wait_time) {
  verify_memory(pt, object_names, expected_bytes, attempts, wait_time, 1, "f_verify_talloc_bytes");
}

// FALSE tells the runtime that the parameter is not one of this module's.
static boolean set_module_param(Module_Param& param) {
  if (strcmp(param.get_id()->get_current_name(), "mp_prompt_timeout") != 0) return FALSE;
  mp__prompt__timeout.set_param(param);
  return TRUE;
}

static void log_module_param() { mp__prompt__timeout.log(); }

KIT_MODULE_OBJECT_WITH_HOOKS(module_name, set_module_param, log_module_param, NULL, NULL, NULL, NULL);

static const std::initializer_list<TTCN_Module*> imports = {
    &TELNETasp__PortType::module_object, &Misc__Helpers::module_object, &Vexolan__Types::module_object};

// The strings are the TTCN-3 names; the C++ names double each underscore.
void pre_init_module() {
  kit::pre_init(module_object, imports,
                {{"f_vty_set_prompts", (genericfunc_t)&f__vty__set__prompts},
                 {"f_vty_transceive_ret", (genericfunc_t)&f__vty__transceive__ret},
                 {"f_vty_transceive", (genericfunc_t)&f__vty__transceive},
                 {"f_vty_enter_config", (genericfunc_t)&f__vty__enter__config},
                 {"f_vty_config2", (genericfunc_t)&f__vty__config2},
                 {"f_logp", (genericfunc_t)&f__logp},
                 {"f_vty_text_has_line", (genericfunc_t)&f__vty__text__has__line},
                 {"f_verify_talloc_count", (genericfunc_t)&f__verify__talloc__count},
                 {"f_verify_talloc_bytes", (genericfunc_t)&f__verify__talloc__bytes}},
                {}, [] {
                  mp__prompt__timeout = 10.0;
                  prompt_prefix_defval = "VexoHNBGW";
                  module_object.add_modulepar("mp_prompt_timeout");
                });
}

void post_init_module() { kit::post_init(module_object, imports); }

}  // namespace Vexolan__VTY__Functions
