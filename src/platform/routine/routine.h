#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine level3::adLoad() {
//     chnageAnimal();
//     co_await wait(0.1f);
//     ...
//   }
//
// A routine runs synchronously up to its first wait when it is started, then
// resumes on the first frame whose game time is at or after its wake time.
// Take parameters by value: a reference to a temporary dangles once it suspends.

#include <coroutine>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/routine/routine_frames.h"

namespace kc {

class Component;
class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::string name;
    double wakeAt = 0;                // game time at which a wait ends
    unsigned long long frameTag = 0;  // frame in which it went to sleep
    bool finished = false;
    bool killed = false;  // stopped while it was running; destroyed once it suspends
    // A component's routine (a member function, so its component comes first)
    // takes its frame from that component's engine (routine_frames.h); any
    // other routine from the heap.
    template <class Owner, class... Args>
    requires requires(Owner& o) { o.routineFrames(); }
    static void* operator new(std::size_t size, Owner& owner, Args&...) {
      return RoutineFramePool::allocate(owner.routineFrames(), size);
    }
    static void* operator new(std::size_t size) {
      return RoutineFramePool::allocate(nullptr, size);
    }
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFramePool::release(frame, size);
    }
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

// Awaitables.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }

}  // namespace kc
