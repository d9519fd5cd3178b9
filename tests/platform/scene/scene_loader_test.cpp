#include <gtest/gtest.h>

#include "harness.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/recorder.h"

namespace kc::test {
namespace {

class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    h->registry().add<Recorder>("Recorder");
    Recorder::journal().clear();
  }
  // Only ContentError is turned into text. Any other exception goes on to the test and fails it.
  std::string errorOf(const std::string& json) {
    try {
      // The second argument is the scene's name, which appears in messages as "<bad>".
      h.openText(json, "bad");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "(loaded)";
  }
  Harness h;
};

TEST_F(SceneFiles, BuildsObjectsPlacementComponentsAndReferences) {
  // References come in three forms: a path from the root ("b/c"), an id ("#cee") and null. "a"
  // refers to objects that stand after it in the file, so they can be resolved only once those
  // exist, and it makes no difference that "b" is inactive.
  h.openText(R"({"objects": [
    {"name": "a", "tag": "Finish", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
     "components": [{"type": "Recorder", "label": "a", "friend": "b/c", "others": ["b", "#cee", null]}]},
    {"name": "b", "active": false, "children": [{"name": "c", "id": "cee"}]}]})");
  SceneObject* a = h.obj("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Finish");
  EXPECT_EQ(a->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(a->localEuler().z, 90, 1e-3);
  auto* r = a->get<Recorder>();
  EXPECT_EQ(r->label, "a");
  EXPECT_EQ(r->friendObject, h.obj("b/c"));
  // The null keeps its place in the list, so there are three entries and not two.
  ASSERT_EQ(r->others.size(), 3u);
  EXPECT_EQ(r->others[0], h.obj("b"));
  EXPECT_EQ(r->others[1], h.obj("b/c"));
  EXPECT_EQ(r->others[2], nullptr);
  EXPECT_FALSE(h.obj("b")->activeSelf());
  EXPECT_EQ(h->sceneName(), "test");
}

// References among many siblings, and siblings that share a name: a path
// finds the first of that name, as before, also when the last of 9,990
// siblings is named by thousands of references (looked up through an index
// made once for each parent, not by scanning the siblings every time).
TEST_F(SceneFiles, ReferencesAmongManySiblingsFindTheFirstOfTheirName) {
  std::string siblings;
  for (int i = 0; i < 9990; ++i) siblings += R"({"name": "n)" + std::to_string(i) + R"("},)";
  std::string many = R"("others": [)";
  for (int i = 0; i < 3000; ++i) many += std::string(i ? "," : "") + R"("box/n9989")";
  many += "]";
  h.openText(R"({"objects": [
    {"name": "a", "components": [{"type": "Recorder", "friend": "twin/leaf", )" +
             many + R"(}]},
    {"name": "twin", "children": [{"name": "leaf", "tag": "first"}, {"name": "leaf", "tag": "second"}]},
    {"name": "twin", "children": [{"name": "leaf", "tag": "third"}]},
    {"name": "box", "children": [)" +
             siblings + R"({"name": "last"}]}]})");
  auto* r = h.obj("a")->get<Recorder>();
  ASSERT_NE(r->friendObject, nullptr);
  EXPECT_EQ(r->friendObject->tag(), "first") << "the first root and the first child of the name";
  ASSERT_EQ(r->others.size(), 3000u);
  SceneObject* last = h.obj("box")->children()[9989];
  EXPECT_EQ(last->name(), "n9989");
  for (SceneObject* o : r->others) ASSERT_EQ(o, last);
  EXPECT_EQ(
      errorOf(
          R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "friend": "a/n"}]}]})"),
      "<bad>: object \"a\": field \"Recorder.friend\": reference \"a/n\" leads nowhere (no \"n\")");
}

TEST_F(SceneFiles, BadFilesNameTheFileObjectAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message is a fragment to be found somewhere in the refusal. A nested object is named by
  // its full path, "a/b", and the reference in that row, "a/zz", is also read from the root.
  const Case cases[] = {
      {R"({"objects": [)", "<bad>: not valid JSON"},
      {R"({"objects": [], "extra": 1})", "unknown key \"extra\""},
      {R"({"objects": [{"name": "a", "colour": 1}]})",
       "object \"a\": field \"colour\": unknown key"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "object \"a\": field \"type\": unknown component type \"Nope\""},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "lable": "x"}]}]})",
       "object \"a\": field \"Recorder.lable\": unknown field of Recorder"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "label": 5}]}]})",
       "object \"a\": field \"Recorder.label\": expected a text"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Recorder", "friend": "a/zz"}]}]}]})",
       "object \"a/b\": field \"Recorder.friend\": reference \"a/zz\" leads nowhere"},
      {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "friend": "#nobody"}]}]})",
       "no object with id \"nobody\""},
      {R"({"objects": [{"name": "a", "position": [1, 2]}]})",
       "object \"a\": field \"position\": expected a list of 3 numbers"},
      {R"({"objects": [{"name": "a", "prefab": "../etc/passwd"}]})",
       "field \"prefab\": path \"../etc/passwd\" must stay inside content/"},
      {R"({"objects": [{"name": "a", "prefab": "prefabs/none.json"}]})",
       "field \"prefab\": no file"},
      {R"({"objects": [{"name": "a", "id": "x"}, {"name": "b", "id": "x"}]})",
       "id \"x\" is used twice"},
  };
  for (auto& c : cases) {
    std::string msg = errorOf(c.json);
    EXPECT_NE(msg.find(c.message), std::string::npos) << "json: " << c.json << "\nmessage: " << msg;
  }
}

TEST_F(SceneFiles, AFailedLoadChangesNothingThatWasLoaded) {
  h.openText(
      R"({"objects": [{"name": "keep", "components": [{"type": "Recorder", "label": "k"}]}]})",
      "first");
  // The first scene runs a frame, so the load that fails meets a scene already in play.
  h.frames(1);
  std::size_t objects = h->objectCount();
  Recorder::journal().clear();
  // The first object is sound and only the second has a bad name. A loader that put objects into
  // the scene as it read them would leave "x" behind or run its hooks.
  EXPECT_NE(
      errorOf(R"({"objects": [{"name": "x", "components": [{"type": "Recorder"}]}, {"name": 3}]})"),
      "(loaded)");
  EXPECT_TRUE(Recorder::journal().empty());  // no hook ran on either scene
  EXPECT_NE(h.obj("keep"), nullptr);
  EXPECT_EQ(h->objectCount(), objects);
  EXPECT_EQ(h->sceneName(), "first");
}

TEST_F(SceneFiles, OpeningASceneKeepsOnlySurvivors) {
  h.openText(R"({"objects": [{"name": "old"}, {"name": "survivor"}]})", "one");
  // The mark has to be set before the next scene is opened. That file has no "survivor", so
  // finding one afterwards means the object was carried over.
  h.obj("survivor")->keepAcrossScenes();
  h.openText(R"({"objects": [{"name": "new"}]})", "two");
  EXPECT_EQ(h.obj("old"), nullptr);
  EXPECT_NE(h.obj("survivor"), nullptr);
  EXPECT_NE(h.obj("new"), nullptr);
}

TEST_F(SceneFiles, SceneNamesCannotBecomePaths) {
  // Besides paths, an empty name and a name with its file extension are refused.
  for (const char* name : {"../x", "a/b", "", "level3.json"}) {
    EXPECT_THROW(h->loadSceneNow(name), ContentError) << name;
    EXPECT_FALSE(h->sceneExists(name));
  }
  LogCapture log(h->log());
  // Unlike loadSceneNow() above, openScene() does not throw when the scene is missing, so the log
  // is where the failure shows.
  h->openScene("doesNotExist");  // outside a frame: at once, failure logged, nothing lost
  EXPECT_TRUE(log.contains("doesNotExist"));
}

// An engine told to skip component types it does not know (one that surveys
// scenes without the game's components) leaves only those out: every other
// rule of the file still holds.
TEST(SceneFilesSkippingUnknownTypes, OnlyUnknownTypesAreLeftOut) {
  EngineOptions o;
  o.contentDir = contentDir();
  o.dataDir = ":memory:";
  // Set before the engine is built, since the options are handed to its constructor.
  o.skipUnknownComponents = true;
  Engine e(o);
  // Nothing is registered in this test, so SpriteRenderer is a type the engine knows by itself.
  // "NoSuchPart" is skipped together with its "anything" field.
  e.loadSceneFromText(R"({"objects": [{"name": "a", "components": [
    {"type": "NoSuchPart", "anything": [1, 2]},
    {"type": "SpriteRenderer", "order": 3}]}]})");
  SceneObject* a = e.find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->components().size(), 1u);
  ASSERT_NE(a->get<SpriteRenderer>(), nullptr);
  EXPECT_EQ(a->get<SpriteRenderer>()->order, 3);

  // Stays as it is if the load wrongly succeeds, and the check below then fails showing this text.
  std::string message = "(loaded)";
  try {
    e.loadSceneFromText(
        R"({"objects": [{"name": "b", "components": [{"type": "SpriteRenderer", "ordre": 3}]}]})",
        "bad");
  } catch (const ContentError& err) {
    message = err.what();
  }
  EXPECT_NE(message.find("object \"b\": field \"SpriteRenderer.ordre\": unknown field"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace kc::test
