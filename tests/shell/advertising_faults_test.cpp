// A broken advertising SDK costs the advertisement, never the game: calls that
// throw (whatever they throw), views that are not there, an interstitial that
// will not go away.

#include <string>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/render/draw_list.h"
#include "shell/admob_ads.h"
#include "shell/exit_panel.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

bool panelInView(ShellHarness& s) {
  return s.at("ExitPanel/Panel").localPosition() == ExitPanel::kInView;
}

// How many advertisements are drawn over the game (the scripted SDK draws a
// plain rect for each).
std::size_t adsDrawn(ShellHarness& s) {
  DrawList list;
  s.h.engine().ads().draw(list);
  return list.items.size();
}

TEST(AdmobAdsFaults, ABrokenCallCostsItsAdvertisementAndTheGameGoesOn) {
  struct Case {
    const char* call;
    AdFault how;
    bool logged;       // false: absorbed without a word
    bool bannerDrawn;  // at the end
  };
  const Case cases[] = {
      {"createBanner", AdFault::Throws, true, false},
      {"createBanner", AdFault::ThrowsOther, true, false},
      {"createBanner", AdFault::NoView, true, false},
      {"banner.load", AdFault::ThrowsOther, true, false},
      {"banner.show", AdFault::ThrowsOther, false, false},  // hidden by Remove, never back
      {"banner.hide", AdFault::ThrowsOther, true, true},
      {"createInterstitial", AdFault::Throws, true, true},
      {"createInterstitial", AdFault::ThrowsOther, true, true},
      {"createInterstitial", AdFault::NoView, true, true},
      {"interstitial.load", AdFault::ThrowsOther, true, true},
      {"interstitial.isLoaded", AdFault::ThrowsOther, true, true},
      {"interstitial.show", AdFault::ThrowsOther, true, true},
      {"handlePointerDown", AdFault::ThrowsOther, true, true},
      {"handleBack", AdFault::Throws, true, true},
      {"interstitialOnScreen", AdFault::ThrowsOther, true, true},
      {"update", AdFault::ThrowsOther, true, true},
      {"appendOverlay", AdFault::Throws, true, false},  // no half-drawn picture either
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + (c.how == AdFault::Throws        ? " throws"
                                        : c.how == AdFault::ThrowsOther ? " throws 42"
                                                                        : " gives no view"));
    ShellHarness s;
    s.ads->breakCall(c.call, c.how);
    LogCapture log(s.h->log());
    s.h.open("MainScene");
    s.h.frames(1);  // the service starts: banner, first interstitial
    AdmobAds::Instance()->ShowBannerAd();
    AdmobAds::Instance()->RemoveBannerAd();
    AdmobAds::Instance()->ShowBannerAd();
    s.h->openScene("level2");  // shows the interstitial and asks for the next
    s.h.frames(2);
    adsDrawn(s);  // a frame's drawing, with the interstitial up
    s.h.back();   // closes the interstitial, if there is one
    s.ads->closeInterstitial();

    // The game still answers: Back asks whether to leave, No puts the question away.
    s.h.back();
    EXPECT_TRUE(panelInView(s));
    s.tap("ExitPanel/Panel/No");
    EXPECT_FALSE(panelInView(s));
    EXPECT_EQ(s.h->sceneName(), "level2");
    EXPECT_EQ(adsDrawn(s), c.bannerDrawn ? 1u : 0u);

    if (!c.logged) {
      EXPECT_EQ(log.errors(), 0) << log.text();
    } else {
      EXPECT_GE(log.errors(), 1);
      if (c.how == AdFault::Throws) {
        EXPECT_TRUE(log.contains(std::string(c.call) + ": scripted")) << log.text();
      }
    }
  }
}

TEST(AdmobAdsFaults, BackClosesAnInterstitialThatOutstaysItsTimeWhateverTheSdkDoes) {
  struct Case {
    const char* name;
    bool stuck;
    std::size_t drawnAfter;  // the banner stays unless the SDK has to be shut out
  };
  for (const Case c : {Case{"closes on Back", false, 1}, Case{"never closes", true, 0}}) {
    SCOPED_TRACE(c.name);
    ShellHarness s;
    if (c.stuck) s.ads->neverClose();
    s.h.open("MainScene");
    s.h.frames(1);
    s.h->openScene("level2");
    s.h.frames(1);
    ASSERT_TRUE(s.ads->interstitialShowing());
    ASSERT_EQ(adsDrawn(s), 2u);  // banner and interstitial
    if (c.stuck) {
      s.h.back();  // before its time, Back is the SDK's to use (this one swallows it)
      EXPECT_FALSE(panelInView(s));
      EXPECT_EQ(adsDrawn(s), 2u);
    }

    s.h.seconds(s.h->app().config().interstitialForcedCloseAfter + 0.5);
    s.h.back();
    EXPECT_FALSE(panelInView(s)) << "that Back closed the advertisement";
    EXPECT_EQ(adsDrawn(s), c.drawnAfter);

    s.h.back();
    EXPECT_TRUE(panelInView(s));
    s.tap("ExitPanel/Panel/No");
    EXPECT_FALSE(panelInView(s)) << "presses reach the game again";
  }
}

}  // namespace
}  // namespace kc::test
