#pragma once
// The advertising SDK as the game sees it. The game's advertising service uses
// only the first part (banner views, interstitials, requests); the engine
// uses the second (pointer, Back, time, drawing). Implementations: the
// house-ads SDK (desktop) and the scripted SDK (tests); a phone build would
// wrap the ad network's own SDK behind the same surface.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/math/vec.h"

namespace kc {

class View;
struct DrawList;

// What to ask the network for: what advertising for children needs. The
// defaults are the strictest, so a request made anywhere is safe for a child.
struct AdRequest {
  bool childDirected = true;           // treated as directed at children
  bool nonPersonalised = true;         // nothing chosen from what is known of the player
  std::string maxContentRating = "G";  // the most any advertisement may show: "G" (all ages)
  // What the marks say, for logs and tests: "child-directed non-personalised G".
  std::string marks() const {
    return std::string(childDirected ? "child-directed" : "not-child-directed") +
           (nonPersonalised ? " non-personalised " : " personalised ") + maxContentRating;
  }
};

enum class AdPosition { Top, Bottom };

struct AdSize {
  int width = 0, height = 0;  // pixels; 0 and 0: a smart banner
  // The full width of the screen, with a height chosen for the screen's size.
  static AdSize smartBanner() { return {}; }
  bool isSmart() const { return width <= 0 || height <= 0; }
};

// An SDK operation that failed (the scripted SDK raises it on request).
class AdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // A loaded banner is on screen unless hidden.
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Covers the screen until the player closes it. Showing uses up the
  // loaded ad: load again for the next one. Not loaded: nothing happens.
  virtual void show() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // The game's side. The views stay safe to use after the SDK is gone (they
  // then do nothing).
  virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;

  // The engine's side. A press the ads take never reaches the game.
  virtual bool handlePointerDown(Vec2 /*screen*/, Vec2 /*screenSize*/) { return false; }
  virtual bool handleBack() { return false; }
  // True while a full-screen advertisement is up. Back reaches the SDK only
  // then; once one has stayed up too long, Back puts the game first whatever
  // the SDK does with it.
  virtual bool interstitialOnScreen() const = 0;
  virtual void update(float /*realDelta*/) {}
  virtual void appendOverlay(const View& /*view*/, DrawList& /*list*/) {}
  // Every picture the SDK may show, where it would show it, so that the
  // window can rasterise them ahead (an interstitial is full-screen).
  virtual void appendPreviews(const View& /*view*/, DrawList& /*list*/) {}
};

}  // namespace kc
