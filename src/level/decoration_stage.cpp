// The dress-up stage of "level2": the grid buttons slide in, a grid button
// brings its grid of items in, an item button dresses the girl's slot of that
// grid with the item's picture. There is no end: the child plays as long as
// she likes and leaves through the scene's buttons.

#include <charconv>
#include <optional>
#include <string>

#include "level/level3.h"
#include "platform/app/log.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "shell/sounds_managerr.h"

namespace kc {

namespace {
constexpr float kGridButtonsDelay = 0.1f;
constexpr float kGridButtonsSlide = 0.4f;
constexpr float kGridSlide = 0.5f;
// Grids that are not chosen wait this far to the right of the chosen one's place.
constexpr Vec3 kGridAway{20, 0, 0};
constexpr float kEnlarge = 0.1f;
// Only x and y matter to a flat ring; z stays 1 so its placement can still be inverted.
constexpr Vec3 kGridRingScale{0.06f, 0.06f, 1};
constexpr Vec3 kSlotPunch{0.1f, 0.4f, 0.1f};
constexpr float kSlotPunchTime = 1.0f;

// A button's number is its whole name, in decimal.
std::optional<int> buttonNumber(const SceneObject& button) {
  const std::string& name = button.name();
  int n = 0;
  auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (err != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return n;
}

std::optional<int> numberOrLog(const SceneObject& button) {
  std::optional<int> n = buttonNumber(button);
  if (!n)
    button.engine().log().error("dress-up: button \"" + button.name() +
                                "\" is not named by a number");
  return n;
}

void playAt(ParticleEffect* fx, Vec3 where) {
  if (!fx) return;
  fx->object().setPosition(where);
  fx->play();
}

float ratio(float a, float b) { return b != 0 ? a / b : a; }

// Enlarges the chosen button of a row by kEnlarge and gives every other
// button of the row the chosen one's size, so the last choice stands out.
// `memory` holds the size it left the chosen button at: choosing that button
// again changes nothing.
void enlargeChosen(SceneObject* obj, SceneObject* parent, Vec3& memory) {
  if (!obj || nearlyEqual(obj->localScale(), memory)) return;
  if (parent)
    for (int i = 0; i < parent->childCount(); ++i)
      parent->child(i)->setLocalScale(obj->localScale());
  obj->setLocalScale(obj->localScale() + Vec3{kEnlarge, kEnlarge, kEnlarge});
  memory = obj->localScale();
}
}  // namespace

Routine level3::decGridCome() {
  co_await wait(kGridButtonsDelay);
  if (!gridBtns) co_return;
  gridBtns->setActive(true);
  if (!gridPos1) co_return;
  engine().tweens().request(TweenRequest::moveTo(*gridBtns, gridPos1->position(), kGridButtonsSlide)
                                .ease(EaseType::linear));
}

void level3::decgridIn1() {
  if (clickSound) clickSound->play();
  SceneObject* chosen = engine().ui().selected();
  if (!chosen) return;
  IncreaseSize(chosen, chosen->parent());
  std::optional<int> k = numberOrLog(*chosen);
  if (!k) return;
  current = *k;
  btnSelected = *k;
  playAt(clickEffect, chosen->position());

  if (circle2) circle2->setActive(false);
  if (circle1) {
    circle1->setActive(true);
    circle1->setParent(chosen, true);
    circle1->setPosition(chosen->position());
    circle1->setLocalScale(kGridRingScale);
  }

  if (!gridPos2) return;
  TweenSystem& tweens = engine().tweens();
  Vec3 away = gridPos2->position() + kGridAway;
  for (SceneObject* grid : decGrids)
    if (grid) tweens.request(TweenRequest::moveTo(*grid, away, kGridSlide).ease(EaseType::linear));
  // The chosen grid's second move begins together with its first and replaces it.
  if (*k < 0 || *k >= static_cast<int>(decGrids.size()) || !decGrids[*k]) return;
  SceneObject* grid = decGrids[*k];
  grid->setActive(true);
  tweens.request(
      TweenRequest::moveTo(*grid, gridPos2->position(), kGridSlide).ease(EaseType::easeOutCubic));
}

void level3::decApply() {
  SceneObject* item = engine().ui().selected();
  if (!item) return;
  // The ring must look the same on every item. Measured before the previous
  // item shrinks back, since the ring still sits on it.
  Vec3 ringSize = circle2 ? circle2->worldScale() : Vec3{1, 1, 1};
  IncreaseSize2(item, item->parent());
  std::optional<int> n = numberOrLog(*item);
  if (!n) return;
  current = *n;
  playAt(clickEffect, item->position());

  if (circle2) {
    circle2->setActive(true);
    circle2->setParent(item, true);
    Vec3 under = item->worldScale();
    circle2->setLocalScale(
        {ratio(ringSize.x, under.x), ratio(ringSize.y, under.y), ratio(ringSize.z, under.z)});
    circle2->setPosition(item->position());
  }

  SceneObject* slot = decoParent ? decoParent->child(btnSelected) : nullptr;
  if (!slot) return;
  slot->setActive(true);
  SceneObject* icon = item->child(0);
  Image* picture = icon ? icon->get<Image>() : nullptr;
  if (auto* worn = slot->get<SpriteRenderer>(); worn && picture) worn->sprite = picture->sprite;
  engine().tweens().request(TweenRequest::punchScale(*slot, kSlotPunch, kSlotPunchTime));

  if (completion) completion->play();
  applyEffect = playRandomExplosion();
  if (SoundsManagerr* bank = SoundsManagerr::instance.get()) bank->speakingSound();
}

void level3::IncreaseSize(SceneObject* obj, SceneObject* parent) {
  enlargeChosen(obj, parent, tempSize);
}

void level3::IncreaseSize2(SceneObject* obj, SceneObject* parent) {
  enlargeChosen(obj, parent, tempSize2);
}

}  // namespace kc
