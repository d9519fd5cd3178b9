// The content check finds sprites that read well enough to load but break the
// game when drawn, each as one problem naming the file: the copies of the
// unbroken fixture tree here differ from it in one sprite.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/content_check.h"
#include "app/game_components.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/sdl/png_file.h"

namespace kc::test {
namespace {

// A copy of tests/fixtures/good, removed afterwards.
class GoodTreeCopy {
 public:
  // The process id keeps test programs running side by side apart. Within one process the path is
  // the same for each copy, so only one may exist at a time. Leftovers are removed first, since
  // copying onto existing files would fail.
  GoodTreeCopy() {
    root_ = std::filesystem::temp_directory_path() /
            ("kidcare_check_sprites_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::copy(std::string(KIDCARE_SOURCE_DIR) + "/tests/fixtures/good", root_,
                          std::filesystem::copy_options::recursive);
  }
  ~GoodTreeCopy() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string path(const std::string& relative) const { return (root_ / relative).string(); }
  void write(const std::string& relative, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes can be read back from
    // the file straight afterwards.
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

// A whole PNG of 64 x 48 pixels, cut to half its bytes.
std::string truncatedPng(const std::string& scratch) {
  // The pitch is in bytes and a pixel takes four, hence the division by 4 in the loop below. The
  // pattern never reaches the alpha byte: its largest value is 63 * 4099 * 47 = 12137139, below
  // 2^24, so each pixel stays opaque.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | (x * 4099u * y);
  const bool saved = savePng(*s, scratch);
  SDL_FreeSurface(s);
  // An empty result stands for failure, and the test stops on it before writing a sprite.
  if (!saved) return {};
  std::ifstream in(scratch, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The PNG header with the picture's size stands at the front and survives the cut; the end of
  // the pixel data is lost.
  return bytes.str().substr(0, bytes.str().size() / 2);
}

TEST(ContentCheck, FindsSpritesThatBreakOnlyWhenDrawn) {
  struct Case {
    const char* what;
    const char* file;  // under sprites/, drawn by the scene's background
    std::string bytes;
    const char* mentions;
  };
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
  const Case cases[] = {
      {"a second <svg> that resizes the picture", "btn_play.svg",
       svg + R"(width="160" height="20"><rect width="160" height="20"/><svg width="1" )"
             R"(height="130"/></svg>)",
       "more than one <svg> element"},
      {"a width the rasteriser reads as 4", "btn_play.svg",
       svg + R"(width="4 0" height="600" viewBox="0 0 4000 600"/>)", "not a length"},
      {"an SVG of width 1e300", "btn_play.svg", svg + R"(width="1e300" height="100"/>)",
       "over the 8192-pixel limit"},
      {"a PNG cut short", "photo.png", "", "cannot be drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoodTreeCopy tree;
    std::string bytes = c.bytes;
    // Empty bytes in a case ask for the PNG made here. Its scratch file lies at the root of the
    // tree, outside sprites/.
    if (bytes.empty()) bytes = truncatedPng(tree.path("whole.png"));
    ASSERT_FALSE(bytes.empty());
    tree.write(std::string("sprites/") + c.file, bytes);
    // The background draws it; the button keeps the fixture's sprite.
    std::string scene = tree.read("scenes/MainScene.json");
    // The order is part of the searched text so that the replacement lands on the background and
    // not on another user of the same sprite. For the SVG cases the replacement puts the same text
    // back, and only the sprite file differs.
    const std::string background = R"("sprite": "btn_play.svg", "order": -10)";
    const std::size_t at = scene.find(background);
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, background.size(),
                  std::string(R"("sprite": ")") + c.file + R"(", "order": -10)");
    tree.write("scenes/MainScene.json", scene);

    // Declared before the engine, which gets a pointer to it, so that the log outlives the engine.
    Log out;
    LogCapture log(out);
    EngineOptions o;
    o.log = &out;
    o.contentDir = tree.root();
    o.dataDir = ":memory:";
    o.seed = 5;
    auto engine = std::make_unique<Engine>(o);
    registerGameComponents(engine->registry());
    const std::vector<ContentProblem> problems = checkContent(*engine);
    std::string all;
    for (const ContentProblem& p : problems) all += p.message + "\n";
    ASSERT_EQ(problems.size(), 1u) << all;
    // The colon after the path makes sure that the message gives the whole file name and then the
    // fault.
    EXPECT_NE(problems[0].message.find(tree.path(std::string("sprites/") + c.file) + ": "),
              std::string::npos)
        << all;
    EXPECT_NE(problems[0].message.find(c.mentions), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace kc::test
