#pragma once
// Inside the house-ads SDK: what the loader thread and the game thread share.
// A slot is one banner or interstitial; the thread only ever writes a slot's
// creative (under its lock) and then its loaded flag.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/delayed_worker.h"
#include "platform/ads/house_ad_creatives.h"
#include "platform/app/log.h"

namespace kc {

struct HouseAdSlot {
  bool banner = true;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;

  std::atomic<bool> loaded{false};
  SpriteRef creative() const {
    std::lock_guard<std::mutex> hold(guard_);
    return creative_;
  }
  void deliver(SpriteRef c) {
    {
      std::lock_guard<std::mutex> hold(guard_);
      creative_ = c;
    }
    loaded.store(true, std::memory_order_release);
  }

  bool hidden = false;  // game thread only

 private:
  mutable std::mutex guard_;
  SpriteRef creative_ = nullptr;  // nullptr: plain colour and a caption
};

struct HouseAdState {
  HouseAdState(std::string folder, float latency, const Log& log,
               std::shared_ptr<HouseAdPictures> pictures)
      : latency(latency), log(log), shelf(std::move(folder), std::move(pictures)) {}

  // Asks for a creative for `slot`; it is delivered after the latency. The
  // request's marks are written down (the pictures are our own and local:
  // nothing is sent anywhere, so there is nothing else to do with them).
  void load(const std::shared_ptr<HouseAdSlot>& slot, const AdRequest& request);
  // Calls fn(slot) for every banner on screen (loaded, not hidden), in order,
  // until one returns true, and forgets the banners that are gone. True when
  // one did. Makes no list: the overlay asks every frame.
  template <class Fn>
  bool anyVisibleBanner(Fn&& fn) {
    bool found = false;
    for (auto it = banners.begin(); it != banners.end();) {
      std::shared_ptr<HouseAdSlot> slot = it->lock();
      if (!slot) {
        it = banners.erase(it);
        continue;
      }
      ++it;
      if (!found && !slot->hidden && slot->loaded.load(std::memory_order_acquire))
        found = fn(*slot);
    }
    return found;
  }
  void close() {
    showing.reset();
    showingCreative = nullptr;
  }

  float latency;
  const Log& log;
  // Game thread only.
  std::vector<std::weak_ptr<HouseAdSlot>> banners;
  std::shared_ptr<HouseAdSlot> showing;  // the interstitial on screen
  SpriteRef showingCreative = nullptr;
  int bannerTurn = 0, interstitialTurn = 0;
  static constexpr std::size_t kKeptRequests = 16;
  std::deque<std::string> requests;  // the latest loads with their marks, oldest first

  CreativeShelf shelf;
  DelayedWorker worker;  // last: it stops before the shelf goes
};

}  // namespace kc
