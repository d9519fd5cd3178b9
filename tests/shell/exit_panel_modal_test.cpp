// While the exit panel asks its question, nothing behind it can be touched,
// and a dark layer shows that: presses on the real scenes' controls and
// colliders beneath it change nothing until the panel is put away.

#include <algorithm>
#include <functional>
#include <string>

#include "level/level3.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/ui/controls.h"
#include "shell/exit_panel.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

// The first control in the open scene whose button calls `op`.
SceneObject* buttonWithOp(Engine& e, const std::string& op) {
  // The walk visits every object without stopping early, so the test of found keeps the first
  // match. Null comes back when no active button carries the op.
  SceneObject* found = nullptr;
  e.forEachObject([&](SceneObject& o) {
    auto* b = o.get<Button>();
    if (!found && b && b->op == op && o.activeInHierarchy()) found = &o;
  });
  return found;
}

// Dereferences the instance unchecked, so it may be called only while a scene that has one is
// open; the table uses it for level2 and level3.
level3& level() { return *level3::Instance(); }

// One row of the table. Target and state are functions because the objects they look up exist only
// after the row's scene has been opened.
struct Beneath {
  const char* scene;
  const char* what;
  std::function<SceneObject*(ShellHarness&)> target;
  // What a press on the target changes.
  std::function<std::string(ShellHarness&)> state;
};

// Delays the lookup until the row runs. Only the pointer is captured, so op must outlive the
// function, as the string literals in the table do.
std::function<SceneObject*(ShellHarness&)> byOp(const char* op) {
  return [op](ShellHarness& s) { return buttonWithOp(s.h.engine(), op); };
}
// The fallback of -1 makes the first write to an absent key visible as a change, for example from
// "-1" to "1" when the music switch is first pressed.
std::string setting(ShellHarness& s, const char* key) {
  return std::to_string(s.settingOr(key, -1));
}
std::string sceneName(ShellHarness& s) { return s.h->sceneName(); }

// Each state must change after one accepted press, since the test compares it before and after. A
// control whose press leaves its state as it was would fail the second half of the test.
const Beneath kBeneath[] = {
    {"MainScene", "the music switch", byOp("SoundSwitch"),
     [](ShellHarness& s) { return setting(s, "bgsound"); }},
    {"MainScene", "the play button", byOp("ToSelection"), sceneName},
    {"girlSelection", "the music switch", byOp("SoundSwitch"),
     [](ShellHarness& s) { return setting(s, "bgsound"); }},
    {"girlSelection", "a character card", byOp("girlClick"),
     [](ShellHarness& s) { return setting(s, "girlSelected"); }},
    {"level1", "the music switch", byOp("SoundSwitch"),
     [](ShellHarness& s) { return setting(s, "bgsound"); }},
    {"level1", "a level card", byOp("levelSelect"),
     [](ShellHarness& s) { return setting(s, "levelSelected"); }},
    {"level1", "the back button", byOp("GoToSelection"), sceneName},
    {"level2", "a grid button",
     [](ShellHarness&) { return level().gridBtns ? level().gridBtns->findChild("2") : nullptr; },
     [](ShellHarness&) { return std::to_string(level().btnSelected); }},
    {"level3", "the armed tool button (a collider)",
     [](ShellHarness&) { return level().btns.empty() ? nullptr : level().btns[0]; },
     [](ShellHarness&) {
       // Taking a tool is seen by its button's collider being switched off. A missing collider
       // also reads as "taken".
       auto* box = level().btns[0]->get<BoxCollider>();
       return std::string(box && box->enabled() ? "armed" : "taken");
     }},
    {"level3", "the back button", byOp("GoToSelection"), sceneName},
};

bool inView(ShellHarness& s) {
  return s.at("ExitPanel/Panel").localPosition() == ExitPanel::kInView;
}

TEST(ExitPanelModal, PressesBeneathTheOpenPanelChangeNothingAndWorkAgainOnceItIsAway) {
  for (const Beneath& c : kBeneath) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.what);
    ShellHarness s;
    s.h.open("MainScene");  // where the exit panel comes from
    s.h.frames(1);
    // The menu is not opened a second time for its own rows; the other scenes are entered from it,
    // so the panel it brought is carried along.
    if (std::string(c.scene) != "MainScene") s.h->openScene(c.scene);
    s.h.frames(1);
    s.ads->closeInterstitial();  // the dress-up level opens with one
    s.h.seconds(2);              // buttons glide in, tool buttons arm
    SceneObject* target = c.target(s);
    ASSERT_NE(target, nullptr);
    // Read only after the scene has settled, so that a change seen later can come only from the
    // presses.
    const std::string before = c.state(s);

    s.h.back();
    ASSERT_TRUE(inView(s));
    s.h.tap(target->position());
    s.h.seconds(1.2);  // long enough for a delayed scene change
    EXPECT_EQ(c.state(s), before) << "the press reached " << c.what;
    // Checked apart from the state, because for rows that watch a setting a scene change would
    // otherwise go unnoticed.
    EXPECT_EQ(s.h->sceneName(), c.scene);
    EXPECT_TRUE(inView(s)) << "a press beside the buttons leaves the question up";

    s.tap("ExitPanel/Panel/No");
    EXPECT_FALSE(inView(s));
    // The same press at the same place must now work. Without this half, a tap that simply missed
    // its target would pass as one blocked by the panel.
    s.h.tap(target->position());
    s.h.seconds(1.2);
    EXPECT_NE(c.state(s), before) << c.what << " answers again once the panel is away";
  }
}

// Screen-pixel bounds of a draw item.
struct PixelBox {
  // The box starts inside out, so the first corner replaces all four bounds; an item without
  // corners would stay inverted and cover nothing.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
PixelBox onScreen(Engine& e, const DrawItem& item) {
  PixelBox b;
  for (const Vec2& c : item.corners) {
    Vec2 p = e.worldToScreen({c.x, c.y, 0});
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

// Draws only the interface into a fresh list, so a shade found in it belongs to the interface and
// not to the world. The main camera must exist.
DrawList drawUi(Engine& e) {
  DrawList list;
  list.viewHeight = e.mainCamera()->viewHeight;
  e.ui().draw(list);
  return list;
}

// The first item that darkens the whole screen, or -1.
int screenShade(Engine& e, const DrawList& list) {
  // An item counts when it is a plain rectangle, reaches every screen edge within half a pixel and
  // has a mean colour below 0.3. A colour of (0.1, 0.1, 0.2) averages about 0.13 and passes. Alpha
  // is left to the caller.
  Vec2 screen = e.screenSize();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& it = list.items[i];
    PixelBox r = onScreen(e, it);
    bool covers =
        r.x0 <= 0.5f && r.y0 <= 0.5f && r.x1 >= screen.x - 0.5f && r.y1 >= screen.y - 0.5f;
    float light = (it.color.r + it.color.g + it.color.b) / 3;
    if (it.kind == DrawKind::Rect && covers && light < 0.3f) return static_cast<int>(i);
  }
  return -1;
}

// The index is the item's place in drawing order, so a higher one is painted later and lies on
// top. A missing sprite gives -1, which also fails the caller's comparison with a shade at 0 or
// above.
int itemWithSprite(const DrawList& list, const std::string& name) {
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i].sprite && list.items[i].sprite->name == name) return static_cast<int>(i);
  return -1;
}

TEST(ExitPanelModal, ADarkLayerUnderItsButtonsCoversTheScreenAtEveryShape) {
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{1920, 1080}, Vec2{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    HarnessOptions o;
    o.screen = screen;
    ShellHarness s(o);
    s.h.open("girlSelection");
    s.h.frames(1);
    Engine& e = s.h.engine();
    // One pixel inside each corner, so that the points still count as on the screen.
    const Vec2 corners[] = {
        {1, 1}, {screen.x - 1, 1}, {1, screen.y - 1}, {screen.x - 1, screen.y - 1}};
    EXPECT_EQ(screenShade(e, drawUi(e)), -1) << "no shade before the question";

    s.h.back();
    DrawList list = drawUi(e);
    int shade = screenShade(e, list);
    ASSERT_GE(shade, 0);
    float alpha = list.items[static_cast<std::size_t>(shade)].color.a;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.9f) << "the game stays visible behind it";
    EXPECT_GT(itemWithSprite(list, "btn_yes.svg"), shade);
    EXPECT_GT(itemWithSprite(list, "btn_no.svg"), shade);
    EXPECT_GT(itemWithSprite(list, "panel_exit.svg"), shade);
    SceneObject* layer = e.ui().controlAt(corners[0]);
    ASSERT_NE(layer, nullptr);
    // The layer has to be a child of the panel in order to come and go with it.
    EXPECT_EQ(layer->parent(), s.h.obj("ExitPanel/Panel"));
    // One and the same control must answer in all four corners; a layer sized for a narrower
    // screen would miss some of them.
    for (Vec2 p : corners) EXPECT_EQ(e.ui().controlAt(p), layer);

    s.tap("ExitPanel/Panel/No");
    EXPECT_EQ(screenShade(e, drawUi(e)), -1);
    // The layer must stop taking presses as well as stop being drawn, or it would block the game
    // unseen.
    for (Vec2 p : corners) EXPECT_NE(e.ui().controlAt(p), layer);
  }
}

}  // namespace
}  // namespace kc::test
