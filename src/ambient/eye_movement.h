#pragma once
// A pupil that follows the held finger at 1 world unit per second within a
// 0.14 x 0.14 box around its resting point, and glides back when released.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class EyeMovement : public Component {
 public:
  static void describe(TypeBuilder<EyeMovement>& t) { (void)t; }
  void onCreated() override;
  void onFrame() override;
  Vec3 restingPoint() const { return StartPos; }

 private:
  Vec3 StartPos{};
  Vec3 clickPosition{};
  float x = 0, y = 0;
};

}  // namespace kc
