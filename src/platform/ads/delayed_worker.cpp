#include "platform/ads/delayed_worker.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kc {

#ifdef __EMSCRIPTEN__
namespace {
struct TimedJob {
  std::shared_ptr<bool> alive;
  std::function<void()> job;
};
void runTimedJob(void* p) {
  std::unique_ptr<TimedJob> t(static_cast<TimedJob*>(p));
  if (*t->alive) t->job();
}
}  // namespace
#endif

DelayedWorker::~DelayedWorker() {
#ifdef __EMSCRIPTEN__
  *alive_ = false;
#endif
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DelayedWorker::post(double delaySeconds, std::function<void()> job) {
#ifdef __EMSCRIPTEN__
  // Run between two frames once the delay is over: the game's thread is the only one.
  auto* t = new TimedJob{alive_, std::move(job)};
  emscripten_async_call(runTimedJob, t,
                        static_cast<int>(delaySeconds > 0 ? delaySeconds * 1000 : 0));
#else
  auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.emplace(due, std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
#endif
}

void DelayedWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = jobs_.begin();
    Clock::time_point due = first->first;  // a copy: the job may be dropped while we sleep
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;  // a sooner job may have arrived, or we are stopping
    }
    std::function<void()> job = std::move(first->second);
    jobs_.erase(first);
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace kc
