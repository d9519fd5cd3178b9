#include "platform/ads/advertising.h"

#include "platform/ads/house_ad_sdk.h"
#include "platform/app/app_services.h"
#include "platform/app/assets.h"
#include "platform/scene/engine.h"

namespace kc {

Advertising::Advertising(Engine& engine) : engine_(engine), sdk_(makeDefault()) {}

Advertising::~Advertising() = default;

std::unique_ptr<AdSdk> Advertising::makeDefault() {
  // Headless runs must replay exactly, so their ads arrive at once rather
  // than whenever a thread gets round to it.
  float latency = engine_.options().headless ? 0.0f : engine_.app().config().houseAdLatency;
  return std::make_unique<HouseAdSdk>(engine_.assets().root() + "/ads", latency);
}

AdSdk& Advertising::setSdk(std::unique_ptr<AdSdk> sdk) {
  sdk_ = sdk ? std::move(sdk) : makeDefault();
  return *sdk_;
}

bool Advertising::handleBack() { return sdk_->handleBack(); }

void Advertising::update(float realDelta) { sdk_->update(realDelta); }

}  // namespace kc
