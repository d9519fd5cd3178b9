// The ease curves: values at a few fractions, ends, bounds, names.

#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kc {
namespace {

using E = EaseType;

// One curve and its expected values. at[k] belongs to kFractions[k], so the two arrays must keep
// the same length and order. The values hold for a run from 0 to 1, and any other run scales them
// as start + (end - start) * at[k].
struct CurveRow {
  EaseType type;
  float at[6];  // the curve from 0 to 1 at the fractions below
};
// Changing a fraction means working out that column again for each row. At index 2, for instance,
// easeInQuad holds 0.25 * 0.25 = 0.0625.
constexpr float kFractions[6] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f};

// Worked out independently from the closed forms of the curves.
const CurveRow kCurves[] = {
    {E::easeInQuad, {0.0f, 0.010000f, 0.062500f, 0.250000f, 0.562500f, 1.000000f}},
    {E::easeOutQuad, {0.0f, 0.190000f, 0.437500f, 0.750000f, 0.937500f, 1.000000f}},
    {E::easeInOutQuad, {0.0f, 0.020000f, 0.125000f, 0.500000f, 0.875000f, 1.000000f}},
    {E::easeInCubic, {0.0f, 0.001000f, 0.015625f, 0.125000f, 0.421875f, 1.000000f}},
    {E::easeOutCubic, {0.0f, 0.271000f, 0.578125f, 0.875000f, 0.984375f, 1.000000f}},
    {E::easeInOutCubic, {0.0f, 0.004000f, 0.062500f, 0.500000f, 0.937500f, 1.000000f}},
    {E::easeInQuart, {0.0f, 0.000100f, 0.003906f, 0.062500f, 0.316406f, 1.000000f}},
    {E::easeOutQuart, {0.0f, 0.343900f, 0.683594f, 0.937500f, 0.996094f, 1.000000f}},
    {E::easeInOutQuart, {0.0f, 0.000800f, 0.031250f, 0.500000f, 0.968750f, 1.000000f}},
    {E::easeInQuint, {0.0f, 0.000010f, 0.000977f, 0.031250f, 0.237305f, 1.000000f}},
    {E::easeOutQuint, {0.0f, 0.409510f, 0.762695f, 0.968750f, 0.999023f, 1.000000f}},
    {E::easeInOutQuint, {0.0f, 0.000160f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {E::easeInSine, {0.0f, 0.012312f, 0.076120f, 0.292893f, 0.617317f, 1.000000f}},
    {E::easeOutSine, {0.0f, 0.156434f, 0.382683f, 0.707107f, 0.923880f, 1.000000f}},
    {E::easeInOutSine, {0.0f, 0.024472f, 0.146447f, 0.500000f, 0.853553f, 1.000000f}},
    {E::easeInExpo, {0.0f, 0.001953f, 0.005524f, 0.031250f, 0.176777f, 1.000000f}},
    {E::easeOutExpo, {0.0f, 0.500000f, 0.823223f, 0.968750f, 0.994476f, 1.000000f}},
    {E::easeInOutExpo, {0.0f, 0.001953f, 0.015625f, 0.500000f, 0.984375f, 1.000000f}},
    {E::easeInCirc, {0.0f, 0.005013f, 0.031754f, 0.133975f, 0.338562f, 1.000000f}},
    {E::easeOutCirc, {0.0f, 0.435890f, 0.661438f, 0.866025f, 0.968246f, 1.000000f}},
    {E::easeInOutCirc, {0.0f, 0.010102f, 0.066987f, 0.500000f, 0.933013f, 1.000000f}},
    {E::linear, {0.0f, 0.100000f, 0.250000f, 0.500000f, 0.750000f, 1.000000f}},
    {E::spring, {0.0f, 0.312877f, 0.663337f, 1.051016f, 0.986345f, 1.000000f}},
    {E::easeInBounce, {0.0f, 0.011875f, 0.027344f, 0.234375f, 0.527344f, 1.000000f}},
    {E::easeOutBounce, {0.0f, 0.075625f, 0.472656f, 0.765625f, 0.972656f, 1.000000f}},
    {E::easeInOutBounce, {0.0f, 0.030000f, 0.117188f, 0.500000f, 0.882812f, 1.000000f}},
    {E::easeInBack, {0.0f, -0.014314f, -0.064137f, -0.087698f, 0.182590f, 1.000000f}},
    {E::easeOutBack, {0.0f, 0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.000000f}},
    {E::easeInOutBack, {0.0f, -0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.000000f}},
    {E::easeInElastic, {0.0f, 0.001953f, -0.005524f, -0.015625f, 0.088388f, 1.000000f}},
    {E::easeOutElastic, {0.0f, 1.250000f, 0.911612f, 1.015625f, 1.005524f, 1.000000f}},
    {E::easeInOutElastic, {0.0f, 0.000339f, 0.011969f, 0.500000f, 0.988031f, 1.000000f}},
    {E::punch, {0.0f, 0.433013f, -0.153093f, -0.027063f, 0.0f, 0.0f}},
};

// Guards the table that the next two tests loop over. A curve listed twice fails inside the loop,
// and one left out leaves its flag false and fails at the end.
TEST(EaseCurves, TableCoversEveryCurveOnce) {
  bool seen[kEaseTypeCount] = {};
  for (const auto& row : kCurves) {
    // The enum value serves directly as an array index, so the curves must be numbered from 0 to
    // kEaseTypeCount - 1 without gaps.
    int i = static_cast<int>(row.type);
    EXPECT_FALSE(seen[i]) << easeName(row.type);
    seen[i] = true;
  }
  EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));
}

// Runs each curve once upwards from 0 to 1 and once downwards, which shows that a curve depends
// only on the fraction and scales with the signed change. easeInQuad at 0.5 gives 0.25, so the
// falling run stands at 10 - 8 * 0.25 = 8.
TEST(EaseCurves, MatchTheTableRisingAndFalling) {
  for (const auto& row : kCurves) {
    for (int k = 0; k < 6; ++k) {
      float p = kFractions[k];
      SCOPED_TRACE(std::string(easeName(row.type)) + " at p=" + std::to_string(p));
      // The table is rounded to six decimals, so an exact comparison would fail. The falling run
      // allows 8e-5 because its change of 8 magnifies the same 1e-5 error eight times.
      EXPECT_NEAR(ease(row.type, 0.0f, 1.0f, p), row.at[k], 1e-5f);
      // From 10 down to 2: the same shape scaled by the change.
      EXPECT_NEAR(ease(row.type, 10.0f, 2.0f, p), 10.0f - 8.0f * row.at[k], 8e-5f);
    }
  }
}

// Uses ends other than 0 and 1, so a curve that forgets to add its start or to scale by the change
// is caught.
TEST(EaseCurves, BeginAtTheStartAndEndAtTheEnd) {
  for (const auto& row : kCurves) {
    SCOPED_TRACE(easeName(row.type));
    // The start is compared exactly: at fraction 0 no curve may add even a rounding error.
    EXPECT_EQ(ease(row.type, 3.0f, 7.0f, 0.0f), 3.0f);
    // A punch is a shake around its start: it ends where it began.
    float expectedEnd = row.type == E::punch ? 3.0f : 7.0f;
    // The end gets a little slack. Floats near 7 lie about 4.8e-7 apart, so 1e-6 lets the result
    // be off by two steps at most.
    EXPECT_NEAR(ease(row.type, 3.0f, 7.0f, 1.0f), expectedEnd, 1e-6f);
  }
}

// Samples far more densely than the table does, so a curve that strays between two table fractions
// is noticed as well.
TEST(EaseCurves, AllButOvershootingCurvesStayWithinTheirEnds) {
  // Curves exempt from the bounds check. A new curve is held to the bounds until it is added here,
  // because the loop below walks the enum and not this list.
  const EaseType overshooting[] = {E::easeInElastic, E::easeOutElastic, E::easeInOutElastic,
                                   E::easeInBack,    E::easeOutBack,    E::easeInOutBack,
                                   E::spring,        E::punch};
  for (int i = 0; i < kEaseTypeCount; ++i) {
    auto type = static_cast<EaseType>(i);
    if (std::find(std::begin(overshooting), std::end(overshooting), type) != std::end(overshooting))
      continue;
    SCOPED_TRACE(easeName(type));
    // Both ends are included: 201 samples, 0.005 apart.
    for (int k = 0; k <= 200; ++k) {
      float p = k / 200.0f;
      float v = ease(type, -1.0f, 3.0f, p);
      // The slack only covers float rounding at the ends, where a curve touches its bound.
      EXPECT_GE(v, -1.0f - 1e-5f) << "p=" << p;
      EXPECT_LE(v, 3.0f + 1e-5f) << "p=" << p;
    }
  }
}

// The counterpart of the test above, at fractions where the table shows a clear excess: -0.064 for
// easeInBack, 1.088 for easeOutBack, 1.016 for easeOutElastic and 1.051 for spring.
TEST(EaseCurves, OvershootingCurvesDoLeaveTheirEnds) {
  EXPECT_LT(ease(E::easeInBack, 0, 1, 0.25f), 0.0f);
  EXPECT_GT(ease(E::easeOutBack, 0, 1, 0.5f), 1.0f);
  EXPECT_GT(ease(E::easeOutElastic, 0, 1, 0.5f), 1.0f);
  EXPECT_GT(ease(E::spring, 0, 1, 0.5f), 1.0f);
}

// Without clamping, linear from 2 to 4 would give 1 at fraction -0.5 and 5 at 1.5. With it, the
// results stay at the ends 2 and 4.
TEST(EaseCurves, LinearAndSpringClampTheFraction) {
  EXPECT_EQ(ease(E::linear, 2.0f, 4.0f, -0.5f), 2.0f);
  EXPECT_EQ(ease(E::linear, 2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_NEAR(ease(E::spring, 2.0f, 4.0f, 1.5f), 4.0f, 1e-6f);
  EXPECT_EQ(ease(E::spring, 2.0f, 4.0f, -1.0f), 2.0f);
}

TEST(EaseNames, AreTheEnumNamesAndReadBack) {
  EXPECT_STREQ(easeName(E::easeInQuad), "easeInQuad");
  EXPECT_STREQ(easeName(E::easeInCubic), "easeInCubic");
  EXPECT_STREQ(easeName(E::easeInOutElastic), "easeInOutElastic");
  EXPECT_STREQ(easeName(E::punch), "punch");
  // Every enum value must survive the trip to its name and back, so a curve added without a name
  // fails here.
  for (int i = 0; i < kEaseTypeCount; ++i) {
    auto type = static_cast<EaseType>(i);
    EaseType back = E::linear;
    // The lookup reports success by its return value and writes the curve into its second
    // argument. The assertion stops the test first, since back means nothing after a failed
    // lookup.
    ASSERT_TRUE(easeFromName(easeName(type), back)) << i;
    EXPECT_EQ(back, type);
  }
  // Starts as a value that none of the failing lookups could plausibly produce, so the last check
  // shows that a failure leaves the output alone. A null name counts as unknown, just like an
  // empty one.
  EaseType untouched = E::spring;
  EXPECT_FALSE(easeFromName("EaseInCubic", untouched));  // names are case-sensitive
  EXPECT_FALSE(easeFromName("", untouched));
  EXPECT_FALSE(easeFromName(nullptr, untouched));
  EXPECT_EQ(untouched, E::spring);
}

TEST(LoopNames, ReadBack) {
  // back begins as none, so for none itself it is the returned true that proves the name was
  // found.
  for (LoopType l : {LoopType::none, LoopType::loop, LoopType::pingPong}) {
    LoopType back = LoopType::none;
    ASSERT_TRUE(loopFromName(loopName(l), back));
    EXPECT_EQ(back, l);
  }
  EXPECT_STREQ(loopName(LoopType::pingPong), "pingPong");
  // The name tried here differs from the real one only in its capital P. It must be refused and
  // leave out as it was.
  LoopType out = LoopType::loop;
  EXPECT_FALSE(loopFromName("pingpong", out));
  EXPECT_EQ(out, LoopType::loop);
}

}  // namespace
}  // namespace kc
