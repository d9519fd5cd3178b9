// Kid Care: command line, backend choice, component registration.

// On a phone SDL starts the program itself and calls our main under its own
// name; on the desktop this changes nothing.
#include <SDL_main.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/content_check.h"
#include "app/content_location.h"
#include "app/game_components.h"
#include "app/input_file.h"
#include "app/input_recording.h"
#include "platform/ads/advertising.h"
#include "platform/ads/house_ad_creatives.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/sdl/browser_page.h"
#include "platform/sdl/sdl_link_opener.h"
#include "platform/sdl/sdl_window.h"

// Made by the build from licenses/NOTICE.txt.
#include "kidcare_notice.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string milestoneFile(const std::string& dir, int n, const std::string& m) {
  std::string name;
  for (char c : m) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  char num[12];  // room for any int: -Wformat-truncation counts the worst case
  std::snprintf(num, sizeof num, "%02d", n);
  return dir + "/" + num + "_" + name + ".png";
}

#ifdef __EMSCRIPTEN__
// In a browser the page shows the play as it goes, a frame at a time, and
// gets the thread back between frames (the page times each frame). While the
// sprites of what is to be shown are being made, the last picture stays and
// the play waits for them, as a player would.
void showAutoplayInPage(kc::Engine& engine, kc::SdlWindow& window, kc::AutoplayOptions& o) {
  auto show = [&engine, &window] {
    window.present(engine);
    while (window.held()) {
      kc::browser::waitForNextFrame();
      window.present(engine);
    }
  };
  o.atMilestone = [show](const std::string& m) {
    show();
    kc::browser::milestone(m);  // the page may look at it before play goes on
  };
  o.beforeFrame = [show, recorder = std::move(o.beforeFrame)](float dt) {
    if (recorder) recorder(dt);
    show();  // what the last frame made
    kc::browser::waitForNextFrame();
  };
}
#endif

int runAutoplay(kc::Engine& engine, const kc::CommandLine& cl, kc::InputRecorder* recorder) {
  std::unique_ptr<kc::SdlWindow> window;
#ifdef __EMSCRIPTEN__
  const bool inPage = true;
#else
  const bool inPage = false;
#endif
  if (!cl.screenshotsDir.empty()) {
    // The folder is made, as --data-dir's is; one that cannot be made stops the
    // run before any play rather than losing every picture.
    std::error_code ec;
    std::filesystem::create_directories(cl.screenshotsDir, ec);
    if (ec) {
      std::fprintf(stderr, "kidcare: --screenshots %s: cannot make the folder (%s)\n",
                   cl.screenshotsDir.c_str(), ec.message().c_str());
      return 2;
    }
  }
  if (!cl.screenshotsDir.empty() || inPage) {
    window = std::make_unique<kc::SdlWindow>(engine.log());
    kc::WindowOptions wo;
    wo.width = cl.width;
    wo.height = cl.height;
    wo.hidden = !inPage;
    std::string error;
    if (!window->open(wo, cl.contentDir, error)) {
      std::fprintf(stderr, "kidcare: no screenshots: %s\n", error.c_str());
      window.reset();
    }
  }
  kc::AutoplayOptions o;
  int shots = 0;
  int lostShots = 0;
  if (window && !cl.screenshotsDir.empty()) {
    o.atMilestone = [&](const std::string& m) {
      window->present(engine);
      std::string file = milestoneFile(cl.screenshotsDir, ++shots, m);
      if (!window->screenshot(file)) {
        std::fprintf(stderr, "kidcare: cannot save %s\n", file.c_str());
        ++lostShots;
      }
    };
  }
  if (recorder) o.beforeFrame = [recorder](float dt) { recorder->frame(dt); };
#ifdef __EMSCRIPTEN__
  if (window) showAutoplayInPage(engine, *window, o);
#endif
  kc::AutoplayResult r = kc::autoplay(engine, o);
  if (!r.ok()) {
    std::fprintf(stderr, "autoplay: FAILED: %s\n", r.failure.c_str());
    return 1;
  }
  std::printf("autoplay: all %zu milestones reached\n", r.reached.size());
  if (lostShots > 0) {
    std::fprintf(stderr, "autoplay: %d of %d screenshots could not be saved\n", lostShots, shots);
    return 1;
  }
  return 0;
}

// An upright screen holds game time still until it is turned (the picture
// asking to turn the device is all there is): a run that waits for game time
// would wait for ever, with nobody there to turn it. Says so, once.
bool heldUpright(kc::Engine& engine, const char* option) {
  if (!engine.waitsForLandscape()) return false;
  std::fprintf(stderr,
               "kidcare: %s: the screen is upright, so game time holds at %.2f s until it is "
               "turned; stopping there\n",
               option, engine.time());
  return true;
}

int runHeadless(kc::Engine& engine, const kc::CommandLine& cl, kc::InputRecorder* recorder) {
  double limit = cl.seconds > 0 ? cl.seconds : 5.0;
  while (!engine.quitRequested() && engine.time() < limit) {
    if (recorder) recorder->frame(kFrame);
    engine.frame(kFrame);
    if (heldUpright(engine, "--seconds")) break;
  }
  std::printf("headless: ran %lld frames (%.2f s) in scene \"%s\"\n", engine.frameCount(),
              engine.time(), engine.sceneName().c_str());
  return 0;
}

// Where objects are on the screen, for tools that press them in the window:
// after a recording, when one is given, and at `at` seconds of game time.
int runLocate(kc::Engine& engine, const kc::CommandLine& cl, const kc::Recording* recording) {
  if (recording) {
    kc::InputReplay replay(engine, *recording);
    while (replay.step()) {
    }
  }
  while (engine.time() + 1e-9 < cl.at) {
    engine.frame(kFrame);
    if (heldUpright(engine, "--at")) break;
  }
  int rc = 0;
  for (const std::string& name : cl.locate) {
    kc::SceneObject* o = engine.findPath(name);
    if (!o) o = engine.find(name);
    if (!o) {
      std::fprintf(stderr, "kidcare: --locate: no active object \"%s\" in scene \"%s\"\n",
                   name.c_str(), engine.sceneName().c_str());
      rc = 1;
      continue;
    }
    kc::Vec2 p = engine.worldToScreen(o->position());
    std::printf("locate: %s %.0f %.0f\n", name.c_str(), p.x, engine.screenSize().y - p.y);
  }
  return rc;
}

// The notices go with the program itself, so they are there wherever it was
// copied; the full texts are installed beside it.
void printLicenses() {
  std::fputs(kc::kNoticeText, stdout);
  std::string docs = kc::locateDocs(kc::programFolder(), KIDCARE_INSTALLED_DOC_DIR);
  std::printf("\n");
  if (docs.empty()) {
    std::printf(
        "The full licence texts and the privacy notice are installed with the game in\n"
        "share/doc/kidcare/; in the source they are LICENSE, licenses/ and PRIVACY.md.\n");
    return;
  }
  std::printf("The full licence texts are in %s/.\n", docs.c_str());
  std::error_code ec;
  if (std::filesystem::is_regular_file(docs + "/PRIVACY.md", ec))
    std::printf("What the game keeps and sends: %s/PRIVACY.md\n", docs.c_str());
}

int runReplay(kc::Engine& engine, const kc::Recording& rec) {
  kc::InputReplay replay(engine, rec);
  while (!engine.quitRequested() && replay.step()) {
  }
  std::printf("replay: %zu frames, scene \"%s\", %.2f s\n", replay.played(),
              engine.sceneName().c_str(), engine.time());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string error;
  auto cl = kc::parseCommandLine(argc, argv, error);
  if (!cl) {
    std::fprintf(stderr, "kidcare: %s\n(kidcare --help lists the options)\n", error.c_str());
    return 2;
  }
  if (cl->help) {
    std::fputs(kc::usageText(), stdout);
    return 0;
  }
  if (cl->version) {
    std::printf("kidcare %s\n", KIDCARE_VERSION);
    return 0;
  }
  if (cl->licenses) {
    printLicenses();
    return 0;
  }
  kc::ContentFound content =
      kc::locateContent({cl->contentDir, kc::programFolder(), KIDCARE_INSTALLED_CONTENT_DIR});
  if (!content.ok()) {
    std::fprintf(stderr, "kidcare: %s\n", content.error.c_str());
    return 1;
  }
  cl->contentDir = content.dir;
  try {
    std::optional<kc::Recording> replay;
    if (!cl->replay.empty()) {
      try {
        replay = kc::parseRecording(kc::readInputFile(cl->replay), cl->replay);
      } catch (const kc::ContentError& e) {
        std::fprintf(stderr, "kidcare: cannot replay: %s\n", e.what());
        return 1;
      }
      cl->seed = replay->seed;
      cl->scene = replay->scene;
    }
    if (cl->seed == 0 && (cl->autoplay || !cl->record.empty())) cl->seed = 1;
    if (!cl->dataDir.empty()) {
      // A folder named for the settings is made, as the user's own data folder would be.
      std::error_code ec;
      std::filesystem::create_directories(cl->dataDir, ec);
      if (ec)
        std::fprintf(stderr, "kidcare: --data-dir %s: cannot make the folder (%s)\n",
                     cl->dataDir.c_str(), ec.message().c_str());
    }
    kc::EngineOptions eo;
    eo.contentDir = cl->contentDir;
    eo.dataDir = cl->dataDir;
    eo.seed = cl->seed;
    bool windowed = !cl->headless && !cl->checkContent && !cl->autoplay && cl->locate.empty();
    eo.headless = !windowed;
    // The game's engine and the one the window surveys scenes with draw the
    // same advertisement pictures, kept for the whole run.
    eo.adPictures = std::make_shared<kc::HouseAdPictures>();
    kc::Engine engine(eo);
    kc::registerGameComponents(engine.registry());
    if (cl->trace)
      engine.app().setTraceSink([](const std::string& line) {
        std::printf("trace: %s\n", line.c_str());
        std::fflush(stdout);  // read line by line by whoever watches
      });

    if (cl->checkContent) {
      auto problems = kc::checkContent(engine);
      for (auto& p : problems) std::fprintf(stderr, "%s\n", p.message.c_str());
      std::printf("content check: %zu scene(s), %zu problem(s)\n",
                  kc::listScenes(cl->contentDir).size(), problems.size());
      return problems.empty() ? 0 : 1;
    }

    if (replay)
      engine.setScreenSize(replay->screen);
    else
      engine.setScreenSize({static_cast<float>(cl->width), static_cast<float>(cl->height)});
    if (windowed) {
      // Before the first scene: its music starts with it and must be heard.
      engine.audio().useSdlMixer();
      engine.app().setLinkOpener(
          [&engine](const std::string& url) { kc::openLinkWithSdl(url, engine.log()); });
      // Recorded play meets its advertisements at the same frames as when it
      // was recorded headless: they arrive at once, as there.
      if (replay)
        engine.ads().setSdk(std::make_unique<kc::HouseAdSdk>(
            engine.assets().root() + "/ads", 0.0f, engine.log(), engine.ads().pictures()));
    }
    std::string first = cl->scene.empty() ? engine.app().config().firstScene : cl->scene;
    engine.loadSceneNow(first);

    std::unique_ptr<kc::InputRecorder> recorder;
    if (!cl->record.empty())
      recorder = std::make_unique<kc::InputRecorder>(engine, cl->seed, first);
    int rc = 0;
    if (!cl->locate.empty()) {
      rc = runLocate(engine, *cl, replay ? &*replay : nullptr);
    } else if (replay && !windowed) {
      rc = runReplay(engine, *replay);
    } else if (cl->autoplay) {
      rc = runAutoplay(engine, *cl, recorder.get());
    } else if (windowed) {
      kc::WindowOptions wo;
      wo.width = cl->width;
      wo.height = cl->height;
      wo.screenshotPath = cl->screenshot;
      wo.screenshotAt = cl->at;
      wo.quitAt = cl->seconds;
      if (recorder) wo.beforeFrame = [&](float dt) { recorder->frame(dt); };
      std::optional<kc::InputReplay> replayer;
      if (replay) {
        wo.width = static_cast<int>(replay->screen.x);
        wo.height = static_cast<int>(replay->screen.y);
        replayer.emplace(engine, *replay);
        wo.scriptedFrame = [&] { return replayer->step(); };
      }
      rc = kc::runWindowed(engine, wo);
      if (replayer)
        std::printf("replay: %zu frames, scene \"%s\", %.2f s\n", replayer->played(),
                    engine.sceneName().c_str(), engine.time());
    } else {
      rc = runHeadless(engine, *cl, recorder.get());
    }
    if (recorder && !recorder->save(cl->record)) rc = rc ? rc : 1;
#ifdef __EMSCRIPTEN__
    kc::browser::gameEnded(rc);  // the page says goodbye in the game's place
#endif
    return rc;
  } catch (const kc::ContentError& e) {
    std::fprintf(stderr, "kidcare: content problem: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kidcare: %s\n", e.what());
    return 1;
  }
}
