#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {
namespace {

// A red disc 1.3 units across at the centre of a white view 1.8 units tall,
// and a mask of the same disc 0.64 to the right: (200, 90) of 320 x 180 is
// on both, (120, 90) on the disc only.
std::string discScene(const char* interaction) {
  return std::string(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "viewHeight": 1.8, "background": "#FFFFFF"}]},
      {"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "spot_mask.svg",
        "color": [1, 0, 0, 1], "maskInteraction": ")") +
         interaction + R"("}]},
      {"name": "Spot", "position": [0.64, 0, 0], "components": [{"type": "SpriteMask", "sprite": "spot_mask.svg"}]}
    ]})";
}

bool redAt(SDL_Renderer* r, int x, int y) {
  Uint32 px = 0;
  SDL_Rect one{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
  int g = static_cast<int>((px >> 8) & 0xff);
  return g < 40;  // red has no green; white has all of it
}

// A mask group is drawn once and laid over again while nothing in it changes;
// a mask that moves, or comes back, is seen at once.
TEST(SdlPainter, AMaskGroupRedrawsWhenItChangesAndOnlyThen) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 320, 180, error)) GTEST_SKIP() << error;
  if (!window.painter().masksSupported()) GTEST_SKIP() << "this renderer has no custom blend modes";

  struct Case {
    const char* interaction;
    bool redUnderMask;  // where disc and mask overlap
  } cases[] = {{"outsideMask", false}, {"insideMask", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interaction);
    Harness h({.screen = window.pixelSize()});
    h.openText(discScene(c.interaction));
    h.frames(1);
    SDL_Renderer* r = window.renderer();
    DrawList list;
    auto draw = [&] {
      h.engine().draw(list);
      window.painter().draw(list);
    };
    SceneObject* spot = h.obj("Spot");
    ASSERT_NE(spot, nullptr);

    draw();
    EXPECT_EQ(redAt(r, 200, 90), c.redUnderMask);
    draw();  // unchanged
    EXPECT_EQ(redAt(r, 200, 90), c.redUnderMask);
    EXPECT_EQ(redAt(r, 120, 90), !c.redUnderMask);

    spot->setPosition({-0.64f, 0, 0});  // now over the left of the disc
    h.frames(1);
    draw();
    EXPECT_EQ(redAt(r, 200, 90), !c.redUnderMask);
    EXPECT_EQ(redAt(r, 120, 90), c.redUnderMask);

    spot->setPosition({0.64f, 0, 0});
    h.frames(1);
    draw();
    EXPECT_EQ(redAt(r, 200, 90), c.redUnderMask);
    EXPECT_EQ(redAt(r, 120, 90), !c.redUnderMask);
  }
}

}  // namespace
}  // namespace kc::test
