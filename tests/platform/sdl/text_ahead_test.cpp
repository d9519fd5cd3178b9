// The first frame's lines of text are rendered while the window opens, by a
// text cache made before the renderer: the painter given that cache draws
// them without rendering them again, and they look as rendered in the frame.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "harness.h"
#include "platform/sdl/offscreen_window.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_window.h"
#include "temp_files.h"

namespace kc::test {
namespace {

TEST(SdlTextCache, LinesRenderedBeforeTheRendererAreDrawnWithoutRenderingAgain) {
  Log out;
  SdlWindow window(out);
  std::string error;
  if (!openOffscreen(window, 640, 360, error)) GTEST_SKIP() << error;
  Harness h({.screen = window.pixelSize()});
  h.open("MainScene");
  DrawList list;
  h.engine().draw(list);
  std::set<std::string> lines;
  for (const DrawItem& it : list.items)
    if (it.kind == DrawKind::Text && !it.text.empty()) lines.insert(it.text);
  ASSERT_FALSE(lines.empty()) << "the menu shows text";

  auto ahead = std::make_unique<SdlTextCache>(nullptr, contentDir(), out);
  ahead->renderAhead(list, window.pixelSize().y / list.viewHeight);
  EXPECT_EQ(ahead->renderedAhead(), lines.size());
  EXPECT_EQ(ahead->count(), 0u) << "no texture without a renderer";
  window.painter().takeTexts(std::move(ahead));
  const std::string dir = tempDir();
  window.keepNextFrame();
  window.present(h.engine());
  ASSERT_TRUE(window.screenshot(dir + "/ahead.png"));
  EXPECT_EQ(window.painter().texts().renderedAhead(), 0u) << "every line rendered ahead was used";
  EXPECT_EQ(window.painter().texts().count(), lines.size()) << "and none rendered again";

  window.painter().takeTexts(std::make_unique<SdlTextCache>(nullptr, contentDir(), out));
  window.keepNextFrame();
  window.present(h.engine());
  ASSERT_TRUE(window.screenshot(dir + "/in_frame.png"));
  EXPECT_TRUE(readText(dir + "/ahead.png") == readText(dir + "/in_frame.png"))
      << "the lines look the same either way";
}

}  // namespace
}  // namespace kc::test
