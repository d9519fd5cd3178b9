#pragma once
// Shared pieces of the interface tests: a scene with a camera and one canvas,
// a component whose operations record how they were called, and the draw list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"

namespace kc::test {

// Records the calls of its operations and what the interface had selected then.
class UiCallRecorder : public Component {
 public:
  struct Call {
    std::string op;
    std::string text;
    SceneObject* selected = nullptr;
  };
  std::vector<Call> calls;
  int presses = 0;
  static void describe(TypeBuilder<UiCallRecorder>& t) {
    t.op("Plain", &UiCallRecorder::plain).op("GoToNext", &UiCallRecorder::goToNext);
  }
  void plain() { calls.push_back({"Plain", {}, engine().ui().selected()}); }
  void goToNext(std::string s) { calls.push_back({"GoToNext", s, engine().ui().selected()}); }
  void onPress() override { ++presses; }
};

// A camera away from the origin, so the canvas has to follow it.
inline std::string uiScene(const std::string& canvasChildren, const std::string& more = "") {
  return R"({"objects": [
    {"name": "Main Camera", "position": [3, -2, -10],
     "components": [{"type": "Camera", "viewHeight": 10.8}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceSize": [1920, 1080]}],
     "children": [)" +
         canvasChildren + "]}" + (more.empty() ? "" : ", " + more) + "]}";
}

// A control of `w` x `h` reference pixels centred at (x, y) on the canvas.
inline std::string box(const std::string& name, float x, float y, float w, float h,
                       const std::string& components = R"({"type": "Image"})",
                       const std::string& children = "") {
  std::string s = R"({"name": ")" + name + R"(", "components": [{"type": "RectPlacement", )" +
                  R"("anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
                  R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}, " +
                  components + "]";
  if (!children.empty()) s += R"(, "children": [)" + children + "]";
  return s + "}";
}

inline void registerUiTestTypes(Harness& h) { h->registry().add<UiCallRecorder>("UiCallRecorder"); }

inline DrawList drawUi(Harness& h) {
  DrawList list;
  list.viewHeight = h->mainCamera() ? h->mainCamera()->viewHeight : 10.8f;
  h.engine().ui().draw(list);
  return list;
}

// The world point of a canvas point given in reference pixels from the screen centre.
inline Vec3 canvasPoint(Harness& h, float x, float y) {
  return h.obj("Canvas")->toWorldPoint({x, y, 0});
}

}  // namespace kc::test
