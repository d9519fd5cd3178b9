#pragma once
// Owns the active advertising SDK and passes it the engine's pointer presses,
// Back key, time and drawing. The default is the house-ads SDK, loading its
// creatives after the configured latency in the window and at once headless
// (so headless runs stay reproducible).
//
// The SDK is not trusted with the game: whatever it throws is caught here
// (each kind of failure logged once, as some calls come every frame), and an
// interstitial that has been up longer than the configured time closes on
// Back even if the SDK will not let it go: the SDK is then shut out (not
// drawn, given no presses and no Back) until it says nothing covers the game.

#include <memory>
#include <utility>

#include "platform/ads/ad_sdk.h"
#include "platform/math/vec.h"
#include "platform/render/layer.h"

namespace kc {
class AppServices;
class Assets;
class HouseAdPictures;
class Log;
class View;

// The top layer: advertisements cover everything, and a press on one is theirs.
class Advertising : public Layer {
 public:
  // Advertisements are placed through `view`; the house ads' creatives come
  // from `assets` and, headless, arrive at once. `pictures` is where their
  // pictures are kept (null: a store of its own).
  Advertising(const View& view, AppServices& app, const Assets& assets, Log& log, bool headless,
              std::shared_ptr<HouseAdPictures> pictures);
  ~Advertising() override;
  Advertising(const Advertising&) = delete;
  Advertising& operator=(const Advertising&) = delete;

  AdSdk& sdk() { return *sdk_; }
  // Replaces the SDK (nullptr: back to the default). Views made by the old
  // one go quiet.
  AdSdk& setSdk(std::unique_ptr<AdSdk> sdk);
  template <class T, class... Args>
  T& useSdk(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& raw = *owned;
    setSdk(std::move(owned));
    return raw;
  }

  // True when an advertisement on screen took the press (the game must not see it).
  bool handlePointerDown(Vec2 screen);
  // True when Back closed an advertisement. Back reaches the SDK only while
  // it says an interstitial is up.
  bool handleBack();
  void update(float realDelta);
  // The layer: screen-space advertisements over everything else in the frame
  // (placed through the main camera; nothing without one), and presses on them.
  void draw(DrawList& list) override;
  bool pointerDown(Vec2 screen) override;
  // A dialog of the game's own that must not be got past (the grown-up
  // check) covers the advertisements while it is up: they are not drawn and
  // take no press. An interstitial already up is not covered.
  void setCoveredByDialog(bool covered) { coveredByDialog_ = covered; }
  bool coveredByDialog() { return coveredByDialog_ && !sdkCovers(); }
  // Every picture the advertisements may show (the window rasterises them ahead).
  void appendPreviews(DrawList& list);
  // Where the house ads' pictures are kept.
  const std::shared_ptr<HouseAdPictures>& pictures() const { return pictures_; }

 private:
  std::unique_ptr<AdSdk> makeDefault();
  // Runs one call into the SDK; false when it failed (logged the first time).
  template <class Call>
  bool guarded(int call, Call&& fn);
  // Whether an interstitial is up; a failing SDK is taken to cover the game,
  // so that Back can still end it.
  bool sdkCovers();

  bool coveredByDialog_ = false;
  const View& view_;
  AppServices& app_;
  const Assets& assets_;
  Log& log_;
  bool headless_;
  std::shared_ptr<HouseAdPictures> pictures_;
  std::unique_ptr<AdSdk> sdk_;
  float coveredFor_ = 0;  // real seconds the current interstitial has been up
  bool shutOut_ = false;
  unsigned reported_ = 0;  // one bit per kind of call whose failure is in the log
};
}  // namespace kc
