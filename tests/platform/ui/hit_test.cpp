#include "ui_fixture.h"

namespace kc::test {
namespace {

Vec2 screenAt(Harness& h, float x, float y) { return h->worldToScreen(canvasPoint(h, x, y)); }

SceneObject* hitAt(Harness& h, float x, float y) { return h->ui().controlAt(screenAt(h, x, y)); }

TEST(UiHitTest, TheControlDrawnLastWins) {
  Harness h;
  registerUiTestTypes(h);
  h.openText(
      uiScene(box("Back", 0, 0, 400, 400, R"({"type": "Image"})", box("Child", -100, 0, 100, 100)) +
              "," + box("Front", 150, 0, 200, 200) + "," +
              box("Ghost", 0, 0, 1000, 1000, R"({"type": "Image", "raycastTarget": false})") + "," +
              box("Idle", 0, 0, 1000, 1000, R"({"type": "UiCallRecorder"})")));
  h.frames(1);
  struct Case {
    float x, y;
    const char* expected;  // nullptr: nothing takes the press
  };
  const Case cases[] = {
      {-180, 0, "Back"},   // only the back panel is there
      {100, 0, "Front"},   // the later sibling covers the back panel
      {-100, 0, "Child"},  // a child is drawn after its parent
      {300, 0, nullptr},   // only an image that is no raycast target, and a plain object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x));
    SceneObject* got = hitAt(h, c.x, c.y);
    if (!c.expected) {
      EXPECT_EQ(got, nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->name(), c.expected);
    }
  }
  h.obj("Canvas/Front")->setActive(false);
  EXPECT_EQ(hitAt(h, 100, 0)->name(), "Back");
}

TEST(UiHitTest, CanvasOrderDecidesBetweenCanvases) {
  Harness h;
  h.openText(uiScene(box("Low", 0, 0, 200, 200),
                     R"({"name": "Popup", "components": [{"type": "Canvas", "order": 300}],
                         "children": [)" +
                         box("High", 0, 0, 200, 200) + "]}"));
  h.frames(1);
  EXPECT_EQ(hitAt(h, 0, 0)->name(), "High");
  h.obj("Popup")->get<Canvas>()->order = 50;
  EXPECT_EQ(hitAt(h, 0, 0)->name(), "Low");
}

TEST(UiHitTest, AButtonNeedsAnImageOrARectangleForAnArea) {
  Harness h;
  h.openText(uiScene(R"({"name": "Bare", "components": [{"type": "Button"}]},
                        {"name": "Icon", "position": [300, 0, 0],
                         "components": [{"type": "Image", "sprite": "btn_play.svg"}, {"type": "Button"}]})"));
  h.frames(1);
  EXPECT_EQ(hitAt(h, 0, 0), nullptr);
  // Without a rectangle an image takes its sprite's size (360 px), centred.
  EXPECT_EQ(hitAt(h, 300 + 170, 170)->name(), "Icon");
  EXPECT_EQ(hitAt(h, 300 + 190, 0), nullptr);
}

TEST(UiHitTest, ARotatedAndScaledControlIsHitWhereItIsDrawn) {
  Harness h;
  h.openText(uiScene(box("Tilted", 0, 0, 400, 100)));
  h.frames(1);
  SceneObject* o = h.obj("Canvas/Tilted");
  o->setLocalEuler({0, 0, 90});
  o->setLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(hitAt(h, 0, 90), o);  // the long side now runs up, half as long
  EXPECT_EQ(hitAt(h, 0, 110), nullptr);
  EXPECT_EQ(hitAt(h, 90, 0), nullptr);
}

// Through the engine's pointer: the control takes the press, the collider behind it does not.
TEST(UiPointer, AControlTakesThePressBeforeAColliderBehindIt) {
  Harness h;
  registerUiTestTypes(h);
  h.openText(
      uiScene(box("Play", 0, 0, 200, 200,
                  R"({"type": "Image"}, {"type": "Button", "target": "Behind", "op": "Plain"})"),
              R"({"name": "Behind", "position": [3, -2, 0], "components": [
                         {"type": "BoxCollider", "size": [6, 6]}, {"type": "UiCallRecorder"}]})"));
  h.frames(1);
  auto* rec = h.obj("Behind")->get<UiCallRecorder>();
  h.tap(canvasPoint(h, 0, 0));
  EXPECT_EQ(rec->presses, 0);
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].selected, h.obj("Canvas/Play"));

  // Beside the control the press reaches the collider.
  h.tap(canvasPoint(h, 200, 0));
  EXPECT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->presses, 1);
  EXPECT_EQ(h->ui().selected(), nullptr);
}

TEST(UiPointer, ReleasingAwayFromTheControlDoesNotClick) {
  Harness h;
  registerUiTestTypes(h);
  h.openText(uiScene(
      box("Play", 0, 0, 200, 200,
          R"({"type": "Image"}, {"type": "Button", "op": "Plain"}, {"type": "UiCallRecorder"})")));
  h.frames(1);
  SceneObject* play = h.obj("Canvas/Play");
  h.press(canvasPoint(h, 0, 0));
  EXPECT_NEAR(play->localScale().x, 0.92f, 1e-6f);
  EXPECT_EQ(h->ui().selected(), play);
  h.moveTo(canvasPoint(h, 500, 0));
  h.release(canvasPoint(h, 500, 0));
  EXPECT_EQ(play->localScale(), (Vec3{1, 1, 1}));
  EXPECT_TRUE(play->get<UiCallRecorder>()->calls.empty());
  EXPECT_EQ(h->ui().selected(), play);  // until the next press elsewhere
}

}  // namespace
}  // namespace kc::test
