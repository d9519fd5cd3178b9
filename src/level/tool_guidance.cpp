// What tells a small child which tool button is next, and answers a press on
// one that is not: the level's rules stay as they are, this only shows them.

#include <cmath>

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween_system.h"

namespace kc {

using namespace level_parts;

namespace {
// Idle seconds before the hand comes to point at the armed button.
constexpr float kHintAfter = 3.0f;
// The hand points down-left from above: its fingertip lands on the button.
constexpr Vec3 kButtonHint{0.05f, 0.05f, 0};
// The "not yet" wiggle: a short sideways shake that dies away.
constexpr Vec3 kNotYetShake{0.25f, 0, 0};
constexpr float kNotYetTime = 0.45f;
const char* const kDoneMark = "doneMark";
}  // namespace

void level3::armButton(SceneObject* btn) {
  armedBtn_ = btn;
  idle_ = 0;
}

void level3::disarmButton() {
  hideButtonHint();
  armedBtn_ = nullptr;
}

void level3::showButtonHint() {
  if (!armedBtn_ || !handIndi || hintShown_) return;
  showHand(handIndi, armedBtn_->position() + kButtonHint);
  hintShown_ = true;
}

void level3::hideButtonHint() {
  if (!hintShown_) return;
  hideHand(handIndi);
  hintShown_ = false;
}

void level3::guide(bool pressed) {
  if (pressed) {
    hideButtonHint();
    idle_ = 0;
    if (SceneObject* btn = toolButtonAt(point)) answerNotYet(btn);
    return;
  }
  if (!armedBtn_ || hintShown_) return;
  idle_ += engine().deltaTime();
  if (idle_ >= kHintAfter) showButtonHint();
}

SceneObject* level3::toolButtonAt(Vec3 world) const {
  for (std::size_t i = 0; i < btns.size(); ++i) {
    SceneObject* b = btns[i];
    // The current tool's own button is armed, arming or in use: never "not yet".
    if (!b || !b->activeInHierarchy() || static_cast<int>(i) == toolCount) continue;
    auto* box = b->get<BoxCollider>();
    if (!box) continue;
    Vec3 p = b->toLocalPoint(world);
    if (std::fabs(p.x - box->offset.x) <= box->size.x / 2 &&
        std::fabs(p.y - box->offset.y) <= box->size.y / 2)
      return b;
  }
  return nullptr;
}

void level3::answerNotYet(SceneObject* btn) {
  engine().tweens().request(TweenRequest::punchPosition(*btn, kNotYetShake, kNotYetTime));
  if (notYetSound) notYetSound->play();
  // And straight away, the one that is next.
  showButtonHint();
}

void level3::markDone(int tool) {
  SceneObject* btn = at(btns, static_cast<std::size_t>(tool));
  if (!btn) return;
  if (SceneObject* mark = btn->findChild(kDoneMark)) mark->setActive(true);
}

}  // namespace kc
