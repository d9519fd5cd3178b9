#pragma once
// The root <svg> tag of a sprite file, read the way the rasteriser's parser
// (the one inside SDL_image) reads the file: a tag runs from a '<' to the
// next '>', whatever quotes or comments lie between; tags opening with '!' or
// '?' are skipped; an attribute's name runs to a space or '=' and its value
// sits between the next pair of quotes. That parser lets every <svg> element
// of a file set the picture's size anew, the last of a repeated attribute
// win, and a length it half understands ("4 0") pass for a number. So a file
// is accepted only when it leaves no such doubt, and the size decided here is
// written into the root before the file is rasterised (svgWithSize): the
// rasteriser has no other size to read.

#include <cstddef>
#include <string>
#include <string_view>

namespace kc {

// A sprite file may be no longer than this, and its picture no larger: it is
// drawn at most 2048 pixels on its longer side (svg_rasteriser.h), but its own
// size also sets its size in the world. The rasteriser's memory grows with
// the file (to some 5 KB a byte at worst, for curves drawn far larger than the
// picture), so the limit is a few times the largest sprite's.
constexpr std::size_t kMaxSvgBytes = std::size_t{128} * 1024;
constexpr int kMaxSvgSide = 8192;

struct SvgRoot {
  int width = 0, height = 0;  // the picture's own size, in whole pixels
  // Where the root's start tag lies in the text.
  std::size_t nameEnd = 0;                       // just past its name
  std::size_t tagEnd = 0;                        // the '>' that closes it
  std::size_t closing = std::string_view::npos;  // the last "</svg>" after it
  struct Span {
    std::size_t at = std::string_view::npos, length = 0;
  };
  Span widthValue, heightValue;  // the values' text; npos when not given
  bool hasViewBox = false;
  double viewBox[4] = {0, 0, 0, 0};
  bool hasAspectRatio = false;  // a preserveAspectRatio of its own
  bool selfClosing = false;
};

// False, with `error` (which does not name the file), when the text is not a
// sprite the game can draw for certain, or not at a bounded cost: dashes, a
// stroke wider than the picture, transforms that enlarge more than 4 times.
bool readSvgRoot(std::string_view text, SvgRoot& root, std::string& error);

// The file as the rasteriser is to read it: the root's width and height set
// to these pixels, `attributes` (each with a space before it) added to the
// root, and its content put between `open` and `close` (which needs
// root.closing). The rest is left byte for byte.
std::string svgWithSize(std::string_view text, const SvgRoot& root, double width, double height,
                        std::string_view attributes = {}, std::string_view open = {},
                        std::string_view close = {});

}  // namespace kc
