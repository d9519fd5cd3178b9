// What one engine frame costs against how many objects a scene holds: objects
// that stand still (a sprite each, nothing to do) and objects that each run an
// endless move. The frame should cost what moves, not what exists; the
// counters are per object, so a flat line is what is wanted. Also the draw
// list built among the idle ones.

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>

#include "alloc_counter.h"
#include "harness.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"

namespace kc::test {
namespace {

// A small interface like the game's screens have: a canvas with a few
// controls, so the interface has its usual work.
std::string sceneWithInterface() {
  std::string s = R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
  for (int i = 0; i < 8; ++i) {
    if (i) s += ",";
    s += R"({"name": "c)" + std::to_string(i) + R"(", "components": [{"type": "RectPlacement",
          "anchoredPosition": [)" +
         std::to_string(i * 200 - 800) + R"(, 0], "sizeDelta": [150, 150]},
          {"type": "Image"}]})";
  }
  return s + "]}]}";
}

// `count` objects in groups of ten (a root and nine children), each with a
// sprite; with `moving`, every one of them runs an endless move.
struct CountScene {
  Harness h;
  CountScene(int count, bool moving) {
    h.openText(sceneWithInterface());
    h->tweens().reserve(static_cast<std::size_t>(count));
    SceneObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
      SceneObject* o = h->createObject("thing", i % 10 == 0 ? nullptr : group);
      if (i % 10 == 0) group = o;
      o->setLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10 % 100), 0});
      o->add<SpriteRenderer>();
      if (moving)
        h->tweens().request(TweenRequest::moveTo(*o, o->position() + Vec3{3, -2, 0}, 2.0f)
                                .ease(EaseType::easeInOutSine)
                                .loop(LoopType::pingPong));
    }
    h.frames(3);  // everything has started, every tween has begun
  }
};

// Built once per size and kept: tearing down 100,000 objects is not measured.
CountScene& sceneFor(int count, bool moving) {
  static std::map<std::pair<int, bool>, CountScene*> scenes;
  CountScene*& s = scenes[{count, moving}];
  if (!s) s = new CountScene(count, moving);
  return *s;
}

double threadNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

void runFrames(benchmark::State& state, bool moving) {
  const int count = static_cast<int>(state.range(0));
  CountScene& scene = sceneFor(count, moving);
  Engine& e = scene.h.engine();
  for (int i = 0; i < 10; ++i) e.frame(Harness::kFrame);
  long long allocationsBefore = bench::allocationCount();
  double start = threadNanoseconds();
  for (auto _ : state) e.frame(Harness::kFrame);
  double ns = threadNanoseconds() - start;
  long long allocations = bench::allocationCount() - allocationsBefore;
  const double frames = static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(e.objectCount());
  state.counters["ns_per_object"] = ns / (frames * count);
  state.counters["us_per_frame"] = ns / frames / 1000.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  if (moving && e.tweens().running() != static_cast<std::size_t>(count))
    state.SkipWithError("tweens ended or were lost");
}

void BM_FrameIdleObjects(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_FrameIdleObjects)->RangeMultiplier(10)->Range(100, 100000);

void BM_FrameMovingObjects(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_FrameMovingObjects)->RangeMultiplier(10)->Range(100, 100000);

// Building the draw list among the same idle objects, whose sprites show
// nothing: what the drawing costs for objects that draw nothing.
void BM_DrawListIdleObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine& e = sceneFor(count, false).h.engine();
  DrawList list;
  e.draw(list);
  long long allocationsBefore = bench::allocationCount();
  double start = threadNanoseconds();
  for (auto _ : state) {
    e.draw(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  double ns = threadNanoseconds() - start;
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_object"] = ns / (frames * count);
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocationsBefore) / frames;
}
BENCHMARK(BM_DrawListIdleObjects)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace
}  // namespace kc::test
