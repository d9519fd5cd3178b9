#include "platform/engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_catalog.h"
#include "platform/engine/pick_order.h"
#include "platform/engine/world_layer.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_asset.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/platform_components.h"
#include "platform/scene/scene_loader.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/turn_device.h"
#include "platform/ui/ui.h"

namespace kc {
namespace {

std::string defaultDataDir() {
  char* p = SDL_GetPrefPath("KidCare", "KidCare");
  if (!p) return ".";
  std::string s(p);
  SDL_free(p);
  if (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

GameConfig loadConfig(const Assets& assets, const Log& log) {
  std::string file = assets.root() + "/config.json";
  auto found = assets.resolve(".", "config.json");
  if (found.missing) {
    log.warning(file + ": not found; using built-in settings");
    return {};
  }
  if (!found.ok()) throw ContentError(file + ": " + found.error);
  std::string why;
  auto text = assets.readText(file, &why);
  if (!text) throw ContentError(file + ": " + why);
  return parseConfig(*text, file);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), log_(options_.log ? options_.log : &ownLog_) {
  assets_ = std::make_unique<Assets>(options_.contentDir);
  sprites_ = std::make_unique<SpriteCatalog>(*assets_);
  sounds_ = std::make_unique<SoundCatalog>(*assets_);
  GameConfig config = loadConfig(*assets_, *log_);
  unsigned seed = options_.seed ? options_.seed
                  : config.seed ? config.seed
                                : static_cast<unsigned>(std::time(nullptr));
  app_ = std::make_unique<AppServices>([this] { requestQuit(); }, std::move(config), seed, *log_);
  std::string dataDir = options_.dataDir;
  settings_ = std::make_unique<SettingsStore>(
      dataDir == ":memory:" ? std::string{}
                            : (dataDir.empty() ? defaultDataDir() : dataDir) + "/settings.json",
      *log_);
  routines_ = std::make_unique<RoutineScheduler>(*log_);
  tweens_ = std::make_unique<TweenSystem>(*this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  input_ = std::make_unique<Input>();
  ui_ = std::make_unique<Ui>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
  ads_ = std::make_unique<Advertising>(*this);
  world_ = std::make_unique<WorldLayer>(*this);
  layers_ = {world_.get(), ui_.get(), &world_->above(), ads_.get()};
  physics_->setPickOrder(&inFront);

  registerRenderComponents(registry_);
  registerUiComponents(registry_);
  registerPhysicsComponents(registry_);
  registerAudioComponents(registry_);
}

Engine::~Engine() {
  // Tear down the scene first, with every hook, while the services still exist.
  inFrame_ = false;
  std::vector<SceneObject*> all(roots_.begin(), roots_.end());
  for (auto* o : all) o->destroyed_ = false;
  for (auto* o : all) objectDestroyRequested(*o);
  endOfFrame();
  zombies_.clear();
  live_.clear();
}

// ---- objects -------------------------------------------------------------

SceneObject* Engine::createObject(const std::string& name, SceneObject* parent) {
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

void Engine::adoptRoot(SceneObject* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Engine::dropRoot(SceneObject* o) {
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

SceneObject* Engine::find(const std::string& name) const { return findIn(roots_, name, true); }
SceneObject* Engine::findAny(const std::string& name) const { return findIn(roots_, name, false); }

SceneObject* Engine::findPath(const std::string& path) const {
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

void Engine::forEachObject(const std::function<void(SceneObject&)>& fn) const { visit(roots_, fn); }

std::size_t Engine::objectCount() const { return owned_.size(); }

int Engine::callByName(SceneObject& target, const std::string& name, const CallArg& arg) {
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

void Engine::componentAttached(Component& c) {
  registry_.stamp(c);
  c.serial_ = ++attached_;
  c.liveIndex_ = live_.size();
  live_.push_back(&c);
  if (!loading_ && c.object_->lastActive_) componentSwitched(c, true);
}

void Engine::componentSwitched(Component& c, bool objectActive) {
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

void Engine::objectDestroyRequested(SceneObject& o) {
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

void Engine::destroyNow(SceneObject* o) {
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
  tweens_->forget(*o);
  physics_->forget(*o);
  for (Layer* layer : layers_) layer->forget(*o);
  o->unlinkFromParent();
  for (auto& c : o->components_) {
    Component* raw = c.get();
    dropLive(raw);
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

// Components leave the list as holes, closed once per frame, so tearing down a
// big scene costs linear time.
void Engine::dropLive(Component* c) {
  if (c->liveIndex_ >= live_.size() || live_[c->liveIndex_] != c) return;
  live_[c->liveIndex_] = nullptr;
  liveHoles_ = true;
}

void Engine::compactLive() {
  if (!liveHoles_) return;
  live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
  for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
  liveHoles_ = false;
}

std::size_t Engine::componentCount() const {
  return static_cast<std::size_t>(
      std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

// Runs at the end of a frame, or right away for requests made outside a frame
// and outside any engine call (tests, start-up). Hooks it calls may destroy
// more objects or ask for another scene: those are handled in the same pass.
void Engine::endOfFrame() {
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
      log_->error(std::string("cannot open scene \"") + name + "\": " + e.what());
    }
  }
  --busy_;
  compactLive();
  flushing_ = false;
}

void Engine::leaveBusy() {
  if (--busy_ == 0 && !inFrame_) endOfFrame();
}

// ---- scenes -------------------------------------------------------------------

void Engine::openScene(const std::string& name) {
  pendingScene_ = name;
  hasPendingScene_ = true;
  if (!inFrame_ && busy_ == 0) endOfFrame();
}

bool Engine::sceneExists(const std::string& name) const {
  if (!SceneLoader::isValidSceneName(name)) return false;
  return assets_->resolve("scenes", name + ".json").ok();
}

void Engine::clearScene() {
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

void Engine::loadSceneNow(const std::string& name) {
  if (!SceneLoader::isValidSceneName(name))
    throw ContentError("scene name \"" + name + "\" is not a valid scene name");
  auto file = assets_->resolve("scenes", name + ".json");
  if (!file.ok()) throw ContentError("scene \"" + name + "\": " + file.error);
  std::string why;
  auto text = assets_->readText(file.path, &why);
  if (!text) throw ContentError(file.path + ": " + why);
  loadScene(*text, file.path, name);
}

void Engine::loadSceneFromText(const std::string& json, const std::string& sceneName) {
  loadScene(json, "<" + sceneName + ">", sceneName);
}

void Engine::loadScene(const std::string& json, const std::string& fileName,
                       const std::string& sceneName) {
  // Build the new scene staged (no hooks), so a failure leaves everything as it was.
  std::vector<SceneObject*> staged;
  loading_ = true;
  try {
    SceneLoader loader(*this, fileName);
    staged = loader.load(json);
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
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

void Engine::discardStaged(const std::vector<SceneObject*>& staged) {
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
    for (auto& c : x->components_) dropLive(c.get());
  }
  for (auto* x : all) owned_.erase(x);
  compactLive();
}

// ---- camera ------------------------------------------------------------------

Camera* Engine::mainCamera() const {
  if (SceneObject* o = find("Main Camera"))
    if (auto* c = o->get<Camera>(); c && c->isOn()) return c;
  for (Component* c : live_)
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->isOn()) return cam;  // null is no camera
  return nullptr;
}

void Engine::setScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) screen_ = pixels;
  if (wantsTurning(screen_) == waitsForLandscape_) return;
  waitsForLandscape_ = !waitsForLandscape_;
  audio_->setPaused(paused_ || waitsForLandscape_);
  // The game time at the turn: it reads the same when play goes on.
  app_->trace(waitsForLandscape_ ? "portrait" : "landscape", std::to_string(time_));
}

Vec3 Engine::screenToWorld(Vec2 p) const {
  if (Camera* c = mainCamera()) return c->screenToWorld(p, screen_);
  return {p.x, p.y, 0};
}

Vec2 Engine::worldToScreen(Vec3 w) const {
  if (Camera* c = mainCamera()) return c->worldToScreen(w, screen_);
  return {w.x, w.y};
}

// ---- the frame -----------------------------------------------------------------

void Engine::runStarts() {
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

void Engine::runFixedStep() {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (c && c->on_ && c->started_) c->onFixedStep();
  }
  physics_->fixedStep(kFixedStep);
}

void Engine::dispatchPointer() {
  Input& in = *input_;
  const Vec2 at = in.pointerScreen();
  if (in.pointerWentDown()) {
    pressedLayer_ = nullptr;
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
      if ((*it)->pointerDown(at)) {
        pressedLayer_ = *it;
        break;
      }
  }
  if (in.pointerHeld() && pressedLayer_) pressedLayer_->pointerHeld(at);
  if (in.pointerWentUp()) {
    Layer* layer = pressedLayer_;
    pressedLayer_ = nullptr;
    if (layer) layer->pointerUp(at);
  }
}

void Engine::draw(DrawList& list) {
  for (Layer* layer : layers_) layer->draw(list);
  if (waitsForLandscape_) drawTurnDevicePicture(*this, list);
}

void Engine::setPaused(bool paused) {
  paused_ = paused;
  audio_->setPaused(paused || waitsForLandscape_);
}

void Engine::frame(float dt) {
  if (paused_) return;
  if (waitsForLandscape_) {
    // Presses on the picture reach nothing.
    if (input_->pointerWentDown()) app_->trace("press", "(turn the device)");
    input_->beginFrame();
    return;
  }
  inFrame_ = true;
  ++frames_;
  realDelta_ = dt;
  delta_ = dt * timeScale_;
  realTime_ += dt;
  time_ += delta_;
  routines_->beginFrame(time_);

  // Components switched on since the last frame start before anything else
  // reaches them (fixed steps and contacts included).
  runStarts();
  // An interstitial on screen closes on Back; the game does not see that press.
  if (input_->backWentDown() && ads_->handleBack()) input_->consumeBack();
  // 2. fixed steps
  fixedAccumulator_ += delta_;
  while (fixedAccumulator_ >= kFixedStep - 1e-7) {
    fixedAccumulator_ -= kFixedStep;
    runFixedStep();
  }
  // 3. pointer
  dispatchPointer();
  // 4. starts, then every-frame calls
  runStarts();
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (c && c->on_ && c->started_) c->onFrame();
  }
  // 5. routines
  routines_->resumeDue();
  // 6. tweens
  tweens_->update(delta_);
  // 7. interface, sound, advertisements
  ui_->update(realDelta_);
  audio_->update(delta_);
  ads_->update(realDelta_);
  // 8. end of frame
  inFrame_ = false;
  endOfFrame();
  input_->beginFrame();
}

}  // namespace kc
