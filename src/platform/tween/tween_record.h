#pragma once
// What the tween facility keeps for one tween. The per-frame part (TweenState)
// is kept apart from the handlers, the punch frame and the fields only the
// one-per-kind comparison reads (TweenExtra), so a frame walks a dense array.

#include <cstdint>
#include <string>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/tween/object_chains.h"
#include "platform/tween/tween_request.h"

namespace kc {

class SceneObject;

namespace tween_detail {

enum class Phase : std::uint8_t {
  Requested,  // handed over in frame `requestFrame`; arrives on a later frame
  Waiting,    // waiting out its delay before a pass
  Running,    // in a pass
};

// One cache line: everything a frame reads for a running tween.
struct TweenState {
  SceneObject* target = nullptr;
  // Start value, read when the tween begins (value: x), and end value (move
  // from: where the object was at request time). A world move keeps them in
  // its parent's space as of `frameStamp` (the world ends are in TweenExtra).
  Vec3 from{};
  Vec3 to{};
  // Waiting: game time still to wait before the next pass. Running: game time into the pass.
  double clock = 0;
  float duration = 1;
  float rate = 1;  // 1 / duration, so a frame multiplies instead of dividing
  float delay = 0;
  std::uint16_t requestFrame = 0;  // low bits of the frame count: only compared for equality
  TweenKind kind : 8 = TweenKind::MoveTo;
  EaseType ease : 8 = EaseType::easeOutExpo;
  LoopType loop : 8 = LoopType::none;
  Phase phase : 8 = Phase::Requested;
  bool local : 1 = false;
  bool paused : 1 = false;
  bool dead : 1 = false;         // removed; the slot is reclaimed at the next compaction
  bool backward : 1 = false;     // ping-pong pass running from end to start
  bool begun : 1 = false;        // the first pass has begun (start read, kind rule applied)
  bool slotted : 1 = false;      // the one of its kind running on its object
  std::uint32_t frameStamp = 0;  // world move: the parent frame `from` and `to` are in (0: none)
};
static_assert(sizeof(TweenState) <= 64);

// A position punch moves by the change of its offset along the axes it began with.
struct PunchFrame {
  Vec3 lastOffset{};
  Quat axes{};
};

struct Handler {
  bool given = false;
  bool receiverGiven = false;
  bool receiverGone = false;  // the receiving object was destroyed: never call it
  bool hasParam = false;
  float param = 0;
  SceneObject* receiver = nullptr;  // null: the tween's target
  std::string name;
};

struct TweenExtra {
  Vec3 requestedEnd{};  // the request's end as given, for the one-per-kind comparison
  // A world move's ends in the world, from which its parent-space ends are made.
  Vec3 worldFrom{};
  Vec3 worldTo{};
  PunchFrame punch;
  // The tweens of the same object before and after this one in the array.
  std::uint32_t previousOnObject = kNoTween;
  std::uint32_t nextOnObject = kNoTween;
  Handler onComplete;
  Handler onUpdate;
};

// Tweens of one group replace each other on an object; -1: no group (value tweens).
inline int kindGroup(TweenKind k) {
  switch (k) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
      return 0;
    case TweenKind::ScaleTo:
      return 1;
    case TweenKind::RotateTo:
      return 2;
    case TweenKind::PunchPosition:
      return 3;
    case TweenKind::PunchScale:
      return 4;
    case TweenKind::Value:
      return -1;
  }
  return -1;
}

}  // namespace tween_detail
}  // namespace kc
