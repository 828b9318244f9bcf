// Mutex_Tests: the mutex dispatcher under the main controller with 16 client components.
//
// tc_mutex_serialises: 16 clients take and give back one lock 20 times each. While it holds the
// lock, a client creates the file mutex_held exclusively (O_EXCL) and removes it before it gives
// the lock back: a second holder at the same time finds the file there and fails. Every turn
// adds a line to mutex_turns; the MTC counts 320 lines once all clients are done.
//
// tc_holder_dies: one client takes the lock and keeps it; 15 others ask for it and must still be
// waiting (running) when the MTC kills the holder; each must then get the lock (not before the
// kill: the MTC marks it in the file holder_killed first), take its turn and end.
//
// The components share the host controller's working directory, where these files live.
#include "kit/alt.hh"
#include "kit/start_function.hh"
#include "platform/Mutex/Mutex.hh"
#include "tests/fixtures/mtc_program.hh"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace Mutex__Tests {

using namespace Mutex;

static const unsigned char module_checksum[] = {0x4d, 0x75, 0x74, 0x65, 0x78, 0x5f, 0x54, 0x65,
                                                0x73, 0x74, 0x73, 0x00, 0x00, 0x01, 0x00, 0x00};
static const char module_name[] = "Mutex_Tests";

constexpr int CLIENTS = 16;
constexpr int ROUNDS = 20;
static const char HELD[] = "mutex_held", TURNS[] = "mutex_turns", HOLDER_LOCKED[] = "holder_locked",
                  HOLDER_KILLED[] = "holder_killed";

static boolean init_comp_type(const char* component_type, boolean) {
  return strcmp(component_type, "System_CT") == 0 || strcmp(component_type, "Mtc_CT") == 0;
}

static void fail(const std::string& why) {
  TTCN_Runtime::setverdict(FAIL, why.c_str());
  TTCN_Logger::log_str(TTCN_Logger::USER_UNQUALIFIED, ("unexpected: " + why).c_str());
}

static bool exists(const char* path) { return access(path, F_OK) == 0; }

// Waits on a timer, so that the component keeps serving the main controller (a kill, a stop).
static void pause_for(double seconds) {
  TIMER t("T_pause", seconds);
  t.start();
  kit::alt("Mutex_Tests pause", {[&] { return t.timeout(); }});
}

// One turn with the lock held: nobody else may hold it meanwhile.
static void turn() {
  const int fd = open(HELD, O_CREAT | O_EXCL | O_WRONLY, 0644);
  if (fd < 0) {
    fail("two components hold the lock at once");
    return;
  }
  close(fd);
  std::ofstream(TURNS, std::ios::app) << "turn\n";
  usleep(2000);  // holds it a moment, so that an overlap would show
  unlink(HELD);
}

static void f__client(const INTEGER& rounds) {
  for (int i = 0; i < (int)rounds; ++i) {
    f__Mutex__lock();
    turn();
    f__Mutex__unlock();
  }
  TTCN_Runtime::setverdict(PASS);
}

static void f__holder() {
  f__Mutex__lock();
  std::ofstream(HOLDER_LOCKED) << "locked\n";
  pause_for(120.0);  // killed long before
}

static void f__after__holder() {
  f__Mutex__lock();
  if (!exists(HOLDER_KILLED)) fail("took the lock while its holder lived");
  turn();
  f__Mutex__unlock();
  TTCN_Runtime::setverdict(PASS);
}

static void start_f__client(const COMPONENT& c, const INTEGER& rounds) {
  kit::start_on(c, module_name, "f_client", rounds);
}
static void start_f__holder(const COMPONENT& c) { kit::start_on(c, module_name, "f_holder"); }
static void start_f__after__holder(const COMPONENT& c) { kit::start_on(c, module_name, "f_after_holder"); }

static boolean start_ptc_function(const char* function_name, Text_Buf& buf) {
  if (strcmp(function_name, "f_client") == 0)
    return kit::run_started<INTEGER>(function_name, buf, [](const INTEGER& r) { f__client(r); });
  if (strcmp(function_name, "f_holder") == 0) return kit::run_started<>(function_name, buf, [] { f__holder(); });
  if (strcmp(function_name, "f_after_holder") == 0)
    return kit::run_started<>(function_name, buf, [] { f__after__holder(); });
  return FALSE;
}

static COMPONENT client(const COMPONENT& disp, const std::string& name) {
  const COMPONENT c(TTCN_Runtime::create_component("Mutex", "MutexCT", name.c_str(), NULL, FALSE));
  f__MutexDisp__connect(disp, c);
  return c;
}

static int turns_taken() {
  std::ifstream in(TURNS);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

static void clean_files() {
  for (const char* f : {HELD, TURNS, HOLDER_LOCKED, HOLDER_KILLED}) unlink(f);
}

static void all_done(const std::vector<COMPONENT>& clients, double seconds) {
  for (const COMPONENT& c : clients)
    if (!mtc::done_within(c, seconds, "Mutex_Tests all_done")) fail("a client waits for the lock for ever");
}

static void mutex_serialises() {
  clean_files();
  const COMPONENT disp = f__MutexDisp__start();
  std::vector<COMPONENT> clients;
  for (int i = 0; i < CLIENTS; ++i) clients.push_back(client(disp, "client" + std::to_string(i)));
  for (const COMPONENT& c : clients) start_f__client(c, ROUNDS);
  all_done(clients, 60.0);
  if (turns_taken() != CLIENTS * ROUNDS)
    fail("the clients took " + std::to_string(turns_taken()) + " turns, not " + std::to_string(CLIENTS * ROUNDS));
  TTCN_Runtime::setverdict(PASS);
}

static void holder_dies() {
  clean_files();
  const COMPONENT disp = f__MutexDisp__start();
  const COMPONENT holder = client(disp, "holder");
  start_f__holder(holder);
  for (int i = 0; i < 200 && !exists(HOLDER_LOCKED); ++i) pause_for(0.05);
  if (!exists(HOLDER_LOCKED)) {
    fail("the holder did not get the lock");
    return;
  }
  std::vector<COMPONENT> waiters;
  for (int i = 1; i < CLIENTS; ++i) waiters.push_back(client(disp, "waiter" + std::to_string(i)));
  for (const COMPONENT& c : waiters) start_f__after__holder(c);
  pause_for(1.0);
  for (const COMPONENT& c : waiters)
    if (!c.running(NULL)) fail("a client did not wait for the lock while it was held");
  std::ofstream(HOLDER_KILLED) << "killed\n";
  holder.kill();
  all_done(waiters, 30.0);
  if (turns_taken() != CLIENTS - 1) fail("the waiters took " + std::to_string(turns_taken()) + " turns, not 15");
  TTCN_Runtime::setverdict(PASS);
}

static const mtc::Program& program() {
  static const mtc::Program p{module_name,
                              {&Mutex::module_object},
                              {},
                              {{"f_client", (genericfunc_t)&f__client, (genericfunc_t)&start_f__client},
                               {"f_holder", (genericfunc_t)&f__holder, (genericfunc_t)&start_f__holder},
                               {"f_after_holder", (genericfunc_t)&f__after__holder,
                                (genericfunc_t)&start_f__after__holder}},
                              {{"tc_mutex_serialises", mutex_serialises}, {"tc_holder_dies", holder_dies}}};
  return p;
}

MTC_PROGRAM_MODULE(program, init_comp_type, NULL, start_ptc_function)

}  // namespace Mutex__Tests
