#pragma once
// The object model of one engine: every scene object and component, their
// lifecycle (switching on and off, starts, destruction at the end of the
// frame), finding objects, calls by name, the component registry, the
// components' routines, and opening scene files. It knows no subsystem: the
// engine composes those around it, provides them (services()) and drives the
// steps of its frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_list.h"
#include "platform/scene/frame_clock.h"
#include "platform/scene/parsed_content.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"

namespace kc {

class Assets;
class Engine;
class Log;
class RoutineScheduler;

class SceneGraph {
 public:
  struct Options {
    // Components of types it does not know are left out instead of failing the
    // load: a scene surveyed without the game's own components.
    bool skipUnknownComponents = false;
    // The engine that composes this scene, which the game's components reach
    // through engine(); null for a scene of its own.
    Engine* host = nullptr;
  };
  // Scene files come from `assets`; routines that fail and scenes that cannot
  // be opened are logged to `log`.
  SceneGraph(Assets& assets, Log& log, Options options);
  ~SceneGraph();
  SceneGraph(const SceneGraph&) = delete;
  SceneGraph& operator=(const SceneGraph&) = delete;

  Engine* host() const { return options_.host; }
  Registry& registry() { return registry_; }
  const Registry& registry() const { return registry_; }
  RoutineScheduler& routines() { return *routines_; }
  Assets& assets() const { return assets_; }
  Log& log() const { return log_; }
  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  Services& services() { return services_; }
  ParsedContent& parsed() { return parsed_; }
  template <class T>
  T& service() const {
    return services_.get<T>();
  }
  // Called for each object as it goes, after its components' last hooks: the
  // subsystems forget what they kept of it.
  void onObjectGone(std::function<void(SceneObject&)> forget) { forget_ = std::move(forget); }

  // Objects.
  SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
  const std::vector<SceneObject*>& roots() const { return roots_; }
  SceneObject* find(const std::string& name) const;      // first active object with that name
  SceneObject* findAny(const std::string& name) const;   // active or not
  SceneObject* findPath(const std::string& path) const;  // "root/child/grandchild"
  void forEachObject(const std::function<void(SceneObject&)>& fn) const;
  std::size_t objectCount() const;
  std::size_t componentCount() const;
  // The first attached component, in creation order, for which `pred` holds.
  template <class Pred>
  Component* findComponent(Pred pred) const {
    for (Component* c : live_)
      if (c && pred(*c)) return c;
    return nullptr;
  }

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
  // Builds scene `name` and lets it go again, with no hook called: what
  // opening it reads (its files parsed, its sprites' and sounds' files found
  // and measured) is then at hand. False, with nothing changed, when it
  // cannot be built; opening it reports why.
  bool readAhead(const std::string& name);
  bool sceneExists(const std::string& name) const;
  // Destroys every object, those kept across scenes too, with every hook.
  void clearAll();

  // The steps of a frame, as the engine runs them.
  void beginFrame();  // destruction and scene opening wait for endFrame
  // onStarted of components switched on since the last call.
  void runStarts();
  // onFixedStep of every component that is on and started, in creation order;
  // a component whose type has no onFixedStep is not visited.
  void runFixedStep();
  void runFrameHooks();  // onFrame, likewise
  void endFrame();       // destroyed objects go, then a requested scene opens
  // Components the two walks above have visited so far (tests).
  std::uint64_t hookVisits() const { return hookVisits_; }

  // While a call from outside a frame runs, destruction and scene opening
  // wait until it returns (never under the caller's feet).
  class BusyScope {
   public:
    explicit BusyScope(SceneGraph& g) : g_(g) { ++g_.busy_; }
    ~BusyScope() { g_.leaveBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    SceneGraph& g_;
  };

 private:
  // Bookkeeping for SceneObject, Component and the loader.
  friend class SceneObject;
  friend class Component;
  friend class SceneLoader;
  void componentAttached(Component& c);
  void componentSwitched(Component& c, bool objectActive);
  void objectDestroyRequested(SceneObject& o);
  void adoptRoot(SceneObject* o);
  void dropRoot(SceneObject* o);
  void destroyNow(SceneObject* o);
  void clearScene();
  void endOfFrame();
  void leaveBusy();
  void loadScene(const std::string& json, const std::string& fileName,
                 const std::string& sceneName);
  struct SceneFile {
    std::string path, text;
  };
  // Scene `name`'s file; throws ContentError when it cannot be read.
  SceneFile readSceneFile(const std::string& name) const;
  // Builds the objects of a scene file with no hook called (loading() is
  // true meanwhile); a failure throws, its objects let go by the loader.
  std::vector<SceneObject*> buildStaged(const std::string& json, const std::string& fileName);
  // The loader frees a failed load's objects, which never got hooks.
  void discardStaged(const std::vector<SceneObject*>& staged);
  bool loading() const { return loading_; }
  bool skipsUnknownComponents() const { return options_.skipUnknownComponents; }
  void dropFromLists(Component& c);
  void compactLists();

  Assets& assets_;
  Log& log_;
  Options options_;
  Registry registry_;
  std::unique_ptr<RoutineScheduler> routines_;
  FrameClock clock_;
  Services services_;
  ParsedContent parsed_;
  std::function<void(SceneObject&)> forget_;

  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned_;
  std::vector<std::unique_ptr<SceneObject>> zombies_;  // destroyed, kept until the scene closes
  std::vector<SceneObject*> roots_;
  ComponentList live_{&Component::liveIndex_};         // every attached component
  ComponentList frameHooks_{&Component::frameIndex_};  // those that may have onFrame
  ComponentList fixedHooks_{&Component::fixedIndex_};  // and onFixedStep
  std::uint64_t hookVisits_ = 0;
  std::uint64_t attached_ = 0;  // components attached so far: the last one's creation serial
  std::vector<Component*> startQueue_;
  std::vector<SceneObject*> doomed_;
  bool loading_ = false;
  int busy_ = 0;
  bool flushing_ = false;
  bool inFrame_ = false;
  std::string sceneName_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
};

}  // namespace kc
