#include "platform/ads/advertising.h"

#include "platform/ads/ad_call.h"
#include "platform/ads/house_ad_creatives.h"
#include "platform/ads/house_ad_sdk.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/app/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/view.h"

namespace kc {
namespace {

enum Call { kPress, kBack, kCovers, kUpdate, kOverlay, kPreviews };
const char* const kCallNames[] = {"taking a press", "taking Back",         "telling what is up",
                                  "keeping time",   "drawing its adverts", "drawing its previews"};

}  // namespace

Advertising::Advertising(const View& view, AppServices& app, const Assets& assets, Log& log,
                         bool headless, std::shared_ptr<HouseAdPictures> pictures)
    : view_(view),
      app_(app),
      assets_(assets),
      log_(log),
      headless_(headless),
      pictures_(pictures ? std::move(pictures) : std::make_shared<HouseAdPictures>()),
      sdk_(makeDefault()) {}

Advertising::~Advertising() = default;

std::unique_ptr<AdSdk> Advertising::makeDefault() {
  // Headless runs must replay exactly, so their ads arrive at once rather
  // than whenever a thread gets round to it.
  float latency = headless_ ? 0.0f : app_.config().houseAdLatency;
  return std::make_unique<HouseAdSdk>(assets_.root() + "/ads", latency, log_, pictures_);
}

AdSdk& Advertising::setSdk(std::unique_ptr<AdSdk> sdk) {
  sdk_ = sdk ? std::move(sdk) : makeDefault();
  coveredFor_ = 0;
  shutOut_ = false;
  reported_ = 0;
  return *sdk_;
}

template <class Fn>
bool Advertising::guarded(int call, Fn&& fn) {
  auto failure = adCallFailure(kCallNames[call], fn);
  if (!failure) return true;
  // Some of these come every frame: one line each is enough.
  if (!(reported_ & (1u << call))) {
    reported_ |= 1u << call;
    log_.error(*failure);
  }
  return false;
}

bool Advertising::sdkCovers() {
  bool covers = true;
  guarded(kCovers, [&] { covers = sdk_->interstitialOnScreen(); });
  return covers;
}

bool Advertising::handlePointerDown(Vec2 screen) {
  if (shutOut_) return false;
  bool taken = false;
  guarded(kPress, [&] { taken = sdk_->handlePointerDown(screen, view_.screenSize()); });
  return taken;
}

bool Advertising::handleBack() {
  // With nothing up, Back is the game's, whatever the SDK would make of it.
  if (shutOut_ || !sdkCovers()) return false;
  bool closed = false;
  guarded(kBack, [&] { closed = sdk_->handleBack(); });
  if (coveredFor_ >= app_.config().interstitialForcedCloseAfter && sdkCovers()) {
    // Up too long and still there: the player gets the game back, and the
    // SDK stays out of the way until its interstitial is gone.
    shutOut_ = true;
    log_.warning(
        "ads: the interstitial did not close on Back; advertisements are off until it goes");
    return true;
  }
  return closed;
}

void Advertising::update(float realDelta) {
  guarded(kUpdate, [&] { sdk_->update(realDelta); });
  if (sdkCovers()) {
    coveredFor_ += realDelta;
  } else {
    coveredFor_ = 0;
    shutOut_ = false;
  }
}

bool Advertising::pointerDown(Vec2 screen) {
  if (coveredByDialog()) return false;
  if (!handlePointerDown(screen)) return false;
  app_.trace("press", "(advertisement)");
  return true;
}

void Advertising::draw(DrawList& list) {
  if (shutOut_ || coveredByDialog()) return;
  const std::size_t before = list.items.size();
  // Half a picture is worse than none.
  if (!guarded(kOverlay, [&] { sdk_->appendOverlay(view_, list); })) list.items.resize(before);
}

void Advertising::appendPreviews(DrawList& list) {
  const std::size_t before = list.items.size();
  if (!guarded(kPreviews, [&] { sdk_->appendPreviews(view_, list); })) list.items.resize(before);
}

}  // namespace kc
