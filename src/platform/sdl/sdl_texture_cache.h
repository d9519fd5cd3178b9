#pragma once
// Sprite textures for one SDL renderer. SVGs are rasterised at the size they
// are drawn at, rounded up to a multiple of 32 pixels on the longer side (at
// most 2048), so a sprite that grows a little reuses its texture; PNGs load at
// their own size. Least recently used textures go once the memory budget is full.

#include <cstddef>
#include <list>
#include <map>
#include <string>

#include "platform/render/sprite_asset.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kc {

class SdlTextureCache {
 public:
  static constexpr int kBucket = 32;
  static constexpr int kMaxSide = 2048;
  static constexpr std::size_t kDefaultBudget = 256u << 20;  // bytes of texture memory

  explicit SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The texture to draw `sprite` at about pixelWidth x pixelHeight; nullptr
  // when the file cannot be loaded (reported once).
  SDL_Texture* get(SpriteRef sprite, int pixelWidth, int pixelHeight);

  // The longer side, in pixels, an SVG drawn at this size is rasterised at.
  static int rasterSide(const SpriteAsset& sprite, int pixelWidth, int pixelHeight);

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }
  void clear();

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
  };
  SDL_Texture* load(const SpriteAsset& sprite, int side, std::size_t& bytes);
  void evictOverBudget();
  void drop(std::map<Key, Entry>::iterator it);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::map<Key, Entry> entries_;
  std::list<Key> uses_;  // most recent first
};

}  // namespace kc
