// A celebration bursts from one point: on its first frame every particle is
// still there, so at full size they would stack into one blob over the
// girl's face. Each particle grows in from nothing instead.

#include "care_level_driver.h"

namespace kc::test {
namespace {

TEST(Celebration, TheFirstFrameOfEveryBurstShowsNoBlob) {
  for (const char* scene : {"level3", "level2"}) {
    SCOPED_TRACE(scene);
    Harness h;
    h.open(scene);
    h.frames(1);
    level3* lvl = level3::Instance();
    ASSERT_NE(lvl, nullptr);
    ASSERT_FALSE(lvl->explosion.empty());
    for (ParticleEffect* fx : lvl->explosion) {
      ASSERT_NE(fx, nullptr);
      SCOPED_TRACE(fx->object().name());
      fx->play();
      ASSERT_FALSE(fx->particles().empty());
      float largest = 0;
      for (const auto& p : fx->particles()) largest = std::max(largest, fx->sizeOf(p));
      EXPECT_LT(largest, 0.05f) << "drawn at full size where they all start";
      // A fifth of a second on they are spread out and at their size.
      h.seconds(0.2);
      float spread = 0;
      largest = 0;
      for (const auto& p : fx->particles()) {
        spread = std::max(spread, length(p.pos - fx->object().position()));
        largest = std::max(largest, fx->sizeOf(p));
      }
      EXPECT_GT(spread, 0.4f);
      EXPECT_GT(largest, 0.8f * fx->startSize);
      h.seconds(2);
    }
  }
}

}  // namespace
}  // namespace kc::test
