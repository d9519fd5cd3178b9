#include "platform/engine/world_layer.h"

#include <vector>

#include "platform/app/app_services.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace kc {
namespace {

void callAll(SceneObject* o, void (Component::*hook)()) {
  if (!o || o->destroyed()) return;
  // The components there now, as a hook may add more. On the stack: a held
  // press comes here every frame.
  constexpr std::size_t kInline = 16;
  Component* inlineComps[kInline];
  std::vector<Component*> many;
  const std::size_t n = o->components().size();
  Component** comps = inlineComps;
  if (n > kInline) {
    many.resize(n);
    comps = many.data();
  }
  for (std::size_t i = 0; i < n; ++i) comps[i] = o->components()[i].get();
  for (std::size_t i = 0; i < n; ++i)
    if (comps[i]->isOn()) (comps[i]->*hook)();
}

}  // namespace

WorldLayer::WorldLayer(Engine& engine) : engine_(engine) {
  // The world's drawing components list themselves here as they switch on and off.
  engine_.scene().services().provide(builder_.registry());
}

void WorldLayer::draw(DrawList& list) {
  builder_.drawBelow(engine_.roots(), engine_.mainCamera(), engine_.screenSize(), list);
}

bool WorldLayer::pointerDown(Vec2 screen) {
  pressed_ = engine_.physics().hitTest(engine_.screenToWorld(screen));
  AppServices& app = engine_.app();
  if (app.tracing()) app.trace("press", pressed_ ? pressed_->path() : "(nothing)");
  callAll(pressed_, &Component::onPress);
  return true;  // the bottom: a press that reaches it is the world's, on something or not
}

void WorldLayer::pointerHeld(Vec2) { callAll(pressed_, &Component::onDrag); }

void WorldLayer::pointerUp(Vec2) {
  SceneObject* released = pressed_;
  pressed_ = nullptr;
  callAll(released, &Component::onRelease);
}

void WorldLayer::forget(const SceneObject& o) {
  builder_.registry().forget(o);
  if (pressed_ == &o) pressed_ = nullptr;
}

}  // namespace kc
