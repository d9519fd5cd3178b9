// Range mapping, random permutations and flag arrays.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>

#include "helpers_fixture.h"
#include "platform/app/app_services.h"
#include "sdl_log_lines.h"

namespace kc::helpers_test {
namespace {

using HelperNumbers = HelpersTest;

// Checks numeric and array helpers on plain vectors and floats, with the app supplying the
// randomness. The random tests never fix an order: they read app.draws() before and after a call
// to count what it used, then check properties that hold for whatever order came out. Where a
// helper returns a reference, the tests compare addresses or use the result directly. Arrays that
// are too short must receive what fits and cause one logged error, caught by a capture opened
// before the call.
TEST_F(HelperNumbers, SetRangeMapsWithoutClamping) {
  struct Case {
    float value, from0, from1;
    float to0, to1;  // NaN: the fraction form
    float expected;
  };
  const float kFraction = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {5, 0, 10, kFraction, kFraction, 0.5f},
      {15, 0, 10, kFraction, kFraction, 1.5f},
      {5, 10, 0, kFraction, kFraction, 0.5f},  // a reversed range works
      {-5, 0, 10, kFraction, kFraction, -0.5f},
      {5, 0, 10, 100, 200, 150},
      {15, 0, 10, 100, 200, 250},
      {2.5f, 0, 10, 1, -1, 0.5f},
  };
  for (const auto& c : cases) {
    // NaN equals nothing, itself included, so the marker has to be tested with isnan; an == test
    // would send the fraction rows to the longer overload. In the last row 2.5 is 0.25 of the way
    // through 0..10, and 1 + 0.25 * (-1 - 1) gives 0.5.
    float got = std::isnan(c.to0) ? EM::SetRange(nullptr, c.value, c.from0, c.from1)
                                  : EM::SetRange(nullptr, c.value, c.from0, c.from1, c.to0, c.to1);
    EXPECT_FLOAT_EQ(got, c.expected) << c.value << " in " << c.from0 << ".." << c.from1;
  }
  // A range of no width divides by zero: 5 gives 2/0, which is not finite, and 3 gives 0/0, which
  // is NaN. The caller gets that result back, not a substitute number.
  EXPECT_FALSE(std::isfinite(EM::SetRange(nullptr, 5, 3, 3)));
  EXPECT_TRUE(std::isnan(EM::SetRange(nullptr, 3, 3, 3)));
}

// Sorts a copy of the first n elements and compares it with 0..n-1, so a repeated or missing
// number fails. {2, 0, 1, 99, 99} passes for n = 3. n must not exceed v.size(); n = 0 compares two
// empty vectors and passes.
bool isPermutationOfFirst(const std::vector<int>& v, std::size_t n) {
  std::vector<int> front(v.begin(), v.begin() + static_cast<long>(n));
  std::sort(front.begin(), front.end());
  std::vector<int> want(n);
  std::iota(want.begin(), want.end(), 0);
  return front == want;
}

TEST_F(HelperNumbers, GenerateRandArrayFillsTheFrontWithAPermutationOneDrawPerElement) {
  struct Case {
    int maxN;
    std::size_t written;
  };
  // A maxN of 0 stands for the whole array, here 5 elements, while -1 writes nothing and draws
  // nothing.
  const Case cases[] = {{0, 5}, {3, 3}, {5, 5}, {1, 1}, {-1, 0}};
  AppServices& app = h->app();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxN);
    std::vector<int> ary(5, 99);
    long long before = app.draws();
    std::vector<int>& back = EM::GenerateRandArray(app, ary, c.maxN);
    EXPECT_EQ(&back, &ary);
    EXPECT_EQ(app.draws() - before, static_cast<long long>(c.written));
    EXPECT_TRUE(isPermutationOfFirst(ary, c.written));
    // 99 lies outside any permutation used here, so an element past the written part that was
    // touched would show.
    for (std::size_t i = c.written; i < ary.size(); ++i) EXPECT_EQ(ary[i], 99);
  }
}

TEST_F(HelperNumbers, GenerateRandArrayIntoAShortArrayWritesWhatFitsThenLogs) {
  std::vector<int> ary(2, 99);
  AppServices& app = h->app();
  long long before = app.draws();
  LogCapture log(h->log());
  EM::GenerateRandArray(app, ary, 4);
  // Four numbers are asked for and two fit: the failing third write ends the fill without costing
  // another draw.
  EXPECT_EQ(app.draws() - before, 2);
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("out of range"));
  for (int v : ary) EXPECT_TRUE(v >= 0 && v < 4);
  EXPECT_NE(ary[0], ary[1]);
}

TEST_F(HelperNumbers, GenerateRandArrayReachesEveryOrder) {
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 200; ++i) {
    std::vector<int> ary(3);
    // Three elements have 3! = 6 orders. If they are equally likely, the chance that 200 runs miss
    // one is about 6 * (5/6)^200, roughly 1e-15.
    seen.insert(EM::GenerateRandArray(h->app(), ary, 0));
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(HelperNumbers, ShuffleArrayKeepsTheElementsAndDrawsOncePerElement) {
  AppServices& app = h->app();
  std::vector<int> ary{7, 7, 9};
  long long before = app.draws();
  EM::ShuffleArray(app, ary);
  EXPECT_EQ(app.draws() - before, 3);
  // Sorting a copy compares the elements with their repeats; a set would not notice a lost 7.
  std::vector<int> sorted = ary;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{7, 7, 9}));

  std::vector<int> empty;
  // The counter runs on across calls, so it is read again here; the earlier value would include
  // the first shuffle's three draws.
  before = app.draws();
  EXPECT_TRUE(EM::ShuffleArray(app, empty).empty());
  EXPECT_EQ(app.draws(), before);

  std::set<std::vector<int>> seen;
  for (int i = 0; i < 200; ++i) {
    std::vector<int> abc{1, 2, 3};
    seen.insert(EM::ShuffleArray(app, abc));
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(HelperNumbers, BoolControlSetsEveryFlag) {
  std::vector<bool> flags{true, false, true};
  EM::BoolControl(flags, false);
  EXPECT_EQ(flags, (std::vector<bool>{false, false, false}));
  EM::BoolControl(flags, true);
  EXPECT_EQ(flags, (std::vector<bool>{true, true, true}));
}

TEST_F(HelperNumbers, CheckLevelsReadsOneFlagPerCharacter) {
  struct Case {
    const char* str;
    std::vector<bool> expected;
  };
  // Mixed values make an untouched tail visible: "10" sets the first two flags and leaves false,
  // true, false behind them.
  const std::vector<bool> start{false, true, false, true, false};
  // The accented letter is two bytes in UTF-8. Read byte by byte it would set two flags, and the 0
  // would land on the third instead of the second.
  const Case cases[] = {
      {"10", {true, false, false, true, false}},
      {"", start},
      {"0a 1", {false, true, true, true, false}},  // letters and blanks count as set
      {"00000", {false, false, false, false, false}},
      {"\xC3\xA9"
       "0",
       {true, false, false, true, false}},  // one accented letter, one flag
  };
  for (const auto& c : cases) {
    std::vector<bool> flags = start;
    std::vector<bool>& back = EM::CheckLevels(flags, c.str);
    EXPECT_EQ(&back, &flags);
    EXPECT_EQ(flags, c.expected) << '"' << c.str << '"';
  }
}

// Given no object, it has no engine to tell: the line goes to SDL's log.
TEST_F(HelperNumbers, CheckLevelsIntoTooFewFlagsWritesWhatFitsThenLogs) {
  std::vector<bool> flags{false, false};
  test::SdlLogLines log;
  EM::CheckLevels(flags, "111");
  EXPECT_EQ(flags, (std::vector<bool>{true, true}));
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("out of range"));
}

}  // namespace
}  // namespace kc::helpers_test
