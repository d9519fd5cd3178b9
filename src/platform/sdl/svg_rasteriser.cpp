#include "platform/sdl/svg_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

namespace kc {

namespace {
constexpr unsigned kMaxWorkers = 8;
// Pictures of this many pixels (full-screen backgrounds) are cut into rows of
// bands, one per worker at most and none under kBandPixels: each band parses
// the whole file again. A band's curves are flattened a hair differently, so
// a few edge pixels come out a shade apart from the whole picture's; on small
// sprites with thin outlines that would show, so they are never cut.
constexpr long kBandedPixels = 600'000;
constexpr long kBandPixels = 150'000;

// The root element of an SVG file, as far as cutting it into bands needs.
struct Root {
  std::size_t tagEnd = 0;   // the '>' closing the root's start tag
  std::size_t closing = 0;  // where "</svg>" begins
  std::size_t widthAt = 0, widthLength = 0, heightAt = 0, heightLength = 0;  // the values' text
  float width = 0, height = 0;
  float viewBox[4] = {0, 0, 0, 0};
};

// Finds `name="value"` in the start tag [from, to); the value's position, or npos.
std::size_t attribute(const std::string& svg, std::size_t from, std::size_t to, const char* name,
                      std::size_t& length) {
  const std::size_t n = std::strlen(name);
  for (std::size_t i = from; i + n + 2 < to; ++i) {
    if (svg.compare(i, n, name) != 0 || !std::isspace(static_cast<unsigned char>(svg[i - 1])))
      continue;
    std::size_t eq = i + n;
    while (eq < to && std::isspace(static_cast<unsigned char>(svg[eq]))) ++eq;
    if (eq >= to || svg[eq] != '=') continue;
    std::size_t q = eq + 1;
    while (q < to && std::isspace(static_cast<unsigned char>(svg[q]))) ++q;
    if (q >= to || (svg[q] != '"' && svg[q] != '\'')) continue;
    std::size_t end = svg.find(svg[q], q + 1);
    if (end == std::string::npos || end >= to) return std::string::npos;
    length = end - q - 1;
    return q + 1;
  }
  return std::string::npos;
}

// A plain number of pixels ("2400" or "2400px").
bool pixels(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str() && (std::strcmp(end, "") == 0 || std::strcmp(end, "px") == 0) &&
         out > 0;
}

// Only a file whose root is plain can be cut: one <svg>, width and height in
// pixels, a viewBox of the same shape, and no preserveAspectRatio of its own.
// Anything else is rasterised whole.
bool readRoot(const std::string& svg, Root& r) {
  std::size_t open = svg.find("<svg");
  if (open == std::string::npos || svg.find("<svg", open + 4) != std::string::npos) return false;
  r.tagEnd = svg.find('>', open);
  r.closing = svg.rfind("</svg>");
  if (r.tagEnd == std::string::npos || r.closing == std::string::npos || r.closing < r.tagEnd)
    return false;
  if (svg[r.tagEnd - 1] == '/') return false;
  std::size_t length = 0;
  if (attribute(svg, open, r.tagEnd, "preserveAspectRatio", length) != std::string::npos)
    return false;
  r.widthAt = attribute(svg, open, r.tagEnd, "width", r.widthLength);
  r.heightAt = attribute(svg, open, r.tagEnd, "height", r.heightLength);
  std::size_t box = attribute(svg, open, r.tagEnd, "viewBox", length);
  if (r.widthAt == std::string::npos || r.heightAt == std::string::npos || box == std::string::npos)
    return false;
  if (!pixels(svg.substr(r.widthAt, r.widthLength), r.width) ||
      !pixels(svg.substr(r.heightAt, r.heightLength), r.height))
    return false;
  std::string v = svg.substr(box, length);
  for (char& c : v)
    if (c == ',') c = ' ';
  if (std::sscanf(v.c_str(), "%f %f %f %f", &r.viewBox[0], &r.viewBox[1], &r.viewBox[2],
                  &r.viewBox[3]) != 4)
    return false;
  if (r.viewBox[2] <= 0 || r.viewBox[3] <= 0) return false;
  const float sx = r.width / r.viewBox[2], sy = r.height / r.viewBox[3];
  return std::fabs(sx - sy) <= 1e-5f * std::max(sx, sy);
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// The same drawing showing only rows [from, to) of the picture, as its own
// file: shorter, anchored at the top left at the original scale, and its
// content moved up by the band's start.
std::string bandFile(const std::string& svg, const Root& r, float scale, int from, int to) {
  const float height = static_cast<float>(to - from) / scale;  // in the file's pixels
  const float up = static_cast<float>(from) / scale * (r.viewBox[3] / r.height);  // in its units
  std::string out;
  out.reserve(svg.size() + 128);
  out.append(svg, 0, r.heightAt).append(number(height));
  out.append(svg, r.heightAt + r.heightLength, r.tagEnd - r.heightAt - r.heightLength);
  out += " preserveAspectRatio=\"xMinYMin slice\">";
  out += "<g transform=\"translate(0 " + number(-up) + ")\">";
  out.append(svg, r.tagEnd + 1, r.closing - r.tagEnd - 1);
  out += "</g>";
  out.append(svg, r.closing, std::string::npos);
  return out;
}

// One piece of work: a whole job, or one band of one.
struct Piece {
  SvgRaster* job = nullptr;
  std::string text;  // the band's file; empty: the job's own file
  int from = 0, to = 0;
  SDL_Surface* surface = nullptr;
  long cost = 0;
};

SDL_Surface* rasteriseText(const std::string& text, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return s;
}

void rasteriseWhole(SvgRaster& job) {
  SDL_RWops* rw = SDL_RWFromFile(job.path.c_str(), "rb");
  if (rw) {
    job.surface = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
    SDL_RWclose(rw);
  }
  if (!job.surface) job.error = SDL_GetError();  // SDL keeps errors per thread
}

std::string readFile(const std::string& path) {
  std::string text;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return text;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) text.append(buf, n);
  return text;
}

// Cuts a big wide job into bands when its file allows; the job's pixel size
// is worked out as SDL_image does it, so the bands join into the same size.
void plan(SvgRaster& job, unsigned workers, std::vector<Piece>& pieces) {
  const int side = std::max(job.width, job.height);
  if (workers > 1 && job.width > 0 && job.height == 0 &&
      static_cast<long>(side) * side >= kBandedPixels) {
    std::string svg = readFile(job.path);
    Root r;
    if (!svg.empty() && readRoot(svg, r)) {
      const float scale = static_cast<float>(job.width) / r.width;
      const int w = static_cast<int>(std::ceil(r.width * scale)),
                h = static_cast<int>(std::ceil(r.height * scale));
      const long area = static_cast<long>(w) * h;
      const int bands = area < kBandedPixels
                            ? 0
                            : static_cast<int>(std::min<long>(
                                  {static_cast<long>(workers), area / kBandPixels, h}));
      if (bands >= 2) {
        for (int b = 0; b < bands; ++b) {
          Piece p;
          p.job = &job;
          p.from = h * b / bands;
          p.to = h * (b + 1) / bands;
          p.text = bandFile(svg, r, scale, p.from, p.to);
          p.cost = area / bands + static_cast<long>(svg.size());
          pieces.push_back(std::move(p));
        }
        return;
      }
    }
  }
  Piece p;
  p.job = &job;
  p.cost = static_cast<long>(side) * side;
  pieces.push_back(std::move(p));
}

void run(Piece& p) {
  SvgRaster& job = *p.job;
  if (p.text.empty()) {
    rasteriseWhole(job);
    return;
  }
  p.surface = rasteriseText(p.text, job.width, job.height);
}

// Joins a job's bands; false when any is missing or does not fit.
bool join(SvgRaster& job, std::vector<Piece*>& bands) {
  for (Piece* p : bands)
    if (!p->surface) return false;
  const int w = bands[0]->surface->w, h = bands.back()->to;
  const Uint32 format = bands[0]->surface->format->format;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!whole) return false;
  for (Piece* p : bands) {
    SDL_Surface* s = p->surface;
    const int rows = p->to - p->from;
    if (s->format->format != format || s->w != w || s->h < rows) {
      SDL_FreeSurface(whole);
      return false;
    }
    for (int y = 0; y < rows; ++y)
      std::memcpy(static_cast<Uint8*>(whole->pixels) +
                      static_cast<std::ptrdiff_t>(p->from + y) * whole->pitch,
                  static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  static_cast<std::size_t>(w) * 4);
  }
  job.surface = whole;
  return true;
}

}  // namespace

void rasteriseSvgs(std::vector<SvgRaster>& jobs) {
  if (jobs.empty()) return;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = std::min(cores, kMaxWorkers);

  std::vector<Piece> pieces;
  for (SvgRaster& j : jobs) plan(j, workers, pieces);
  if (pieces.size() == 1) {
    run(pieces[0]);
  } else {
    // The costliest first, so that none is left running alone at the end.
    std::vector<Piece*> order;
    order.reserve(pieces.size());
    for (Piece& p : pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const Piece* a, const Piece* b) { return a->cost > b->cost; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < order.size();) run(*order[i]);
    };
    std::vector<std::thread> threads;
    const std::size_t helpers = std::min<std::size_t>(order.size(), workers) - 1;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
      try {
        threads.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // no more threads to be had: those running share the rest
      }
    }
    work();
    for (std::thread& t : threads) t.join();
  }

  // Bands join into their job's image; a job whose bands failed is done whole.
  for (std::size_t i = 0; i < pieces.size();) {
    std::size_t end = i;
    while (end < pieces.size() && pieces[end].job == pieces[i].job) ++end;
    if (!pieces[i].text.empty()) {
      std::vector<Piece*> bands;
      for (std::size_t k = i; k < end; ++k) bands.push_back(&pieces[k]);
      if (!join(*pieces[i].job, bands)) rasteriseWhole(*pieces[i].job);
      for (Piece* p : bands)
        if (p->surface) SDL_FreeSurface(p->surface);
    }
    i = end;
  }
}

void freeSvgSurfaces(std::vector<SvgRaster>& jobs) {
  for (SvgRaster& j : jobs) {
    if (j.surface) SDL_FreeSurface(j.surface);
    j.surface = nullptr;
  }
}

}  // namespace kc
