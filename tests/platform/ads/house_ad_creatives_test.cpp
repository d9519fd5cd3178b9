#include "platform/ads/house_ad_creatives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/temp_folder.h"

namespace kc::test {
namespace {

// A creative is read from the ads folder itself: a link there could lead the
// reader anywhere on the machine, so links are passed over, wherever they point.
TEST(CreativeShelf, ListsOnlyPlainFilesOfItsKind) {
  TempFolder outside;
  std::string elsewhere = outside.write("secret.svg", "<svg width=\"4\" height=\"4\"/>");
  TempFolder ads;
  ads.write("interstitial_0.svg", "<svg width=\"4\" height=\"4\"/>");
  ads.write("interstitial_1.txt", "not a picture");
  ads.write("banner_0.png", "");
  ASSERT_EQ(symlink(elsewhere.c_str(), (ads.path() + "/interstitial_2.svg").c_str()), 0);
  ASSERT_EQ(symlink((ads.path() + "/interstitial_0.svg").c_str(),
                    (ads.path() + "/interstitial_3.svg").c_str()),
            0);
  EXPECT_EQ(CreativeShelf::list(ads.path(), "interstitial_"),
            (std::vector<std::string>{"interstitial_0.svg"}));
  EXPECT_EQ(CreativeShelf::list(ads.path(), "banner_"), (std::vector<std::string>{"banner_0.png"}));
}

}  // namespace
}  // namespace kc::test
