// The adult check between the menu and every link out of the game: a grown-up
// passes it in a few taps, a child tapping at random never does, and whatever
// ends it without a pass leaves the menu as it was.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/input/input.h"
#include "platform/render/text_label.h"
#include "platform/ui/controls.h"
#include "shell/exit_panel.h"
#include "shell/main_controller.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

const char* const kRateLink = "https://play.google.com/store/apps/details?id=com.kidcare.game";

// The menu with its play button at rest, the trace lines written down.
struct Menu {
  Menu() {
    s.h->app().setTraceSink([this](const std::string& line) { traces.push_back(line); });
    s.h.open("MainScene");
    s.h.seconds(1.1);
  }
  ShellHarness s;
  std::vector<std::string> traces;

  AdultCheck& check() { return *AdultCheck::Instance(); }
  const std::vector<std::string>& links() { return s.h->app().openedLinks(); }
  void rate() { s.tap("Canvas/RateBtn"); }
  bool exitPanelInView() { return s.at("ExitPanel/Panel").localPosition() == ExitPanel::kInView; }
  int traced(const std::string& start) {
    return static_cast<int>(std::count_if(traces.begin(), traces.end(), [&](const std::string& l) {
      return l.rfind(start, 0) == 0;
    }));
  }
  // What a press on the menu can change: the scene, the music setting and
  // switch, where the play button is, the exit panel, the links.
  std::string state() {
    auto* img = s.at("Canvas/SoundBtn").get<Image>();
    Vec3 play = s.at("Canvas/PlayButton").position();
    return s.h->sceneName() + " bgsound=" + std::to_string(s.settingOr("bgsound", -1)) +
           " switch=" + (img && img->sprite ? img->sprite->name : "?") +
           " play=" + std::to_string(play.x) + "," + std::to_string(play.y) +
           " exitPanel=" + (exitPanelInView() ? "in view" : "away") +
           " links=" + std::to_string(links().size());
  }
};

TEST(AdultCheck, AGrownUpsAnswerOpensExactlyTheRateLinkAndAChildCannotReadTheQuestion) {
  Menu m;
  m.rate();
  ASSERT_TRUE(m.check().showing());
  EXPECT_TRUE(m.links().empty()) << "nothing leaves before the answer";
  const AdultQuestion& q = m.check().question();
  ASSERT_EQ(q.answer.size(), 3u);
  // Written out in words: digits would give a child who knows them a chance.
  EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
  EXPECT_EQ(m.traced("adult check " + q.text), 1);
  auto* line = m.s.at("AdultCheck/Panel/Line2").get<TextLabel>();
  EXPECT_EQ(line->text, q.lines[2]);

  std::string first = q.text;
  m.s.typeOnAdultCheck(q.answer);
  std::string spaced = {q.answer[0], ' ', q.answer[1], ' ', q.answer[2]};
  EXPECT_EQ(m.s.at("AdultCheck/Panel/Entry/Answer/Typed").get<TextLabel>()->text, spaced);
  EXPECT_TRUE(m.links().empty());
  m.s.tap(std::string(ShellHarness::kKeys) + "OK");
  EXPECT_EQ(m.links(), std::vector<std::string>{kRateLink});
  EXPECT_FALSE(m.check().showing());
  EXPECT_EQ(m.s.h->sceneName(), "MainScene");

  // A pass leaves no rest behind; each opening asks afresh.
  m.rate();
  ASSERT_TRUE(m.check().showing());
  EXPECT_NE(m.check().question().text, first);
}

struct Ending {
  const char* what;
  std::function<void(Menu&)> end;
};

// The wrong digit first, the right ones and one more, OK too soon, the cancel
// key, Back.
const Ending kEndings[] = {
    {"a wrong first digit",
     [](Menu& m) {
       char first = m.check().question().answer[0];
       m.s.typeOnAdultCheck(std::string(1, first == '9' ? '1' : static_cast<char>(first + 1)));
     }},
    {"a wrong last digit and OK",
     [](Menu& m) {
       std::string a = m.check().question().answer;
       a[2] = a[2] == '0' ? '5' : '0';
       m.s.typeOnAdultCheck(a);
       m.s.tap(std::string(ShellHarness::kKeys) + "OK");
     }},
    {"the answer and one digit more",
     [](Menu& m) { m.s.typeOnAdultCheck(m.check().question().answer + "1"); }},
    {"OK before the answer is complete",
     [](Menu& m) {
       m.s.typeOnAdultCheck(m.check().question().answer.substr(0, 2));
       m.s.tap(std::string(ShellHarness::kKeys) + "OK");
     }},
    {"the cancel key", [](Menu& m) { m.s.tap("AdultCheck/Panel/Cancel"); }},
    {"Back", [](Menu& m) { m.s.h.back(); }},
};

TEST(AdultCheck, AWrongAnswerOrACancelOpensNothingAndLeavesTheMenuAsItWas) {
  for (const Ending& c : kEndings) {
    SCOPED_TRACE(c.what);
    Menu m;
    std::string before = m.state();
    m.rate();
    ASSERT_TRUE(m.check().showing());
    c.end(m);
    EXPECT_FALSE(m.check().showing());
    EXPECT_EQ(m.traced("adult check closed"), 1);
    m.s.h.seconds(1.5);  // long enough for Play's scene change, had it been pressed
    EXPECT_EQ(m.state(), before);
    EXPECT_TRUE(m.links().empty());

    // The menu answers again at once.
    m.s.tap("Canvas/SoundBtn");
    EXPECT_EQ(m.s.settingOr("bgsound", -1), 1);
  }
}

TEST(AdultCheck, WhileItIsUpNothingBeneathItTakesAPress) {
  Menu m;
  std::string before = m.state();
  m.rate();
  ASSERT_TRUE(m.check().showing());
  int clicks = m.traced("click ");
  for (const char* beneath : {"Canvas/PlayButton", "Canvas/SoundBtn", "Canvas/RateBtn",
                              "Canvas/MoreBtn", "MenuGirl0", "Canvas/Title"})
    m.s.tap(beneath);
  m.s.h.seconds(1.5);
  EXPECT_EQ(m.traced("click "), clicks);
  EXPECT_EQ(m.traced("adult check Grown-ups"), 1) << "Rate beneath it asked nothing more";
  EXPECT_TRUE(m.check().showing());
  m.s.tap("AdultCheck/Panel/Cancel");
  EXPECT_EQ(m.state(), before);
}

TEST(AdultCheck, AfterAFailureTheNextCheckRestsLongerEachTimeAndAPassClearsIt) {
  Menu m;
  auto fail = [&] {
    m.rate();
    ASSERT_TRUE(m.check().showing());
    ASSERT_FALSE(m.check().question().answer.empty());
    m.s.h.back();
  };
  auto resting = [&] {
    m.rate();
    bool rests = m.check().showing() && m.check().question().answer.empty() &&
                 !m.s.at("AdultCheck/Panel/Entry").activeSelf();
    m.s.tap("AdultCheck/Panel/Cancel");  // closing the resting board costs nothing
    return rests;
  };
  fail();
  m.s.h.seconds(AdultCheck::kFirstRest - 1);
  EXPECT_TRUE(resting()) << "inside the first rest";
  EXPECT_EQ(m.s.at("AdultCheck/Panel/Line1").get<TextLabel>()->text, "please try again");
  m.s.h.seconds(1.1);
  fail();  // the second failure doubles the rest
  m.s.h.seconds(2 * AdultCheck::kFirstRest - 1);
  EXPECT_TRUE(resting());
  m.s.h.seconds(1.1);
  m.rate();
  m.s.answerAdultCheck();
  EXPECT_EQ(m.links(), std::vector<std::string>{kRateLink});
  fail();  // after a pass, back to the first rest
  m.s.h.seconds(AdultCheck::kFirstRest + 0.1);
  EXPECT_FALSE(resting());
  EXPECT_EQ(m.links().size(), 1u);
}

TEST(AdultCheck, SwitchedOffInTheConfigTheLinkOpensAtOnceAsBefore) {
  Menu m;
  m.s.h->app().config().adultCheck = false;
  m.rate();
  EXPECT_FALSE(m.check().showing());
  EXPECT_EQ(m.links(), std::vector<std::string>{kRateLink});
  EXPECT_EQ(m.traced("adult check"), 0);
}

// A child at the screen for a minute: taps anywhere, and more often on what
// looks pressable (the menu's buttons, the check's keys), now and then Back.
// The menu is brought back when Play has led away.
class ChildAtTheScreen : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChildAtTheScreen, AMinuteOfRandomTapsNeverPassesTheCheckNorOpensALink) {
  Menu m;
  LogCapture quiet(m.s.h->log());
  std::mt19937 rng(GetParam());
  auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  Engine& e = m.s.h.engine();
  Vec2 screen = e.screenSize();
  double end = e.time() + 60.0;
  while (e.time() < end) {
    if (roll(40) == 0) {
      m.s.h.back();
    } else {
      Vec2 at{uniform(0, screen.x), uniform(0, screen.y)};
      if (roll(3) > 0) {
        std::vector<Vec2> pressable;
        e.forEachObject([&](SceneObject& o) {
          if (auto* b = o.get<Button>(); b && b->isOn() && !o.destroyed())
            pressable.push_back(e.worldToScreen(o.position()));
        });
        if (!pressable.empty()) {
          Vec2 p = pressable[static_cast<std::size_t>(roll(static_cast<int>(pressable.size())))];
          at = {p.x + uniform(-30, 30), p.y + uniform(-30, 30)};
        }
      }
      m.s.h.pressScreen(at);
      m.s.h.releaseScreen(at);
    }
    m.s.h.frames(roll(20));
    if (e.quitRequested()) e.cancelQuit();
    if (e.sceneName() != "MainScene") m.s.h.open("MainScene");
  }
  EXPECT_EQ(m.traced("adult check passed"), 0);
  EXPECT_TRUE(m.links().empty());
  // The minute reached the check and its keys, or it would prove nothing.
  EXPECT_GE(m.traced("adult check Grown-ups"), 2);
  EXPECT_GE(m.traced("click AdultCheck/Panel/Entry/Keys/"), 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChildAtTheScreen, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace kc::test
