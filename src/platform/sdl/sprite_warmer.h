#pragma once
// Rasterises the sprites of scenes not yet open, in the background, so that
// the first opening of a scene finds its textures ready: rasterising them then
// would hold its first frame for tens of milliseconds (a full-screen
// background alone keeps a core busy for most of 100 ms).
//
// One scene at a time: it is surveyed on the main thread (its first frame and
// what it switches on later, up to about 2 ms; scene_survey.h), together with
// every picture the advertisements may show over it (an interstitial is
// full-screen too). The sprites the texture cache lacks are rasterised on a
// thread of their own, and the finished ones become textures on the main
// thread, one per step, where the renderer lives.
//
// Only the scene shown and those a player can reach from it are warmed and
// kept, and no more than the cache's budget holds: what is warmed never
// pushes out a texture of the scene being played.

#include <cstddef>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/svg_rasteriser.h"

namespace kc {

class Engine;
class SceneSurvey;
class SdlTextureCache;

class SpriteWarmer {
 public:
  SpriteWarmer(Engine& engine, SdlTextureCache& cache);
  ~SpriteWarmer();  // waits for the rasterising in flight
  SpriteWarmer(const SpriteWarmer&) = delete;
  SpriteWarmer& operator=(const SpriteWarmer&) = delete;

  // The scenes to warm, in order; replaces those not yet begun. A scene the
  // screen has changed size since is warmed again for the new size.
  void warm(std::vector<std::string> scenes);
  // Right after the first frame of `scene` is drawn, in a cache begun for
  // it (SdlTextureCache::beginScene): keeps what `scene` and `next` were
  // surveyed to need, and warms them, `scene` first (what it switches on later).
  void shown(const std::string& scene, const std::vector<std::string>& next);

  // Main thread, between frames. Takes in what has finished (one texture per
  // call, so no frame makes many) and begins the next scene when idle.
  void step();
  // Before the first frame of `scene` is drawn: when its sprites are being
  // rasterised, waits for them and takes them all in, so the drawing does not
  // rasterise the same sprites a second time.
  void settle(const std::string& scene);
  // Runs until every scene asked for is warm (tests, benchmarks).
  void finish();

  bool idle() const { return !batch_ && ready_.empty() && queue_.empty(); }
  // Textures this warmer has handed to the cache.
  std::size_t texturesMade() const { return made_; }

 private:
  struct Batch {
    std::string scene;
    Vec2 screen;
    std::vector<SvgRaster> jobs;
    std::future<void> done;
  };
  void begin(const std::string& scene);
  void collect(bool wait);
  void adoptOne();
  bool wanted(const std::string& scene) const;
  void dropReady();

  Engine& engine_;
  SdlTextureCache& cache_;
  std::unique_ptr<SceneSurvey> survey_;
  std::vector<std::string> wanted_;
  std::deque<std::string> queue_;
  Vec2 warmedFor_{};
  std::unique_ptr<Batch> batch_;
  std::vector<SvgRaster> ready_;  // rasterised, not yet textures
  std::string readyScene_;
  Vec2 readyFor_{};
  // What each scene was surveyed to draw, on the screen of warmedFor_.
  struct Surveyed {
    DrawList list;
    float pixelsPerUnit = 0;
  };
  std::map<std::string, Surveyed> surveyed_;
  DrawList list_;
  std::size_t made_ = 0;
};

}  // namespace kc
