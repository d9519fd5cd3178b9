#pragma once
// STUB (the advertising work replaces it): owns the active advertising SDK.

#include "platform/math/vec.h"

namespace kc {
class Engine;

class Advertising {
 public:
  explicit Advertising(Engine& engine) : engine_(engine) {}
  // True when an advertisement on screen took the press (the game must not see it).
  bool handlePointerDown(Vec2 screen) { (void)screen; return false; }
  void update(float realDelta) { (void)realDelta; }

 private:
  Engine& engine_;
};
}  // namespace kc
