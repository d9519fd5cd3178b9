// The adult check between the menu and every link out of the game: a grown-up
// passes it in a few taps, a child tapping at random never does, and whatever
// ends it without a pass leaves the menu as it was.

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/advertising.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/audio/sound_player.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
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
  // houseAds: the game's own advertisements, whose banner takes presses
  // (the harness's scripted ones take none).
  explicit Menu(bool houseAds = false) {
    if (houseAds) s.h->ads().setSdk(nullptr);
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
  ASSERT_EQ(q.answer.size(), 4u);
  // Written out in words: digits would give a child who knows them a chance.
  EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
  EXPECT_EQ(m.traced("adult check " + q.text), 1);
  auto* line = m.s.at("AdultCheck/Panel/Line2").get<TextLabel>();
  EXPECT_EQ(line->text, q.lines[2]);

  std::string first = q.text;
  m.s.typeOnAdultCheck(q.answer);
  std::string spaced = {q.answer[0], ' ', q.answer[1], ' ', q.answer[2], ' ', q.answer[3]};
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

struct Wrong {
  const char* what;
  std::function<void(Menu&)> answer;
};

// The wrong digit first, a wrong last digit, the right ones and one more, OK
// too soon.
const Wrong kWrongAnswers[] = {
    {"a wrong first digit",
     [](Menu& m) {
       char first = m.check().question().answer[0];
       m.s.typeOnAdultCheck(std::string(1, first == '9' ? '1' : static_cast<char>(first + 1)));
     }},
    {"a wrong last digit",
     [](Menu& m) {
       std::string a = m.check().question().answer;
       a[3] = a[3] == '0' ? '5' : '0';
       m.s.typeOnAdultCheck(a);
     }},
    {"the answer and one digit more",
     [](Menu& m) { m.s.typeOnAdultCheck(m.check().question().answer + "1"); }},
    {"OK before the answer is complete",
     [](Menu& m) {
       m.s.typeOnAdultCheck(m.check().question().answer.substr(0, 3));
       m.s.tap(std::string(ShellHarness::kKeys) + "OK");
     }},
};

TEST(AdultCheck, AWrongAnswerSaysSoClearsAndAsksANewQuestionAndOpensNothing) {
  for (const Wrong& c : kWrongAnswers) {
    SCOPED_TRACE(c.what);
    Menu m;
    std::string before = m.state();
    m.rate();
    ASSERT_TRUE(m.check().showing());
    c.answer(m);
    EXPECT_TRUE(m.check().showing()) << "the check stays up";
    EXPECT_EQ(m.traced("adult check not quite"), 1);
    EXPECT_EQ(m.s.at("AdultCheck/Panel/Title").get<TextLabel>()->text, "Not quite!");
    EXPECT_EQ(m.s.at("AdultCheck/Panel/Entry/Answer/Typed").get<TextLabel>()->text, "_ _ _ _");
    EXPECT_EQ(m.traced("adult check Grown-ups"), 2) << "a new question";
    EXPECT_TRUE(m.s.at("AdultCheck/NotQuite").get<SoundPlayer>()->isPlaying());
    EXPECT_TRUE(m.links().empty());

    // A slip costs only a new question.
    m.s.answerAdultCheck();
    EXPECT_EQ(m.links(), std::vector<std::string>{kRateLink});
    EXPECT_FALSE(m.check().showing());
    m.s.h.seconds(1.5);  // long enough for Play's scene change, had it been pressed
    EXPECT_EQ(m.state(), std::string(before).replace(before.find("links=0"), 7, "links=1"));
  }
}

TEST(AdultCheck, CancelAndBackEndItWithoutCountingAgainstAnyone) {
  const std::pair<const char*, std::function<void(Menu&)>> ways[] = {
      {"the cancel key", [](Menu& m) { m.s.tap("AdultCheck/Panel/Cancel"); }},
      {"Back", [](Menu& m) { m.s.h.back(); }},
  };
  for (const auto& [what, end] : ways) {
    SCOPED_TRACE(what);
    Menu m;
    std::string before = m.state();
    for (int opening = 0; opening < 5; ++opening) {
      m.rate();
      ASSERT_TRUE(m.check().showing());
      EXPECT_FALSE(m.check().question().answer.empty()) << "asks at once: no rest";
      end(m);
      EXPECT_FALSE(m.check().showing());
    }
    EXPECT_EQ(m.traced("adult check closed"), 5);
    EXPECT_EQ(m.traced("adult check resting"), 0);
    m.s.h.seconds(1.5);
    EXPECT_EQ(m.state(), before);
    // The menu answers again at once.
    m.s.tap("Canvas/SoundBtn");
    EXPECT_EQ(m.s.settingOr("bgsound", -1), 1);
  }
}

TEST(AdultCheck, WhileItIsUpNothingBeneathItTakesAPress) {
  Menu m(true);
  std::string before = m.state();
  // The banner, at the top of the screen, takes a press before the check...
  Vec2 screen = m.s.h.engine().screenSize();
  Vec2 banner{screen.x / 2, screen.y - 8};
  auto pressBanner = [&] {
    m.s.h.pressScreen(banner);
    m.s.h.releaseScreen(banner);
    m.s.h.frames(2);
    return m.traced("press (advertisement)");
  };
  ASSERT_EQ(pressBanner(), 1) << "no banner where it is looked for";
  auto adItems = [&] {
    DrawList list;
    m.s.h.engine().ads().draw(list);
    return list.items.size();
  };
  EXPECT_GT(adItems(), 0u);
  m.rate();
  // ... and neither shows nor takes one while the check is up.
  EXPECT_EQ(pressBanner(), 1) << "the banner beneath the check took a press";
  EXPECT_EQ(adItems(), 0u) << "the banner is drawn above the check";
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
  EXPECT_EQ(pressBanner(), 2) << "the banner takes presses again";
  EXPECT_GT(adItems(), 0u);
}

TEST(AdultCheck, ThreeWrongAnswersInARowRestWithACountdownThenItAsksAgainByItself) {
  Menu m;
  auto line = [&](const char* name) {
    return m.s.at(std::string("AdultCheck/Panel/") + name).get<TextLabel>()->text;
  };
  auto wrongThrice = [&] {
    for (int i = 0; i < AdultCheck::kAnswersBeforeRest; ++i) {
      ASSERT_FALSE(m.check().question().answer.empty());
      char first = m.check().question().answer[0];
      m.s.typeOnAdultCheck(std::string(1, first == '9' ? '1' : static_cast<char>(first + 1)));
    }
  };
  auto resting = [&] {
    return m.check().showing() && m.check().question().answer.empty() &&
           !m.s.at("AdultCheck/Panel/Entry").activeSelf();
  };
  m.rate();
  wrongThrice();
  EXPECT_TRUE(resting());
  EXPECT_EQ(line("Line1"), "please try again");
  EXPECT_EQ(line("Line2"), "in 10 seconds.");
  m.s.h.seconds(4);
  EXPECT_EQ(line("Line2"), "in 6 seconds.") << "counts down";
  m.s.tap("AdultCheck/Panel/Cancel");  // away and back: the rest goes on
  m.rate();
  EXPECT_TRUE(resting());
  EXPECT_EQ(line("Line2"), "in 6 seconds.");
  m.s.h.seconds(6.1);
  EXPECT_FALSE(resting()) << "the board asks again by itself";
  EXPECT_TRUE(m.s.at("AdultCheck/Panel/Entry").activeSelf());
  EXPECT_EQ(line("Title"), "Grown-ups:");

  wrongThrice();  // three more: the rest doubles
  EXPECT_EQ(line("Line2"), "in 20 seconds.");
  m.s.h.seconds(20.1);
  ASSERT_FALSE(resting());
  m.s.answerAdultCheck();
  EXPECT_EQ(m.links(), std::vector<std::string>{kRateLink});

  m.rate();  // a pass clears it: back to the first rest
  wrongThrice();
  EXPECT_EQ(line("Line2"), "in 10 seconds.");
  m.s.tap("AdultCheck/Panel/Cancel");

  // Two wrong answers and a right one: no rest to follow.
  m.s.h.seconds(10.1);
  m.rate();
  for (int i = 0; i < 2; ++i) {
    char first = m.check().question().answer[0];
    m.s.typeOnAdultCheck(std::string(1, first == '9' ? '1' : '9'));
  }
  m.s.answerAdultCheck();
  m.rate();
  m.s.typeOnAdultCheck(std::string(1, m.check().question().answer[0] == '9' ? '1' : '9'));
  EXPECT_FALSE(resting());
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
