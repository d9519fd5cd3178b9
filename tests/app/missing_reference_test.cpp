// A reference the content left unset: the step that needs it stops, and the
// log names the component and the field once, however often the step runs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "harness.h"
#include "level/level3.h"
#include "platform/app/log.h"
#include "shell/main_controller.h"
#include "temp_files.h"

namespace kc::test {
namespace {

int linesWith(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(MissingReference, TheStepStopsAndTheLogNamesComponentAndFieldOnce) {
  struct Case {
    const char* name;
    const char* field;      // the field the scene leaves unset
    const char* logged;     // what the one log line says
    int (*step)(Harness&);  // runs the step three times; what it moved
  };
  const Case cases[] = {
      {"the menu's click sound", "clickSOund",
       R"(MainController on "Controller": field "clickSOund" is not set)",
       [](Harness& h) {
         for (int i = 0; i < 3; ++i) MainController::instance->ToSelection();
         h.seconds(1.5);
         return h->sceneName() == "MainScene" ? 0 : 1;  // no switch to the character screen
       }},
      {"the care level's sponge", "sponge",
       R"(level3 on "LevelController": field "sponge" is not set)",
       [](Harness& h) {
         SceneObject* girl = h.named("girl0");
         SceneObject* spot = girl ? girl->child(0)->child(4)->child(0)->child(0) : nullptr;
         int before = level3::Instance()->MaskCounter;
         for (int i = 0; i < 3; ++i) level3::Instance()->spongeRub(spot);
         return level3::Instance()->MaskCounter - before;  // no spot counted as rubbed
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string scene = std::string(c.field) == "sponge" ? "level3" : "MainScene";
    Json doc = Json::parse(readText(contentDir() + "/scenes/" + scene + ".json"));
    bool cleared = false;
    for (Json& o : doc["objects"]) {
      if (!o.contains("components")) continue;
      for (Json& comp : o["components"])
        if (comp.contains(c.field)) {
          comp[c.field] = nullptr;
          cleared = true;
        }
    }
    ASSERT_TRUE(cleared);
    Harness h;
    LogCapture log;
    h.openText(doc.dump(), scene);
    h.frames(2);
    EXPECT_EQ(c.step(h), 0);
    EXPECT_EQ(linesWith(log.text(), c.logged), 1) << log.text();
    EXPECT_EQ(linesWith(log.text(), std::string("\"") + c.field + "\""), 1) << log.text();
  }
}

}  // namespace
}  // namespace kc::test
