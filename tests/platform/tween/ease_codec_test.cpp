// Scene files give ease curves and loop modes by number or by name.

#include "platform/tween/ease_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "platform/app/content_error.h"

namespace kc {
namespace {

// Gives the tests one field of each enum to load from scene text. The starting curve, linear, is
// none of the curves expected below, so a field that was never filled in shows up.
class CurveHolder : public Component {
 public:
  EaseType curve = EaseType::linear;
  LoopType mode = LoopType::none;
  static void describe(TypeBuilder<CurveHolder>& t) {
    t.field("curve", &CurveHolder::curve).field("mode", &CurveHolder::mode);
  }
};

class CurveFieldTest : public ::testing::Test {
 protected:
  // The type has to be registered before load() runs, because the scene text refers to it by this
  // name.
  CurveFieldTest() { h->registry().add<CurveHolder>("TweenTestCurveHolder"); }
  // Loads one object carrying a CurveHolder with the given field text.
  CurveHolder& load(const std::string& fields) {
    h.openText(
        R"({"objects": [{"name": "holder", "components": [{"type": "TweenTestCurveHolder", )" +
        fields + "}]}]}");
    // The reference points into the scene just opened, so fetch it again after each load rather
    // than keeping it.
    return *h.named("holder")->get<CurveHolder>();
  }
  test::Harness h;
};

TEST_F(CurveFieldTest, ReadsNumbersAndNames) {
  struct Case {
    const char* fields;
    EaseType curve;
    LoopType mode;
  };
  // Numbers and names must agree: 3 and "easeInCubic" give the same curve, as do 32 and "punch".
  // Each field is decoded by itself, so the two forms can be mixed in one object.
  const Case cases[] = {
      {R"("curve": 3, "mode": 2)", EaseType::easeInCubic, LoopType::pingPong},
      {R"("curve": "easeInCubic", "mode": "pingPong")", EaseType::easeInCubic, LoopType::pingPong},
      {R"("curve": 0, "mode": "loop")", EaseType::easeInQuad, LoopType::loop},
      {R"("curve": "punch", "mode": 0)", EaseType::punch, LoopType::none},
      {R"("curve": 32, "mode": "none")", EaseType::punch, LoopType::none},
      {R"("curve": "spring", "mode": 1)", EaseType::spring, LoopType::loop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    CurveHolder& holder = load(c.fields);
    EXPECT_EQ(holder.curve, c.curve);
    EXPECT_EQ(holder.mode, c.mode);
  }
}

TEST_F(CurveFieldTest, RefusesWhatNamesNoCurveOrMode) {
  // 33 and 3 lie one past the highest numbers accepted above, 32 for punch and 2 for pingPong.
  // Names are case-sensitive, and 1.0 is refused although its value is whole.
  const char* bad[] = {
      R"("curve": 33)",        R"("curve": -1)",   R"("curve": "easeincubic")", R"("curve": "")",
      R"("curve": 2.5)",       R"("curve": true)", R"("curve": [3])",           R"("mode": 3)",
      R"("mode": "PingPong")", R"("mode": 1.0)",   R"("mode": false)",          R"("mode": {})",
  };
  for (const char* fields : bad) {
    EXPECT_THROW(load(fields), ContentError) << fields;
  }
  try {
    load(R"("curve": "easeInCubik")");
    FAIL();
  } catch (const ContentError& e) {
    // The message has to quote the misspelt name, so that whoever edits the scene can find it.
    EXPECT_NE(std::string(e.what()).find("easeInCubik"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kc
