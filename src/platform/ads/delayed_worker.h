#pragma once
// Runs jobs on its own thread once each job's delay has passed, so slow work
// (an ad "arriving") never holds up the game thread. The thread starts with
// the first job. Jobs must not touch game-thread state except through atomics
// or locks.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace kc {

class DelayedWorker {
 public:
  DelayedWorker() = default;
  // Jobs not yet due are dropped; a job already running is finished first.
  ~DelayedWorker();
  DelayedWorker(const DelayedWorker&) = delete;
  DelayedWorker& operator=(const DelayedWorker&) = delete;

  void post(double delaySeconds, std::function<void()> job);

 private:
  using Clock = std::chrono::steady_clock;
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> jobs_;  // by due time
  bool stopping_ = false;
  std::thread thread_;
#ifdef __EMSCRIPTEN__
  // A browser page has one thread: jobs wait on the browser's timer instead,
  // and those still waiting when the worker goes find this false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
#endif
};

}  // namespace kc
