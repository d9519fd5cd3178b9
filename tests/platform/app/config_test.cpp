// The scenes to preload, read from config.json: a list of scene names, each
// checked, so no name can lead outside content/scenes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app_services.h"
#include "platform/scene/content_error.h"

namespace kc {
namespace {

TEST(Config, PreloadScenesAreAListOfSceneNames) {
  GameConfig c = parseConfig(R"({"preloadScenes": ["girlSelection", "level_2-b"]})", "c.json");
  EXPECT_EQ(c.preloadScenes, (std::vector<std::string>{"girlSelection", "level_2-b"}));
  EXPECT_TRUE(parseConfig("{}", "c.json").preloadScenes.empty());

  const char* bad[] = {
      R"({"preloadScenes": "level1"})",
      R"({"preloadScenes": [3]})",
      R"({"preloadScenes": ["../../etc/passwd"]})",
      R"({"preloadScenes": [""]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::string message = "(read)";
    try {
      parseConfig(text, "c.json");
    } catch (const ContentError& e) {
      message = e.what();
    }
    EXPECT_EQ(message.rfind("c.json: field \"preloadScenes\": expected a list of scene names", 0),
              0u)
        << message;
  }
}

}  // namespace
}  // namespace kc
