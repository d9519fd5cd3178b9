/*
 * Checks the conversion between screen pixels and world points in both directions. The view's
 * height is fixed by the camera, and its width follows from the screen's shape.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace kc::test {
namespace {

TEST(Camera, ScreenAndWorldConvertBothWaysForEveryScreenShape) {
  struct Case {
    Vec2 screen;
    Vec2 pixel;  // origin bottom-left
    Vec2 world;
  };
  // The camera sits at (2, 1) and shows 10 units vertically.
  const Case cases[] = {
      {{1920, 1080}, {960, 540}, {2, 1}},         // centre
      {{1920, 1080}, {0, 0}, {2 - 8.8889f, -4}},  // bottom-left: the width follows the shape
      {{1920, 1080}, {1920, 1080}, {2 + 8.8889f, 6}},
      {{1024, 768}, {0, 768}, {2 - 6.6667f, 6}},  // 4:3: narrower view, same height
      {{1024, 768}, {512, 0}, {2, -4}},
      {{1024, 768}, {768, 576}, {2 + 3.3333f, 3.5f}},
  };
  // At 1920x1080 the view is 10 * 1920 / 1080 = 17.78 wide, so 8.8889 to each side. Pixel (768,
  // 576) on 1024x768 is a quarter of the view right of and above the centre: 13.3333 / 4 and 10 /
  // 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.screen.x << "x" << c.screen.y << " at " << c.pixel.x << "," << c.pixel.y);
    Harness h({.screen = c.screen});
    h.openText(R"({"objects": [{"name": "Main Camera", "position": [2, 1, -10],
                    "components": [{"type": "Camera", "viewHeight": 10}]}]})");
    Vec3 w = h.engine().screenToWorld(c.pixel);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    // The point lands on the plane z = 0, not at the camera's depth of -10.
    EXPECT_EQ(w.z, 0);
    Vec2 back = h.engine().worldToScreen({c.world.x, c.world.y, 0});
    EXPECT_NEAR(back.x, c.pixel.x, 0.05);
    EXPECT_NEAR(back.y, c.pixel.y, 0.05);
  }
}

}  // namespace
}  // namespace kc::test
