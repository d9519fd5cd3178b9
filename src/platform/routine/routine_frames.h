#pragma once
// Where routine frames come from. Each engine's scheduler keeps its own pool of
// freed frames, by size, so that a running scene whose animations restart
// their routines allocates nothing, and two engines in one process (the game
// and the preloader) never hand each other memory. A frame carries a small
// header naming its pool; a frame made with no pool goes back to the heap.

#include <cstddef>

namespace kc {

class RoutineFramePool {
 public:
  RoutineFramePool() = default;
  ~RoutineFramePool();
  RoutineFramePool(const RoutineFramePool&) = delete;
  RoutineFramePool& operator=(const RoutineFramePool&) = delete;

  // `pool` may be null: the frame then comes from and goes back to the heap.
  static void* allocate(RoutineFramePool* pool, std::size_t size);
  static void release(void* frame, std::size_t size) noexcept;

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  static constexpr std::size_t kGrain = 64, kClasses = 16;  // frames up to 1 KiB
  FreeFrame* free_[kClasses] = {};
};

}  // namespace kc
