#pragma once
// The headless test harness: an engine with exact 1/60 s frames, content from
// the repository, settings in memory (or a given folder), and pointer input at
// world points.

#include <memory>
#include <string>

#include "app/game_components.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace kc::test {

inline std::string contentDir() { return std::string(KIDCARE_SOURCE_DIR) + "/content"; }

struct HarnessOptions {
  std::string dataDir = ":memory:";
  unsigned seed = 1234;
  Vec2 screen{1920, 1080};
  Log* log = nullptr;  // where the engine's lines go (it must outlive the harness); null: its own
};

class Harness {
 public:
  explicit Harness(HarnessOptions o = {}) {
    EngineOptions eo;
    eo.contentDir = contentDir();
    eo.dataDir = o.dataDir;
    eo.seed = o.seed;
    eo.headless = true;
    eo.log = o.log;
    engine_ = std::make_unique<Engine>(eo);
    registerGameComponents(engine_->registry());
    engine_->setScreenSize(o.screen);
  }
  Engine& engine() { return *engine_; }
  Engine* operator->() { return engine_.get(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(kFrame);
  }
  // Runs frames until at least `s` seconds of game time have passed.
  void seconds(double s) {
    double end = engine_->time() + s - 1e-9;
    while (engine_->time() < end) engine_->frame(kFrame);
  }
  void open(const std::string& scene) { engine_->loadSceneNow(scene); }
  void openText(const std::string& json, const std::string& name = "test") {
    engine_->loadSceneFromText(json, name);
  }

  // Pointer at world points (converted through the main camera).
  Vec2 toScreen(Vec3 w) const { return engine_->worldToScreen(w); }
  void press(Vec3 world) {
    engine_->input().pointerDown(toScreen(world));
    frames(1);
  }
  void moveTo(Vec3 world) {
    engine_->input().pointerMove(toScreen(world));
    frames(1);
  }
  void release(Vec3 world) {
    engine_->input().pointerUp(toScreen(world));
    frames(1);
  }
  void releaseHere() {
    engine_->input().pointerUp(engine_->input().pointerScreen());
    frames(1);
  }
  void tap(Vec3 world) {
    press(world);
    release(world);
  }
  // Drags from `from` to `to` in `steps` frames, holding the press.
  void drag(Vec3 from, Vec3 to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      moveTo(from + (to - from) * t);
    }
  }
  void pressScreen(Vec2 p) {
    engine_->input().pointerDown(p);
    frames(1);
  }
  void releaseScreen(Vec2 p) {
    engine_->input().pointerUp(p);
    frames(1);
  }
  void back() {
    engine_->input().backKey();
    frames(1);
  }

  SceneObject* obj(const std::string& path) { return engine_->findPath(path); }
  SceneObject* named(const std::string& name) { return engine_->findAny(name); }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace kc::test
