#include "platform/sdl/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/app/log.h"
#include "platform/sdl/driver_allocations.h"
#include "platform/sdl/sdl_color.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_texture_cache.h"

namespace kc {

namespace {

// What a mask layer does to the sprite layer under it (alpha of the masks: m).
SDL_BlendMode cutOutsideMode() {  // keeps what no mask covers: x * (1 - m)
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode cutInsideMode() {  // keeps what the masks cover: x * m
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode premultipliedOverMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const std::string& contentDir, const Log& log,
                       const ContentOpener& open)
    : renderer_(renderer),
      log_(log),
      textures_(std::make_unique<SdlTextureCache>(renderer, log)),
      texts_(std::make_unique<SdlTextCache>(renderer, contentDir, log, open)) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name)
    softwareQuads_ = std::string(info.name) == "software";
  // The driver finishes setting up on its first real drawing call: make that happen here.
  DriverAllocations driver;
  probeMaskSupport();
  SDL_RenderClear(renderer_);
  SDL_RenderFlush(renderer_);
}

void SdlPainter::takeTexts(std::unique_ptr<SdlTextCache> texts) {
  texts->setRenderer(renderer_);
  texts_ = std::move(texts);
}

SdlPainter::~SdlPainter() {
  if (layer_) SDL_DestroyTexture(layer_);
  if (maskLayer_) SDL_DestroyTexture(maskLayer_);
}

void SdlPainter::probeMaskSupport() {
  masksSupported_ = false;
  if (!SDL_RenderTargetSupported(renderer_)) {
    log_.warning("renderer without render targets: sprite masks are drawn uncut");
    return;
  }
  SDL_Texture* probe =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
  if (!probe) {
    log_.warning(std::string("cannot make a render target: sprite masks are drawn uncut: ") +
                 SDL_GetError());
    return;
  }
  masksSupported_ = SDL_SetTextureBlendMode(probe, cutOutsideMode()) == 0 &&
                    SDL_SetTextureBlendMode(probe, cutInsideMode()) == 0 &&
                    SDL_SetTextureBlendMode(probe, premultipliedOverMode()) == 0;
  SDL_DestroyTexture(probe);
  if (!masksSupported_)
    log_.warning("renderer without custom blend modes: sprite masks are drawn uncut");
}

bool SdlPainter::ensureLayers(int w, int h) {
  if (layer_ && maskLayer_ && layerW_ == w && layerH_ == h) return true;
  DriverAllocations driver;
  if (layer_) SDL_DestroyTexture(layer_);
  if (maskLayer_) SDL_DestroyTexture(maskLayer_);
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  maskLayer_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  layerW_ = w;
  layerH_ = h;
  layerHolds_ = false;
  if (!layer_ || !maskLayer_) {
    log_.error(std::string("cannot make mask layers: ") + SDL_GetError());
    masksSupported_ = false;
    return false;
  }
  return true;
}

void SdlPainter::prepareStates() {
  int w = 0, h = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w < 1 || h < 1) return;
  DriverAllocations driver;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A pixel of each, wholly transparent: the screen stays as it was.
  const Vec2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const View screen = view_;
  view_ = View{0, 0, 1, 0, static_cast<float>(h)};
  const Color clear{1, 1, 1, 0};
  drawQuad(corner, 0, 0, 1, 1, clear, nullptr);
  // Sprites' pixels and text's come in these formats; a side of a power of two
  // or not is a state of its own.
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888})
    for (int side : {2, 3}) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, side, side);
      if (!t) continue;
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      drawQuad(corner, 0, 0, 1, 1, clear, t);
      SDL_RenderFlush(renderer_);
      SDL_DestroyTexture(t);
    }
  view_ = screen;
  if (masksSupported_ && ensureLayers(w, h)) {
    // One pixel of each step of a group: into the layer, cut either way, laid over.
    const SDL_Rect px{0, 0, 1, 1};
    SDL_SetRenderTarget(renderer_, maskLayer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, layer_);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(maskLayer_, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, maskLayer_, &px, &px);
    SDL_SetTextureBlendMode(maskLayer_, cutInsideMode());
    SDL_RenderCopy(renderer_, maskLayer_, &px, &px);
    SDL_SetTextureBlendMode(maskLayer_, cutOutsideMode());
    SDL_RenderCopy(renderer_, maskLayer_, &px, &px);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(layer_, premultipliedOverMode());
    SDL_RenderCopy(renderer_, layer_, &px, &px);  // transparent: the screen stays as it is
    layerHolds_ = false;
  }
  SDL_RenderFlush(renderer_);
}

void SdlPainter::draw(const DrawList& list) {
  int w = 0, h = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  view_.halfWidth = static_cast<float>(w) * 0.5f;
  view_.halfHeight = static_cast<float>(h) * 0.5f;
  view_.pixelsPerUnit = list.pixelsPerUnit(static_cast<float>(h));
  view_.centerX = list.cameraCenter.x;
  view_.centerY = list.cameraCenter.y;

  // The sprites a new scene brings are rasterised together, not one by one as drawn.
  textures_->prefetch(list, view_.pixelsPerUnit);

  const Color& bg = list.background;
  SDL_SetRenderDrawColor(renderer_, sdlChannel(bg.r), sdlChannel(bg.g), sdlChannel(bg.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (std::size_t i = 0; i < list.items.size();) {
    const DrawItem& item = list.items[i];
    if (item.kind == DrawKind::MaskBegin) {
      i = drawMaskGroup(list, i);
      continue;
    }
    if (item.kind != DrawKind::Mask && item.kind != DrawKind::MaskEnd) drawItem(item);
    ++i;
  }
  // The queued drawing runs now, where the driver's own allocations are looked past.
  DriverAllocations driver;
  SDL_RenderFlush(renderer_);
}

void SdlPainter::drawQuad(const Vec2 c[4], float u0, float v0, float u1, float v1, Color color,
                          SDL_Texture* texture) {
  SDL_Color col = sdlColor(color);
  // Corners: bottom-left, bottom-right, top-right, top-left; v0 is the image's top.
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v1, v1, v0, v0};
  SDL_Vertex v[4];
  for (int k = 0; k < 4; ++k) {
    v[k].position = {view_.x(c[k]), view_.y(c[k])};
    v[k].color = col;
    v[k].tex_coord = {us[k], vs[k]};
  }
  if (texture && softwareQuads_ && copyRectangle(v, texture, color)) return;
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

bool SdlPainter::copyRectangle(const SDL_Vertex v[4], SDL_Texture* texture, Color color) {
  SDL_FPoint p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
  float ax = p1.x - p0.x, ay = p1.y - p0.y;  // along the bottom edge
  float bx = p3.x - p0.x, by = p3.y - p0.y;  // up the left edge
  float w = std::hypot(ax, ay), h = std::hypot(bx, by);
  if (w < 1e-3f || h < 1e-3f) return true;                         // nothing to see
  if (std::fabs(ax * bx + ay * by) > 1e-3f * w * h) return false;  // skewed: not a rectangle
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x, vTop = v[3].tex_coord.y,
        vBottom = v[0].tex_coord.y;
  SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * static_cast<float>(tw))),
               static_cast<int>(std::lround(std::min(vTop, vBottom) * static_cast<float>(th))), 0,
               0};
  src.w = std::max(1, static_cast<int>(std::lround(std::fabs(u1 - u0) * static_cast<float>(tw))));
  src.h = std::max(
      1, static_cast<int>(std::lround(std::fabs(vBottom - vTop) * static_cast<float>(th))));
  float cx = (p0.x + p2.x) * 0.5f, cy = (p0.y + p2.y) * 0.5f;
  SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
  double angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979;
  int flip = SDL_FLIP_NONE;
  if (u0 > u1) flip ^= SDL_FLIP_HORIZONTAL;
  if (vTop > vBottom) flip ^= SDL_FLIP_VERTICAL;
  // Screen y runs down, so an upright quad turns clockwise from its bottom edge to its left one.
  if (ax * by - ay * bx > 0) flip ^= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(texture, sdlChannel(color.r), sdlChannel(color.g), sdlChannel(color.b));
  SDL_SetTextureAlphaMod(texture, sdlChannel(color.a));
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

SDL_Texture* SdlPainter::spriteTexture(const DrawItem& item) {
  int pw = 0, ph = 0;
  SdlTextureCache::drawnSize(item, view_.pixelsPerUnit, pw, ph);
  return textures_->get(item.sprite, pw, ph);
}

void SdlPainter::drawItem(const DrawItem& item) {
  switch (item.kind) {
    case DrawKind::Sprite:
    case DrawKind::Mask: {
      SDL_Texture* t = spriteTexture(item);
      if (t) drawQuad(item.corners, item.u0, item.v0, item.u1, item.v1, item.color, t);
      break;
    }
    case DrawKind::Rect:
      drawQuad(item.corners, 0, 0, 1, 1, item.color, nullptr);
      break;
    case DrawKind::Text:
      drawText(item);
      break;
    case DrawKind::MaskBegin:
    case DrawKind::MaskEnd:
      break;
  }
}

void SdlPainter::drawText(const DrawItem& item) {
  // Rendered for the real screen, whatever size the list was built for.
  int pixels = SdlTextCache::drawnPixels(item.textHeight, view_.pixelsPerUnit);
  const SdlTextCache::Line* line =
      texts_->get(item.text, pixels, item.color, item.outline, item.outlineWidth);
  if (!line || line->fontPixels <= 0) return;
  const Vec2* q = item.corners;
  Vec2 c = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
  Vec2 up = (q[3] + q[2]) * 0.5f - (q[0] + q[1]) * 0.5f;
  float len = std::hypot(up.x, up.y);
  Vec2 along = len > 0 ? Vec2{up.y / len, -up.x / len} : q[1] - q[0];
  float alen = std::hypot(along.x, along.y);
  along = alen > 0 ? along * (1.0f / alen) : Vec2{1, 0};
  up = {-along.y, along.x};
  // The texture was rendered at a rounded font size; scale it to the asked height.
  float worldPerTexel = item.textHeight / static_cast<float>(line->fontPixels);
  float hw = static_cast<float>(line->width) * worldPerTexel * 0.5f;
  float hh = static_cast<float>(line->height) * worldPerTexel * 0.5f;
  Vec2 box[4] = {c - along * hw - up * hh, c + along * hw - up * hh, c + along * hw + up * hh,
                 c - along * hw + up * hh};
  drawQuad(box, 0, 0, 1, 1, Color{1, 1, 1, 1}, line->texture);
}

std::size_t SdlPainter::drawMaskGroup(const DrawList& list, std::size_t begin) {
  const auto& items = list.items;
  std::size_t firstMask = begin + 1;
  while (firstMask < items.size() && items[firstMask].kind != DrawKind::Mask &&
         items[firstMask].kind != DrawKind::MaskEnd)
    ++firstMask;
  std::size_t end = firstMask;
  while (end < items.size() && items[end].kind != DrawKind::MaskEnd) ++end;
  std::size_t after = end < items.size() ? end + 1 : end;

  int w = static_cast<int>(view_.halfWidth * 2), h = static_cast<int>(view_.halfHeight * 2);
  if (!masksSupported_ || !ensureLayers(w, h)) {
    for (std::size_t i = begin + 1; i < firstMask; ++i) drawItem(items[i]);
    return after;
  }
  bool inside = items[begin].maskInteraction == 1;
  if (sameAsLayer(list, begin, after)) {
    // Drawn like this before, so the driver has nothing left to set up: no flush.
    SDL_SetTextureBlendMode(layer_, premultipliedOverMode());
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    return after;
  }
  // The driver sets up targets and blend modes on first use, in whichever call
  // sends the queued drawing; flushing here keeps that inside the guard.
  auto target = [this](SDL_Texture* t) {
    DriverAllocations driver;
    SDL_SetRenderTarget(renderer_, t);
    if (t) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
    }
  };
  auto lay = [this](SDL_Texture* t, SDL_BlendMode mode) {
    DriverAllocations driver;
    SDL_SetTextureBlendMode(t, mode);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
  };

  target(layer_);
  for (std::size_t i = begin + 1; i < firstMask; ++i) drawItem(items[i]);

  if (inside) {
    target(maskLayer_);
    for (std::size_t i = firstMask; i < end; ++i) {
      const DrawItem& m = items[i];
      // Only the mask's alpha matters.
      if (SDL_Texture* t = spriteTexture(m))
        drawQuad(m.corners, m.u0, m.v0, m.u1, m.v1, Color{1, 1, 1, 1}, t);
    }
    {
      DriverAllocations driver;
      SDL_SetRenderTarget(renderer_, layer_);
    }
    lay(maskLayer_, cutInsideMode());
  } else {
    // Each mask cuts the layer where it lies, one after another: x (1 - m1)(1 - m2)
    // is x (1 - m) for m the masks' union, with two switches of render target
    // fewer (a software GL driver spends about 0.1 ms of this thread on each).
    for (std::size_t i = firstMask; i < end; ++i) {
      const DrawItem& m = items[i];
      if (SDL_Texture* t = spriteTexture(m)) {
        SDL_SetTextureBlendMode(t, cutOutsideMode());
        drawQuad(m.corners, m.u0, m.v0, m.u1, m.v1, Color{1, 1, 1, 1}, t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // as the texture cache makes them
      }
    }
  }
  target(nullptr);
  lay(layer_, premultipliedOverMode());
  layerGroup_.assign(items.begin() + static_cast<std::ptrdiff_t>(begin),
                     items.begin() + static_cast<std::ptrdiff_t>(after));
  layerView_ = view_;
  layerHolds_ = true;
  return after;
}

bool SdlPainter::sameAsLayer(const DrawList& list, std::size_t begin, std::size_t after) const {
  if (!layerHolds_ || after - begin != layerGroup_.size()) return false;
  const View& v = layerView_;
  if (v.centerX != view_.centerX || v.centerY != view_.centerY ||
      v.pixelsPerUnit != view_.pixelsPerUnit || v.halfWidth != view_.halfWidth ||
      v.halfHeight != view_.halfHeight)
    return false;
  for (std::size_t i = begin; i < after; ++i) {
    const DrawItem& a = list.items[i];
    const DrawItem& b = layerGroup_[i - begin];
    if (a.kind != b.kind || a.sprite != b.sprite || a.u0 != b.u0 || a.v0 != b.v0 || a.u1 != b.u1 ||
        a.v1 != b.v1 || !(a.color == b.color) || a.pixelWidth != b.pixelWidth ||
        a.pixelHeight != b.pixelHeight || a.maskInteraction != b.maskInteraction ||
        a.text != b.text)
      return false;
    for (int k = 0; k < 4; ++k)
      if (!(a.corners[k] == b.corners[k])) return false;
  }
  return true;
}

}  // namespace kc
