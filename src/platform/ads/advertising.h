#pragma once
// Owns the active advertising SDK and passes it the engine's pointer presses,
// Back key, time and drawing. The default is the house-ads SDK, loading its
// creatives after the configured latency in the window and at once headless
// (so headless runs stay reproducible).

#include <memory>
#include <utility>

#include "platform/ads/ad_sdk.h"
#include "platform/math/vec.h"

namespace kc {
class Engine;

class Advertising {
 public:
  explicit Advertising(Engine& engine);
  ~Advertising();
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
  // True when Back closed an advertisement.
  bool handleBack();
  void update(float realDelta);
  // Screen-space advertisements over everything else in the frame.
  void appendOverlay(DrawList& list);
  // Every picture the advertisements may show (the window rasterises them ahead).
  void appendPreviews(DrawList& list);

 private:
  std::unique_ptr<AdSdk> makeDefault();

  Engine& engine_;
  std::unique_ptr<AdSdk> sdk_;
};
}  // namespace kc
