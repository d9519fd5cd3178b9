#include "platform/sdl/sdl_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/app/log.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/side_launch.h"

namespace kc {

struct SdlTextureCache::Refinement {
  std::vector<SvgRaster> jobs;
  std::future<void> done;  // gone (not valid) once rasterised; jobs are then taken in in slices
};

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, const Log& log, std::size_t budgetBytes)
    : renderer_(renderer), log_(log), budget_(budgetBytes) {}

SdlTextureCache::~SdlTextureCache() { clear(); }

void SdlTextureCache::clear() {
  if (refining_) {
    if (refining_->done.valid()) refining_->done.wait();
    freeSvgSurfaces(refining_->jobs);
    refining_.reset();
  }
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
  peak_ = 0;
}

void SdlTextureCache::setBudget(std::size_t bytes) {
  budget_ = bytes;
  evictOverBudget();
}

void SdlTextureCache::beginScene() { ++scene_; }

bool SdlTextureCache::holds(SpriteRef sprite) const {
  auto it = entries_.lower_bound(Key{sprite, -1});
  return it != entries_.end() && it->first.sprite == sprite && it->second.path == sprite->path;
}

void SdlTextureCache::keep(const DrawList& list, float pixelsPerUnit) {
  for (const DrawItem& item : list.items) {
    if ((item.kind != DrawKind::Sprite && item.kind != DrawKind::Mask) || !item.sprite) continue;
    int w = 0, h = 0;
    drawnSize(item, pixelsPerUnit, w, h);
    Key key{item.sprite, isSvgFile(item.sprite->path) ? rasterSide(*item.sprite, w, h) : 0};
    if (auto it = entries_.find(key); it != entries_.end() && it->second.path == item.sprite->path)
      it->second.scene = scene_;
  }
}

void SdlTextureCache::dropOthers() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->second.scene != scene_) drop(it);
    it = next;
  }
}

void SdlTextureCache::touch(std::map<Key, Entry>::iterator it) {
  uses_.splice(uses_.begin(), uses_, it->second.use);
  it->second.scene = scene_;
}

int SdlTextureCache::rasterSide(const SpriteAsset& sprite, int pixelWidth, int pixelHeight) {
  // Enough pixels for the more stretched of the two sides.
  float sx =
      sprite.width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(sprite.width) : 0;
  float sy =
      sprite.height > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(sprite.height) : 0;
  float longer = static_cast<float>(std::max(sprite.width, sprite.height)) * std::max(sx, sy);
  // Bounded while still a float: a thin sprite stretched past any screen
  // asks for more buckets than an int holds.
  float buckets = std::ceil(longer / kBucket - 1e-4f);
  if (!(buckets > 1)) return kBucket;
  constexpr int kMostBuckets = kMaxSide / kBucket;
  if (!(buckets < static_cast<float>(kMostBuckets))) return kMaxSide;
  return static_cast<int>(buckets) * kBucket;
}

SDL_Surface* SdlTextureCache::makeSurface(const SpriteAsset& sprite, int side, std::string& error) {
  if (side <= 0) return loadPng(sprite.path, error, sprite.open);
  std::vector<SvgRaster> job(1);
  job[0].path = sprite.path;
  job[0].open = sprite.open;
  const bool wide = sprite.width >= sprite.height;
  job[0].width = wide ? side : 0;
  job[0].height = wide ? 0 : side;
  rasteriseSvgs(job);
  error = job[0].error;
  return job[0].surface;
}

void SdlTextureCache::reportBroken(const std::string& path, const std::string& error) {
  if (broken_.insert(path).second) log_.error("cannot load sprite " + path + ": " + error);
}

SDL_Texture* SdlTextureCache::load(const SpriteAsset& sprite, int side, std::size_t& bytes) {
  std::string error;
  SDL_Surface* surface = makeSurface(sprite, side, error);
  if (!surface) {
    reportBroken(sprite.path, error);
    return nullptr;
  }
  return makeTexture(surface, sprite.path, bytes);
}

SDL_Texture* SdlTextureCache::makeTexture(SDL_Surface* surface, const std::string& path,
                                          std::size_t& bytes) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!texture) {
    reportBroken(path, std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* SdlTextureCache::get(SpriteRef sprite, int pixelWidth, int pixelHeight) {
  if (!sprite) return nullptr;
  bool vector = isSvgFile(sprite->path);
  Key key{sprite, vector ? rasterSide(*sprite, pixelWidth, pixelHeight) : 0};
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (it->second.path == sprite->path) {
      touch(it);
      return it->second.texture;
    }
    drop(it);
  }
  if (auto it = standIn(key, sprite->path); it != entries_.end()) {
    touch(it);
    return it->second.texture;  // prefetch has its own size made meanwhile
  }
  if (broken(sprite->path)) return nullptr;  // reported already, at this size or another
  std::size_t bytes = 0;
  // A failed load is remembered as a null texture, so it is reported once.
  SDL_Texture* texture = load(*sprite, key.side, bytes);
  insert(key, sprite->path, texture, bytes);
  return texture;
}

void SdlTextureCache::insert(const Key& key, const std::string& path, SDL_Texture* texture,
                             std::size_t bytes) {
  Entry e;
  e.path = path;
  e.texture = texture;
  e.bytes = bytes;
  e.scene = scene_;
  uses_.push_front(key);
  e.use = uses_.begin();
  bytes_ += e.bytes;
  entries_.emplace(key, e);
  evictOverBudget();
  peak_ = std::max(peak_, bytes_);
}

bool SdlTextureCache::has(const Key& key, const std::string& path) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.path == path;
}

std::map<SdlTextureCache::Key, SdlTextureCache::Entry>::iterator SdlTextureCache::standIn(
    const Key& key, const std::string& path) {
  if (key.side == 0) return entries_.end();  // images have one size
  auto usable = [&](std::map<Key, Entry>::iterator it) {
    return it != entries_.end() && it->first.sprite == key.sprite && it->second.texture &&
           it->second.path == path;
  };
  auto above = entries_.lower_bound(key);
  if (usable(above)) return above;
  if (above != entries_.begin() && usable(std::prev(above))) return std::prev(above);
  return entries_.end();
}

void SdlTextureCache::takeRefined(bool wait) {
  if (!refining_) return;
  std::vector<SvgRaster>& jobs = refining_->jobs;
  if (refining_->done.valid()) {
    if (!wait && refining_->done.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
      return;
    refining_->done.get();
  }
  if (wait) {
    adopt(jobs);
    refining_.reset();
    return;
  }
  // Making a texture copies its pixels into the driver's memory (with a
  // software driver, about half a millisecond a megabyte on this thread): a
  // frame takes in no more than kUploadPerFrame of them, the rest the frames after.
  std::size_t taken = 0, bytes = 0;
  while (taken < jobs.size() && (taken == 0 || bytes < kUploadPerFrame)) {
    if (const SDL_Surface* s = jobs[taken].surface)
      bytes += static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
    ++taken;
  }
  // Through a list kept from frame to frame: a frame allocates nothing for it.
  slice_.assign(std::make_move_iterator(jobs.begin()),
                std::make_move_iterator(jobs.begin() + static_cast<std::ptrdiff_t>(taken)));
  jobs.erase(jobs.begin(), jobs.begin() + static_cast<std::ptrdiff_t>(taken));
  adopt(slice_);
  slice_.clear();
  if (jobs.empty()) refining_.reset();
}

void SdlTextureCache::settle() { takeRefined(true); }

void SdlTextureCache::drawnSize(const DrawItem& item, float pixelsPerUnit, int& width,
                                int& height) {
  width = item.pixelWidth;
  height = item.pixelHeight;
  if (width > 0 && height > 0) return;
  const Vec2* c = item.corners;
  width =
      static_cast<int>(std::lround(std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) * pixelsPerUnit));
  height =
      static_cast<int>(std::lround(std::hypot(c[3].x - c[0].x, c[3].y - c[0].y) * pixelsPerUnit));
}

std::vector<SvgRaster> SdlTextureCache::missing(const DrawList& list, float pixelsPerUnit,
                                                const SdlTextureCache* cache) {
  std::vector<SvgRaster> jobs;  // stays empty, unallocated, while every texture is there
  for (const DrawItem& item : list.items) {
    if ((item.kind != DrawKind::Sprite && item.kind != DrawKind::Mask) || !item.sprite) continue;
    const SpriteAsset& sprite = *item.sprite;
    if (!isSvgFile(sprite.path) || (cache && cache->broken(sprite.path))) continue;
    int w = 0, h = 0;
    drawnSize(item, pixelsPerUnit, w, h);
    Key key{item.sprite, rasterSide(sprite, w, h)};
    if (cache && cache->has(key, sprite.path)) continue;
    bool planned = false;
    for (const SvgRaster& j : jobs)
      planned = planned || (j.tag == key.sprite && j.side == key.side);
    if (planned) continue;
    SvgRaster job;
    job.path = sprite.path;
    job.open = sprite.open;
    job.tag = key.sprite;
    job.side = key.side;
    bool wide = sprite.width >= sprite.height;
    job.width = wide ? key.side : 0;
    job.height = wide ? 0 : key.side;
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void SdlTextureCache::adopt(std::vector<SvgRaster>& done) {
  for (SvgRaster& job : done) {
    Key key{static_cast<SpriteRef>(job.tag), job.side};
    SDL_Surface* surface = job.surface;
    job.surface = nullptr;
    // Already there (made meanwhile). The sprite itself is not read: work done
    // in the background may finish after the engine that owned it has gone;
    // the entry keeps the path, so get() tells a later sprite at that address apart.
    if (has(key, job.path) || !key.sprite) {
      if (surface) SDL_FreeSurface(surface);
      continue;
    }
    if (auto it = entries_.find(key); it != entries_.end()) drop(it);
    std::size_t bytes = 0;
    SDL_Texture* texture = nullptr;
    if (surface)
      texture = makeTexture(surface, job.path, bytes);
    else
      reportBroken(job.path, job.error);
    insert(key, job.path, texture, bytes);
  }
}

void SdlTextureCache::adoptTexture(const void* tag, int side, const std::string& path,
                                   SDL_Texture* texture, std::size_t bytes) {
  Key key{static_cast<SpriteRef>(tag), side};
  if (has(key, path) || !key.sprite) {
    SDL_DestroyTexture(texture);
    return;
  }
  if (auto it = entries_.find(key); it != entries_.end()) drop(it);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  insert(key, path, texture, bytes);
}

void SdlTextureCache::prefetch(const DrawList& list, float pixelsPerUnit) {
  takeRefined(false);
  std::vector<SvgRaster> jobs = missing(list, pixelsPerUnit, this);
  if (jobs.empty()) return;
  // Sprites with a texture at another size are drawn with it meanwhile.
  std::vector<SvgRaster> later;
  for (auto it = jobs.begin(); it != jobs.end();) {
    Key key{static_cast<SpriteRef>(it->tag), it->side};
    if (standIn(key, it->path) == entries_.end()) {
      ++it;
      continue;
    }
    later.push_back(std::move(*it));
    it = jobs.erase(it);
  }
  if (!jobs.empty()) {
    rasteriseSvgs(jobs);
    adopt(jobs);
  }
#ifdef __EMSCRIPTEN__
  later.clear();  // a page has one thread: its workers make them (browser_sprites.h)
#endif
  // One batch at a time; sizes still wanted when it ends are asked for again.
  if (later.empty() || refining_) return;
  auto r = std::make_unique<Refinement>();
  r->jobs = std::move(later);
  try {
    r->done = std::async(kSideLaunch, [p = r.get()] { rasteriseSvgs(p->jobs); });
  } catch (const std::system_error&) {
    rasteriseSvgs(r->jobs);  // no thread to be had: made now, taken in next frame
    r->done = std::async(std::launch::deferred, [] {});
  }
  refining_ = std::move(r);
}

void SdlTextureCache::evictOverBudget() {
  // The newest texture always stays, even when it alone is over the budget.
  while (bytes_ > budget_ && uses_.size() > 1) drop(entries_.find(uses_.back()));
}

void SdlTextureCache::drop(std::map<Key, Entry>::iterator it) {
  uses_.erase(it->second.use);
  bytes_ -= it->second.bytes;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  entries_.erase(it);
}

}  // namespace kc
