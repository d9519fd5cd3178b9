/*
 * Checks what the interface puts in the draw list: the order of items, the size and place of a
 * text, and what is left out. Each test loads a scene, runs one frame and collects the items with
 * drawUi. Changes made after that frame have to show without another.
 */
#include "ui_fixture.h"

namespace kc::test {
namespace {

TEST(UiDraw, CanvasesByOrderThenControlsInHierarchyOrder) {
  Harness h;
  // Top is listed before Under, so scene order alone would fail; orders 200 and 10 put them on
  // either side of Canvas.
  h.openText(uiScene(box("A", 0, 0, 10, 10, R"({"type": "Image"})",
                         box("A1", 0, 0, 10, 10) + "," + box("A2", 0, 0, 10, 10)) +
                         "," + box("B", 0, 0, 10, 10),
                     R"({"name": "Top", "components": [{"type": "Canvas", "order": 200}],
                         "children": [)" +
                         box("T", 0, 0, 10, 10) + R"(]},
                        {"name": "Under", "components": [{"type": "Canvas", "order": 10}],
                         "children": [)" +
                         box("U", 0, 0, 10, 10) + "]}"));
  h.frames(1);
  // Tell the items apart by a colour per object.
  const char* order[] = {"Under/U", "Canvas/A", "Canvas/A/A1", "Canvas/A/A2", "Canvas/B", "Top/T"};
  float tag = 0.1f;
  for (const char* path : order) {
    h.obj(path)->get<Image>()->color = {tag, 0, 0, 1};
    tag += 0.1f;
  }
  DrawList list = drawUi(h);
  ASSERT_EQ(list.items.size(), 6u);
  tag = 0.1f;
  for (const DrawItem& it : list.items) {
    EXPECT_FLOAT_EQ(it.color.r, tag);
    tag += 0.1f;
  }
}

TEST(UiDraw, TextsOnACanvasAreSizedInReferencePixels) {
  Harness h;
  h.openText(uiScene(R"({"name": "Question", "position": [0, 100, 0], "components": [
      {"type": "TextLabel", "text": "Quit?", "size": 80, "color": [0.2, 0.2, 0.4, 1]}]})"));
  h.frames(1);
  DrawList list = drawUi(h);
  ASSERT_EQ(list.items.size(), 1u);
  const DrawItem& it = list.items[0];
  EXPECT_EQ(it.kind, DrawKind::Text);
  EXPECT_EQ(it.text, "Quit?");
  // 10.8 world units over 1080 reference pixels is 0.01 per pixel, so size 80 gives 0.8.
  EXPECT_NEAR(it.textHeight, 0.8f, 1e-6f);
  EXPECT_EQ(it.pixelHeight, 80);
  // The canvas follows the camera to (3, -2), so 100 pixels up is (3, -1).
  Vec3 at = canvasPoint(h, 0, 100);
  EXPECT_NEAR((it.corners[0].x + it.corners[2].x) / 2, at.x, 1e-4f);
  EXPECT_NEAR((it.corners[0].y + it.corners[2].y) / 2, at.y, 1e-4f);
}

TEST(UiDraw, NothingOffTheCanvasOrSwitchedOffIsDrawn) {
  Harness h;
  h.openText(uiScene(box("Hidden", 0, 0, 10, 10) + "," + box("Off", 0, 0, 10, 10),
                     R"({"name": "World", "components": [{"type": "Image"}]})"));
  h.frames(1);
  // One whole object goes off, the other loses only its Image; World has no canvas above it.
  h.obj("Canvas/Hidden")->setActive(false);
  h.obj("Canvas/Off")->get<Image>()->setEnabled(false);
  EXPECT_TRUE(drawUi(h).items.empty());
}

}  // namespace
}  // namespace kc::test
