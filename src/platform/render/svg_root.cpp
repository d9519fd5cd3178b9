#include "platform/render/svg_root.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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
  for (std::size_t i = 0;;) {
    const std::size_t lt = text.find('<', i);
    if (lt == npos) break;
    const std::size_t gt = text.find('>', lt + 1);
    if (gt == npos) break;  // a tag never closed is never read
    i = gt + 1;
    std::size_t p = lt + 1;
    while (p < gt && isSpace(text[p])) ++p;
    const bool endTag = p < gt && text[p] == '/';
    if (endTag) ++p;
    if (p >= gt || text[p] == '?' || text[p] == '!') continue;
    const std::size_t nameAt = p;
    while (p < gt && !isSpace(text[p])) ++p;
    const std::string_view name = text.substr(nameAt, p - nameAt);
    if (endTag) {
      if (name == "defs") inDefs = false;
      continue;
    }
    if (name == "defs") {
      std::vector<Attribute> ignored;
      bool closed = false;
      attributes(text, p, gt, ignored, closed);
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
    root.nameEnd = p;
    root.tagEnd = gt;
    attributes(text, p, gt, attrs, root.selfClosing);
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
  return true;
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
