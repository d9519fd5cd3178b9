#include "platform/routine/routine_scheduler.h"

#include <algorithm>
#include <exception>

namespace kc {
namespace {
// Sums of 1/60 drift; a wake time within this of the frame time counts as due.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    scheduler->log().error(std::string("routine '") + name + "' stopped: " + e.what());
  } catch (...) {
    scheduler->log().error("routine '" + name + "' stopped by an unknown failure");
  }
}

void WaitSeconds::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wakeAt = p.scheduler->now() + static_cast<double>(seconds);
  p.frameTag = p.scheduler->frame();
}

void WaitFrame::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wakeAt = p.scheduler->now();
  p.frameTag = p.scheduler->frame();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto h : all_)
    if (h) h.destroy();
}

void RoutineScheduler::start(Component& owner, Routine r, std::string name) {
  if (!r.valid()) return;
  Routine::Handle h = r.release();
  auto& p = h.promise();
  p.scheduler = this;
  p.owner = &owner;
  p.name = std::move(name);
  all_.push_back(h);
  resumeOne(all_.size() - 1);
}

void RoutineScheduler::resumeOne(std::size_t i) {
  Routine::Handle h = all_[i];
  runningStack_.push_back(h);
  h.resume();
  runningStack_.pop_back();
  // The vector may have grown while it ran; find the slot again by index.
  auto& p = h.promise();
  if (p.finished || p.killed) {
    h.destroy();
    all_[i] = {};
    holes_ = true;
  }
}

void RoutineScheduler::kill(std::size_t i) {
  Routine::Handle h = all_[i];
  if (!h) return;
  // A routine that is running (or further up the resume chain) must not be
  // destroyed under its feet: it is destroyed by resumeOne once it suspends.
  if (h.promise().killed ||
      std::find(runningStack_.begin(), runningStack_.end(), h) != runningStack_.end()) {
    h.promise().killed = true;
    return;
  }
  h.destroy();
  all_[i] = {};
  holes_ = true;
}

void RoutineScheduler::stop(const Component& owner, const std::string& name) {
  for (std::size_t i = 0; i < all_.size(); ++i)
    if (all_[i] && all_[i].promise().owner == &owner && all_[i].promise().name == name) kill(i);
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (std::size_t i = 0; i < all_.size(); ++i)
    if (all_[i] && all_[i].promise().owner == &owner) kill(i);
}

int RoutineScheduler::countOf(const Component& owner) const {
  int n = 0;
  for (auto h : all_)
    if (h && h.promise().owner == &owner && !h.promise().killed) ++n;
  return n;
}

std::size_t RoutineScheduler::running() const {
  return static_cast<std::size_t>(
      std::count_if(all_.begin(), all_.end(), [](auto h) { return h && !h.promise().killed; }));
}

void RoutineScheduler::beginFrame(double now) {
  now_ = now;
  ++frame_;
}

void RoutineScheduler::resumeDue() {
  const double now = now_;
  const std::size_t n = all_.size();  // routines started during this pass wait for the next
  for (std::size_t i = 0; i < n; ++i) {
    Routine::Handle h = all_[i];
    if (!h) continue;
    auto& p = h.promise();
    if (p.killed || p.frameTag >= frame_) continue;
    if (p.wakeAt > now + kTimeTolerance) continue;
    resumeOne(i);
  }
  if (holes_) {
    all_.erase(std::remove(all_.begin(), all_.end(), Routine::Handle{}), all_.end());
    holes_ = false;
  }
}

}  // namespace kc
