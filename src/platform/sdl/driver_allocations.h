#pragma once
// The GL driver behind the renderer keeps some allocations it never frees
// (contexts, compiled shaders); they are not ours to fix, so the leak checker
// of sanitizer builds is told to look away while the driver sets things up.

#if defined(__SANITIZE_ADDRESS__)
#define KIDCARE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIDCARE_LSAN 1
#endif
#endif
#if defined(KIDCARE_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace kc {

struct DriverAllocations {
#if defined(KIDCARE_LSAN)
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#else
  DriverAllocations() {}
  ~DriverAllocations() {}  // user-provided, so a guard object is not an "unused variable"
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace kc
