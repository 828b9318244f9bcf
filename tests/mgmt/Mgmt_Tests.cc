// Mgmt_Tests: the management clients under the main controller against the fixture gateway's
// management units (mgmt_gateway): VTY sessions that configure CN links and read them back (one,
// and seventeen at once), the STP's VTY, the memory query, CTRL rate counters of present and
// absent instances, and the StatsD checker on the gateway's reports. Two test cases must fail,
// with their reasons in the log (the test script checks them): an expectation that does not hold,
// and a checker that does not answer.
//
// Module parameters: mp_ctrl_port, mp_statsd_port; the VTYs' addresses are port parameters.
#include "kit/start_function.hh"
#include "kit/text.hh"
#include "platform/StatsD/StatsD_Checker.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Adapter.hh"
#include "platform/Vexolan_CTRL/Vexolan_CTRL_Functions.hh"
#include "platform/Vexolan_VTY_Functions/Vexolan_VTY_Functions.hh"
#include "tests/fixtures/mtc_program.hh"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Mgmt__Tests {

using kit::cs;
using kit::str;

using namespace Vexolan__VTY__Functions;
using namespace Vexolan__CTRL__Functions;
using namespace StatsD__Checker;

static const unsigned char module_checksum[] = {0x4d, 0x67, 0x6d, 0x74, 0x5f, 0x54, 0x65, 0x73,
                                                0x74, 0x73, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
static const char module_name[] = "Mgmt_Tests";

static INTEGER mp_ctrl_port(0), mp_statsd_port(0);
static const char PREFIX[] = "TTCN3.";
constexpr int SESSIONS = 17;

// Mgmt_CT (the MTC) and VtyClient_CT (the other sessions): their own ports.
static TELNETasp__PT HNBGWVTY("HNBGWVTY"), STPVTY("STPVTY");
static IPA__Emulation::IPA__CTRL__PT& IPA_CTRL = Vexolan__CTRL__Adapter::CTRL__Adapter__CT_component_IPA__CTRL;
static STATSD__PROC__PT& STATSD_PROC = StatsD__ConnHdlr_component_STATSD__PROC;


static void check(bool ok, const std::string& why) {
  if (!ok) TTCN_Runtime::setverdict(FAIL, why.c_str());
}

static bool has(const CHARSTRING& text, const std::string& part) { return str(text).find(part) != std::string::npos; }

// The indented lines under the line `node` of a configuration text, each ended by "\n".
static std::string block(const CHARSTRING& text, const std::string& node) {
  const std::string t = str(text);
  size_t at = t.find("\n" + node + "\n");
  if (at == std::string::npos) return "";
  at += node.size() + 2;
  size_t end = at;
  while (end < t.size() && t[end] == ' ') end = t.find('\n', end) + 1;
  return t.substr(at, end - at);
}

static CharstringList names(std::initializer_list<const char*> list) {
  CharstringList l(NULL_VALUE);
  for (const char* n : list) l[l.size_of()] = n;
  return l;
}

static void init_vty(TELNETasp__PT& pt, const char* prefix) {
  Map_Params params(0);
  TTCN_Runtime::map_port(self, pt.get_name(), SYSTEM_COMPREF, pt.get_name(), params);
  f__vty__set__prompts(pt, prefix);
  f__vty__transceive(pt, "enable");
}

// --- VTY ------------------------------------------------------------------------------------------

// Walks "msc 0" to "allow-attach" and finds the link in the running configuration: a line read
// whole, whatever ends the lines on the wire.
static void f__vty__session() {
  init_vty(HNBGWVTY, "VexoHNBGW");
  for (int round = 0; round < 3; ++round) {
    f__vty__enter__config(HNBGWVTY);
    f__vty__transceive(HNBGWVTY, "msc 0");
    f__vty__transceive(HNBGWVTY, "allow-attach");
    f__vty__transceive(HNBGWVTY, "exit");
    f__vty__transceive(HNBGWVTY, "exit");
    const CHARSTRING cfg = f__vty__transceive__ret(HNBGWVTY, "show running-config");
    check(has(cfg, "\nmsc 0\n"), "msc 0 is not in the running configuration: " + str(cfg));
    check(block(cfg, "msc 0").find(" allow-attach\n") != std::string::npos, "msc 0 does not allow attach: " + str(cfg));
  }
  TTCN_Runtime::setverdict(PASS);
}

static void tc_vty() {
  init_vty(HNBGWVTY, "VexoHNBGW");
  const CHARSTRING cfg = f__vty__transceive__ret(HNBGWVTY, "show running-config");
  for (const char* link : {"msc 0", "msc 2", "sgsn 0", "sgsn 1"}) {
    check(has(cfg, std::string("\n") + link + "\n"), std::string(link) + " is not a line of " + str(cfg));
    check((bool)f__vty__text__has__line(cfg, link), std::string(link) + " is not found as a whole line");
  }
  check(!has(cfg, "\r"), "a CR is left in the output");
  check(!has(cfg, "\nmsc 3\n"), "msc 3 is configured");
  check(!f__vty__text__has__line(cfg, "msc 1 ranap"), "a part of a line is found as a line");

  // msc 1 refuses new subscribers, msc 0 takes them.
  f__vty__enter__config(HNBGWVTY);
  for (const char* cmd : {"msc 1", "no allow-attach", "exit", "msc 0", "allow-attach", "exit", "exit"})
    f__vty__transceive(HNBGWVTY, cmd);
  const CHARSTRING after = f__vty__transceive__ret(HNBGWVTY, "show running-config");
  check(block(after, "msc 0") == " allow-attach\n", "msc 0 does not allow attach: " + str(after));
  check(block(after, "msc 1") == " no allow-attach\n", "msc 1 still allows attach: " + str(after));

  // The commands of the later units are taken and shown where they belong.
  f__vty__transceive(HNBGWVTY, "msc 0 ranap reset", FALSE);
  f__vty__transceive(HNBGWVTY, "msc 3 ranap reset", FALSE);  // refused: no such link; not strict
  f__vty__config2(HNBGWVTY, names({"zuvoz"}), "timer zuvoz X35 5");
  f__vty__config2(HNBGWVTY, names({"cs7 instance 0"}), "sccp max-optional-data 0");
  f__vty__enter__config(HNBGWVTY);
  for (const char* cmd : {"cs7 instance 0", "sccp-address msc-foo", "point-code 0.42.4", "end"})
    f__vty__transceive(HNBGWVTY, cmd);
  f__vty__config2(HNBGWVTY, names({"msc 0"}), "remote-addr msc-foo");
  f__vty__enter__config(HNBGWVTY);
  f__vty__transceive(HNBGWVTY, "apply sccp");
  f__vty__transceive(HNBGWVTY, "end");
  f__vty__transceive(HNBGWVTY, "cnpool roundrobin next sgsn 1");
  f__logp(HNBGWVTY, "tc_vty: the configuration is complete");
  const CHARSTRING full = f__vty__transceive__ret(HNBGWVTY, "show running-config");
  for (const char* line : {" timer zuvoz X35 5", " sccp max-optional-data 0", " sccp-address msc-foo",
                           "  point-code 0.42.4", " remote-addr msc-foo"})
    check(has(full, std::string("\n") + line + "\n"), std::string("\"") + line + "\" is not in " + str(full));

  // The gateway's records by their names: one HNB, an empty decoding context.
  f__verify__talloc__count(HNBGWVTY, names({"struct hnb_context"}), 1);
  f__verify__talloc__bytes(HNBGWVTY, names({"asn1_context"}), 1);

  // The STP's ASP node.
  init_vty(STPVTY, "VexoSTP");
  f__vty__config2(STPVTY, names({"cs7 instance 0", "asp zuvoz0-0 2906 2905 m3ua"}), "shutdown");
  check(has(f__vty__transceive__ret(STPVTY, "show running-config"), "\n  shutdown\n"), "the ASP is not shut down");
  f__vty__config2(STPVTY, names({"cs7 instance 0", "asp zuvoz0-0 2906 2905 m3ua"}), "no shutdown");
  check(!has(f__vty__transceive__ret(STPVTY, "show running-config"), "shutdown"), "the ASP is still shut down");
  TTCN_Runtime::setverdict(PASS);
}

static void start_f__vty__session(const COMPONENT& c) { kit::start_on(c, module_name, "f_vty_session"); }

// Seventeen sessions at once: the MTC's and sixteen others'.
static void tc_vty_17() {
  std::vector<COMPONENT> clients;
  for (int i = 1; i < SESSIONS; ++i) {
    const std::string name = "vty" + std::to_string(i);
    clients.push_back(TTCN_Runtime::create_component(module_name, "VtyClient_CT", name.c_str(), NULL, FALSE));
  }
  for (const COMPONENT& c : clients) start_f__vty__session(c);
  f__vty__session();
  for (const COMPONENT& c : clients) check(mtc::done_within(c, 60.0, "Mgmt_Tests tc_vty_17"), "a session did not end");
}

// --- CTRL -----------------------------------------------------------------------------------------

static CounterNameVals counters(std::initializer_list<const char*> list) {
  CounterNameVals v(NULL_VALUE);
  for (const char* n : list) v[v.size_of()] = CounterNameVal(n, 0);
  return v;
}

static void tc_ctrl() {
  Vexolan__CTRL__Adapter::f__ipa__ctrl__start__client("127.0.0.1", mp_ctrl_port);
  CounterNameValsList hnb = f__counter__name__vals__get__n(IPA_CTRL, "hnb", 1, counters({"iuh:established"}));
  check(hnb[0][0].val() == 1, "hnb 0 iuh:established is not 1");
  check(f__ctrl__get__ctr(IPA_CTRL, "hnb", 5, "iuh:established") == -1, "an absent HNB's counter does not read -1");
  f__counter__name__vals__expect__n(IPA_CTRL, "hnb", hnb);

  // Links 0-2 are configured (their counters read 0), link 3 is not (-1).
  const CounterNameVals pool = counters({"cnpool:subscr:new", "cnpool:subscr:known", "cnpool:subscr:reattach",
                                         "cnpool:subscr:attach_lost", "cnpool:subscr:paged"});
  CounterNameValsList msc = f__counter__name__vals__get__n(IPA_CTRL, "msc", 4, pool);
  check(msc.size_of() == 4 && msc[0][4].val() == 0 && msc[2][0].val() == 0, "a configured link's counter is not 0");
  check(msc[3][0].val() == -1 && msc[3][4].val() == -1, "an absent link's counters do not read -1");
  f__counter__name__vals__expect__n(IPA_CTRL, "msc", msc);

  // Expectations change in the list only.
  f__counter__name__vals__list__add(hnb, 0, "iuh:established", 2);
  check(hnb[0][0].val() == 3, "list_add did not add");
  f__counter__name__vals__list__set(hnb, 0, "iuh:established", 1);
  f__counter__name__vals__list__add(hnb, 0, "iuh:new_counter");
  check(hnb[0][0].val() == 1 && hnb[0].size_of() == 2 && hnb[0][1].val() == 1, "list_set/add of a new name failed");
  TTCN_Runtime::setverdict(PASS);
}

// --- StatsD ---------------------------------------------------------------------------------------

static StatsDExpect expect(const std::string& name, const char* mtype, int min, int max) {
  return StatsDExpect(CHARSTRING((PREFIX + name).c_str()), mtype, min, max);
}
static StatsDExpects expects(std::initializer_list<StatsDExpect> list) {
  StatsDExpects e(NULL_VALUE);
  for (const StatsDExpect& x : list) e[e.size_of()] = x;
  return e;
}

static void start_checker(double timeout) {
  COMPONENT vc;
  f__init__statsd("VirtZUVOZ", vc, "127.0.0.1", mp_statsd_port, timeout);
  TTCN_Runtime::connect_port(self, "STATSD_PROC", vc, "STATSD_PROC");
}

static void tc_statsd() {
  start_checker(5.0);
  // At once after the start: the snapshot waits for the first report.
  StatsDMetricKeys keys(NULL_VALUE);
  keys[0] = StatsD__Types::ts__StatsDMetricKey(CHARSTRING(PREFIX) + "upf.0.pfcp_associated", "g").valueof();
  keys[1] = StatsD__Types::ts__StatsDMetricKey(CHARSTRING(PREFIX) + "no.such.metric", "g").valueof();
  const StatsDMetrics snap = f__statsd__snapshot(keys, FALSE);
  check(snap[0].val() == 1, "the first snapshot does not have the gateway's gauge at 1");
  check(!snap[1].val().ispresent(), "a metric never reported has a value");

  init_vty(HNBGWVTY, "VexoHNBGW");
  init_vty(STPVTY, "VexoSTP");
  f__statsd__reset();
  const std::string hnb = "hnb.001-01-L2342-R11-S55-C1.";
  check((bool)f__statsd__expect(expects({expect("msc.0.ranap.reset", "c", 0, 0), expect("msc.0.connected", "g", 1, 1),
                                         expect(hnb + "iuh.established", "c", 0, 0)})),
        "the metrics at rest");
  f__vty__transceive(HNBGWVTY, "msc 0 ranap reset");
  check((bool)f__statsd__expect(expects({expect("msc.0.ranap.reset", "c", 1, 1)}), TRUE), "the counter's increment");

  const StatsDExpects up = expects({expect("msc.0.connected", "g", 1, 1), expect("sgsn.0.connected", "g", 1, 1)});
  const StatsDExpects down = expects({expect("msc.0.connected", "g", 0, 0), expect("sgsn.0.connected", "g", 0, 0)});
  const CharstringList asp = names({"cs7 instance 0", "asp zuvoz0-0 2906 2905 m3ua"});
  f__vty__config2(STPVTY, asp, "shutdown");
  check((bool)f__statsd__expect(down, TRUE), "the links down");
  f__vty__config2(STPVTY, asp, "no shutdown");
  check((bool)f__statsd__expect(up, TRUE), "the links up again");
  TTCN_Runtime::setverdict(PASS);
}

// One StatsD datagram to the checker, as the gateway would send it.
static void send_statsd(const std::string& line) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons((uint16_t)(int)mp_statsd_port);
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  (void)sendto(fd, line.data(), line.size(), 0, (const sockaddr*)&to, sizeof to);
  close(fd);
}

// The gateway's report of a counter's growth arrives a little after the reset was asked (it
// reports up to one interval late): it belongs to the time before the reset and must not count
// after it. A report sent once the reset has answered counts.
static void tc_statsd_late_report() {
  start_checker(1.0);
  const std::string line = std::string(PREFIX) + "late.counter:1|c";
  std::thread late([line] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    send_statsd(line);
  });
  const auto asked = std::chrono::steady_clock::now();
  f__statsd__reset();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
  late.join();
  check(waited >= (double)mp__statsd__report__interval - 0.05,
        "f_statsd_reset answered after " + std::to_string(waited) + " s, before one report interval");
  check((bool)f__statsd__expect(expects({expect("late.counter", "c", 0, 0)}), FALSE, FALSE),
        "a report that arrived during the reset counted after it");
  send_statsd(line);
  check((bool)f__statsd__expect(expects({expect("late.counter", "c", 1, 1)}), TRUE, FALSE),
        "a report after the reset did not count");
  TTCN_Runtime::setverdict(PASS);
}

// Must fail: a gauge out of its range and a metric never reported, both named in the reason; and
// two metrics whose last lines the checker dropped, each named with its line in the reason: a
// counter whose value is no number, and a gauge that its changes take beyond 64 bits (from 2^53,
// 1023 more of 2^53 reach 2^63).
static void tc_statsd_expect_fails() {
  start_checker(2.0);
  std::thread gateway([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string lines = std::string(PREFIX) + "dropped.counter:12x|c\n" + PREFIX + "big.gauge:9007199254740992|g\n";
    for (int i = 0; i < 1023; ++i) lines += std::string(PREFIX) + "big.gauge:+9007199254740992|g\n";
    send_statsd(lines);
  });
  const BOOLEAN ok = f__statsd__expect(expects({expect("upf.0.pfcp_associated", "g", 5, 5), expect("no.such.metric", "g", 0, 0),
                                                expect("dropped.counter", "c", 1, 1), expect("big.gauge", "g", 0, 0)}),
                                       FALSE, FALSE);
  gateway.join();
  check(!ok, "f_statsd_expect answered true for a wrong expectation");
}

// Must fail: a checker that no longer answers ends the call with the reason, not a hang.
static void tc_statsd_dead_checker() {
  COMPONENT vc;
  f__init__statsd("VirtZUVOZ", vc, "127.0.0.1", mp_statsd_port, 2.0);
  TTCN_Runtime::connect_port(self, "STATSD_PROC", vc, "STATSD_PROC");
  TTCN_Runtime::stop_component(vc);
  f__statsd__reset();
  TTCN_Runtime::setverdict(PASS);  // not reached
}

// --- The program ------------------------------------------------------------------------------------

static boolean init_comp_type(const char* component_type, boolean) {
  if (strcmp(component_type, "System_CT") == 0) return TRUE;
  if (strcmp(component_type, "VtyClient_CT") == 0) {
    HNBGWVTY.activate_port();
    return TRUE;
  }
  if (strcmp(component_type, "Mgmt_CT") != 0) return FALSE;
  Module_List::initialize_component("Vexolan_CTRL_Adapter", "CTRL_Adapter_CT", TRUE);
  Module_List::initialize_component("StatsD_Checker", "StatsD_ConnHdlr", TRUE);
  HNBGWVTY.activate_port();
  STPVTY.activate_port();
  return TRUE;
}

static boolean init_system_port(const char* component_type, const char* port_name) {
  return kit::start_system_port({{"Mgmt_CT", "HNBGWVTY", HNBGWVTY},
                                 {"Mgmt_CT", "STPVTY", STPVTY},
                                 {"VtyClient_CT", "HNBGWVTY", HNBGWVTY}},
                                component_type, port_name);
}

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "f_vty_session") == 0) return kit::run_started<>(function_name, buf, [] { f__vty__session(); });
  return FALSE;
}

static const mtc::Program& program() {
  static const mtc::Program p{
      module_name,
      {&Vexolan__VTY__Functions::module_object, &Vexolan__CTRL__Adapter::module_object,
       &Vexolan__CTRL__Functions::module_object, &StatsD__Checker::module_object},
      {{"mp_ctrl_port", mp_ctrl_port}, {"mp_statsd_port", mp_statsd_port}},
      {{"f_vty_session", (genericfunc_t)&f__vty__session, (genericfunc_t)&start_f__vty__session}},
      {{"tc_vty", tc_vty},
       {"tc_vty_17", tc_vty_17},
       {"tc_ctrl", tc_ctrl},
       {"tc_statsd", tc_statsd},
       {"tc_statsd_late_report", tc_statsd_late_report},
       {"tc_statsd_expect_fails", tc_statsd_expect_fails},
       {"tc_statsd_dead_checker", tc_statsd_dead_checker}},
      NULL,
      "Mgmt_CT"};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, init_system_port, start_ptc_function)

}  // namespace Mgmt__Tests
