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

struct SDL_Renderer;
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
  // nullptr when there is no font or the text cannot be rendered.
  const Line* get(std::string_view text, int pixelHeight, Color color, Color outline,
                  float outlineFraction);

  // Font sizes are rounded so that a growing label does not render every frame.
  static int fontPixelsFor(int pixelHeight);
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
  bool render(const KeyView& k, Color color, Color outline, Line& out);

  SDL_Renderer* renderer_;
  const Log& log_;
  std::string fontPath_;
  // The font file's bytes. SDL_ttf reads the file as it renders, so these
  // outlive every font opened from them (the destructor closes those first).
  std::string fontBytes_;
  bool ttfStarted_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<Key, Entry, Less> lines_;
  std::list<const Key*> uses_;  // most recent first
};

}  // namespace kc
