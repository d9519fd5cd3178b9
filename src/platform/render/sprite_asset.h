#pragma once
// Sprites are SVG (or PNG) files in content/sprites. The catalog reads each
// file's pixel size once; the game draws 100 pixels per world unit.

#include <map>
#include <memory>
#include <string>

#include "platform/math/vec.h"
#include "platform/scene/registry.h"

namespace kc {

class Assets;

struct SpriteAsset {
  std::string name;           // path relative to content/sprites
  std::string path;           // file path
  int width = 0, height = 0;  // pixels
  float pixelsPerUnit = 100.0f;
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
using SpriteRef = const SpriteAsset*;

class SpriteCatalog {
 public:
  explicit SpriteCatalog(const Assets& assets) : assets_(assets) {}
  // nullptr and `error` set when the file is missing, unsafe or unreadable.
  SpriteRef get(const std::string& name, std::string& error);
  std::size_t size() const { return sprites_.size(); }

  // Reads width/height from an SVG header, or a PNG's IHDR.
  static bool readSize(const std::string& path, int& w, int& h, std::string& error);

 private:
  const Assets& assets_;
  std::map<std::string, std::unique_ptr<SpriteAsset>> sprites_;
};

template <>
struct FieldCodec<SpriteRef> {
  static void read(const Json& j, SpriteRef& v, LoadContext& c);
};

}  // namespace kc
