#pragma once
// SVG sprites rasterised several at once on worker threads. Opening a scene
// meets a dozen new sprites, and a full-screen background alone keeps a core
// busy for most of 100 ms, so one after another they stall the first frame.
// The work touches no renderer: it may run while the main thread makes one.

#include <string>
#include <vector>

#include "platform/app/content_file.h"

struct SDL_Surface;

namespace kc {

// No picture is made larger than this on either side (16 MB at most).
constexpr int kMaxRasterSide = 2048;

struct SvgRaster {
  std::string path;
  ContentOpener open;              // where the file is read from (empty: the disk)
  int width = 0, height = 0;       // as IMG_LoadSizedSVG_RW takes them: 0 follows the other
  const void* tag = nullptr;       // the caller's, untouched
  int side = 0;                    // the caller's, untouched
  SDL_Surface* surface = nullptr;  // the result, the caller's to free; null when it failed
  std::string error;
  bool kept = false;  // the surface was read from the disk cache (raster_disk_cache.h)
};

// Fills every job's surface (or error). Each file is read once, its size
// decided by readSvgRoot (svg_root.h) and written into it, and the picture's
// size worked out from that and capped before anything is allocated; the
// surface made is checked to be that size. Errors do not name the file.
// Costly jobs start first; a job of a full-screen background is cut into
// bands rasterised at once and joined (the same picture: each band is the file
// shown through a shorter window). One small job runs on the calling thread.
void rasteriseSvgs(std::vector<SvgRaster>& jobs);
// Frees the surfaces still held by jobs.
void freeSvgSurfaces(std::vector<SvgRaster>& jobs);

// One job made ready for a rasteriser elsewhere (a browser page's workers),
// whole: the file as the rasteriser reads it, the box it is handed
// (IMG_LoadSizedSVG_RW's width and height) and the picture's size.
struct SvgWork {
  std::string text;
  int boxWidth = 0, boxHeight = 0;
  int width = 0, height = 0;
};
// False, with job.error, when the job fails before any rasterising.
bool planSvg(SvgRaster& job, SvgWork& work);
// Gives the job the surface made of `work` (taking it), or an error when
// there is none or it is not the size planned.
void finishSvg(SvgRaster& job, const SvgWork& work, SDL_Surface* surface, const std::string& error);

}  // namespace kc
