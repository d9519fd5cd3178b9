// Taps quicker than a frame: every one reaches what it landed on, in order,
// as a press and then a release.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_fixture.h"

namespace kc::test {
namespace {

// Writes down the clicks of the buttons bound to it and what the colliders heard.
class TapLog : public Component {
 public:
  std::vector<std::string> seen;
  // Buttons reach clicked() through this name, which must match the "op" in button().
  static void describe(TypeBuilder<TapLog>& t) { t.op("Clicked", &TapLog::clicked); }
  void clicked(std::string button) { seen.push_back("click " + button); }
};

// Looks the log up at every event, so the scene must have an object named Controller that carries
// a TapLog.
class TapTarget : public Component {
 public:
  void onPress() override { tell("press"); }
  void onRelease() override { tell("release"); }

 private:
  void tell(const std::string& what) {
    engine().find("Controller")->get<TapLog>()->seen.push_back(what + " " + object().name());
  }
};

// The button's name is also its argument, which comes back as the parameter of clicked(): a tap on
// A is logged as "click A".
std::string button(const std::string& name, float x) {
  return box(name, x, 0, 200, 200,
             R"({"type": "Image"}, {"type": "Button", "target": "Controller", "op": "Clicked",
                 "arg": ")" +
                 name + R"("})");
}

using Events = std::vector<std::pair<char, std::string>>;  // 'd'own or 'u'p, and where

// Two buttons, A and B, and two colliders, Left and Right, below them.
class TapScene {
 public:
  TapScene() {
    // Must come before the scene is opened, since its text names TapLog as a component type.
    h_->registry().add<TapLog>("TapLog");
    h_.openText(uiScene(button("A", -400) + ", " + button("B", 400),
                        R"({"name": "Controller", "components": [{"type": "TapLog"}]})"));
    for (const char* name : {"Left", "Right"}) {
      // The colliders share the buttons' x but lie 400 canvas units away in y, so that a tap meant
      // for one does not land on the other.
      Vec3 at = canvasPoint(h_, name[0] == 'L' ? -400.0f : 400.0f, -400);
      SceneObject* o = h_->createObject(name);
      o->setPosition(at);
      o->add<BoxCollider>()->size = {1, 1};
      o->add<TapTarget>();
      screen_[name] = h_.toScreen(at);
    }
    screen_["A"] = h_.toScreen(canvasPoint(h_, -400, 0));
    screen_["B"] = h_.toScreen(canvasPoint(h_, 400, 0));
    // The scene's first frame is over before a test sends its first event.
    h_.frames(1);
  }
  Vec2 at(const std::string& place) const { return screen_.at(place); }
  // All the events before one frame.
  void withinOneFrame(const Events& events) {
    // No frame runs between these calls, so the input has to hold on to all the events until the
    // one below.
    for (auto& [what, where] : events) {
      if (what == 'd')
        h_->input().pointerDown(at(where));
      else
        h_->input().pointerUp(at(where));
    }
    h_.frames(1);
  }
  const std::vector<std::string>& seen() { return h_.obj("Controller")->get<TapLog>()->seen; }
  Harness& h() { return h_; }

 private:
  Harness h_;
  std::map<std::string, Vec2> screen_;
};

// In the third case the press on A has had a frame of its own; its release then arrives together
// with a whole tap on B, and both clicks must still come, A's first.
TEST(QuickTaps, EveryTapWithinOneFrameIsDeliveredInOrder) {
  struct Case {
    const char* name;
    Events before;  // a frame of its own first
    Events oneFrame;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"one tap", {}, {{'d', "A"}, {'u', "A"}}, {"click A"}},
      {"a tap on each of two buttons",
       {},
       {{'d', "A"}, {'u', "A"}, {'d', "B"}, {'u', "B"}},
       {"click A", "click B"}},
      {"two taps on one button",
       {},
       {{'d', "B"}, {'u', "B"}, {'d', "B"}, {'u', "B"}},
       {"click B", "click B"}},
      {"the release of a held press, then a tap",
       {{'d', "A"}},
       {{'u', "A"}, {'d', "B"}, {'u', "B"}},
       {"click A", "click B"}},
      {"a tap on each of two colliders",
       {},
       {{'d', "Left"}, {'u', "Left"}, {'d', "Right"}, {'u', "Right"}},
       {"press Left", "release Left", "press Right", "release Right"}},
      {"a button, then a collider",
       {},
       {{'d', "A"}, {'u', "A"}, {'d', "Right"}, {'u', "Right"}},
       {"click A", "press Right", "release Right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case starts with an empty log.
    TapScene s;
    // Called with no events, this would still run a frame.
    if (!c.before.empty()) s.withinOneFrame(c.before);
    s.withinOneFrame(c.oneFrame);
    // Events still waiting get eight more frames to be delivered; the checks below then require
    // that none is left and that the pointer is up.
    s.h().frames(8);
    EXPECT_EQ(s.seen(), c.seen);
    EXPECT_FALSE(s.h()->input().pointerHeld());
    EXPECT_EQ(s.h()->input().waiting(), 0u);
  }
}

// The move comes before any frame has run, yet the pointer must still read as A, so that the press
// lands there. After one frame it reads as B, still held. The release at B then follows a press on
// A, so neither button may log a click.
TEST(QuickTaps, APressIsShownWhereItWentDownNotWhereTheFingerMovedNext) {
  TapScene s;
  Input& in = s.h()->input();
  in.pointerDown(s.at("A"));
  in.pointerMove(s.at("B"));
  EXPECT_TRUE(in.pointerWentDown());
  EXPECT_EQ(in.pointerScreen(), s.at("A"));
  s.h().frames(1);
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerScreen(), s.at("B"));
  in.pointerUp(s.at("B"));
  s.h().frames(2);
  EXPECT_TRUE(s.seen().empty()) << "let go away from the button it pressed: no click";
}

}  // namespace
}  // namespace kc::test
