#include "platform/sdl/svg_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/app/content_file.h"
#include "platform/render/svg_root.h"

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
// Every band parses and flattens the whole drawing, with memory growing with
// the file (a hostile one of the largest size takes some 130 MB): the bands
// of a file at once may read this many bytes together.
constexpr long kBandedBytes = 384L * 1024;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

bool readFile(const SvgRaster& job, std::string& text, std::string& error) {
  std::string why;
  auto read = readContentFile(job.open, job.path, kMaxSvgBytes, &why);
  if (!read) {
    error = why == "cannot be read"
                ? "cannot open the file"
                : "over " + std::to_string(kMaxSvgBytes) + " bytes, the limit of an SVG sprite";
    return false;
  }
  text += *read;
  return true;
}

// One job as planned: its file, its root, and the picture's size, worked out
// as SDL_image works it out from the size written into the root.
struct Plan {
  SvgRaster* job = nullptr;
  std::string text;
  SvgRoot root;
  float scale = 0;
  bool byWidth = true;  // the width sets the scale (else the height)
  int width = 0, height = 0;
  bool banded = false;
};

// One piece of work: a whole job, or one band of one.
struct Piece {
  Plan* plan = nullptr;
  std::string text;  // the file as the rasteriser reads it
  int boxWidth = 0, boxHeight = 0;
  int from = 0, to = 0;  // a band's rows
  SDL_Surface* surface = nullptr;
  std::string error;
  long cost = 0;
};

SDL_Surface* rasteriseText(const std::string& text, int width, int height, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!s) error = SDL_GetError();  // SDL keeps errors per thread
  return s;
}

// The size the job asks for, from the root's size; false when over the limit.
bool size(Plan& plan, std::string& error) {
  const SvgRaster& job = *plan.job;
  const SvgRoot& r = plan.root;
  if (job.width < 0 || job.height < 0 || job.width > kMaxRasterSide ||
      job.height > kMaxRasterSide) {
    error = "asked for at " + std::to_string(job.width) + " x " + std::to_string(job.height) +
            " pixels, over the " + std::to_string(kMaxRasterSide) + "-pixel limit";
    return false;
  }
  const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  if (job.width > 0 && job.height > 0)
    plan.byWidth = static_cast<float>(job.width) / w <= static_cast<float>(job.height) / h;
  else
    plan.byWidth = job.width > 0 || job.height == 0;
  const int side = plan.byWidth ? (job.width > 0 ? job.width : r.width)
                                : (job.height > 0 ? job.height : r.height);
  plan.scale = static_cast<float>(side) / (plan.byWidth ? w : h);
  // Both sides under kMaxSvgSide x kMaxRasterSide: no overflow.
  plan.width = static_cast<int>(std::ceil(w * plan.scale));
  plan.height = static_cast<int>(std::ceil(h * plan.scale));
  if (plan.width > kMaxRasterSide + 1 || plan.height > kMaxRasterSide + 1) {
    error = "a picture of " + std::to_string(plan.width) + " x " + std::to_string(plan.height) +
            " pixels is over the " + std::to_string(kMaxRasterSide) + "-pixel limit";
    return false;
  }
  return true;
}

// The box to hand SDL_image: the side that sets the scale as it is, the
// other one pixel wider, so that it never sets it instead.
void box(const Plan& plan, int rows, int& width, int& height) {
  width = plan.byWidth ? (plan.job->width > 0 ? plan.job->width : plan.width) : plan.width + 1;
  height = plan.byWidth ? rows + 1 : (plan.job->height > 0 ? plan.job->height : plan.height);
}

// Only a file whose root is plain can be cut: a viewBox of the picture's
// shape and no preserveAspectRatio of its own. Anything else is whole.
bool cuttable(const SvgRoot& r) {
  if (!r.hasViewBox || r.hasAspectRatio || r.closing == std::string::npos) return false;
  const double sx = r.width / r.viewBox[2], sy = r.height / r.viewBox[3];
  return std::fabs(sx - sy) <= 1e-5 * std::max(sx, sy);
}

// The same drawing showing only rows [from, to) of the picture, as its own
// file: shorter, anchored at the top left at the original scale, and its
// content moved up by the band's start.
std::string bandFile(const Plan& plan, int from, int to) {
  const SvgRoot& r = plan.root;
  const double height = static_cast<double>(to - from) / plan.scale;  // in the file's pixels
  const double up = static_cast<double>(from) / plan.scale * (r.viewBox[3] / r.height);
  return svgWithSize(plan.text, r, r.width, height, " preserveAspectRatio=\"xMinYMin slice\"",
                     "<g transform=\"translate(0 " + number(-up) + ")\">", "</g>");
}

Piece whole(Plan& plan) {
  Piece p;
  p.plan = &plan;
  p.text = svgWithSize(plan.text, plan.root, plan.root.width, plan.root.height);
  box(plan, plan.height, p.boxWidth, p.boxHeight);
  p.cost = static_cast<long>(plan.width) * plan.height;
  return p;
}

// Reads the job's file and plans it: whole, or cut into bands when it is big
// and wide and its file allows.
void prepare(Plan& plan, unsigned workers, std::vector<Piece>& pieces) {
  SvgRaster& job = *plan.job;
  if (!readFile(job, plan.text, job.error) || !readSvgRoot(plan.text, plan.root, job.error) ||
      !size(plan, job.error)) {
    plan.job = nullptr;
    return;
  }
  const long area = static_cast<long>(plan.width) * plan.height;
  const int bands =
      workers > 1 && plan.byWidth && job.height == 0 && area >= kBandedPixels && cuttable(plan.root)
          ? static_cast<int>(
                std::min<long>({static_cast<long>(workers), area / kBandPixels, plan.height,
                                kBandedBytes / static_cast<long>(plan.text.size() + 1)}))
          : 0;
  if (bands < 2) {
    pieces.push_back(whole(plan));
    return;
  }
  plan.banded = true;
  const int h = plan.height;
  for (int b = 0; b < bands; ++b) {
    Piece p;
    p.plan = &plan;
    p.from = h * b / bands;
    p.to = h * (b + 1) / bands;
    p.text = bandFile(plan, p.from, p.to);
    box(plan, p.to - p.from, p.boxWidth, p.boxHeight);
    p.cost = area / bands + static_cast<long>(plan.text.size());
    pieces.push_back(std::move(p));
  }
}

void run(Piece& p) { p.surface = rasteriseText(p.text, p.boxWidth, p.boxHeight, p.error); }

// The picture is the size worked out, give or take the rounding of a pixel;
// any other size means the rasteriser read the file differently.
bool fits(const Plan& plan, SDL_Surface* s, std::string& error) {
  if (s && std::abs(s->w - plan.width) <= 1 && std::abs(s->h - plan.height) <= 1) return true;
  if (s)
    error = "the rasteriser made " + std::to_string(s->w) + " x " + std::to_string(s->h) +
            " pixels of a picture of " + std::to_string(plan.width) + " x " +
            std::to_string(plan.height);
  return false;
}

// Joins a job's bands; null when any is missing or does not fit.
SDL_Surface* join(const Plan& plan, std::vector<Piece*>& bands) {
  for (Piece* p : bands)
    if (!p->surface) return nullptr;
  const int w = bands[0]->surface->w, h = plan.height;
  const Uint32 format = bands[0]->surface->format->format;
  if (SDL_BYTESPERPIXEL(format) != 4 || std::abs(w - plan.width) > 1) return nullptr;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!whole) return nullptr;
  for (Piece* p : bands) {
    SDL_Surface* s = p->surface;
    const int rows = p->to - p->from;
    if (s->format->format != format || s->w != w || s->h < rows) {
      SDL_FreeSurface(whole);
      return nullptr;
    }
    for (int y = 0; y < rows; ++y)
      std::memcpy(static_cast<Uint8*>(whole->pixels) +
                      static_cast<std::ptrdiff_t>(p->from + y) * whole->pitch,
                  static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  static_cast<std::size_t>(w) * 4);
  }
  return whole;
}

void finish(Plan& plan, SDL_Surface* surface, std::string error) {
  SvgRaster& job = *plan.job;
  if (!fits(plan, surface, error)) {
    if (surface) SDL_FreeSurface(surface);
    job.error = error.empty() ? "cannot be rasterised" : error;
    return;
  }
  job.surface = surface;
}

}  // namespace

void rasteriseSvgs(std::vector<SvgRaster>& jobs) {
  if (jobs.empty()) return;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = std::min(cores, kMaxWorkers);

  std::vector<Plan> plans(jobs.size());
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].surface = nullptr;
    jobs[i].error.clear();
    plans[i].job = &jobs[i];
    prepare(plans[i], workers, pieces);
  }
  if (pieces.size() == 1) {
    run(pieces[0]);
  } else if (!pieces.empty()) {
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

  // Bands join into their job's picture; a job whose bands failed is done whole.
  for (std::size_t i = 0; i < pieces.size();) {
    Plan& plan = *pieces[i].plan;
    std::size_t end = i;
    while (end < pieces.size() && pieces[end].plan == &plan) ++end;
    if (!plan.banded) {
      finish(plan, pieces[i].surface, pieces[i].error);
    } else {
      std::vector<Piece*> bands;
      for (std::size_t k = i; k < end; ++k) bands.push_back(&pieces[k]);
      SDL_Surface* joined = join(plan, bands);
      for (Piece* p : bands)
        if (p->surface) SDL_FreeSurface(p->surface);
      if (joined) {
        finish(plan, joined, {});
      } else {
        Piece p = whole(plan);
        run(p);
        finish(plan, p.surface, p.error);
      }
    }
    i = end;
  }
}

bool planSvg(SvgRaster& job, SvgWork& work) {
  job.surface = nullptr;
  job.error.clear();
  Plan plan;
  plan.job = &job;
  std::vector<Piece> pieces;
  prepare(plan, 1, pieces);  // one worker: never cut into bands
  if (pieces.empty()) return false;
  work.text = std::move(pieces[0].text);
  work.boxWidth = pieces[0].boxWidth;
  work.boxHeight = pieces[0].boxHeight;
  work.width = plan.width;
  work.height = plan.height;
  return true;
}

void finishSvg(SvgRaster& job, const SvgWork& work, SDL_Surface* surface,
               const std::string& error) {
  Plan plan;
  plan.job = &job;
  plan.width = work.width;
  plan.height = work.height;
  finish(plan, surface, error);
}

void freeSvgSurfaces(std::vector<SvgRaster>& jobs) {
  for (SvgRaster& j : jobs) {
    if (j.surface) SDL_FreeSurface(j.surface);
    j.surface = nullptr;
  }
}

}  // namespace kc
