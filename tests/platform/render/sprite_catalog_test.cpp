#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/assets.h"
#include "platform/render/sprite_asset.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/content_error.h"
#include "render_fixture.h"

namespace kc::test {
namespace {

// A content folder of its own with a sprites/ folder, removed afterwards.
class SpriteFolder {
 public:
  SpriteFolder() {
    root_ =
        std::filesystem::temp_directory_path() / ("kidcare_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "sprites");
  }
  ~SpriteFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / "sprites" / name, std::ios::binary) << bytes;
  }
  std::string root() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

std::string pngHeader(unsigned w, unsigned h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (unsigned v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
  return s + std::string("\x08\x06\0\0\0", 5);
}

TEST(SpriteCatalog, ReadsTheSizeOfSvgAndPngFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    int w, h;
  };
  const Case cases[] = {
      {"plain.svg",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="110" height="100"><rect/></svg>)", 110,
       100},
      {"viewbox.svg", R"(<svg viewBox="0 0 240.5 60" xmlns="http://www.w3.org/2000/svg"></svg>)",
       241, 60},
      {"units.svg", R"(<svg width="30pt" height='20px' viewBox="0 0 1 1"></svg>)", 40, 20},
      {"one side.svg", R"(<svg width="200" viewBox="0 0 100 50"></svg>)", 200, 100},
      {"percent.svg", R"(<svg width="100%" height="100%" viewBox="0,0,64,32"></svg>)", 64, 32},
      {"preamble.svg",
       "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
       "<svg stroke-width=\"9\" width=\"12\"\n height=\"34\">",
       12, 34},
      {"photo.png", pngHeader(640, 480), 640, 480},
  };
  SpriteFolder folder;
  for (const Case& c : cases) folder.write(c.name, c.bytes);
  Assets assets(folder.root());
  SpriteCatalog catalog(assets);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    SpriteRef s = catalog.get(c.name, error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->width, c.w);
    EXPECT_EQ(s->height, c.h);
    EXPECT_EQ(s->name, c.name);
    EXPECT_EQ(catalog.get(c.name, error), s);  // read once
  }
  EXPECT_EQ(catalog.size(), std::size(cases));
}

TEST(SpriteCatalog, RefusesMissingUnsafeAndUnreadableFiles) {
  struct Case {
    const char* name;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"nothing.svg", "no file"},
      {"../escape.svg", "inside content/sprites"},
      {"/etc/passwd", "inside content/sprites"},
      {"text.svg", "no <svg> tag"},
      {"empty.svg", "no usable width"},
      {"short.png", "IHDR"},
  };
  SpriteFolder folder;
  folder.write("text.svg", "just some words");
  folder.write("empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
  folder.write("short.png", pngHeader(1, 1).substr(0, 14));
  Assets assets(folder.root());
  SpriteCatalog catalog(assets);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(catalog.get(c.name, error), nullptr);
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
  }
  EXPECT_EQ(catalog.size(), 0u);
}

TEST(SpriteFields, SceneFilesNameSpritesAndMaskInteractions) {
  struct Case {
    const char* fields;
    bool hasSprite;
    MaskInteraction mask;
  };
  const Case cases[] = {
      {R"("sprite": "mud.svg")", true, MaskInteraction::None},
      {R"("sprite": null, "maskInteraction": 2)", false, MaskInteraction::VisibleOutsideMask},
      {R"("sprite": "mud.svg", "maskInteraction": "insideMask")", true,
       MaskInteraction::VisibleInsideMask},
      {R"("maskInteraction": "outsideMask")", false, MaskInteraction::VisibleOutsideMask},
      {R"("maskInteraction": "none")", false, MaskInteraction::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Harness h;
    h.openText(renderScene(
        placed("S", 0, 0, 0, std::string(R"({"type": "SpriteRenderer", )") + c.fields + "}")));
    auto* r = h.engine().findAny("S")->get<SpriteRenderer>();
    EXPECT_EQ(r->sprite != nullptr, c.hasSprite);
    if (c.hasSprite) {
      EXPECT_EQ(r->sprite->width, 110);
    }
    EXPECT_EQ(r->maskInteraction, c.mask);
  }
}

TEST(SpriteFields, BadValuesNameTheFieldAndTheProblem) {
  struct Case {
    const char* component;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"type": "SpriteRenderer", "sprite": "missing.svg"})", "no file"},
      {R"({"type": "SpriteRenderer", "sprite": "../../secret.svg"})", "inside content/sprites"},
      {R"({"type": "SpriteRenderer", "sprite": 3})", "sprite file name"},
      {R"({"type": "SpriteMask", "sprite": ["mud.svg"]})", "sprite file name"},
      {R"({"type": "ParticleEffect", "sprite": "missing.png"})", "no file"},
      {R"({"type": "SpriteRenderer", "maskInteraction": 3})", "0, 1 or 2"},
      {R"({"type": "SpriteRenderer", "maskInteraction": "inside"})", "insideMask"},
      {R"({"type": "SpriteRenderer", "maskInteraction": true})", "mask interaction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    Harness h;
    try {
      h.openText(renderScene(placed("S", 0, 0, 0, c.component)));
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
      EXPECT_TRUE(m.find("sprite") != std::string::npos ||
                  m.find("maskInteraction") != std::string::npos)
          << m;
    }
  }
}

}  // namespace
}  // namespace kc::test
