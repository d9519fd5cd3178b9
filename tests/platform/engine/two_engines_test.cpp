// Two engines in one process (the game and the preloader's survey) keep their
// own routine frames, their own creation order and their own log, and share
// the advertisements' pictures only when given one store.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "harness.h"
#include "platform/ads/advertising.h"
#include "platform/ads/house_ad_creatives.h"
#include "platform/app/log.h"
#include "platform/engine/scene_survey.h"
#include "platform/render/sprite_renderer.h"

namespace kc::test {
namespace {

// A routine whose frame holds `mark`: its address says where the frame lies.
class FrameProbe : public Component {
 public:
  std::uintptr_t at = 0;
  Routine probe() {
    int mark = 0;
    at = reinterpret_cast<std::uintptr_t>(&mark);
    co_await nextFrame();
    ++mark;
  }
};

std::uintptr_t runProbe(Harness& h) {
  auto* p = h->createObject("probe")->add<FrameProbe>();
  p->startRoutine(p->probe());
  h.frames(2);  // ends; its frame goes back where it came from
  return p->at;
}

TEST(TwoEngines, AFrameOneEngineFreedIsNotHandedToTheOther) {
  Harness game;
  Harness preloader;
  const std::uintptr_t first = runProbe(game);
  EXPECT_NE(runProbe(preloader), first);
#if !defined(__SANITIZE_ADDRESS__)   // frames are not kept for reuse there
  EXPECT_EQ(runProbe(game), first);  // kept for the game's own next routine
#endif
}

TEST(TwoEngines, EachCountsItsOwnCreationOrder) {
  Harness game;
  SpriteRenderer* a = game->createObject("a")->add<SpriteRenderer>();
  Harness preloader;
  SpriteRenderer* b = preloader->createObject("b")->add<SpriteRenderer>();
  SpriteRenderer* later = game->createObject("c")->add<SpriteRenderer>();
  EXPECT_EQ(b->creationSerial(), a->creationSerial());  // the other engine's count is its own
  EXPECT_EQ(later->creationSerial(), a->creationSerial() + 1);
}

TEST(TwoEngines, ALineLoggedInOneReachesOnlyItsOwnLog) {
  Harness game;
  Harness preloader;
  LogCapture gameLog(game->log());
  LogCapture preloaderLog(preloader->log());
  struct Case {
    Harness& engine;
    const char* scene;
    LogCapture& own;
    LogCapture& other;
  };
  const Case cases[] = {{game, "nowhere_game", gameLog, preloaderLog},
                        {preloader, "nowhere_preloader", preloaderLog, gameLog}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    c.engine->openScene(c.scene);  // outside a frame: at once, and the failure is logged
    EXPECT_TRUE(c.own.contains(c.scene)) << c.own.text();
    EXPECT_FALSE(c.other.contains(c.scene)) << c.other.text();
  }
}

// The pictures the advertisements of the last surveyed scene may show, by file.
std::map<std::string, SpriteRef> adPictures(SceneSurvey& survey) {
  DrawList list;
  std::string error;
  EXPECT_TRUE(survey.survey("MainScene", {1280, 720}, list, error)) << error;
  DrawList previews;
  survey.ads().appendPreviews(previews);
  std::map<std::string, SpriteRef> pictures;
  for (const DrawItem& it : previews.items)
    if (it.sprite) pictures[it.sprite->name] = it.sprite;
  return pictures;
}

TEST(TwoEngines, AdvertisementPicturesAreSharedOnlyThroughAStoreGivenToBoth) {
  for (bool given : {true, false}) {
    SCOPED_TRACE(given ? "one store given to both" : "none given");
    auto store = given ? std::make_shared<HouseAdPictures>() : nullptr;
    SceneSurvey one(contentDir(), {}, store);
    SceneSurvey other(contentDir(), {}, store);
    const auto a = adPictures(one);
    const auto b = adPictures(other);
    ASSERT_EQ(a.count("banner_0.svg"), 1u);
    ASSERT_EQ(b.count("banner_0.svg"), 1u);
    EXPECT_EQ(a.at("banner_0.svg") == b.at("banner_0.svg"), given);
  }
}

}  // namespace
}  // namespace kc::test
