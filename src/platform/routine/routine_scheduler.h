#pragma once
// Keeps the suspended routines of every component and wakes them in the
// routine phase of each frame, in the order they were started. Waiting does
// not allocate: a routine's state lives in its own coroutine frame.

#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/routine/routine.h"

namespace kc {

class RoutineScheduler {
 public:
  // A routine that fails is logged to `log`.
  explicit RoutineScheduler(Log& log) : log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes ownership of the routine and runs it up to its first wait.
  void start(Component& owner, Routine r, std::string name);
  // Where the routine frames of this engine's components come from.
  RoutineFramePool& frames() { return frames_; }
  // Ends every routine of `owner` with that name.
  void stop(const Component& owner, const std::string& name);
  void stopAll(const Component& owner);
  int countOf(const Component& owner) const;
  std::size_t running() const;

  // A new frame begins at game time `now` (routines started from here on
  // measure their waits from it, and wait at least until the next frame).
  void beginFrame(double now);
  // Resumes every routine that is due at the current frame's time.
  void resumeDue();
  double now() const { return now_; }
  unsigned long long frame() const { return frame_; }
  const Log& log() const { return log_; }

 private:
  void resumeOne(std::size_t i);
  void kill(std::size_t i);

  // First, so it goes last: every frame has gone back to it by then.
  RoutineFramePool frames_;
  Log& log_;
  std::vector<Routine::Handle> all_;
  std::vector<Routine::Handle> runningStack_;
  double now_ = 0;
  unsigned long long frame_ = 0;
  bool holes_ = false;
};

}  // namespace kc
