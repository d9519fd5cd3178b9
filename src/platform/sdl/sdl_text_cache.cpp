/*
 * Turns strings into textures with SDL_ttf and keeps them in a least-recently-used cache. One font
 * file is read into memory at construction, and each size and outline width is opened from those
 * bytes on demand. On a miss, get() has render() take a picture left by renderAhead(), or draw one
 * on the spot, and make a texture of it. renderAhead() works without a renderer; get() gives
 * nullptr until there is one. An empty fontPath_ means that no text can be drawn, and both check
 * it first.
 */
#include "platform/sdl/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/sdl/sdl_color.h"

namespace kc {

namespace {

bool fileExists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The game's own font, unless it leads out of content/ or cannot be read;
// then the system's. Fills `bytes` with the file.
std::string pickFont(const std::string& contentDir, const ContentOpener& open, const Log& log,
                     std::string& bytes) {
  Assets content(contentDir);
  content.setOpener(open);
  Assets::Resolved own = content.resolve("fonts", "Comfortaa-Bold.ttf");
  if (own.ok()) {
    std::string why;
    if (auto read = readContentFile(open, own.path, SdlTextCache::kMaxFontBytes, &why)) {
      bytes = std::move(*read);
      return own.path;
    }
    log.error("font " + own.path + " " + why);
  } else if (!own.missing) {
    // A font marked as missing is passed over without a message.
    log.error(own.error);
  }
  const std::string candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const auto& c : candidates)
    if (fileExists(c))
      if (auto read = readContentFile({}, c, SdlTextCache::kMaxFontBytes)) {
        bytes = std::move(*read);
        return c;
      }
  return {};
}

std::uint32_t pack(Color c) {
  // Channels of 255, 0, 0, 255 give 0xFF0000FF. Colours that come to the same bytes share a cached
  // line.
  return (std::uint32_t{sdlChannel(c.r)} << 24) | (std::uint32_t{sdlChannel(c.g)} << 16) |
         (std::uint32_t{sdlChannel(c.b)} << 8) | sdlChannel(c.a);
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::string& contentDir, const Log& log,
                           const ContentOpener& open)
    : renderer_(renderer), log_(log) {
  fontPath_ = pickFont(contentDir, open, log_, fontBytes_);
  if (fontPath_.empty()) {
    log_.error("no font found: text will not be drawn");
    return;
  }
  if (TTF_Init() != 0) {
    log_.error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // With the path empty, get() and renderAhead() return early, so no font is opened while
    // SDL_ttf is not running.
    fontPath_.clear();
    return;
  }
  ttfStarted_ = true;
}

SdlTextCache::~SdlTextCache() {
  // Pictures that get() never asked for are still owned here.
  for (auto& [key, surface] : ahead_) SDL_FreeSurface(surface);
  // SDL destroys a renderer's textures with it, so the cache has to go before the renderer does.
  for (auto& [key, e] : lines_)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

int SdlTextCache::fontPixelsFor(int pixelHeight) {
  int px = std::clamp(pixelHeight, 4, 512);
  // Above 24 the size goes to the nearest multiple of 4, halves up: 25 gives 24, 26 gives 28.
  return px <= 24 ? px : (px + 2) / 4 * 4;
}

TTF_Font* SdlTextCache::font(int pixels, int outlinePixels) {
  auto key = std::make_pair(pixels, outlinePixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Each size reads the bytes in memory through a stream of its own, which
  // SDL_ttf closes with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
  if (!f)
    log_.error("cannot open font " + fontPath_ + ": " + TTF_GetError());
  else if (outlinePixels > 0)
    TTF_SetFontOutline(f, outlinePixels);
  // A failed open is kept as null, so each pair of size and outline is tried and logged once.
  fonts_.emplace(key, f);
  return f;
}

SDL_Surface* SdlTextCache::renderSurface(const KeyView& k, Color color, Color outline) {
  TTF_Font* fill = font(k.pixels, 0);
  if (!fill) return nullptr;
  // SDL_ttf wants a terminated string, which a string_view does not promise.
  std::string text(k.text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(fill, text.c_str(), sdlColor(color));
  if (!surface) return nullptr;
  if (k.outlinePixels > 0) {
    // The outline glyphs are larger by the outline on every side; the fill goes on top.
    TTF_Font* ring = font(k.pixels, k.outlinePixels);
    // If the outline cannot be made, the plain fill is returned without it.
    SDL_Surface* back =
        ring ? TTF_RenderUTF8_Blended(ring, text.c_str(), sdlColor(outline)) : nullptr;
    if (back) {
      SDL_Rect at{k.outlinePixels, k.outlinePixels, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, back, &at);
      SDL_FreeSurface(surface);
      surface = back;
    }
  }
  return surface;
}

bool SdlTextCache::render(const KeyView& k, Color color, Color outline, Line& out) {
  SDL_Surface* surface = nullptr;
  if (auto it = ahead_.find(k); it != ahead_.end()) {
    surface = it->second;
    // The surface now belongs to this call, which frees it on every path below.
    ahead_.erase(it);
  } else {
    surface = renderSurface(k, color, outline);
  }
  if (!surface || !renderer_) {
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  out.width = surface->w;
  out.height = surface->h;
  // This is the rounded size, not the one asked for; the painter divides by it to scale the
  // texture to the right height.
  out.fontPixels = k.pixels;
  SDL_FreeSurface(surface);
  if (!out.texture) return false;
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
  return true;
}

SdlTextCache::KeyView SdlTextCache::keyOf(std::string_view text, int pixelHeight, Color color,
                                          Color outline, float outlineFraction) const {
  int px = fontPixelsFor(pixelHeight);
  // A thin outline still gets one pixel: 0.01 of 28 rounds to 0 and is raised to 1.
  int outlinePx =
      outlineFraction > 0 ? std::max(1, static_cast<int>(std::lround(outlineFraction * px))) : 0;
  // Without an outline its colour is zeroed, so lines that differ only in that unused colour share
  // one entry.
  return KeyView{text, px, pack(color), outlinePx > 0 ? pack(outline) : 0u, outlinePx};
}

int SdlTextCache::drawnPixels(float textHeight, float pixelsPerUnit) {
  // A height of 0.25 at 100 pixels per unit is 25, which keyOf() then rounds to a font size of 24.
  return static_cast<int>(std::lround(textHeight * pixelsPerUnit));
}

void SdlTextCache::renderAhead(const DrawList& list, float pixelsPerUnit) {
  if (fontPath_.empty()) return;
  for (const DrawItem& item : list.items) {
    if (item.kind != DrawKind::Text || item.text.empty()) continue;
    // The key is built as for get(), so a picture is found later only if the painter draws at the
    // same rounded size.
    const KeyView k = keyOf(item.text, drawnPixels(item.textHeight, pixelsPerUnit), item.color,
                            item.outline, item.outlineWidth);
    if (lines_.find(k) != lines_.end() || ahead_.find(k) != ahead_.end()) continue;
    if (SDL_Surface* s = renderSurface(k, item.color, item.outline))
      ahead_.emplace(Key{item.text, k.pixels, k.color, k.outline, k.outlinePixels}, s);
  }
}

const SdlTextCache::Line* SdlTextCache::get(std::string_view text, int pixelHeight, Color color,
                                            Color outline, float outlineFraction) {
  if (fontPath_.empty() || text.empty() || !renderer_) return nullptr;
  const KeyView view = keyOf(text, pixelHeight, color, outline, outlineFraction);
  if (auto it = lines_.find(view); it != lines_.end()) {
    // Splicing moves the node without invalidating the stored iterator.
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.line.texture ? &it->second.line : nullptr;
  }
  Entry e;
  // A line that cannot be rendered is remembered as empty, so it is tried once.
  render(view, color, outline, e.line);
  auto [it, inserted] = lines_.emplace(
      Key{std::string(text), view.pixels, view.color, view.outline, view.outlinePixels}, e);
  // The list points at the key inside the map node, which stays put until that entry is erased.
  uses_.push_front(&it->first);
  it->second.use = uses_.begin();
  // The new line is at the front, so it is not the one evicted. A returned pointer lasts only
  // until its line is evicted, so callers should not keep it.
  while (lines_.size() > kMaxEntries) {
    const Key* oldest = uses_.back();
    uses_.pop_back();
    auto old = lines_.find(*oldest);
    if (old->second.line.texture) SDL_DestroyTexture(old->second.line.texture);
    lines_.erase(old);
  }
  return it->second.line.texture ? &it->second.line : nullptr;
}

}  // namespace kc
