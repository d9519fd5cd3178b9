#include "platform/sdl/browser_sprites.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_survey.h"
#include "platform/render/sprite_asset.h"
#include "platform/scene/scene_graph.h"
#include "platform/sdl/browser_page.h"
#include "platform/sdl/sdl_texture_cache.h"

// In web/page_library.js.
extern "C" {
int kc_raster_available();
int kc_raster_start(const char* text, int length, int width, int height, int urgent);
void kc_raster_urge(int id);
int kc_raster_finished(int* info);
void kc_raster_take(int id, void* to, int pitch, char* error, int errorSize);
void kc_raster_drop(int id);
int kc_raster_upload_rows(int id, int first, int rows);
}

namespace kc {

BrowserSprites::BrowserSprites(Engine& engine, SdlTextureCache& cache)
    : engine_(engine), cache_(cache), workers_(kc_raster_available() != 0) {
  if (!workers_)
    engine_.log().warning("no workers to rasterise the sprites: the page draws them itself");
}

namespace {
// Pictures over this many bytes go up to their textures in bands of rows, a
// few frames' worth: one upload of a 2048-pixel square holds the thread for
// 15 to 30 ms, and copying it into the game's memory first for 10 more. On a
// busy machine even a megabyte's upload can wait for the GPU process for 15.
constexpr int kBandBytes = 256 * 1024;
constexpr std::size_t kWholeUploadBytes = kBandBytes;

std::size_t pictureBytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

BrowserSprites::~BrowserSprites() {
  for (Job& j : jobs_) {
    kc_raster_drop(j.id);
    if (j.texture) SDL_DestroyTexture(j.texture);
  }
}

bool BrowserSprites::urgentPending() const {
  return std::any_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.urgent; });
}

void BrowserSprites::send(std::vector<SvgRaster>& rasters, bool urgent) {
  for (SvgRaster& r : rasters) {
    auto same = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
      return j.raster.tag == r.tag && j.raster.side == r.side;
    });
    if (same != jobs_.end()) {
      if (urgent && !same->urgent) {
        same->urgent = true;
        kc_raster_urge(same->id);
      }
      continue;
    }
    Job job;
    job.raster = std::move(r);
    if (!planSvg(job.raster, job.work)) {  // unreadable: reported once, as drawing would
      std::vector<SvgRaster> failed;
      failed.push_back(std::move(job.raster));
      cache_.adopt(failed);
      continue;
    }
    job.urgent = urgent;
    job.id = kc_raster_start(job.work.text.data(), static_cast<int>(job.work.text.size()),
                             job.work.boxWidth, job.work.boxHeight, urgent ? 1 : 0);
    job.work.text.clear();
    job.work.text.shrink_to_fit();
    jobs_.push_back(std::move(job));
  }
}

bool BrowserSprites::ready(const DrawList& list, float pixelsPerUnit) {
  if (!workers_) return true;
  if (!kc_raster_available()) {  // the workers went: this thread draws them
    engine_.log().warning(
        "the page's sprite rasterisers stopped: the page draws the sprites itself");
    for (Job& j : jobs_) {
      kc_raster_drop(j.id);
      if (j.texture) SDL_DestroyTexture(j.texture);
    }
    jobs_.clear();
    workers_ = false;
    return true;
  }
  std::vector<SvgRaster> missing = SdlTextureCache::missing(list, pixelsPerUnit, &cache_);
  std::vector<SvgRaster> none, resized;
  for (SvgRaster& r : missing)
    (cache_.holds(static_cast<SpriteRef>(r.tag)) ? resized : none).push_back(std::move(r));
  const bool drawable = none.empty();
  send(none, true);
  send(resized, false);
  if (!started_) {
    // Surveying a scene holds this thread for tens of milliseconds: every
    // scene a player may open is surveyed now, while the page is still
    // loading and the workers make the first scene.
    started_ = true;
    for (const std::string& s : engine_.app().config().preloadScenes) survey(s, false);
    // And opening one in play then finds its files parsed and its sprites and
    // sounds found and measured: a scene's first opening otherwise holds this
    // thread for one frame's time and more.
    for (const std::string& s : engine_.app().config().preloadScenes)
      if (s != engine_.sceneName()) engine_.scene().readAhead(s);
    shown(engine_.sceneName(), engine_.app().config().reachableFrom(engine_.sceneName()));
  }
  return drawable;
}

bool BrowserSprites::takeOne() {
  int info[4] = {0, 0, 0, 0};
  const int id = kc_raster_finished(info);
  if (id == 0) return false;
  auto it = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
  if (it == jobs_.end()) {
    kc_raster_drop(id);
    return true;
  }
  switch (startUpload(*it, info)) {
    case Large::kUploading:
      return true;
    case Large::kNoRoom:
      kc_raster_drop(id);
      jobs_.erase(it);
      return true;
    case Large::kTakeWhole:
      break;
  }
  char error[256] = {0};
  SDL_Surface* surface = nullptr;
  if (info[0] > 0 && info[1] > 0)
    surface = SDL_CreateRGBSurfaceWithFormat(0, info[0], info[1], 32, static_cast<Uint32>(info[3]));
  if (surface)
    kc_raster_take(id, surface->pixels, surface->pitch, error, sizeof error);
  else
    kc_raster_take(id, nullptr, 0, error, sizeof error);
  finishSvg(it->raster, it->work, surface, error);
  adopt(*it);
  jobs_.erase(it);
  return true;
}

BrowserSprites::Large BrowserSprites::startUpload(Job& job, const int* info) {
  const int width = info[0], height = info[1], pitch = info[2];
  const auto format = static_cast<Uint32>(info[3]);
  // Anything unusual (a failure, a size not planned, padded rows) is taken
  // in whole, where it is reported or converted as on the desktop.
  if (width <= 0 || height <= 0 || pitch != width * 4 || SDL_BYTESPERPIXEL(format) != 4 ||
      std::abs(width - job.work.width) > 1 || std::abs(height - job.work.height) > 1 ||
      pictureBytes(width, height) <= kWholeUploadBytes)
    return Large::kTakeWhole;
  // What is made for later stops where the budget is full: it would push out
  // a texture of the scene being played.
  if (!job.urgent && cache_.bytes() + pictureBytes(width, height) > cache_.budget())
    return Large::kNoRoom;
  job.texture =
      SDL_CreateTexture(cache_.renderer(), format, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!job.texture) return Large::kTakeWhole;
  job.width = width;
  job.height = height;
  return Large::kUploading;
}

void BrowserSprites::adopt(Job& job) {
  const SDL_Surface* s = job.raster.surface;
  if (s && !job.urgent && cache_.bytes() + pictureBytes(s->w, s->h) > cache_.budget()) {
    SDL_FreeSurface(job.raster.surface);
    job.raster.surface = nullptr;
    return;
  }
  std::vector<SvgRaster> one;
  one.push_back(std::move(job.raster));
  cache_.adopt(one);
  freeSvgSurfaces(one);
}

bool BrowserSprites::upload(double until) {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!it->texture) {
      ++it;
      continue;
    }
    const int rows = std::max(1, kBandBytes / (it->width * 4));
    bool failed = false;
    if (it->rowsUp < it->height) {
      if (browser::now() >= until) return false;
      SDL_GL_BindTexture(it->texture, nullptr, nullptr);
      while (it->rowsUp < it->height && !failed) {
        const int band = std::min(rows, it->height - it->rowsUp);
        failed = kc_raster_upload_rows(it->id, it->rowsUp, band) == 0;
        it->rowsUp += band;
        if (browser::now() >= until) break;
      }
      SDL_GL_UnbindTexture(it->texture);
    }
    if (failed) {  // the page lost the pixels: made again when next asked for
      kc_raster_drop(it->id);
      SDL_DestroyTexture(it->texture);
      it = jobs_.erase(it);
      continue;
    }
    if (it->rowsUp < it->height) return false;
    kc_raster_drop(it->id);
    cache_.adoptTexture(it->raster.tag, it->raster.side, it->raster.path, it->texture,
                        pictureBytes(it->width, it->height));
    it = jobs_.erase(it);
  }
  return true;
}

const BrowserSprites::Surveyed* BrowserSprites::surveyed(const std::string& scene) const {
  for (const Surveyed& s : surveyed_)
    if (s.scene == scene && s.screen == engine_.screenSize()) return &s;
  return nullptr;
}

void BrowserSprites::survey(const std::string& scene, bool warm) {
  const Vec2 screen = engine_.screenSize();
  const Surveyed* known = surveyed(scene);
  if (!known) {
    if (!surveyForGame(engine_, survey_, scene, list_)) return;
    std::erase_if(surveyed_, [&](const Surveyed& s) { return s.scene == scene; });
    Surveyed record;
    record.scene = scene;
    record.screen = screen;
    record.list = list_;
    record.pixelsPerUnit = list_.pixelsPerUnit(screen.y);
    surveyed_.push_back(std::move(record));
    known = &surveyed_.back();
  }
  if (!warm) return;
  std::vector<SvgRaster> missing =
      SdlTextureCache::missing(known->list, known->pixelsPerUnit, &cache_);
  for (SvgRaster& r : missing) toSend_.push_back(std::move(r));
}

void BrowserSprites::shown(const std::string& scene, const std::vector<std::string>& next) {
  toSurvey_.assign(1, scene);
  for (const std::string& s : next)
    if (std::find(toSurvey_.begin(), toSurvey_.end(), s) == toSurvey_.end()) toSurvey_.push_back(s);
  for (const std::string& s : toSurvey_)
    if (const Surveyed* known = surveyed(s)) cache_.keep(known->list, known->pixelsPerUnit);
  toSend_.clear();  // those of the scenes left behind
}

void BrowserSprites::step(double budgetMs) {
  if (!workers_) return;
  const double start = browser::now();
  auto left = [&] { return browser::now() - start < budgetMs; };
  const bool uploaded = upload(start + budgetMs);
  browser::mark("sprite uploads");
  if (!uploaded) return;
  while (left() && takeOne()) {
  }
  browser::mark("sprites taken");
  if (!upload(start + budgetMs)) return;
  browser::mark("sprite uploads");
  // Sending reads the file: a few at a time.
  while (!toSend_.empty() && left()) {
    std::vector<SvgRaster> one;
    one.push_back(std::move(toSend_.front()));
    toSend_.pop_front();
    send(one, false);
  }
  browser::mark("sprites sent");
  // The next scene to warm; surveyed afresh only on a screen of a new size,
  // and then only when nothing is waited for.
  if (toSend_.empty() && !toSurvey_.empty() && left()) {
    const std::string scene = toSurvey_.front();
    if (!surveyed(scene) && urgentPending()) return;
    toSurvey_.erase(toSurvey_.begin());
    survey(scene, true);
    browser::mark("scene surveyed");
  }
}

}  // namespace kc

#endif
