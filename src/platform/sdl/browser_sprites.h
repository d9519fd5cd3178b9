#pragma once
// Sprites in a browser page, where the game has one thread and a scene's
// SVGs would hold it for a third of a second or more. The page's workers
// rasterise them (web/raster_worker.cpp: the same SDL_image as the game's,
// so they look the same) and the finished pictures become textures here,
// between frames, a few milliseconds' worth at a time.
//
// A scene is drawn once every sprite it draws has a texture, at its own size
// or another (which stands in until its own is made): till then the window
// keeps showing the last picture and the game waits. While a scene is
// played, the scenes a player can reach from it are surveyed and sent to the
// workers behind anything a scene is waiting for, so that a switch usually
// finds its sprites ready. The scenes are surveyed once, while the page
// loads: a survey holds the thread for tens of milliseconds, too long for a
// frame. Only a screen of a new size surveys them again, one a frame.
//
// Without workers (a page that cannot start them) nothing is held: the
// texture cache rasterises what is missing on this thread, as before.

#ifdef __EMSCRIPTEN__

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/svg_rasteriser.h"

struct SDL_Texture;

namespace kc {

class Engine;
class SceneSurvey;
class SdlTextureCache;

class BrowserSprites {
 public:
  BrowserSprites(Engine& engine, SdlTextureCache& cache);
  ~BrowserSprites();
  BrowserSprites(const BrowserSprites&) = delete;
  BrowserSprites& operator=(const BrowserSprites&) = delete;

  // Whether `list` (drawn at pixelsPerUnit) can be drawn now. What it lacks
  // is sent to the workers: first in line when it has no texture at all,
  // behind when only its size is new.
  bool ready(const DrawList& list, float pixelsPerUnit);
  // Right after the first frame of `scene` is drawn, in a cache begun for it:
  // keeps what the scenes in `next` were surveyed to need, and warms them.
  void shown(const std::string& scene, const std::vector<std::string>& next);
  // Between frames: takes finished pictures in as textures, and surveys the
  // next scene to warm, until about `budgetMs` of this thread are spent
  // (at least one picture when one is waited for).
  void step(double budgetMs);

 private:
  struct Job {
    int id = 0;
    SvgRaster raster;
    SvgWork work;
    bool urgent = false;
    // A large picture goes up to its texture a band of rows at a time,
    // straight from the page's copy of its pixels (`height` rows).
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int rowsUp = 0;
  };
  struct Surveyed {
    std::string scene;
    Vec2 screen;
    DrawList list;
    float pixelsPerUnit = 0;
  };
  void send(std::vector<SvgRaster>& rasters, bool urgent);
  // Surveys `scene` for this screen, unless done already; `warm` queues
  // what it lacks for the workers.
  void survey(const std::string& scene, bool warm);
  // Takes one finished picture in; false when none has finished.
  bool takeOne();
  // Takes a finished picture's pixels in as a texture.
  void adopt(Job& job);
  // A large finished picture (info as the page gives it) goes up band by
  // band, or is let go when there is no room for it; others are taken whole.
  enum class Large { kTakeWhole, kUploading, kNoRoom };
  Large startUpload(Job& job, const int* info);
  // Goes on with the uploads of large pictures; false when the time is up.
  bool upload(double until);
  const Surveyed* surveyed(const std::string& scene) const;
  bool urgentPending() const;

  Engine& engine_;
  SdlTextureCache& cache_;
  bool workers_ = false;
  bool started_ = false;
  std::vector<Job> jobs_;  // sent, not yet taken in
  std::unique_ptr<SceneSurvey> survey_;
  std::vector<std::string> toSurvey_;
  std::deque<SvgRaster> toSend_;
  std::vector<Surveyed> surveyed_;
  DrawList list_;
};

}  // namespace kc

#endif
