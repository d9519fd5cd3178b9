// Collider costs at the scale of a busy scene: 1,000 colliders, 10 of them
// moving, stepped like the engine does; and pointer hit tests over them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "harness.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"

namespace kc {
namespace {

// Builds a grid of alternating circle and box colliders and times two uses of it: a fixed step
// after some of them have moved, and point queries while all stand still. BusyScene runs one step
// itself, so neither benchmark times the world's first step.
constexpr int kColumns = 40, kRows = 25;  // 1,000 colliders
constexpr float kSpacing = 1.6f;          // still ones do not overlap
constexpr int kMoving = 10;

struct BusyScene {
  test::Harness h;
  std::vector<SceneObject*> movers;

  BusyScene() {
    Engine& e = h.engine();
    int n = 0;
    for (int row = 0; row < kRows; ++row)
      for (int col = 0; col < kColumns; ++col, ++n) {
        SceneObject* o = e.createObject("Item");
        o->setPosition({col * kSpacing, row * kSpacing, 0});
        o->setLocalEuler({0, 0, static_cast<float>(n % 90)});
        o->add<SpriteRenderer>()->order = n % 7;
        if (n % 2)
          o->add<BoxCollider>();
        else
          o->add<CircleCollider>();
        // 1,000 / 10 = 100, so items 0, 100, up to 900 become movers, exactly kMoving of them.
        // Those numbers are all even, so every mover carries a circle collider.
        if (n % (kColumns * kRows / kMoving) == 0) movers.push_back(o);
      }
    e.physics().fixedStep(Engine::kFixedStep);
  }

  // Movers sweep across the grid, so contacts begin and end all the time.
  void move(int tick) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      float t = static_cast<float>(tick) * 0.05f + static_cast<float>(i);
      // (sin + 1) * 0.5 lies between 0 and 1, which keeps x within 0 to 64 (40 * 1.6) and y within
      // 0 to 40. At tick 0 the first mover is at x = 32, y = 40. The factor 0.7 gives y a longer
      // period than x.
      movers[i]->setPosition({(std::sin(t) + 1) * 0.5f * kColumns * kSpacing,
                              (std::cos(t * 0.7f) + 1) * 0.5f * kRows * kSpacing, 0});
    }
  }
};

void BM_FixedStep1000Colliders10Moving(benchmark::State& state) {
  BusyScene scene;
  PhysicsWorld& physics = scene.h->physics();
  int tick = 0;
  for (auto _ : state) {
    // Setting the ten positions is timed together with the step.
    scene.move(++tick);
    physics.fixedStep(Engine::kFixedStep);
  }
  state.counters["contacts"] = static_cast<double>(physics.contactCount());
}
BENCHMARK(BM_FixedStep1000Colliders10Moving)->Unit(benchmark::kMicrosecond);

void BM_10000HitTests1000Colliders(benchmark::State& state) {
  BusyScene scene;
  PhysicsWorld& physics = scene.h->physics();
  // The fixed seed gives every run the same points.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0, kColumns * kSpacing), y(0, kRows * kSpacing);
  std::vector<Vec3> points;
  for (int i = 0; i < 10000; ++i) points.push_back({x(random), y(random), 0});
  int hits = 0;
  for (auto _ : state) {
    // Summing the hits gives each result a use, so the queries cannot be optimised away.
    for (const Vec3& p : points) hits += physics.hitTest(p) != nullptr;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(points.size()));
}
BENCHMARK(BM_10000HitTests1000Colliders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kc
