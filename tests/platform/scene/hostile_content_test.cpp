// Content written to hurt: a few KB of prefabs that multiply into millions of
// objects, files larger than any content, links that lead reads out of the
// content folder. Each is refused
// before anything is built, with a message naming the file, the object and
// the field; the scene open before stays as it was. The content folders are
// made in the test.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/input_recording.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/content_error.h"
#include "platform/app/json_limits.h"
#include "platform/app/log.h"
#include "platform/audio/temp_folder.h"
#include "platform/engine/engine.h"
#include "scratch_content.h"

namespace kc::test {
namespace {

namespace fs = std::filesystem;

class HostileContent : public ScratchContent {};

TEST_F(HostileContent, PrefabsThatMultiplyPastTheLimitAreRefusedBeforeBuilding) {
  struct Case {
    int wide, levels;
    std::size_t nameBytes;  // of each leaf's name
    const char* why;
    const char* chain;
  };
  const Case cases[] = {
      {8, 5, 4, "the scene would build more than 10000 objects",
       "prefabs/p0.json > prefabs/p1.json > prefabs/p2.json"},
      // Few objects, but a long name copied into every one.
      {4, 3, 300000, "the scene would build from more than 16 MB of scene and prefab text",
       "prefabs/p0.json > prefabs/p1.json > prefabs/p2.json"},
      // 8 children a prefab, 8 levels deep: 16 M objects from 2.5 KB. (Last:
      // where nothing counts first, the first refusal missed stops the test.)
      {8, 8, 4, "more than 10000 objects",
       "prefabs/p0.json > prefabs/p1.json > prefabs/p2.json > prefabs/p3.json > prefabs/p4.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wide) + " wide, " + std::to_string(c.levels) + " deep");
    // prefabs/p0.json holds `wide` copies of p1, and so on; the last level
    // holds `wide` leaves, each with a name of `nameBytes` letters.
    for (int level = 0; level < c.levels; ++level) {
      std::string child =
          level + 1 < c.levels
              ? R"({"prefab": "prefabs/p)" + std::to_string(level + 1) + R"(.json"})"
              : R"({"name": ")" + std::string(c.nameBytes, 'x') + R"("})";
      std::string children;
      for (int i = 0; i < c.wide; ++i) children += (i ? ", " : "") + child;
      put("prefabs/p" + std::to_string(level) + ".json",
          R"({"object": {"name": "n", "children": [)" + children + "]}}");
    }
    engine_.reset();
    engine().loadSceneFromText(R"({"objects": [{"name": "Before"}]})", "before");
    std::size_t before = engine().objectCount();

    std::string message = errorOf(
        R"({"objects": [{"name": "Camera"}, {"name": "Spawner", "prefab": "prefabs/p0.json"}]})");
    ASSERT_EQ(message.rfind("<bad>: object \"Spawner\": field \"prefab\": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("through ") + c.chain), std::string::npos) << message;
    EXPECT_EQ(engine().objectCount(), before);
    EXPECT_NE(engine().findAny("Before"), nullptr);
    EXPECT_EQ(engine().sceneName(), "before");
  }
}

TEST_F(HostileContent, ASceneOfTooManyPlainObjectsIsRefusedAndOneWithinTheLimitLoads) {
  constexpr std::size_t kLimit = 10000;  // well above the biggest real scene's 173
  auto sceneOf = [](std::size_t n) {
    std::string s = R"({"objects": [)";
    for (std::size_t i = 0; i < n; ++i) s += i ? ",{}" : "{}";
    return s + "]}";
  };
  EXPECT_EQ(errorOf(sceneOf(kLimit + 1)), "<bad>: the scene would build more than 10000 objects");
  EXPECT_EQ(errorOf(sceneOf(kLimit)), "(loaded)");
  EXPECT_EQ(engine().objectCount(), kLimit);
}

// A scene or prefab file past any real one (these are sparse: they take no
// room on the disk) is not read at all.
TEST_F(HostileContent, ASceneOrPrefabFileLargerThanAnyContentIsNotRead) {
  put("prefabs/huge.json", "");
  put("scenes/huge.json", "");
  for (const char* file : {"prefabs/huge.json", "scenes/huge.json"})
    fs::resize_file(fs::path(content_.path()) / file, (16u << 20) + 1);
  EXPECT_EQ(errorOf(R"({"objects": [{"name": "A", "prefab": "prefabs/huge.json"}]})"),
            "<bad>: object \"A\": field \"prefab\": " + content_.path() +
                "/./prefabs/huge.json: is larger than 16 MB");
  std::string message;
  try {
    engine().loadSceneNow("huge");
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, content_.path() + "/scenes/huge.json: is larger than 16 MB");
}

// A content folder with links: to files outside it, to a folder outside it,
// and one within it.
class ContentLinks : public HostileContent {
 protected:
  void SetUp() override {
    std::string real = std::string(KIDCARE_SOURCE_DIR) + "/content/";
    fs::copy_file(real + "sprites/p_star.svg", outside_.path() + "/star.svg");
    fs::copy_file(real + "sounds/click.ogg", outside_.path() + "/click.ogg");
    fs::copy_file(real + "fonts/Comfortaa-Bold.ttf", outside_.path() + "/font.ttf");
    outside_.write("secret.json", R"({"object": {"name": "Secret"}})");
    put("prefabs/own.json", R"({"object": {"name": "Own"}})");
    put("sprites/.keep", "");
    put("sounds/.keep", "");
    put("fonts/.keep", "");
    link(outside_.path() + "/secret.json", "prefabs/secret.json");
    link(outside_.path(), "prefabs/elsewhere");
    link(outside_.path() + "/star.svg", "sprites/star.svg");
    link(outside_.path() + "/click.ogg", "sounds/click.ogg");
    link(outside_.path() + "/font.ttf", "fonts/Comfortaa-Bold.ttf");
    link(content_.path() + "/prefabs/own.json", "prefabs/alias.json");
  }
  void link(const std::string& to, const std::string& at) {
    fs::create_symlink(to, fs::path(content_.path()) / at);
  }
  TempFolder outside_;
};

TEST_F(ContentLinks,
       ALinkOutOfTheContentFolderIsRefusedWhereverContentIsReadAndOneWithinIsFollowed) {
  struct Case {
    const char* folder;
    const char* name;
    const char* leadsTo;
  };
  const Case cases[] = {
      {".", "prefabs/secret.json", "/secret.json"},
      {".", "prefabs/elsewhere/secret.json", "/secret.json"},
      {"sprites", "star.svg", "/star.svg"},
      {"sounds", "click.ogg", "/click.ogg"},
      {"fonts", "Comfortaa-Bold.ttf", "/font.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assets::Resolved r = Assets(content_.path()).resolve(c.folder, c.name);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.missing);
    std::string inside = std::string("content/") + (c.folder[0] == '.' ? "" : c.folder);
    EXPECT_EQ(r.error, "path \"" + std::string(c.name) + "\" must stay inside " + inside +
                           ", but " + content_.path() + "/" + c.folder + "/" + c.name +
                           " links to " + fs::canonical(outside_.path()).string() + c.leadsTo);
  }

  // Through the scene loader, each names the object and the field.
  struct Scene {
    const char* object;
    const char* field;
  };
  const Scene scenes[] = {
      {R"({"name": "A", "prefab": "prefabs/secret.json"})", "field \"prefab\""},
      {R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "star.svg"}]})",
       "field \"SpriteRenderer.sprite\""},
      {R"({"name": "A", "components": [{"type": "SoundPlayer", "clip": "click.ogg"}]})",
       "field \"SoundPlayer.clip\""},
  };
  for (const Scene& c : scenes) {
    SCOPED_TRACE(c.object);
    std::string message = errorOf(std::string(R"({"objects": [)") + c.object + "]}");
    EXPECT_EQ(message.rfind(std::string("<bad>: object \"A\": ") + c.field, 0), 0u) << message;
    EXPECT_NE(message.find("must stay inside content/"), std::string::npos) << message;
  }
  EXPECT_EQ(engine().findAny("Secret"), nullptr);

  // The content folder may itself be a link (an installed copy), and links
  // within it are followed.
  TempFolder installed;
  std::string linked = installed.path() + "/content";
  fs::create_symlink(content_.path(), linked);
  for (const char* name : {"prefabs/own.json", "prefabs/alias.json"}) {
    SCOPED_TRACE(name);
    Assets::Resolved r = Assets(linked).resolve(".", name);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.path, linked + "/./" + name);
  }
  EXPECT_EQ(errorOf(R"({"objects": [{"prefab": "prefabs/alias.json"}]})"), "(loaded)");
  EXPECT_NE(engine().findAny("Own"), nullptr);
}

TEST_F(ContentLinks, ALinkPointedOutsideAfterItWasFollowedIsRefusedTheNextTime) {
  // Found inside first (and remembered as such), then the link is made to
  // lead out, or the file is swapped for a link that does.
  Assets assets(content_.path());
  ASSERT_TRUE(assets.resolve(".", "prefabs/alias.json").ok());
  fs::remove(fs::path(content_.path()) / "prefabs/alias.json");
  link(outside_.path() + "/secret.json", "prefabs/alias.json");
  EXPECT_FALSE(assets.resolve(".", "prefabs/alias.json").ok());

  ASSERT_TRUE(assets.resolve(".", "prefabs/own.json").ok());
  fs::remove(fs::path(content_.path()) / "prefabs/own.json");
  link(outside_.path() + "/secret.json", "prefabs/own.json");
  Assets::Resolved r = assets.resolve(".", "prefabs/own.json");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("links to"), std::string::npos) << r.error;
}

TEST_F(ContentLinks, AConfigFileLinkedFromOutsideStopsTheStart) {
  outside_.write("config.json", "{}");
  link(outside_.path() + "/config.json", "config.json");
  std::string message;
  try {
    engine();
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_EQ(message.rfind(content_.path() + "/config.json: path \"config.json\" must stay inside "
                                            "content/, but ",
                          0),
            0u)
      << message;
}

// Something that is not a file where a file is read: said as what it is (a
// pipe would hang the reader; a folder is no content), never taken as
// missing, and config.json stops the start with it.
TEST_F(HostileContent, AFolderOrAPipeWhereAFileBelongsIsNamedAsSuch) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* what;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p); }, "a folder, not a file"},
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "a named pipe, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.reset();
    for (const char* f : {"config.json", "sprites/star.svg"})
      fs::remove_all(content_.path() + "/" + f);
    fs::create_directories(content_.path() + "/sprites");
    c.make(content_.path() + "/sprites/star.svg");
    Assets::Resolved r = Assets(content_.path()).resolve("sprites", "star.svg");
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.missing);
    EXPECT_EQ(r.error, content_.path() + "/sprites/star.svg: " + c.what);

    c.make(content_.path() + "/config.json");
    std::string message = "(started)";
    try {
      engine();
    } catch (const ContentError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, content_.path() + "/config.json: " + c.what);
  }
}

// A value nested 100,000 deep (200 KB) wherever JSON is read: in a scene's
// reference field, in a prefab used with overrides, in config.json, in a
// recording. Each is refused while it is parsed, naming the file, before
// anything copies, prints or frees it recursively (which ran out of stack);
// one nested to the limit is parsed and judged on what it holds.
TEST_F(HostileContent, AValueNestedDeeperThanTheLimitIsRefusedWhereverJsonIsRead) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const std::string deep = nested(100000);
  EXPECT_EQ(errorOf(R"({"objects": [{"name": "a", "components": [{"type": "SpriteRenderer", )"
                    R"("sprite": )" +
                    deep + "}]}]}"),
            "<bad>: nested deeper than 160 levels");

  put("prefabs/deep.json", R"({"object": {"name": "p", "components": [{"type": "SpriteRenderer", )"
                           R"("sprite": )" +
                               deep + "}]}}");
  EXPECT_EQ(errorOf(R"({"objects": [{"prefab": "prefabs/deep.json", "overrides": )"
                    R"({"p": {"SpriteRenderer.order": 2}}}]})"),
            "<bad>: object \"\": field \"prefab\": " + content_.path() +
                "/./prefabs/deep.json: nested deeper than 160 levels");

  for (const std::string& value : {deep, nested(kMostJsonDepth + 1)}) {
    std::string message;
    try {
      parseConfig(R"({"preloadScenes": )" + value + "}", "config.json");
    } catch (const ContentError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, "config.json: nested deeper than 160 levels");
  }
  // At the limit: parsed, then refused for what it is.
  std::string atLimit;
  try {
    parseConfig(R"({"preloadScenes": )" + nested(kMostJsonDepth - 1) + "}", "config.json");
  } catch (const ContentError& e) {
    atLimit = e.what();
  }
  EXPECT_EQ(
      atLimit.rfind("config.json: field \"preloadScenes\": expected a list of scene names", 0), 0u)
      << atLimit;

  std::string recording;
  try {
    parseRecording(R"({"version": 1, "frames": )" + deep + "}", "r.json");
  } catch (const ContentError& e) {
    recording = e.what();
  }
  EXPECT_EQ(recording, "r.json: nested deeper than 160 levels");
}

}  // namespace
}  // namespace kc::test
