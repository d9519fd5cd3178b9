// Content is read through SDL_RWops, so it can come from files packed in an
// archive (a phone's package): here a table in memory serves a real scene and
// whatever it asks for.

#include "platform/app/content_file.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_rwops.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "harness.h"
#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/render/draw_list_builder.h"
#include "platform/render/sprite_asset.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_window.h"
#include "scoped_env.h"
#include "temp_files.h"

namespace kc::test {
namespace {

// Bytes taken from the disk once, then only ever handed out from memory.
class PackedContent {
 public:
  ContentOpener opener() {
    return [this](const std::string& path) -> SDL_RWops* {
      asked_ += path + "\n";
      if (refuse_) return nullptr;
      auto [at, added] = files_.try_emplace(path);
      if (added) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
          files_.erase(at);
          return nullptr;
        }
        at->second.assign(std::istreambuf_iterator<char>(in), {});
      }
      return SDL_RWFromConstMem(at->second.data(), static_cast<int>(at->second.size()));
    };
  }
  bool asked(const std::string& tail) const {
    return asked_.find(tail + "\n") != std::string::npos;
  }
  // A file that is only in the package, not on the disk.
  void put(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  bool refuse_ = false;

 private:
  std::map<std::string, std::string> files_;
  std::string asked_;
};

TEST(ContentFile, ARealSceneLoadsFromPackedContent) {
  PackedContent packed;
  Harness h;
  h->assets().setOpener(packed.opener());
  h.open("MainScene");
  EXPECT_TRUE(packed.asked("/scenes/MainScene.json"));
  EXPECT_TRUE(packed.asked("/sprites/bg_menu.svg"));
  EXPECT_NE(h->findAny("Canvas"), nullptr);
  EXPECT_GT(h->objectCount(), 20u);

  // Nothing in the package: the scene is refused, naming its file.
  packed.refuse_ = true;
  std::string message;
  try {
    h.open("level1");
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_TRUE(packed.asked("/scenes/level1.json"));
  EXPECT_NE(message.find("no file " + h->assets().root() + "/scenes/level1.json"),
            std::string::npos)
      << message;
  // Nor is a sprite fetched from the disk behind the package's back.
  std::string error;
  SpriteCatalog sprites(h->assets());
  EXPECT_EQ(sprites.get("answer_box.svg", error), nullptr);
  EXPECT_NE(error.find("no file"), std::string::npos) << error;
}

// Sounds come from the package too: their length when the clip is first
// named, their samples when the mixer loads them, the music as it streams.
// Once the package refuses, nothing is fetched from the disk behind it.
TEST(ContentFile, SoundsPlayFromPackedContent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  {
    PackedContent packed;
    Harness h;
    h->assets().setOpener(packed.opener());
    LogCapture log(h->log());
    ASSERT_TRUE(h->audio().useSdlMixer()) << log.text();
    h.openText(R"({"objects": [
        {"name": "fx", "components": [{"type": "SoundPlayer", "clip": "click.ogg",
          "playOnEnable": true}]},
        {"name": "late", "components": [{"type": "SoundPlayer", "clip": "drag.ogg"}]},
        {"name": "bgm", "components": [{"type": "SoundPlayer", "clip": "music_loop.ogg",
          "music": true, "loop": true, "playOnEnable": true}]},
        {"name": "lateTune", "active": false, "components": [{"type": "SoundPlayer",
          "clip": "completion.ogg", "music": true, "playOnEnable": true}]}]})");
    h.frames(1);
    EXPECT_GT(Mix_Playing(-1), 0) << log.text();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << log.text();
    EXPECT_FALSE(log.contains("cannot")) << log.text();

    packed.refuse_ = true;
    h.obj("late")->get<SoundPlayer>()->play();
    h.obj("lateTune")->setActive(true);
    h.frames(1);
    EXPECT_TRUE(log.contains("sound: cannot load " + h->assets().root() + "/sounds/drag.ogg"))
        << log.text();
    EXPECT_TRUE(
        log.contains("sound: cannot load music " + h->assets().root() + "/sounds/completion.ogg"))
        << log.text();
  }
}

TEST(ContentFile, ReadsStopAtTheLimitWhateverTheSource) {
  const std::string big((1u << 20) + 1, 'x');
  ContentOpener fromMemory = [&](const std::string&) {
    return SDL_RWFromConstMem(big.data(), static_cast<int>(big.size()));
  };
  std::string why;
  EXPECT_FALSE(readContentFile(fromMemory, "big.json", 1u << 20, &why));
  EXPECT_EQ(why, "is larger than 1 MB");
  auto whole = readContentFile(fromMemory, "big.json", big.size(), &why);
  ASSERT_TRUE(whole);
  EXPECT_EQ(*whole, big);
}

// Files packed in a phone's package cannot be looked up on the disk: that
// a scene, a prefab and a sprite are there is the package's answer alone.
TEST(ContentFile, FilesOnlyInThePackageAreFound) {
  PackedContent packed;
  Harness h;
  const std::string root = h->assets().root();
  packed.put(root + "/scenes/packed_only.json", R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"prefab": "prefabs/packed_piece.json"}]})");
  packed.put(root + "/./prefabs/packed_piece.json", R"({"object": {"name": "Piece", "components": [
      {"type": "SpriteRenderer", "sprite": "packed_dot.svg"}]}})");
  packed.put(root + "/sprites/packed_dot.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
  h->assets().setOpener(packed.opener());
  EXPECT_TRUE(h->sceneExists("packed_only"));
  h.open("packed_only");
  ASSERT_NE(h->findAny("Piece"), nullptr);
  h.frames(2);

  // What the package does not hold is missing, whatever the disk has.
  packed.refuse_ = true;
  EXPECT_FALSE(h->sceneExists("MainScene"));
  EXPECT_TRUE(h->assets().resolve("sprites", "packed_dot.svg").missing);
}

// What is drawn comes from the package too: an SVG and a PNG sprite and the
// game's font that exist nowhere on the disk.
TEST(ContentFile, SpritesAndTheFontDrawFromPackedContent) {
  PackedContent packed;
  Harness h({.screen = {320, 180}});
  const std::string root = h->assets().root();
  packed.put(root + "/sprites/packed_red.svg",
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
             R"(<rect width="100" height="100" fill="#FF0000"/></svg>)");
  {
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(blue, nullptr);
    SDL_FillRect(blue, nullptr, 0xFF0000FFu);
    const std::string file = tempDir() + "/blue.png";
    ASSERT_TRUE(savePng(*blue, file));
    SDL_FreeSurface(blue);
    packed.put(root + "/sprites/packed_blue.png", readText(file));
  }
  // The font lives in the package's own content folder, which the disk lacks.
  const std::string packedRoot = "/nowhere/packed-content";
  const std::string font = packedRoot + "/fonts/Comfortaa-Bold.ttf";
  packed.put(font, readText(root + "/fonts/Comfortaa-Bold.ttf"));
  h->assets().setOpener(packed.opener());

  SdlWindow window(h->log());
  std::string error;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions o;
  o.width = 320;
  o.height = 180;
  o.hidden = true;
  LogCapture log(h->log());
  if (!window.open(o, packedRoot, error, packed.opener())) GTEST_SKIP() << error;
  ASSERT_EQ(window.pixelSize(), (Vec2{320, 180})) << "a high-density screen";

  SdlTextCache& texts = window.painter().texts();
  EXPECT_EQ(texts.fontPath(), font);
  const SdlTextCache::Line* line = texts.get("Well done!", 40, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.1f);
  ASSERT_NE(line, nullptr) << log.text();
  EXPECT_GT(line->width, line->height);

  // 100 pixels a unit: the red square left of the centre, the blue one right.
  h.openText(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera", "viewHeight": 1.8, "background": "#FFFFFF"}]},
      {"name": "Red", "position": [-0.8, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "packed_red.svg"}]},
      {"name": "Blue", "position": [0.8, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "packed_blue.png"}]}
    ]})");
  h.frames(1);
  DrawList list;
  h.engine().draw(list);
  window.painter().draw(list);
  struct Case {
    int x, y;
    Uint32 rgb;
  };
  for (const Case& c :
       {Case{80, 90, 0xFF0000u}, Case{240, 90, 0x0000FFu}, Case{160, 90, 0xFFFFFFu}}) {
    Uint32 px = 0;
    SDL_Rect one{c.x, c.y, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
    EXPECT_EQ(px & 0xFFFFFFu, c.rgb) << "at " << c.x << ", " << c.y << "\n" << log.text();
  }
  EXPECT_FALSE(log.contains("cannot")) << log.text();
}

}  // namespace
}  // namespace kc::test
