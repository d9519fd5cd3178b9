#include "platform/render/svg_root.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kc {

namespace {

constexpr std::size_t npos = std::string_view::npos;
// More than any hand-written root needs, and well inside the number the
// rasteriser's parser keeps (it drops attributes past about 120).
constexpr int kMaxRootAttributes = 64;
// viewBox numbers past this are no drawing's.
constexpr double kMaxCoordinate = 1e9;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view v) {
  constexpr std::size_t kShown = 40;
  std::string s = "\"" + std::string(v.substr(0, kShown)) + (v.size() > kShown ? "...\"" : "\"");
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

// A number as SVG writes one: sign, digits with an optional fraction, an
// optional exponent. No "inf", no hexadecimal, no locale.
bool number(std::string_view s, std::size_t& i, double& out) {
  const std::size_t start = i;
  std::size_t p = i;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  std::size_t digits = 0;
  while (p < s.size() && isDigit(s[p])) ++p, ++digits;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && isDigit(s[p])) ++p, ++digits;
  }
  if (digits == 0) return false;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t e = p + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (e < s.size() && isDigit(s[e])) {
      while (e < s.size() && isDigit(s[e])) ++e;
      p = e;
    }
  }
  std::size_t from = start + (s[start] == '+' ? 1 : 0);  // from_chars takes no '+'
  auto [end, ec] = std::from_chars(s.data() + from, s.data() + p, out);
  if (ec == std::errc::result_out_of_range) {
    // Out of a double's range: too small is nothing, too large is refused by the caller.
    const std::string_view written = s.substr(start, p - start);
    const std::size_t e = written.find_first_of("eE");
    const bool tiny = e != npos && e + 1 < written.size() && written[e + 1] == '-';
    out = tiny ? 0.0 : (s[start] == '-' ? -HUGE_VAL : HUGE_VAL);
  } else if (ec != std::errc() || end != s.data() + p) {
    return false;
  }
  i = p;
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

enum class Length { Pixels, Relative, Invalid };

// "120", "120px", "90pt", "2.5cm"...: pixels at 96 per inch. A percentage is
// of something a file alone does not fix: the viewBox decides then.
Length length(std::string_view text, double& px) {
  std::string_view s = trimmed(text);
  std::size_t i = 0;
  if (!number(s, i, px)) return Length::Invalid;
  std::string_view unit = s.substr(i);
  if (unit == "%") return Length::Relative;
  if (unit == "pt")
    px *= 4.0 / 3.0;
  else if (unit == "pc")
    px *= 16.0;
  else if (unit == "in")
    px *= 96.0;
  else if (unit == "cm")
    px *= 96.0 / 2.54;
  else if (unit == "mm")
    px *= 96.0 / 25.4;
  else if (!unit.empty() && unit != "px")
    return Length::Invalid;
  return Length::Pixels;
}

bool viewBox(std::string_view text, double v[4]) {
  std::string_view s = trimmed(text);
  std::size_t i = 0;
  for (int k = 0; k < 4; ++k) {
    if (k > 0) {
      const std::size_t before = i;
      while (i < s.size() && (isSpace(s[i]) || s[i] == ',')) ++i;
      if (i == before) return false;
    }
    if (!number(s, i, v[k]) || !(std::fabs(v[k]) <= kMaxCoordinate)) return false;
  }
  return i == s.size();
}

struct Attribute {
  std::string_view name, value;
  std::size_t valueAt;
};

// The attributes of the start tag [from, to) as the rasteriser's parser takes
// them; `selfClosing` when a '/' ends them.
void attributes(std::string_view t, std::size_t from, std::size_t to, std::vector<Attribute>& out,
                bool& selfClosing) {
  std::size_t q = from;
  while (q < to) {
    while (q < to && isSpace(t[q])) ++q;
    if (q >= to) break;
    if (t[q] == '/') {
      selfClosing = true;
      break;
    }
    const std::size_t nameAt = q;
    while (q < to && !isSpace(t[q]) && t[q] != '=') ++q;
    std::string_view name = t.substr(nameAt, q - nameAt);
    if (q < to) ++q;  // the space or '=' that ended the name
    while (q < to && t[q] != '"' && t[q] != '\'') ++q;
    if (q >= to) break;  // a name with no value is dropped
    const char quote = t[q++];
    const std::size_t valueAt = q;
    while (q < to && t[q] != quote) ++q;
    out.push_back({name, t.substr(valueAt, q - valueAt), valueAt});
    if (q < to) ++q;
  }
}

std::string_view trimmedAround(std::string_view s, const char* also) {
  auto drop = [&](char c) { return isSpace(c) || std::strchr(also, c) != nullptr; };
  while (!s.empty() && drop(s.front())) s.remove_prefix(1);
  while (!s.empty() && drop(s.back())) s.remove_suffix(1);
  return s;
}

// The most a transform list can stretch a length, read as the rasteriser
// reads it: at each of the words matrix, translate, scale, rotate, skewX and
// skewY, the numbers between the next '(' and ')'. False when that cannot be
// known: a matrix, scale or skew without its numbers leaves the rasteriser's
// unset.
bool stretch(std::string_view t, double& most) {
  static const char* const kWords[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY"};
  most = 1;
  for (std::size_t i = 0; i < t.size();) {
    int word = -1;
    for (int k = 0; k < 6 && word < 0; ++k)
      if (t.compare(i, std::strlen(kWords[k]), kWords[k]) == 0) word = k;
    if (word < 0) {
      ++i;
      continue;
    }
    double args[6];
    int n = 0;
    const std::size_t open = t.find('(', i), close = open == npos ? npos : t.find(')', open);
    if (close == npos) {
      ++i;  // read with no numbers
    } else {
      for (std::size_t p = open; p < close;) {
        if (t[p] == '-' || t[p] == '+' || t[p] == '.' || isDigit(t[p])) {
          if (n == 6 || !number(t, p, args[n++])) return false;
        } else {
          ++p;
        }
      }
      i = close + 1;
    }
    double factor = 1;  // translate and rotate
    if (word == 0) {
      if (n != 6) return false;
      // The largest singular value of [a c; b d].
      const double a = args[0], b = args[1], c = args[2], d = args[3];
      const double sum = a * a + b * b + c * c + d * d, det = a * d - b * c;
      factor = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
    } else if (word == 2) {
      if (n == 0) return false;
      factor = std::max(std::fabs(args[0]), std::fabs(n > 1 ? args[1] : args[0]));
    } else if (word >= 4) {
      if (n == 0) return false;
      const double k = std::fabs(std::tan(args[0] / 180.0 * 3.14159265358979));
      factor = (k + std::sqrt(k * k + 4)) / 2;  // of [1 k; 0 1]
    }
    if (!std::isfinite(factor)) return false;
    most *= factor;
  }
  return std::isfinite(most);
}

// A length as the rasteriser reads a stroke-width or a shape's x, in the
// file's units: the number at its very start (none is 0), in the unit its
// next two letters name. False for font units, which a font-size can make anything.
bool lengthAsRead(std::string_view v, double percentOf, double& width) {
  std::size_t i = 0;
  width = 0;
  if (!number(v, i, width)) return true;
  const std::string_view unit = v.substr(i, 2);
  if (unit == "em" || unit == "ex") return false;
  if (unit == "pt")
    width *= 4.0 / 3.0;
  else if (unit == "pc")
    width *= 16.0;
  else if (unit == "mm")
    width *= 96.0 / 25.4;
  else if (unit == "cm")
    width *= 96.0 / 2.54;
  else if (unit == "in")
    width *= 96.0;
  else if (!unit.empty() && unit[0] == '%')
    width *= percentOf / 100;
  return true;
}

// The rasteriser's work grows with the square root of a stroke's width in
// pixels at every round join and cap, and transforms multiply strokes and
// curves alike: a few kilobytes of round joins on a stroke a million pixels
// wide take gigabytes. So no stroke may be wider than the picture, and
// transforms, down any nesting of groups, may enlarge at most this much.
constexpr double kMaxStretch = 4;
// A curve is cut into up to 1024 lines, more the larger it is: shapes may
// reach this many times the picture's size away from it, no further.
constexpr double kMaxReach = 8;
// Each element is filled and stroked over as much of the picture as it
// covers, a few milliseconds for all of a big one.
constexpr int kMaxElements = 1500;

bool isGeometry(std::string_view name) {
  static const char* const kNames[] = {"d",  "points", "x",  "y",  "cx", "cy",    "r",     "rx",
                                       "ry", "x1",     "y1", "x2", "y2", "width", "height"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// The largest number in a path's d or a polygon's points.
double largest(std::string_view v) {
  double most = 0;
  for (std::size_t p = 0; p < v.size();) {
    double x = 0;
    if ((v[p] == '-' || v[p] == '+' || v[p] == '.' || isDigit(v[p])) && number(v, p, x)) {
      most = std::max(most, std::fabs(x));
    } else {
      ++p;
    }
  }
  return most;
}

// One tag of an SVG text, as the rasteriser finds them: from '<' to the next
// '>', declarations, comments and processing instructions passed over.
struct Tag {
  std::string_view name;
  bool closing = false;          // an end tag, </name>
  std::size_t attributesAt = 0;  // just after the name
  std::size_t end = 0;           // the '>'
  std::size_t next = 0;          // where the search for the next tag starts
};

// The tag after `tag` (the first, for a new one); false when there is none.
// A tag never closed is never read.
bool nextTag(std::string_view text, Tag& tag) {
  for (std::size_t i = tag.next;;) {
    const std::size_t lt = text.find('<', i);
    if (lt == npos) return false;
    const std::size_t gt = text.find('>', lt + 1);
    if (gt == npos) return false;
    i = gt + 1;
    std::size_t p = lt + 1;
    while (p < gt && isSpace(text[p])) ++p;
    const bool closing = p < gt && text[p] == '/';
    if (closing) ++p;
    if (p >= gt || text[p] == '?' || text[p] == '!') continue;
    const std::size_t nameAt = p;
    while (p < gt && !isSpace(text[p])) ++p;
    tag = {text.substr(nameAt, p - nameAt), closing, p, gt, i};
    return true;
  }
}

bool checkDrawing(std::string_view text, const SvgRoot& root, std::string& error) {
  const double w = root.width, h = root.height;
  const double vw = root.hasViewBox ? root.viewBox[2] : w;
  const double vh = root.hasViewBox ? root.viewBox[3] : h;
  // The widest useful stroke in the file's units: the picture's longer side
  // at its largest, however the viewBox stretches it.
  const double widest = std::max(w, h) / ((w / vw + h / vh) / 2);
  const double percentOf = std::sqrt(vw * vw + vh * vh) / std::sqrt(2.0);
  const double reach = kMaxReach * std::max(vw, vh) +
                       std::max(std::fabs(root.viewBox[0]), std::fabs(root.viewBox[1]));
  // How much the transforms in force enlarge, one level a group. A group's
  // end tag ends one level wherever it stands; the root, gradients and stops
  // set theirs on the level they stand in, for good.
  std::vector<double> levels{1};
  int elements = 0;
  bool inDefs = false;
  std::vector<Attribute> attrs;
  // The stops of each gradient, as the rasteriser counts them: a <stop>
  // anywhere belongs to the gradient begun last. One with a single stop it
  // reads far past (it fills a table of 256 colours from that one stop).
  std::vector<int> gradientStops;
  for (Tag tag; nextTag(text, tag);) {
    const std::string_view name = tag.name;
    if (!tag.closing) {
      if (name == "linearGradient" || name == "radialGradient") gradientStops.push_back(0);
      if (name == "stop" && !gradientStops.empty()) ++gradientStops.back();
    }
    if (tag.closing) {
      if (name == "defs") inDefs = false;
      if (name == "g" && levels.size() > 1) levels.pop_back();
      continue;
    }
    if (++elements > kMaxElements) {
      error = "more than " + std::to_string(kMaxElements) + " elements";
      return false;
    }
    attrs.clear();
    bool closed = false;
    attributes(text, tag.attributesAt, tag.end, attrs, closed);
    if (name == "defs") {
      inDefs = !closed;
      continue;
    }
    const bool persists =
        name == "svg" || name == "linearGradient" || name == "radialGradient" || name == "stop";
    if (inDefs && !persists) continue;  // nothing but gradients is read there

    double own = 1;
    auto check = [&](std::string_view key, std::string_view value) {
      if (key == "transform") {
        double f = 1;
        if (!stretch(value, f)) {
          error = "the transform " + quoted(value) + " leaves a number out";
          return false;
        }
        own *= f;
      } else if (key == "stroke-width") {
        double width = 0;
        if (!lengthAsRead(value, percentOf, width)) {
          error = "the stroke-width " + quoted(value) + " is in font units";
          return false;
        }
        if (!(std::fabs(width) <= widest)) {
          error = "the stroke-width " + quoted(value) + " is wider than the picture";
          return false;
        }
      }
      return true;
    };
    for (const Attribute& a : attrs) {
      if (a.name != "style") {
        if (!check(a.name, a.value)) return false;
        // The root's width and height are its size, checked already.
        if (name == "svg" || !isGeometry(a.name)) continue;
        double far = 0;
        if (a.name == "d" || a.name == "points")
          far = largest(a.value);
        else if (!lengthAsRead(a.value, percentOf, far))
          far = HUGE_VAL;
        if (!(std::fabs(far) <= reach)) {
          error = "the " + std::string(a.name) + " " + quoted(a.value) + " of a <" +
                  std::string(name) + "> reaches too far outside the picture";
          return false;
        }
        continue;
      }
      // "name: value" pairs between semicolons, trimmed, as the rasteriser reads a style.
      for (std::size_t from = 0; from <= a.value.size();) {
        std::size_t end = a.value.find(';', from);
        if (end == npos) end = a.value.size();
        const std::string_view pair = a.value.substr(from, end - from);
        from = end + 1;
        const std::size_t colon = pair.find(':');
        const std::string_view key = trimmedAround(pair.substr(0, colon), ":");
        const std::string_view value =
            colon == npos ? std::string_view() : trimmedAround(pair.substr(colon), ":");
        if (!check(key, value)) return false;
      }
    }
    const double stretched = levels.back() * own;
    if (!(stretched <= kMaxStretch)) {
      char text[112];
      std::snprintf(text, sizeof text,
                    "transforms enlarge the drawing %.3g times here (%g at most)", stretched,
                    kMaxStretch);
      error = text;
      return false;
    }
    if (persists) {
      levels.back() = stretched;
    } else if (name == "g" && !closed) {
      if (levels.size() > 100) {
        error = "groups nested more than 100 deep";
        return false;
      }
      levels.push_back(stretched);
    }
  }
  if (std::find(gradientStops.begin(), gradientStops.end(), 1) != gradientStops.end()) {
    error = "a gradient has a single <stop> (give it two, or use a plain colour)";
    return false;
  }
  return true;
}

}  // namespace

bool readSvgRoot(std::string_view text, SvgRoot& root, std::string& error) {
  root = SvgRoot{};
  if (text.find('\0') != npos) {
    error = "a NUL byte in an SVG file";
    return false;
  }
  // Dashes are drawn one by one: a fine dash along a long line keeps the
  // rasteriser busy, and its memory growing, for minutes.
  if (text.find("stroke-dasharray") != npos) {
    error = "stroke-dasharray is not drawn (use separate shapes for dashes)";
    return false;
  }
  int roots = 0;
  bool inDefs = false;  // the rasteriser reads nothing there but gradients
  std::vector<Attribute> attrs;
  for (Tag tag; nextTag(text, tag);) {
    const std::string_view name = tag.name;
    if (tag.closing) {
      if (name == "defs") inDefs = false;
      continue;
    }
    if (name == "defs") {
      std::vector<Attribute> ignored;
      bool closed = false;
      attributes(text, tag.attributesAt, tag.end, ignored, closed);
      inDefs = !closed;
      continue;
    }
    if (name != "svg") continue;
    if (inDefs) {
      error = "an <svg> element inside <defs>";
      return false;
    }
    if (++roots > 1) {
      error = "more than one <svg> element (each would set the picture's size anew)";
      return false;
    }
    root.nameEnd = tag.attributesAt;
    root.tagEnd = tag.end;
    attributes(text, tag.attributesAt, tag.end, attrs, root.selfClosing);
  }
  if (roots == 0) {
    error = "no <svg> tag found";
    return false;
  }
  if (attrs.size() > static_cast<std::size_t>(kMaxRootAttributes)) {
    error = "the <svg> tag has more than " + std::to_string(kMaxRootAttributes) + " attributes";
    return false;
  }
  for (std::size_t a = 0; a < attrs.size(); ++a)
    for (std::size_t b = 0; b < a; ++b)
      if (attrs[a].name == attrs[b].name) {
        error = "the <svg> tag gives " + quoted(attrs[a].name) + " twice";
        return false;
      }

  double w = 0, h = 0;
  bool hasW = false, hasH = false;
  for (const Attribute& a : attrs) {
    if (a.name == "width" || a.name == "height") {
      const bool isWidth = a.name == "width";
      double px = 0;
      const Length kind = length(a.value, px);
      if (kind == Length::Invalid) {
        error = "the <svg> tag's " + std::string(a.name) + " " + quoted(a.value) +
                " is not a length (such as 120, 120px or 90pt)";
        return false;
      }
      (isWidth ? root.widthValue : root.heightValue) = {a.valueAt, a.value.size()};
      if (kind == Length::Relative) continue;
      if (!(px > 0)) {
        error =
            "the <svg> tag's " + std::string(a.name) + " " + quoted(a.value) + " is not above zero";
        return false;
      }
      (isWidth ? w : h) = px;
      (isWidth ? hasW : hasH) = true;
    } else if (a.name == "viewBox") {
      if (!viewBox(a.value, root.viewBox)) {
        error = "the <svg> tag's viewBox " + quoted(a.value) + " is not four numbers";
        return false;
      }
      if (!(root.viewBox[2] > 0 && root.viewBox[3] > 0)) {
        error = "the <svg> tag's viewBox " + quoted(a.value) + " has no area";
        return false;
      }
      root.hasViewBox = true;
    } else if (a.name == "preserveAspectRatio") {
      root.hasAspectRatio = true;
    }
  }
  const double vw = root.viewBox[2], vh = root.viewBox[3];
  if (!hasW && root.hasViewBox) w = hasH ? h * vw / vh : vw;
  if (!hasH && root.hasViewBox) h = hasW ? w * vh / vw : vh;
  if (!(w > 0 && h > 0)) {
    error = "the <svg> tag gives no usable width/height or viewBox";
    return false;
  }
  if (!(w <= kMaxSvgSide && h <= kMaxSvgSide)) {
    char text[128];
    std::snprintf(text, sizeof text, "a picture of %.6g x %.6g pixels is over the %d-pixel limit",
                  w, h, kMaxSvgSide);
    error = text;
    return false;
  }
  root.width = static_cast<int>(std::lround(w));
  root.height = static_cast<int>(std::lround(h));
  if (root.width < 1 || root.height < 1) {
    char text[128];
    std::snprintf(text, sizeof text, "a picture of %.6g x %.6g pixels is under one pixel", w, h);
    error = text;
    return false;
  }
  const std::size_t closing = text.rfind("</svg>");
  if (closing != npos && closing > root.tagEnd && !root.selfClosing) root.closing = closing;
  return checkDrawing(text, root, error);
}

std::string svgWithSize(std::string_view text, const SvgRoot& root, double width, double height,
                        std::string_view attributes, std::string_view open,
                        std::string_view close) {
  auto number = [](double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.9g", v);
    return std::string(s);
  };
  struct Edit {
    std::size_t at, removed;
    std::string inserted;
  };
  std::vector<Edit> edits;
  std::string added;
  if (root.widthValue.at == npos) added += " width=\"" + number(width) + "\"";
  if (root.heightValue.at == npos) added += " height=\"" + number(height) + "\"";
  added += attributes;
  edits.push_back({root.nameEnd, 0, added});
  if (root.widthValue.at != npos)
    edits.push_back({root.widthValue.at, root.widthValue.length, number(width)});
  if (root.heightValue.at != npos)
    edits.push_back({root.heightValue.at, root.heightValue.length, number(height)});
  if ((!open.empty() || !close.empty()) && root.closing != npos) {
    edits.push_back({root.tagEnd + 1, 0, std::string(open)});
    edits.push_back({root.closing, 0, std::string(close)});
  }
  // In order of place; the width and height values lie after the name.
  for (std::size_t a = 1; a < edits.size(); ++a)
    for (std::size_t b = a; b > 0 && edits[b].at < edits[b - 1].at; --b)
      std::swap(edits[b], edits[b - 1]);
  std::string out;
  out.reserve(text.size() + 256);
  std::size_t from = 0;
  for (const Edit& e : edits) {
    out.append(text, from, e.at - from);
    out += e.inserted;
    from = e.at + e.removed;
  }
  out.append(text, from, npos);
  return out;
}

}  // namespace kc
