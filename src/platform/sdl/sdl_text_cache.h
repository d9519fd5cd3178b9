#pragma once
// Lines of text rendered with SDL2_ttf, kept as textures per (text, pixel
// height, colours, outline). The game's font is content/fonts/Comfortaa-Bold.ttf,
// read once through the content opener (on a phone, from the installed
// package) and kept in memory, where every size of it is opened from; without
// it a DejaVu font of the system stands in, read from the disk.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "platform/app/content_file.h"
#include "platform/app/log.h"
#include "platform/math/vec.h"
#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace kc {

class SdlTextCache {
 public:
  static constexpr std::size_t kMaxEntries = 256;
  // No font file comes near this; a larger one is refused.
  static constexpr std::size_t kMaxFontBytes = 32u << 20;

  // What cannot be loaded is told to `log`, which must outlive the cache.
  SdlTextCache(SDL_Renderer* renderer, const std::string& contentDir, const Log& log,
               const ContentOpener& open = {});
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texture pixels
    int fontPixels = 0;         // the font size the texture was rendered at
  };
  // Renders the lines `list` shows (at pixelsPerUnit, as a painter draws
  // them) into pictures that get() makes textures of when first asked for:
  // the font's work done before a renderer exists, on a thread of its own
  // while the window opens. Nothing else may use the cache meanwhile.
  void renderAhead(const DrawList& list, float pixelsPerUnit);
  // The renderer textures are made for from now on (a cache made ahead has none).
  void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  std::size_t renderedAhead() const { return ahead_.size(); }

  // nullptr when there is no font or the text cannot be rendered.
  const Line* get(std::string_view text, int pixelHeight, Color color, Color outline,
                  float outlineFraction);

  // Font sizes are rounded so that a growing label does not render every frame.
  static int fontPixelsFor(int pixelHeight);
  // The pixel height a line `textHeight` high is drawn at.
  static int drawnPixels(float textHeight, float pixelsPerUnit);
  const std::string& fontPath() const { return fontPath_; }
  std::size_t count() const { return lines_.size(); }

 private:
  struct Key {
    std::string text;
    int pixels;
    std::uint32_t color, outline;
    int outlinePixels;
  };
  struct KeyView {
    std::string_view text;
    int pixels;
    std::uint32_t color, outline;
    int outlinePixels;
  };
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.pixels != b.pixels) return a.pixels < b.pixels;
      if (a.color != b.color) return a.color < b.color;
      if (a.outline != b.outline) return a.outline < b.outline;
      if (a.outlinePixels != b.outlinePixels) return a.outlinePixels < b.outlinePixels;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct Entry {
    Line line;
    std::list<const Key*>::iterator use;
  };
  TTF_Font* font(int pixels, int outlinePixels);
  // The line's picture (the caller's to free), or null.
  SDL_Surface* renderSurface(const KeyView& k, Color color, Color outline);
  bool render(const KeyView& k, Color color, Color outline, Line& out);
  KeyView keyOf(std::string_view text, int pixelHeight, Color color, Color outline,
                float outlineFraction) const;

  SDL_Renderer* renderer_;
  const Log& log_;
  std::string fontPath_;
  // The font file's bytes. SDL_ttf reads the file as it renders, so these
  // outlive every font opened from them (the destructor closes those first).
  std::string fontBytes_;
  bool ttfStarted_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<Key, Entry, Less> lines_;
  std::map<Key, SDL_Surface*, Less> ahead_;  // rendered by renderAhead, not yet textures
  std::list<const Key*> uses_;               // most recent first
};

}  // namespace kc
