/*
 * Keeps the scene tree's links, placement and active state. World placement is never stored: it is
 * worked out on demand by walking the parent chain, so moving a parent moves its subtree without
 * touching the children. Changes of activity run down the tree through refreshActivation, which
 * compares with lastActive_ so that components hear only of real changes. Top-level objects have
 * no parent and are listed by the scene graph instead, so linking and unlinking must go through it
 * for them.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/scene_graph.h"

namespace kc {

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

bool SceneObject::firstNoted(const std::string& what) {
  if (std::find(noted_.begin(), noted_.end(), what) != noted_.end()) return false;
  noted_.push_back(what);
  return true;
}

SceneObject::SceneObject(SceneGraph& scene, std::string name)
    : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  SceneGraph::BusyScope busy(*scene_);
  // Under an inactive parent only the flag changes: the result stays false and no component is
  // told.
  refreshActivation(parent_ ? parent_->activeInHierarchy() : true);
}

// Propagates a change of activeInHierarchy to the components of this subtree:
// parents before children, components in their order.
void SceneObject::refreshActivation(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now != lastActive_) {
    // Stored before the components are told, so a hook that refreshes this object again compares
    // with the new state.
    lastActive_ = now;
    // By index, with the size read each time: a component attached during a call may reallocate
    // the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      scene_->componentSwitched(c, now);
    }
  }
  // A copy: a hook may re-parent a child (a persistent service leaving its parent).
  std::vector<SceneObject*> kids = children_;
  for (SceneObject* k : kids)
    if (k->parent_ == this) k->refreshActivation(now);
}

Vec3 SceneObject::worldScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_) s = scaleEach(s, p->localScale_);
  return s;
}

Quat SceneObject::rotation() const {
  Quat q = localRot_;
  // Each parent goes on the left, so the child's own rotation applies first.
  for (const SceneObject* p = parent_; p; p = p->parent_) q = p->localRot_ * q;
  return q;
}

Vec3 SceneObject::toWorldPoint(Vec3 local) const {
  Vec3 p = local;
  for (const SceneObject* o = this; o; o = o->parent_)
    p = o->localPos_ + o->localRot_.rotate(scaleEach(p, o->localScale_));
  return p;
}

Vec3 SceneObject::toLocalPoint(Vec3 world) const {
  // Undo the chain from the top down: the parent's first. Recursion rather
  // than a list of the chain, since moving things every frame comes here.
  Vec3 p = parent_ ? parent_->toLocalPoint(world) : world;
  // The reverse of toWorldPoint: with position 10, scale 2 and no rotation, local 1 becomes world
  // 12, and here 12 - 10 = 2, then 2 / 2 = 1.
  p = localRot_.inverse().rotate(p - localPos_);
  Vec3 s = localScale_;
  // An axis scaled to zero cannot be undone, so it gives 0 rather than a division by zero.
  return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

Vec3 SceneObject::position() const {
  return parent_ ? parent_->toWorldPoint(localPos_) : localPos_;
}

void SceneObject::setPosition(Vec3 world) {
  localPos_ = parent_ ? parent_->toLocalPoint(world) : world;
}

void SceneObject::setRotation(Quat world) {
  localRot_ = parent_ ? parent_->rotation().inverse() * world : world;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a loop
  // Taken before unlinking, since all of these depend on the old parent chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = worldScale();
  bool wasActive = activeInHierarchy();
  unlinkFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    scene_->adoptRoot(this);
  }
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = newParent ? newParent->worldScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent of scale 2 gives a local 3; on an axis where the parent's is 0,
    // the old world value becomes the local one.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  if (activeInHierarchy() != wasActive) {
    SceneGraph::BusyScope busy(*scene_);
    refreshActivation(newParent ? newParent->activeInHierarchy() : true);
  }
}

void SceneObject::unlinkFromParent() {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  } else {
    scene_->dropRoot(this);
  }
  parent_ = nullptr;
}

SceneObject* SceneObject::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

int SceneObject::siblingIndex() const {
  const auto& v = parent_ ? parent_->children_ : scene_->roots();
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

SceneObject* SceneObject::findChild(const std::string& n) const {
  for (auto* c : children_)
    if (c->name_ == n) return c;
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before the scene hears of the component, so that it can already reach its object.
  raw->object_ = this;
  components_.push_back(std::move(c));
  SceneGraph::BusyScope busy(*scene_);
  scene_->componentAttached(*raw);
}

void SceneObject::destroy() {
  if (destroyed_) return;
  scene_->objectDestroyRequested(*this);
}

void SceneObject::keepAcrossScenes() {
  if (parent_) setParent(nullptr, true);
  persistent_ = true;
}

}  // namespace kc
