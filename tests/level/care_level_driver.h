#pragma once
// Plays the real care level ("level3") through pointer input: presses on the
// tool buttons and tools at their world positions, drags that bring a tool's
// working part onto the girl, releases. Shared by the care level's tests.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ambient/scale_helper2.h"
#include "harness.h"
#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "platform/app/app_services.h"
#include "platform/audio/sound_player.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/controls.h"

namespace kc::test {

enum Tool { kPlucker = 0, kSpray, kSponge, kEarCleaner, kThermometer, kToolCount };

// Where each tool settles when it comes in (in its parent's space), and where it goes after.
inline Vec3 toolPlace(int tool) {
  static const std::array<Vec3, kToolCount> places{Vec3{-2.25f, -1.4f, 0}, Vec3{-2.71f, -1.41f, 0},
                                                   Vec3{-2.71f, -1.41f, 0}, Vec3{-2.71f, -1.41f, 0},
                                                   Vec3{-2.57f, -1.34f, 0}};
  return places[tool];
}
inline Vec3 toolGone(int tool) { return toolPlace(tool) + Vec3{0, -10, 0}; }

// The progress after n spray or cleaning steps, in the game's own arithmetic.
inline float progressAfter(int n) {
  float f = 0;
  for (int i = 0; i < n; ++i) f = f + (1 - f) * 0.009f;
  return f;
}
// The number of steps that gives exactly this progress (-1: none up to 400).
inline int stepsFor(float value) {
  float f = 0;
  for (int i = 0; i <= 400; ++i) {
    if (f == value) return i;
    f = f + (1 - f) * 0.009f;
  }
  return -1;
}

inline bool boxOn(SceneObject* o) {
  auto* b = o ? o->get<BoxCollider>() : nullptr;
  return b && b->enabled();
}
inline bool pulsing(SceneObject* o) {
  auto* s = o ? o->get<ScaleHelper2>() : nullptr;
  return s && s->enabled();
}
inline level3DragTool* dragOf(SceneObject* o) { return o ? o->get<level3DragTool>() : nullptr; }
inline bool armed(SceneObject* tool) {
  return boxOn(tool) && pulsing(tool) && dragOf(tool) && !dragOf(tool)->isStop;
}
inline float spriteAlpha(SceneObject* o) { return o->get<SpriteRenderer>()->color.a; }
inline void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CareLevelDriver {
 public:
  // `girl` < 0: nothing stored under "girlSelected".
  explicit CareLevelDriver(int girl = -1) {
    if (girl >= 0) h->settings().setInt("girlSelected", girl);
    h.open("level3");
    h.frames(1);  // the level starts and binds the girl
  }

  Harness h;
  level3& lvl() { return *level3::Instance(); }

  SceneObject* button(int tool) { return lvl().btns[tool]; }
  SceneObject* tool(int t) {
    switch (t) {
      case kPlucker:
        return lvl().plucker;
      case kSpray:
        return lvl().spray;
      case kSponge:
        return lvl().sponge;
      case kEarCleaner:
        return lvl().earCleaner;
      default:
        return lvl().thermometer;
    }
  }
  SceneObject* spot(int i) { return lvl().dust->child(0)->child(i); }
  int spotCount() { return lvl().dust->child(0)->childCount(); }

  // Runs frames until the predicate holds (false after `limit` seconds).
  template <class F>
  bool until(F done, double limit = 8.0) {
    double end = h->time() + limit;
    while (!done()) {
      if (h->time() > end) return false;
      h.frames(1);
    }
    return true;
  }

  // Armed as it arrives, a tool is ready once its slide has ended too.
  bool ready(int t) {
    return armed(tool(t)) && length(tool(t)->localPosition() - toolPlace(t)) < 1e-5f;
  }

  // Presses the armed button (whichever it is) and waits for the tool it starts.
  void takeTool(int t) {
    SceneObject* btn = button(lvl().toolCount);
    ASSERT_TRUE(until([&] { return boxOn(btn); }))
        << "button " << lvl().toolCount << " never armed";
    h.tap(btn->position());
    ASSERT_TRUE(until([&] { return ready(t); })) << "tool " << t << " never came in";
  }
  // Opens the level with the sequence already at `t` (the counter is the scene's to set
  // before the first button arms), and brings that tool in.
  void startAt(int t) {
    lvl().toolCount = t;
    takeTool(t);
  }

  // Moves the finger so that `part` of the held tool lands on `target`.
  // One jump: the collider never passes over anything on the way.
  void bring(SceneObject* held, SceneObject* part, Vec3 target) {
    Vec3 offset = part->position() - held->position();
    Vec3 finger = target - offset;
    h.moveTo({finger.x, finger.y, 0});
  }
  void grab(SceneObject* t) { h.press(t->position()); }
  void letGo() { h.releaseHere(); }
  // Lets go without any physics step in between (game time stands still for that frame).
  void letGoAtOnce() {
    h->setTimeScale(0);
    h.releaseHere();
    h->setTimeScale(1);
  }
  bool atHome(SceneObject* t) { return !dragOf(t)->isDone; }

  // --- whole activities through the finger -----------------------------------------

  void doNails() {
    takeTool(kPlucker);
    SceneObject* plucker = tool(kPlucker);
    SceneObject* tip = plucker->child(0);
    for (int i = 0; i < 3; ++i) {
      SceneObject* nail = lvl().nails[i];
      grab(plucker);
      bring(plucker, tip, nail->position());
      ASSERT_TRUE(until([&] { return nail->parent() == plucker; }, 1.0)) << "nail " << i;
      bring(plucker, tip, lvl().plate->position());
      ASSERT_TRUE(until([&] { return nail->parent() == lvl().plate; }, 1.0)) << "nail " << i;
      letGo();
      if (i < 2) {
        ASSERT_TRUE(until([&] { return ready(kPlucker); }, 2.0));
      }
    }
    ASSERT_TRUE(until([&] { return lvl().toolCount == 1; }, 2.0));
  }

  // Holds the spray on the head until `steps` steps have been counted in all.
  // Returns the steps counted when it stopped (255 ends the activity).
  int sprayUntil(int steps) {
    SceneObject* spray = tool(kSpray);
    EXPECT_TRUE(until([&] { return atHome(spray); }));
    grab(spray);
    bring(spray, spray, lvl().headCollider->position());
    int counted = stepsFor(lvl().fillValue);
    for (int frame = 0; counted < steps; ++frame) {
      if (frame > 1000) {
        ADD_FAILURE() << "the spray stopped counting at " << counted;
        break;
      }
      h.frames(1);
      if (lvl().toolCount != kSpray) return counted + 1;  // this step ended it
      int now = stepsFor(lvl().fillValue);
      EXPECT_LE(now, counted + 1) << "more than one step in a frame";
      counted = now;
    }
    letGoAtOnce();
    return counted;
  }

  void doSpray() {
    takeTool(kSpray);
    while (lvl().toolCount == kSpray) sprayUntil(255);
    letGo();
  }

  // Jumps the held sponge's contact piece onto a spot (or any point) and lets a
  // physics step or two see it there.
  void rubAt(Vec3 where) {
    bring(tool(kSponge), tool(kSponge)->child(0), where);
    h.frames(3);
  }
  void rub(int spotIndex) { rubAt(spot(spotIndex)->position()); }
  void doSponge() {
    takeTool(kSponge);
    grab(tool(kSponge));
    for (int i = 0, n = spotCount(); i < n; ++i) rub(i);
    letGo();
  }

  void doEar() {
    takeTool(kEarCleaner);
    SceneObject* cleaner = tool(kEarCleaner);
    grab(cleaner);
    bring(cleaner, cleaner->child(0), lvl().dustEar->position());
    ASSERT_TRUE(until([&] { return lvl().toolCount == 4; }, 8.0));
    letGo();
  }

  void doThermometer() {
    takeTool(kThermometer);
    SceneObject* thermo = tool(kThermometer);
    grab(thermo);
    bring(thermo, thermo, lvl().dummyThermo->position());
    ASSERT_TRUE(until([&] { return dragOf(thermo)->isStop; }, 1.0));
    letGo();
  }
};

}  // namespace kc::test
