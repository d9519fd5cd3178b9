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
#include "platform/render/sprite_asset.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/platform_components.h"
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
  if (!found.ok())
    throw ContentError(file + ": " + (found.notAFile.empty() ? found.error : found.notAFile));
  std::string why;
  auto text = assets.readText(file, &why);
  if (!text) throw ContentError(file + ": " + why);
  return parseConfig(*text, file);
}

}  // namespace

// The order of construction matters: each subsystem takes references to ones made before it, so
// assets come first, and the view needs the scene before it can be made.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)), log_(options_.log ? options_.log : &ownLog_) {
  assets_ = std::make_unique<Assets>(options_.contentDir);
  sprites_ = std::make_unique<SpriteCatalog>(*assets_);
  sounds_ = std::make_unique<SoundCatalog>(*assets_);
  GameConfig config = loadConfig(*assets_, *log_);
  // The first nonzero seed wins: options, then config, then the clock, so 0 means "not set" in
  // both places. It is worked out here because config is moved away in the next statement.
  unsigned seed = options_.seed ? options_.seed
                  : config.seed ? config.seed
                                : static_cast<unsigned>(std::time(nullptr));
  app_ = std::make_unique<AppServices>([this] { requestQuit(); }, std::move(config), seed, *log_);
  std::string dataDir = options_.dataDir;
  // ":memory:" gives the store an empty path. Any other folder gets the file name added: "/tmp/a"
  // becomes "/tmp/a/settings.json", and an empty one becomes the user's data folder, whose
  // trailing slash was removed for this.
  settings_ = std::make_unique<SettingsStore>(
      dataDir == ":memory:" ? std::string{}
                            : (dataDir.empty() ? defaultDataDir() : dataDir) + "/settings.json",
      *log_);
  SceneGraph::Options sceneOptions;
  sceneOptions.skipUnknownComponents = options_.skipUnknownComponents;
  sceneOptions.host = this;
  scene_ = std::make_unique<SceneGraph>(*assets_, *log_, sceneOptions);
  view_ = std::make_unique<View>(*scene_);
  tweens_ = std::make_unique<TweenSystem>(*scene_);
  physics_ = std::make_unique<PhysicsWorld>();
  input_ = std::make_unique<Input>();
  ui_ = std::make_unique<Ui>(*view_, *app_);
  audio_ = std::make_unique<AudioSystem>(*assets_, *log_, scene_->clock());
  ads_ = std::make_unique<Advertising>(*view_, *app_, *assets_, *log_, options_.headless,
                                       options_.adPictures);
  world_ = std::make_unique<WorldLayer>(*this);
  layers_ = {world_.get(), ui_.get(), &world_->above(), ads_.get()};
  physics_->setPickOrder(&inFront);
  // Tweens, physics and every layer are told when an object goes, so that none keeps working with
  // it. A new subsystem that remembers objects has to be added here.
  scene_->onObjectGone([this](SceneObject& o) {
    tweens_->forget(o);
    physics_->forget(o);
    for (Layer* layer : layers_) layer->forget(o);
  });

  Services& s = scene_->services();
  s.provide(*app_);
  s.provide(*sprites_);
  s.provide(*sounds_);
  s.provide(*view_);
  s.provide(*physics_);
  s.provide(*ui_);
  s.provide(*audio_);

  Registry& r = scene_->registry();
  registerRenderComponents(r);
  registerUiComponents(r);
  registerPhysicsComponents(r);
  registerAudioComponents(r);
}

Engine::~Engine() {
  // Tear down the scene first, with every hook, while the services still exist.
  scene_->clearAll();
}

// ---- the screen ----------------------------------------------------------------

void Engine::setScreenSize(Vec2 pixels) {
  view_->setScreenSize(pixels);
  // Resizing within the same orientation ends here; only a real turn changes the sound and writes
  // a trace line.
  if (wantsTurning(view_->screenSize()) == waitsForLandscape_) return;
  waitsForLandscape_ = !waitsForLandscape_;
  audio_->setPaused(paused_ || waitsForLandscape_);
  // The game time at the turn: it reads the same when play goes on.
  app_->trace(waitsForLandscape_ ? "portrait" : "landscape", std::to_string(time()));
}

// ---- the frame -----------------------------------------------------------------

void Engine::runFixedStep() {
  scene_->runFixedStep();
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
  // The layer that took a press gets this call in the same frame too, if the pointer is still
  // held.
  if (in.pointerHeld() && pressedLayer_) pressedLayer_->pointerHeld(at);
  if (in.pointerWentUp()) {
    Layer* layer = pressedLayer_;
    pressedLayer_ = nullptr;
    if (layer) layer->pointerUp(at);
  }
}

void Engine::draw(DrawList& list) {
  for (Layer* layer : layers_) layer->draw(list);
  // Drawn after all the layers, so the picture covers them.
  if (waitsForLandscape_) drawTurnDevicePicture(view_->screenSize(), *sprites_, list);
}

void Engine::setPaused(bool paused) {
  paused_ = paused;
  // Two independent reasons can silence the sound: coming back from the background in portrait
  // keeps it paused until the device is turned as well.
  audio_->setPaused(paused || waitsForLandscape_);
}

void Engine::frame(float dt) {
  if (paused_) return;
  if (waitsForLandscape_) {
    // Presses on the picture reach nothing.
    if (input_->pointerWentDown()) app_->trace("press", "(turn the device)");
    // Input still moves on while waiting, so a press made on the picture is dropped here and not
    // delivered after the turn.
    input_->beginFrame();
    return;
  }
  SceneGraph& scene = *scene_;
  scene.beginFrame();
  FrameClock& clock = scene.clock();
  ++clock.frames;
  clock.realDelta = dt;
  clock.delta = dt * clock.timeScale;
  clock.realTime += dt;
  clock.time += clock.delta;
  // Routines learn the new time before any hook runs in this frame.
  scene.routines().beginFrame(clock.time);

  // Components switched on since the last frame start before anything else
  // reaches them (fixed steps and contacts included).
  scene.runStarts();
  // An interstitial on screen closes on Back; the game does not see that press.
  if (input_->backWentDown() && ads_->handleBack()) input_->consumeBack();
  // 2. fixed steps
  fixedAccumulator_ += clock.delta;
  // What is left over carries into the next frame: 0.05 s runs two steps and keeps 0.01, and
  // another 0.05 s then runs three. The small tolerance stops rounding from delaying a step that
  // is due; the sum may then go just below zero, which the next frame makes up. At time scale 0
  // nothing is added, so no step runs.
  while (fixedAccumulator_ >= kFixedStep - 1e-7) {
    fixedAccumulator_ -= kFixedStep;
    runFixedStep();
  }
  // 3. pointer
  dispatchPointer();
  // 4. starts, then every-frame calls
  scene.runStarts();
  scene.runFrameHooks();
  // 5. routines
  scene.routines().resumeDue();
  // 6. tweens
  tweens_->update(clock.delta);
  // 7. interface, sound, advertisements
  ui_->update(clock.realDelta);
  // Sound gets scaled time, while the interface and advertisements get real time and so keep
  // moving when the game's time scale is 0.
  audio_->update(clock.delta);
  ads_->update(clock.realDelta);
  // 8. end of frame
  scene.endFrame();
  // Comes last, since everything above reads this frame's presses.
  input_->beginFrame();
}

bool Engine::pointerHoldsObject() const { return world_ && world_->holding(); }

}  // namespace kc
