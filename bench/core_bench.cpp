// Engine core: routines waking in one frame, a scene of 1,000 objects loading.

#include <benchmark/benchmark.h>

#include <string>

#include "harness.h"
#include "platform/routine/routine_scheduler.h"

namespace kc::test {
namespace {

// Times two engine paths through a Harness: resuming many waiting routines, and opening a
// generated JSON scene. The first starts n endless coroutines on one Sleeper and then drives the
// scheduler by hand, without whole engine frames; the second hands the same text to openText in
// each pass.
class Sleeper : public Component {
 public:
  static void describe(TypeBuilder<Sleeper>& t) { (void)t; }
  Routine nap() {
    for (;;) co_await nextFrame();
  }
};

// Every routine resumes once per frame; the frame's cost is the resume cost.
void BM_ResumeRoutines(benchmark::State& state) {
  Harness h;
  h->registry().add<Sleeper>("Sleeper");
  SceneObject* o = h->createObject("o");
  auto* s = o->add<Sleeper>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) s->startRoutine(s->nap());
  h.frames(2);
  double t = h->time();
  for (auto _ : state) {
    // The time carries on from the harness's own clock and must keep growing, with beginFrame told
    // of it before resumeDue.
    t += 1.0 / 60.0;
    h->routines().beginFrame(t);
    h->routines().resumeDue();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

std::string bigScene(int n) {
  std::string s = R"({"objects": [{"name": "root", "children": [)";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += R"({"name": "o)" + std::to_string(i) + R"(", "position": [1, 2, 0], "scale": [1, 1, 1],
           "components": [{"type": "Camera", "viewHeight": 10}]})";
  }
  return s + "]}]}";
}

void BM_LoadScene(benchmark::State& state) {
  Harness h;
  std::string json = bigScene(static_cast<int>(state.range(0)));
  for (auto _ : state) h.openText(json);
  // The root is left out of the count: Arg(1000) builds 1,001 objects and reports 1,000 items per
  // pass.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kc::test
