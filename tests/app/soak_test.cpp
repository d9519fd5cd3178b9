// A long session in one process: the whole game played through again and
// again on one engine. Nothing may pile up from round to round: not objects,
// not components, and (outside sanitizer builds, whose allocator keeps freed
// memory on purpose) not resident memory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "app/autoplay.h"
#include "harness.h"
#include "platform/app/log.h"

#if defined(__SANITIZE_ADDRESS__)
#define KIDCARE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIDCARE_ASAN 1
#endif
#endif

namespace kc::test {
namespace {

constexpr int kRounds = 100;
constexpr int kWarmUpRounds = 3;  // caches (sprites, sounds, text) fill during these
#ifndef KIDCARE_ASAN              // the sanitizer's own bookkeeping grows the resident size
constexpr long kMemoryBoundKb = 4 * 1024;
#endif

long residentKb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = 0;
  int n = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

struct Sample {
  std::size_t objects, components;
  long kb;
};

TEST(Soak, HundredGamesInOneProcessLeaveNothingBehind) {
  Harness h;
  LogCapture quiet(h->log());
  h.open("MainScene");
  h.seconds(2);
  const Sample before{h->objectCount(), h->componentCount(), residentKb()};
  AutoplayOptions o;
  o.quiet = true;
  std::vector<Sample> samples;
  for (int round = 0; round < kRounds; ++round) {
    AutoplayResult r = autoplay(h.engine(), o);
    ASSERT_TRUE(r.ok()) << "round " << round << ": " << r.failure;
    // The child changes her mind: No on the exit panel, back to the menu, and
    // a moment for everything to settle.
    h->cancelQuit();
    SceneObject* no = h.obj("ExitPanel/Panel/No");
    ASSERT_NE(no, nullptr);
    h.tap(no->position());
    h->openScene("MainScene");
    h.seconds(2);
    samples.push_back({h->objectCount(), h->componentCount(), residentKb()});
  }
  const Sample& first = samples.front();
  const Sample& warm = samples[kWarmUpRounds - 1];
  const Sample& last = samples.back();
  std::printf(
      "soak: %d rounds; objects %zu before, %zu after round 1, %zu after round %d; "
      "components %zu, %zu, %zu; resident %ld kB before, %ld kB after round 1, %ld kB after "
      "round %d, %ld kB after round %d\n",
      kRounds, before.objects, first.objects, last.objects, kRounds, before.components,
      first.components, last.components, before.kb, first.kb, warm.kb, kWarmUpRounds, last.kb,
      kRounds);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].objects, first.objects) << "after round " << i + 1;
    EXPECT_EQ(samples[i].components, first.components) << "after round " << i + 1;
  }
#ifndef KIDCARE_ASAN
  ASSERT_GT(warm.kb, 0);
  for (std::size_t i = kWarmUpRounds; i < samples.size(); ++i)
    EXPECT_LE(samples[i].kb, warm.kb + kMemoryBoundKb) << "after round " << i + 1;
#endif
}

}  // namespace
}  // namespace kc::test
