/*
 * Spreads pointer events over frames: each goes through offer, which shows it at once or queues it
 * behind a press or release, and beginFrame drains that queue up to the next one.
 */
#include "platform/input/input.h"

namespace kc {

void Input::beginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  back_ = false;
  edgeShown_ = false;
  // With Move, Down, Up waiting, this frame takes the Move and the Down and leaves the Up.
  while (!waiting_.empty() && !edgeShown_) {
    show(waiting_.front());
    waiting_.pop_front();
  }
}

void Input::offer(const InputEvent& e) {
  if (edgeShown_ || !waiting_.empty())
    waiting_.push_back(e);
  else
    show(e);
}

void Input::show(const InputEvent& e) {
  screen_ = e.screen;
  if (e.type == InputEvent::Type::Down) {
    held_ = true;
    wentDown_ = true;
    edgeShown_ = true;
  } else if (e.type == InputEvent::Type::Up) {
    held_ = false;
    wentUp_ = true;
    edgeShown_ = true;
  }
}

void Input::pointerMove(Vec2 screen) {
  notify(InputEvent::Type::Move, screen);
  offer({InputEvent::Type::Move, screen});
}

void Input::backKey() {
  notify(InputEvent::Type::Back, {});
  back_ = true;
}

void Input::pointerDown(Vec2 screen) {
  notify(InputEvent::Type::Down, screen);
  // held_ lags while events wait: with an Up still queued it is true, yet a new Down must be
  // accepted.
  if (heldAtEnd_) return;
  heldAtEnd_ = true;
  offer({InputEvent::Type::Down, screen});
}

void Input::pointerUp(Vec2 screen) {
  notify(InputEvent::Type::Up, screen);
  if (!heldAtEnd_) return;
  heldAtEnd_ = false;
  offer({InputEvent::Type::Up, screen});
}

}  // namespace kc
