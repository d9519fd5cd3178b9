#include "platform/scene/scene_graph.h"

#include <algorithm>

#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/scene_loader.h"

namespace kc {

SceneGraph::SceneGraph(Assets& assets, Log& log, Options options)
    : assets_(assets),
      log_(log),
      options_(options),
      routines_(std::make_unique<RoutineScheduler>(log)) {}

// No hooks run here: whoever composed the scene tears it down with clearAll()
// while the subsystems its components call still exist; what is left is freed.
SceneGraph::~SceneGraph() = default;

void SceneGraph::clearAll() {
  inFrame_ = false;
  std::vector<SceneObject*> all(roots_.begin(), roots_.end());
  for (auto* o : all) o->destroyed_ = false;
  for (auto* o : all) objectDestroyRequested(*o);
  endOfFrame();
  zombies_.clear();
  live_.clear();
  frameHooks_.clear();
  fixedHooks_.clear();
}

// ---- objects -------------------------------------------------------------

SceneObject* SceneGraph::createObject(const std::string& name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, name);
  SceneObject* o = owned.get();
  owned_.emplace(o, std::move(owned));
  o->lastActive_ = parent ? parent->lastActive_ : !loading_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else if (loading_) {
    // Staged objects join the roots when the load commits.
  } else {
    roots_.push_back(o);
  }
  return o;
}

void SceneGraph::adoptRoot(SceneObject* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void SceneGraph::dropRoot(SceneObject* o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

namespace {
SceneObject* findIn(const std::vector<SceneObject*>& list, const std::string& name,
                    bool activeOnly) {
  for (auto* o : list) {
    if (o->destroyed()) continue;
    if (o->name() == name && (!activeOnly || o->activeInHierarchy())) return o;
    if (auto* f = findIn(o->children(), name, activeOnly)) return f;
  }
  return nullptr;
}
void visit(const std::vector<SceneObject*>& list, const std::function<void(SceneObject&)>& fn) {
  for (auto* o : list) {
    fn(*o);
    visit(o->children(), fn);
  }
}
}  // namespace

SceneObject* SceneGraph::find(const std::string& name) const { return findIn(roots_, name, true); }
SceneObject* SceneGraph::findAny(const std::string& name) const {
  return findIn(roots_, name, false);
}

SceneObject* SceneGraph::findPath(const std::string& path) const {
  std::size_t start = 0;
  const std::vector<SceneObject*>* level = &roots_;
  SceneObject* found = nullptr;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    found = nullptr;
    for (auto* o : *level)
      if (!o->destroyed() && o->name() == part) {
        found = o;
        break;
      }
    if (!found) return nullptr;
    level = &found->children();
    start = end + 1;
  }
  return found;
}

void SceneGraph::forEachObject(const std::function<void(SceneObject&)>& fn) const {
  visit(roots_, fn);
}

std::size_t SceneGraph::objectCount() const { return owned_.size(); }

int SceneGraph::callByName(SceneObject& target, const std::string& name, const CallArg& arg) {
  if (target.destroyed()) return 0;
  BusyScope busy(*this);  // an operation that destroys or opens a scene waits for us
  int n = 0;
  // By index: an operation may add components to the object.
  const std::size_t count = target.components().size();
  for (std::size_t i = 0; i < count && i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    if (!c->type_) registry_.stamp(*c);
    const OpInfo* op = c->type_ ? c->type_->op(name) : nullptr;
    if (!op) continue;
    op->call(*c, arg);
    ++n;
  }
  return n;
}

// ---- component lifecycle ----------------------------------------------------

void SceneGraph::componentAttached(Component& c) {
  registry_.stamp(c);
  c.serial_ = ++attached_;
  live_.add(c);
  frameHooks_.add(c);
  fixedHooks_.add(c);
  if (!loading_ && c.object_->lastActive_) componentSwitched(c, true);
}

void SceneGraph::componentSwitched(Component& c, bool objectActive) {
  SceneObject& o = *c.object_;
  if (objectActive && !c.created_ && !o.destroyed_) {
    c.created_ = true;
    c.onCreated();
  }
  bool shouldBeOn = objectActive && c.enabled_ && !o.destroyed_ && c.created_;
  if (shouldBeOn == c.on_) return;
  c.on_ = shouldBeOn;
  if (shouldBeOn) {
    c.onEnabled();
    if (!c.started_ && !c.queuedStart_) {
      c.queuedStart_ = true;
      startQueue_.push_back(&c);
    }
  } else {
    c.onDisabled();
    // Routines end when their object is no longer active in the hierarchy.
    if (!objectActive || o.destroyed_) routines_->stopAll(c);
  }
}

void SceneGraph::objectDestroyRequested(SceneObject& o) {
  if (o.destroyed_) return;
  std::vector<SceneObject*> stack{&o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->destroyed_ = true;
    for (auto* ch : x->children_) stack.push_back(ch);
  }
  doomed_.push_back(&o);
  if (!inFrame_ && busy_ == 0) endOfFrame();
}

void SceneGraph::destroyNow(SceneObject* o) {
  if (o->zombie_) {  // destroyed before and re-parented since: only leave the tree again
    o->unlinkFromParent();
    return;
  }
  // Children first, so hooks of a child still see its parent.
  std::vector<SceneObject*> kids = o->children_;
  for (auto* k : kids) destroyNow(k);
  for (auto& c : o->components_) {
    if (c->on_) {
      c->on_ = false;
      c->onDisabled();
    }
    routines_->stopAll(*c);
    if (c->created_) c->onDestroyed();
  }
  if (forget_) forget_(*o);
  o->unlinkFromParent();
  for (auto& c : o->components_) {
    Component* raw = c.get();
    dropFromLists(*raw);
    if (raw->queuedStart_)
      startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), raw),
                        startQueue_.end());
  }
  // The memory stays until the scene closes: a reference a scene file made to
  // this object (say, into a second copy of a persistent service that removed
  // itself) then finds an inert, switched-off object instead of freed memory.
  for (auto& c : o->components_) c->life_.reset();  // weak references read as gone
  o->zombie_ = true;
  auto it = owned_.find(o);
  if (it != owned_.end()) {
    zombies_.push_back(std::move(it->second));
    owned_.erase(it);
  }
}

// Components leave the lists as holes, closed once per frame, so tearing down
// a big scene costs linear time.
void SceneGraph::dropFromLists(Component& c) {
  live_.drop(c);
  frameHooks_.drop(c);
  fixedHooks_.drop(c);
}

void SceneGraph::compactLists() {
  live_.compact();
  frameHooks_.compact();
  fixedHooks_.compact();
}

std::size_t SceneGraph::componentCount() const {
  return static_cast<std::size_t>(
      std::count_if(live_.begin(), live_.end(), [](const Component* c) { return c != nullptr; }));
}

// Runs at the end of a frame, or right away for requests made outside a frame
// and outside any call that holds them back (tests, start-up). Hooks it calls
// may destroy more objects or ask for another scene: those are handled in the
// same pass.
void SceneGraph::endOfFrame() {
  if (flushing_) return;
  flushing_ = true;
  ++busy_;
  for (;;) {
    while (!doomed_.empty()) {
      std::vector<SceneObject*> batch;
      batch.swap(doomed_);
      for (auto* o : batch) destroyNow(o);
    }
    if (!hasPendingScene_) break;
    hasPendingScene_ = false;
    std::string name = pendingScene_;
    try {
      loadSceneNow(name);
    } catch (const ContentError& e) {
      log_.error(std::string("cannot open scene \"") + name + "\": " + e.what());
    }
  }
  --busy_;
  compactLists();
  flushing_ = false;
}

void SceneGraph::leaveBusy() {
  if (--busy_ == 0 && !inFrame_) endOfFrame();
}

// ---- scenes -------------------------------------------------------------------

void SceneGraph::openScene(const std::string& name) {
  pendingScene_ = name;
  hasPendingScene_ = true;
  if (!inFrame_ && busy_ == 0) endOfFrame();
}

bool SceneGraph::sceneExists(const std::string& name) const {
  if (!SceneLoader::isValidSceneName(name)) return false;
  return assets_.resolve("scenes", name + ".json").ok();
}

void SceneGraph::clearScene() {
  std::vector<SceneObject*> old;
  for (auto* o : roots_)
    if (!o->persistent_) old.push_back(o);
  for (auto* o : old) objectDestroyRequested(*o);
  bool was = inFrame_;
  inFrame_ = true;  // batch them
  std::vector<SceneObject*> batch;
  batch.swap(doomed_);
  for (auto* o : batch) destroyNow(o);
  inFrame_ = was;
  zombies_.clear();  // nothing of the old scene can refer to them any more
}

SceneGraph::SceneFile SceneGraph::readSceneFile(const std::string& name) const {
  if (!SceneLoader::isValidSceneName(name))
    throw ContentError("scene name \"" + name + "\" is not a valid scene name");
  auto file = assets_.resolve("scenes", name + ".json");
  if (!file.ok()) throw ContentError("scene \"" + name + "\": " + file.error);
  std::string why;
  auto text = assets_.readText(file.path, &why);
  if (!text) throw ContentError(file.path + ": " + why);
  return {file.path, std::move(*text)};
}

void SceneGraph::loadSceneNow(const std::string& name) {
  const SceneFile file = readSceneFile(name);
  loadScene(file.text, file.path, name);
}

bool SceneGraph::readAhead(const std::string& name) {
  if (loading_) return false;
  try {
    const SceneFile file = readSceneFile(name);
    discardStaged(buildStaged(file.text, file.path));
  } catch (const ContentError&) {
    return false;  // the loader let its objects go
  }
  return true;
}

void SceneGraph::loadSceneFromText(const std::string& json, const std::string& sceneName) {
  loadScene(json, "<" + sceneName + ">", sceneName);
}

std::vector<SceneObject*> SceneGraph::buildStaged(const std::string& json,
                                                  const std::string& fileName) {
  loading_ = true;
  try {
    SceneLoader loader(*this, fileName);
    std::vector<SceneObject*> staged = loader.load(json);
    loading_ = false;
    return staged;
  } catch (...) {
    loading_ = false;
    throw;
  }
}

void SceneGraph::loadScene(const std::string& json, const std::string& fileName,
                           const std::string& sceneName) {
  // Build the new scene staged (no hooks), so a failure leaves everything as it was.
  std::vector<SceneObject*> staged = buildStaged(json, fileName);
  clearScene();
  sceneName_ = sceneName;
  for (auto* o : staged) roots_.push_back(o);
  // Activate in tree order: every component gets onCreated / onEnabled now,
  // onStarted before the next frame's per-frame calls. Objects destroyed by
  // those hooks (a second copy of a persistent service) go once all are on.
  BusyScope busy(*this);
  for (auto* o : staged) {
    o->lastActive_ = false;
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
      SceneObject* x = stack.back();
      stack.pop_back();
      x->lastActive_ = false;
      for (auto* c : x->children_) stack.push_back(c);
    }
    o->refreshActivation(true);
  }
}

void SceneGraph::discardStaged(const std::vector<SceneObject*>& staged) {
  // Staged objects never got hooks: free them quietly.
  std::vector<SceneObject*> all;
  for (auto* r : staged) {
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
      SceneObject* x = stack.back();
      stack.pop_back();
      all.push_back(x);
      for (auto* c : x->children_) stack.push_back(c);
    }
  }
  for (auto* x : all) {
    for (auto& c : x->components_) dropFromLists(*c);
  }
  for (auto* x : all) owned_.erase(x);
  compactLists();
}

// ---- the frame -----------------------------------------------------------------

void SceneGraph::beginFrame() { inFrame_ = true; }

void SceneGraph::runStarts() {
  // Components switched on during a start get theirs in the same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    c->queuedStart_ = false;
    if (c->started_ || !c->on_) {
      if (!c->started_) c->queuedStart_ = false;
      continue;
    }
    c->started_ = true;
    c->onStarted();
  }
  // Keep the ones that were off (they start when next switched on).
  startQueue_.clear();
}

// By index: a hook may attach components (they join at the end, and are not
// started yet) or destroy some (they stay until the end of the frame).
void SceneGraph::runFixedStep() {
  for (std::size_t i = 0; i < fixedHooks_.size(); ++i) {
    Component* c = fixedHooks_[i];
    if (!c) continue;
    ++hookVisits_;
    if (!c->on_ || !c->started_) continue;
    c->onFixedStep();
    if (c->noFixedStepHook_) fixedHooks_.drop(*c);
  }
}

void SceneGraph::runFrameHooks() {
  for (std::size_t i = 0; i < frameHooks_.size(); ++i) {
    Component* c = frameHooks_[i];
    if (!c) continue;
    ++hookVisits_;
    if (!c->on_ || !c->started_) continue;
    c->onFrame();
    if (c->noFrameHook_) frameHooks_.drop(*c);
  }
}

void SceneGraph::endFrame() {
  inFrame_ = false;
  endOfFrame();
}

}  // namespace kc
