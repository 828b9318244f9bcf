/*
 * Each turn of run() fires the due timers, polls a fresh list of the watched descriptors and calls
 * the handlers of those that are ready. A timer lives in two maps, timers_ by id with its handler
 * and due_ by time, and must leave both when it is cancelled or runs.
 */
#include "event_loop.hh"

#include <cerrno>

namespace gw {

void EventLoop::watch(int fd, short events, FdHandler h) { watches_[fd] = Watch{events, std::move(h)}; }

void EventLoop::unwatch(int fd) { watches_.erase(fd); }

EventLoop::TimerId EventLoop::after(std::chrono::milliseconds delay, TimerHandler h) {
  const TimerId id = next_id_++;
  const auto when = Clock::now() + delay;
  timers_.emplace(id, std::make_pair(when, std::move(h)));
  due_.emplace(when, id);
  return id;
}

void EventLoop::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  auto range = due_.equal_range(it->second.first);
  for (auto d = range.first; d != range.second; ++d)
    if (d->second == id) {
      due_.erase(d);
      break;
    }
  timers_.erase(it);
}

int EventLoop::next_timeout_ms() const {
  if (due_.empty()) return 1000;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due_.begin()->first - Clock::now()).count();
  if (left <= 0) return 0;
  // The cast rounds down, so one is added: 5.7 ms left waits 6 and does not wake early. The cap
  // bounds how long a stop() set just before poll goes unseen.
  return left > 1000 ? 1000 : static_cast<int>(left) + 1;
}

void EventLoop::run_due_timers() {
  // Read once, so a timer that a handler re-arms with 1 ms waits for a later turn and the sockets
  // get theirs.
  const auto now = Clock::now();
  // A handler may add or cancel timers: take one due timer at a time.
  while (!due_.empty() && due_.begin()->first <= now) {
    const TimerId id = due_.begin()->second;
    due_.erase(due_.begin());
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    // Taken out before the call, so the handler may cancel its own id or add timers.
    TimerHandler h = std::move(it->second.second);
    timers_.erase(it);
    h();
  }
}

void EventLoop::run() {
  std::vector<pollfd> fds;
  while (!stopping_) {
    run_due_timers();
    if (stopping_) break;
    fds.clear();
    for (const auto& [fd, w] : watches_) fds.push_back(pollfd{fd, w.events, 0});
    const int n = poll(fds.data(), fds.size(), next_timeout_ms());
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (const pollfd& p : fds) {
      if (!p.revents) continue;
      // The handler may have unwatched this fd (or another) meanwhile: look it up again.
      auto it = watches_.find(p.fd);
      if (it == watches_.end()) continue;
      // A copy, as the handler may unwatch its own fd and so destroy the stored one while it runs.
      FdHandler h = it->second.handler;
      h(p.revents);
    }
  }
  stopping_ = 0;  // it may serve again
}

}  // namespace gw
