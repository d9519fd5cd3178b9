#pragma once
// Rasterised sprites kept between launches in the user's cache folder, so a
// second start draws its first frame without rasterising. A file is found by
// what made it (the SVG's bytes, the size asked for, the rasteriser's
// version) and trusted only when its header and a checksum of its pixels
// agree; anything else is ignored, and made again and rewritten. The folder
// holds at most kMaxBytes; the oldest files go first.

#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "platform/sdl/svg_rasteriser.h"

namespace kc {

class RasterDiskCache {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{128} << 20;

  // Empty: nothing is kept.
  explicit RasterDiskCache(std::string folder) : folder_(std::move(folder)) {}
  // $XDG_CACHE_HOME/kidcare/sprites, else ~/.cache/kidcare/sprites; empty
  // when neither is known.
  static std::string defaultFolder();

  // Gives every job found in the cache its surface. Jobs that already have
  // one, or an error, are left alone.
  void load(std::vector<SvgRaster>& jobs) const;
  // Writes the jobs' surfaces that are not there yet (those load() did not find).
  void store(const std::vector<SvgRaster>& jobs) const;

  const std::string& folder() const { return folder_; }
  // The file a job is kept in, or empty when it cannot be (its SVG unreadable).
  std::string fileFor(const SvgRaster& job) const;

 private:
  std::string folder_;
};

// rasteriseSvgs (svg_rasteriser.h), taking what `disk` keeps and keeping what
// it lacks.
void rasteriseKept(std::vector<SvgRaster>& jobs, const RasterDiskCache& disk);
// The same without writing: what `disk` lacked is rasterised, and those jobs
// are left with `kept` false, for a RasterDiskWrite to keep.
void rasteriseLacking(std::vector<SvgRaster>& jobs, const RasterDiskCache& disk);

// What a launch rasterised, written to the cache folder once its first frame
// is shown rather than before: writing megabytes is no part of a start.
// hold() shares the surfaces the folder lacks (the jobs may hand theirs to
// textures and free them meanwhile); start() writes them on a thread of its
// own. The destructor waits for the writing, or writes what was held when it
// never started, so a run that ends at its first frame still keeps them.
class RasterDiskWrite {
 public:
  explicit RasterDiskWrite(const RasterDiskCache& disk) : disk_(disk) {}
  ~RasterDiskWrite();
  RasterDiskWrite(const RasterDiskWrite&) = delete;
  RasterDiskWrite& operator=(const RasterDiskWrite&) = delete;

  void hold(const std::vector<SvgRaster>& jobs);
  void start();
  bool started() const { return writing_.valid(); }

 private:
  void write() noexcept;
  const RasterDiskCache& disk_;
  std::vector<SvgRaster> held_;
  std::future<void> writing_;
};

}  // namespace kc
