#include "platform/input/input.h"

namespace kc {

void Input::beginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  back_ = false;
  if (pendingUp_) {
    pendingUp_ = false;
    held_ = false;
    wentUp_ = true;
    screen_ = pendingUpAt_;
  }
}

void Input::pointerMove(Vec2 screen) {
  notify(InputEvent::Type::Move, screen);
  screen_ = screen;
}

void Input::backKey() {
  notify(InputEvent::Type::Back, {});
  back_ = true;
}

void Input::pointerDown(Vec2 screen) {
  notify(InputEvent::Type::Down, screen);
  if (held_) return;
  held_ = true;
  wentDown_ = true;
  screen_ = screen;
}

void Input::pointerUp(Vec2 screen) {
  notify(InputEvent::Type::Up, screen);
  if (!held_) return;
  if (wentDown_) {
    pendingUp_ = true;
    pendingUpAt_ = screen;
    return;
  }
  held_ = false;
  wentUp_ = true;
  screen_ = screen;
}

}  // namespace kc
