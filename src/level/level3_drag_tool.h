#pragma once
// Makes a tool, a tool button or a tool's contact piece answer the finger:
// a press clicks and prepares the tool (hint, colliders), a drag carries it
// under the finger, a release undoes the press and lets it glide home, and
// contacts with the girl's parts are passed to the level's handlers. What it
// does is chosen by the name or tag of its object and of the one it touches.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class level3;

// Where the hint points while a nail is carried: above the plate.
constexpr Vec3 kPlateHint{0, 0.8f, 0};

class level3DragTool : public Component {
 public:
  bool isStop = false;  // true: answers a press but never moves
  bool isDone = false;  // true while gliding home after a release

  static void describe(TypeBuilder<level3DragTool>& t);

  void onStarted() override;
  void onFrame() override;  // the glide home
  void onPress() override;
  void onDrag() override;
  void onRelease() override;
  void onContactBegin(SceneObject& other) override;
  void onContactStay(SceneObject& other) override;

  Vec3 home() const { return startPos; }

  // The level sends the tool to its resting place (a world point): that is
  // its home. Taken before it gets there, it keeps that home rather than the
  // point on the way where the finger caught it.
  void restAt(Vec3 world);

  // One glide step: 0.3 world units a frame, not scaled by the frame time.
  static constexpr float kGlideStep = 0.3f;

 private:
  void prepareTool(level3& lvl);
  void undoTool(level3& lvl);

  Vec3 startPos{};
  bool onItsWay = false;  // sent to its resting place and not there yet
};

}  // namespace kc
