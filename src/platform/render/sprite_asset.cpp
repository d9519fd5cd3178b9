#include "platform/render/sprite_asset.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/app/assets.h"
#include "platform/scene/engine.h"

namespace kc {

namespace {

// The start of the file is enough: an SVG's root tag and a PNG's IHDR come first.
constexpr std::size_t kHeadBytes = std::size_t{64} * 1024;

std::string readHead(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

unsigned readBigEndian32(const std::string& s, std::size_t at) {
  auto b = [&](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(s[at + i]));
  };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

bool isPng(const std::string& head) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  return head.size() >= 8 && head.compare(0, 8, kSignature, 8) == 0;
}

// The text of the root <svg ...> tag, skipping the XML declaration and comments.
bool findSvgTag(const std::string& text, std::string& tag) {
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string::npos) {
    if (text.compare(pos, 4, "<!--") == 0) {
      std::size_t end = text.find("-->", pos + 4);
      if (end == std::string::npos) return false;
      pos = end + 3;
      continue;
    }
    if (text.compare(pos, 4, "<svg") == 0 && pos + 4 < text.size() &&
        (std::isspace(static_cast<unsigned char>(text[pos + 4])) || text[pos + 4] == '>')) {
      std::size_t end = text.find('>', pos);
      if (end == std::string::npos) return false;
      tag = text.substr(pos, end - pos);
      return true;
    }
    ++pos;
  }
  return false;
}

// Value of attribute `name` in a tag; the name must stand alone ("width", not "stroke-width").
bool attribute(const std::string& tag, const std::string& name, std::string& value) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string::npos) {
    bool startsAlone = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    std::size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (startsAlone && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        char quote = tag[p];
        std::size_t end = tag.find(quote, p + 1);
        if (end == std::string::npos) return false;
        value = tag.substr(p + 1, end - p - 1);
        return true;
      }
    }
    pos += name.size();
  }
  return false;
}

// A length in pixels: "120", "120px", "90pt". Percentages and font units are
// relative to something an SVG file alone does not fix, so they do not count.
bool parseLength(const std::string& s, double& px) {
  const char* begin = s.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin || !(v > 0)) return false;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px")
    px = v;
  else if (unit == "pt")
    px = v * 4.0 / 3.0;
  else if (unit == "pc")
    px = v * 16.0;
  else if (unit == "in")
    px = v * 96.0;
  else if (unit == "cm")
    px = v * 96.0 / 2.54;
  else if (unit == "mm")
    px = v * 96.0 / 25.4;
  else
    return false;
  return true;
}

bool parseViewBox(const std::string& s, double& w, double& h) {
  double v[4];
  const char* p = s.c_str();
  for (double& x : v) {
    while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
    char* end = nullptr;
    x = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  w = v[2];
  h = v[3];
  return w > 0 && h > 0;
}

bool readSvgSize(const std::string& head, int& w, int& h, std::string& error) {
  std::string tag;
  if (!findSvgTag(head, tag)) {
    error = "not a PNG and no <svg> tag found";
    return false;
  }
  std::string sw, sh, sv;
  double pw = 0, ph = 0, vw = 0, vh = 0;
  bool hasW = attribute(tag, "width", sw) && parseLength(sw, pw);
  bool hasH = attribute(tag, "height", sh) && parseLength(sh, ph);
  bool hasView = attribute(tag, "viewBox", sv) && parseViewBox(sv, vw, vh);
  if (!hasW && hasView) pw = hasH ? ph * vw / vh : vw;
  if (!hasH && hasView) ph = hasW ? pw * vh / vw : vh;
  if (!(pw > 0 && ph > 0)) {
    error = "the <svg> tag gives no usable width/height or viewBox";
    return false;
  }
  w = static_cast<int>(std::lround(pw));
  h = static_cast<int>(std::lround(ph));
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  return true;
}

}  // namespace

bool SpriteCatalog::readSize(const std::string& path, int& w, int& h, std::string& error) {
  bool opened = false;
  std::string head = readHead(path, opened);
  if (!opened) {
    error = "cannot open " + path;
    return false;
  }
  if (isPng(head)) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) {
      error = path + ": PNG without an IHDR header";
      return false;
    }
    w = static_cast<int>(readBigEndian32(head, 16));
    h = static_cast<int>(readBigEndian32(head, 20));
    if (w <= 0 || h <= 0) {
      error = path + ": PNG with an empty size";
      return false;
    }
    return true;
  }
  if (!readSvgSize(head, w, h, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

SpriteRef SpriteCatalog::get(const std::string& name, std::string& error) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  Assets::Resolved file = assets_.resolve("sprites", name);
  if (!file.ok()) {
    error = file.error;
    return nullptr;
  }
  auto asset = std::make_unique<SpriteAsset>();
  if (!readSize(file.path, asset->width, asset->height, error)) return nullptr;
  asset->name = name;
  asset->path = file.path;
  SpriteRef ref = asset.get();
  sprites_.emplace(name, std::move(asset));
  return ref;
}

void FieldCodec<SpriteRef>::read(const Json& j, SpriteRef& v, LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) c.fail("expected a sprite file name (relative to content/sprites) or null");
  std::string error;
  v = c.engine().sprites().get(j.get<std::string>(), error);
  if (!v) c.fail(error);
}

}  // namespace kc
