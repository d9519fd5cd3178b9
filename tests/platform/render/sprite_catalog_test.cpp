#include <gtest/gtest.h>

#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/render/sprite_asset.h"
#include "platform/render/sprite_folder.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace kc::test {
namespace {

// Builds just the start of a PNG: 8 bytes of signature, 4 of chunk length, the IHDR tag, 4 each
// for width and height, and 5 more header fields, 29 bytes in all. There is no checksum and no
// picture data, so a test that accepts it shows that the size is read from the header alone.
std::string pngHeader(unsigned w, unsigned h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // The explicit length of 4 is needed: without it the string would end at its first zero byte and
  // be empty.
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG stores numbers with the highest byte first, so 640 is written as 00 00 02 80.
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
  // How the sizes come about: 240.5 rounds to 241; 30pt is 30 * 4/3 = 40 pixels; a width of 200 on
  // a 100 by 50 viewBox doubles it, giving a height of 100; percentages give way to the viewBox.
  // In the preamble case neither the tag inside the comment nor stroke-width may be taken for the
  // real width.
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
  SpriteShelf shelf(cases);
  SpriteCatalog& catalog = shelf.catalog;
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
  // The repeated get() calls in the loop must not have added entries.
  EXPECT_EQ(catalog.size(), std::size(cases));
}

TEST(SpriteCatalog, RefusesMissingUnsafeAndUnreadableFiles) {
  struct Case {
    const char* name;
    const char* errorMentions;
  };
  // The file for "../escape.svg" is never written, yet the error is about the folder and not "no
  // file": a name leading outside is refused before the file is looked for.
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
  // 14 bytes end in the middle of the tag: 8 of signature, 4 of length, then "IH".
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

// The rasteriser takes the last of a repeated attribute, lets every <svg>
// element set the size anew (even one written inside a comment, which ends at
// its first '>') and reads "4 0" as 4: a file that leaves its size in doubt is
// refused, as is one too large to draw or too slow to rasterise.
TEST(SpriteCatalog, RefusesFilesThatLeaveTheirSizeInDoubtOrAreTooLarge) {
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
  struct Case {
    const char* name;
    std::string bytes;
    const char* errorMentions;
  };
  const Case cases[] = {
      {"two words.svg", svg + R"(width="4 0" height="600" viewBox="0 0 4000 600"/>)",
       R"(width "4 0" is not a length)"},
      {"twice.svg", svg + R"(width="200" height="100" width="0.01" height="90000"/>)",
       R"("width" twice)"},
      {"nested.svg", svg + R"(width="160" height="20"><svg width="1" height="130"/></svg>)",
       "more than one <svg> element"},
      {"commented.svg",
       "<!-- a > <svg width=\"1\" height=\"99999\"> -->\n" + svg + R"(width="160" height="20"/>)",
       "more than one <svg> element"},
      {"in defs.svg", R"(<defs><svg width="10" height="10"/></defs>)", "inside <defs>"},
      {"huge.svg", svg + R"(width="1e300" height="100"/>)", "over the 8192-pixel limit"},
      {"too far.svg", svg + R"(width="1e999" height="100"/>)", "over the 8192-pixel limit"},
      {"tall viewbox.svg", svg + R"(width="100" viewBox="0 0 1 1e9"/>)",
       "over the 8192-pixel limit"},
      {"thin.svg", svg + R"(width="0.2" height="100"/>)", "under one pixel"},
      {"negative.svg", svg + R"(width="-20" height="100"/>)", "not above zero"},
      {"em.svg", svg + R"(width="20em" height="100"/>)", "not a length"},
      {"bad viewbox.svg", svg + R"(viewBox="0 0 100"/>)", "not four numbers"},
      {"flat viewbox.svg", svg + R"(viewBox="0 0 100 0"/>)", "has no area"},
      {"dashes.svg", svg + R"(width="100" height="100"><path stroke-dasharray="1"/></svg>)",
       "stroke-dasharray"},
      // Round joins on a stroke far wider than the picture, however it is made so.
      {"wide stroke.svg", svg + R"(width="100" height="100"><path stroke-width="3e6"/></svg>)",
       "wider than the picture"},
      {"styled stroke.svg",
       svg + R"(width="100" height="100"><path style="fill:red; stroke-width : 1e5"/></svg>)",
       "wider than the picture"},
      {"inch stroke.svg", svg + R"(width="100" height="100"><path stroke-width="2in"/></svg>)",
       "wider than the picture"},
      {"font stroke.svg",
       svg + R"(width="100" height="100" font-size="1e6"><path stroke-width="1em"/></svg>)",
       "font units"},
      {"scaled.svg",
       svg + R"x(width="100" height="100"><path transform="rotate(5) scale(3 30)"/></svg>)x",
       "enlarge the drawing 30 times"},
      {"nested groups.svg",
       svg + R"x(width="100" height="100"><g transform="scale(3)"><g style="transform: )x"
             R"x(matrix(0 2 -2 0 0 0)"><path/></g></g></svg>)x",
       "enlarge the drawing 6 times"},
      {"after gradient.svg",
       svg + R"x(width="100" height="100"><defs><stop transform="scale(9)"/></defs><path/></svg>)x",
       "enlarge the drawing 9 times"},
      // A gradient of one stop: the rasteriser fills 256 colours from it, reading
      // far past it. A stop belongs to the gradient begun last, wherever it stands.
      {"one stop.svg",
       svg + R"x(width="10" height="10"><defs><radialGradient id="g"><stop offset="0"/>)x"
             R"x(</radialGradient></defs><circle r="5" fill="url(#g)"/></svg>)x",
       "a gradient has a single <stop>"},
      {"stray stop.svg",
       svg + R"(width="10" height="10"><linearGradient id="g"/><stop offset="1"/></svg>)",
       "a gradient has a single <stop>"},
      {"far curve.svg", svg + R"(width="100" height="100"><path d="M0 0c1e7,-1e7 0,0 5,5"/></svg>)",
       "reaches too far outside the picture"},
      {"far inches.svg", svg + R"(width="100" height="100"><rect width="30in" height="9"/></svg>)",
       "reaches too far outside the picture"},
      {"scale of nothing.svg", svg + R"(width="100" height="100"><path transform="scale"/></svg>)",
       "leaves a number out"},
      {"nul.svg", svg + R"(width="10" height="10"/>)" + std::string(1, '\0'), "NUL"},
      {"long.svg", svg + R"(width="10" height="10">)" + std::string(300 * 1024, ' ') + "</svg>",
       "bytes, the limit"},
      {"wide.png", pngHeader(4096, 16), "over the 2048-pixel limit"},
      {"text.png", svg + R"(width="10" height="10"/>)", "not a PNG file"},
  };
  SpriteShelf shelf(cases);
  SpriteCatalog& catalog = shelf.catalog;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(catalog.get(c.name, error), nullptr);
    EXPECT_EQ(error.rfind(shelf.folder.root() + "/sprites/" + c.name + ": ", 0), 0u) << error;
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
  // A mask interaction may be given as a number or a name: 2 and "outsideMask" mean the same. Left
  // out, it is None. A null sprite is accepted and means no sprite.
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
      // Shows that the file was really read and measured, not just that the pointer is set.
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
  // The last three rows give a number out of range, an unknown name and a wrong type; each has to
  // bring its own message.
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
      // Reached only when the scene loads without throwing, which is itself the failure.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
      // The search minds upper and lower case, so the type name SpriteRenderer alone does not
      // satisfy it.
      EXPECT_TRUE(m.find("sprite") != std::string::npos ||
                  m.find("maskInteraction") != std::string::npos)
          << m;
    }
  }
}

}  // namespace
}  // namespace kc::test
