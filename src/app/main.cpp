// Kid Care: command line, backend choice, component registration.

#include <cstdio>
#include <exception>

#include "app/command_line.h"
#include "app/content_check.h"
#include "app/game_components.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/scene/content_error.h"
#include "platform/scene/engine.h"
#if __has_include("platform/sdl/sdl_window.h")
#include "platform/sdl/sdl_window.h"
#define KIDCARE_HAS_WINDOW 1
#endif

namespace {

int runHeadless(kc::Engine& engine, const kc::CommandLine& cl) {
  const float dt = 1.0f / 60.0f;
  double limit = cl.seconds > 0 ? cl.seconds : 5.0;
  while (!engine.quitRequested() && engine.time() < limit) engine.frame(dt);
  std::printf("headless: ran %lld frames (%.2f s) in scene \"%s\"\n", engine.frameCount(),
              engine.time(), engine.sceneName().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto cl = kc::parseCommandLine(argc, argv, error);
  if (!cl) {
    std::fprintf(stderr, "kidcare: %s\n%s", error.c_str(), kc::usageText());
    return 2;
  }
  if (cl->help) {
    std::fputs(kc::usageText(), stdout);
    return 0;
  }
  try {
    kc::EngineOptions eo;
    eo.contentDir = cl->contentDir;
    eo.dataDir = cl->dataDir;
    eo.seed = cl->seed;
    eo.headless = cl->headless || cl->checkContent;
    kc::Engine engine(eo);
    kc::registerGameComponents(engine.registry());

    if (cl->checkContent) {
      auto problems = kc::checkContent(engine);
      for (auto& p : problems) std::fprintf(stderr, "%s\n", p.message.c_str());
      std::printf("content check: %zu scene(s), %zu problem(s)\n",
                  kc::listScenes(cl->contentDir).size(), problems.size());
      return problems.empty() ? 0 : 1;
    }

    std::string first = cl->scene.empty() ? engine.app().config().firstScene : cl->scene;
    engine.loadSceneNow(first);

#ifdef KIDCARE_HAS_WINDOW
    if (!cl->headless) {
      kc::WindowOptions wo;
      wo.width = cl->width;
      wo.height = cl->height;
      wo.screenshotPath = cl->screenshot;
      wo.screenshotAt = cl->at;
      return kc::runWindowed(engine, wo);
    }
#endif
    return runHeadless(engine, *cl);
  } catch (const kc::ContentError& e) {
    std::fprintf(stderr, "kidcare: content problem: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kidcare: %s\n", e.what());
    return 1;
  }
}
