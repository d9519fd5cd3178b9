#pragma once
// The engine: composes the subsystems (routines, tweens, physics, input,
// interface, sound, settings, advertisements) around the scene objects, holds
// the layers the player sees, and runs frames.
//
// One frame (Engine::frame), always in this order:
//   1. input: the backend has filled this frame's pointer and key state (at
//      most one press or release a frame: Input keeps quicker ones, in order,
//      for the frames after); onStarted of components switched on since the
//      last frame
//   2. fixed steps owed by the elapsed time (0.02 s each); per step:
//        onFixedStep of every component, colliders follow their objects,
//        physics step, trigger contacts delivered (begin, stay, end)
//   3. pointer: a press goes to the layers top first (advertisements, the
//      interface's controls, the world's colliders) until one takes it; that
//      layer gets the drags and the release (see Layer)
//   4. onStarted of components switched on during steps 2-3, then onFrame
//   5. timed routines whose wait has ended
//   6. tweens
//   7. interface: real-time fades, layout
//   8. end of frame: destroyed objects go, then a requested scene opens
// Drawing happens after the frame, from the state it left: each layer, bottom
// first, adds its items to the draw list (Engine::draw).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/math/vec.h"
#include "platform/render/view.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_graph.h"
#include "platform/scene/scene_object.h"

namespace kc {

class RoutineScheduler;
class TweenSystem;
class PhysicsWorld;
class Input;
class Ui;
class AudioSystem;
class SettingsStore;
class AppServices;
class Assets;
class Camera;
class Advertising;
class SpriteCatalog;
class SoundCatalog;
class Layer;
class WorldLayer;
class HouseAdPictures;
struct DrawList;

struct EngineOptions {
  std::string contentDir = "content";
  std::string dataDir;  // settings file folder; empty: the user's data folder
  unsigned seed = 0;    // random source seed; 0 picks one from the clock
  bool headless = true;
  // Components of types it does not know are left out instead of failing the
  // load: an engine that surveys scenes without the game's own components.
  bool skipUnknownComponents = false;
  // Where the engine's lines go (it must outlive the engine); null: a log of
  // the engine's own.
  Log* log = nullptr;
  // Where the house ads' pictures are kept; null: a store of the engine's own.
  // Engines drawing into one window share one, so they draw the same pictures.
  std::shared_ptr<HouseAdPictures> adPictures;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Services.
  Log& log() { return *log_; }
  // The object model: objects, components, the registry, scene files.
  SceneGraph& scene() { return *scene_; }
  const SceneGraph& scene() const { return *scene_; }
  Registry& registry() { return scene_->registry(); }
  RoutineScheduler& routines() { return scene_->routines(); }
  TweenSystem& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
  // Whether the pointer's press holds an object of the world (engine.cpp).
  bool pointerHoldsObject() const;
  Ui& ui() { return *ui_; }
  AudioSystem& audio() { return *audio_; }
  SettingsStore& settings() { return *settings_; }
  AppServices& app() { return *app_; }
  Assets& assets() { return *assets_; }
  SpriteCatalog& sprites() { return *sprites_; }
  SoundCatalog& sounds() { return *sounds_; }
  Advertising& ads() { return *ads_; }
  const EngineOptions& options() const { return options_; }

  // Time. Game time advances by the frame's duration times the time scale;
  // real time ignores the scale.
  double time() const { return clock().time; }
  double realTime() const { return clock().realTime; }
  float deltaTime() const { return clock().delta; }
  float realDeltaTime() const { return clock().realDelta; }
  float timeScale() const { return clock().timeScale; }
  void setTimeScale(float s) { scene_->clock().timeScale = s; }
  static constexpr float kFixedStep = 0.02f;
  long long frameCount() const { return clock().frames; }
  const FrameClock& clock() const { return scene_->clock(); }

  // Runs one frame of `dt` seconds of real time; nothing while paused.
  void frame(float dt);
  // The game in the background: game time, routines and sound stand still
  // until resumed, and then go on from where they were.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // A portrait screen: the game shows only a picture asking to turn the
  // device, and holds still (time, routines, sound, presses) until it is.
  bool waitsForLandscape() const { return waitsForLandscape_; }

  // Objects (the scene's: scene_graph.h).
  SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr) {
    return scene_->createObject(name, parent);
  }
  const std::vector<SceneObject*>& roots() const { return scene_->roots(); }
  SceneObject* find(const std::string& name) const { return scene_->find(name); }
  SceneObject* findAny(const std::string& name) const { return scene_->findAny(name); }
  SceneObject* findPath(const std::string& path) const { return scene_->findPath(path); }
  void forEachObject(const std::function<void(SceneObject&)>& fn) const {
    scene_->forEachObject(fn);
  }
  std::size_t objectCount() const { return scene_->objectCount(); }
  std::size_t componentCount() const { return scene_->componentCount(); }
  int callByName(SceneObject& target, const std::string& name, const CallArg& arg = {}) {
    return scene_->callByName(target, name, arg);
  }

  // Scenes. Opening happens at the end of the frame.
  void openScene(const std::string& name) { scene_->openScene(name); }
  const std::string& sceneName() const { return scene_->sceneName(); }
  // Loads a scene now (start-up, tests). Throws ContentError; on failure the
  // objects that were there stay as they were.
  void loadSceneNow(const std::string& name) { scene_->loadSceneNow(name); }
  void loadSceneFromText(const std::string& json, const std::string& sceneName = "test") {
    scene_->loadSceneFromText(json, sceneName);
  }
  bool sceneExists(const std::string& name) const { return scene_->sceneExists(name); }

  // The camera drawing the scene, and the screen it draws to (pixels).
  View& view() { return *view_; }
  Camera* mainCamera() const { return view_->mainCamera(); }
  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return view_->screenSize(); }
  Vec3 screenToWorld(Vec2 screenPoint) const { return view_->screenToWorld(screenPoint); }
  Vec2 worldToScreen(Vec3 world) const { return view_->worldToScreen(world); }

  // The frame's draw list: the world, the interface, what the world orders
  // above the interface, the advertisements.
  void draw(DrawList& list);

  // Quit requested (by the game or the window).
  void requestQuit() { quit_ = true; }
  void cancelQuit() { quit_ = false; }  // play on after a quit (soak tests)
  bool quitRequested() const { return quit_; }

 private:
  void runFixedStep();
  void dispatchPointer();

 private:
  EngineOptions options_;
  Log ownLog_;
  Log* log_;
  std::unique_ptr<SceneGraph> scene_;
  std::unique_ptr<View> view_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<SpriteCatalog> sprites_;
  std::unique_ptr<SoundCatalog> sounds_;
  std::unique_ptr<Advertising> ads_;
  std::unique_ptr<WorldLayer> world_;
  std::vector<Layer*> layers_;     // bottom to top, as the player sees them
  Layer* pressedLayer_ = nullptr;  // the layer that took the pointer press

  double fixedAccumulator_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool waitsForLandscape_ = false;
};

// Shorthands for the game's code.
inline Engine& SceneObject::engine() const { return *scene_->host(); }
inline Engine& Component::engine() const { return *object_->scene().host(); }

}  // namespace kc
