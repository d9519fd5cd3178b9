/*
 * A scene's name goes from queue_ through a survey to a batch of missing sprites, then to ready_
 * and into the texture cache. At most one batch is in flight, and the next begins once ready_ is
 * empty. The side work touches nothing but the batch's jobs, so the other members need no lock as
 * long as the calls come from the main thread. Results carry the scene and screen size they were
 * made for, and stale ones are freed on the way.
 */
#include "platform/sdl/sprite_warmer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/ads/advertising.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_survey.h"
#include "platform/render/sprite_asset.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/side_launch.h"

namespace kc {

SpriteWarmer::SpriteWarmer(Engine& engine, SdlTextureCache& cache)
    : engine_(engine), cache_(cache) {}

SpriteWarmer::~SpriteWarmer() {
  if (batch_) {
    batch_->done.wait();
    freeSvgSurfaces(batch_->jobs);
  }
  freeSvgSurfaces(ready_);
}

// A batch in flight is not cancelled: collect later frees it if its scene is no longer wanted.
// Surveys hold for one screen size, so a new size clears them.
void SpriteWarmer::warm(std::vector<std::string> scenes) {
  wanted_ = std::move(scenes);
  queue_.assign(wanted_.begin(), wanted_.end());
  if (warmedFor_ != engine_.screenSize()) surveyed_.clear();
  warmedFor_ = engine_.screenSize();
  if (!readyScene_.empty() && !wanted(readyScene_)) dropReady();
}

bool SpriteWarmer::wanted(const std::string& scene) const {
  return std::find(wanted_.begin(), wanted_.end(), scene) != wanted_.end();
}

void SpriteWarmer::dropReady() {
  freeSvgSurfaces(ready_);
  ready_.clear();
  readyScene_.clear();
}

void SpriteWarmer::shown(const std::string& scene, const std::vector<std::string>& next) {
  std::vector<std::string> scenes{scene};
  for (const std::string& s : next)
    if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
  // On another screen size the recorded lists and scales no longer apply, so nothing is kept by
  // them.
  if (engine_.screenSize() == warmedFor_)
    for (const std::string& s : scenes)
      if (auto it = surveyed_.find(s); it != surveyed_.end())
        cache_.keep(it->second.list, it->second.pixelsPerUnit);
  warm(std::move(scenes));
}

void SpriteWarmer::begin(const std::string& scene) {
  if (!surveyForGame(engine_, survey_, scene, list_)) return;
  const Vec2 screen = engine_.screenSize();
  const float pixelsPerUnit = list_.pixelsPerUnit(screen.y);
  // Recorded before the check for missing sprites, so that shown can keep the textures of a scene
  // that needs no rasterising.
  Surveyed& record = surveyed_[scene];
  record.list = list_;
  record.pixelsPerUnit = pixelsPerUnit;
  std::vector<SvgRaster> jobs = SdlTextureCache::missing(list_, pixelsPerUnit, &cache_);
  if (jobs.empty()) return;
  auto batch = std::make_unique<Batch>();
  batch->scene = scene;
  batch->screen = screen;
  batch->jobs = std::move(jobs);
  try {
    // The thread holds the Batch's address, which stays the same when the unique_ptr moves into
    // batch_.
    batch->done = std::async(kSideLaunch, [b = batch.get()] { rasteriseSvgs(b->jobs); });
  } catch (const std::system_error&) {
    rasteriseSvgs(batch->jobs);  // no thread to be had: the work is done here, now
    // An empty task gives collect a valid future to get.
    batch->done = std::async(std::launch::deferred, [] {});
  }
  batch_ = std::move(batch);
}

void SpriteWarmer::collect(bool wait) {
  if (!batch_) return;
  // A deferred future reports deferred, not timeout, so it passes this test and get runs the
  // rasterising on the calling thread.
  if (!wait && batch_->done.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
    return;
  batch_->done.get();
  if (!wanted(batch_->scene)) {  // the player went elsewhere meanwhile
    freeSvgSurfaces(batch_->jobs);
    batch_.reset();
    return;
  }
  if (!ready_.empty() && readyFor_ != batch_->screen) dropReady();
  for (SvgRaster& job : batch_->jobs) ready_.push_back(std::move(job));
  readyFor_ = batch_->screen;
  readyScene_ = batch_->scene;
  batch_.reset();
}

void SpriteWarmer::adoptOne() {
  if (ready_.empty()) return;
  if (readyFor_ != engine_.screenSize()) {  // made for a screen that is gone
    dropReady();
    return;
  }
  std::vector<SvgRaster> one;
  one.push_back(std::move(ready_.back()));
  ready_.pop_back();
  const bool rasterised = one[0].surface != nullptr;
  if (rasterised) {
    // Warming stops where the budget is full: a texture made now for later
    // would push out one the scene being played draws.
    const SDL_Surface* s = one[0].surface;
    // Four bytes a pixel: a 1280 x 720 surface counts as 3,686,400 bytes.
    const std::size_t bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
    if (cache_.bytes() + bytes > cache_.budget()) {
      freeSvgSurfaces(one);
      dropReady();
      // wanted_ stays, so a change of screen size queues the scenes again.
      queue_.clear();
      return;
    }
  }
  const std::size_t before = cache_.count();
  cache_.adopt(one);
  freeSvgSurfaces(one);
  // A failed job is handed over too, but counts only if a surface added a texture.
  if (rasterised && cache_.count() > before) ++made_;
}

void SpriteWarmer::step() {
  if (!wanted_.empty() && engine_.screenSize() != warmedFor_) warm(wanted_);
  collect(false);
  if (!ready_.empty()) {
    adoptOne();
    return;
  }
  if (!batch_ && !queue_.empty()) {
    std::string next = std::move(queue_.front());
    queue_.pop_front();
    begin(next);
  }
}

// A batch for another scene is not waited for. The loop ends because adoptOne removes at least one
// job per call.
void SpriteWarmer::settle(const std::string& scene) {
  if (batch_ && batch_->scene == scene) collect(true);
  while (!ready_.empty()) adoptOne();
}

void SpriteWarmer::finish() {
  if (!wanted_.empty() && engine_.screenSize() != warmedFor_) warm(wanted_);
  while (!idle()) {
    collect(true);
    while (!ready_.empty()) adoptOne();
    if (!queue_.empty()) {
      std::string next = std::move(queue_.front());
      queue_.pop_front();
      begin(next);
    }
  }
}

}  // namespace kc
