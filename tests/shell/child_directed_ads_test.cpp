// Every advertisement the game asks for is asked for as children's
// advertising: treated as child-directed, not personalised, rated for all
// ages, as config.json says (those are its defaults).

#include <string>
#include <vector>

#include "platform/ads/house_ad_sdk.h"
#include "platform/app/app_services.h"
#include "shell/admob_ads.h"
#include "shell_fixture.h"

namespace kc::test {
namespace {

// The menu brings the service (a banner and the first interstitial), then the
// dress-up level shows an interstitial and asks for the next, twice.
std::vector<std::string> requestsOfARun(ShellHarness& s) {
  s.h.open("MainScene");
  s.h.frames(2);
  for (int entry = 0; entry < 2; ++entry) {
    s.h.open("level2");
    s.h.frames(2);
    s.ads->closeInterstitial();
    s.h.open("MainScene");
    s.h.frames(2);
  }
  return s.ads->requests();
}

std::vector<std::string> expectedRequests(const std::string& marks) {
  return {"banner.load house-banner-top: " + marks,
          "interstitial.load house-interstitial: " + marks,
          "interstitial.load house-interstitial: " + marks,
          "interstitial.load house-interstitial: " + marks};
}

TEST(ChildDirectedAds, EveryRequestAtStartAndAfterEachShowCarriesTheMarks) {
  struct Case {
    const char* what;
    void (*configure)(GameConfig&);
    const char* marks;
  };
  const Case cases[] = {
      {"as config.json leaves them", [](GameConfig&) {}, "child-directed non-personalised G"},
      {"as config.json sets them",
       [](GameConfig& c) {
         c.childDirectedAds = false;
         c.nonPersonalisedAds = false;
         c.maxAdContentRating = "PG";
       },
       "not-child-directed personalised PG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellHarness s;
    c.configure(s.h->app().config());
    std::vector<std::string> requests = requestsOfARun(s);
    EXPECT_EQ(s.ads->count("interstitial.show house-interstitial"), 2) << "both were shown";
    EXPECT_EQ(requests, expectedRequests(c.marks));
  }
}

TEST(ChildDirectedAds, TheHouseAdsRecordTheMarksOfWhatTheyAreAskedFor) {
  Harness h;  // headless engines get house ads that load at once
  h.open("MainScene");
  h.frames(2);
  AdmobAds::Instance()->showInterStetialAds();
  auto* house = dynamic_cast<HouseAdSdk*>(&h->ads().sdk());
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->requests(),
            (std::vector<std::string>{
                "banner.load house-banner-top: child-directed non-personalised G",
                "interstitial.load house-interstitial: child-directed non-personalised G",
                "interstitial.load house-interstitial: child-directed non-personalised G"}));
}

}  // namespace
}  // namespace kc::test
