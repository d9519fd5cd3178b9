#pragma once
// Plays the real dress-up level ("level2") through pointer taps on its grid
// and item buttons, at their world positions. Shared by the dress-up tests.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "level/level3.h"
#include "platform/audio/sound_player.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/controls.h"
#include "shell/sounds_managerr.h"

namespace kc::test {

enum Grid { kBows = 0, kGlasses, kEarrings, kNecklaces, kGridCount };
constexpr int kItemsPerGrid = 6;

inline void expectNearVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A burst that was just played has particles in the air.
inline bool burstPlayed(ParticleEffect* fx) { return fx && !fx->particles().empty(); }

class DressUpDriver {
 public:
  // `girl` < 0: nothing stored under "girlSelected". Call open() unless
  // something must happen first (an advertising service).
  explicit DressUpDriver(int girl = -1, bool openNow = true) {
    if (girl >= 0) h->settings().setInt("girlSelected", girl);
    if (openNow) open();
  }
  void open() {
    h.open("level2");
    h.frames(1);  // the level starts and shows the girl
  }

  Harness h;
  level3& lvl() { return *level3::Instance(); }

  SceneObject* gridButton(int k) { return lvl().gridBtns->findChild(std::to_string(k)); }
  SceneObject* grid(int k) { return lvl().decGrids[k]; }
  SceneObject* item(int k, int i) { return grid(k)->findChild(std::to_string(i)); }
  SceneObject* slot(int k) { return lvl().decoParent->child(k); }
  SpriteRef picture(int k, int i) { return item(k, i)->child(0)->get<Image>()->sprite; }
  SpriteRef worn(int k) { return slot(k)->get<SpriteRenderer>()->sprite; }

  // Runs frames until the predicate holds (false after `limit` seconds).
  template <class F>
  bool until(F done, double limit = 3.0) {
    double end = h->time() + limit;
    while (!done()) {
      if (h->time() > end) return false;
      h.frames(1);
    }
    return true;
  }

  void tap(SceneObject* control) { h.tap(control->position()); }
  // Waits for the grid buttons to come to rest, so taps land where they are drawn.
  void waitForGridButtons() {
    ASSERT_TRUE(until([&] {
      return lvl().gridBtns && nearlyEqual(lvl().gridBtns->position(), lvl().gridPos1->position());
    })) << "the grid buttons never arrived";
  }
  // Taps grid button k and lets its grid glide in.
  void chooseGrid(int k) {
    tap(gridButton(k));
    h.seconds(0.55);
  }
  void applyItem(int k, int i) { tap(item(k, i)); }
};

}  // namespace kc::test
