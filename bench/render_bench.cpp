// Drawing costs: building one frame's draw list for a busy scene (500 sprites,
// 50 controls), drawing it with the offscreen renderer, and rasterising the
// sample scene's sprites into textures (cold) against finding them cached.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "harness.h"
#include "platform/render/draw_list_builder.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/sdl_window.h"

namespace kc {
namespace {

// Times the way from a scene to pixels in stages. A generated JSON scene is opened in a Harness,
// the engine fills a DrawList from it, and the painter of a hidden SDL window draws that list. One
// benchmark stops at the list, one goes on to finished pixels, and the third takes the list of the
// sample scene and asks the texture cache for its sprites without painting.
std::string busyScene() {
  const char* sprites[] = {"p_star.svg", "mud.svg", "btn_play.svg", "girl0_head.svg",
                           "p_heart.svg"};
  std::string s = R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "Background", "position": [0, 0, 10], "components": [
        {"type": "SpriteRenderer", "sprite": "bg_level.svg", "order": -10}]})";
  for (int i = 0; i < 500; ++i) {
    // 25 columns and 20 rows: x runs from -9.6 to 9.6, y from -5 to 4.5. For i = 27, column 2 of
    // row 1, that is x = -8, y = -4.5.
    float x = static_cast<float>(i % 25) * 0.8f - 9.6f, y = static_cast<float>(i / 25) * 0.5f - 5;
    // Depth, sprite and order repeat every 7, 5 and 4 objects, so two successive sprites differ in
    // all three.
    s += R"(, {"name": "s)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + ", " + std::to_string(i % 7) + R"(], "rotation": [0, 0, )" +
         std::to_string(i * 13 % 360) + R"(], "scale": [0.5, 0.5, 1], "components": [
         {"type": "SpriteRenderer", "sprite": ")" +
         sprites[i % 5] + R"(", "order": )" + std::to_string(i % 4) + "}]}";
  }
  s += R"(, {"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "RectPlacement", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [)";
  for (int i = 0; i < 50; ++i) {
    if (i) s += ",";
    // Ten columns and five rows, 180 apart: x from -860 to 760, y from -400 to 320. At 150 wide
    // and high, the controls keep gaps of 30.
    s += R"({"name": "c)" + std::to_string(i) + R"(", "components": [{"type": "RectPlacement",
          "anchoredPosition": [)" +
         std::to_string(i % 10 * 180 - 860) + ", " + std::to_string(i / 10 * 180 - 400) +
         R"(], "sizeDelta": [150, 150]}, {"type": "Image", "sprite": "btn_play.svg"}]})";
  }
  return s + "]}]}";
}

// No engine frame runs between passes, so each one lists the same unchanged scene. The list object
// is reused, and its first filling is not timed.
void BM_BuildDrawList(benchmark::State& state) {
  test::Harness h;
  h.openText(busyScene());
  h.frames(2);
  DrawList list;
  h.engine().draw(list);
  for (auto _ : state) {
    h.engine().draw(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(list.items.size()));
}
BENCHMARK(BM_BuildDrawList);

// An offscreen window for the drawing benchmarks; null when there is none here.
std::unique_ptr<SdlWindow> offscreenWindow(int w, int h, std::string& error) {
  // SDL reads this variable when its video part starts, so it is set before the window opens; the
  // 1 replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  static const Log log;  // the benchmarks read nothing of it
  auto window = std::make_unique<SdlWindow>(log);
  WindowOptions o;
  o.width = w;
  o.height = h;
  o.hidden = true;
  if (!window->open(o, test::contentDir(), error)) return nullptr;
  return window;
}

void syncWithRenderer(SDL_Renderer* r) {
  // Reading a pixel waits until the renderer has drawn everything queued.
  Uint32 px = 0;
  SDL_Rect one{0, 0, 1, 1};
  // One ARGB8888 pixel is 4 bytes, so a pitch of 4 fits the single Uint32.
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  benchmark::DoNotOptimize(px);
}

void BM_BuildAndDrawFrame(benchmark::State& state) {
  std::string error;
  auto window = offscreenWindow(1280, 720, error);
  if (!window) {
    state.SkipWithError(("no offscreen renderer: " + error).c_str());
    return;
  }
  // The harness takes the window's size in pixels, so the scene is laid out for the surface it is
  // drawn on.
  test::Harness h({.screen = window->pixelSize()});
  h.openText(busyScene());
  h.frames(2);
  DrawList list;
  h.engine().draw(list);
  window->painter().draw(list);  // textures made outside the timing
  for (auto _ : state) {
    h.engine().draw(list);
    window->painter().draw(list);
    // Inside the timing on purpose: without it a pass could end with its drawing still queued.
    syncWithRenderer(window->renderer());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(list.items.size()));
}
BENCHMARK(BM_BuildAndDrawFrame)->Unit(benchmark::kMillisecond);

void BM_SampleSceneSprites(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  std::string error;
  auto window = offscreenWindow(1280, 720, error);
  if (!window) {
    state.SkipWithError(("no offscreen renderer: " + error).c_str());
    return;
  }
  test::Harness h({.screen = window->pixelSize()});
  h.open("sample");
  h.frames(2);
  DrawList list;
  h.engine().draw(list);
  SdlTextureCache& cache = window->painter().textures();
  for (auto _ : state) {
    // Emptying the cache is part of the cold time.
    if (cold) cache.clear();
    // The size is passed along with the sprite, as each draw item states its own pixel width and
    // height.
    for (const DrawItem& it : list.items)
      if (it.sprite) benchmark::DoNotOptimize(cache.get(it.sprite, it.pixelWidth, it.pixelHeight));
    if (cold) syncWithRenderer(window->renderer());
  }
  state.counters["textures"] = static_cast<double>(cache.count());
  state.counters["MiB"] = static_cast<double>(cache.bytes()) / (1 << 20);
}
BENCHMARK(BM_SampleSceneSprites)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kc
