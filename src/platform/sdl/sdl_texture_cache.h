#pragma once
// Sprite textures for one SDL renderer. SVGs are rasterised at the size they
// are drawn at, rounded up to a multiple of 32 pixels on the longer side (at
// most 2048), so a sprite that grows a little reuses its texture; PNGs load at
// their own size. Least recently used textures go once the memory budget is full.
//
// What a scene has no use for goes when the next one is shown: the window
// begins a scene before its first frame is drawn, whoever warms the scenes a
// player can reach from it keeps theirs, and the rest is dropped.
// A sprite that cannot be made at one size is reported once and not tried
// again at any other.
//
// A sprite drawn at a new size while it already has a texture at another (a
// card growing when picked, a tool shrinking away) is drawn with that texture
// at once, and rasterised at its new size on a thread of its own: the frame
// never waits, and the sharp texture takes over a few frames later, a few
// megabytes of textures a frame.

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_asset.h"
#include "platform/sdl/svg_rasteriser.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace kc {

class SdlTextureCache {
 public:
  static constexpr int kBucket = 32;
  static constexpr int kMaxSide = kMaxRasterSide;
  static constexpr std::size_t kDefaultBudget = 96u << 20;  // bytes of texture memory
  // Bytes of the sprites rasterised in the background that one frame makes
  // textures of (one sprite at least); the rest wait for the frames after.
  static constexpr std::size_t kUploadPerFrame = 4u << 20;

  // Sprites that cannot be loaded are told to `log`, which must outlive the cache.
  SdlTextureCache(SDL_Renderer* renderer, const Log& log, std::size_t budgetBytes = kDefaultBudget);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The texture to draw `sprite` at about pixelWidth x pixelHeight: its own,
  // else one of the sprite at another size while that is being made, else
  // made now. nullptr when the file cannot be loaded (reported once).
  SDL_Texture* get(SpriteRef sprite, int pixelWidth, int pixelHeight);

  // The longer side, in pixels, an SVG drawn at this size is rasterised at.
  static int rasterSide(const SpriteAsset& sprite, int pixelWidth, int pixelHeight);
  // The pixel size `item` is drawn at: its own, else its quad measured at `pixelsPerUnit`.
  static void drawnSize(const DrawItem& item, float pixelsPerUnit, int& width, int& height);

  // Readies every SVG sprite `list` draws. Those with no texture at all are
  // rasterised now, all at once (svg_rasteriser.h): the slowest sprite of a
  // scene being opened costs the time, not their sum. Those with a texture at
  // another size are rasterised in the background, and what has finished
  // there is taken in first.
  void prefetch(const DrawList& list, float pixelsPerUnit);
  // Waits for the sprites being rasterised in the background and takes them in.
  void settle();
  bool refining() const { return refining_ != nullptr; }
  // The same in two halves, for work that must begin before the cache exists:
  // the rasterisations `list` lacks in `cache` (null: lacks them all), each
  // once; then textures made of the finished ones (their surfaces are freed).
  static std::vector<SvgRaster> missing(const DrawList& list, float pixelsPerUnit,
                                        const SdlTextureCache* cache);
  void adopt(std::vector<SvgRaster>& done);
  // For a texture made in pieces elsewhere (a browser page uploads a large
  // one over several frames): the renderer, and the finished texture taken
  // in as adopt() takes a rasterised job (`tag` and `side` as in SvgRaster).
  SDL_Renderer* renderer() const { return renderer_; }
  void adoptTexture(const void* tag, int side, const std::string& path, SDL_Texture* texture,
                    std::size_t bytes);

  // Makes the picture `sprite` is drawn with at `side` (rasterSide; 0 for a
  // PNG, at its own size) as load() makes it: null with `error` (which does not
  // name the file) when it cannot. The content check tries every sprite so.
  static SDL_Surface* makeSurface(const SpriteAsset& sprite, int side, std::string& error);

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }
  // Whether `sprite` has a texture at any size.
  bool holds(SpriteRef sprite) const;
  // The most bytes held at once since made (or cleared).
  std::size_t peakBytes() const { return peak_; }
  std::size_t budget() const { return budget_; }
  void setBudget(std::size_t bytes);
  void clear();

  // A new scene is about to be drawn: textures are counted as its once drawn
  // or kept.
  void beginScene();
  // Counts the textures `list` draws (at pixelsPerUnit) as the scene's.
  void keep(const DrawList& list, float pixelsPerUnit);
  // Drops every texture that is not the scene's.
  void dropOthers();

 private:
  struct Key {
    SpriteRef sprite;
    int side;  // 0 for images loaded at their own size
    friend bool operator<(const Key& a, const Key& b) {
      return a.sprite != b.sprite ? a.sprite < b.sprite : a.side < b.side;
    }
  };
  struct Entry {
    // Sprites are known by address; the path tells a sprite of a later engine
    // that took a freed address apart from the one the texture was made for.
    std::string path;
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::list<Key>::iterator use;
    unsigned scene = 0;  // the last scene that drew or kept it
  };
  SDL_Texture* load(const SpriteAsset& sprite, int side, std::size_t& bytes);
  // Logs a sprite that cannot be made, the first time only.
  void reportBroken(const std::string& path, const std::string& error);
  bool broken(const std::string& path) const { return broken_.count(path) > 0; }
  SDL_Texture* makeTexture(SDL_Surface* surface, const std::string& path, std::size_t& bytes);
  bool has(const Key& key, const std::string& path) const;
  // A texture of the same sprite at another size (the nearest above the
  // wanted side, else the largest below), or end.
  std::map<Key, Entry>::iterator standIn(const Key& key, const std::string& path);
  void touch(std::map<Key, Entry>::iterator it);
  void takeRefined(bool wait);
  void insert(const Key& key, const std::string& path, SDL_Texture* texture, std::size_t bytes);
  void evictOverBudget();
  void drop(std::map<Key, Entry>::iterator it);

  SDL_Renderer* renderer_;
  const Log& log_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t peak_ = 0;
  unsigned scene_ = 0;
  std::map<Key, Entry> entries_;
  std::list<Key> uses_;           // most recent first
  std::set<std::string> broken_;  // paths of sprites that could not be made
  struct Refinement;
  std::unique_ptr<Refinement> refining_;  // sprites at new sizes being rasterised
  std::vector<SvgRaster> slice_;          // the part of them a frame takes in
};

}  // namespace kc
