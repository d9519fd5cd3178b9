/*
 * Carries out the ad calls on one state shared by the SDK and the views it hands out. A load picks
 * a creative from the shelf, at once or on the worker, and delivers it to the slot; the loaded
 * flag then lets a banner be drawn or an interstitial be shown. Views hold the state weakly, so
 * one that outlives the SDK loads nothing. The state holds banner slots weakly too: a banner
 * leaves the screen once its view and its pending loads have let go of the slot.
 */
#include "platform/ads/house_ad_sdk.h"

#include "platform/ads/house_ad_layout.h"
#include "platform/ads/house_ad_state.h"

namespace kc {

void HouseAdState::load(const std::shared_ptr<HouseAdSlot>& slot, const AdRequest& request) {
  requests.push_back(std::string(slot->banner ? "banner.load " : "interstitial.load ") +
                     slot->unitId + ": " + request.marks());
  // One line is added per load, so dropping one is enough: the 17th load pushes out the first.
  if (requests.size() > kKeptRequests) requests.pop_front();
  // The turn is taken now, on the game thread, so the order of creatives does
  // not depend on the loader's timing.
  int turn = slot->banner ? bannerTurn++ : interstitialTurn++;
  const char* prefix = slot->banner ? "banner_" : "interstitial_";
  if (latency <= 0) {
    slot->deliver(shelf.pick(prefix, turn));
    return;
  }
  // The job gets a bare pointer to the shelf, so it does not keep the state alive; this relies on
  // the worker being destroyed before the shelf. The slot is shared with the job, so delivery
  // still has a target when the view is gone.
  CreativeShelf* from = &shelf;
  worker.post(latency, [from, slot, prefix, turn] { slot->deliver(from->pick(prefix, turn)); });
}

namespace {

class HouseBanner : public BannerView {
 public:
  HouseBanner(std::weak_ptr<HouseAdState> sdk, std::shared_ptr<HouseAdSlot> slot)
      : sdk_(std::move(sdk)), slot_(std::move(slot)) {}
  void load(const AdRequest& request) override {
    if (auto sdk = sdk_.lock()) sdk->load(slot_, request);
  }
  void show() override { slot_->hidden = false; }
  void hide() override { slot_->hidden = true; }

 private:
  std::weak_ptr<HouseAdState> sdk_;
  std::shared_ptr<HouseAdSlot> slot_;
};

class HouseInterstitial : public Interstitial {
 public:
  HouseInterstitial(std::weak_ptr<HouseAdState> sdk, std::shared_ptr<HouseAdSlot> slot)
      : sdk_(std::move(sdk)), slot_(std::move(slot)) {}
  void load(const AdRequest& request) override {
    if (auto sdk = sdk_.lock()) sdk->load(slot_, request);
  }
  bool isLoaded() const override { return slot_->loaded.load(std::memory_order_acquire); }
  void show() override {
    auto sdk = sdk_.lock();
    if (!sdk) return;
    if (!isLoaded()) {
      sdk->log.info("ads: interstitial " + slot_->unitId + " is not loaded yet; nothing shown");
      return;
    }
    if (sdk->showing) return;  // one at a time
    // A strong reference: the interstitial stays up even if its view is destroyed meanwhile.
    sdk->showing = slot_;
    // Kept apart from the slot, so a new load into the same slot does not change the picture on
    // screen.
    sdk->showingCreative = slot_->creative();
    slot_->loaded.store(false, std::memory_order_release);  // used up
  }

 private:
  std::weak_ptr<HouseAdState> sdk_;
  std::shared_ptr<HouseAdSlot> slot_;
};

}  // namespace

HouseAdSdk::HouseAdSdk(std::string folder, float latencySeconds, const Log& log,
                       std::shared_ptr<HouseAdPictures> pictures)
    : state_(std::make_shared<HouseAdState>(
          std::move(folder), latencySeconds, log,
          pictures ? std::move(pictures) : std::make_shared<HouseAdPictures>())) {}

HouseAdSdk::~HouseAdSdk() = default;

std::unique_ptr<BannerView> HouseAdSdk::createBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) {
  auto slot = std::make_shared<HouseAdSlot>();
  slot->banner = true;
  slot->unitId = adUnitId;
  slot->size = size;
  slot->position = position;
  state_->banners.push_back(slot);
  return std::make_unique<HouseBanner>(state_, std::move(slot));
}

std::unique_ptr<Interstitial> HouseAdSdk::createInterstitial(const std::string& adUnitId) {
  auto slot = std::make_shared<HouseAdSlot>();
  slot->banner = false;
  slot->unitId = adUnitId;
  // Not listed in the state as banners are; the state first holds this slot when show() succeeds.
  return std::make_unique<HouseInterstitial>(state_, std::move(slot));
}

bool HouseAdSdk::handlePointerDown(Vec2 screen, Vec2 screenSize) {
  if (state_->showing) {
    // Everything under the interstitial is out of reach; only the X does anything.
    if (closeButton(screenSize).hit(screen)) state_->close();
    return true;
  }
  // The same rectangle as the overlay draws, so a hidden or unloaded banner takes no press.
  return state_->anyVisibleBanner([&](const HouseAdSlot& slot) {
    return bannerRect(slot.size, slot.position, screenSize).contains(screen);
  });
}

bool HouseAdSdk::handleBack() {
  if (!state_->showing) return false;
  state_->close();
  return true;
}

bool HouseAdSdk::bannerOnScreen() const {
  // Even this const query drops expired banners from the list, so it belongs on the game thread.
  return state_->anyVisibleBanner([](const HouseAdSlot&) { return true; });
}

bool HouseAdSdk::interstitialOnScreen() const { return state_->showing != nullptr; }

std::vector<std::string> HouseAdSdk::requests() const {
  return {state_->requests.begin(), state_->requests.end()};
}

void HouseAdSdk::closeInterstitial() { state_->close(); }

}  // namespace kc
