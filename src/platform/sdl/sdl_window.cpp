#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <vector>

#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/browser_page.h"
#include "platform/sdl/browser_sprites.h"
#include "platform/sdl/driver_allocations.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/raster_disk_cache.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/side_launch.h"
#include "platform/sdl/sprite_warmer.h"
#include "platform/sdl/svg_rasteriser.h"

namespace kc {

SdlWindow::SdlWindow(const Log& log) : log_(log) {}

SdlWindow::~SdlWindow() {
  if (kept_) SDL_FreeSurface(kept_);
#ifdef __EMSCRIPTEN__
  browserSprites_.reset();  // its pictures go to the painter's cache
#endif
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (imageStarted_) IMG_Quit();
  // Only video: the sound module keeps its own subsystem.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const WindowOptions& o, const std::string& contentDir, std::string& error,
                     const ContentOpener& openContent) {
  DriverAllocations driver;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    log_.warning(std::string("SDL_image: ") + IMG_GetError());
  imageStarted_ = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Read when the window is made, on a phone: Back reaches the game as a key
  // (it closes panels) instead of ending the program, and the screen stays
  // landscape, turning only to face the holder.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#ifdef __EMSCRIPTEN__
  // The game hands the thread back to the browser once a frame, itself
  // (browser_page.h). SDL would also do it inside every present and delay,
  // splitting a frame in two tasks, and those calls would have to be able to
  // unwind too (the build instruments only the frame loops: web/CMakeLists.txt).
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, o.width), std::max(1, o.height), flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(
      window_, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    log_.warning(std::string("no accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
#ifdef __EMSCRIPTEN__
  browser::keepCompleteFramebuffers();
#endif
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  painter_ = std::make_unique<SdlPainter>(renderer_, contentDir, log_, openContent);
  return true;
}

Vec2 SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::toScreen(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 px = pixelSize();
  float sx = px.x / static_cast<float>(std::max(ww, 1));
  float sy = px.y / static_cast<float>(std::max(wh, 1));
  return {(static_cast<float>(x) + 0.5f) * sx, px.y - (static_cast<float>(y) + 0.5f) * sy};
}

void SdlWindow::releaseHeldPointer(Engine& engine) {
  // A press must not stay held while the window is away.
  if (pointerHeld_) engine.input().pointerUp(lastPointer_);
  pointerHeld_ = false;
  finger_ = -1;
}

namespace {
// Far off every screen: a press let go here is over nothing.
constexpr Vec2 kNowhere{-1.0e6f, -1.0e6f};

bool isPlayerInput(Uint32 type) {
  switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
      return true;
    default:
      return false;
  }
}
}  // namespace

bool SdlWindow::pumpEvents(Engine& engine) {
  Input& in = engine.input();
  SDL_Event e;
  bool open = true;
  wentAway_ = false;
  while (SDL_PollEvent(&e)) {
    if (!takesInput_ && isPlayerInput(e.type)) continue;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as finger events; their mouse copies would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            finger_ >= 0)
          break;
        lastPointer_ = toScreen(e.button.x, e.button.y);
        in.pointerDown(lastPointer_);
        pointerHeld_ = true;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
        lastPointer_ = toScreen(e.motion.x, e.motion.y);
        in.pointerMove(lastPointer_);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !pointerHeld_ || finger_ >= 0)
          break;
        lastPointer_ = toScreen(e.button.x, e.button.y);
        in.pointerUp(lastPointer_);
        pointerHeld_ = false;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vec2 px = pixelSize();
        Vec2 p{e.tfinger.x * px.x, (1.0f - e.tfinger.y) * px.y};
        long long id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
          if (finger_ < 0 && pointerHeld_) break;  // the mouse holds the pointer
          // A finger dragging something keeps it; the others wait.
          if (finger_ >= 0 && engine.pointerHoldsObject()) break;
          // Otherwise the newest finger points: a thumb resting on the glass
          // must not keep the other hand from playing. The resting finger's
          // press is let go away from everything, so that it clicks nothing.
          if (finger_ >= 0) in.pointerUp(kNowhere);
          finger_ = id;
          lastPointer_ = p;
          in.pointerDown(p);
          pointerHeld_ = true;
        } else if (id == finger_) {
          lastPointer_ = p;
          if (e.type == SDL_FINGERMOTION) {
            in.pointerMove(p);
          } else {
            in.pointerUp(p);
            pointerHeld_ = false;
            finger_ = -1;
          }
        }
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                              e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
          in.backKey();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            engine.setScreenSize(pixelSize());
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            paused_ = wentAway_ = true;
            releaseHeldPointer(engine);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            paused_ = false;
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        paused_ = wentAway_ = true;
        releaseHeldPointer(engine);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        paused_ = false;
        break;
      default:
        break;
    }
  }
  return open && !engine.quitRequested();
}

#ifdef __EMSCRIPTEN__
namespace {
// Milliseconds of a frame spent taking the workers' pictures in.
constexpr double kBrowserSpriteMs = 4.0;
}  // namespace
#endif

void SdlWindow::present(Engine& engine) {
  keptShown_ = false;
#ifdef __EMSCRIPTEN__
  browser::mark("game");
#endif
  engine.draw(list_);
#ifdef __EMSCRIPTEN__
  browser::mark("draw list");
  const float pixelsPerUnit = list_.pixelsPerUnit(pixelSize().y);
  if (!browserSprites_) {
    browserSprites_ = std::make_unique<BrowserSprites>(engine, painter_->textures());
    // The driver's states are made while the page still loads, not in a frame,
    // and so are the first scene's lines of text (a large one takes the font
    // library tens of milliseconds).
    painter_->prepareStates();
    painter_->texts().renderAhead(list_, pixelsPerUnit);
  }
  held_ = !browserSprites_->ready(list_, pixelsPerUnit);
  browser::mark("sprites asked");
  if (held_) {
    browserSprites_->step(kBrowserSpriteMs);
    return;
  }
#endif
  SdlTextureCache& textures = painter_->textures();
  const bool entered = engine.sceneName() != shownScene_;
  if (entered) {
    textures.setBudget(engine.app().config().textureBudgetBytes);
    textures.beginScene();
  }
  painter_->draw(list_);
#ifdef __EMSCRIPTEN__
  browser::mark("paint");
#endif
  if (entered) {
    shownScene_ = engine.sceneName();
    if (sceneShown_) sceneShown_(shownScene_);
#ifdef __EMSCRIPTEN__
    browserSprites_->shown(shownScene_, engine.app().config().reachableFrom(shownScene_));
    browser::sceneShown(shownScene_);
#endif
    textures.dropOthers();
  }
  if (keepNext_) keptShown_ = readFrame(kept_);
  keepNext_ = false;
  SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
  browser::mark("present");
  browserSprites_->step(kBrowserSpriteMs);
#endif
  // Without a display, presenting waits for nothing, and Mesa's software
  // driver then queues frame after frame without bound (a third of a megabyte
  // each). Reading a pixel waits for the frame to be drawn.
  const char* video = SDL_GetCurrentVideoDriver();
  if (video && std::strcmp(video, "offscreen") == 0) {
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  }
}

bool SdlWindow::readFrame(SDL_Surface*& into) {
  Vec2 px = pixelSize();
  int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
  if (into && (into->w != w || into->h != h)) {
    SDL_FreeSurface(into);
    into = nullptr;
  }
  if (!into) into = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!into) return false;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into->pixels,
                           into->pitch) != 0)
    return false;
  // The screen is opaque; some back buffers keep no alpha.
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * into->pitch);
    for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
  }
  return true;
}

bool SdlWindow::screenshot(const std::string& pngPath) {
  bool ok = false;
  if (keptShown_) {
    ok = savePng(*kept_, pngPath);
  } else {
    // After a present the back buffer holds nothing defined: draw the last list again.
    painter_->draw(list_);
    SDL_Surface* shot = nullptr;
    ok = readFrame(shot) && savePng(*shot, pngPath);
    if (shot) SDL_FreeSurface(shot);
  }
  if (!ok) log_.error("cannot save screenshot " + pngPath + ": " + SDL_GetError());
  return ok;
}

int runWindowed(Engine& engine, const WindowOptions& options) {
  // The first scene's sprites are rasterised while the renderer starts: with a
  // software GL driver each takes about a tenth of a second.
  DrawList first;
  engine.draw(first);
  const Vec2 planned = engine.screenSize();
  const float pixelsPerUnit = first.pixelsPerUnit(planned.y);
  std::vector<SvgRaster> rasters = SdlTextureCache::missing(first, pixelsPerUnit, nullptr);
#ifdef __EMSCRIPTEN__
  rasters.clear();  // the page's workers make them, side by side (browser_sprites.h)
#endif
  // Those a launch before made for this size are read from the cache folder;
  // the others are written there once the first frame is shown.
  const RasterDiskCache disk(RasterDiskCache::defaultFolder());
  RasterDiskWrite keep(disk);
  // And its lines of text are rendered meanwhile too, by a text cache made
  // here, where the font library starts (before any other thread uses it).
  auto texts = std::make_unique<SdlTextCache>(nullptr, engine.assets().root(), engine.log(),
                                              engine.assets().opener());
  std::future<void> early, lines;
  try {
    early = std::async(kSideLaunch, [&rasters, &disk] { rasteriseLacking(rasters, disk); });
  } catch (const std::system_error&) {
    rasteriseLacking(rasters, disk);  // no thread to be had: before the window, then
    early = std::async(std::launch::deferred, [] {});
  }
  try {
    lines = std::async(kSideLaunch, [&] { texts->renderAhead(first, pixelsPerUnit); });
  } catch (const std::system_error&) {
    texts->renderAhead(first, pixelsPerUnit);
    lines = std::async(std::launch::deferred, [] {});
  }

  SdlWindow window(engine.log());
  std::string error;
  bool opened = window.open(options, engine.assets().root(), error, engine.assets().opener());
  early.get();
  lines.get();
  keep.hold(rasters);
  if (opened && window.pixelSize() == planned) {
    window.painter().textures().adopt(rasters);
    window.painter().takeTexts(std::move(texts));
  }
  freeSvgSurfaces(rasters);  // those not adopted: made for another size
  if (!opened) {
    engine.log().error(error);
    return 1;
  }
  engine.setScreenSize(window.pixelSize());
  window.setTakesInput(!options.scriptedFrame);
  // The scenes a player may open next are rasterised while this one plays,
  // and only theirs are kept.
  SpriteWarmer warmer(engine, window.painter().textures());
#ifndef __EMSCRIPTEN__  // in a page the window warms them itself (browser_sprites.h)
  window.onSceneShown([&warmer, &engine](const std::string& scene) {
    warmer.shown(scene, engine.app().config().reachableFrom(scene));
  });
#endif
  std::string drawnScene = engine.sceneName();
  bool shownOnce = false;
#ifdef __EMSCRIPTEN__
  bool statesPrepared = true;  // by the window, while the page loaded
#else
  bool statesPrepared = false;
#endif
  long long tracedSecond = 0;
  const bool wantsShot = !options.screenshotPath.empty();
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  constexpr double kMaxStep = 0.1;  // a long stall does not jump the game ahead
  [[maybe_unused]] constexpr double kPacedFrame = 1.0 / 60;  // without vsync, do not spin
  while (window.pumpEvents(engine)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
    // A screenshot run and a recording being played keep going in the
    // background: nobody is there to come back.
    const bool holds = !wantsShot && !options.scriptedFrame;
    const bool paused = window.paused() && holds;
    // Time, routines and the music stop and come back together.
    if (paused != engine.paused()) {
      engine.setPaused(paused);
      // The game time at the turn: it must read the same on the way back.
      engine.app().trace(paused ? "paused" : "resumed", std::to_string(engine.time()));
    } else if (!paused && holds && window.wentAway()) {
      // Away and back between two frames: the gap is not played either.
      elapsed = 0;
      engine.app().trace("paused", std::to_string(engine.time()));
      engine.app().trace("resumed", std::to_string(engine.time()));
    }
    if (options.scriptedFrame) {
      if (!options.scriptedFrame()) break;
    } else if (!paused && !window.held()) {
      const float dt = static_cast<float>(std::min(elapsed, kMaxStep));
      if (options.beforeFrame) options.beforeFrame(dt);
      engine.frame(dt);
    }
    if (engine.quitRequested()) break;
    const bool newScene = engine.sceneName() != drawnScene || !shownOnce;
    if (engine.sceneName() != drawnScene) {
      drawnScene = engine.sceneName();
      warmer.settle(drawnScene);
    }
    // A portrait screen holds the game still: its picture is all there is to take.
    const bool shotDue =
        wantsShot && (engine.time() + 1e-9 >= options.screenshotAt || engine.waitsForLandscape());
    if (shotDue) window.keepNextFrame();
    window.present(engine);
    if (newScene && window.held()) drawnScene.clear();  // told once it is drawn
    if (newScene && !window.held()) {
      shownOnce = true;
      keep.start();
      const Vec2 px = window.pixelSize();
      engine.app().trace("shown", drawnScene + " " + std::to_string(static_cast<int>(px.x)) + "x" +
                                      std::to_string(static_cast<int>(px.y)));
    }
    // A clock for whoever watches: things that move settle in game time.
    if (engine.time() + 1e-9 >= tracedSecond + 1) {
      tracedSecond = static_cast<long long>(engine.time() + 1e-9);
      engine.app().trace("second", std::to_string(tracedSecond));
    }
    if (options.quitAt > 0 && engine.time() + 1e-9 >= options.quitAt) break;
    if (options.afterFrame) options.afterFrame(engine, window);
    if (shotDue) return window.screenshot(options.screenshotPath) ? 0 : 1;
    if (shownOnce && !statesPrepared) {
      window.painter().prepareStates();  // once the first frame is out of the way
      statesPrepared = true;
    }
    warmer.step();  // between frames, once this one is shown
#ifdef __EMSCRIPTEN__
    // The browser paces the frames, and draws and hears nothing until it has
    // the thread back; a page in the background gets no frames at all.
    browser::waitForNextFrame();
#else
    if (options.scriptedFrame) {
      // Recorded frames carry their own durations: play them as fast as drawn.
    } else if (paused) {
      SDL_WaitEventTimeout(nullptr, 100);
    } else if (!window.hasVsync()) {
      double spent =
          static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
      if (spent < kPacedFrame) SDL_Delay(static_cast<Uint32>((kPacedFrame - spent) * 1000.0));
    }
#endif
  }
  return 0;
}

}  // namespace kc
