#include "platform/sdl/browser_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

// clang-format off
// The page times each frame of the game's, from the browser's call to the
// game's hand-back (Module.onFrameStart, Module.onFrameEnd).
EM_ASYNC_JS(void, kc_wait_for_frame, (), {
  if (Module["onFrameEnd"]) Module["onFrameEnd"]();
  await new Promise(function(resolve) {
    requestAnimationFrame(function() {
      if (Module["onFrameStart"]) Module["onFrameStart"]();
      resolve();
    });
  });
});

EM_ASYNC_JS(void, kc_milestone, (const char* name), {
  if (Module["onMilestone"]) await Module["onMilestone"](UTF8ToString(name));
});

EM_JS(void, kc_scene_shown, (const char* name), {
  if (Module["onSceneShown"]) Module["onSceneShown"](UTF8ToString(name));
});

EM_JS(void, kc_frame_mark, (const char* name), {
  if (Module["onFrameMark"]) Module["onFrameMark"](UTF8ToString(name));
});

// In web/page_library.js, with what SDL needs of the page.
extern "C" void kc_game_ended(int code);
extern "C" void kc_gl_keep_complete_framebuffers();
// clang-format on

namespace kc::browser {

void waitForNextFrame() { kc_wait_for_frame(); }
double now() { return emscripten_get_now(); }
void milestone(const std::string& name) { kc_milestone(name.c_str()); }
void sceneShown(const std::string& scene) { kc_scene_shown(scene.c_str()); }
void gameEnded(int exitCode) { kc_game_ended(exitCode); }
void mark(const char* name) { kc_frame_mark(name); }
void keepCompleteFramebuffers() { kc_gl_keep_complete_framebuffers(); }

}  // namespace kc::browser

#endif
