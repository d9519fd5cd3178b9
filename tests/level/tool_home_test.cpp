// A tool's home is its resting place, where it settles when it comes in: taken
// while it is still on its way, it goes back there once let go, and stays so.

#include <ostream>
#include <string>

#include "care_level_driver.h"

namespace kc::test {
namespace {

// The lowest point at which a tool's origin is on screen (the view is 10.8 high).
constexpr float kOnScreen = -5.0f;

struct HomeCase {
  const char* name;
  int tool;
  int nailsFirst;  // the plucker comes back to its place after every nail
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class ToolHome : public ::testing::TestWithParam<HomeCase> {};

TEST_P(ToolHome, TakenAsSoonAsItCanBeItGoesBackToItsRestingPlace) {
  const HomeCase c = GetParam();
  CareLevelDriver d;
  level3& lvl = d.lvl();
  SceneObject* tool = d.tool(c.tool);
  lvl.toolCount = c.tool;
  SceneObject* btn = d.button(c.tool);
  ASSERT_TRUE(d.until([&] { return boxOn(btn); }));
  d.h.tap(btn->position());

  for (int i = 0; i < c.nailsFirst; ++i) {
    SceneObject* nail = lvl.nails[i];
    ASSERT_TRUE(d.until([&] { return d.ready(kPlucker); }));
    d.grab(tool);
    d.bring(tool, tool->child(0), nail->position());
    ASSERT_TRUE(d.until([&] { return nail->parent() == tool; }, 1.0));
    d.bring(tool, tool->child(0), lvl.plate->position());
    ASSERT_TRUE(d.until([&] { return nail->parent() == lvl.plate; }, 1.0));
    d.letGo();
    ASSERT_TRUE(d.until([&] { return !armed(tool); }, 1.0));
  }

  // The first frame on which a finger can take it: armed and on screen.
  ASSERT_TRUE(d.until([&] { return armed(tool) && tool->position().y > kOnScreen; }, 3.0));
  d.grab(tool);
  d.h.seconds(0.5);
  d.letGo();
  ASSERT_TRUE(d.until([&] { return d.atHome(tool); }, 2.0));
  expectNear(tool->localPosition(), toolPlace(c.tool));

  // Taken again from there, it keeps that home.
  d.grab(tool);
  d.h.moveTo(tool->position() + Vec3{-0.5f, 1.0f, 0});
  d.letGo();
  ASSERT_TRUE(d.until([&] { return d.atHome(tool); }, 2.0));
  expectNear(tool->localPosition(), toolPlace(c.tool));
}

INSTANTIATE_TEST_SUITE_P(
    EachTool, ToolHome,
    ::testing::Values(HomeCase{"plucker", kPlucker, 0}, HomeCase{"pluckerAfterANail", kPlucker, 1},
                      HomeCase{"spray", kSpray, 0}, HomeCase{"sponge", kSponge, 0},
                      HomeCase{"earCleaner", kEarCleaner, 0},
                      HomeCase{"thermometer", kThermometer, 0}),
    [](const ::testing::TestParamInfo<HomeCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kc::test
