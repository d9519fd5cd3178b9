/*
 * Runs tweens from request to removal, one step per update() call. Records live in two parallel
 * arrays, tweens_ and extras_, joined by index, and the live ones of each object are also linked
 * in a chain. A record goes from Requested through Waiting to Running, and a looping one returns
 * to Waiting after each pass. Handlers may call back in during the walk, so no record changes
 * place then: new requests gather in incoming_, killed records stay where they are, marked dead,
 * and compact() and mergeIncoming() settle both afterwards.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <string>

#include "platform/app/log.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_motion.h"

namespace kc {

using tween_detail::Handler;
using tween_detail::kindGroup;
using tween_detail::kNoTween;
using tween_detail::Phase;

namespace {

// Game time is summed frame by frame; this much short of a mark still counts as there.
constexpr double kTimeSlack = 1e-6;

const char* kindName(TweenKind k) {
  switch (k) {
    case TweenKind::MoveTo:
      return "move to";
    case TweenKind::MoveFrom:
      return "move from";
    case TweenKind::ScaleTo:
      return "scale to";
    case TweenKind::RotateTo:
      return "rotate to";
    case TweenKind::Value:
      return "value";
    case TweenKind::PunchPosition:
      return "punch position";
    case TweenKind::PunchScale:
      return "punch scale";
  }
  return "tween";
}

// Why a request cannot run, or empty when it can.
std::string refusal(const TweenRequest::Fields& r) {
  if (!r.target) return std::string(kindName(r.kind)) + " request has no target object";
  auto handlerProblem = [](const std::optional<TweenHandler>& h, const char* which) {
    if (!h) return std::string();
    if (h->name.empty()) return std::string(which) + " handler has no name";
    if (h->receiverGiven && !h->receiver)
      return std::string(which) + " handler \"" + h->name + "\" has no receiving object";
    return std::string();
  };
  std::string why = handlerProblem(r.onComplete, "completion");
  if (why.empty()) why = handlerProblem(r.onUpdate, "update");
  if (why.empty() && r.kind == TweenKind::Value && !r.onUpdate)
    why = "value request needs an update handler";
  if (why.empty()) return why;
  return std::string(kindName(r.kind)) + " request on \"" + r.target->name() + "\": " + why;
}

Handler keep(const std::optional<TweenHandler>& h) {
  Handler k;
  if (!h) return k;
  k.given = true;
  k.name = h->name;
  k.receiver = h->receiver;
  k.receiverGiven = h->receiverGiven;
  k.hasParam = h->param.has_value();
  k.param = h->param.value_or(0.0f);
  return k;
}

bool sameHandler(const Handler& a, const Handler& b) {
  return a.given == b.given && a.name == b.name && a.receiver == b.receiver &&
         a.receiverGiven == b.receiverGiven && a.hasParam == b.hasParam && a.param == b.param;
}

EaseType curveOf(const TweenRequest::Fields& r) {
  if (r.kind == TweenKind::PunchPosition || r.kind == TweenKind::PunchScale) return EaseType::punch;
  if (r.ease) return *r.ease;
  return r.kind == TweenKind::Value ? EaseType::linear : EaseType::easeOutExpo;
}

// `sorted` must be in ascending order. Null is never found, since a handler's null receiver stands
// for the tween's target.
bool isIn(const std::vector<const SceneObject*>& sorted, const SceneObject* o) {
  return o && std::binary_search(sorted.begin(), sorted.end(), o);
}

}  // namespace

TweenSystem::TweenSystem(SceneGraph& scene) : scene_(scene) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::reserve(std::size_t n) {
  tweens_.reserve(n);
  extras_.reserve(n);
  chains_.reserve(n);
}

void TweenSystem::request(const TweenRequest& request) {
  // A new object may sit at an address still on the forgotten list; flushing later would kill the
  // tween added here.
  flushForgotten();
  const TweenRequest::Fields& r = request.fields();
  std::string why = refusal(r);
  if (!why.empty()) {
    scene_.log().error("tween refused: " + why);
    return;
  }
  SceneObject& o = *r.target;
  if (o.destroyed()) return;  // going at the end of this frame; nothing to animate

  TweenState t;
  t.target = &o;
  t.kind = r.kind;
  t.ease = curveOf(r);
  t.loop = r.loop;
  t.local = r.local;
  t.duration = r.duration;
  // Zero and negative durations get rate 0; advance() tests the duration itself and ends such a
  // pass on its first frame.
  t.rate = r.duration > 0 ? 1.0f / r.duration : 0.0f;
  t.delay = r.delay;
  // Sixteen bits are enough to tell neighbouring frames apart: frame 70000 is kept as 4464, and
  // the next one compares as 4465.
  t.requestFrame = static_cast<std::uint16_t>(scene_.clock().frames);
  t.to = r.end;
  if (r.kind == TweenKind::Value) {
    t.from = {r.fromValue, 0, 0};
    t.to = {r.toValue, 0, 0};
  } else if (r.kind == TweenKind::MoveFrom) {
    // The end is where the object stands now, so it must be read before the object is placed at
    // the start point.
    t.to = r.local ? o.localPosition() : o.position();
    if (r.local)
      o.setLocalPosition(r.end);
    else
      o.setPosition(r.end);
  }
  TweenExtra x;
  // Kept apart because `to` may change: a turn from 0 to 270 degrees has its `to` rewritten to -90
  // by readStart(), yet a repeat must still compare equal.
  x.requestedEnd = r.end;
  x.onComplete = keep(r.onComplete);
  x.onUpdate = keep(r.onUpdate);

  if (updating_) {
    incoming_.push_back(t);
    incomingExtras_.push_back(std::move(x));
  } else {
    tweens_.push_back(t);
    extras_.push_back(std::move(x));
    link(tweens_.size() - 1);
  }
}

// Visits the object's live tweens in array order. Those in incoming_ have no chain yet, so callers
// go through them separately.
template <class Fn>
void TweenSystem::forEachOn(const SceneObject& o, Fn fn) const {
  const tween_detail::Chain* c = chains_.find(&o);
  if (!c) return;
  for (std::uint32_t i = c->first; i != kNoTween;) {
    std::uint32_t next = extras_[i].nextOnObject;  // fn may unlink i
    fn(static_cast<std::size_t>(i));
    i = next;
  }
}

void TweenSystem::stop(SceneObject& o) {
  flushForgotten();
  forEachOn(o, [this](std::size_t i) { kill(i); });
  // Incoming records are marked without touching deadCount_, which counts only the holes in
  // tweens_; mergeIncoming() drops them.
  for (auto& t : incoming_)
    if (t.target == &o) t.dead = true;
}

// step() skips a paused tween entirely, so its delay and its pass stand still, but it still counts
// as the one of its kind on the object.
void TweenSystem::pause(SceneObject& o) {
  flushForgotten();
  forEachOn(o, [this](std::size_t i) { tweens_[i].paused = true; });
  for (auto& t : incoming_)
    if (t.target == &o) t.paused = true;
}

void TweenSystem::resume(SceneObject& o) {
  flushForgotten();
  forEachOn(o, [this](std::size_t i) { tweens_[i].paused = false; });
  for (auto& t : incoming_)
    if (t.target == &o) t.paused = false;
}

int TweenSystem::countOn(const SceneObject& o) const {
  // An address still waiting to be forgotten belongs to a destroyed object.
  if (std::find(forgotten_.begin(), forgotten_.end(), &o) != forgotten_.end()) return 0;
  int n = 0;
  forEachOn(o, [&n](std::size_t) { ++n; });  // a chain holds only tweens that have not gone
  for (auto& t : incoming_)
    if (t.target == &o && !t.dead) ++n;
  return n;
}

std::size_t TweenSystem::running() const {
  std::size_t n = tweens_.size() - deadCount_;
  for (auto& t : incoming_)
    if (!t.dead) ++n;
  return n;
}

void TweenSystem::forget(const SceneObject& o) {
  forgotten_.push_back(&o);
  // A handler that destroys and frees objects at once would leave dangling targets behind.
  if (updating_) flushForgotten();
}

// Objects listed here may already be freed, so their addresses are compared and never followed. A
// tween whose target is gone is killed; one that only loses a handler's receiver goes on without
// calling that handler.
void TweenSystem::flushForgotten() {
  if (forgotten_.empty()) return;
  std::sort(forgotten_.begin(), forgotten_.end());
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (isIn(forgotten_, tweens_[i].target)) kill(i);
    for (Handler* h : {&extras_[i].onComplete, &extras_[i].onUpdate})
      if (isIn(forgotten_, h->receiver)) h->receiverGone = true;
  }
  for (std::size_t i = 0; i < incoming_.size(); ++i) {
    if (isIn(forgotten_, incoming_[i].target)) incoming_[i].dead = true;
    for (Handler* h : {&incomingExtras_[i].onComplete, &incomingExtras_[i].onUpdate})
      if (isIn(forgotten_, h->receiver)) h->receiverGone = true;
  }
  forgotten_.clear();
}

void TweenSystem::update(float gameDelta) {
  flushForgotten();
  frameTag_ = static_cast<std::uint32_t>(scene_.clock().frames);
  updating_ = true;
  parentFrames_.forget();  // anything may have moved since the last walk
  // Requests made by handlers go to incoming_, so the array neither grows nor moves here.
  const std::size_t n = tweens_.size();
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < n; ++i) {
    // Targets are scattered over the heap: ask for the next ones early.
    if (i + kAhead < n) {
      // What a tween reads of its object lies past the object's first line.
      const char* ahead = reinterpret_cast<const char*>(tweens_[i + kAhead].target);
      // A prefetch is only a hint and does not fault, so a dead tween's freed target needs no
      // check here.
      __builtin_prefetch(ahead + 64);
      __builtin_prefetch(ahead + 128);
    }
    step(i, gameDelta);
  }
  updating_ = false;
  // Holes are closed once they are an eighth of the array: a walk skips a hole
  // for less than closing it costs.
  if (deadCount_ > 0 && deadCount_ * 8 >= tweens_.size()) compact();
  mergeIncoming();
}

void TweenSystem::step(std::size_t i, float dt) {
  TweenState& t = tweens_[i];
  // Dead is tested before the target is touched, because a dead tween's target may already be
  // freed.
  if (t.dead || t.paused) return;
  if (t.target->destroyed()) {
    kill(i);
    return;
  }
  switch (t.phase) {
    case Phase::Requested:
      if (t.requestFrame == static_cast<std::uint16_t>(frameTag_)) return;  // not in its own frame
      t.phase = Phase::Waiting;
      t.clock = t.delay;  // the delay counts from this frame on
      if (t.clock <= kTimeSlack) beginPass(i);
      return;
    case Phase::Waiting:
      t.clock -= dt;
      if (t.clock <= kTimeSlack) beginPass(i);
      return;
    case Phase::Running:
      advance(i, dt);
      return;
  }
}

void TweenSystem::beginPass(std::size_t i) {
  if (!tweens_[i].begun && !beginFirstPass(i)) return;
  TweenState& t = tweens_[i];
  t.phase = Phase::Running;
  t.clock = 0;
}

// Applies the one-per-kind rule when the delay is over, not at request time, so a running tween
// goes on until its successor really starts. Returns false when this tween was dropped as a
// repeat.
bool TweenSystem::beginFirstPass(std::size_t i) {
  TweenState& t = tweens_[i];
  int group = kindGroup(t.kind);
  if (group >= 0) {
    if (std::uint32_t other = slotHolder(i, group); other != kNoTween) {
      if (sameRequest(other, i)) {
        kill(i);  // a repeat of the running one: that one goes on
        return false;
      }
      kill(other);  // replaced, without its completion
    }
    t.slotted = true;
  }
  // Reads the property as the replaced tween left it, so the object does not jump.
  tween_detail::readStart(t, extras_[i]);
  t.begun = true;
  return true;
}

void TweenSystem::advance(std::size_t i, float dt) {
  TweenState& t = tweens_[i];
  t.clock += dt;
  // With a duration of 0.5 the rate is 2, so 0.25 seconds into the pass p is 0.5. Without a
  // positive duration p is 1 and the pass ends on its first advance.
  float p = t.duration > 0 ? static_cast<float>(t.clock) * t.rate : 1.0f;
  if (p >= 1.0f - static_cast<float>(kTimeSlack)) {
    endPass(i);
    return;
  }
  float value = tween_detail::applyAt(t, extras_[i], parentFrames_, p);
  if (t.kind == TweenKind::Value) send(extras_[i].onUpdate, t.target, CallArg::of(value));
}

void TweenSystem::endPass(std::size_t i) {
  float value = tween_detail::applyPassEnd(tweens_[i], extras_[i], parentFrames_);
  SceneObject* target = tweens_[i].target;
  // This reference stays valid through both sends: kill() leaves the record in place and handlers'
  // requests go to incoming_.
  const TweenExtra& x = extras_[i];
  if (tweens_[i].kind == TweenKind::Value) {
    send(x.onUpdate, target, CallArg::of(value));
    if (tweens_[i].dead) return;  // the handler stopped it
  }
  const bool looping = tweens_[i].loop != LoopType::none;
  if (!looping) kill(i);  // ended before its handler runs: the handler sees it gone
  send(x.onComplete, target, x.onComplete.hasParam ? CallArg::of(x.onComplete.param) : CallArg{});
  if (!looping) return;

  TweenState& t = tweens_[i];
  // Tested before jumpToStart() writes through the target: a forget() for that object during the
  // send has killed this tween.
  if (t.dead) return;  // stopped by its own handler
  if (t.loop == LoopType::loop)
    tween_detail::jumpToStart(t, extras_[i], parentFrames_);
  else
    t.backward = !t.backward;
  t.phase = Phase::Waiting;
  t.clock = t.delay;
  if (t.clock <= kTimeSlack) beginPass(i);
}

void TweenSystem::send(const Handler& h, SceneObject* target, const CallArg& arg) {
  // receiverGone must be tested before the receiver is followed, since that pointer may no longer
  // lead to an object.
  if (!h.given || h.receiverGone) return;
  SceneObject* receiver = h.receiver ? h.receiver : target;
  if (!receiver || receiver->destroyed()) return;
  scene_.callByName(*receiver, h.name, arg);
  parentFrames_.forget();  // the handler may have moved anything
}

bool TweenSystem::sameRequest(std::size_t a, std::size_t b) const {
  const TweenState& s = tweens_[a];
  const TweenState& t = tweens_[b];
  const TweenExtra& x = extras_[a];
  const TweenExtra& y = extras_[b];
  return s.kind == t.kind && x.requestedEnd == y.requestedEnd && s.duration == t.duration &&
         s.delay == t.delay && s.ease == t.ease && s.loop == t.loop && s.local == t.local &&
         sameHandler(x.onComplete, y.onComplete) && sameHandler(x.onUpdate, y.onUpdate);
}

// At most one can be found, because beginFirstPass() kills the holder before it marks a new one. A
// tween keeps its mark through pauses and loop delays.
std::uint32_t TweenSystem::slotHolder(std::size_t i, int group) const {
  std::uint32_t found = kNoTween;
  forEachOn(*tweens_[i].target, [&](std::size_t j) {
    const TweenState& other = tweens_[j];
    if (j != i && other.slotted && kindGroup(other.kind) == group)
      found = static_cast<std::uint32_t>(j);
  });
  return found;
}

void TweenSystem::kill(std::size_t i) {
  TweenState& t = tweens_[i];
  // A second run would count the hole twice, and with the links already cleared unlink() would
  // take this tween for the only one and erase the object's whole chain.
  if (t.dead) return;
  t.dead = true;
  t.slotted = false;
  ++deadCount_;
  unlink(i);
}

// Appends to the end of the object's chain. The index must be higher than those already linked, as
// it is right after a push, because compact() relies on chains in ascending order.
void TweenSystem::link(std::size_t i) {
  const auto at = static_cast<std::uint32_t>(i);
  tween_detail::Chain& c = chains_.get(tweens_[i].target);
  TweenExtra& x = extras_[i];
  x.previousOnObject = c.last;
  x.nextOnObject = kNoTween;
  if (c.last != kNoTween)
    extras_[c.last].nextOnObject = at;
  else
    c.first = at;
  c.last = at;
}

void TweenSystem::unlink(std::size_t i) {
  TweenExtra& x = extras_[i];
  const std::uint32_t before = x.previousOnObject;
  const std::uint32_t after = x.nextOnObject;
  if (before != kNoTween) extras_[before].nextOnObject = after;
  if (after != kNoTween) extras_[after].previousOnObject = before;
  // Only a tween at an end of the chain changes `first` or `last`. Removing 5 from the chain 2, 5,
  // 9 just joins 2 and 9; removing 2 makes 5 the first.
  if (before == kNoTween || after == kNoTween) {
    if (tween_detail::Chain* c = chains_.find(tweens_[i].target)) {
      if (before == kNoTween) c->first = after;
      if (after == kNoTween) c->last = before;
      if (c->first == kNoTween) chains_.erase(tweens_[i].target);
    }
  }
  x.previousOnObject = x.nextOnObject = kNoTween;
}

// Slides live records down over the holes, keeping their order, and points their chain neighbours
// at the new places. With 0 dead and 1 and 2 on one object, 1 moves to 0 and sets the previous
// link of 2 to 0; then 2 moves to 1 and sets the next link of 0 to 1.
void TweenSystem::compact() {
  if (deadCount_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i].dead) continue;
    if (out != i) {
      // The chain in front of this tween has moved already (it lies at lower
      // places); the one behind it has not.
      const auto to = static_cast<std::uint32_t>(out);
      TweenExtra& x = extras_[i];
      if (x.previousOnObject != kNoTween) extras_[x.previousOnObject].nextOnObject = to;
      if (x.nextOnObject != kNoTween) extras_[x.nextOnObject].previousOnObject = to;
      if (x.previousOnObject == kNoTween || x.nextOnObject == kNoTween) {
        tween_detail::Chain& c = *chains_.find(tweens_[i].target);
        if (x.previousOnObject == kNoTween) c.first = to;
        if (x.nextOnObject == kNoTween) c.last = to;
      }
      tweens_[out] = tweens_[i];
      extras_[out] = std::move(extras_[i]);
    }
    ++out;
  }
  tweens_.resize(out);
  extras_.resize(out);
  deadCount_ = 0;
}

// Keeps the order of the requests, so of two with the same kind, object and delay the later one
// begins second and replaces the first, unless it repeats it.
void TweenSystem::mergeIncoming() {
  for (std::size_t i = 0; i < incoming_.size(); ++i) {
    if (incoming_[i].dead) continue;
    tweens_.push_back(incoming_[i]);
    extras_.push_back(std::move(incomingExtras_[i]));
    link(tweens_.size() - 1);
  }
  incoming_.clear();
  incomingExtras_.clear();
}

}  // namespace kc
