#include "platform/sdl/sdl_texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <cmath>

#include "platform/app/log.h"

namespace kc {

namespace {
bool endsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::char_traits<char>::length(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SdlTextureCache::~SdlTextureCache() { clear(); }

void SdlTextureCache::clear() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
}

int SdlTextureCache::rasterSide(const SpriteAsset& sprite, int pixelWidth, int pixelHeight) {
  // Enough pixels for the more stretched of the two sides.
  float sx = sprite.width > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(sprite.width) : 0;
  float sy = sprite.height > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(sprite.height) : 0;
  float longer = static_cast<float>(std::max(sprite.width, sprite.height)) * std::max(sx, sy);
  int side = static_cast<int>(std::ceil(longer / kBucket - 1e-4f)) * kBucket;
  return std::clamp(side, kBucket, kMaxSide);
}

SDL_Texture* SdlTextureCache::load(const SpriteAsset& sprite, int side, std::size_t& bytes) {
  SDL_Surface* surface = nullptr;
  if (side > 0) {
    SDL_RWops* rw = SDL_RWFromFile(sprite.path.c_str(), "rb");
    if (rw) {
      bool wide = sprite.width >= sprite.height;
      surface = IMG_LoadSizedSVG_RW(rw, wide ? side : 0, wide ? 0 : side);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(sprite.path.c_str());
  }
  if (!surface) {
    logError("cannot load sprite " + sprite.path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!texture) {
    logError("cannot make a texture of " + sprite.path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* SdlTextureCache::get(SpriteRef sprite, int pixelWidth, int pixelHeight) {
  if (!sprite) return nullptr;
  bool vector = endsWith(sprite->path, ".svg");
  Key key{sprite, vector ? rasterSide(*sprite, pixelWidth, pixelHeight) : 0};
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (it->second.path == sprite->path) {
      uses_.splice(uses_.begin(), uses_, it->second.use);
      return it->second.texture;
    }
    drop(it);
  }
  Entry e;
  e.path = sprite->path;
  // A failed load is remembered as a null texture, so it is reported once.
  e.texture = load(*sprite, key.side, e.bytes);
  uses_.push_front(key);
  e.use = uses_.begin();
  bytes_ += e.bytes;
  entries_.emplace(key, e);
  evictOverBudget();
  return e.texture;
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
