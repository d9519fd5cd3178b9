/*
 * Loads small JSON scenes into a Harness, runs frames and checks the DrawList that the engine
 * fills: which objects get in, in what order, and with what corners, sizes and colours. Many
 * checks tell items apart by the rounded x of their middle, so those scenes give their objects
 * different x positions. Effects that are to be seen are started with play() between the frame and
 * draw(). The last test keeps a single scene over many frames and changes it from inside a
 * component's onFrame().
 */
#include "platform/render/draw_list_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "render_fixture.h"

namespace kc::test {
namespace {

// Corners 0 and 2 are opposite ends of a diagonal, so their average is the middle even when the
// quad is turned or stretched: (1.32, 1.36) and (0.68, 2.64) give (1, 2).
Vec2 centre(const DrawItem& it) {
  return {(it.corners[0].x + it.corners[2].x) / 2, (it.corners[0].y + it.corners[2].y) / 2};
}

// The x positions of the drawn quads, in drawing order (objects are told apart by x).
std::vector<float> drawnXs(const DrawList& list) {
  // Rectangles, masks and mask markers are skipped. Rounding lets a test compare whole vectors
  // with == although corners carry float error, so positions must be whole numbers.
  std::vector<float> xs;
  for (const DrawItem& it : list.items)
    if (it.kind == DrawKind::Sprite || it.kind == DrawKind::Text)
      xs.push_back(std::round(centre(it).x));
  return xs;
}

// Three keys decide: lower order first, then larger z, then earlier creation. F (-3) and B (0)
// lead by order. The other four share order 1: C is at z 5, A and D tie at z 0 and fall back on
// creation, and E at z -2 comes last.
TEST(DrawList, SortsByOrderThenDepthThenCreation) {
  Harness h;
  h.openText(
      renderScene(placed("A", 1, 0, 0, sprite(1)) + "," +  // order 1, z 0
                  placed("B", 2, 0, 0, sprite(0)) + "," +  // lowest order: first
                  placed("C", 3, 0, 5, sprite(1)) + "," +  // order 1 but further back: before A
                  placed("D", 4, 0, 0, sprite(1)) + "," +  // same as A, created later: after A
                  placed("E", 5, 0, -2, R"({"type": "TextLabel", "text": "hi", "order": 1})") +
                  "," +  // nearest
                  placed("F", 6, 0, 0, sprite(-3))));
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  EXPECT_EQ(drawnXs(list), (std::vector<float>{6, 2, 3, 1, 4, 5}));
}

// Control has order -100: if it were sorted with the world's sprites it would stand before Shown,
// and xs[0] would not be 1. Its own x of 7 is not refused below, because the interface may still
// draw it.
TEST(DrawList, LeavesOutWhatIsOffAndWhatBelongsToACanvas) {
  Harness h;
  h.openText(renderScene(placed("Shown", 1, 0, 0, sprite(0)) + "," +
                         placed("Disabled", 2, 0, 0, sprite(0, R"(, "enabled": false)")) + "," +
                         R"({"name": "Hidden", "active": false, "children": [)" +
                         placed("Child", 3, 0, 0, sprite(0)) + "]}," +
                         placed("NoSprite", 4, 0, 0, R"({"type": "SpriteRenderer"})") + "," +
                         placed("Empty text", 5, 0, 0, R"({"type": "TextLabel"})") + "," +
                         R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                         placed("Control", 7, 0, 0, sprite(-100)) + "]}"));
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  std::vector<float> xs = drawnXs(list);
  ASSERT_FALSE(xs.empty());
  EXPECT_EQ(xs[0], 1.0f);
  // Only the shown sprite is the world's; whatever comes after is the interface's.
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NE(xs[i], 1.0f);
  for (float x : xs) EXPECT_TRUE(x != 2 && x != 3 && x != 4 && x != 5) << x;
}

// The canvas order of 100 is the dividing line: world items at 100 come before the interface,
// those at 101 after it. The burst sits below Button in the tree, but its order of 200 takes it
// out of the interface's pass and puts it after High.
TEST(DrawList, WhatIsOrderedAboveEveryCanvasComesAfterTheInterface) {
  Harness h;
  h.openText(renderScene(
      placed("Low", 1, 0, 0, sprite(100)) + "," + placed("High", 2, 0, 0, sprite(101)) + "," +
      R"({"name": "Canvas", "components": [{"type": "Canvas", "order": 100},
          {"type": "RectPlacement", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
        {"name": "Button", "components": [{"type": "RectPlacement", "sizeDelta": [100, 100]},
                                           {"type": "Image", "sprite": "btn_play.svg"}],
         "children": [)" +
      placed("Burst", 0, 0, 0,
             R"({"type": "ParticleEffect", "burst": 1, "speed": 0, "order": 200})") +
      "]}]}"));
  h.frames(1);
  h.engine().findAny("Burst")->get<ParticleEffect>()->play();
  DrawList list;
  h.engine().draw(list);
  ASSERT_GE(list.items.size(), 4u);
  EXPECT_NEAR(centre(list.items[0]).x, 1, 1e-4);  // order 100: under the interface
  EXPECT_STREQ(list.items[1].sprite->name.c_str(), "btn_play.svg");  // the control
  EXPECT_NEAR(centre(list.items[2]).x, 2, 1e-4);                     // order 101
  EXPECT_EQ(list.items[3].kind, DrawKind::Rect);  // the burst, though under the canvas
}

// The camera's z of -10 does not reach cameraCenter. Hex digits become channels from 0 to 1, so
// the blue 0x99 is 153 / 255 = 0.6.
TEST(DrawList, CameraAndScreenDescribeTheView) {
  Harness h({.screen = {1000, 500}});
  h.openText(R"({"objects": [{"name": "Main Camera", "position": [3, -2, -10], "components": [
      {"type": "Camera", "viewHeight": 5, "background": "#336699"}]}]})");
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  EXPECT_EQ(list.cameraCenter, (Vec2{3, -2}));
  EXPECT_FLOAT_EQ(list.viewHeight, 5);
  EXPECT_NEAR(list.background.b, 0x99 / 255.0, 1e-6);
  EXPECT_EQ(list.screen, (Vec2{1000, 500}));
}

TEST(DrawList, QuadFollowsPositionRotationScalePivotAndParents) {
  // p_star.svg is 64 x 64 pixels: 0.64 world units at 100 pixels per unit.
  struct Case {
    const char* name;
    const char* objects;  // the drawn object is "S" (possibly a child)
    // Named for the sprite before it is turned: after the quarter turn in the second case, bl is
    // the bottom right corner in the world.
    Vec2 bl, br, tr, tl;
    // Measured along the sprite's own axes: the stretched star stays 128 x 64 although, once
    // turned, it covers 64 x 128.
    int pixelWidth, pixelHeight;
    bool mirrored;
  };
  // Second case: half sizes are 0.64 and 0.32, a quarter turn makes (x, y) into (-y, x), so
  // (-0.64, -0.32) becomes (0.32, -0.64), and adding (1, 2) gives (1.32, 1.36). Third: the parent
  // puts S at 10 + 2 * 1 = 12 and doubles 0.64 to 1.28. Fourth: with pivot 0.25 the quad runs from
  // -0.16 to 0.48, and flipping about the pivot turns that into -0.48 to 0.16.
  const Case cases[] = {
      {"centred",
       R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "p_star.svg"}]})",
       {-0.32f, -0.32f},
       {0.32f, -0.32f},
       {0.32f, 0.32f},
       {-0.32f, 0.32f},
       64,
       64,
       false},
      {"rotated and stretched",
       R"({"name": "S", "position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 1, 1],
           "components": [{"type": "SpriteRenderer", "sprite": "p_star.svg"}]})",
       {1.32f, 1.36f},
       {1.32f, 2.64f},
       {0.68f, 2.64f},
       {0.68f, 1.36f},
       128,
       64,
       false},
      {"corner pivot under a scaled parent",
       R"({"name": "P", "position": [10, 0, 0], "scale": [2, 2, 1], "children": [
           {"name": "S", "position": [1, 0, 0],
            "components": [{"type": "SpriteRenderer", "sprite": "p_star.svg", "pivot": [0, 0]}]}]})",
       {12, 0},
       {13.28f, 0},
       {13.28f, 1.28f},
       {12, 1.28f},
       128,
       128,
       false},
      {"flipped about its pivot",
       R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "p_star.svg",
           "pivot": [0.25, 0.5], "flipX": true}]})",
       {-0.48f, -0.32f},
       {0.16f, -0.32f},
       {0.16f, 0.32f},
       {-0.48f, 0.32f},
       64,
       64,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.openText(renderScene(c.objects));
    h.frames(1);
    DrawList list;
    h.engine().draw(list);
    ASSERT_FALSE(list.items.empty());
    const DrawItem& it = list.items[0];
    const Vec2 want[4] = {c.bl, c.br, c.tr, c.tl};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(it.corners[k].x, want[k].x, 1e-4) << "corner " << k;
      EXPECT_NEAR(it.corners[k].y, want[k].y, 1e-4) << "corner " << k;
    }
    EXPECT_EQ(it.pixelWidth, c.pixelWidth);
    EXPECT_EQ(it.pixelHeight, c.pixelHeight);
    EXPECT_EQ(it.u0 > it.u1, c.mirrored);

    // The renderer's bounds are the quad's box.
    auto b = h.engine().findAny("S")->get<SpriteRenderer>()->bounds();
    // The box is parallel to the axes and extents are half sizes: the turned star runs from 0.68
    // to 1.32 in x, so centre 1 and extent 0.32.
    float minX = std::min({c.bl.x, c.br.x, c.tr.x, c.tl.x}),
          maxX = std::max({c.bl.x, c.br.x, c.tr.x, c.tl.x});
    EXPECT_NEAR(b.center.x, (minX + maxX) / 2, 1e-4);
    EXPECT_NEAR(b.extents.x, (maxX - minX) / 2, 1e-4);
  }
}

TEST(DrawList, ColourAndTextSizeFollowTheComponents) {
  Harness h;
  h.openText(renderScene(
      placed(
          "S", 0, 0, 0,
          R"({"type": "SpriteRenderer", "sprite": "p_star.svg", "color": [1, 0.5, 0.25, 0.4]})") +
      "," + R"({"name": "T", "position": [0, 1, 0], "scale": [2, 3, 1], "components": [
          {"type": "TextLabel", "text": "Hello", "size": 0.5, "order": 1, "outlineWidth": 0.1}]})"));
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  ASSERT_GE(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].color, (Color{1, 0.5f, 0.25f, 0.4f}));
  const DrawItem& t = list.items[1];
  EXPECT_EQ(t.kind, DrawKind::Text);
  EXPECT_EQ(t.text, "Hello");
  // Size times the y scale: 0.5 * 3 = 1.5 units, or 150 pixels at 100 per unit. The x scale plays
  // no part, and the outline width below is not scaled.
  EXPECT_FLOAT_EQ(t.textHeight, 1.5f);
  EXPECT_EQ(t.pixelHeight, 150);
  EXPECT_FLOAT_EQ(t.outlineWidth, 0.1f);
  EXPECT_NEAR(centre(t).y, 1, 1e-5);
}

std::vector<DrawKind> kinds(const DrawList& list) {
  std::vector<DrawKind> k;
  for (const DrawItem& it : list.items) k.push_back(it.kind);
  return k;
}

// Neighbours in drawing order with the same maskInteraction share one group, even when their
// orders differ, as with Mud1 and Mud2. The masks come after the sprites they cut. Middle has no
// interaction, so it ends the first group, and Inside gets a group of its own.
TEST(DrawList, MaskedSpritesAreGroupedWithEveryMaskThatIsOn) {
  const std::string masked = R"(, "maskInteraction": "outsideMask")";
  const std::string inside = R"(, "maskInteraction": 1)";
  auto scene = [&](bool masksOn) {
    std::string enabled = masksOn ? "true" : "false";
    return renderScene(
        placed("Plain", 0, 0, 0, sprite(0)) + "," + placed("Mud1", 1, 0, 0, sprite(1, masked)) +
        "," + placed("Mud2", 2, 0, 0, sprite(2, masked)) + "," +
        placed("Middle", 3, 0, 0, sprite(3)) + "," + placed("Inside", 4, 0, 0, sprite(4, inside)) +
        "," +
        placed("Spot1", 5, 0, 0,
               R"({"type": "SpriteMask", "sprite": "spot_mask.svg", "enabled": )" + enabled + "}") +
        "," +
        placed("Spot2", 6, 0, 0,
               R"({"type": "SpriteMask", "sprite": "spot_mask.svg", "enabled": false})"));
  };
  using K = DrawKind;
  {
    SCOPED_TRACE("one mask on");
    Harness h;
    h.openText(scene(true));
    h.frames(1);
    DrawList list;
    h.engine().draw(list);
    // By index: Plain is 0, the outside group 1 to 5, Middle 6, the inside group 7 to 10. Spot2 is
    // off, so each group holds one Mask.
    EXPECT_EQ(kinds(list),
              (std::vector<K>{K::Sprite, K::MaskBegin, K::Sprite, K::Sprite, K::Mask, K::MaskEnd,
                              K::Sprite, K::MaskBegin, K::Sprite, K::Mask, K::MaskEnd}));
    EXPECT_EQ(list.items[1].maskInteraction, 2);
    EXPECT_EQ(list.items[7].maskInteraction, 1);
    EXPECT_NEAR(centre(list.items[4]).x, 5, 1e-5);  // the mask that is on
    EXPECT_EQ(list.items[4].pixelWidth, 130);
  }
  {
    SCOPED_TRACE("no mask on: outside shows whole, inside shows nothing");
    Harness h;
    h.openText(scene(false));
    h.frames(1);
    DrawList list;
    h.engine().draw(list);
    // With nothing to cut them, Mud1 and Mud2 become plain sprites without markers. Inside could
    // only show within a mask, so it is dropped.
    EXPECT_EQ(kinds(list), (std::vector<K>{K::Sprite, K::Sprite, K::Sprite, K::Sprite}));
    EXPECT_EQ(drawnXs(list), (std::vector<float>{0, 1, 2, 3}));
  }
}

// Masks follow the tree: X holds M7 and then M9, and M8 comes after X. Order of creation would
// give 7, 8, 9.
TEST(DrawList, MasksComeInSceneOrderNotInOrderOfMaking) {
  const std::string mask = R"({"type": "SpriteMask", "sprite": "spot_mask.svg"})";
  Harness h;
  h.openText(renderScene(R"({"name": "X", "children": [)" + placed("M7", 7, 0, 0, mask) + "]}," +
                         placed("M8", 8, 0, 0, mask) + "," +
                         placed("Mud", 0, 0, 0, sprite(0, R"(, "maskInteraction": 2)"))));
  h.frames(1);
  // Made last, but in the tree between the two.
  SceneObject* late = h->createObject("M9", h.named("X"));
  late->setLocalPosition({9, 0, 0});
  late->add<SpriteMask>()->sprite = h.named("M7")->get<SpriteMask>()->sprite;
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  std::vector<float> masks;
  for (const DrawItem& it : list.items)
    if (it.kind == DrawKind::Mask) masks.push_back(std::round(centre(it).x));
  EXPECT_EQ(masks, (std::vector<float>{7, 9, 8}));
}

// Equal start and end values take Fx's particle age out of the result, and speed 0 keeps particles
// where they were emitted. StarFx's order of 60 puts its two items after the three of Fx, which
// fixes the indices below.
TEST(DrawList, ParticlesAreQuadsAtTheirWorldPositions) {
  Harness h;
  h.openText(renderScene(
      placed("Fx", 2, 1, 0, R"({"type": "ParticleEffect", "burst": 3, "speed": 0, "startSize": 0.5,
          "endSize": 0.5, "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1]})") +
      "," +
      placed("StarFx", -2, 0, 0, R"({"type": "ParticleEffect", "sprite": "p_star.svg", "burst": 2,
          "speed": 0, "order": 60})")));
  h.frames(1);
  h.engine().findAny("Fx")->get<ParticleEffect>()->play();
  h.engine().findAny("StarFx")->get<ParticleEffect>()->play();
  DrawList list;
  h.engine().draw(list);
  ASSERT_EQ(list.items.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    const DrawItem& it = list.items[static_cast<std::size_t>(i)];
    EXPECT_EQ(it.kind, DrawKind::Rect);
    EXPECT_NEAR(centre(it).x, 2, 1e-5);
    EXPECT_NEAR(centre(it).y, 1, 1e-5);
    EXPECT_EQ(it.pixelWidth, 50);
    EXPECT_EQ(it.color, (Color{1, 0, 0, 1}));
  }
  EXPECT_EQ(list.items[3].kind, DrawKind::Sprite);
  EXPECT_EQ(list.items[4].sprite, list.items[3].sprite);
}

// Runs one change in the middle of the next frame, as the game's code would.
class MidFrame : public Component {
 public:
  std::function<void()> change;
  void onFrame() override {
    if (!change) return;
    // The field is cleared before the call, so a change runs once and may itself set the next one.
    // Moving alone would not do, since a moved-from std::function is in an unspecified state.
    auto run = std::move(change);
    change = nullptr;
    run();
  }
};

// The steps build on each other, so their order matters. The expected lists stay in order of
// creation, even after an object gets a new parent.
TEST(DrawList, FollowsWhatIsMadeSwitchedMovedAndDestroyedDuringFrames) {
  Harness h;
  h.openText(renderScene(
      placed("A", 1, 0, 0, sprite(0)) + "," + R"({"name": "P", "children": [)" +
      placed("B", 2, 0, 0, sprite(0)) + "]}," + placed("C", 3, 0, 0, sprite(0)) + "," +
      placed("D", 4, 0, 0, sprite(0)) + "," +
      placed("E", 5, 0, 0, R"({"type": "TextLabel", "text": "e"})") + "," +
      // A canvas that is off: the interface draws nothing of it, and the world leaves it alone.
      R"({"name": "Hud", "components": [{"type": "Canvas", "enabled": false}]})"));
  MidFrame* mid = h->createObject("mid")->add<MidFrame>();
  h.frames(1);
  // Looks the object up when a step runs, not when the table is built: N does not exist before the
  // second step.
  auto obj = [&h](const char* name) { return h.named(name); };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<float> drawn;
  };
  const Step steps[] = {
      {"as loaded", [] {}, {1, 2, 3, 4, 5}},
      {"a sprite made mid-frame, given its picture after it is on",
       [&] {
         SceneObject* n = h->createObject("N", obj("P"));
         n->setLocalPosition({6, 0, 0});
         n->add<SpriteRenderer>()->sprite = obj("A")->get<SpriteRenderer>()->sprite;
       },
       {1, 2, 3, 4, 5, 6}},
      {"a sprite switched off",
       [&] { obj("C")->get<SpriteRenderer>()->setEnabled(false); },
       {1, 2, 4, 5, 6}},
      {"the one made mid-frame switched off too",
       [&] { obj("N")->get<SpriteRenderer>()->setEnabled(false); },
       {1, 2, 4, 5}},
      {"a parent deactivated", [&] { obj("P")->setActive(false); }, {1, 4, 5}},
      {"a sprite moved under a canvas", [&] { obj("D")->setParent(obj("Hud")); }, {1, 5}},
      {"text moved under it too", [&] { obj("E")->setParent(obj("Hud")); }, {1}},
      {"a sprite destroyed", [&] { obj("A")->destroy(); }, {}},
      {"the parent and both sprites back on",
       [&] {
         // P brings back B, but N was also switched off by itself and needs its own setEnabled.
         obj("P")->setActive(true);
         obj("C")->get<SpriteRenderer>()->setEnabled(true);
         obj("N")->get<SpriteRenderer>()->setEnabled(true);
       },
       {2, 3, 6}},
      {"out from under the canvas, and the canvas destroyed",
       [&] {
         // A null parent moves D to the top of the tree, so it outlives the canvas. E stays under
         // Hud and goes with it, so 5 does not return.
         obj("D")->setParent(nullptr);
         obj("Hud")->destroy();
       },
       {2, 3, 4, 6}},
      {"a sprite's own object deactivated", [&] { obj("B")->setActive(false); }, {3, 4, 6}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    mid->change = step.change;
    // The change happens within this frame and draw() follows directly, so the list must show it
    // without a further frame.
    h.frames(1);
    DrawList list;
    h.engine().draw(list);
    EXPECT_EQ(drawnXs(list), step.drawn);
  }
}

}  // namespace
}  // namespace kc::test
