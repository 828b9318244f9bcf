// The gateway's one event loop: poll(2) over every socket and a list of timers, all on one
// thread. Every protocol unit registers its sockets and timers here and never blocks.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace gw {

class EventLoop {
 public:
  using Clock = std::chrono::steady_clock;
  using FdHandler = std::function<void(short revents)>;
  using TimerHandler = std::function<void()>;
  using TimerId = uint64_t;

  // Calls `h` whenever poll reports `events` (POLLIN, POLLOUT, ...) on `fd`; a second watch of the
  // same fd replaces the first. Safe to call from inside a handler.
  void watch(int fd, short events, FdHandler h);
  void unwatch(int fd);

  // Runs `h` once, `delay` from now. Cancelling an id that has run or was cancelled is harmless.
  TimerId after(std::chrono::milliseconds delay, TimerHandler h);
  void cancel(TimerId id);

  // Serves until stop() (from a handler or a signal handler): each turn runs the timers due and
  // then the handlers of the sockets poll reports ready. It may be called again once it returns.
  void run();
  void stop() { stopping_ = 1; }

 private:
  struct Watch {
    short events;
    FdHandler handler;
  };
  std::map<int, Watch> watches_;
  std::multimap<Clock::time_point, TimerId> due_;
  std::map<TimerId, std::pair<Clock::time_point, TimerHandler>> timers_;
  TimerId next_id_ = 1;
  volatile int stopping_ = 0;

  int next_timeout_ms() const;
  void run_due_timers();
};

}  // namespace gw
