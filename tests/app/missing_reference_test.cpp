// A reference the content left unset: the step that needs it stops, and the
// log names the component and the field once, however often the step runs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "harness.h"
#include "level/level3.h"
#include "level/level_parts.h"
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
    LogCapture log(h->log());
    h.openText(doc.dump(), scene);
    h.frames(2);
    EXPECT_EQ(c.step(h), 0);
    EXPECT_EQ(linesWith(log.text(), c.logged), 1) << log.text();
    EXPECT_EQ(linesWith(log.text(), std::string("\"") + c.field + "\""), 1) << log.text();
  }
}

// The object named `name` anywhere in the scene's tree.
Json* objectNamed(Json& list, const std::string& name) {
  for (Json& o : list) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (Json* found = objectNamed(o["children"], name)) return found;
  }
  return nullptr;
}

// Something a care level step reaches through a reference is not there: a
// field's object, a child, or a part a switch flips. The step stops where it
// needs it, and the log names it once.
TEST(MissingReference, APartTheStepReachesIsNamedOnceAndTheStepStops) {
  struct Case {
    const char* name;
    const char* object;     // the object the scene changes
    const char* component;  // its component that goes ...
    const char* field;      // ... or the field of it that is cleared
    const char* logged;
    float (*step)(level3&);  // runs the step three times; what it filled
  };
  auto spray = [](level3& lvl) {
    for (int i = 0; i < 3; ++i) lvl.sprayApply();
    return lvl.fillValue;
  };
  auto pulse = [](level3& lvl) {
    for (int i = 0; i < 3; ++i) level_parts::setPulse(lvl.spray, true);
    return lvl.fillValue;
  };
  const Case cases[] = {
      {"the spray's spot on the head", "LevelController", nullptr, "headCollider",
       R"(level3 on "LevelController": field "headCollider" is not set)", spray},
      {"the spray's mist without its effect", "mist", "ParticleEffect", nullptr,
       R"(object "spray/mist": part ParticleEffect is not set)", spray},
      {"a switch on a tool without its pulse", "spray", "ScaleHelper2", nullptr,
       R"(object "spray": part ScaleHelper2 is not set)", pulse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json doc = Json::parse(readText(contentDir() + "/scenes/level3.json"));
    Json* o = objectNamed(doc["objects"], c.object);
    ASSERT_NE(o, nullptr);
    Json& comps = (*o)["components"];
    const auto before = comps.size();
    bool cleared = false;
    for (auto it = comps.begin(); it != comps.end();) {
      if (c.field && it->contains(c.field)) {
        (*it)[c.field] = nullptr;
        cleared = true;
      }
      if (c.component && it->value("type", "") == c.component)
        it = comps.erase(it);
      else
        ++it;
    }
    ASSERT_TRUE(cleared || comps.size() < before);
    Harness h;
    LogCapture log(h->log());
    h.openText(doc.dump(), "level3");
    h.frames(2);
    EXPECT_EQ(c.step(*level3::Instance()), 0.0f);
    EXPECT_EQ(linesWith(log.text(), c.logged), 1) << log.text();
  }
}

}  // namespace
}  // namespace kc::test
