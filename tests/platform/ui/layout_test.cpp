/*
 * Checks where the canvas and the controls on it end up in the world for different screen shapes,
 * after resizes, and after moves made by code. The canvas is centred on the camera and scaled so
 * that its height fills the view; with the usual 10.8 units and 1080 reference pixels, one pixel
 * is 0.01 units. Layout runs with the frames, so a test changes the screen, the camera or a
 * placement, runs at least one frame and then compares. Expected positions are worked out by hand
 * from the anchors, offsets and sizes in the scene text.
 */
#include "ui_fixture.h"

namespace kc::test {
namespace {

struct WorldBox {
  Vec3 min, max;
};

// Takes just the bottom-left and top-right corners to the world, so min and max are a true box as
// long as the object is not rotated.
WorldBox worldBox(Harness& h, const std::string& path) {
  SceneObject* o = h.obj(path);
  UiRect r = localRect(*o, h->screenSize());
  return {o->toWorldPoint({r.min.x, r.min.y, 0}), o->toWorldPoint({r.max().x, r.max().y, 0})};
}

// Moves its object 1700 reference pixels to the right as the scene starts,
// the way the exit panel is put out of sight.
class StartMover : public Component {
 public:
  static void describe(TypeBuilder<StartMover>&) {}
  void onStarted() override {
    // Adds to the position found at the start, so the result is right if layout has already placed
    // the object by then.
    Vec3 p = object().localPosition();
    object().setLocalPosition({p.x + 1700, p.y, p.z});
  }
};

// Notes where its object is in the world as the scene starts.
class StartProbe : public Component {
 public:
  Vec3 atStart{};
  static void describe(TypeBuilder<StartProbe>&) {}
  void onStarted() override { atStart = object().position(); }
};

std::string edgeScene() {
  // Covers two opposite corners, a bar stretched along the top and a child anchored inside a
  // centred panel. For the stretched bar sizeDelta is relative to the parent: -40 on a 1920-wide
  // canvas gives 1880.
  return uiScene(R"(
    {"name": "TopRight", "components": [{"type": "RectPlacement", "anchorMin": [1, 1],
      "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -20], "sizeDelta": [200, 100]},
      {"type": "Image"}]},
    {"name": "BottomLeft", "components": [{"type": "RectPlacement", "anchorMin": [0, 0],
      "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [200, 100]},
      {"type": "Image"}]},
    {"name": "Bar", "components": [{"type": "RectPlacement", "anchorMin": [0, 1],
      "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [-40, 80]},
      {"type": "Image"}]},
    {"name": "Panel", "components": [{"type": "RectPlacement", "sizeDelta": [900, 620]}],
     "children": [
      {"name": "Yes", "components": [{"type": "RectPlacement", "anchorMin": [0, 0],
        "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10], "sizeDelta": [100, 100]},
        {"type": "Button"}]}]})");
}

void expectXY(Vec3 got, float x, float y) {
  EXPECT_NEAR(got.x, x, 1e-3f);
  EXPECT_NEAR(got.y, y, 1e-3f);
}

// The camera sits at (3, -2) and shows 10.8 units vertically.
void expectAtEdges(Harness& h, float codeShiftTopRight = 0, float codeShiftPanel = 0) {
  // The shifts are in world units, unlike the scene's offsets: a move of 50 reference pixels is
  // 0.5 here.
  Vec2 s = h->screenSize();
  // Half the view's width follows from half its height and the screen's shape: at 1280x720 it is
  // 5.4 * 1280 / 720 = 9.6, which puts the right edge at x = 12.6.
  float halfW = 5.4f * s.x / s.y;
  SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y));
  WorldBox tr = worldBox(h, "Canvas/TopRight");
  expectXY(tr.max, 3 + halfW - 0.2f + codeShiftTopRight, -2 + 5.4f - 0.2f);
  // The far corner is the 20-pixel margin plus the size: 20 + 200 = 220 across and 20 + 100 = 120
  // down.
  expectXY(tr.min, 3 + halfW - 2.2f + codeShiftTopRight, -2 + 5.4f - 1.2f);
  expectXY(worldBox(h, "Canvas/BottomLeft").min, 3 - halfW + 0.2f, -2 - 5.4f + 0.2f);
  WorldBox bar = worldBox(h, "Canvas/Bar");
  expectXY(bar.min, 3 - halfW + 0.2f, -2 + 5.4f - 0.9f);
  expectXY(bar.max, 3 + halfW - 0.2f, -2 + 5.4f - 0.1f);
  // Inside a centred panel, anchored to the panel's own corner.
  expectXY(worldBox(h, "Canvas/Panel/Yes").min, 3 - 4.5f + 0.1f + codeShiftPanel, -2 - 3.1f + 0.1f);
}

struct Shape {
  const char* name;
  Vec2 screen;
};
class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, EdgeAnchoredControlsSitAtTheEdges) {
  Harness h({.screen = GetParam().screen});
  h.openText(edgeScene());
  h.frames(1);
  expectAtEdges(h);
}

TEST_P(ScreenShapes, EdgeAnchoredControlsFollowAResize) {
  Harness h;  // opens at 16:9
  h.openText(edgeScene());
  h.frames(1);
  expectAtEdges(h);
  h->setScreenSize(GetParam().screen);
  h.frames(1);
  expectAtEdges(h);
}

TEST_P(ScreenShapes, ControlsMovedByCodeKeepTheirOffsetAcrossAResize) {
  Harness h;
  h.openText(edgeScene());
  h.frames(1);
  SceneObject* panel = h.obj("Canvas/Panel");
  panel->setLocalPosition({1700, 0, 0});
  SceneObject* tr = h.obj("Canvas/TopRight");
  // The corner control is shifted from where layout put it, because its anchored position differs
  // with the screen's width. What has to survive the resize is the offset of -50, not the
  // coordinate.
  Vec3 p = tr->localPosition();
  tr->setLocalPosition({p.x - 50, p.y, p.z});
  // A frame at the old size comes between the moves and the resize, so the moves have been through
  // one layout before the anchors shift.
  h.frames(1);
  h->setScreenSize(GetParam().screen);
  h.frames(2);
  // The panel is anchored to the centre, so its placement is the same at any width and the
  // position set by code must come back exactly.
  EXPECT_EQ(panel->localPosition(), (Vec3{1700, 0, 0}));
  expectAtEdges(h, -0.5f, 17.0f);
}

INSTANTIATE_TEST_SUITE_P(Ui, ScreenShapes,
                         ::testing::Values(Shape{"wide16x9", {1280, 720}},
                                           Shape{"old4x3", {1024, 768}},
                                           Shape{"tall20x9", {2340, 1053}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiCanvas, FollowsTheCameraAndItsViewHeight) {
  Harness h;
  h.openText(uiScene(""));
  h.frames(1);
  SceneObject* canvas = h.obj("Canvas");
  EXPECT_EQ(canvas->position(), (Vec3{3, -2, 0}));
  // 10.8 units of view over 1080 reference pixels give 0.01. Below, a view height of 8 has to
  // change the scale too, not only the position.
  EXPECT_NEAR(canvas->worldScale().x, 0.01f, 1e-7f);

  SceneObject* cam = h.obj("Main Camera");
  cam->setLocalPosition({5, 0, -10});
  cam->get<Camera>()->viewHeight = 8;
  h.frames(1);
  EXPECT_EQ(canvas->position(), (Vec3{5, 0, 0}));
  EXPECT_NEAR(canvas->worldScale().y, 8.0f / 1080, 1e-7f);
  // The canvas's own rectangle is the screen in reference pixels.
  UiRect r = localRect(*canvas, h->screenSize());
  EXPECT_FLOAT_EQ(r.size.y, 1080);
  EXPECT_FLOAT_EQ(r.size.x, 1920);
}

// A canvas that needs 1600 reference pixels of width: narrower screens show
// all of it, smaller; wider ones are laid out as without the limit.
TEST(UiCanvas, ALeastWidthShrinksTheWholeInterfaceOnNarrowerScreens) {
  struct Case {
    Vec2 screen;
    float canvasWidth, canvasHeight;
  };
  // At 1024x768 a height of 1080 would give a width of 1440, below the limit, so the canvas
  // becomes 1600 wide and 1600 * 768 / 1024 = 1200 high. At 1920x1200 the width is 1728 already
  // and the height stays 1080.
  for (Case c : {Case{{1024, 768}, 1600, 1200}, Case{{1280, 1024}, 1600, 1280},
                 Case{{1920, 1200}, 1728, 1080}, Case{{1920, 1080}, 1920, 1080}}) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Harness h({.screen = c.screen});
    std::string scene = edgeScene();
    const std::string plain = R"({"type": "Canvas", "referenceSize": [1920, 1080]})";
    // The text searched for must match what uiScene writes character for character; otherwise find
    // returns npos and replace throws.
    scene.replace(scene.find(plain), plain.size(),
                  R"({"type": "Canvas", "referenceSize": [1920, 1080], "minWidth": 1600})");
    h.openText(scene);
    h.frames(1);
    UiRect r = localRect(*h.obj("Canvas"), h->screenSize());
    EXPECT_FLOAT_EQ(r.size.x, c.canvasWidth);
    EXPECT_FLOAT_EQ(r.size.y, c.canvasHeight);
    // Still at the edges: the top-right control's corner 20 reference pixels in.
    const float unit = 10.8f / c.canvasHeight;
    const float halfW = 5.4f * c.screen.x / c.screen.y;
    WorldBox tr = worldBox(h, "Canvas/TopRight");
    expectXY(tr.max, 3 + halfW - 20 * unit, -2 + 5.4f - 20 * unit);
    expectXY(tr.min, 3 + halfW - 220 * unit, -2 + 5.4f - 120 * unit);
  }
}

TEST(UiCanvas, ATopLevelObjectWithItsOwnCanvasDisplaysWithoutAParent) {
  Harness h({.screen = {1024, 768}});
  // Its own rectangle is the screen whatever a RectPlacement on it says.
  h.openText(uiScene("", R"({"name": "ExitPanel", "components": [{"type": "Canvas", "order": 500},
      {"type": "RectPlacement", "anchoredPosition": [300, 300], "sizeDelta": [10, 10]}],
    "children": [)" + box("Panel", 0, 0, 900, 620) +
                             "]}"));
  h.frames(1);
  // The panel is centred on the camera, with no trace of the offset of 300 or the size of 10 given
  // on the canvas object.
  WorldBox b = worldBox(h, "ExitPanel/Panel");
  expectXY(b.min, 3 - 4.5f, -2 - 3.1f);
  expectXY(b.max, 3 + 4.5f, -2 + 3.1f);
}

TEST(UiLayout, MovesMadeAsTheSceneStartsAreKept) {
  Harness h;
  h->registry().add<StartMover>("StartMover");
  h.openText(uiScene(box("Panel", 0, 40, 900, 620, R"({"type": "StartMover"})")));
  // Several frames, so that a later layout pass would have the chance to undo the move.
  h.frames(3);
  EXPECT_EQ(h.obj("Canvas/Panel")->localPosition(), (Vec3{1700, 40, 0}));
}

TEST(UiLayout, ControlsAreInPlaceBeforeTheScenesCodeStartsEvenWithTheCameraListedLast) {
  Harness h;
  h->registry().add<StartProbe>("StartProbe");
  h.openText(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
             box("Middle", 0, 0, 100, 100, R"({"type": "StartProbe"})") + R"(]},
    {"name": "Main Camera", "position": [3, -2, -10], "components": [{"type": "Camera"}]}]})");
  // The canvas has to have followed the camera before onStarted runs. The probe sits at the
  // canvas's centre, so it must already read the camera's x and y.
  h.frames(1);
  EXPECT_EQ(h.obj("Canvas/Middle")->get<StartProbe>()->atStart, (Vec3{3, -2, 0}));
}

TEST(UiLayout, AnAnchoredPositionSetByCodeIsApplied) {
  Harness h;
  h.openText(uiScene(""));
  h.frames(1);
  SceneObject* o = h->createObject("Late", h.obj("Canvas"));
  auto* rp = o->add<RectPlacement>();
  // Both anchors on one point fix the corner, and the size then comes from sizeDelta alone, left
  // at its default here, which gives 100 by 100.
  rp->anchorMin = rp->anchorMax = {1, 0};
  rp->pivot = {1, 0};
  rp->anchoredPosition = {-30, 30};
  h.frames(1);
  // Right edge of a 1920-wide canvas centred on the origin, pivot on the corner.
  EXPECT_EQ(o->localPosition(), (Vec3{960 - 30, -540 + 30, 0}));
  EXPECT_EQ(rp->size(), (Vec2{100, 100}));

  // The placement has been laid out once by now; a later change to its field must be noticed as
  // well.
  rp->anchoredPosition = {-60, 30};
  h.frames(1);
  EXPECT_EQ(o->localPosition(), (Vec3{960 - 60, -540 + 30, 0}));
}

TEST(UiLayout, StretchedRectanglesTakeTheirSizeFromTheParent) {
  Harness h({.screen = {1024, 768}});
  h.openText(uiScene(R"({"name": "Full", "components": [{"type": "RectPlacement",
      "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -80]}],
      "children": [{"name": "Half", "components": [{"type": "RectPlacement",
        "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}]}]})"));
  h.frames(1);
  // A 4:3 screen makes the canvas 1440 by 1080, and the negative sizeDelta takes 100 and 80 off
  // that.
  EXPECT_EQ(h.obj("Canvas/Full")->get<RectPlacement>()->size(), (Vec2{1440 - 100, 1080 - 80}));
  // Half of the parent's 1340 is 670, at its full height of 1000. With the pivot on its left edge,
  // the child sits at the parent's left edge, 670 left of the centre.
  EXPECT_EQ(h.obj("Canvas/Full/Half")->get<RectPlacement>()->size(), (Vec2{670, 1000}));
  EXPECT_EQ(h.obj("Canvas/Full/Half")->localPosition(), (Vec3{-670, 0, 0}));
}

}  // namespace
}  // namespace kc::test
