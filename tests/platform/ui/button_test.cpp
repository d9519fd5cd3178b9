/*
 * Opens small scenes from text, presses on them with a simulated pointer and checks what a button
 * does: which object receives the call, what is selected and how the scale changes. Each
 * interactive test runs one frame after opening the scene and then gives positions in the canvas's
 * reference pixels, which canvasPoint turns into world points. Calls are observed through a
 * UiCallRecorder component, whose type has to be registered before a scene that names it is
 * opened. pressForTest triggers a button directly, without a pointer position.
 */
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "ui_fixture.h"

namespace kc::test {
namespace {

const char* kRecorder = R"({"type": "UiCallRecorder"})";

TEST(UiButton, AClickCallsTheBoundOperationWithTheSelectionOnTheButton) {
  struct Case {
    const char* button;    // the Button's fields
    const char* receiver;  // who gets the call
    const char* op;
    const char* text;
    bool hasArg;
  };
  // A target is found by name, or by id with a leading "#". Rows one and three both deliver an
  // empty text; hasArg is what tells a missing argument from an empty one.
  const Case cases[] = {
      {R"("target": "Controller", "op": "Plain")", "Controller", "Plain", "", false},
      {R"("target": "Controller", "op": "GoToNext", "arg": "level3")", "Controller", "GoToNext",
       "level3", true},
      {R"("target": "#ctl", "op": "GoToNext", "arg": "")", "Controller", "GoToNext", "", true},
      {R"("op": "Plain")", "Canvas/Next", "Plain", "", false},  // no target: its own object
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A fresh harness for each row starts the recorder empty, so the count of exactly one call
    // holds for each.
    Harness h;
    registerUiTestTypes(h);
    h.openText(uiScene(
        box("Next", 0, 0, 200, 200,
            std::string(R"({"type": "Image"}, {"type": "Button", )") + c.button + "}, " +
                kRecorder),
        std::string(R"({"name": "Controller", "id": "ctl", "components": [)") + kRecorder + "]}"));
    h.frames(1);
    SceneObject* next = h.obj("Canvas/Next");
    EXPECT_EQ(next->get<Button>()->hasArg, c.hasArg);

    h.tap(canvasPoint(h, 0, 0));
    // Held by reference, so the second call made by pressForTest below is seen in the same list.
    auto& calls = h.obj(c.receiver)->get<UiCallRecorder>()->calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, c.op);
    EXPECT_EQ(calls[0].text, c.text);
    EXPECT_EQ(calls[0].selected, next);

    h->ui().pressForTest(*next);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(h->ui().selected(), next);
  }
}

TEST(UiButton, PressFeedbackLastsWhileHeldAndLeavesOtherScaleChangesAlone) {
  Harness h;
  registerUiTestTypes(h);
  h.openText(uiScene(box(
      "Play", 0, 0, 200, 200,
      std::string(R"({"type": "Image"}, {"type": "Button", "op": "Plain", "pressScale": 0.8}, )") +
          kRecorder)));
  h.frames(1);
  SceneObject* play = h.obj("Canvas/Play");
  // A scale other than 1 shows that the feedback multiplies what is there, 2 * 0.8 = 1.6 and 1 *
  // 0.8 = 0.8 in z, and that release returns to the scale before the press rather than to 1.
  play->setLocalScale({2, 2, 1});
  h.press(canvasPoint(h, 0, 0));
  EXPECT_EQ(play->localScale(), (Vec3{1.6f, 1.6f, 0.8f}));
  h.frames(5);
  h.release(canvasPoint(h, 0, 0));
  EXPECT_EQ(play->localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(play->get<UiCallRecorder>()->calls.size(), 1u);

  // Something else set the scale during the press (a pulse): it is kept.
  h.press(canvasPoint(h, 0, 0));
  play->setLocalScale({3, 3, 1});
  h.release(canvasPoint(h, 0, 0));
  EXPECT_EQ(play->localScale(), (Vec3{3, 3, 1}));
}

TEST(UiButton, APressOnAnIconInsideAButtonGoesToTheButton) {
  Harness h;
  registerUiTestTypes(h);
  h.openText(uiScene(box("Rate", 0, 0, 200, 200,
                         std::string(R"({"type": "Button", "op": "Plain"}, )") + kRecorder,
                         box("Star", 0, 0, 100, 100))));
  h.frames(1);
  // The hit test reports the icon itself; the press then goes up to the button on its parent, and
  // it is the button that becomes the selection.
  EXPECT_EQ(h->ui().controlAt(h->worldToScreen(canvasPoint(h, 0, 0))), h.obj("Canvas/Rate/Star"));
  h.tap(canvasPoint(h, 0, 0));
  auto& calls = h.obj("Canvas/Rate")->get<UiCallRecorder>()->calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].selected, h.obj("Canvas/Rate"));
}

TEST(UiButton, TheSelectionLastsUntilThePressElsewhere) {
  Harness h;
  registerUiTestTypes(h);
  // The boxes cover x from -400 to -200 and from 200 to 400, which leaves x = 0 free for the press
  // on nothing. Neither button names an operation, yet both can be selected.
  h.openText(uiScene(box("A", -300, 0, 200, 200, R"({"type": "Image"}, {"type": "Button"})") + "," +
                     box("B", 300, 0, 200, 200, R"({"type": "Image"}, {"type": "Button"})")));
  h.frames(1);
  h.tap(canvasPoint(h, -300, 0));
  h.frames(10);
  EXPECT_EQ(h->ui().selected(), h.obj("Canvas/A"));
  h.tap(canvasPoint(h, 300, 0));
  EXPECT_EQ(h->ui().selected(), h.obj("Canvas/B"));
  h.tap(canvasPoint(h, 0, 0));  // on nothing
  EXPECT_EQ(h->ui().selected(), nullptr);

  h.tap(canvasPoint(h, 300, 0));
  // The selection must not outlive its object: after the destruction it has to read as null, not
  // as a pointer to the old button.
  h.obj("Canvas/B")->destroy();
  h.frames(1);
  EXPECT_EQ(h->ui().selected(), nullptr);
}

TEST(UiButton, AnArgumentMustBeAText) {
  Harness h;
  EXPECT_THROW(
      h.openText(uiScene(R"({"name": "B", "components": [{"type": "Button", "arg": 3}]})")),
      ContentError);
}

TEST(UiButton, AnOperationNobodyHasIsLoggedAndNothingHappens) {
  Harness h;
  h.openText(uiScene(
      box("Odd", 0, 0, 200, 200, R"({"type": "Image"}, {"type": "Button", "op": "Nope"})")));
  h.frames(1);
  // Capturing begins after the scene is open, so the message must come from the press and not from
  // loading.
  LogCapture log(h->log());
  h->ui().pressForTest(*h.obj("Canvas/Odd"));
  EXPECT_TRUE(log.contains("no operation \"Nope\""));
}

}  // namespace
}  // namespace kc::test
