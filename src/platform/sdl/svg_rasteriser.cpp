#include "platform/sdl/svg_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace kc {

namespace {
constexpr unsigned kMaxWorkers = 8;

void rasteriseOne(SvgRaster& job) {
  SDL_RWops* rw = SDL_RWFromFile(job.path.c_str(), "rb");
  if (rw) {
    job.surface = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
    SDL_RWclose(rw);
  }
  if (!job.surface) job.error = SDL_GetError();  // SDL keeps errors per thread
}
}  // namespace

void rasteriseSvgs(std::vector<SvgRaster>& jobs) {
  if (jobs.size() == 1) rasteriseOne(jobs[0]);
  if (jobs.size() <= 1) return;
  // The longest first, so that it is not the last one left running alone.
  std::vector<SvgRaster*> order;
  order.reserve(jobs.size());
  for (SvgRaster& j : jobs) order.push_back(&j);
  std::stable_sort(order.begin(), order.end(), [](const SvgRaster* a, const SvgRaster* b) {
    return std::max(a->width, a->height) > std::max(b->width, b->height);
  });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < order.size();) rasteriseOne(*order[i]);
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t helpers = std::min<std::size_t>({order.size(), cores, kMaxWorkers}) - 1;
  std::vector<std::thread> threads;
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

void freeSvgSurfaces(std::vector<SvgRaster>& jobs) {
  for (SvgRaster& j : jobs) {
    if (j.surface) SDL_FreeSurface(j.surface);
    j.surface = nullptr;
  }
}

}  // namespace kc
