#pragma once
// This frame's pointer and key state. The backend (window or test) writes it
// before the frame; components read it. The primary pointer is the left mouse
// button or the first finger.

#include <cstddef>
#include <deque>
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

  // Written by the backend, in the order things happened. A frame shows at
  // most one press or one release, at the point where it happened; whatever
  // comes after it waits, in order, for the frames that follow. So taps
  // quicker than a frame are all delivered, each as a press and then a
  // release a frame later, and a press is never hit-tested where the finger
  // moved to afterwards.
  void beginFrame();  // clears the "this frame" edges and takes what waits
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  void backKey();
  // Something above the game (an advertisement) took this frame's Back key.
  void consumeBack() { back_ = false; }
  // Sees every event as it arrives (input recording).
  void setObserver(std::function<void(const InputEvent&)> f) { observer_ = std::move(f); }
  // Pointer events waiting for a later frame.
  std::size_t waiting() const { return waiting_.size(); }

 private:
  bool wentDown_ = false, held_ = false, wentUp_ = false, back_ = false;
  bool edgeShown_ = false;  // this frame already shows a press or a release
  bool heldAtEnd_ = false;  // held once everything waiting has been shown
  Vec2 screen_{};
  std::deque<InputEvent> waiting_;
  std::function<void(const InputEvent&)> observer_;
  void offer(const InputEvent& e);
  void show(const InputEvent& e);
  void notify(InputEvent::Type t, Vec2 p) {
    if (observer_) observer_({t, p});
  }
};

}  // namespace kc
