// A scene's backdrop covers the whole screen at every shape, and is left at
// its own size where its art covers the screen already.

#include "platform/render/cover_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"
#include "platform/render/sprite_renderer.h"

namespace kc::test {
namespace {

// Finds the backdrop by its component rather than by name, since names may differ between scenes;
// null if there is none.
SceneObject* backdrop(Engine& e) {
  SceneObject* found = nullptr;
  e.forEachObject([&](SceneObject& o) {
    if (o.get<CoverView>()) found = &o;
  });
  return found;
}

// The backdrop's drawn quad on the screen: left, bottom, right, top.
struct Box {
  float x0, y0, x1, y1;
};
Box onScreen(Engine& e, const SpriteRenderer& r) {
  Vec2 c[4];
  r.corners(c);
  // Starts inside out, so the first corner replaces all four values and the rest only widen the
  // box.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 w : c) {
    Vec2 p = e.worldToScreen({w.x, w.y, 0});
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

// Allows half a pixel for rounding at each edge. A failed ASSERT leaves only this helper, so a
// caller that uses the backdrop afterwards must check it again.
void expectCovers(Engine& e, const std::string& where) {
  SceneObject* o = backdrop(e);
  ASSERT_NE(o, nullptr) << where;
  Box b = onScreen(e, *o->get<SpriteRenderer>());
  Vec2 s = e.screenSize();
  EXPECT_LE(b.x0, 0.5f) << where;
  EXPECT_LE(b.y0, 0.5f) << where;
  EXPECT_GE(b.x1, s.x - 0.5f) << where;
  EXPECT_GE(b.y1, s.y - 0.5f) << where;
}

struct Shape {
  const char* name;
  Vec2 size;
  bool artCoversAlready;  // the art is drawn for 20:9 and the view's height
};

// At a fixed view height, 21:9 here needs 2520 / 2400 = 1.05 times the art's width, so the
// backdrop must grow; narrower shapes must leave its scale at exactly 1.
TEST(CoverView, EveryBackdropCoversTheScreenAndGrowsOnlyWhereItMust) {
  const Shape shapes[] = {{"4:3", {1024, 768}, true},
                          {"16:9", {1920, 1080}, true},
                          {"20:9", {2400, 1080}, true},
                          {"21:9", {2520, 1080}, false},
                          {"32:9", {3840, 1080}, false}};
  for (const char* scene : {"MainScene", "girlSelection", "level1", "level2", "level3"}) {
    for (const Shape& shape : shapes) {
      std::string where = std::string(scene) + " at " + shape.name;
      Harness h({.screen = shape.size});
      h.open(scene);
      h.frames(2);
      expectCovers(h.engine(), where);
      SceneObject* o = backdrop(h.engine());
      ASSERT_NE(o, nullptr) << where;
      if (shape.artCoversAlready)
        EXPECT_EQ(o->localScale().x, 1.0f) << where;
      else
        EXPECT_GT(o->localScale().x, 1.0f) << where;
      EXPECT_EQ(o->localScale().x, o->localScale().y) << where << ": the art keeps its shape";
    }
  }
}

// The resize comes after the scene has settled, so the fit has to be redone while playing. Going
// back to 16:9 must also undo the growth, not keep the largest scale reached.
TEST(CoverView, AWindowWidenedWhilePlayingStillShowsNoBareBand) {
  Harness h({.screen = {1920, 1080}});
  h.open("level3");
  h.frames(2);
  h.engine().setScreenSize({2520, 1080});
  h.frames(1);
  expectCovers(h.engine(), "widened to 21:9");
  h.engine().setScreenSize({1920, 1080});
  h.frames(1);
  EXPECT_EQ(backdrop(h.engine())->localScale().x, 1.0f) << "back at 16:9";
}

}  // namespace
}  // namespace kc::test
