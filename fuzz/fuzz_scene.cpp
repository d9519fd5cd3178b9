// The scene file loader, on a headless engine with every game component
// registered: any text loads or gives a ContentError naming the file. A scene
// that loads is also played for a moment (taps on what answers, a drag, Back),
// so the components it built start, take input and stop again without harm.
//
// Each input gets a fresh engine: the services keep state across scenes (the
// exit panel and the advertising service live on), and a crash must replay
// from its input alone.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/game_components.h"
#include "json_mutator.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/ui/controls.h"
#include "rejection.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game logs freely; a silent log keeps the fuzzer's output readable.
kc::Log& quietLog() {
  static kc::Log log;
  static const bool silenced = (log.setSink([](kc::LogLevel, const std::string&) {}), true);
  (void)silenced;
  return log;
}

std::unique_ptr<kc::Engine> makeEngine() {
  kc::EngineOptions o;
  o.log = &quietLog();
  o.contentDir = kc::fuzz::contentDir();
  o.dataDir = ":memory:";
  o.seed = 1;
  o.headless = true;
  auto e = std::make_unique<kc::Engine>(o);
  kc::registerGameComponents(e->registry());
  e->setScreenSize({1280, 720});
  return e;
}

void frames(kc::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(kFrame);
}

// Where a finger would go: the armed colliders and live buttons on the screen.
std::vector<kc::Vec2> touchable(kc::Engine& e) {
  std::vector<kc::Vec2> points;
  e.forEachObject([&](kc::SceneObject& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    auto* c = o.get<kc::BoxCollider>();
    auto* b = o.get<kc::Button>();
    if (!(c && c->isOn()) && !(b && b->isOn())) return;
    kc::Vec2 p = e.worldToScreen(o.position());
    if (p.x >= 0 && p.y >= 0 && p.x < 1280 && p.y < 720) points.push_back(p);
  });
  return points;
}

// A tap on each of the first few things that answer, a drag from the first to
// the second (a tool to its target), a tap on empty space, then Back.
void play(kc::Engine& e) {
  frames(e, 2);
  std::vector<kc::Vec2> points = touchable(e);
  kc::Input& in = e.input();
  if (points.size() >= 2) {
    in.pointerDown(points[0]);
    frames(e, 1);
    for (int i = 1; i <= 4; ++i) {
      float t = static_cast<float>(i) / 4;
      in.pointerMove({points[0].x + (points[1].x - points[0].x) * t,
                      points[0].y + (points[1].y - points[0].y) * t});
      frames(e, 1);
    }
    in.pointerUp(points[1]);
    frames(e, 2);
  }
  points.resize(std::min<std::size_t>(points.size(), 6));
  points.push_back({640, 360});
  for (kc::Vec2 p : points) {
    in.pointerDown(p);
    frames(e, 1);
    in.pointerUp(p);
    frames(e, 2);
  }
  in.backKey();
  frames(e, 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto engine = makeEngine();
  try {
    engine->loadSceneFromText(text, "fuzz");
  } catch (const kc::ContentError& e) {
    // A prefab's own problems name the prefab's file instead.
    std::string what = e.what();
    if (what.rfind(kc::fuzz::contentDir(), 0) == 0)
      kc::fuzz::demandClearMessage(what, what.substr(0, what.find(": ")));
    else
      kc::fuzz::demandClearMessage(what, "<fuzz>");
    return 0;
  }
  play(*engine);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  return kc::fuzz::mutateJson(data, size, maxSize, seed);
}
