// Rasterised sprites kept in the cache folder between launches: a second
// launch reads the same pixels back; a file that is damaged, cut short, made
// for another size or another version of the sprite is never used, and is
// made again.

#include "platform/sdl/raster_disk_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "temp_files.h"

namespace kc::test {
namespace {

const char* const kSprite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">)"
    R"(<circle cx="16" cy="16" r="14" fill="#FF8080"/><rect x="36" y="4" width="24" height="24" )"
    R"(fill="#4080FF"/></svg>)";

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<SvgRaster> jobFor(const std::string& path, int width) {
  std::vector<SvgRaster> jobs(1);
  jobs[0].path = path;
  jobs[0].width = width;
  return jobs;
}

std::string pixels(const SDL_Surface* s) {
  std::string out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y)
    out.append(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
               static_cast<std::size_t>(s->w) * 4);
  return out;
}

TEST(RasterDiskCache, ASecondLaunchReadsBackWhatTheFirstMade) {
  const std::string dir = tempDir();
  const std::string svg = dir + "/sprite.svg";
  writeFile(svg, kSprite);
  const RasterDiskCache disk(dir + "/cache");

  std::vector<SvgRaster> made = jobFor(svg, 128);
  rasteriseKept(made, disk);
  ASSERT_NE(made[0].surface, nullptr) << made[0].error;
  EXPECT_FALSE(made[0].kept);
  const std::string file = disk.fileFor(made[0]);
  ASSERT_FALSE(file.empty());
  const std::string good = readText(file);
  ASSERT_FALSE(good.empty());

  std::vector<SvgRaster> again = jobFor(svg, 128);
  rasteriseKept(again, disk);
  ASSERT_NE(again[0].surface, nullptr);
  EXPECT_TRUE(again[0].kept);
  EXPECT_EQ(again[0].surface->w, made[0].surface->w);
  EXPECT_EQ(again[0].surface->h, made[0].surface->h);
  EXPECT_EQ(again[0].surface->format->format, made[0].surface->format->format);
  EXPECT_EQ(pixels(again[0].surface), pixels(made[0].surface));
  const std::string truth = pixels(made[0].surface);
  freeSvgSurfaces(made);
  freeSvgSurfaces(again);

  // Another size, or the sprite changed: not the same picture.
  std::vector<SvgRaster> wider = jobFor(svg, 160);
  disk.load(wider);
  EXPECT_EQ(wider[0].surface, nullptr);
  std::string recoloured = kSprite;
  recoloured.replace(recoloured.find("#4080FF"), 7, "#40FF80");
  writeFile(svg, recoloured);
  std::vector<SvgRaster> changed = jobFor(svg, 128);
  disk.load(changed);
  EXPECT_EQ(changed[0].surface, nullptr);
  writeFile(svg, kSprite);

  // Damaged files are ignored, and the next launch writes a good one in their place.
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  const Damage damages[] = {
      {"a pixel changed", [](std::string s) { return s[s.size() / 2] ^= 0x40, s; }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() - 7); }},
      {"bytes added", [](std::string s) { return s + "more"; }},
      {"only the header", [](std::string s) { return s.substr(0, 48); }},
      {"empty", [](std::string) { return std::string(); }},
      // A header claiming a huge picture is refused before anything is allocated.
      {"a huge size claimed",
       [](std::string s) {
         const std::int32_t big = 1 << 30;
         const std::string bytes(reinterpret_cast<const char*>(&big), sizeof big);
         return s.replace(28, 4, bytes).replace(32, 4, bytes);
       }},
      {"another magic", [](std::string s) { return s[0] = 'X', s; }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    writeFile(file, d.apply(good));
    std::vector<SvgRaster> found = jobFor(svg, 128);
    disk.load(found);
    EXPECT_EQ(found[0].surface, nullptr);
    rasteriseKept(found, disk);
    ASSERT_NE(found[0].surface, nullptr);
    EXPECT_FALSE(found[0].kept);
    EXPECT_EQ(pixels(found[0].surface), truth);
    freeSvgSurfaces(found);
    EXPECT_EQ(readText(file), good);
  }
}

// The cache folder is the player's: what sits there may be anything. A pipe
// or a folder under a picture's name is passed over at once (never waited
// on) and the picture made anew; a link planted where a write would go is
// never followed, so the file it points to is untouched; a file far larger
// than any picture is not read.
TEST(RasterDiskCache, AnythingOddInTheFolderIsPassedOverAndNothingOutsideIsWritten) {
  const std::string dir = tempDir();
  const std::string svg = dir + "/sprite.svg";
  writeFile(svg, kSprite);
  const RasterDiskCache disk(dir + "/cache");
  std::vector<SvgRaster> probe = jobFor(svg, 128);
  const std::string file = disk.fileFor(probe[0]);
  ASSERT_FALSE(file.empty());
  std::filesystem::create_directories(dir + "/cache");
  const std::string victim = dir + "/victim.txt";

  struct Odd {
    const char* what;
    std::function<void()> make;
    bool writesBack;  // the made picture takes the name afterwards
  };
  const Odd odds[] = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a folder", [&] { std::filesystem::create_directories(file); }, false},
      {"a link to a file outside",
       [&] {
         writeFile(victim, "keep me");
         std::filesystem::create_symlink(victim, file);
       },
       false},
      {"a sparse file of 1 GB",
       [&] {
         std::ofstream(file, std::ios::binary).close();
         std::filesystem::resize_file(file, 1ull << 30);
       },
       true},
  };
  for (const Odd& o : odds) {
    SCOPED_TRACE(o.what);
    std::filesystem::remove_all(file);
    o.make();
    std::vector<SvgRaster> jobs = jobFor(svg, 128);
    rasteriseKept(jobs, disk);  // returns: nothing waited on, nothing read whole
    ASSERT_NE(jobs[0].surface, nullptr) << jobs[0].error;
    EXPECT_FALSE(jobs[0].kept) << "made anew";
    freeSvgSurfaces(jobs);
    if (o.writesBack) {
      std::vector<SvgRaster> again = jobFor(svg, 128);
      disk.load(again);
      EXPECT_NE(again[0].surface, nullptr) << "a good file took the name";
      freeSvgSurfaces(again);
    }
  }
  EXPECT_EQ(readText(victim), "keep me") << "the link was followed";

  // Links planted at names a write might use for its temporary: none is followed.
  std::filesystem::remove_all(file);
  for (const std::string& planted :
       {file + "." + std::to_string(::getpid()) + ".part", file + ".tmp"})
    std::filesystem::create_symlink(victim, planted);
  std::vector<SvgRaster> jobs = jobFor(svg, 128);
  rasteriseKept(jobs, disk);
  freeSvgSurfaces(jobs);
  EXPECT_EQ(readText(victim), "keep me");
  std::vector<SvgRaster> again = jobFor(svg, 128);
  disk.load(again);
  EXPECT_NE(again[0].surface, nullptr);
  freeSvgSurfaces(again);
}

// A launch writes what it rasterised once its first frame is shown, not
// before: the pictures are shared with the writing while the textures made of
// them go their own way, and a run that ends at once still leaves them for
// the next launch, which reads the same pixels back.
TEST(RasterDiskCache, WhatALaunchMadeIsWrittenAfterItsFirstFrame) {
  const std::string dir = tempDir();
  const std::string svg = dir + "/sprite.svg";
  writeFile(svg, kSprite);
  const RasterDiskCache disk(dir + "/cache");
  for (const bool started : {true, false}) {
    SCOPED_TRACE(started ? "written on a thread of its own" : "written as the run ends");
    std::vector<SvgRaster> made = jobFor(svg, started ? 128 : 96);
    rasteriseLacking(made, disk);
    ASSERT_NE(made[0].surface, nullptr) << made[0].error;
    EXPECT_FALSE(made[0].kept);
    const std::string file = disk.fileFor(made[0]);
    EXPECT_TRUE(readText(file).empty()) << "nothing written before the first frame";
    const std::string truth = pixels(made[0].surface);
    {
      RasterDiskWrite write(disk);
      write.hold(made);
      freeSvgSurfaces(made);  // as the textures made of them do
      if (started) write.start();
    }
    std::vector<SvgRaster> again = jobFor(svg, started ? 128 : 96);
    rasteriseLacking(again, disk);
    ASSERT_NE(again[0].surface, nullptr);
    EXPECT_TRUE(again[0].kept);
    EXPECT_EQ(pixels(again[0].surface), truth);
    freeSvgSurfaces(again);
  }
}

}  // namespace
}  // namespace kc::test
