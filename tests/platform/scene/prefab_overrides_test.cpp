// A prefab use that sets some of the prefab's component fields: what it sets
// is read as strictly as the prefab itself, and a mistake names the file that
// writes it, the object path and the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/recorder.h"
#include "scratch_content.h"

namespace kc::test {
namespace {

// Writes a prefab to the scratch folder for the tests to use in scenes. Its children are the cases
// an override has to tell apart: an object with one Recorder, with none, with two, two siblings of
// the same name, and a prefab nested in the prefab.
class PrefabOverrides : public ScratchContent {
 protected:
  void SetUp() override {
    // The friend "." of "body" refers to the prefab's own root, so each use should end up with a
    // reference to its own root object.
    put("prefabs/doll.json", R"({"object": {"name": "doll",
      "components": [{"type": "Recorder", "label": "doll"}],
      "children": [
        {"name": "body", "components": [{"type": "Recorder", "label": "body", "friend": "."}],
         "children": [{"name": "head", "components": [{"type": "Recorder", "label": "head"}]}]},
        {"name": "hand"},
        {"name": "twin", "components": [{"type": "Recorder"}]},
        {"name": "twin", "components": [{"type": "Recorder"}]},
        {"name": "pair", "components": [{"type": "Recorder"}, {"type": "Recorder"}]},
        {"name": "inner", "prefab": "prefabs/leaf.json"}]}})");
    put("prefabs/leaf.json", R"({"object": {"name": "leaf",
      "components": [{"type": "Recorder", "label": "leaf"}]}})");
    // The scratch engine comes with the game's components only, so the tests' Recorder is added
    // here. Later calls to engine() return this same engine, which keeps the registration for the
    // whole test.
    engine().registry().add<Recorder>("Recorder");
  }
  // Null means either that the path leads nowhere or that the object has no Recorder.
  Recorder* at(const std::string& path) {
    SceneObject* o = engine().findPath(path);
    return o ? o->get<Recorder>() : nullptr;
  }
  // The refusal of one use of the doll with these overrides, or "(loaded)".
  std::string overridden(const std::string& overrides) {
    // The overrides are pasted in as raw JSON, so a case can also pass something that is not an
    // object, such as [1]. "Other" gives references a target outside the doll, and the name "Doll"
    // is the one the messages have to show.
    return errorOf(R"({"objects": [{"name": "Other"},
      {"prefab": "prefabs/doll.json", "name": "Doll", "overrides": )" +
                   overrides + "}]}");
  }
};

TEST_F(PrefabOverrides, AUseSetsItsOwnFieldsAndLeavesTheOtherUsesAsThePrefabHasThem) {
  // Keys are object paths below the use, with "." for the use itself, and the inner keys are
  // "Type.field". "Plain" uses the same file without overrides, so anything that leaked into the
  // shared prefab would show up there.
  engine().loadSceneFromText(R"({"objects": [{"name": "Other"},
    {"prefab": "prefabs/doll.json", "name": "Plain"},
    {"prefab": "prefabs/doll.json", "name": "Dressed", "overrides": {
      ".": {"Recorder.label": "dressed"},
      "body": {"Recorder.enabled": false, "Recorder.others": ["Other", "Dressed/hand"]},
      "body/head": {"Recorder.label": "new head", "Recorder.friend": "Other"}}}]})");
  // These stop the test before the lines below read through a null pointer.
  ASSERT_NE(at("Plain/body/head"), nullptr);
  ASSERT_NE(at("Dressed/body/head"), nullptr);
  EXPECT_EQ(at("Plain")->label, "doll");
  EXPECT_EQ(at("Plain/body/head")->label, "head");
  EXPECT_EQ(at("Plain/body/head")->friendObject, nullptr);
  EXPECT_TRUE(at("Plain/body")->enabled());
  EXPECT_TRUE(at("Plain/body")->others.empty());

  EXPECT_EQ(at("Dressed")->label, "dressed");
  EXPECT_EQ(at("Dressed/body/head")->label, "new head");
  // References in an override are paths of the file that writes it.
  EXPECT_EQ(at("Dressed/body/head")->friendObject, engine().findPath("Other"));
  // "enabled" can be overridden like a field, although Recorder does not list it in describe().
  EXPECT_FALSE(at("Dressed/body")->enabled());
  ASSERT_EQ(at("Dressed/body")->others.size(), 2u);
  // The path starts at the scene's root, "Dressed/hand", and not at "body", where the override is
  // applied.
  EXPECT_EQ(at("Dressed/body")->others[1], engine().findPath("Dressed/hand"));
  // What the use does not set stays as the prefab has it, its own references included.
  EXPECT_EQ(at("Dressed/body")->label, "body");
  // The prefab's "." became the root of this use, not of "Plain".
  EXPECT_EQ(at("Dressed/body")->friendObject, engine().findPath("Dressed"));
}

TEST_F(PrefabOverrides, AMistakenOverrideIsRefusedNamingTheFileTheObjectAndTheField) {
  struct Case {
    // The overrides are the JSON value to paste in, and the message is the beginning of the
    // expected refusal.
    const char* overrides;
    const char* message;
  };
  // Each row holds one mistake. The object path in the message is the use's name followed by the
  // override's key, so "body/nose" is reported as "Doll/body/nose", while "." is just "Doll".
  const Case cases[] = {
      {R"({"body/nose": {"Recorder.label": "x"}})",
       R"(<bad>: object "Doll/body/nose": field "overrides": no object "body/nose" in )"},
      {R"({"body/head": {"Recorder.lable": "x"}})",
       R"(<bad>: object "Doll/body/head": field "Recorder.lable": unknown field of Recorder)"},
      {R"({"body/head": {"Recorder.label": 5}})",
       R"(<bad>: object "Doll/body/head": field "Recorder.label": expected a text)"},
      {R"({"body": {"Recorder.enabled": "no"}})",
       R"(<bad>: object "Doll/body": field "Recorder.enabled": expected true or false)"},
      {R"({"body/head": {"Recorder.friend": "Nowhere"}})",
       R"(<bad>: object "Doll/body/head": field "Recorder.friend": reference "Nowhere" leads nowhere)"},
      {R"({".": {"Nope.label": "x"}})",
       R"(<bad>: object "Doll": field "Nope.label": unknown component type "Nope")"},
      {R"({".": {"label": "x"}})", R"(<bad>: object "Doll": field "label": expected "Type.field")"},
      {R"({"hand": {"Recorder.label": "x"}})",
       R"(<bad>: object "Doll/hand": field "Recorder.label": the object has no Recorder)"},
      {R"({"body": {"SpriteRenderer.order": 1}})",
       R"(<bad>: object "Doll/body": field "SpriteRenderer.order": the object has no SpriteRenderer)"},
      {R"({"pair": {"Recorder.label": "x"}})",
       R"(<bad>: object "Doll/pair": field "Recorder.label": the object has more than one Recorder)"},
      {R"({"twin": {"Recorder.label": "x"}})",
       R"(<bad>: object "Doll/twin": field "overrides": more than one object is "twin")"},
      // A prefab's own prefabs are out of reach.
      {R"({"inner": {"Recorder.label": "x"}})",
       R"(<bad>: object "Doll/inner": field "overrides": no object "inner" in )"},
      {R"({"body": "x"})", R"(<bad>: object "Doll/body": field "overrides": expected an object)"},
      {R"([1])", R"(<bad>: object "Doll": field "overrides": expected an object)"},
  };
  // The rows share the fixture's one engine, so each load runs after the refusals before it.
  for (const Case& c : cases) {
    std::string message = overridden(c.overrides);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rows that end in "in " leave the rest of the message open.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.overrides << "\n" << message;
  }
  // Even an empty set of overrides is refused when the object names no prefab.
  EXPECT_EQ(errorOf(R"({"objects": [{"name": "a", "overrides": {}}]})"),
            R"(<bad>: object "a": field "overrides": overrides go with a prefab)");
}

// Follows a path of child names down from an object, one findChild() per name. It returns null as
// soon as a step finds nothing, and a null starting object gives null too, so callers need only
// one check.
SceneObject* below(SceneObject* o, const std::string& path) {
  std::size_t start = 0;
  while (o && start <= path.size()) {
    // After the last slash find() returns npos, which min() turns into the path's length. For
    // "body/head" the parts end at 4 and 9, then start becomes 10, past the length of 9, and the
    // loop stops.
    std::size_t end = std::min(path.find('/', start), path.size());
    o = o->findChild(path.substr(start, end - start));
    start = end + 1;
  }
  return o;
}

// The two girls of each screen are one prefab used twice; the second use
// brings her own art.
TEST(GirlPrefabs, EachUseDrawsItsOwnGirl) {
  struct Case {
    const char* scene;
    const char* head;  // the head sprite's object, below the girl
    const char* girls[2];
  };
  // The menu's girls have other object names and a shorter path to the head than those in the
  // levels.
  const Case cases[] = {
      {"level3", "body/head/headSprite", {"girl0", "girl1"}},
      {"level2", "body/head/headSprite", {"girl0", "girl1"}},
      {"MainScene", "Head", {"MenuGirl0", "MenuGirl1"}},
  };
  for (const Case& c : cases) {
    // A harness for each scene keeps objects of the previous scene out of the search.
    Harness h;
    h.open(c.scene);
    for (int i = 0; i < 2; ++i) {
      std::string path = std::string(c.girls[i]) + "/" + c.head;
      SceneObject* head = below(h.named(c.girls[i]), c.head);
      ASSERT_NE(head, nullptr) << c.scene << ": " << path;
      auto* sprite = head->get<SpriteRenderer>();
      // Both the component and its sprite are checked, because the next line reads the sprite's
      // name.
      ASSERT_TRUE(sprite && sprite->sprite) << c.scene << ": " << path;
      // The index picks the girl and the expected art alike, so the second use must show
      // "girl1_head.svg". A use that kept the first one's art would fail here.
      EXPECT_EQ(sprite->sprite->name, "girl" + std::to_string(i) + "_head.svg")
          << c.scene << ": " << path;
    }
  }
}

}  // namespace
}  // namespace kc::test
