#pragma once
// Our own advertisements, for the desktop build: creatives from content/ads
// "arrive" on a loader thread after a latency, like a network's would; the
// banner is drawn across the screen's edge and the interstitial over the whole
// screen with a close button, taking every press until it is closed.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/app/log.h"

namespace kc {

class HouseAdPictures;
struct HouseAdState;

class HouseAdSdk : public AdSdk {
 public:
  // `folder` holds banner_*.svg and interstitial_*.svg (may be empty or
  // missing). A load takes `latencySeconds` on the loader thread; 0 loads at
  // once, on the caller's thread. The pictures come from `pictures` (null: a
  // store of the SDK's own); what the SDK has to say goes to `log`, which
  // must outlive it.
  HouseAdSdk(std::string folder, float latencySeconds, const Log& log,
             std::shared_ptr<HouseAdPictures> pictures = nullptr);
  ~HouseAdSdk() override;

  std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) override;

  // Presses on the interstitial (the close button closes it) or on a banner
  // are taken.
  bool handlePointerDown(Vec2 screen, Vec2 screenSize) override;
  bool handleBack() override;  // closes a shown interstitial
  void appendOverlay(const View& view, DrawList& list) override;
  // Every creative: banners in the strips of the banners asked for (a smart
  // banner at the top before any is), interstitials over the whole screen.
  void appendPreviews(const View& view, DrawList& list) override;

  bool bannerOnScreen() const;
  bool interstitialOnScreen() const override;
  void closeInterstitial();
  // The latest loads (up to 16) with the marks of their requests:
  // "banner.load <unit>: child-directed non-personalised G".
  std::vector<std::string> requests() const;

 private:
  std::shared_ptr<HouseAdState> state_;
};

}  // namespace kc
