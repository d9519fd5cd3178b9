// Every screen at every screen shape the game supports: each control the
// player can press lies wholly on the screen and no two of them overlap.
// Controls are found the way the pointer finds them: the interface's own
// layout walk and pick, the colliders the pointer hits, and the
// advertisements' drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "level/level3_drag_tool.h"
#include "platform/ads/advertising.h"
#include "platform/ads/house_ad_layout.h"
#include "platform/physics/colliders.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_walk.h"

namespace kc::test {
namespace {

struct Control {
  std::string name;
  ScreenRect box;  // screen pixels, origin bottom-left
};

// The screen-aligned bounds of a rectangle in an object's own space.
ScreenRect screenBox(Engine& e, const SceneObject& o, Vec2 min, Vec2 max) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec2 c : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}}) {
    Vec2 p = e.worldToScreen(o.toWorldPoint({c.x, c.y, 0}));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Buttons on the canvases that a press would click. One the pointer cannot
// reach at its middle because a panel that takes presses lies over it (a
// modal board and its shade) is not on offer; one under another button is,
// and shows up as an overlap.
void canvasControls(Engine& e, std::vector<Control>& out) {
  refreshLayout(e.ui());
  UiWalk walk;
  collectUiNodes(e.ui(), walk);
  for (const UiNode& n : walk.nodes) {
    auto* b = n.object->get<Button>();
    if (!b || !Ui::clickable(*b) || !n.group.blocksRaycasts) continue;
    if (n.rect.size.x <= 0 || n.rect.size.y <= 0) continue;
    ScreenRect box = screenBox(e, *n.object, n.rect.min, n.rect.max());
    SceneObject* hit = e.ui().controlAt(box.centre());
    if (!hit || !Ui::buttonFor(*hit)) continue;
    out.push_back({n.object->path(), box});
  }
}

// Pictures in the world that a child presses or drags through their
// collider (the care level's tool buttons and tools), whether or not they
// take a press yet: the child sees them all the same.
void worldControls(Engine& e, std::vector<Control>& out) {
  e.forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy() || o.destroyed() || onCanvas(o)) return;
    auto* c = o.get<Collider>();
    if (!c || !o.get<SpriteRenderer>() || !o.get<level3DragTool>()) return;
    ColliderShape s = c->shape();
    Vec2 half = s.kind == ColliderShape::Kind::Box ? s.size * 0.5f : Vec2{s.radius, s.radius};
    out.push_back({o.path(), screenBox(e, o, s.offset - half, s.offset + half)});
  });
}

// The banner across the top takes presses too; a full-screen advertisement
// leaves only its close button.
bool adControls(Engine& e, std::vector<Control>& out) {
  DrawList list;
  e.ads().draw(list);
  if (list.items.empty()) return false;
  Vec2 screen = e.screenSize();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const DrawItem& it : list.items)
    for (const Vec2& c : it.corners) {
      Vec2 p = e.worldToScreen({c.x, c.y, 0});
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  if (x1 - x0 >= screen.x - 1 && y1 - y0 >= screen.y - 1) {
    CloseButton x = closeButton(screen);
    out.push_back({"advertisement close button",
                   {x.centre.x - x.radius, x.centre.y - x.radius, 2 * x.radius, 2 * x.radius}});
    return true;
  }
  out.push_back({"advertisement banner", {x0, y0, x1 - x0, y1 - y0}});
  return false;
}

std::vector<Control> controlsOf(Engine& e) {
  std::vector<Control> all;
  if (adControls(e, all)) return all;
  canvasControls(e, all);
  worldControls(e, all);
  return all;
}

constexpr float kSlack = 0.5f;  // pixels: rounding, not layout

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack &&
         a.y + a.height > b.y + kSlack && b.y + b.height > a.y + kSlack;
}
bool anyOnScreen(const ScreenRect& r, Vec2 s) {
  return r.x + r.width > 0 && r.y + r.height > 0 && r.x < s.x && r.y < s.y;
}
bool wholeOnScreen(const ScreenRect& r, Vec2 s) {
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= s.x + kSlack &&
         r.y + r.height <= s.y + kSlack;
}
std::string describe(const Control& c) {
  auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
  return c.name + " [" + n(c.box.x) + ", " + n(c.box.y) + " " + n(c.box.width) + "x" +
         n(c.box.height) + "]";
}

// The game starts at the menu, which sets up the advertising service that
// puts the banner over every later screen.
void openFromMenu(Harness& h, const std::string& scene) {
  h.open("MainScene");
  h.frames(2);
  if (scene != "MainScene") h.open(scene);
}

// A way into a screen, as a child gets there.
struct Screen {
  const char* name;
  std::function<void(Harness&)> reach;
  std::vector<std::string> mustShow;  // ends of paths of controls that must be on offer
};

void tapObject(Harness& h, const std::string& path) {
  SceneObject* o = h.obj(path);
  ASSERT_NE(o, nullptr) << path;
  h.tap(o->position());
}

const std::vector<Screen>& screens() {
  static const std::vector<Screen> all = {
      {"menu",
       [](Harness& h) {
         openFromMenu(h, "MainScene");
         h.seconds(1.5);
       },
       // More games has no page in the shipped config, so no button.
       {"PlayButton", "SoundBtn", "RateBtn", "advertisement banner"}},
      {"character selection",
       [](Harness& h) {
         openFromMenu(h, "girlSelection");
         h.seconds(0.5);
         tapObject(h, "Canvas/1");
         h.seconds(1);
       },
       {"Canvas/0", "Canvas/1", "Next", "Back", "SoundBtn"}},
      {"level selection",
       [](Harness& h) {
         openFromMenu(h, "level1");
         h.seconds(0.5);
         tapObject(h, "Canvas/1");
         h.seconds(1);
       },
       {"Canvas/0", "Canvas/1", "Next", "Back", "SoundBtn"}},
      {"dress-up level",
       [](Harness& h) {
         h->settings().setInt("girlSelected", 1);
         openFromMenu(h, "level2");
         h.seconds(0.5);
         h.back();  // the advertisement it opens with
         h.seconds(1.5);
         tapObject(h, "Canvas/GridButtons1/3");
         h.seconds(1.5);
       },
       {"GridButtons1/0", "GridButtons1/3", "Grid3/0", "Grid3/5", "HomeBtn", "NextBtn"}},
      {"dress-up level's advertisement",
       [](Harness& h) {
         openFromMenu(h, "level2");
         h.seconds(0.5);
       },
       {"advertisement close button"}},
      {"care level",
       [](Harness& h) {
         openFromMenu(h, "level3");
         h.seconds(2.5);
       },
       {"btnPlucker", "btnSponge", "btnThermometer", "HomeBtn"}},
      {"exit panel",
       [](Harness& h) {
         openFromMenu(h, "MainScene");
         h.seconds(1);
         h.back();
         h.seconds(1);
       },
       {"Panel/Yes", "Panel/No"}},
      {"adult check",
       [](Harness& h) {
         openFromMenu(h, "MainScene");
         h.seconds(1);
         tapObject(h, "Canvas/RateBtn");
         h.seconds(1);
       },
       {"Keys/Key1", "Keys/Key0", "Keys/OK", "Panel/Cancel"}},
  };
  return all;
}

struct Shape {
  const char* name;
  Vec2 screen;
};
class EveryScreen : public ::testing::TestWithParam<Shape> {};

TEST_P(EveryScreen, ControlsLieWhollyOnTheScreenAndApart) {
  const Vec2 size = GetParam().screen;
  for (const Screen& s : screens()) {
    SCOPED_TRACE(s.name);
    Harness h({.screen = size});
    s.reach(h);
    std::vector<Control> shown;
    for (const Control& c : controlsOf(h.engine()))
      if (anyOnScreen(c.box, size)) shown.push_back(c);
    for (const std::string& want : s.mustShow)
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                              [&](const Control& c) {
                                return c.name.size() >= want.size() &&
                                       c.name.compare(c.name.size() - want.size(), want.size(),
                                                      want) == 0;
                              }))
          << want << " is not on offer";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_TRUE(wholeOnScreen(shown[i].box, size)) << describe(shown[i]) << " is cut off";
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(overlaps(shown[i].box, shown[j].box))
            << describe(shown[i]) << " overlaps " << describe(shown[j]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, EveryScreen,
                         ::testing::Values(Shape{"old4x3", {1024, 768}},
                                           Shape{"tablet16x10", {1280, 800}},
                                           Shape{"wide16x9", {1920, 1080}},
                                           Shape{"phone20x9", {2400, 1080}},
                                           Shape{"cinema21x9", {2520, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kc::test
