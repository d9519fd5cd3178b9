/*
 * Carries out what the two selection screens share. A pick reads the selected control, stores its
 * number under the key the screen supplies, then plays the effects, moves the ring and reveals
 * Next. The number is saved before the effects, so a missing effect reference cannot lose the
 * choice.
 */
#include "shell/selection_screen.h"

#include "ambient/heart_beat_animation_effect.h"
#include "ambient/scale_helper2.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/required_ref.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui.h"
#include "shell/item_number.h"
#include "shell/sound_switch.h"
#include "shell/tap_sparkle.h"

namespace kc {

void SelectionScreen::openScreen() {}

// point lives in the screen, so the place of the last press is kept between frames.
void SelectionScreen::onFrame() { tapSparkle(engine(), FingerEffect, point); }

void SelectionScreen::SoundSwitch() { pressSoundSwitch(engine(), isSound, SoundOn, SoundOff); }

void SelectionScreen::open(const char* scene) { engine().openScene(scene); }

void SelectionScreen::pick(const PickDifferences& d) {
  SceneObject* item = engine().ui().selected();
  if (!item) return;
  // The picked item stops beating, even when its name turns out to be no number.
  auto* beat = item->get<HeartBeatAnimationEffect>();
  // A selected control without a heartbeat is not treated as an item, so nothing is stored for it.
  if (!beat) return;
  beat->setEnabled(false);

  std::optional<int> number = parseItemNumber(item->name());
  // An item named "3" gives 3; a name like "girl" ends the pick here, with current and the setting
  // unchanged.
  if (!number) return;
  current = *number;
  engine().settings().setInt(d.settingsKey, current);

  if (!required(clickEffect, *this, "clickEffect")) return;
  clickEffect->object().setPosition(item->position());
  clickEffect->play();

  if (!required(circle2, *this, "circle2")) return;
  circle2->setActive(true);
  circle2->setParent(item);  // the ring moves and beats with its item
  circle2->setPosition(item->position());
  // Set after the parent, because a local scale is relative to the item the ring now belongs to.
  circle2->setLocalScale(d.ringScale);

  engine().tweens().request(TweenRequest::punchScale(*item, {0.1f, 0.4f, 0.1f}, 1.0f));

  if (!required(completion, *this, "completion")) return;
  completion->play();

  // Reached last, so Next stays as it was if a reference checked earlier is missing.
  if (!required(Next, *this, "Next")) return;
  Next->setActive(true);
  if (auto* pulse = Next->get<ScaleHelper2>()) pulse->setEnabled(true);
}

}  // namespace kc
