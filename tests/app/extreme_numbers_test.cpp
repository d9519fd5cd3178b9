// Every number a scene file can give, at the ends of what a file may hold:
// each field of each component and the placement of objects that draw,
// collide and answer taps. The scene either loads or is refused with a
// message; what loads plays a moment on screen. Nothing here can fail in an
// ordinary build; the sanitizer build checks every conversion of those
// numbers to integers (and every overflow) on the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/audio/temp_folder.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_window.h"

namespace kc::test {
namespace {

const char* const kNumbers[] = {
    "3.4e38", "-3.4e38", "2147483647", "-2147483648", "1e-38", "16777217",
};
const char* const kLists[] = {
    "[3.4e38, 3.4e38]",
    "[-3.4e38, 3.4e38, -3.4e38]",
    "[3.4e38, -3.4e38, 3.4e38, 3.4e38]",
    "[2147483647, -2147483648, 2147483647]",
};

// A camera, a canvas and an object of every kind that draws, collides or
// answers, with `extra` in the world and under the canvas.
std::string sceneWith(const std::string& extra, const std::string& uiExtra) {
  return R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Star", "components": [{"type": "SpriteRenderer", "sprite": "p_star.svg"},
                                    {"type": "BoxCollider", "size": [1, 1]}]},
    {"name": "Fx", "components": [{"type": "ParticleEffect", "sprite": "p_star.svg",
                                   "playOnStart": true, "loop": true, "rate": 30}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "RectPlacement", "sizeDelta": [300, 80]},
                                       {"type": "TextLabel", "text": "Hi"}]},
      {"name": "Press", "components": [{"type": "RectPlacement", "sizeDelta": [200, 200]},
                                       {"type": "Image", "sprite": "p_star.svg"},
                                       {"type": "Button"}]})" +
         (uiExtra.empty() ? "" : ", " + uiExtra) + "]}" + (extra.empty() ? "" : ", " + extra) +
         "]}";
}

class ExtremeNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window_ = std::make_unique<SdlWindow>(h_->log());
    if (!openOffscreen(*window_, 320, 180, error)) window_.reset();
  }

  // Loads `scene` in place of the one before; if it loads, frames, every
  // operation of `type` called on X and Y, presses, a drag and Back. One
  // engine for all, as in a game that goes from scene to scene: the window's
  // textures stay its sprites'.
  void play(const std::string& scene, const TypeInfo* type = nullptr) {
    Harness& h = h_;
    try {
      h.openText(scene, "extreme");
    } catch (const ContentError&) {
      return;
    }
    DrawList list;
    Vec2 centre{960, 540};
    for (int i = 0; i < 4; ++i) {
      h.frames(1);
      h.engine().draw(list);
      if (window_) window_->present(h.engine());
    }
    for (const char* name : {"X", "Canvas/Y"}) {
      SceneObject* o = type ? h.obj(name) : nullptr;
      for (std::size_t i = 0; o && i < type->ops.size(); ++i) {
        h->callByName(*o, type->ops[i].name);
        h.frames(2);
        o = h.obj(name);  // an operation may have opened another scene
      }
    }
    h.pressScreen(centre);
    h->input().pointerMove({1200, 300});
    h.frames(2);
    h.releaseScreen({1200, 300});
    h.back();
    h.frames(3);
    h.engine().draw(list);
    if (window_) window_->present(h.engine());
  }

  Harness h_;
  LogCapture log_{h_->log()};
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(ExtremeNumbers, EveryComponentFieldAtTheEndsOfItsRangeLoadsOrIsRefused) {
  std::vector<std::string> values(std::begin(kNumbers), std::end(kNumbers));
  values.insert(values.end(), std::begin(kLists), std::end(kLists));
  for (const TypeInfo* t : h_->registry().types()) {
    for (const FieldInfo& f : t->fields) {
      for (const std::string& v : values) {
        SCOPED_TRACE(t->name + "." + f.name + " = " + v);
        std::string component = R"({"type": ")" + t->name + R"(", ")" + f.name + R"(": )" + v + "}";
        // In the world, and on the interface with a place of its own.
        std::string world = R"({"name": "X", "components": [)" + component + "]}";
        std::string rect =
            t->name == "RectPlacement" ? component : R"({"type": "RectPlacement"}, )" + component;
        std::string ui = R"({"name": "Y", "components": [)" + rect + "]}";
        play(sceneWith(world, ui), t);
      }
    }
  }
}

TEST_F(ExtremeNumbers, ObjectsPlacedAtTheEndsOfTheWorldLoadOrAreRefused) {
  for (const char* key : {"position", "rotation", "scale"}) {
    for (const char* v : kLists) {
      SCOPED_TRACE(std::string(key) + " = " + v);
      std::string placed = std::string(R"("name": "Far", ")") + key + R"(": )" + v;
      std::string world = "{" + placed + R"(, "components": [
          {"type": "SpriteRenderer", "sprite": "p_star.svg"}, {"type": "BoxCollider"},
          {"type": "CircleCollider"}, {"type": "ParticleEffect", "playOnStart": true}]})";
      std::string ui = "{" + placed + R"(, "components": [{"type": "RectPlacement"},
          {"type": "Image", "sprite": "p_star.svg"}, {"type": "Button"}]})";
      play(sceneWith(world, ui));
    }
  }
}

// A sprite far longer than it is high, stretched past any screen, in the
// world and on the interface: the size it is asked at stays a size in pixels.
TEST(ExtremeNumbersOnScreen, AThinSpriteStretchedPastAnyScreenIsDrawnWithoutHarm) {
  TempFolder content;
  std::filesystem::create_directories(content.path() + "/sprites");
  content.write("sprites/thin.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="2048" )"
                R"(height="1"><rect width="2048" height="1" fill="#fa8"/></svg>)");
  Log out;
  LogCapture log(out);
  EngineOptions o;
  o.contentDir = content.path();
  o.dataDir = ":memory:";
  o.headless = true;
  o.log = &out;
  Engine engine(o);
  engine.setScreenSize({320, 180});
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 320, 180, error)) GTEST_SKIP() << error;
  for (const char* scale : {"[1, 1e7, 1]", "[1e7, 1, 1]", "[1, 3.4e38, 1]", "[3.4e38, 1e-38, 1]"}) {
    SCOPED_TRACE(scale);
    std::string s = scale;
    engine.loadSceneFromText(
        R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
          {"name": "Thin", "scale": )" +
            s + R"(, "components": [
            {"type": "SpriteRenderer", "sprite": "thin.svg"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "scale": )" +
            s + R"(, "components": [
              {"type": "RectPlacement", "sizeDelta": [400, 1]},
              {"type": "Image", "sprite": "thin.svg"}]}]}]})",
        "thin");
    for (int i = 0; i < 3; ++i) {
      engine.frame(1.0f / 60.0f);
      window.present(engine);
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace kc::test
