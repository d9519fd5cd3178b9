// The real scenes: one frame of each in a busy moment (headless), opening each
// scene, and one frame drawn with the SDL backend. A frame should cost under
// 50 us and allocate nothing once the scene is running; opening a scene under
// 20 ms; drawing the busiest scene under 1 ms of the main thread.
//
// Busy moments:
//   menu        the play button gliding in, right after opening
//   characters  both cards beating, a girl picked and Next pulsing
//   levels      the same on the level screen
//   spray       the spray held over the head, mist and drops fading in
//   sponge      the sponge rubbing round the face, one mud spot left
//   dress-up    the grids sliding after a grid button was tapped

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/autoplay.h"
#include "harness.h"
#include "level/level3.h"
#include "level/level3_drag_tool.h"
#include "platform/app/app_services.h"
#include "platform/app/content_error.h"
#include "platform/engine/scene_survey.h"
#include "platform/physics/colliders.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sprite_warmer.h"

namespace kc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Drives a scene to its busy moment and keeps it there. A scene cannot stay
// busy for ever (a glide ends, a spray finishes), so after `span` frames, or
// once `busy` says no, `rearm` brings it back; that is never timed.
struct Scenario {
  std::function<void(test::Harness&)> rearm;
  std::function<bool(test::Harness&)> busy = [](test::Harness&) { return true; };
  std::function<void(test::Harness&, long long frame)> input;  // this frame's pointer, may be empty
  int span = 1 << 30;
};

struct Stuck {
  std::string what;
};

// Runs frames until `done` holds; throws Stuck after `limit` seconds of game time.
void until(test::Harness& h, const std::function<bool()>& done, double limit, const char* what) {
  double end = h->time() + limit;
  while (!done()) {
    if (h->time() > end) throw Stuck{what};
    h.frames(1);
  }
}

bool colliderOn(SceneObject* o) {
  auto* b = o ? o->get<BoxCollider>() : nullptr;
  return b && b->isOn();
}

level3& careLevel() {
  level3* l = level3::Instance();
  if (!l) throw Stuck{"no level controller"};
  return *l;
}

void pointerAt(test::Harness& h, Vec3 world) { h->input().pointerMove(h.toScreen(world)); }

// --- the busy moments ------------------------------------------------------------

Scenario menu() {
  Scenario s;
  s.rearm = [](test::Harness& h) {
    h.open("MainScene");
    h.frames(2);  // the openings' hooks have run; the glide has begun
  };
  s.span = 50;  // the glide takes 60 frames
  return s;
}

// The character screen or the level screen: both cards beating, the first
// one picked, Next pulsing.
Scenario pickScreen(const char* scene) {
  Scenario s;
  s.rearm = [scene](test::Harness& h) {
    if (h->sceneName() == scene) return;  // the beating never ends
    h.open(scene);
    h.frames(2);
    SceneObject* card = h.obj("Canvas/0");
    if (!card) throw Stuck{"the first card"};
    h.tap(card->position());
    h.seconds(2);  // the pick's burst has settled; Next pulses
  };
  return s;
}
Scenario characters() { return pickScreen("girlSelection"); }
Scenario levels() { return pickScreen("level1"); }

// Opens the care level with its sequence at `tool`, brings that tool in and
// picks it up.
SceneObject* takeTool(test::Harness& h, int tool) {
  h.open("level3");
  h.frames(1);
  level3& l = careLevel();
  l.toolCount = tool;  // the scene's to set before the first button arms
  SceneObject* btn = l.btns.at(static_cast<std::size_t>(tool));
  until(
      h, [&] { return colliderOn(btn); }, 5, "the tool button to arm");
  h.tap(btn->position());
  SceneObject* t = tool == 1 ? l.spray : l.sponge;
  until(
      h,
      [&] {
        auto* d = t->get<level3DragTool>();
        return colliderOn(t) && d && !d->isStop && !d->isDone;
      },
      5, "the tool to come in");
  h.seconds(0.5);  // its slide in has ended
  h.press(t->position());
  return t;
}

Scenario spray() {
  Scenario s;
  s.rearm = [](test::Harness& h) {
    h.releaseHere();
    takeTool(h, 1);
    Vec3 head = careLevel().headCollider->position();
    h.moveTo(head);
    h.seconds(1);  // the mist is at its full count
    if (careLevel().fillValue <= 0) throw Stuck{"the spray to count"};
  };
  s.busy = [](test::Harness&) { return careLevel().toolCount == 1; };
  // A finger is never quite still.
  s.input = [](test::Harness& h, long long f) {
    Vec3 head = careLevel().headCollider->position();
    float a = static_cast<float>(f) * 0.2f;
    pointerAt(h, head + Vec3{0.05f * std::cos(a), 0.05f * std::sin(a), 0});
  };
  s.span = 180;  // the spray is done after about 255 steps, 300 frames
  return s;
}

// The sponge's contact piece goes round the face over spots already rubbed;
// the last spot is left, so the activity goes on.
Scenario sponge() {
  struct Round {
    Vec3 centre{}, offset{};
    float radius = 0;
  };
  auto round = std::make_shared<Round>();
  Scenario s;
  s.rearm = [round](test::Harness& h) {
    h.releaseHere();
    SceneObject* sp = takeTool(h, 2);
    level3& l = careLevel();
    SceneObject* spots = l.dust->child(0);
    const int n = spots->childCount();
    if (n < 2) throw Stuck{"two mud spots"};
    round->offset = sp->child(0)->position() - sp->position();
    for (int i = 0; i + 1 < n; ++i) {
      h.moveTo(spots->child(i)->position() - round->offset);
      h.frames(3);
    }
    if (l.MaskCounter != n - 1) throw Stuck{"the spots to be rubbed"};
    // Round the first spot, clear of the last one.
    round->centre = spots->child(0)->position();
    Vec3 last = spots->child(n - 1)->position();
    round->radius = std::min(0.4f, 0.3f * length(last - round->centre));
  };
  s.busy = [](test::Harness&) { return careLevel().toolCount == 2; };
  s.input = [round](test::Harness& h, long long f) {
    float a = static_cast<float>(f) * 0.15f;
    Vec3 at = round->centre + Vec3{round->radius * std::cos(a), round->radius * std::sin(a), 0};
    pointerAt(h, at - round->offset);
  };
  return s;
}

Scenario dressUp() {
  Scenario s;
  auto next = std::make_shared<int>(0);
  s.rearm = [next](test::Harness& h) {
    if (h->sceneName() != "level2") {
      h.open("level2");
      h.frames(1);
      level3& l = careLevel();
      until(
          h,
          [&] {
            return l.gridBtns && l.gridPos1 &&
                   nearlyEqual(l.gridBtns->position(), l.gridPos1->position());
          },
          3, "the grid buttons to arrive");
    }
    level3& l = careLevel();
    SceneObject* b = l.gridBtns->findChild(std::to_string(*next % 4));
    if (!b) throw Stuck{"grid button " + std::to_string(*next % 4)};
    ++*next;
    h.tap(b->position());
  };
  s.span = 26;  // the grids slide for 30 frames
  return s;
}

// --- running them ---------------------------------------------------------------

void runScenario(benchmark::State& state, const Scenario& s) {
  test::Harness h;
  long long allocations = 0, frames = 0, sinceRearm = 0, rearms = 0;
  try {
    s.rearm(h);
    h.frames(3);  // the frame's working storage has grown to what this moment needs
    long long mark = bench::allocationCount();
    for (auto _ : state) {
      if (sinceRearm >= s.span || !s.busy(h)) {
        allocations += bench::allocationCount() - mark;
        state.PauseTiming();
        s.rearm(h);
        h.frames(3);
        ++rearms;
        sinceRearm = 0;
        state.ResumeTiming();
        mark = bench::allocationCount();
      }
      if (s.input) s.input(h, frames);
      h->frame(kFrame);
      ++frames;
      ++sinceRearm;
    }
    allocations += bench::allocationCount() - mark;
  } catch (const Stuck& e) {
    state.SkipWithError(("cannot reach the busy moment: " + e.what).c_str());
    return;
  } catch (const ContentError& e) {
    state.SkipWithError(("content: " + std::string(e.what())).c_str());
    return;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(h->objectCount());
  state.counters["components"] = static_cast<double>(h->componentCount());
  state.counters["rearms"] = static_cast<double>(rearms);
}

void BM_Frame_Menu(benchmark::State& state) { runScenario(state, menu()); }
void BM_Frame_Characters(benchmark::State& state) { runScenario(state, characters()); }
void BM_Frame_Levels(benchmark::State& state) { runScenario(state, levels()); }
void BM_Frame_CareSpray(benchmark::State& state) { runScenario(state, spray()); }
void BM_Frame_CareSponge(benchmark::State& state) { runScenario(state, sponge()); }
void BM_Frame_DressUp(benchmark::State& state) { runScenario(state, dressUp()); }
BENCHMARK(BM_Frame_Menu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Characters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Levels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_CareSpray)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_CareSponge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_DressUp)->Unit(benchmark::kMicrosecond);

// --- opening -------------------------------------------------------------------

const char* const kScenes[] = {"MainScene", "girlSelection", "level1", "level3", "level2"};

// Headless: parse, build, sprite sizes, and the first frame (the openings' hooks).
// The first opening of the process reads every sprite's size; later ones find it kept.
void BM_OpenScene(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  const bool fresh = state.range(1) != 0;
  auto h = std::make_unique<test::Harness>();
  try {
    h->open(scene);
    for (auto _ : state) {
      if (fresh) {
        state.PauseTiming();
        h = std::make_unique<test::Harness>();
        state.ResumeTiming();
      }
      h->open(scene);
      h->frames(1);
    }
  } catch (const ContentError& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_OpenScene)
    ->ArgNames({"scene", "fresh_engine"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

double threadMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// One hidden offscreen window for the whole run (KIDCARE_BENCH_SCREEN=WxH,
// else 1280x720); null when there is none here.
SdlWindow* offscreen(std::string& error) {
  static std::unique_ptr<SdlWindow> window;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static const Log log;
    window = std::make_unique<SdlWindow>(log);
    WindowOptions o;
    o.hidden = true;
    if (const char* size = std::getenv("KIDCARE_BENCH_SCREEN")) {
      int w = 0, h = 0;
      if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192) {
        o.width = w;
        o.height = h;
      }
    }
    if (!window->open(o, test::contentDir(), failure)) window.reset();
  }
  error = failure;
  return window.get();
}

// The offscreen window, or null with the benchmark marked skipped.
SdlWindow* offscreenOrSkip(benchmark::State& state) {
  std::string error;
  SdlWindow* window = offscreen(error);
  if (!window) state.SkipWithError(("no offscreen renderer: " + error).c_str());
  return window;
}

// A harness drawing to the window's screen.
test::HarnessOptions screenOf(const SdlWindow& window) {
  test::HarnessOptions ho;
  ho.screen = window.pixelSize();
  return ho;
}

void waitForRenderer(SDL_Renderer* r) {
  // Reading a pixel waits until the renderer has drawn everything queued.
  Uint32 px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  benchmark::DoNotOptimize(px);
}

// On screen: opening, the first frame, and its drawing with every sprite
// rasterised. Three cases:
//   cold     a new engine and an empty texture cache: every sprite is
//            rasterised while the first frame waits;
//   warmed   the same, after the game's preloading has warmed the cache for
//            the scene (sprite_warmer.h), as it does while the scene before it
//            plays; that warming is not timed, BM_WarmScene measures it;
//   again    the scene opened again, every texture kept.
// `rasterised` counts the textures the opening itself had to make.
enum class Opening { Cold, Warmed, Again };

void BM_OpenSceneOnScreen(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  const auto mode = static_cast<Opening>(state.range(1));
  state.SetLabel(scene);
  SdlWindow* window = offscreenOrSkip(state);
  if (!window) return;
  const test::HarnessOptions ho = screenOf(*window);
  auto h = std::make_unique<test::Harness>(ho);
  SdlTextureCache& cache = window->painter().textures();
  DrawList list;
  auto openAndDraw = [&] {
    h->open(scene);
    h->frames(1);
    h->engine().draw(list);
    window->painter().draw(list);
    waitForRenderer(window->renderer());
  };
  auto fresh = [&] {
    h = std::make_unique<test::Harness>(ho);
    cache.clear();
    if (mode == Opening::Warmed) {
      SpriteWarmer warmer(h->engine(), cache);
      warmer.warm({scene});
      warmer.finish();
    }
  };
  double rasterised = 0;
  try {
    fresh();
    openAndDraw();
    for (auto _ : state) {
      if (mode != Opening::Again) {
        state.PauseTiming();
        fresh();
        state.ResumeTiming();
      }
      const std::size_t before = cache.count();
      openAndDraw();
      rasterised += static_cast<double>(cache.count() - before);
    }
  } catch (const ContentError& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.counters["rasterised"] = benchmark::Counter(rasterised, benchmark::Counter::kAvgIterations);
  state.counters["textures"] = static_cast<double>(cache.count());
  state.counters["texture_MiB"] = static_cast<double>(cache.bytes()) / (1 << 20);
}
BENCHMARK(BM_OpenSceneOnScreen)
    ->ArgNames({"scene", "cold_warmed_again"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// Surveying a scene: the longest of the warm-up's steps on the main thread
// (the others each make one texture). Opening it headless in the survey's
// engine, its first frame, then everything it holds switched on.
void BM_SurveyScene(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  SceneSurvey survey(test::contentDir());
  DrawList list;
  std::string error;
  for (auto _ : state)
    if (!survey.survey(scene, {1280, 720}, list, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_SurveyScene)->ArgName("scene")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Warming one scene's sprites from an empty cache, as the game does while
// another scene plays: the survey and the textures on the main thread
// (main_thread_ms, spread over a frame per texture), the rasterising on
// threads of its own (the rest of the time).
void BM_WarmScene(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  SdlWindow* window = offscreenOrSkip(state);
  if (!window) return;
  const test::HarnessOptions ho = screenOf(*window);
  test::Harness h(ho);
  SdlTextureCache& cache = window->painter().textures();
  double made = 0, mainThread = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cache.clear();
    state.ResumeTiming();
    const double t0 = threadMicroseconds();
    SpriteWarmer warmer(h.engine(), cache);
    warmer.warm({scene});
    warmer.finish();
    mainThread += threadMicroseconds() - t0;
    made += static_cast<double>(warmer.texturesMade());
  }
  state.counters["textures"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
  state.counters["main_thread_ms"] =
      benchmark::Counter(mainThread / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WarmScene)->ArgName("scene")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The whole game played through in a window, every frame drawn, as a player
// meets it: each scene's first frame drawn keeps only its textures and those
// of the scenes it leads to, which are then warmed as the window does (to the
// end, as a player stays long enough for that), and the autoplay plays every
// screen. What is timed is each frame's drawing (the main thread's: draw
// list, painter, and whatever texture it still had to make); the counters say
// how smooth it was and how much texture memory was held at most. At 60
// frames a second a frame has 16.7 ms. The very first frame, where the driver
// sets itself up, is the start's (first_ms); the others count.
void BM_PlayThroughOnScreen(benchmark::State& state) {
  SdlWindow* window = offscreenOrSkip(state);
  if (!window) return;
  const test::HarnessOptions ho = screenOf(*window);
  SdlTextureCache& cache = window->painter().textures();
  DrawList list;
  double first = 0, worst = 0, made = 0;
  long long frames = 0, over4 = 0, over8 = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::Harness h(ho);
    cache.clear();
    cache.setBudget(h->app().config().textureBudgetBytes);
    h.open("MainScene");
    SpriteWarmer warmer(h.engine(), cache);
    std::string shown;
    state.ResumeTiming();
    long long drawn = 0;  // this run's frames
    AutoplayOptions o;
    o.quiet = true;
    o.beforeFrame = [&](float) {  // the frame before this one, drawn
      state.PauseTiming();
      const bool entered = h->sceneName() != shown;
      if (entered) {
        warmer.settle(h->sceneName());
        cache.beginScene();
      }
      const std::size_t before = cache.count();
      state.ResumeTiming();
      const double t0 = threadMicroseconds();
      h.engine().draw(list);
      window->painter().draw(list);
      const double ms = (threadMicroseconds() - t0) / 1000;
      state.PauseTiming();
      waitForRenderer(window->renderer());  // as presenting does
      if (entered) {
        shown = h->sceneName();
        warmer.shown(shown, h->app().config().reachableFrom(shown));
        cache.dropOthers();
        warmer.finish();
      }
      // As the window does once its first frame is shown.
      if (drawn == 0) window->painter().prepareStates();
      ++frames;
      if (drawn++ == 0) {
        first = std::max(first, ms);
      } else {
        worst = std::max(worst, ms);
        over4 += ms > 4 ? 1 : 0;
        over8 += ms > 8 ? 1 : 0;
        made += static_cast<double>(cache.count() - std::min(before, cache.count()));
      }
      state.ResumeTiming();
    };
    AutoplayResult r = autoplay(h.engine(), o);
    if (!r.ok()) {
      state.SkipWithError(("the play-through stopped: " + r.failure).c_str());
      return;
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["first_ms"] = first;
  state.counters["worst_ms"] = worst;
  state.counters["frames_over_4ms"] = static_cast<double>(over4);
  state.counters["frames_over_8ms"] = static_cast<double>(over8);
  state.counters["textures_made_in_play"] = made;
  state.counters["peak_texture_MiB"] = static_cast<double>(cache.peakBytes()) / (1 << 20);
}
BENCHMARK(BM_PlayThroughOnScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- drawing -------------------------------------------------------------------

// How often the drawing changes texture: a software GL driver pays for each change.
int textureSwitches(const DrawList& list) {
  int runs = 0;
  SpriteRef last = nullptr;
  for (const DrawItem& it : list.items) {
    if (it.kind != DrawKind::Sprite || !it.sprite || it.sprite == last) continue;
    last = it.sprite;
    ++runs;
  }
  return runs;
}

// One busy frame drawn: the draw list built from the scene and handed to the
// renderer, flushed; the renderer's own threads drawing it are not timed.
void drawScenario(benchmark::State& state, const Scenario& s) {
  SdlWindow* window = offscreenOrSkip(state);
  if (!window) return;
  const test::HarnessOptions ho = screenOf(*window);
  test::Harness h(ho);
  DrawList list;
  long long allocations = 0, frames = 0;
  double build = 0, paint = 0, flush = 0;
  try {
    window->painter().textures().clear();
    s.rearm(h);
    h.frames(3);
    h.engine().draw(list);
    window->painter().draw(list);  // textures made outside the timing
    waitForRenderer(window->renderer());
    long long mark = bench::allocationCount();
    for (auto _ : state) {
      double t0 = threadMicroseconds();
      h.engine().draw(list);
      double t1 = threadMicroseconds();
      window->painter().draw(list);
      double t2 = threadMicroseconds();
      SDL_RenderFlush(window->renderer());
      double t3 = threadMicroseconds();
      build += t1 - t0;
      paint += t2 - t1;
      flush += t3 - t2;
      ++frames;
      // The game presents every frame, which waits for the renderer; so does this,
      // untimed, so that no frame meets a backlog of the ones before.
      state.PauseTiming();
      waitForRenderer(window->renderer());
      state.ResumeTiming();
    }
    allocations = bench::allocationCount() - mark;
    waitForRenderer(window->renderer());
  } catch (const Stuck& e) {
    state.SkipWithError(("cannot reach the busy moment: " + e.what).c_str());
    return;
  }
  const double n = static_cast<double>(frames);
  state.counters["items"] = static_cast<double>(list.items.size());
  state.counters["texture_switches"] = static_cast<double>(textureSwitches(list));
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  // This thread's time in each part: the list, the painter (SDL queues the
  // drawing; a mask group's layer switches send it to the driver), and the
  // driver working through what was queued.
  state.counters["build_us"] = build / n;
  state.counters["paint_us"] = paint / n;
  state.counters["flush_us"] = flush / n;
}

void BM_Draw_Menu(benchmark::State& state) { drawScenario(state, menu()); }
void BM_Draw_Characters(benchmark::State& state) { drawScenario(state, characters()); }
void BM_Draw_Levels(benchmark::State& state) { drawScenario(state, levels()); }
void BM_Draw_CareSpray(benchmark::State& state) { drawScenario(state, spray()); }
void BM_Draw_CareSponge(benchmark::State& state) { drawScenario(state, sponge()); }
void BM_Draw_DressUp(benchmark::State& state) { drawScenario(state, dressUp()); }
BENCHMARK(BM_Draw_Menu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_Characters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_Levels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_CareSpray)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_CareSponge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw_DressUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kc
