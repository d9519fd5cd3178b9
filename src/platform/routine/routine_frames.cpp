#include "platform/routine/routine_frames.h"

#include <new>

namespace kc {
namespace {
// Room in front of each frame for its pool; keeps the frame as aligned as new's.
constexpr std::size_t kHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(kHeader >= sizeof(void*));

// Not under AddressSanitizer: reused frames would hide a use after free from it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::size_t sizeClass(std::size_t bytes, std::size_t grain) {
  return (bytes + grain - 1) / grain - 1;
}
}  // namespace

RoutineFramePool::~RoutineFramePool() {
  for (FreeFrame*& list : free_)
    while (FreeFrame* f = list) {
      list = f->next;
      ::operator delete(f);
    }
}

void* RoutineFramePool::allocate(RoutineFramePool* pool, std::size_t size) {
  const std::size_t bytes = size + kHeader;
  const std::size_t c = sizeClass(bytes, kGrain);
  if (!kPooled || c >= kClasses) pool = nullptr;
  char* block = nullptr;
  if (pool && pool->free_[c]) {
    FreeFrame* f = pool->free_[c];
    pool->free_[c] = f->next;
    block = reinterpret_cast<char*>(f);
  } else {
    block = static_cast<char*>(::operator new(pool ? (c + 1) * kGrain : bytes));
  }
  *reinterpret_cast<RoutineFramePool**>(block) = pool;
  return block + kHeader;
}

void RoutineFramePool::release(void* frame, std::size_t size) noexcept {
  char* block = static_cast<char*>(frame) - kHeader;
  RoutineFramePool* pool = *reinterpret_cast<RoutineFramePool**>(block);
  if (!pool) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = sizeClass(size + kHeader, kGrain);
  auto* f = reinterpret_cast<FreeFrame*>(block);
  f->next = pool->free_[c];
  pool->free_[c] = f;
}

}  // namespace kc
