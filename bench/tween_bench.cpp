// Tween facility: the per-frame cost of running move tweens, and proof that a
// steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "alloc_counter.h"
#include "harness.h"
#include "platform/tween/tween_system.h"

// Every allocation in this binary goes through here, so a benchmark can count them.
namespace {
std::atomic<long long> gAllocations{0};
}

// All kept out of line: once inlined, GCC pairs malloc with operator delete (or
// operator new with free) and warns about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

long long kc::bench::allocationCount() { return gAllocations.load(std::memory_order_relaxed); }

namespace kc::test {
namespace {

// `tweened` objects each running an endless move, among `idle` objects without tweens.
struct MoveScene {
  Harness h;
  MoveScene(int tweened, int idle) {
    h->tweens().reserve(static_cast<std::size_t>(tweened));
    for (int i = 0; i < idle; ++i) h->createObject("idle");
    for (int i = 0; i < tweened; ++i) {
      SceneObject* o = h->createObject("mover");
      o->setPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
      TweenRequest r =
          TweenRequest::moveTo(*o, o->position() + Vec3{3, -2, 0}, 2.0f, EaseType::easeInOutSine);
      r.loop = LoopType::pingPong;  // never ends: the count stays put
      h->tweens().request(r);
    }
    h.frames(2);  // every tween has begun
  }
};

// Scenes are built once per size and kept for the whole run: tearing down a
// 100,000-object scene is not what is measured here.
MoveScene& sceneFor(int tweened, int idle) {
  static std::map<std::pair<int, int>, MoveScene*> scenes;
  MoveScene*& s = scenes[{tweened, idle}];
  if (!s) s = new MoveScene(tweened, idle);
  return *s;
}

// CPU time of this thread: a busy machine's preemptions are not the facility's cost.
double threadNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

void runUpdates(benchmark::State& state, MoveScene& scene, int tweened) {
  TweenSystem& tweens = scene.h->tweens();
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 10; ++i) tweens.update(dt);  // warm
  long long allocationsBefore = gAllocations.load();
  double start = threadNanoseconds();
  for (auto _ : state) tweens.update(dt);
  double ns = threadNanoseconds() - start;
  long long allocations = gAllocations.load() - allocationsBefore;

  double frames = static_cast<double>(state.iterations());
  state.counters["tweens"] = static_cast<double>(tweens.running());
  state.counters["ns_per_tween"] = ns / (frames * tweened);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.SetItemsProcessed(state.iterations() * tweened);
  if (tweens.running() != static_cast<std::size_t>(tweened))
    state.SkipWithError("tweens ended or were lost");
}

void BM_TweenUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  runUpdates(state, sceneFor(n, 0), n);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// The same 1,000 tweens among many objects that have none: the cost should not move.
void BM_TweenUpdateAmongIdleObjects(benchmark::State& state) {
  const int idle = static_cast<int>(state.range(0));
  runUpdates(state, sceneFor(1000, idle), 1000);
}
BENCHMARK(BM_TweenUpdateAmongIdleObjects)->Arg(0)->Arg(100000);

}  // namespace
}  // namespace kc::test
