// The spray: held over the head, every physics step brings the progress a
// little closer to 1 and fades the water drops in; at 0.9 the spray leaves.

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/engine/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/required_ref.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr Vec3 kSprayPlace{-2.71f, -1.41f, 0};
constexpr Vec3 kSprayGone{-2.71f, -11.41f, 0};
}  // namespace

Routine level3::sprayBlink() {
  slideToRest(spray, kSprayPlace, 0.3f);
  co_await wait(0.5f);
  arm(spray);
}

void level3::sprayApply() {
  if (!required(spray, *this, "spray") || !required(headCollider, *this, "headCollider")) return;
  auto* mistEffect = requiredChildPart<ParticleEffect>(spray, 0, "ParticleEffect", *this, "spray");
  if (!mistEffect) return;
  auto* drops = requiredPart<SpriteRenderer>(waterDrops, "SpriteRenderer", *this, "waterDrops");
  if (!drops) return;
  HeldTool t;
  t.tool = spray;
  t.spot = headCollider;
  t.sound = spraySound;
  t.effect = mistEffect;
  t.faded = drops;
  t.upright = true;  // the finger tilts it
  t.gone = kSprayGone;
  fillWhileHeld(t);
}

}  // namespace kc
