#pragma once
// Test helpers for colliders: a component that logs the contacts it hears,
// numbered by fixed step, and quick ways to place colliders.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace kc::test {

class ContactProbe : public Component {
 public:
  struct Heard {
    char phase;  // 'b'egin, 's'tay, 'e'nd
    std::string other;
    int step;
    friend bool operator==(const Heard&, const Heard&) = default;
  };
  std::vector<Heard> heard;
  int steps = 0;  // fixed steps this probe has seen
  // Runs at the start of each fixed step (before physics), with its number.
  std::function<void(int)> everyStep;
  // Runs after each contact is logged.
  std::function<void(char, SceneObject&)> react;

  void onFixedStep() override {
    ++steps;
    if (everyStep) everyStep(steps);
  }
  void onContactBegin(SceneObject& o) override { log('b', o); }
  void onContactStay(SceneObject& o) override { log('s', o); }
  void onContactEnd(SceneObject& o) override { log('e', o); }

  int count(char phase) const {
    int n = 0;
    for (auto& h : heard) n += h.phase == phase;
    return n;
  }
  std::string phases() const {
    std::string s;
    for (auto& h : heard) s += h.phase;
    return s;
  }

 private:
  void log(char phase, SceneObject& o) {
    heard.push_back({phase, o.name(), steps});
    if (react) react(phase, o);
  }
};

inline BoxCollider* addBox(SceneObject& o, Vec2 size = {1, 1}, Vec2 offset = {}) {
  auto* c = o.add<BoxCollider>();
  c->size = size;
  c->offset = offset;
  return c;
}

inline CircleCollider* addCircle(SceneObject& o, float radius = 0.5f, Vec2 offset = {}) {
  auto* c = o.add<CircleCollider>();
  c->radius = radius;
  c->offset = offset;
  return c;
}

inline SceneObject* objectAt(Engine& e, const std::string& name, Vec3 position,
                             SceneObject* parent = nullptr) {
  SceneObject* o = e.createObject(name, parent);
  o->setPosition(position);
  return o;
}

// Exactly n fixed steps: each frame lasts one step.
inline void fixedSteps(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(Engine::kFixedStep);
}

}  // namespace kc::test
