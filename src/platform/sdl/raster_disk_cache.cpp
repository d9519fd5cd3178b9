#include "platform/sdl/raster_disk_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/app/content_file.h"
#include "platform/render/svg_root.h"
#include "platform/sdl/side_launch.h"
#include "platform/settings/data_file.h"

namespace kc {

namespace {

namespace fs = std::filesystem;

// What made a picture: a different rasteriser may draw the same file otherwise.
constexpr char kMagic[8] = {'K', 'C', 'R', 'A', 'S', 'T', '1', '\0'};
// Fixed by the headers at compile time: 2.6.3 would give 20603.
constexpr std::uint32_t kMaker =
    SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL;

// Written and read as raw memory, so a change of layout needs a new kMagic, or older files would
// be misread.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t maker;
  std::int32_t askedWidth, askedHeight;  // the job's
  std::int32_t width, height;            // the picture's
  std::uint32_t format;
  std::uint32_t crc;  // of the pixels, row after row
};
// The fields take 44 bytes and the 64-bit key's alignment pads them to 48, which is where the
// pixels begin.
static_assert(sizeof(Header) == 48);

// FNV-1a, wrapping at 64 bits. The running hash is passed in, so calls can be chained over several
// fields.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// Reads the whole SVG on every call. An edited file gets a new key, and its old picture is simply
// not looked up again until trim() removes it.
bool keyOf(const SvgRaster& job, std::uint64_t& key) {
  auto bytes = readContentFile(job.open, job.path, kMaxSvgBytes);
  if (!bytes) return false;
  std::uint64_t h = 0xcbf29ce484222325ull;
  h = fnv(h, &kMaker, sizeof kMaker);
  h = fnv(h, &job.width, sizeof job.width);
  h = fnv(h, &job.height, sizeof job.height);
  key = fnv(h, bytes->data(), bytes->size());
  return true;
}

// All four take 4 bytes a pixel, which the row and file sizes here count on.
bool knownFormat(std::uint32_t f) {
  return f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_ARGB8888 ||
         f == SDL_PIXELFORMAT_RGBA8888 || f == SDL_PIXELFORMAT_BGRA8888;
}

// Goes by rows of w * 4 bytes, leaving out any padding up to the pitch, so the sum is the same for
// a surface with another pitch.
std::uint32_t pixelsCrc(const SDL_Surface& s) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (int y = 0; y < s.h; ++y)
    crc = crc32(crc, static_cast<const Bytef*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch,
                static_cast<uInt>(s.w) * 4);
  return static_cast<std::uint32_t>(crc);
}

std::string fileName(std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(key));
  return name;
}

// The largest file a kept picture can be: its header and 4 bytes a pixel.
constexpr std::size_t kMostFileBytes =
    sizeof(Header) + std::size_t{kMaxRasterSide + 1} * (kMaxRasterSide + 1) * 4;

// The picture kept for `job` under `key`, or null when there is none or it
// does not hold up. Read the game's one safe way (data_file.h): a regular
// file only, no link followed, no pipe waited on, the size checked first, so
// anything odd in the folder is passed over and the picture made anew.
SDL_Surface* read(const std::string& path, const SvgRaster& job, std::uint64_t key) {
  std::string bytes, error;
  if (readDataFile(path, kMostFileBytes, bytes, error) != ReadStatus::Read) return nullptr;
  Header h{};
  if (bytes.size() < sizeof h) return nullptr;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.maker != kMaker ||
      h.askedWidth != job.width || h.askedHeight != job.height || !knownFormat(h.format) ||
      h.width < 1 || h.height < 1 || h.width > kMaxRasterSide + 1 || h.height > kMaxRasterSide + 1)
    return nullptr;
  // Exactly the header and the pixels.
  const std::size_t row = static_cast<std::size_t>(h.width) * 4;
  if (bytes.size() != sizeof h + row * static_cast<std::size_t>(h.height)) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, h.format);
  if (!s) return nullptr;
  for (int y = 0; y < s->h; ++y)
    std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                bytes.data() + sizeof h + row * static_cast<std::size_t>(y), row);
  if (pixelsCrc(*s) != h.crc) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// Removes the oldest files until the folder holds at most `limit` bytes.
void trim(const std::string& folder, std::uintmax_t limit) {
  struct Kept {
    fs::path path;
    fs::file_time_type time;
    std::uintmax_t size;
  };
  std::vector<Kept> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::error_code one;
    if (!e.is_regular_file(one)) continue;
    Kept k{e.path(), e.last_write_time(one), e.file_size(one)};
    if (one) continue;
    total += k.size;
    files.push_back(std::move(k));
  }
  if (total <= limit) return;
  // Age is the time of writing: load() does not touch a file, so one in frequent use still goes in
  // its turn.
  std::sort(files.begin(), files.end(),
            [](const Kept& a, const Kept& b) { return a.time < b.time; });
  // With files of 100, 20 and 30 MB, oldest first, and a limit of 128, removing the first leaves
  // 50 and the loop stops. A file that cannot be removed stays in the total, and the next is
  // tried.
  for (const Kept& k : files) {
    if (total <= limit) break;
    if (fs::remove(k.path, ec)) total -= k.size;
  }
}

}  // namespace

std::string RasterDiskCache::defaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // Only absolute paths count, as a relative one would depend on the working directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/kidcare/sprites";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/kidcare/sprites";
  return {};
}

std::string RasterDiskCache::fileFor(const SvgRaster& job) const {
  std::uint64_t key = 0;
  if (folder_.empty() || !keyOf(job, key)) return {};
  return folder_ + "/" + fileName(key);
}

void RasterDiskCache::load(std::vector<SvgRaster>& jobs) const {
  if (folder_.empty()) return;
  for (SvgRaster& job : jobs) {
    if (job.surface || !job.error.empty()) continue;
    std::uint64_t key = 0;
    if (!keyOf(job, key)) continue;
    job.surface = read(folder_ + "/" + fileName(key), job, key);
    job.kept = job.surface != nullptr;
  }
}

void RasterDiskCache::store(const std::vector<SvgRaster>& jobs) const {
  if (folder_.empty()) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  bool wrote = false;
  for (const SvgRaster& job : jobs) {
    const SDL_Surface* s = job.surface;
    if (!s || job.kept || !knownFormat(s->format->format)) continue;
    std::uint64_t key = 0;
    if (!keyOf(job, key)) continue;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.maker = kMaker;
    h.askedWidth = job.width;
    h.askedHeight = job.height;
    h.width = s->w;
    h.height = s->h;
    h.format = s->format->format;
    h.crc = pixelsCrc(*s);
    // Written the game's one safe way (data_file.h): to a fresh temporary of
    // its own (no link or old file at that name is ever followed), synced,
    // renamed into place, so a start reading meanwhile, or one cut short,
    // never finds half a file, and nothing but a regular file is replaced.
    const std::string path = folder_ + "/" + fileName(key);
    const std::size_t row = static_cast<std::size_t>(s->w) * 4;
    std::string bytes(sizeof h + row * static_cast<std::size_t>(s->h), '\0');
    std::memcpy(bytes.data(), &h, sizeof h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(bytes.data() + sizeof h + row * static_cast<std::size_t>(y),
                  static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  row);
    std::string error;
    const bool ok = writeDataFile(path, bytes, error) == WriteStatus::Written;
    wrote = wrote || ok;
  }
  if (wrote) trim(folder_, kMaxBytes);
}

void rasteriseKept(std::vector<SvgRaster>& jobs, const RasterDiskCache& disk) {
  rasteriseLacking(jobs, disk);
  disk.store(jobs);  // those it kept already are passed over
}

void rasteriseLacking(std::vector<SvgRaster>& jobs, const RasterDiskCache& disk) {
  for (SvgRaster& job : jobs) {
    // Dropped without being freed: the caller must have released or passed on any earlier surface.
    job.surface = nullptr;
    job.error.clear();
    job.kept = false;
  }
  disk.load(jobs);
  std::vector<SvgRaster> rest;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if (!jobs[i].kept) {
      // If only job 1 of 0, 1, 2 was kept, `rest` holds jobs 0 and 2 and `at` is {0, 2}, so
      // rest[1] returns to jobs[2].
      rest.push_back(std::move(jobs[i]));
      at.push_back(i);
    }
  if (rest.empty()) return;
  rasteriseSvgs(rest);
  for (std::size_t i = 0; i < rest.size(); ++i) jobs[at[i]] = std::move(rest[i]);
}

// The writing task uses this object's members, so they must outlive it. If start() already wrote
// on the calling thread, nothing is held any more.
RasterDiskWrite::~RasterDiskWrite() {
  if (writing_.valid())
    writing_.wait();
  else
    write();
}

// Call it before start(), since the writing task then reads and clears held_.
void RasterDiskWrite::hold(const std::vector<SvgRaster>& jobs) {
  for (const SvgRaster& job : jobs) {
    if (!job.surface || job.kept || disk_.folder().empty()) continue;
    SvgRaster& mine = held_.emplace_back();
    mine.path = job.path;
    mine.open = job.open;
    mine.width = job.width;
    mine.height = job.height;
    mine.surface = job.surface;
    ++mine.surface->refcount;  // freed by whichever lets it go last
  }
}

void RasterDiskWrite::start() {
  // The future is never taken with get(), so it stays valid and a second start() does nothing.
  if (writing_.valid() || held_.empty()) return;
  try {
    writing_ = std::async(kSideLaunch, [this] { write(); });
  } catch (const std::system_error&) {
    write();  // no thread to be had: here, then
  }
}

// Also runs in the destructor, where an escaping exception would end the program. The surfaces are
// let go whether or not storing worked.
void RasterDiskWrite::write() noexcept {
  try {
    disk_.store(held_);
  } catch (const std::exception&) {
    // Nothing kept this time: the next launch rasterises them again.
  }
  freeSvgSurfaces(held_);
  held_.clear();
}

}  // namespace kc
