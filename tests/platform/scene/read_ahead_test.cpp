// Scene files parsed once and kept, and scenes read ahead of their opening:
// what is kept must never stand in for a file that changed, and reading
// ahead must leave the scene being played as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/sprite_asset.h"
#include "platform/scene/parsed_content.h"
#include "platform/scene/recorder.h"
#include "platform/scene/scene_graph.h"
#include "scratch_content.h"

namespace kc::test {
namespace {

// Starts each test inside the small scene "here", with "next" written to disk but not opened.
// "next" brings in a sprite and a prefab, so reading it ahead involves more than the scene file
// alone.
class ReadAhead : public ScratchContent {
 protected:
  void SetUp() override {
    engine().registry().add<Recorder>("Recorder");
    Recorder::journal().clear();
    // copy_file() does not create missing folders, so this one has to exist first.
    std::filesystem::create_directories(std::filesystem::path(content_.path()) / "sprites");
    std::filesystem::copy_file(std::string(KIDCARE_SOURCE_DIR) + "/content/sprites/p_star.svg",
                               content_.path() + "/sprites/star.svg");
    put("prefabs/badge.json", R"({"object": {"name": "Badge", "children": [{"name": "Ribbon"}]}})");
    put("scenes/here.json", R"({"objects": [{"name": "Here",
        "components": [{"type": "Recorder", "label": "here"}]}]})");
    put("scenes/next.json", R"({"objects": [
        {"name": "Next", "components": [{"type": "Recorder", "label": "next"},
                                        {"type": "SpriteRenderer", "sprite": "star.svg"}]},
        {"name": "B", "prefab": "prefabs/badge.json"}]})");
    engine().loadSceneNow("here");
    // Opening "here" wrote its own hooks into the journal, and the tests need it empty to show
    // that reading ahead adds none.
    Recorder::journal().clear();
  }
};

TEST_F(ReadAhead, LeavesThePlayedSceneAsItWasAndCallsNoHook) {
  // Counted before the call, so the checks compare with whatever the engine already holds.
  const std::size_t objects = engine().scene().objectCount();
  const std::size_t components = engine().scene().componentCount();
  const std::size_t sprites = engine().scene().service<SpriteCatalog>().size();

  EXPECT_TRUE(engine().scene().readAhead("next"));
  EXPECT_EQ(engine().sceneName(), "here");
  EXPECT_EQ(engine().scene().objectCount(), objects);
  EXPECT_EQ(engine().scene().componentCount(), components);
  EXPECT_EQ(engine().findAny("Next"), nullptr);
  EXPECT_EQ(engine().findAny("Ribbon"), nullptr);
  EXPECT_TRUE(Recorder::journal().empty());
  // What opening it needs is at hand: its sprite is measured.
  EXPECT_EQ(engine().scene().service<SpriteCatalog>().size(), sprites + 1);

  // A frame passes between reading and opening, so the scene is opened from a later moment and not
  // straight after the read.
  engine().frame(0.016f);
  engine().loadSceneNow("next");
  EXPECT_NE(engine().find("Next"), nullptr);
  EXPECT_NE(engine().find("Ribbon"), nullptr);
  // Exactly one entry: the component is created by the opening, and not a second time on account
  // of the reading.
  EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "next:created"), 1);
}

TEST_F(ReadAhead, ASceneThatCannotBeBuiltIsLeftForItsOpeningToReport) {
  put("scenes/broken.json", R"({"objects": [{"name": "X", "prefab": "prefabs/none.json"}]})");
  const std::size_t objects = engine().scene().objectCount();
  // A scene whose prefab is missing, a scene without a file, and a name written as a path. The
  // last would lead to a real file, so it must fail for its form alone.
  for (const char* name : {"broken", "absent", "../scenes/here"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(engine().scene().readAhead(name));
    EXPECT_EQ(engine().scene().objectCount(), objects);
    EXPECT_EQ(engine().sceneName(), "here");
  }
  // The fault that reading ahead answered with false is thrown once the scene is really opened.
  EXPECT_THROW(engine().loadSceneNow("broken"), ContentError);
}

TEST_F(ReadAhead, AnEditedSceneOrPrefabIsReadAfresh) {
  // Reading and opening once puts the first versions to use, so the edits below come after content
  // that may have been kept.
  ASSERT_TRUE(engine().scene().readAhead("next"));
  engine().loadSceneNow("next");
  ASSERT_NE(engine().find("Ribbon"), nullptr);

  // Both files change: "Edited" can come only from the new scene and "Bow" only from the new
  // prefab, so an old copy of either would show.
  put("scenes/next.json", R"({"objects": [{"name": "Edited", "prefab": "prefabs/badge.json"}]})");
  put("prefabs/badge.json", R"({"object": {"name": "Badge", "children": [{"name": "Bow"}]}})");
  engine().loadSceneNow("next");
  EXPECT_NE(engine().find("Edited"), nullptr);
  EXPECT_NE(engine().find("Bow"), nullptr);
  EXPECT_EQ(engine().findAny("Next"), nullptr);
  EXPECT_EQ(engine().findAny("Ribbon"), nullptr);

  // The file is now cut short. The good version read before must not be used in its place.
  put("scenes/next.json", R"({"objects": [)");
  EXPECT_THROW(engine().loadSceneNow("next"), ContentError);
}

TEST(ParsedContentStore, KeepsWhatWasParsedWithinItsBudgetAndLetsTheOldestGo) {
  ParsedContent store;
  // Each text is a third of the budget plus 4 characters of brackets and quotes, so three of them
  // are already longer than the whole budget.
  const std::string big = "[\"" + std::string(ParsedContent::kKeptBytes / 3, 'x') + "\"]";
  auto first = store.get("a", big);
  EXPECT_EQ(store.get("a", big), first);  // kept
  store.get("b", big);
  store.get("c", big);
  store.get("d", big);
  EXPECT_LE(store.keptBytes(), ParsedContent::kKeptBytes);
  // "b", "c" and "d" were all asked for after "a", which makes "a" the first to go.
  EXPECT_NE(store.get("a", big), first);  // let go, parsed again
  EXPECT_THROW(store.get("e", "{"), ContentError);
}

}  // namespace
}  // namespace kc::test
