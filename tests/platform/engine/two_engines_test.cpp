// Two engines in one process (the game and the preloader's survey) keep their
// own routine frames and their own creation order.

#include <gtest/gtest.h>

#include <cstdint>

#include "harness.h"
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

}  // namespace
}  // namespace kc::test
