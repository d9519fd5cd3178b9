#pragma once
// Sprites are SVG (or PNG) files in content/sprites. The catalog reads each
// file's pixel size once; the game draws 100 pixels per world unit.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/content_file.h"
#include "platform/math/vec.h"
#include "platform/scene/registry.h"

namespace kc {

class Assets;

// A PNG is loaded at its own size, so it may be no larger than the biggest
// picture drawn (svg_rasteriser.h): 16 MB at most.
constexpr int kMaxPngSide = 2048;
constexpr std::size_t kMaxPngBytes = std::size_t{16} << 20;

// A sprite is an SVG when its name ends in ".svg" (in any case), and a PNG
// otherwise; its bytes must agree.
bool isSvgFile(const std::string& path);
// The size a PNG's header gives (its IHDR), within kMaxPngSide. `bytes` is the
// file, or its first 33 bytes at least. The error does not name the file.
bool readPngSize(std::string_view bytes, int& w, int& h, std::string& error);

struct SpriteAsset {
  std::string name;           // path relative to content/sprites
  std::string path;           // file path
  int width = 0, height = 0;  // pixels
  float pixelsPerUnit = 100.0f;
  // Where the file's bytes come from when it is drawn (empty: the disk), as
  // for every other content read: on a phone, the installed package.
  ContentOpener open;
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
using SpriteRef = const SpriteAsset*;

class SpriteCatalog {
 public:
  explicit SpriteCatalog(const Assets& assets) : assets_(assets) {}
  // nullptr and `error` set when the file is missing, unsafe or unreadable.
  SpriteRef get(const std::string& name, std::string& error);
  std::size_t size() const { return sprites_.size(); }
  template <class F>
  void forEach(F&& f) const {
    for (const auto& [name, sprite] : sprites_) f(*sprite);
  }

  // Reads width/height from an SVG's root (svg_root.h: the whole file is
  // vetted), or a PNG's IHDR; refuses files over their limits. The error names the file.
  // The file is opened through `open` (empty: from the disk).
  static bool readSize(const std::string& path, int& w, int& h, std::string& error,
                       const ContentOpener& open = {});

 private:
  const Assets& assets_;
  std::map<std::string, std::unique_ptr<SpriteAsset>> sprites_;
};

template <>
struct FieldCodec<SpriteRef> {
  static void read(const Json& j, SpriteRef& v, LoadContext& c);
};

}  // namespace kc
