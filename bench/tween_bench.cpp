// Tween facility: the per-frame cost of running move tweens (on root objects
// and on objects under parents), the cost of stopping one object's tweens, and
// proof that a steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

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

// An endless world move, as the game's slides and glides are.
TweenRequest endlessMove(SceneObject& o) {
  return TweenRequest::moveTo(o, o.position() + Vec3{3, -2, 0}, 2.0f)
      .ease(EaseType::easeInOutSine)
      .loop(LoopType::pingPong);  // never ends: the count stays put
}

// `tweened` objects each running an endless move, among `idle` objects without tweens.
struct MoveScene {
  Harness h;
  MoveScene(int tweened, int idle) {
    h->tweens().reserve(static_cast<std::size_t>(tweened));
    for (int i = 0; i < idle; ++i) h->createObject("idle");
    for (int i = 0; i < tweened; ++i) {
      SceneObject* o = h->createObject("mover");
      o->setPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
      h->tweens().request(endlessMove(*o));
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

void runUpdates(benchmark::State& state, TweenSystem& tweens, int tweened) {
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
  runUpdates(state, sceneFor(n, 0).h->tweens(), n);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// The same 1,000 tweens among many objects that have none: the cost should not move.
void BM_TweenUpdateAmongIdleObjects(benchmark::State& state) {
  const int idle = static_cast<int>(state.range(0));
  runUpdates(state, sceneFor(1000, idle).h->tweens(), 1000);
}
BENCHMARK(BM_TweenUpdateAmongIdleObjects)->Arg(0)->Arg(100000);

// `tweened` objects two levels down (100 under each parent, 10 parents under
// each root), each running an endless world move. Roots and parents are
// placed, turned and scaled as scene groups are.
struct NestedMoveScene {
  Harness h;
  explicit NestedMoveScene(int tweened) {
    h->tweens().reserve(static_cast<std::size_t>(tweened));
    SceneObject* root = nullptr;
    SceneObject* parent = nullptr;
    for (int i = 0; i < tweened; ++i) {
      if (i % 1000 == 0) {
        root = h->createObject("group");
        root->setLocalPosition({static_cast<float>(i / 1000), 1, 0});
        root->setLocalScale({0.8f, 0.8f, 1});
      }
      if (i % 100 == 0) {
        parent = h->createObject("row", root);
        parent->setLocalPosition({0, static_cast<float>(i / 100 % 10), 0});
        parent->setLocalEuler({0, 0, 15});
      }
      SceneObject* o = h->createObject("mover", parent);
      o->setLocalPosition({static_cast<float>(i % 100), 0, 0});
      h->tweens().request(endlessMove(*o));
    }
    h.frames(2);  // every tween has begun
  }
};

NestedMoveScene& nestedSceneFor(int tweened) {
  static std::map<int, NestedMoveScene*> scenes;
  NestedMoveScene*& s = scenes[tweened];
  if (!s) s = new NestedMoveScene(tweened);
  return *s;
}

// Objects two levels deep. The same count on root objects is run frame for
// frame in between, so `to_root` compares the two under the same load.
void BM_TweenUpdateTwoLevelsDeep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TweenSystem& nested = nestedSceneFor(n).h->tweens();
  TweenSystem& roots = sceneFor(n, 0).h->tweens();
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 10; ++i) {
    nested.update(dt);
    roots.update(dt);
  }
  long long allocationsBefore = gAllocations.load();
  double nestedNs = 0, rootNs = 0;
  for (auto _ : state) {
    double start = threadNanoseconds();
    nested.update(dt);
    double mid = threadNanoseconds();
    state.PauseTiming();
    roots.update(dt);
    rootNs += threadNanoseconds() - mid;
    state.ResumeTiming();
    nestedNs += mid - start;
  }
  long long allocations = gAllocations.load() - allocationsBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["tweens"] = static_cast<double>(nested.running());
  state.counters["ns_per_tween"] = nestedNs / (frames * n);
  state.counters["root_ns_per_tween"] = rootNs / (frames * n);
  state.counters["to_root"] = nestedNs / rootNs;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  if (nested.running() != static_cast<std::size_t>(n) ||
      roots.running() != static_cast<std::size_t>(n))
    state.SkipWithError("tweens ended or were lost");
}
BENCHMARK(BM_TweenUpdateTwoLevelsDeep)->Arg(10000);

// Stopping one object's tweens while `running` others go on. Each round stops
// the tweens of a batch of objects one call at a time (timed), then gives them
// their tweens back and lets those begin (not timed).
void BM_TweenStopOneObject(benchmark::State& state) {
  const int running = static_cast<int>(state.range(0));
  Harness h;
  h->tweens().reserve(static_cast<std::size_t>(running));
  std::vector<SceneObject*> objects;
  for (int i = 0; i < running; ++i) {
    SceneObject* o = h->createObject("mover");
    o->setPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
    h->tweens().request(endlessMove(*o));
    objects.push_back(o);
  }
  h.frames(2);
  TweenSystem& tweens = h->tweens();
  constexpr int kBatch = 64;
  std::size_t next = 0;
  double stopNs = 0;
  long long stops = 0;
  for (auto _ : state) {
    // Spread over the table: early, middle and late tweens alike.
    std::size_t first = next;
    double start = threadNanoseconds();
    for (int k = 0; k < kBatch; ++k)
      tweens.stop(*objects[(first + static_cast<std::size_t>(k) * 997) % objects.size()]);
    stopNs += threadNanoseconds() - start;
    stops += kBatch;
    state.PauseTiming();
    for (int k = 0; k < kBatch; ++k) {
      SceneObject& o = *objects[(first + static_cast<std::size_t>(k) * 997) % objects.size()];
      tweens.request(endlessMove(o));
    }
    h.frames(2);
    next = (next + 1) % objects.size();
    state.ResumeTiming();
  }
  state.counters["ns_per_stop"] = stopNs / static_cast<double>(stops);
  if (tweens.running() != static_cast<std::size_t>(running))
    state.SkipWithError("tweens ended or were lost");
}
BENCHMARK(BM_TweenStopOneObject)->Arg(10000)->Arg(30000)->Iterations(100);

}  // namespace
}  // namespace kc::test
