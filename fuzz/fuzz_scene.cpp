// The scene file loader, on a headless engine with every game component
// registered: any text loads or gives a ContentError naming the file. A scene
// that loads is also run for a few frames with a tap and a Back press, so the
// components it built start, take input and stop again without harm.
//
// Each input gets a fresh engine: the services keep state across scenes (the
// exit panel and the advertising service live on), and a crash must replay
// from its input alone.

#include <memory>

#include "app/game_components.h"
#include "json_mutator.h"
#include "platform/app/log.h"
#include "platform/input/input.h"
#include "platform/scene/content_error.h"
#include "platform/scene/engine.h"
#include "rejection.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<kc::Engine> makeEngine() {
  kc::EngineOptions o;
  o.contentDir = kc::fuzz::contentDir();
  o.dataDir = ":memory:";
  o.seed = 1;
  o.headless = true;
  auto e = std::make_unique<kc::Engine>(o);
  kc::registerGameComponents(e->registry());
  e->setScreenSize({1280, 720});
  return e;
}

void play(kc::Engine& e) {
  e.frame(kFrame);
  e.input().pointerDown({640, 360});
  e.frame(kFrame);
  e.input().pointerMove({700, 300});
  e.frame(kFrame);
  e.input().pointerUp({700, 300});
  e.frame(kFrame);
  e.input().backKey();
  e.frame(kFrame);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game logs freely; keep the fuzzer's output readable.
  kc::setLogSink([](kc::LogLevel, const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto engine = makeEngine();
  try {
    engine->loadSceneFromText(text, "fuzz");
  } catch (const kc::ContentError& e) {
    // A prefab's own problems name the prefab's file instead.
    std::string what = e.what();
    if (what.rfind(kc::fuzz::contentDir(), 0) == 0)
      kc::fuzz::demandClearMessage(what, what.substr(0, what.find(": ")));
    else
      kc::fuzz::demandClearMessage(what, "<fuzz>");
    return 0;
  }
  play(*engine);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  return kc::fuzz::mutateJson(data, size, maxSize, seed);
}
