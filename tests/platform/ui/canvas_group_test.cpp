/*
 * Checks the three things a CanvasGroup passes down to the controls below it: alpha, whether they
 * take the pointer, and whether their buttons react. Scenes are nested through the group helper,
 * then inspected through the draw list, the hit test or recorded calls. A group's effect combines
 * with that of the groups above it unless it ignores its parents.
 */
#include "ui_fixture.h"

namespace kc::test {
namespace {

// The fields follow a comma in the JSON, so they must not be empty. The children are a ready-made
// list, already separated by commas.
std::string group(const std::string& name, const std::string& fields, const std::string& children) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "CanvasGroup", )" + fields +
         R"(}], "children": [)" + children + "]}";
}

const char* kTranslucent = R"({"type": "Image", "color": [1, 1, 1, 0.8]})";

TEST(UiCanvasGroup, AlphaIsTheProductUpTheChainUntilAGroupIgnoresItsParents) {
  Harness h;
  h.openText(uiScene(
      group("Outer", R"("alpha": 0.5)",
            box("Plain", 0, 0, 10, 10, kTranslucent) + "," +
                group("Inner", R"("alpha": 0.5)", box("Nested", 0, 0, 10, 10, kTranslucent)) + "," +
                group("Free", R"("alpha": 0.5, "ignoreParentGroups": true)",
                      box("Alone", 0, 0, 10, 10, kTranslucent)))));
  h.frames(1);
  // With its own drawn alpha of 0.5 the image comes to 0.8 * 0.5 * 0.5 = 0.2; if Outer counted as
  // well, it would be 0.1.
  h.obj("Canvas/Outer/Free/Alone")->get<Image>()->setDrawnAlpha(0.5f);
  DrawList list = drawUi(h);
  // Items come in hierarchy order: Plain, Nested, Alone.
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_NEAR(list.items[0].color.a, 0.8f * 0.5f, 1e-6f);
  EXPECT_NEAR(list.items[1].color.a, 0.8f * 0.5f * 0.5f, 1e-6f);
  EXPECT_NEAR(list.items[2].color.a, 0.8f * 0.5f * 0.5f, 1e-6f);  // drawn alpha x own group only

  // A switched-off group no longer counts.
  h.obj("Canvas/Outer")->get<CanvasGroup>()->setEnabled(false);
  EXPECT_NEAR(drawUi(h).items[0].color.a, 0.8f, 1e-6f);
}

TEST(UiCanvasGroup, APointerPassesThroughGroupsThatDoNotBlockRaycasts) {
  Harness h;
  h.openText(
      uiScene(box("Below", 0, 0, 400, 400, R"({"type": "Image"}, {"type": "Button"})") + "," +
              group("Overlay", R"("blocksRaycasts": false)",
                    box("Veil", 0, 0, 400, 400) + "," +
                        group("Island", R"("blocksRaycasts": true, "ignoreParentGroups": true)",
                              box("Solid", 150, 0, 100, 100)))));
  h.frames(1);
  auto at = [&](float x) { return h->ui().controlAt(h->worldToScreen(canvasPoint(h, x, 0))); };
  // Veil lies over Below here, but its group lets the pointer through. At x = 150 Below is covered
  // by Solid, which takes the pointer because Island blocks again and ignores the Overlay group
  // around it.
  EXPECT_EQ(at(0), h.obj("Canvas/Below"));
  EXPECT_EQ(at(150), h.obj("Canvas/Overlay/Island/Solid"));
}

TEST(UiCanvasGroup, ButtonsInANonInteractableGroupBlockButDoNotClick) {
  Harness h;
  registerUiTestTypes(h);
  h.openText(uiScene(
      box("Below", 0, 0, 400, 400,
          R"({"type": "Image"}, {"type": "Button", "op": "Plain"}, {"type": "UiCallRecorder"})") +
      "," +
      group(
          "Locked", R"("interactable": false)",
          box("Yes", 0, 0, 200, 200,
              R"({"type": "Image"}, {"type": "Button", "op": "Plain"}, {"type": "UiCallRecorder"})"))));
  h.frames(1);
  SceneObject* yes = h.obj("Canvas/Locked/Yes");
  // The locked button is still what the pointer finds, so the press stops there and does not fall
  // through to Below, whose recorder must stay empty.
  EXPECT_EQ(h->ui().controlAt(h->worldToScreen(canvasPoint(h, 0, 0))), yes);

  h.press(canvasPoint(h, 0, 0));
  EXPECT_EQ(yes->localScale(), (Vec3{1, 1, 1}));  // no press feedback either
  h.release(canvasPoint(h, 0, 0));
  // The direct route has to respect the group as well as the pointer does.
  h->ui().pressForTest(*yes);
  EXPECT_TRUE(yes->get<UiCallRecorder>()->calls.empty());
  EXPECT_TRUE(h.obj("Canvas/Below")->get<UiCallRecorder>()->calls.empty());

  // The flag is read when a press happens, so changing it takes effect without reopening the
  // scene. One call in total shows that the refused presses were not saved up.
  h.obj("Canvas/Locked")->get<CanvasGroup>()->interactable = true;
  h.tap(canvasPoint(h, 0, 0));
  EXPECT_EQ(yes->get<UiCallRecorder>()->calls.size(), 1u);
}

}  // namespace
}  // namespace kc::test
