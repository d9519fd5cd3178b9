// The ear cleaner: held on the ear dirt, every physics step fades the dirt
// and fills the progress bar; at 0.9 the ear is clean and the tool leaves.

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/required_ref.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr Vec3 kEarCleanerPlace{-2.71f, -1.41f, 0};
constexpr Vec3 kEarCleanerGone{-2.71f, -11.41f, 0};
}  // namespace

Routine level3::earCleanerBlink() {
  slideToRest(earCleaner, kEarCleanerPlace, 0.3f);
  co_await wait(0.5f);
  arm(earCleaner);
}

void level3::cleanEar() {
  if (!required(earCleaner, *this, "earCleaner")) return;
  auto* dirt = requiredPart<SpriteRenderer>(dustEar, "SpriteRenderer", *this, "dustEar");
  if (!dirt) return;
  auto* sparkle =
      requiredChildPart<ParticleEffect>(earCleaner, 1, "ParticleEffect", *this, "earCleaner");
  if (!sparkle) return;
  HeldTool t;
  t.tool = earCleaner;
  t.spot = dustEar;
  t.sound = rubSound;
  t.effect = sparkle;
  t.burstEveryStep = true;
  t.faded = dirt;
  t.fadeOut = true;
  t.gone = kEarCleanerGone;
  fillWhileHeld(t);
}

}  // namespace kc
