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
#include <unordered_map>
#include <vector>

#include "platform/app/log.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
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
  Registry& registry() { return registry_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenSystem& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  Input& input() { return *input_; }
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
  double time() const { return time_; }
  double realTime() const { return realTime_; }
  float deltaTime() const { return delta_; }
  float realDeltaTime() const { return realDelta_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }
  static constexpr float kFixedStep = 0.02f;
  long long frameCount() const { return frames_; }

  // Runs one frame of `dt` seconds of real time; nothing while paused.
  void frame(float dt);
  // The game in the background: game time, routines and sound stand still
  // until resumed, and then go on from where they were.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // A portrait screen: the game shows only a picture asking to turn the
  // device, and holds still (time, routines, sound, presses) until it is.
  bool waitsForLandscape() const { return waitsForLandscape_; }

  // Objects.
  SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
  const std::vector<SceneObject*>& roots() const { return roots_; }
  SceneObject* find(const std::string& name) const;      // first active object with that name
  SceneObject* findAny(const std::string& name) const;   // active or not
  SceneObject* findPath(const std::string& path) const;  // "root/child/grandchild"
  void forEachObject(const std::function<void(SceneObject&)>& fn) const;
  std::size_t objectCount() const;
  std::size_t componentCount() const;

  // Calls operation `name` on every component of `target` that has it.
  // Returns the number of components called (0: nothing happened).
  int callByName(SceneObject& target, const std::string& name, const CallArg& arg = {});

  // Scenes. Opening happens at the end of the frame.
  void openScene(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // Loads a scene now (start-up, tests). Throws ContentError; on failure the
  // objects that were there stay as they were.
  void loadSceneNow(const std::string& name);
  void loadSceneFromText(const std::string& json, const std::string& sceneName = "test");
  bool sceneExists(const std::string& name) const;

  // The camera drawing the scene, and the screen it draws to (pixels).
  Camera* mainCamera() const;
  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }
  Vec3 screenToWorld(Vec2 screenPoint) const;
  Vec2 worldToScreen(Vec3 world) const;

  // The frame's draw list: the world, the interface, what the world orders
  // above the interface, the advertisements.
  void draw(DrawList& list);

  // Quit requested (by the game or the window).
  void requestQuit() { quit_ = true; }
  void cancelQuit() { quit_ = false; }  // play on after a quit (soak tests)
  bool quitRequested() const { return quit_; }

 private:
  // Component bookkeeping for SceneObject, Component and the loader.
  friend class SceneObject;
  friend class Component;
  friend class SceneLoader;
  void componentAttached(Component& c);
  void componentSwitched(Component& c, bool on);
  void objectDestroyRequested(SceneObject& o);
  void adoptRoot(SceneObject* o);
  void dropRoot(SceneObject* o);
  void runFixedStep();
  void dispatchPointer();
  void runStarts();
  void endOfFrame();
  void destroyNow(SceneObject* o);
  void clearScene();
  void loadScene(const std::string& json, const std::string& fileName,
                 const std::string& sceneName);

  // The loader frees a failed load's objects, which never got hooks.
  void discardStaged(const std::vector<SceneObject*>& staged);
  bool loading() const { return loading_; }
  // While an engine call runs outside a frame, destruction and scene opening
  // wait until it returns (never under the caller's feet).
  class BusyScope {
   public:
    explicit BusyScope(Engine& e) : e_(e) { ++e_.busy_; }
    ~BusyScope() { e_.leaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    Engine& e_;
  };

 private:
  EngineOptions options_;
  Log ownLog_;
  Log* log_;
  Registry registry_;
  std::unique_ptr<RoutineScheduler> routines_;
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

  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned_;
  std::vector<std::unique_ptr<SceneObject>> zombies_;  // destroyed, kept until the scene closes
  std::vector<SceneObject*> roots_;
  std::vector<Component*> live_;  // every attached component, creation order (null: removed)
  bool liveHoles_ = false;
  std::uint64_t attached_ = 0;  // components attached so far: the last one's creation serial
  void dropLive(Component* c);
  void compactLive();
  std::vector<Component*> startQueue_;
  std::vector<SceneObject*> doomed_;
  bool loading_ = false;
  int busy_ = 0;
  bool flushing_ = false;
  void leaveBusy();
  std::string sceneName_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  double time_ = 0, realTime_ = 0;
  float delta_ = 0, realDelta_ = 0;
  float timeScale_ = 1;
  double fixedAccumulator_ = 0;
  long long frames_ = 0;
  Vec2 screen_{1920, 1080};
  bool quit_ = false;
  bool inFrame_ = false;
  bool paused_ = false;
  bool waitsForLandscape_ = false;
};

// Shorthand used by components.
inline Engine& Component::engine() const { return object_->engine(); }

}  // namespace kc
