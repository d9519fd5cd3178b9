#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>

#include "platform/physics/collider_body.h"
#include "platform/physics/colliders.h"
#include "platform/physics/contact_delivery.h"
#include "platform/physics/touch_set.h"
#include "platform/scene/scene_object.h"

namespace kc {

namespace {

// Half the side of the box searched around a pointer; TestPoint decides.
constexpr float kPointSlack = 1e-4f;

ColliderBody* recordOf(b2Fixture* f) {
  // Box2D keeps user data as an integer; this is where we put the record.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<ColliderBody*>(f->GetUserData().pointer);
}

bool switchedOn(const ColliderBody& b) {
  const Collider* c = b.alive.get();
  return c && c->isOn() && !c->object().destroyed();
}

void deliverEnds(const std::vector<ContactEvent>& ends) {
  auto always = [] { return true; };
  for (const ContactEvent& e : ends) {
    if (e.toA) deliverContact(ContactPhase::End, e.a, e.b, always);
    if (e.toB) deliverContact(ContactPhase::End, e.b, e.a, always);
  }
}

ContactEvent eventOf(ContactPhase phase, const Touch& t) {
  ContactEvent e{phase, t.a->alive, t.b->alive, t.a->key, t.b->key};
  if (phase == ContactPhase::End) {
    e.toA = t.toldA;
    e.toB = t.toldB;
  }
  return e;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      touches_(std::make_unique<TouchSet>()) {
  // Still bodies may sleep: Box2D then skips them in its solver, which is most
  // of a step's cost with many colliders. A contact between two sleeping
  // bodies keeps its last state, which is right since neither moved; a body
  // we move or reshape is woken (asleep it would report no new contact).
  world_->SetAllowSleeping(true);
  world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : bodies_)
    if (Collider* c = b->alive.get()) c->body = nullptr;
}

std::size_t PhysicsWorld::contactCount() const { return touches_->size(); }

void PhysicsWorld::attach(Collider& c) {
  if (c.body) return;
  auto rec = std::make_unique<ColliderBody>();
  rec->collider = &c;
  rec->alive = &c;
  rec->key = ++nextKey_;

  // Box2D only makes contacts when one body of the pair is dynamic; with no
  // gravity and nothing but sensors, a dynamic body stays where it is put.
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.gravityScale = 0.0f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(rec.get());
  rec->body = world_->CreateBody(&def);
  place(*rec, true);

  c.body = rec.get();
  bodies_.push_back(std::move(rec));
}

void PhysicsWorld::detach(Collider& c) {
  if (!c.body) return;
  remove(*static_cast<ColliderBody*>(c.body));
}

void PhysicsWorld::forget(const SceneObject& o) {
  std::vector<unsigned long long> keys;
  for (auto& b : bodies_) {
    const Collider* c = b->alive.get();
    if (!c || &c->object() == &o) keys.push_back(b->key);
  }
  // Removing delivers ends, whose handlers may remove other bodies.
  for (unsigned long long k : keys)
    if (ColliderBody* b = findByKey(k)) remove(*b);
}

ColliderBody* PhysicsWorld::findByKey(unsigned long long key) const {
  for (auto& b : bodies_)
    if (b->key == key) return b.get();
  return nullptr;
}

void PhysicsWorld::remove(ColliderBody& b) {
  std::vector<ContactEvent> ends;
  for (const Touch& t : touches_->removeAllOf(b)) ends.push_back(eventOf(ContactPhase::End, t));

  world_->DestroyBody(b.body);
  if (Collider* c = b.alive.get(); c && c->body == &b) c->body = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [&](const std::unique_ptr<ColliderBody>& p) { return p.get() == &b; });
  bodies_.erase(it);

  // Last, so that handlers see the collider already gone.
  deliverEnds(ends);
}

void PhysicsWorld::rebuildFixture(ColliderBody& b) const {
  if (b.fixture) {
    b.body->DestroyFixture(b.fixture);
    b.fixture = nullptr;
  }
  const PlacedShape& s = b.placed.shape;
  if (s.empty()) return;

  b2FixtureDef def;
  def.isSensor = true;
  def.density = 0.0f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
  if (s.kind == ColliderShape::Kind::Box) {
    b2PolygonShape box;
    box.SetAsBox(s.halfSize.x, s.halfSize.y, b2Vec2(s.center.x, s.center.y), 0.0f);
    // Box2D pads polygons with a skin for stacking; sensors only test
    // overlap, and without the skin that test is exact.
    box.m_radius = 0.0f;
    def.shape = &box;
    b.fixture = b.body->CreateFixture(&def);
  } else {
    b2CircleShape circle;
    circle.m_p.Set(s.center.x, s.center.y);
    circle.m_radius = s.radius;
    def.shape = &circle;
    b.fixture = b.body->CreateFixture(&def);
  }
}

void PhysicsWorld::place(ColliderBody& b, bool force) const {
  ColliderPlacement now = placementOf(*b.collider);
  // The fixture carries the scaled outline, so a change of scale rebuilds it.
  if (force || !(now.shape == b.placed.shape)) {
    b.placed.shape = now.shape;
    rebuildFixture(b);
    b.body->SetAwake(true);
  }
  // Comparing rotations spares the angle's trigonometry for still objects.
  if (force || now.position != b.placed.position || !(now.rotation == b.placed.rotation)) {
    b.body->SetTransform(b2Vec2(now.position.x, now.position.y), turnAboutZ(now.rotation));
    b.placed.position = now.position;
    b.placed.rotation = now.rotation;
    b.body->SetAwake(true);
  }
}

void PhysicsWorld::syncPlacements() const {
  for (auto& b : bodies_)
    if (switchedOn(*b)) place(*b, false);
}

void PhysicsWorld::dropSwitchedOff() {
  // Normally the switch-off hooks have done this already; this catches a
  // collider whose object was destroyed or hidden without them yet.
  std::vector<unsigned long long> keys;
  for (auto& b : bodies_)
    if (!switchedOn(*b)) keys.push_back(b->key);
  for (unsigned long long k : keys)
    if (ColliderBody* b = findByKey(k)) remove(*b);
}

void PhysicsWorld::overlapsNow(std::vector<Touch>& out) const {
  out.clear();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    ColliderBody* a = recordOf(c->GetFixtureA());
    ColliderBody* b = recordOf(c->GetFixtureB());
    if (!a->alive.get() || !b->alive.get()) continue;
    if (&a->collider->object() == &b->collider->object()) continue;
    out.push_back(TouchSet::ordered(a, b));
  }
}

void PhysicsWorld::fixedStep(float dt) {
  dropSwitchedOff();
  syncPlacements();
  world_->Step(dt, 1, 1);

  // Capture everything before the first handler runs.
  overlapsNow(overlaps_);
  const TouchChanges& changes = touches_->update(overlaps_);
  std::vector<ContactEvent>& ongoing = ongoing_;
  std::vector<ContactEvent>& ends = ends_;
  ongoing.clear();
  ends.clear();
  for (const Touch& t : changes.begun) ongoing.push_back(eventOf(ContactPhase::Begin, t));
  for (const Touch& t : changes.stayed) ongoing.push_back(eventOf(ContactPhase::Stay, t));
  for (const Touch& t : changes.ended) ends.push_back(eventOf(ContactPhase::End, t));

  for (const ContactEvent& e : ongoing) {
    // A begin or stay is void once a handler has ended the contact (switched
    // a collider off); that switch-off delivered the end itself.
    auto valid = [&] { return touches_->find(e.keyA, e.keyB) != nullptr; };
    if (Touch* t = touches_->find(e.keyA, e.keyB)) {
      if (e.phase == ContactPhase::Begin) t->toldA = true;
      deliverContact(e.phase, e.a, e.b, valid);
    }
    if (Touch* t = touches_->find(e.keyA, e.keyB)) {
      if (e.phase == ContactPhase::Begin) t->toldB = true;
      deliverContact(e.phase, e.b, e.a, valid);
    }
  }
  deliverEnds(ends);
}

SceneObject* PhysicsWorld::hitTest(Vec3 world) const {
  // A press may come before the first fixed step after something moved or
  // appeared, so the bodies catch up with their objects first.
  syncPlacements();

  struct Query : b2QueryCallback {
    b2Vec2 point;
    std::vector<ColliderBody*> hits;
    bool ReportFixture(b2Fixture* f) override {
      if (f->TestPoint(point)) hits.push_back(recordOf(f));
      return true;
    }
  } query;
  query.point.Set(world.x, world.y);
  b2AABB box;
  box.lowerBound.Set(world.x - kPointSlack, world.y - kPointSlack);
  box.upperBound.Set(world.x + kPointSlack, world.y + kPointSlack);
  world_->QueryAABB(&query, box);

  const Collider* best = nullptr;
  for (ColliderBody* b : query.hits) {
    if (!switchedOn(*b)) continue;
    if (!best ||
        (inFront_ ? inFront_(*b->collider, *best) : b->collider->serial() > best->serial()))
      best = b->collider;
  }
  return best ? &best->object() : nullptr;
}

}  // namespace kc
