/*
 * Plays the game through simulated input at a fixed 60 frames a second, from the main menu through
 * a care level, a dress-up level, the music switch and the exit panel to quitting. Player turns
 * taps and drags into pointer events and runs a frame after each, so waits are measured in frames
 * run, not clock time. Steps look up their targets in the live scene and throw Stuck when
 * something is missing or late; autoplay catches that and returns the milestones reached along
 * with the failure text.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <stdexcept>

#include "ambient/scale_helper2.h"
#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/controls.h"
#include "shell/exit_panel.h"

namespace kc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ends the run from any depth of a step. Its text completes the sentence that autoplay builds:
// stuck after a milestone, then what was awaited.
struct Stuck : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The child: looks at the screen (reads where things are), and touches it.
class Player {
 public:
  Player(Engine& e, const AutoplayOptions& o, AutoplayResult& r) : e_(e), o_(o), r_(r) {}

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (o_.beforeFrame) o_.beforeFrame(kFrame);
      e_.frame(kFrame);
      if (e_.quitRequested()) return;
    }
  }
  // Rounds up to whole frames: 0.51 s is 30.6 frames, and adding 0.999 before the cut gives 31. A
  // whole count such as 0.8 s stays at 48.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.999f)); }

  // Tests the condition before each frame, so one that already holds costs no frames, and once
  // more after the last frame, so a change made by that frame still counts.
  void waitUntil(const std::function<bool()>& done, float timeout, const std::string& what) {
    for (float t = 0; t < timeout; t += kFrame) {
      if (done()) return;
      frames(1);
    }
    if (!done()) throw Stuck("waited " + std::to_string(timeout) + " s for " + what);
  }
  void waitScene(const std::string& name) {
    waitUntil([&] { return e_.sceneName() == name; }, 5, "the scene \"" + name + "\"");
    frames(2);
  }
  void milestone(const std::string& m) {
    r_.reached.push_back(m);
    if (!o_.quiet) std::printf("autoplay: %s\n", m.c_str());
    std::fflush(stdout);
    if (o_.atMilestone) o_.atMilestone(m);
  }

  Vec2 screenOf(SceneObject& o) { return e_.worldToScreen(o.position()); }
  Vec2 screenOf(Vec3 w) { return e_.worldToScreen(w); }

  void down(Vec2 p) {
    e_.input().pointerDown(p);
    frames(1);
  }
  void move(Vec2 p) {
    e_.input().pointerMove(p);
    frames(1);
  }
  void up(Vec2 p) {
    e_.input().pointerUp(p);
    frames(1);
  }
  void tap(Vec2 p) {
    down(p);
    frames(2);
    up(p);
    frames(2);
  }
  void tap(SceneObject& o) { tap(screenOf(o)); }
  // Slides the finger in small steps, as a hand would.
  void slide(Vec2 from, Vec2 to, int steps) {
    // Starts at 1 because the finger is already at `from`; the last step has t = 1 and lands on
    // `to`. Each step costs one frame.
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
  }

  // The visible button bound to `op` (and `arg` when given).
  SceneObject* button(const std::string& op, const std::string& arg = {},
                      const std::string& name = {}) {
    // The first match in visiting order wins. Empty `arg` or `name` matches anything; `name` is
    // the object's name and tells apart buttons that share an op.
    SceneObject* found = nullptr;
    e_.forEachObject([&](SceneObject& o) {
      if (found || !o.activeInHierarchy()) return;
      auto* b = o.get<Button>();
      if (!b || b->op != op) return;
      if (!arg.empty() && b->arg != arg) return;
      if (!name.empty() && o.name() != name) return;
      found = &o;
    });
    return found;
  }
  SceneObject& need(SceneObject* o, const std::string& what) {
    if (!o) throw Stuck("cannot see " + what);
    return *o;
  }
  void press(const std::string& op, const std::string& arg = {}, const std::string& name = {}) {
    tap(need(button(op, arg, name), "a button for " + op + (arg.empty() ? "" : " " + arg)));
  }

  Engine& e_;
  const AutoplayOptions& o_;
  AutoplayResult& r_;
};

// A missing object or one without a BoxCollider counts as not armed, so waits can poll this
// without checking first.
bool armed(SceneObject* o) {
  auto* c = o ? o->get<BoxCollider>() : nullptr;
  return c && c->isOn();
}

level3& level(Engine& e) {
  level3* l = level3::Instance();
  if (!l || l->object().destroyed()) throw Stuck("no level controller");
  (void)e;
  return *l;
}

// Presses a tool where it is, carries it so that `piece` (the part that must
// touch) ends over each target in turn, holding `hold` seconds at each, then lets go.
void useTool(Player& p, SceneObject& tool, SceneObject& piece, const std::vector<Vec3>& targets,
             float hold, const std::function<bool()>& doneEarly = {}) {
  Vec2 at = p.screenOf(tool);
  p.down(at);
  // Measured after the press has run a frame, so it reflects the tool as held. With the tool at
  // (0, 0) and the piece at (1, 2), a target of (5, 5) sends the finger to (4, 3), which puts the
  // piece on the target.
  Vec3 offset = piece.position() - tool.position();
  for (const Vec3& t : targets) {
    Vec2 to = p.screenOf(t - offset);
    p.slide(at, to, 12);
    at = to;
    // `hold` is an upper limit when `doneEarly` is given. The break leaves only this loop, so the
    // test is repeated below to skip the remaining targets too.
    for (float s = 0; s < hold; s += kFrame) {
      if (doneEarly && doneEarly()) break;
      p.frames(1);
    }
    if (doneEarly && doneEarly()) break;
  }
  p.up(at);
  p.frames(2);
}

void armAndPressToolButton(Player& p, Engine& e, int tool, const char* name) {
  level3& l = level(e);
  SceneObject& btn = p.need(l.btns.size() > static_cast<std::size_t>(tool) ? l.btns[tool] : nullptr,
                            std::string("the ") + name + " button");
  p.waitUntil([&] { return armed(&btn); }, 3, std::string("the ") + name + " button to pulse");
  p.tap(btn);
}

void waitToolReady(Player& p, SceneObject& tool, const char* name) {
  p.waitUntil(
      [&] {
        auto* d = tool.get<level3DragTool>();
        return armed(&tool) && d && !d->isStop && !d->isDone;
      },
      3, std::string("the ") + name + " to be ready");
}

// Uses the tools in the order of their button indices, 0 to 4. After each of the first four,
// toolCount must reach the number of tools finished before the next button is tried; the
// thermometer is instead judged by the Next button's pulse.
void playCareLevel(Player& p, Engine& e) {
  level3& l = level(e);
  // The plucker: three splinters to the plate.
  armAndPressToolButton(p, e, 0, "plucker");
  SceneObject& plucker = p.need(l.plucker, "the plucker");
  for (int n = 0; n < 3; ++n) {
    waitToolReady(p, plucker, "plucker");
    SceneObject& tip = p.need(plucker.child(0), "the plucker's tip");
    // nailCount doubles as the index of the next splinter, so it is read afresh on each pass, once
    // the plucker is ready again.
    SceneObject& nail = p.need(l.nails[static_cast<std::size_t>(l.nailCount)], "a splinter");
    SceneObject& plate = p.need(l.plate, "the plate");
    int before = l.nailCount;
    Vec2 at = p.screenOf(plucker);
    p.down(at);
    Vec3 offset = tip.position() - plucker.position();
    Vec2 toNail = p.screenOf(nail.position() - offset);
    p.slide(at, toNail, 12);
    p.frames(3);
    Vec2 toPlate = p.screenOf(plate.position() - offset);
    p.slide(toNail, toPlate, 12);
    p.frames(3);
    p.up(toPlate);
    // Either sign ends the wait: a higher nailCount, or toolCount above 0, which shows that the
    // plucker's whole job is finished.
    p.waitUntil([&] { return l.nailCount > before || l.toolCount > 0; }, 3,
                "the splinter on the plate");
  }
  p.waitUntil([&] { return l.toolCount == 1; }, 3, "the plucker to finish");
  p.milestone("care level: splinters out");

  armAndPressToolButton(p, e, 1, "spray");
  SceneObject& spray = p.need(l.spray, "the spray");
  waitToolReady(p, spray, "spray");
  useTool(p, spray, spray, {p.need(l.headCollider, "the head").position()}, 8,
          [&] { return l.toolCount >= 2; });
  p.waitUntil([&] { return l.toolCount == 2; }, 2, "the spray to finish");
  p.milestone("care level: sprayed");

  armAndPressToolButton(p, e, 2, "sponge");
  SceneObject& sponge = p.need(l.sponge, "the sponge");
  waitToolReady(p, sponge, "sponge");
  std::vector<Vec3> spots;
  SceneObject& holder = p.need(l.dust ? l.dust->child(0) : nullptr, "the mud spots");
  // Positions are copied before the sponge moves, so the route stays fixed whatever happens to the
  // spots during washing.
  for (SceneObject* s : holder.children()) spots.push_back(s->position());
  useTool(p, sponge, p.need(sponge.child(0), "the sponge's edge"), spots, 0.15f,
          [&] { return l.toolCount >= 3; });
  p.waitUntil([&] { return l.toolCount == 3; }, 2, "the sponge to finish");
  p.milestone("care level: mud washed off");

  armAndPressToolButton(p, e, 3, "ear cleaner");
  SceneObject& ear = p.need(l.earCleaner, "the ear cleaner");
  waitToolReady(p, ear, "ear cleaner");
  useTool(p, ear, p.need(ear.child(0), "the ear cleaner's tip"),
          {p.need(l.dustEar, "the ear").position()}, 8, [&] { return l.toolCount >= 4; });
  p.waitUntil([&] { return l.toolCount == 4; }, 2, "the ear cleaner to finish");
  p.milestone("care level: ear clean");

  armAndPressToolButton(p, e, 4, "thermometer");
  SceneObject& thermo = p.need(l.thermometer, "the thermometer");
  waitToolReady(p, thermo, "thermometer");
  // No early-finish test here: the thermometer is held at the mouth for about 0.3 s and released,
  // and the result is awaited afterwards through the Next button.
  useTool(p, thermo, thermo, {p.need(l.dummyThermo, "the mouth").position()}, 0.3f);
  SceneObject& next = p.need(l.NextBtn, "the Next button");
  p.waitUntil(
      [&] {
        auto* s = next.get<ScaleHelper2>();
        return s && s->isOn();
      },
      7, "the Next button to pulse");
  p.milestone("care level: temperature taken, Next pulses");
}

// Being active is not enough: the panel must also have arrived at kInView, so one still sliding in
// or out counts as not in view.
bool exitPanelInView() {
  ExitPanel* x = ExitPanel::Instance();
  SceneObject* panel = x ? x->object().child(0) : nullptr;
  return panel && panel->activeInHierarchy() &&
         nearlyEqual(panel->localPosition(), ExitPanel::kInView);
}

// The dress-up level opens with a full-screen advertisement; a child closes it
// with Back. Without one, Back brings up the exit panel, which No puts away.
void closeAdvertisement(Player& p) {
  p.e_.input().backKey();
  p.frames(3);
  if (exitPanelInView()) {
    p.press("No");
    p.frames(3);
  }
}

void playDressUp(Player& p, Engine& e) {
  level3& l = level(e);
  p.waitUntil([&] { return l.gridBtns != nullptr; }, 2,
              "the dress-up level to pick the girl's grids");
  closeAdvertisement(p);
  SceneObject& grids = p.need(l.gridBtns, "the grid buttons");
  p.waitUntil([&] { return grids.activeInHierarchy(); }, 2, "the grid buttons");
  p.seconds(0.8f);
  int applied = 0;
  // Walks a copy of the child list, so the loop stays valid even if a tap changes the hierarchy.
  for (SceneObject* g : std::vector<SceneObject*>(grids.children())) {
    if (!g->get<Button>()) continue;
    p.tap(*g);
    p.seconds(0.7f);
    // The level's own selection tells which grid the tap opened; it is range-checked before it
    // indexes decGrids.
    int k = l.btnSelected;
    if (k < 0 || static_cast<std::size_t>(k) >= l.decGrids.size()) throw Stuck("a grid to open");
    SceneObject* item = nullptr;
    // Varies the choice from grid to grid: the first grid gives item 0, the second item 1, and a
    // seventh would start again at 0. A grid with too few items leaves `item` null and ends the
    // run as stuck.
    int want = applied % 6;
    int seen = 0;
    std::vector<SceneObject*> stack{l.decGrids[static_cast<std::size_t>(k)]};
    while (!stack.empty() && !item) {
      SceneObject* x = stack.back();
      stack.erase(stack.end() - 1);
      if (auto* b = x->get<Button>(); b && b->op == "decApply") {
        if (seen++ == want) item = x;
      }
      // Pushed in reverse so that children come off the stack in their own order: A, B, C go on as
      // C, B, A and A is visited first. This makes `want` count items in hierarchy order.
      for (auto it = x->children().rbegin(); it != x->children().rend(); ++it) stack.push_back(*it);
    }
    p.tap(p.need(item, "an item in the grid"));
    p.seconds(0.6f);
    ++applied;
  }
  if (applied < 4) throw Stuck("four grids (saw " + std::to_string(applied) + ")");
  p.milestone("dress-up: an item from every grid");
}

}  // namespace

AutoplayResult autoplay(Engine& e, const AutoplayOptions& o) {
  AutoplayResult r;
  Player p(e, o, r);
  try {
    if (e.sceneName() != "MainScene") e.openScene("MainScene");
    p.waitScene("MainScene");
    p.seconds(1.2f);
    p.milestone("main menu");
    p.press("ToSelection");
    p.waitScene("girlSelection");
    p.milestone("character screen");
    // Both girls' buttons share this op, so the empty `arg` is passed over and the object name
    // picks one: "0" here, "1" on the second visit.
    p.press("girlClick", {}, "0");
    p.frames(10);
    p.press("GoToNext");
    p.waitScene("level1");
    p.milestone("level screen");
    p.press("levelSelect", "level3");
    p.frames(10);
    p.press("GoToNext");
    p.waitScene("level3");
    p.milestone("care level opened");
    playCareLevel(p, e);
    p.press("GoToSelection");
    p.waitScene("girlSelection");
    p.milestone("back on the character screen");
    p.press("girlClick", {}, "1");
    p.frames(10);
    p.press("GoToNext");
    p.waitScene("level1");
    p.press("levelSelect", "level2");
    p.frames(10);
    p.press("GoToNext");
    p.waitScene("level2");
    p.milestone("dress-up level opened");
    playDressUp(p, e);
    p.press("GoToSelection");
    p.waitScene("girlSelection");
    p.press("SoundSwitch");
    // The setting reads 1 for music off and 0 for on, so this check expects the run to begin with
    // music on.
    if (e.settings().getInt("bgsound") != 1) throw Stuck("the music to switch off");
    p.milestone("music off");
    p.press("SoundSwitch");
    if (e.settings().getInt("bgsound") != 0) throw Stuck("the music to switch on");
    p.milestone("music on");
    e.input().backKey();
    p.frames(3);
    if (!exitPanelInView()) throw Stuck("the exit panel to come up on Back");
    p.press("No");
    p.frames(3);
    if (exitPanelInView()) throw Stuck("the exit panel to go away on No");
    p.milestone("exit panel: No");
    e.input().backKey();
    p.frames(3);
    p.press("ExitApplication");
    p.frames(2);
    if (!e.quitRequested()) throw Stuck("the game to quit");
    p.milestone("quit");
  } catch (const Stuck& s) {
    // Only Stuck becomes a failure text; other exceptions leave autoplay. The last milestone in
    // `reached` shows how far the run got, or "start" if there was none.
    r.failure = std::string("stuck after \"") + (r.reached.empty() ? "start" : r.reached.back()) +
                "\": " + s.what();
  }
  return r;
}

}  // namespace kc
