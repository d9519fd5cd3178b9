// The plucker: three nails, one at a time, from the girl to the plate.
// The tip's tag is the carry state: "Finish" empty, "Done" carrying a nail.

#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/scene/required_ref.h"

namespace kc {

using namespace level_parts;

namespace {
constexpr Vec3 kPluckerPlace{-2.25f, -1.4f, 0};
// Ten units straight below the resting place: -1.4 - 10 = -11.4.
constexpr Vec3 kPluckerGone{-2.25f, -11.4f, 0};
constexpr int kNails = 3;
}  // namespace

Routine level3::pluckerBlink() {
  if (!required(plucker, *this, "plucker")) co_return;
  slideToRest(plucker, kPluckerPlace, 0.5f);
  // Matches the slide's duration, so the plucker is armed only once it has arrived.
  co_await wait(0.5f);
  arm(plucker);
}

void level3::pickNail(SceneObject* collider, SceneObject* collision) {
  if (!collider || !collision) return;
  if (!required(plucker, *this, "plucker") || !required(plate, *this, "plate")) return;
  // Off at once, so the nail being carried is not picked a second time.
  setBoxCollider(collision, false);
  collider->setTag("Done");
  collision->setParent(plucker, true);
  // Child 1 is the grip the nail snaps to; putNail later looks for the nail itself at child 2, so
  // the plucker's child order matters.
  if (SceneObject* grip = plucker->child(1)) {
    collision->setPosition(grip->position());
    collision->setRotation(grip->rotation());
  }
  if (dargSound) dargSound->play();
  setActive(plate, true);
  setBoxCollider(plate, true);
  if (plate) showHand(handIndi, plate->position() + kPlateHint);
}

void level3::putNail(SceneObject* collider, SceneObject* collision) {
  if (!collider) return;
  if (!required(plucker, *this, "plucker") || !required(plate, *this, "plate")) return;
  setBoxCollider(plucker, false);
  setBoxCollider(collider, false);
  setBoxCollider(collision, false);
  // Stays stopped, with its collider off, until checkNail arms it again for the next nail.
  setStop(plucker, true);
  collider->setTag("Finish");
  if (SceneObject* carried = plucker->child(2)) carried->setParent(plate, true);
  SceneObject* drop = plate->child(0);
  // Counts 0, 1 and 2 take children 1, 2 and 3, as child 0 is the drop spot.
  SceneObject* laid = plate->child(nailCount + 1);
  if (drop && laid) {
    laid->setPosition(drop->position());
    laid->setRotation(drop->rotation());
  }
  if (dargSound) dargSound->play();
  setActive(plate, true);
  setBoxCollider(plate, true);
  startRoutine(checkNail(), "checkNail");
}

Routine level3::checkNail() {
  co_await wait(0.4f);
  setActive(plate, false);
  if (plate) setActive(plate->child(nailCount + 1), false);
  slideToRest(plucker, kPluckerPlace, 0.3f);
  // Raised only after the child lookup above, which must hit the same nail as putNail. The third
  // nail makes it 3, which fails the test below and sends the plucker away.
  ++nailCount;
  co_await wait(0.3f);
  if (nailCount < kNails) {
    arm(plucker);
    co_return;
  }
  slideLocal(plucker, kPluckerGone, 0.3f);
  celebrate();
  ++toolCount;
  startRoutine(btnBlink(), "btnBlink");
}

}  // namespace kc
