#pragma once
// The desktop window: SDL2 events into the engine's input, the scene drawn
// after each frame, screenshots, and the main loop.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/content_file.h"
#include "platform/app/log.h"
#include "platform/math/vec.h"
#include "platform/render/draw_list.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace kc {

class Engine;
class BrowserSprites;
class SdlPainter;
class SdlWindow;

struct WindowOptions {
  std::string title = "Kid Care";
  int width = 1280, height = 720;  // window size in screen points
  bool hidden = false;             // tests and tools that only want pixels
  // Save one PNG once game time reaches `screenshotAt` seconds, then quit.
  std::string screenshotPath;
  double screenshotAt = 1.0;
  // Called after every frame has been drawn (tools taking screenshots along the way).
  std::function<void(Engine&, SdlWindow&)> afterFrame;
  // Called right before every frame with its duration (input recording).
  std::function<void(float dt)> beforeFrame;
  // Quit once game time reaches this many seconds (0: play until closed).
  double quitAt = 0;
  // Plays recorded frames instead of the clock: each call feeds one frame's
  // input to the engine and runs it; false once nothing is left to play.
  std::function<bool()> scriptedFrame;
};

class SdlWindow {
 public:
  // What goes wrong is told to `log` (the engine's it shows), which must
  // outlive the window.
  explicit SdlWindow(const Log& log);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and its renderer (accelerated with vsync; software when
  // that fails). `contentDir` is where the font is looked for, read through
  // `openContent` (empty: from the disk).
  bool open(const WindowOptions& options, const std::string& contentDir, std::string& error,
            const ContentOpener& openContent = {});

  // Feeds this frame's events to engine.input(); false when the window was closed.
  bool pumpEvents(Engine& engine);
  // Whether the pointer and the keys reach the game (not while a recording plays).
  void setTakesInput(bool takes) { takesInput_ = takes; }
  // True while the window is in the background: the main loop stops game time.
  bool paused() const { return paused_; }
  // True when the last pumpEvents saw the window go away, even if it came
  // back in the same batch (a browser page hidden gets no frames, so both
  // arrive together): the time between is not game time.
  bool wentAway() const { return wentAway_; }
  // Builds the draw list from the scene, draws it and shows it. The first
  // frame of a scene begins it in the texture cache (with the texture budget
  // of the engine's settings); once drawn, `onSceneShown` keeps what the
  // scenes a player can reach from it need, and every other texture goes.
  void present(Engine& engine);
  void onSceneShown(std::function<void(const std::string& scene)> f) { sceneShown_ = std::move(f); }
  // In a browser page: the last present drew nothing, as sprites it needs
  // are still being made (browser_sprites.h); the last picture stays, and the
  // game waits. Never on the desktop.
  bool held() const { return held_; }
  // Saves what the last present showed as a PNG.
  bool screenshot(const std::string& pngPath);
  // The next present reads its frame back before showing it, so that a
  // screenshot right after it saves those pixels instead of drawing the frame
  // a second time (with a software GL driver, as long as the frame took).
  void keepNextFrame() { keepNext_ = true; }

  Vec2 pixelSize() const;  // drawable size in pixels (larger than the window on high-DPI screens)
  SDL_Renderer* renderer() const { return renderer_; }
  SdlPainter& painter() { return *painter_; }
  bool hasVsync() const { return vsync_; }

 private:
  Vec2 toScreen(int x,
                int y) const;  // window points, origin top-left -> pixels, origin bottom-left
  void releaseHeldPointer(Engine& engine);
  // The frame drawn so far, read back into `into` (made or remade to the
  // screen's size) with every pixel opaque.
  bool readFrame(SDL_Surface*& into);

  SDL_Window* window_ = nullptr;
  const Log& log_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  // What keepNextFrame asked for: the frame's pixels, opaque, and whether
  // they are what the last present showed.
  SDL_Surface* kept_ = nullptr;
  bool keepNext_ = false;
  bool keptShown_ = false;
#ifdef __EMSCRIPTEN__
  std::unique_ptr<BrowserSprites> browserSprites_;
#endif
  bool held_ = false;
  DrawList list_;
  std::string shownScene_;
  std::function<void(const std::string&)> sceneShown_;
  bool videoStarted_ = false;
  bool imageStarted_ = false;
  bool vsync_ = false;
  bool paused_ = false;
  bool wentAway_ = false;
  bool pointerHeld_ = false;
  bool takesInput_ = true;
  long long finger_ = -1;  // the touch that drives the pointer; -1 none
  Vec2 lastPointer_{};
};

// Runs the game in a window until it quits. Returns the process exit code.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace kc
