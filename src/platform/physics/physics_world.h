#pragma once
// Colliders and trigger contacts, on Box2D.
//
// Every switched-on collider has a body; switching it off (own flag, inactive
// object, destruction) removes the body. Each fixed step, after every
// component's onFixedStep:
//   1. colliders follow their objects' world placement,
//   2. the world steps,
//   3. contacts are delivered: all begins, then all stays, then all ends.
//
// Contact rules (each pair of overlapping colliders on different objects is
// one contact; every event goes to every switched-on component of BOTH
// objects, with the other object):
//   - begin: on the first fixed step on which the two overlap. That step
//     delivers begin ONLY, not stay.
//   - stay: once on every later fixed step while they still overlap. So a
//     contact overlapping for N steps gets one begin and N-1 stays.
//   - end: on the first fixed step on which they no longer overlap; or at
//     once, when one of the colliders is switched off, its object becomes
//     inactive or is destroyed. Switching it on again begins a new contact.
// Outlines that only touch count as overlapping. An end only reaches a side
// that heard the begin (a handler may switch a collider off between the two
// sides' begins).
//
// Handlers run after the world step (Box2D is locked during it) and may switch
// colliders, move, re-parent or destroy objects: events are captured first and
// each is checked before delivery, so a contact ended by one handler reaches
// no one after it.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/vec.h"

class b2World;

namespace kc {
class SceneObject;
class Collider;
struct ColliderBody;
class TouchSet;
struct Touch;
struct ContactEvent;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Colliders follow their objects, the world steps, contacts are delivered.
  void fixedStep(float dt);
  // The frontmost switched-on collider under a world point, or nullptr, by the
  // pick order (without one: the one created later). Bodies first catch up
  // with objects moved since the last fixed step.
  SceneObject* hitTest(Vec3 world) const;
  // True when `a` is in front of `b`. What "in front" means is the pointer
  // routing's to say (it goes by what the player sees), not the physics'.
  using PickOrder = bool (*)(const Collider& a, const Collider& b);
  void setPickOrder(PickOrder inFront) { inFront_ = inFront; }
  // The object is being destroyed: its colliders' contacts end and their
  // bodies go.
  void forget(const SceneObject& o);

  // Called by Collider's switch-on / switch-off hooks.
  void attach(Collider& c);
  void detach(Collider& c);

  // For tests and measurements.
  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t contactCount() const;

 private:
  PickOrder inFront_ = nullptr;
  void place(ColliderBody& b, bool force) const;
  void rebuildFixture(ColliderBody& b) const;
  void syncPlacements() const;
  void dropSwitchedOff();
  void remove(ColliderBody& b);
  ColliderBody* findByKey(unsigned long long key) const;
  void overlapsNow(std::vector<Touch>& out) const;

  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<ColliderBody>> bodies_;  // in switch-on order
  std::unique_ptr<TouchSet> touches_;
  unsigned long long nextKey_ = 0;
  // Each step's working lists, kept so that a steady scene steps without allocating.
  std::vector<Touch> overlaps_;
  std::vector<ContactEvent> ongoing_, ends_;
};
}  // namespace kc
