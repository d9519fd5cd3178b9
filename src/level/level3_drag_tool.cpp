#include "level/level3_drag_tool.h"

#include <string>

#include "level/level3.h"
#include "level/level_parts.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"

namespace kc {

using namespace level_parts;

namespace {

// Where the hint points, relative to the part each tool is used on.
constexpr Vec3 kNailHint{-0.4f, 0.3f, 0};
constexpr Vec3 kSprayHint{-0.4f, 0.8f, 0};
constexpr Vec3 kSpongeHint{0, 0.6f, 0};
constexpr Vec3 kEarHint{-0.4f, 0.2f, 0};
constexpr Vec3 kThermoHint{-0.4f, 0.8f, 0};
constexpr float kSpongeRestTilt = -40.0f;
constexpr Vec3 kSpongeHeldScale{1.1f, 1.1f, 1.0f};

Vec3 positionOf(SceneObject* o) { return o ? o->position() : Vec3{}; }

// The nail the plucker goes for next, or null once all three are done.
SceneObject* currentNail(const level3& lvl) {
  if (lvl.nailCount < 0 || lvl.nailCount >= static_cast<int>(lvl.nails.size())) return nullptr;
  return lvl.nails[lvl.nailCount];
}

void stopSound(SoundPlayer* s) {
  if (s) s->stop();
}

void stopEffectOn(SceneObject* o) {
  if (!o) return;
  if (auto* fx = o->get<ParticleEffect>()) fx->stop();
}

// The ear cleaner has cotton at both ends and either one cleans: every child
// named "earCollider" is one of its tips (child 0 the bottom one).
void setEarTips(SceneObject& cleaner, bool on) {
  for (SceneObject* c : cleaner.children()) {
    if (c->name() == "earCollider") setBoxCollider(c, on);
  }
}

}  // namespace

void level3DragTool::describe(TypeBuilder<level3DragTool>& t) {
  t.field("isStop", &level3DragTool::isStop).field("isDone", &level3DragTool::isDone);
}

void level3DragTool::onStarted() { startPos = object().position(); }

void level3DragTool::restAt(Vec3 world) {
  startPos = world;
  onItsWay = true;
}

void level3DragTool::onFrame() {
  if (isDone) {
    Vec3 p = moveTowards(object().position(), startPos, kGlideStep);
    object().setPosition(p);
    if (nearlyEqual(p, startPos)) isDone = false;
  }
  if (onItsWay && nearlyEqual(object().position(), startPos)) onItsWay = false;
}

void level3DragTool::onPress() {
  isDone = false;
  setPulse(&object(), false);
  if (level3* lvl = level3::Instance()) {
    if (lvl->clickSound) lvl->clickSound->play();
    if (object().tag() == "circle0") lvl->btnClick(&object());
    prepareTool(*lvl);
  }
  // The tool's home is where it was last picked up, once it has reached the
  // place the level sent it to.
  if (!onItsWay) startPos = object().position();
}

void level3DragTool::prepareTool(level3& lvl) {
  SceneObject& self = object();
  const std::string& name = self.name();
  if (name == "plucker") {
    SceneObject* tip = self.child(0);
    SceneObject* nail = currentNail(lvl);
    // While a nail is carried the hint points at the plate, where it has to go.
    bool carrying = tip && tip->tag() == "Done";
    showHand(lvl.handIndi,
             carrying ? positionOf(lvl.plate) + kPlateHint : positionOf(nail) + kNailHint);
    setBoxCollider(tip, true);
    setBoxCollider(nail, true);
    self.setRotation(Quat{});
  } else if (name == "spray") {
    showHand(lvl.handIndi, positionOf(lvl.headCollider) + kSprayHint);
    setBoxCollider(lvl.headCollider, true);
    self.setRotation(Quat{});
  } else if (name == "sponge") {
    showHand(lvl.handIndi, positionOf(lvl.headCollider) + kSpongeHint);
    setBoxCollider(self.child(0), true);
    setPulse(&self, false);
    self.setLocalScale(kSpongeHeldScale);
    self.setRotation(Quat{});
  } else if (name == "earCleaner") {
    showHand(lvl.handIndi, positionOf(lvl.dustEar) + kEarHint);
    setBoxCollider(lvl.dustEar, true);
    setEarTips(self, true);
  } else if (name == "thermometer") {
    showHand(lvl.handIndi, positionOf(lvl.dummyThermo) + kThermoHint);
    setBoxCollider(lvl.dummyThermo, true);
    setPulse(&self, false);
  }
}

void level3DragTool::onDrag() {
  isDone = false;
  if (isStop) return;
  Engine& e = engine();
  Vec3 finger = e.screenToWorld(e.input().pointerScreen());
  object().setPosition({finger.x, finger.y, object().position().z});
  if (auto* a = object().get<Animator>()) a->setEnabled(false);
  setPulse(&object(), false);
}

void level3DragTool::onRelease() {
  if (isStop) return;
  if (level3* lvl = level3::Instance()) undoTool(*lvl);
  isDone = true;
}

void level3DragTool::undoTool(level3& lvl) {
  SceneObject& self = object();
  const std::string& name = self.name();
  bool isTool = name == "plucker" || name == "spray" || name == "sponge" || name == "earCleaner" ||
                name == "thermometer";
  if (!isTool) return;
  hideHand(lvl.handIndi);
  setPulse(&self, true);
  if (name == "plucker") {
    setBoxCollider(currentNail(lvl), false);
  } else if (name == "spray") {
    setBoxCollider(lvl.headCollider, false);
    stopSound(lvl.spraySound);
    stopEffectOn(self.child(0));
    self.setRotation(Quat{});
  } else if (name == "sponge") {
    setBoxCollider(self.child(0), false);
    stopSound(lvl.rubSound);
    self.setLocalScale({1, 1, 1});
    self.setEuler({0, 0, kSpongeRestTilt});
  } else if (name == "earCleaner") {
    setBoxCollider(lvl.dustEar, false);
    setEarTips(self, false);
    stopSound(lvl.rubSound);
    stopEffectOn(self.child(1));
  } else if (name == "thermometer") {
    setBoxCollider(lvl.dummyThermo, false);
  }
}

void level3DragTool::onContactBegin(SceneObject& other) {
  level3* lvl = level3::Instance();
  if (!lvl) return;
  SceneObject& self = object();
  // Every row is tested on its own; tags are read again for each row, so the
  // tip that has just picked a nail does not also count as touching the plate.
  if (self.tag() == "Finish" && other.name() == "nail") {
    hideHand(lvl->handIndi);
    lvl->pickNail(&self, &other);
  }
  if (self.tag() == "Done" && other.name() == "plate") {
    hideHand(lvl->handIndi);
    lvl->putNail(&self, &other);
  }
  if (self.name() == "spongeCollider" && other.tag() == "mask") {
    hideHand(lvl->handIndi);
    lvl->spongeRub(&other);
  }
  if (self.name() == "thermometer" && other.name() == "dummyThermo") {
    hideHand(lvl->handIndi);
    lvl->thermometerApply();
  }
}

void level3DragTool::onContactStay(SceneObject& other) {
  level3* lvl = level3::Instance();
  if (!lvl) return;
  SceneObject& self = object();
  if (self.name() == "spray" && other.name() == "headCollider") {
    hideHand(lvl->handIndi);
    lvl->sprayApply();
  }
  if (self.name() == "earCollider" && other.name() == "dustEar") {
    hideHand(lvl->handIndi);
    // The sparkle shows at whichever tip is on the ear.
    SceneObject* sparkle = lvl->earCleaner ? lvl->earCleaner->child(1) : nullptr;
    if (sparkle) sparkle->setPosition(self.position());
    lvl->cleanEar();
  }
}

}  // namespace kc
