#pragma once
// This frame's pointer and key state. The backend (window or test) writes it
// before the frame; components read it. The primary pointer is the left mouse
// button or the first finger.

#include <functional>

#include "platform/math/vec.h"

namespace kc {

// One thing the player did, as the backend reported it (for recording).
struct InputEvent {
  enum class Type { Down, Move, Up, Back } type = Type::Down;
  Vec2 screen{};
};

class Input {
 public:
  // Read by the game.
  bool pointerWentDown() const { return wentDown_; }
  bool pointerHeld() const { return held_; }
  bool pointerWentUp() const { return wentUp_; }
  Vec2 pointerScreen() const { return screen_; }  // pixels, origin bottom-left
  bool backWentDown() const { return back_; }

  // Written by the backend. A press and release within one frame count as
  // both (down this frame, up this frame) so quick taps are never lost.
  void beginFrame();  // clears the "this frame" edges
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  void backKey();
  // Something above the game (an advertisement) took this frame's Back key.
  void consumeBack() { back_ = false; }
  // Sees every event as it arrives (input recording).
  void setObserver(std::function<void(const InputEvent&)> f) { observer_ = std::move(f); }
  // The release of a tap pressed and released in the same frame is held back
  // to the next frame, so the press is seen as held for one frame.
  bool releasePending() const { return pendingUp_; }

 private:
  bool wentDown_ = false, held_ = false, wentUp_ = false, back_ = false;
  bool pendingUp_ = false;
  Vec2 screen_{};
  Vec2 pendingUpAt_{};
  std::function<void(const InputEvent&)> observer_;
  void notify(InputEvent::Type t, Vec2 p) {
    if (observer_) observer_({t, p});
  }
};

}  // namespace kc
