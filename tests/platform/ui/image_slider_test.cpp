/*
 * Checks how images and sliders turn their values into drawn quads. Scenes are opened from text
 * and run for a frame, values are then changed on the live components, and the resulting draw list
 * is compared in world coordinates. The slider's range arithmetic is tested on bare components
 * without a scene.
 */
#include "ui_fixture.h"

namespace kc::test {
namespace {

void expectCorner(Vec2 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(UiImage, FillAmountShrinksTheQuadFromTheRight) {
  struct Case {
    float fill;
    float drawnWidth;  // reference pixels; 0: nothing drawn
  };
  // Amounts above 1 are treated as 1, and at 0 the image leaves the draw list altogether instead
  // of adding a quad without width.
  const Case cases[] = {{1, 200}, {0.25f, 50}, {1.5f, 200}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    Harness h;
    h.openText(
        uiScene(box("Bar", 0, 0, 200, 100,
                    R"({"type": "Image", "sprite": "btn_play.svg", "color": [1, 0.5, 0.5, 1]})")));
    h.frames(1);
    h.obj("Canvas/Bar")->get<Image>()->fillAmount = c.fill;
    DrawList list = drawUi(h);
    if (c.drawnWidth == 0) {
      EXPECT_TRUE(list.items.empty());
      continue;
    }
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(it.kind, DrawKind::Sprite);
    ASSERT_NE(it.sprite, nullptr);
    EXPECT_EQ(it.sprite->name, "btn_play.svg");
    // Corners run anticlockwise from the bottom left. The left edge stays put: a fill of 0.25 puts
    // the right one at -100 + 50 = -50.
    expectCorner(it.corners[0], canvasPoint(h, -100, -50));
    expectCorner(it.corners[1], canvasPoint(h, -100 + c.drawnWidth, -50));
    expectCorner(it.corners[2], canvasPoint(h, -100 + c.drawnWidth, 50));
    expectCorner(it.corners[3], canvasPoint(h, -100, 50));
    // The texture is cut off together with the quad, u1 = 50 / 200 = 0.25, so the visible part is
    // not squeezed.
    EXPECT_FLOAT_EQ(it.u1, c.drawnWidth / 200);
    EXPECT_EQ(it.color, (Color{1, 0.5f, 0.5f, 1}));
    // On a 1080-pixel-high screen one reference pixel is one screen pixel.
    EXPECT_EQ(it.pixelWidth, 200);
    // The pixel size is that of the whole control: at a fill of 0.25 the quad is 50 wide, yet
    // pixelWidth is still 200.
    EXPECT_EQ(it.pixelHeight, 100);
  }
}

TEST(UiImage, CrossFadeRunsInRealTimeWhileTheGameIsFrozen) {
  Harness h;
  h.openText(
      uiScene(box("Drops", 0, 0, 100, 100, R"({"type": "Image", "color": [1, 1, 1, 0.5]})")));
  h.frames(1);
  auto* img = h.obj("Canvas/Drops")->get<Image>();
  h->setTimeScale(0);
  double frozenAt = h->time();
  img->crossFadeAlpha(0.2f, 1.0f);
  h.frames(30);
  // 30 frames are half of the one-second fade: 1 + (0.2 - 1) * 0.5 = 0.6. The drawn alpha then
  // multiplies the colour's own 0.5 and does not replace it.
  EXPECT_NEAR(img->drawnAlpha(), 0.6f, 1e-4f);
  EXPECT_NEAR(drawUi(h).items.at(0).color.a, 0.5f * 0.6f, 1e-4f);
  // Runs 10 frames past the end of the fade, which must stop at 0.2 and not overshoot.
  h.frames(40);
  EXPECT_FLOAT_EQ(img->drawnAlpha(), 0.2f);
  EXPECT_FALSE(img->fading());
  EXPECT_EQ(h->time(), frozenAt);

  img->crossFadeAlpha(1, 0);  // no duration: at once
  EXPECT_FLOAT_EQ(img->drawnAlpha(), 1);
}

TEST(UiSlider, ValuesAreClampedToTheRange) {
  struct Case {
    float lo, hi, set, value, normalised;
  };
  // The normalised value is the position within the range: 3 in 2..4 gives (3 - 2) / (4 - 2) =
  // 0.5. With equal bounds that division has no meaning, and the result is 0.
  const Case cases[] = {
      {0, 1, 0.3f, 0.3f, 0.3f}, {0, 1, 5, 1, 1}, {0, 1, -1, 0, 0},
      {2, 4, 3, 3, 0.5f},       {2, 4, 0, 2, 0}, {1, 1, 7, 1, 0},  // an empty range shows empty
  };
  for (const Case& c : cases) {
    Slider s;
    // The bounds are in place before the value, so the clamp works with this row's range.
    s.minValue = c.lo;
    s.maxValue = c.hi;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.value) << c.lo << ".." << c.hi << " set " << c.set;
    EXPECT_FLOAT_EQ(s.normalised(), c.normalised) << c.lo << ".." << c.hi << " set " << c.set;
  }
}

TEST(UiSlider, DrawsABackgroundAndAFillOfTheValuesWidth) {
  Harness h;
  h.openText(uiScene(box("Status", 0, 0, 400, 40, R"({"type": "Slider", "value": 7})")));
  h.frames(1);
  auto* s = h.obj("Canvas/Status")->get<Slider>();
  EXPECT_FLOAT_EQ(s->value(), 1);  // the scene's value is clamped too

  s->setValue(0.25f);
  DrawList list = drawUi(h);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].kind, DrawKind::Rect);
  EXPECT_EQ(list.items[0].color, s->backgroundColor);
  expectCorner(list.items[0].corners[2], canvasPoint(h, 200, 20));
  EXPECT_EQ(list.items[1].color, s->fillColor);
  expectCorner(list.items[1].corners[0], canvasPoint(h, -200, -20));
  // A quarter of 400 is 100, so the fill runs from -200 to -100, over the background drawn before
  // it.
  expectCorner(list.items[1].corners[2], canvasPoint(h, -200 + 100, 20));

  // The setter can also be reached by name with a number, the way a handler would call it.
  EXPECT_EQ(h->callByName(s->object(), "setValue", CallArg::of(0.0f)), 1);
  EXPECT_EQ(drawUi(h).items.size(), 1u);  // an empty bar draws no fill
}

}  // namespace
}  // namespace kc::test
