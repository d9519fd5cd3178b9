// The sound bank plays one phrase at random, each as likely as the others.

#include "shell/sounds_managerr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/audio/sound_player.h"

namespace kc::test {
namespace {

// Builds a scene with one bank and its phrases as children. For two phrases the list holds
// "Bank/p0" and "Bank/p1", which must match the children's names p0 and p1.
std::string bankScene(int phrases) {
  std::string list, children;
  for (int i = 0; i < phrases; ++i) {
    // Commas go before each entry but the first, so zero phrases give two empty arrays and still
    // valid JSON.
    if (i) {
      list += ", ";
      children += ", ";
    }
    list += "\"Bank/p" + std::to_string(i) + "\"";
    children += R"({"name": "p)" + std::to_string(i) +
                R"(", "components": [{"type": "SoundPlayer", "clip": "phrase_yay.ogg"}]})";
  }
  return R"({"objects": [{"name": "Bank", "components": [{"type": "SoundsManagerr", "ExpressionSound": [)" +
         list + "]}], \"children\": [" + children + "]}]}";
}

// Needs a registered bank with at least as many sounds as phrases.
std::vector<int> playCounts(Harness& h, int phrases, int calls) {
  SoundsManagerr* bank = SoundsManagerr::instance.get();
  std::vector<int> counts(phrases, 0);
  for (int i = 0; i < calls; ++i) {
    // No frame runs between calls, so a phrase left playing would be counted again for the next
    // call.
    for (auto* p : bank->ExpressionSound) p->stop();
    bank->speakingSound();
    for (int k = 0; k < phrases; ++k)
      if (bank->ExpressionSound[k]->isPlaying()) ++counts[k];
  }
  (void)h;
  return counts;
}

TEST(SoundBank, RegistersWhenItStartsAndPicksEveryPhraseFairly) {
  for (int phrases : {1, 4}) {
    Harness h;
    h.openText(bankScene(phrases));
    h.frames(1);
    ASSERT_TRUE(SoundsManagerr::instance.get());
    const int calls = 4000;
    std::vector<int> counts = playCounts(h, phrases, calls);
    int total = 0;
    for (int k = 0; k < phrases; ++k) {
      total += counts[k];
      // With four phrases each is due 1000 plays, give or take 150. Chance alone spreads a fair
      // pick by about 27, so a false failure is very unlikely.
      EXPECT_NEAR(counts[k], calls / phrases, calls / phrases * 0.15) << "phrase " << k;
    }
    EXPECT_EQ(total, calls) << "exactly one phrase per call";
  }
}

TEST(SoundBank, WithoutPhrasesItReturnsQuietly) {
  Harness h;
  h.openText(bankScene(0));
  h.frames(1);
  ASSERT_TRUE(SoundsManagerr::instance.get());
  // Returning at all is the check: there is no entry to pick from.
  SoundsManagerr::instance->speakingSound();
}

TEST(SoundBank, AnEndedBankReadsAsNone) {
  {
    // The inner scope destroys the harness, and the bank with it, before the last check.
    Harness h;
    h.openText(bankScene(1));
    h.frames(1);
    ASSERT_TRUE(SoundsManagerr::instance.get());
  }
  EXPECT_EQ(SoundsManagerr::instance.get(), nullptr);
}

}  // namespace
}  // namespace kc::test
