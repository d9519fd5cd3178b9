#pragma once
// The allocation counter of this benchmark binary: every operator new adds one
// (tween_bench.cpp replaces the global operator new and keeps the count).

namespace kc::bench {
long long allocationCount();
}  // namespace kc::bench
