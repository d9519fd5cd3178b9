// A monkey at the screen: random presses, drags, releases and Back presses on
// every scene, going wherever they lead, with the game's standing promises
// checked after every frame. Presses favour things that answer (buttons, armed
// colliders) so the monkey gets past the menus; drags often end on another
// such thing, which is how tools reach the girl.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ambient/scale_helper2.h"
#include "app/content_check.h"
#include "harness.h"
#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "platform/app/log.h"
#include "platform/physics/colliders.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/controls.h"
#include "shell/admob_ads.h"
#include "shell/exit_panel.h"

namespace kc::test {
namespace {

constexpr int kActionsPerScene = 4200;  // x 6 scenes x 4 seeds: just over 100,000
constexpr int kMaxGlideFrames = 600;    // 10 s: the longest way home takes well under 2
constexpr Vec2 kScreen{1920, 1080};

// One service for the whole run: exactly one kept instance, and any copy a
// scene brings along gone by the end of the next frame.
template <class T>
class SingleInstanceWatch {
 public:
  explicit SingleInstanceWatch(const char* name) : name_(name) {}

  std::string check(Engine& e) {
    int kept = 0;
    std::vector<Weak<T>> copies;
    T* keptOne = nullptr;
    e.forEachObject([&](SceneObject& o) {
      if (o.destroyed()) return;
      T* c = o.get<T>();
      if (!c) return;
      if (o.keptAcrossScenes()) {
        ++kept;
        keptOne = c;
      } else {
        copies.emplace_back(c);
      }
    });
    for (auto& w : lastCopies_)
      if (w.get())
        return std::string("a second ") + name_ + " outlived the frame after its scene opened";
    lastCopies_ = std::move(copies);
    if (kept != 1) return std::to_string(kept) + " " + name_ + " instances alive, expected one";
    if (T::Instance() != keptOne) return std::string(name_) + "::Instance() is not the live one";
    return {};
  }

 private:
  const char* name_;
  std::vector<Weak<T>> lastCopies_;
};

std::string text(Vec3 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f, %.2f", v.x, v.y);
  return buf;
}

// Every drag tool is resting, held (under the finger while the pointer is
// down) or gliding home; a glide ends at home, and a tool let go glides
// (unless the level has just stopped it or is moving it itself).
class ToolWatch {
 public:
  std::string check(Engine& e) {
    bool held = e.input().pointerHeld();
    Vec3 finger = e.screenToWorld(e.input().pointerScreen());
    for (auto it = tools_.begin(); it != tools_.end();)
      it = it->second.tool.get() ? std::next(it) : tools_.erase(it);
    std::string problem;
    e.forEachObject([&](SceneObject& o) {
      auto* d = o.get<level3DragTool>();
      if (!problem.empty() || !d || o.destroyed()) return;
      Track& t = tools_[d];
      if (!t.tool.get()) t = Track{d};
      Vec3 p = o.position();
      bool atFinger = length(Vec3{p.x - finger.x, p.y - finger.y, 0}) < 1e-3f;
      State s = d->isDone                          ? State::Gliding
                : (held && atFinger && !d->isStop) ? State::Held
                                                   : State::Resting;
      t.glideFrames = s == State::Gliding ? t.glideFrames + 1 : 0;
      if (s == State::Gliding && t.last != State::Gliding) ++glides_;
      Vec3 toHome = p - d->home();
      // The level slides tools in and out; a tween that moved one in this
      // frame or the last may have taken it from where its glide left it.
      bool tweened = false;
      for (SceneObject* a = &o; a; a = a->parent()) tweened = tweened || e.tweens().countOn(*a) > 0;
      bool home = length(Vec3{toHome.x, toHome.y, 0}) <= 0.01f || tweened || t.tweened;
      t.tweened = tweened;
      if (t.glideFrames > kMaxGlideFrames)
        problem =
            "tool \"" + o.name() + "\" has glided for " + std::to_string(t.glideFrames) + " frames";
      else if (t.last == State::Gliding && s == State::Resting && !home)
        problem = "tool \"" + o.name() + "\" stopped gliding away from home (at " + text(p) +
                  ", home " + text(d->home()) + ")";
      // A short way home is covered in the frame of the release itself.
      else if (t.last == State::Held && s == State::Resting && !held && d->isOn() && !home)
        problem = "tool \"" + o.name() + "\" was let go but does not glide home (at " + text(p) +
                  ", home " + text(d->home()) + ")";
      t.last = s;
    });
    return problem;
  }
  int glides() const { return glides_; }

 private:
  enum class State { Resting, Held, Gliding };
  struct Track {
    Weak<level3DragTool> tool;
    State last = State::Resting;
    int glideFrames = 0;
    bool tweened = false;
  };
  std::map<const level3DragTool*, Track> tools_;
  int glides_ = 0;
};

class Monkey {
 public:
  explicit Monkey(unsigned seed) : seed_(seed), rng_(seed) {}

  // Opens the menu first (it brings the run's services), then `scene`, and
  // plays `actions` random actions from there. False after the first broken promise.
  bool play(const std::string& scene, int actions) {
    start(scene);
    for (int i = 0; i < actions; ++i) {
      act();
      ++actions_;
      if (!checked()) {
        ADD_FAILURE() << "seed " << seed_ << ", started in " << scene << ", action " << i << " ("
                      << lastAction_ << ") in scene \"" << h_->engine().sceneName()
                      << "\": " << problem_;
        return false;
      }
      if (h_->engine().quitRequested()) {
        ++quits_;
        start(scene);
      }
    }
    return true;
  }

  long long actions() const { return actions_; }
  int quits() const { return quits_; }
  int mostTools() const { return mostTools_; }
  int glides() const { return glides_ + tools_.glides(); }
  const std::set<std::string>& visited() const { return visited_; }

 private:
  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  void start(const std::string& scene) {
    h_ = std::make_unique<Harness>(HarnessOptions{":memory:", seed_, kScreen, &log_});
    h_->open("MainScene");
    h_->frames(2);
    if (scene != "MainScene") h_->open(scene);
    down_ = false;
    glides_ += tools_.glides();
    exitPanels_ = SingleInstanceWatch<ExitPanel>("ExitPanel");
    ads_ = SingleInstanceWatch<AdmobAds>("AdmobAds");
    tools_ = ToolWatch{};
  }

  // Somewhere worth touching, on the screen (a finger cannot reach the exit
  // panel parked off to the side): what pulses (the game's hint), an armed
  // collider (tool buttons, tools, the girl), less often a live button (they
  // mostly lead away); else anywhere.
  enum class Kind { Pulsing, Collider, Button };
  Vec2 target() {
    int r = roll(10);
    if (r < 7) {
      Kind want = r < 3 ? Kind::Pulsing : r < 6 ? Kind::Collider : Kind::Button;
      std::vector<Vec2> live;
      Engine& e = h_->engine();
      e.forEachObject([&](SceneObject& o) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        Component* c = want == Kind::Pulsing    ? static_cast<Component*>(o.get<ScaleHelper2>())
                       : want == Kind::Collider ? static_cast<Component*>(o.get<BoxCollider>())
                                                : static_cast<Component*>(o.get<Button>());
        if (!c || !c->isOn()) return;
        Vec2 p = e.worldToScreen(o.position());
        if (p.x >= 0 && p.y >= 0 && p.x < kScreen.x && p.y < kScreen.y) live.push_back(p);
      });
      if (!live.empty()) {
        Vec2 p = live[static_cast<std::size_t>(roll(static_cast<int>(live.size())))];
        return {p.x + uniform(-20, 20), p.y + uniform(-20, 20)};
      }
    }
    return {uniform(0, kScreen.x), uniform(0, kScreen.y)};
  }

  // Where a drag goes: often where the pointing hand shows, held a little off
  // (a tool is held by its middle, not by the part that must touch).
  Vec2 dragGoal() {
    Engine& e = h_->engine();
    SceneObject* hand = e.find("handIndi");
    if (hand && roll(2) == 0) {
      Vec2 p = e.worldToScreen(hand->position());
      return {p.x + uniform(-250, 250), p.y + uniform(-250, 250)};
    }
    return target();
  }

  void act() {
    Input& in = h_->engine().input();
    int r = roll(100);
    if (!down_) {
      if (r < 3) {
        lastAction_ = "Back";
        in.backKey();
      } else {
        lastAction_ = "press";
        at_ = goal_ = target();
        in.pointerDown(at_);
        down_ = true;
      }
    } else if (r < 70) {
      lastAction_ = "drag";
      if (roll(4) == 0)
        goal_ = dragGoal();
      else if (roll(3) == 0)
        goal_ = {at_.x + uniform(-200, 200), at_.y + uniform(-200, 200)};
      // A hand moves a little each frame towards where it is going.
      at_ = {at_.x + (goal_.x - at_.x) * 0.25f, at_.y + (goal_.y - at_.y) * 0.25f};
      in.pointerMove(at_);
    } else if (r < 98) {
      lastAction_ = "release";
      in.pointerUp(at_);
      down_ = false;
    } else {
      lastAction_ = "Back while pressed";
      in.backKey();
    }
    h_->frames(1);
    // Now and then the monkey waits and watches, so timed things happen.
    if (roll(10) == 0) idle_ = 1 + roll(20);
  }

  bool checked() {
    for (;;) {
      Engine& e = h_->engine();
      visited_.insert(e.sceneName());
      if (std::string p = exitPanels_.check(e); !p.empty()) return fail(p);
      if (std::string p = ads_.check(e); !p.empty()) return fail(p);
      if (std::string p = tools_.check(e); !p.empty()) return fail(p);
      if (level3* l = level3::Instance(); l && !l->object().destroyed()) {
        if (l->toolCount < 0 || l->toolCount > 4)
          return fail("toolCount is " + std::to_string(l->toolCount));
        mostTools_ = std::max(mostTools_, l->toolCount);
      }
      if (idle_ == 0 || e.quitRequested()) return true;
      --idle_;
      h_->frames(1);
    }
  }
  bool fail(const std::string& p) {
    problem_ = p;
    return false;
  }

  unsigned seed_;
  std::mt19937 rng_;
  // The monkey makes the game log a lot; only crashes and promises matter.
  Log log_;
  LogCapture quiet_{log_};
  std::unique_ptr<Harness> h_;
  SingleInstanceWatch<ExitPanel> exitPanels_{"ExitPanel"};
  SingleInstanceWatch<AdmobAds> ads_{"AdmobAds"};
  ToolWatch tools_;
  bool down_ = false;
  Vec2 at_{}, goal_{};
  int idle_ = 0;
  long long actions_ = 0;
  int quits_ = 0;
  int mostTools_ = 0;
  int glides_ = 0;
  std::set<std::string> visited_;
  std::string lastAction_, problem_;
};

// What the monkey first tripped over: a finger held on a button while the
// scene changes under it, then lifted.
TEST(Monkey, LiftingAFingerFromAButtonWhoseSceneHasGone) {
  Harness h;
  h.open("MainScene");
  h.frames(2);
  SceneObject* play = h.obj("Canvas/PlayButton");
  ASSERT_NE(play, nullptr);
  Vec2 at = h->worldToScreen(play->position());
  h.pressScreen(at);
  h.open("level1");
  h.releaseScreen(at);
  h.frames(2);
  EXPECT_EQ(h->sceneName(), "level1");
}

class MonkeyTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeyTest, RandomTouchesOnEverySceneKeepTheGameWhole) {
  Monkey monkey(GetParam());
  auto scenes = listScenes(contentDir());
  ASSERT_FALSE(scenes.empty());
  for (const std::string& scene : scenes)
    if (!monkey.play(scene, kActionsPerScene)) break;
  std::ostringstream seen;
  for (auto& s : monkey.visited()) seen << " " << s;
  std::printf(
      "monkey seed %u: %lld actions, %d quits, %d tool glides, care level tools done: %d, "
      "scenes:%s\n",
      GetParam(), monkey.actions(), monkey.quits(), monkey.glides(), monkey.mostTools(),
      seen.str().c_str());
  EXPECT_GE(monkey.visited().size(), scenes.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(11u, 23u, 37u, 41u));

}  // namespace
}  // namespace kc::test
