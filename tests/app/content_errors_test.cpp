// Broken content never crashes the game: each fault gives one clear message
// naming the file and the place, then a clean stop (content check, start-up)
// or a logged error the game plays on after. The content trees are small
// copies of the real one under tests/fixtures/, each broken in one place.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/content_check.h"
#include "app/game_components.h"
#include "harness.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/settings/settings_store.h"
#include "temp_files.h"

namespace kc::test {
namespace {

// The source folder is fixed at compile time, so the fixtures are found without regard to the
// working folder.
std::string fixture(const std::string& tree) {
  return std::string(KIDCARE_SOURCE_DIR) + "/tests/fixtures/" + tree;
}

// Builds an engine with the game's components and a fixed seed. The engine is given only a pointer
// to the log, so the caller must declare the log first. A broken config makes this call throw
// ContentError, which the start-up test relies on.
std::unique_ptr<Engine> engineOn(const std::string& contentDir, Log& log,
                                 const std::string& dataDir = ":memory:") {
  EngineOptions o;
  o.log = &log;
  o.contentDir = contentDir;
  o.dataDir = dataDir;
  o.seed = 5;
  auto e = std::make_unique<Engine>(o);
  registerGameComponents(e->registry());
  e->setScreenSize({1920, 1080});
  return e;
}

// Joins the problems into one text, so that a failed count shows what was really found.
std::string allOf(const std::vector<ContentProblem>& problems) {
  std::string s;
  for (auto& p : problems) s += "[" + p.scene + "] " + p.message + "\n";
  return s;
}

TEST(ContentErrors, TheUnbrokenFixtureChecksClean) {
  Log out;
  LogCapture log(out);
  auto e = engineOn(fixture("good"), out);
  auto problems = checkContent(*e);
  EXPECT_TRUE(problems.empty()) << allOf(problems);
}

struct BrokenTree {
  const char* tree;
  const char* scene;
  const char* place;  // file, object and field, as the message must give them
  const char* what;
};

// Runs the content check on one broken tree and demands a single problem with the right scene,
// file, place and fault. It returns void because the fatal ASSERT macros need that, and they leave
// only this function, not the calling test.
void expectOneProblem(const BrokenTree& c) {
  Log out;
  LogCapture log(out);
  auto e = engineOn(fixture(c.tree), out);
  std::vector<ContentProblem> problems;
  ASSERT_NO_THROW(problems = checkContent(*e));
  // This must stop the function when the list is empty, because the first element is read next.
  ASSERT_EQ(problems.size(), 1u) << allOf(problems);
  EXPECT_EQ(problems[0].scene, c.scene);
  const std::string& m = problems[0].message;
  EXPECT_NE(m.find(fixture(c.tree) + "/scenes/" + c.scene + ".json"), std::string::npos) << m;
  EXPECT_NE(m.find(c.place), std::string::npos) << m;
  EXPECT_NE(m.find(c.what), std::string::npos) << m;
}

TEST(ContentErrors, TheContentCheckNamesTheFileObjectAndField) {
  const BrokenTree cases[] = {
      {"missing_sprite", "MainScene", "object \"Background\": field \"SpriteRenderer.sprite\"",
       "btn_plya.svg"},
      {"dangling_reference", "MainScene", "object \"Canvas/Play\": field \"Button.target\"",
       "reference \"Canvas/Ply\" leads nowhere"},
  };
  for (const BrokenTree& c : cases) {
    SCOPED_TRACE(c.tree);
    expectOneProblem(c);
  }
}

TEST(ContentErrors, ABrokenSceneFileNamesTheLineOrTheField) {
  std::string deep = R"({"objects": [)";
  // 70 objects: deeper than a scene may nest them, within what the parser takes.
  for (int i = 0; i < 70; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 70; ++i) deep += "]}";
  deep += "]}";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"{\"objects\": [\n  {\"name\": \"a\",\n   \"position\": [1, 0, 0}]}",
       "<broken>: not valid JSON (line 3, column 24)"},
      {R"({"objects": [{"name": "a", "position": [1e400, 0, 0]}]})",
       "<broken>: not valid JSON (a number beyond any range)"},
      {R"({"objects": [{"name": "a", "position": [1e39, 0, 0]}]})",
       "<broken>: object \"a\": field \"position\": number out of range"},
      {R"({"objects": [{"name": "a", "components": [{"type": "SpriteRenderer", "order": 1.5}]}]})",
       "<broken>: object \"a\": field \"SpriteRenderer.order\": expected a whole number"},
      {deep, "objects nest deeper than 64 levels"},
  };
  Log out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto e = engineOn(std::string(KIDCARE_SOURCE_DIR) + "/content", out);
    std::string message = "(loaded)";
    try {
      e->loadSceneFromText(c.text, "broken");
    } catch (const ContentError& err) {
      message = err.what();
    }
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// A level button's scene is only a text to the loader; the content check has
// to read level buttons for this one (src/app/content_check.cpp). Enable then.
TEST(ContentErrors, TheContentCheckFindsALevelButtonWithNoScene) {
  expectOneProblem(
      {"unknown_level", "level1", "object \"Canvas/1\": field \"Button.arg\"", "level9"});
}

TEST(ContentErrors, TheContentCheckFindsAPreloadedSceneThatDoesNotExist) {
  Log out;
  LogCapture log(out);
  auto e = engineOn(fixture("unknown_preload"), out);
  auto problems = checkContent(*e);
  ASSERT_EQ(problems.size(), 1u) << allOf(problems);
  // The whole message is compared, not a part of it, so any change of wording in the check must be
  // made here too.
  EXPECT_EQ(problems[0].message,
            fixture("unknown_preload") +
                "/config.json: field \"preloadScenes\": no scene \"girlSelectoin\"");
}

TEST(ContentErrors, PickingALevelWithNoSceneIsLoggedAndTheScreenStays) {
  Log out;
  LogCapture log(out);
  auto e = engineOn(fixture("unknown_level"), out);
  e->loadSceneNow("level1");
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) e->frame(1.0f / 60.0f);
  };
  // Presses and releases at the place of an object on the screen, with two frames after each so
  // that the engine sees them apart. A failed ASSERT leaves only this lambda, and the test itself
  // goes on.
  auto tap = [&](const std::string& path) {
    SceneObject* o = e->findPath(path);
    ASSERT_NE(o, nullptr) << path;
    Vec2 at = e->worldToScreen(o->position());
    e->input().pointerDown(at);
    frames(2);
    e->input().pointerUp(at);
    frames(2);
  };
  frames(2);
  tap("Canvas/1");
  tap("Canvas/Next");
  frames(2);
  // The failed opening must leave level1 as the current scene, while the log names both the scene
  // asked for and its file.
  EXPECT_EQ(e->sceneName(), "level1");
  EXPECT_GE(log.errors(), 1);
  EXPECT_TRUE(log.contains("cannot open scene \"level9\"")) << log.text();
  EXPECT_TRUE(log.contains("level9.json")) << log.text();
  // The screen still answers: the right level opens from it.
  tap("Canvas/0");
  tap("Canvas/Next");
  frames(2);
  EXPECT_EQ(e->sceneName(), "level3");
}

TEST(ContentErrors, ABrokenConfigStopsTheStartNamingTheFileAndField) {
  struct Case {
    const char* tree;
    const char* what;
  };
  const Case cases[] = {
      {"corrupt_config", ": not valid JSON"},
      {"bad_config_field", ": field \"houseAdLatency\": expected seconds from 0 to 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    Log out;
    LogCapture log(out);
    // Stays empty if the engine starts after all, and the prefix test below then fails.
    std::string message;
    try {
      engineOn(fixture(c.tree), out);
    } catch (const ContentError& e) {
      message = e.what();
    }
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file and the fault.
    EXPECT_EQ(message.rfind(fixture(c.tree) + "/config.json" + c.what, 0), 0u) << message;
  }
}

TEST(ContentErrors, ACorruptSettingsFileIsLoggedAndTheGameStartsAfresh) {
  const std::map<std::string, std::string> cases = {
      {"truncated.json", "not valid JSON"},
      {"wrong_type.json", "key \"bgsound\": expected a whole number"},
  };
  for (const auto& [file, what] : cases) {
    SCOPED_TRACE(file);
    std::string dir = tempDir();
    std::string settings = dir + "/settings.json";
    // The engine works on a copy in a folder of its own, because the test later has it write
    // settings and the fixture must stay broken.
    std::filesystem::copy_file(fixture("corrupt_settings/" + file), settings);
    Log out;
    LogCapture log(out);
    auto e = engineOn(std::string(KIDCARE_SOURCE_DIR) + "/content", out, dir);
    EXPECT_TRUE(log.contains("settings file " + settings + ": " + what)) << log.text();
    // A value of the wrong type must not leave its key behind: the setting counts as never made.
    EXPECT_FALSE(e->settings().has("bgsound"));
    e->loadSceneNow("MainScene");
    for (int i = 0; i < 60; ++i) e->frame(1.0f / 60.0f);
    // The next change writes a whole, readable file over the broken one.
    e->settings().setInt("bgsound", 1);
    std::ifstream in(settings);
    std::stringstream text;
    text << in.rdbuf();
    std::map<std::string, int> values;
    std::string error;
    EXPECT_TRUE(SettingsStore::parse(text.str(), values, error)) << error;
    EXPECT_EQ(values["bgsound"], 1);
    std::filesystem::remove_all(dir);
  }
}

// Scenes the fuzzer once crashed on: a reference into a second copy of a
// persistent service (which removes itself), and a button bound to its own
// click. Both must load and play quietly (the sanitizer build watches memory).
TEST(ContentErrors, ScenesThatOnceCrashedNowPlayQuietly) {
  for (const char* file : {"reference_into_service_copy.json", "button_clicks_itself.json"}) {
    SCOPED_TRACE(file);
    std::ifstream in(std::string(KIDCARE_SOURCE_DIR) + "/fuzz/repro/" + file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    Harness h;
    LogCapture log(h->log());
    h.openText(text.str(), "repro");
    // Thirty clicks on one spot, each pressed for a frame and released for a frame, make 60 frames
    // of play. There is no expectation on the outcome beyond getting through them.
    for (int i = 0; i < 30; ++i) {
      h->input().pointerDown({960, 540});
      h.frames(1);
      h->input().pointerUp({960, 540});
      h.frames(1);
    }
    SUCCEED();
  }
}

}  // namespace
}  // namespace kc::test
