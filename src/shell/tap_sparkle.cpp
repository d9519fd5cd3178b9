/*
 * Turns a new press into a burst of particles at the matching world point.
 */
#include "shell/tap_sparkle.h"

#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/particle_effect.h"

namespace kc {

void tapSparkle(Engine& engine, SceneObject* fingerEffect, Vec3& point) {
  if (!engine.input().pointerWentDown()) return;
  Vec3 world = engine.screenToWorld(engine.input().pointerScreen());
  // Stored before the effect is looked up, so the point is updated even when there is nothing to
  // play.
  point = {world.x, world.y, 0};
  ParticleEffect* effect = fingerEffect ? fingerEffect->get<ParticleEffect>() : nullptr;
  if (!effect) {
    // Logged once per press, not per frame, since frames without a new press have already
    // returned.
    engine.log().error("tap sparkle: FingerEffect has no particle effect");
    return;
  }
  fingerEffect->setPosition(point);
  effect->play();
}

}  // namespace kc
