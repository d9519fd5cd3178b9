#pragma once
// The tween facility: animates one property of one scene object per request.
//
// A request is checked and queued at once (a move-from also places its object
// at once); the tween begins on a later frame, after its delay, and reads its
// start value then. Every frame each running tween sets its property to the
// curve's value at elapsed game time / duration; at the end of a pass it sets
// the exact end value and sends its completion handler. Only one tween per
// kind runs on an object: a different one that begins replaces it, a repeat of
// it is dropped.
//
// Tweens live in one dense array walked once per frame. Each object's tweens
// are also linked in a chain of their own, so stopping, pausing or counting
// one object's tweens, and the one-per-kind rule when a tween begins, cost
// what that object has; a tween that goes leaves a hole that a later frame's
// walk closes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tween/tween_parent_frames.h"
#include "platform/tween/tween_record.h"
#include "platform/tween/tween_request.h"

namespace kc {
class SceneGraph;
class SceneObject;
struct CallArg;

class TweenSystem {
 public:
  explicit TweenSystem(SceneGraph& scene);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Validates and queues the request; it begins on a later frame after its delay.
  // A move-from places the object at its start point at once.
  void request(const TweenRequest& r);
  void stop(SceneObject& o);                // every tween of o, no handlers
  void pause(SceneObject& o);               // every tween of o freezes
  void resume(SceneObject& o);              // paused tweens of o go on
  int countOn(const SceneObject& o) const;  // tweens of o: queued, waiting, running or paused
  std::size_t running() const;              // every tween held, as countOn counts them

  void update(float gameDelta);
  void forget(const SceneObject& o);  // the object is being destroyed

  // Room for this many tweens without growing (benchmarks, big scenes).
  void reserve(std::size_t n);

 private:
  using TweenState = tween_detail::TweenState;
  using TweenExtra = tween_detail::TweenExtra;
  using Handler = tween_detail::Handler;

  void step(std::size_t i, float dt);
  void beginPass(std::size_t i);
  bool beginFirstPass(std::size_t i);  // false: dropped as a repeat of the running one
  void advance(std::size_t i, float dt);
  void endPass(std::size_t i);
  void send(const Handler& h, SceneObject* target, const CallArg& arg);
  bool sameRequest(std::size_t a, std::size_t b) const;
  template <class Fn>
  void forEachOn(const SceneObject& o, Fn fn) const;  // o's tweens in tweens_
  void kill(std::size_t i);
  void link(std::size_t i);
  void unlink(std::size_t i);
  void compact();
  void mergeIncoming();
  void flushForgotten();
  // The begun tween of this kind group on i's object other than i, or kNoTween.
  std::uint32_t slotHolder(std::size_t i, int group) const;

  SceneGraph& scene_;
  std::vector<TweenState> tweens_;  // request order
  std::vector<TweenExtra> extras_;  // parallel to tweens_
  // Requests made while update() walks the array join it after the walk.
  std::vector<TweenState> incoming_;
  std::vector<TweenExtra> incomingExtras_;
  // Object -> the first and last of its tweens in tweens_, linked through the extras.
  tween_detail::ObjectChains chains_;
  tween_detail::ParentFrames parentFrames_;
  // Objects destroyed since the last look: their tweens go and handlers sent to
  // them are skipped. Cleared before any request, so a reused address is never mixed up.
  std::vector<const SceneObject*> forgotten_;
  std::size_t deadCount_ = 0;
  std::uint32_t frameTag_ = 0;
  bool updating_ = false;
};
}  // namespace kc
