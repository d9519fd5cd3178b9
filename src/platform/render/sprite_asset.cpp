/*
 * Turns sprite names in scene data into shared SpriteAsset records. The field codec asks the
 * scene's catalog, which returns the record it holds or resolves the name to a file, reads the
 * pixel size and stores a new one. Only the size is kept here, with the path and opener needed to
 * read the file again for drawing. Failures travel up as an error string until the codec reports
 * them to the load context.
 */
#include "platform/render/sprite_asset.h"

#include <SDL_rwops.h>

#include <cctype>
#include <memory>

#include "platform/app/assets.h"
#include "platform/render/svg_root.h"
#include "platform/scene/scene_graph.h"

namespace kc {

namespace {

unsigned readBigEndian32(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) {
    // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended where
    // char is signed. Bytes 00 00 01 00 give 256. The caller checks that four bytes exist at `at`.
    return static_cast<unsigned>(static_cast<unsigned char>(s[at + i]));
  };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace

bool isSvgFile(const std::string& path) {
  static const char kSuffix[] = ".svg";
  constexpr std::size_t n = sizeof kSuffix - 1;
  if (path.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != kSuffix[i])
      return false;
  return true;
}

bool readPngSize(std::string_view bytes, int& w, int& h, std::string& error) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 8 || bytes.compare(0, 8, std::string_view(kSignature, 8)) != 0) {
    error = "not a PNG file (a sprite is an .svg file or a PNG)";
    return false;
  }
  // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
  if (bytes.size() < 24 || readBigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0) {
    error = "PNG without an IHDR header";
    return false;
  }
  // Width fills bytes 16 to 19 and height 20 to 23, hence the check for 24 bytes above.
  const unsigned pw = readBigEndian32(bytes, 16), ph = readBigEndian32(bytes, 20);
  if (pw == 0 || ph == 0) {
    error = "PNG with an empty size";
    return false;
  }
  // Compared while still unsigned: a side of 2^31 or more would not fit the int it is cast to
  // below.
  if (pw > static_cast<unsigned>(kMaxPngSide) || ph > static_cast<unsigned>(kMaxPngSide)) {
    error = "a PNG of " + std::to_string(pw) + " x " + std::to_string(ph) + " pixels is over the " +
            std::to_string(kMaxPngSide) + "-pixel limit";
    return false;
  }
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

bool SpriteCatalog::readSize(const std::string& path, int& w, int& h, std::string& error,
                             const ContentOpener& open) {
  // Through SDL_RWops, as every content read goes (a phone's packed files).
  std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> in(openContentFile(open, path), &SDL_RWclose);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const bool svg = isSvgFile(path);
  // An SVG is read whole, as its rasteriser reads it; a PNG's header is enough.
  const std::size_t limit = svg ? kMaxSvgBytes : kMaxPngBytes;
  const Sint64 length = SDL_RWsize(in.get());
  // SDL reports an unknown size as a negative length, which must not reach the cast to size_t
  // below.
  if (length < 0 || static_cast<unsigned long long>(length) > limit) {
    error = path + ": over " + std::to_string(limit) + " bytes, the limit of " +
            (svg ? "an SVG" : "a PNG") + " sprite";
    return false;
  }
  std::string bytes(svg ? static_cast<std::size_t>(length) : std::size_t{33}, '\0');
  // The buffer shrinks to what was really read, so a truncated PNG fails the header's length
  // checks instead of being parsed as zeros.
  bytes.resize(SDL_RWread(in.get(), bytes.data(), 1, bytes.size()));
  bool ok = false;
  if (svg) {
    SvgRoot root;
    ok = readSvgRoot(bytes, root, error);
    w = root.width;
    h = root.height;
  } else {
    ok = readPngSize(bytes, w, h, error);
  }
  if (!ok) error = path + ": " + error;
  return ok;
}

SpriteRef SpriteCatalog::get(const std::string& name, std::string& error) {
  // Failures are not stored, so a name that failed is tried again on the next call. Stored records
  // are never removed here, so a returned pointer stays good as long as the catalog lives.
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  Assets::Resolved file = assets_.resolve("sprites", name);
  if (!file.ok()) {
    error = file.error;
    return nullptr;
  }
  auto asset = std::make_unique<SpriteAsset>();
  if (!readSize(file.path, asset->width, asset->height, error, assets_.opener())) return nullptr;
  asset->name = name;
  asset->path = file.path;
  asset->open = assets_.opener();
  SpriteRef ref = asset.get();
  sprites_.emplace(name, std::move(asset));
  return ref;
}

void FieldCodec<SpriteRef>::read(const Json& j, SpriteRef& v, LoadContext& c) {
  // An explicit null means no sprite and is valid, unlike the null the catalog returns for a
  // failure.
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) c.fail("expected a sprite file name (relative to content/sprites) or null");
  std::string error;
  v = c.scene().service<SpriteCatalog>().get(j.get<std::string>(), error);
  if (!v) c.fail(error);
}

}  // namespace kc
