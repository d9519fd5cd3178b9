/*
 * Plays an advertising SDK from a script, through one state shared by the SDK and its views. Calls
 * that create or use a view are written down first and then checked by misbehave(), so a call made
 * to throw still shows in the log. A load only marks its slot as loading; a later finishing call
 * turns that into loaded or drops it, unless loads are set to end at once. The engine's calls,
 * such as update(), are checked for faults but not written down.
 */
#include "platform/ads/scripted_ad_sdk.h"

#include <algorithm>
#include <map>

#include "platform/render/draw_list.h"

namespace kc {

// One banner or interstitial. The two load flags are independent: a slot that already has an ad
// keeps it while loading again, even if that second load fails.
struct ScriptedSlot {
  std::string unit;
  bool loaded = false;
  bool loading = false;
  bool hidden = false;
};

struct ScriptedAdState {
  std::vector<std::string> calls;
  std::vector<std::string> requests;
  // Weak, because the views own the slots: a destroyed view's slot is skipped by the loops over
  // these lists.
  std::vector<std::weak_ptr<ScriptedSlot>> banners, interstitials;
  std::shared_ptr<ScriptedSlot> showing;
  bool atOnce = false;
  // Used up by the next interstitial show() that reaches it, unlike the faults in broken, which
  // stay.
  bool failShow = false;
  bool stuck = false;
  std::map<std::string, AdFault> broken;

  // Throws when the test broke `call`; true when it is to hand back no view.
  bool misbehave(const std::string& call) const {
    auto it = broken.find(call);
    if (it == broken.end()) return false;
    // An int, so a handler for std::exception does not catch it.
    if (it->second == AdFault::ThrowsOther) throw 42;
    // rfind at position 0 tests for a prefix: "createBanner" returns true here, while
    // "banner.load" goes on to the throw below.
    if (it->second == AdFault::NoView && call.rfind("create", 0) == 0) return true;
    throw AdError(call + ": scripted failure");
  }
  void record(const std::string& what, const ScriptedSlot& s) {
    calls.push_back(what + " " + s.unit);
    // The result can be ignored: the views' call names do not begin with "create", so this either
    // throws or returns false.
    misbehave(what);
  }
  // Reached only after record() has returned, so a load broken by the test appears in calls but
  // not in requests.
  void load(const std::string& what, ScriptedSlot& s, const AdRequest& request) {
    requests.push_back(what + " " + s.unit + ": " + request.marks());
    load(s);
  }
  void load(ScriptedSlot& s) {
    if (atOnce) {
      s.loaded = true;
      s.loading = false;
    } else {
      s.loading = true;
    }
  }
  // Ends every pending load in the list; slots that are not loading keep their state.
  static void finish(std::vector<std::weak_ptr<ScriptedSlot>>& slots, bool withAd) {
    for (auto& w : slots)
      if (auto s = w.lock(); s && s->loading) {
        s->loading = false;
        if (withAd) s->loaded = true;
      }
  }
};

namespace {

const char* positionName(AdPosition p) { return p == AdPosition::Top ? "top" : "bottom"; }

class ScriptedBanner : public BannerView {
 public:
  ScriptedBanner(std::shared_ptr<ScriptedAdState> st, std::shared_ptr<ScriptedSlot> slot)
      : st_(std::move(st)), slot_(std::move(slot)) {}
  void load(const AdRequest& request) override {
    st_->record("banner.load", *slot_);
    st_->load("banner.load", *slot_, request);
  }
  void show() override {
    st_->record("banner.show", *slot_);
    // Changed after record(), so a show() that throws leaves the banner as it was.
    slot_->hidden = false;
  }
  void hide() override {
    st_->record("banner.hide", *slot_);
    slot_->hidden = true;
  }

 private:
  std::shared_ptr<ScriptedAdState> st_;
  std::shared_ptr<ScriptedSlot> slot_;
};

class ScriptedInterstitial : public Interstitial {
 public:
  ScriptedInterstitial(std::shared_ptr<ScriptedAdState> st, std::shared_ptr<ScriptedSlot> slot)
      : st_(std::move(st)), slot_(std::move(slot)) {}
  void load(const AdRequest& request) override {
    st_->record("interstitial.load", *slot_);
    st_->load("interstitial.load", *slot_, request);
  }
  bool isLoaded() const override {
    // Written down as well, so a game that polls adds one entry per poll.
    st_->record("interstitial.isLoaded", *slot_);
    return slot_->loaded;
  }
  void show() override {
    st_->record("interstitial.show", *slot_);
    if (st_->failShow) {
      // Cleared before the throw, so only one show() fails. The slot stays loaded and can be shown
      // by the next call.
      st_->failShow = false;
      throw AdError("interstitial " + slot_->unit + ": show failed (scripted)");
    }
    // Nothing appears and nothing is thrown, but the call has already been written down.
    if (!slot_->loaded || st_->showing) return;
    slot_->loaded = false;
    st_->showing = slot_;
  }

 private:
  std::shared_ptr<ScriptedAdState> st_;
  std::shared_ptr<ScriptedSlot> slot_;
};

}  // namespace

ScriptedAdSdk::ScriptedAdSdk() : state_(std::make_shared<ScriptedAdState>()) {}
ScriptedAdSdk::~ScriptedAdSdk() = default;

std::unique_ptr<BannerView> ScriptedAdSdk::createBanner(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) {
  std::string shape = size.isSmart()
                          ? std::string("smart")
                          : std::to_string(size.width) + "x" + std::to_string(size.height);
  // For a fixed size this reads like "createBanner <unit> 320x50 bottom".
  state_->calls.push_back("createBanner " + adUnitId + " " + shape + " " + positionName(position));
  // Leaves before a slot is made, so a refused banner is not found by the finishing calls.
  if (state_->misbehave("createBanner")) return nullptr;
  auto slot = std::make_shared<ScriptedSlot>();
  slot->unit = adUnitId;
  state_->banners.push_back(slot);
  return std::make_unique<ScriptedBanner>(state_, std::move(slot));
}

std::unique_ptr<Interstitial> ScriptedAdSdk::createInterstitial(const std::string& adUnitId) {
  state_->calls.push_back("createInterstitial " + adUnitId);
  if (state_->misbehave("createInterstitial")) return nullptr;
  auto slot = std::make_shared<ScriptedSlot>();
  slot->unit = adUnitId;
  state_->interstitials.push_back(slot);
  return std::make_unique<ScriptedInterstitial>(state_, std::move(slot));
}

bool ScriptedAdSdk::handlePointerDown(Vec2, Vec2) {
  state_->misbehave("handlePointerDown");
  return state_->showing != nullptr;
}

bool ScriptedAdSdk::handleBack() {
  state_->misbehave("handleBack");
  if (!state_->showing) return false;
  // When stuck, Back is still reported as taken though the interstitial stays.
  if (!state_->stuck) state_->showing.reset();
  return true;
}

bool ScriptedAdSdk::interstitialOnScreen() const {
  state_->misbehave("interstitialOnScreen");
  return state_->showing != nullptr;
}

void ScriptedAdSdk::update(float) { state_->misbehave("update"); }

void ScriptedAdSdk::appendOverlay(const View&, DrawList& list) {
  // Drawn first, so a broken overlay leaves half a picture behind.
  DrawItem stand;
  stand.kind = DrawKind::Rect;
  for (auto& w : state_->banners)
    if (auto s = w.lock(); s && s->loaded && !s->hidden) list.items.push_back(stand);
  if (state_->showing) list.items.push_back(stand);
  state_->misbehave("appendOverlay");
}

const std::vector<std::string>& ScriptedAdSdk::calls() const { return state_->calls; }
const std::vector<std::string>& ScriptedAdSdk::requests() const { return state_->requests; }

int ScriptedAdSdk::count(const std::string& call) const {
  // Matches whole entries: "banner.show" alone counts nothing, the unit must follow it.
  return static_cast<int>(std::count(state_->calls.begin(), state_->calls.end(), call));
}

// The request list is kept.
void ScriptedAdSdk::clearCalls() { state_->calls.clear(); }

void ScriptedAdSdk::completeBannerLoad() { ScriptedAdState::finish(state_->banners, true); }
void ScriptedAdSdk::completeInterstitialLoad() {
  ScriptedAdState::finish(state_->interstitials, true);
}
void ScriptedAdSdk::failInterstitialLoad() {
  ScriptedAdState::finish(state_->interstitials, false);
}
// Affects later loads only; those already pending still wait for a finishing call.
void ScriptedAdSdk::completeLoadsAtOnce(bool on) { state_->atOnce = on; }
void ScriptedAdSdk::failNextShow() { state_->failShow = true; }
// A second fault for the same call replaces the first.
void ScriptedAdSdk::breakCall(const std::string& call, AdFault how) { state_->broken[call] = how; }
void ScriptedAdSdk::neverClose() { state_->stuck = true; }

bool ScriptedAdSdk::bannerVisible() const {
  for (auto& w : state_->banners)
    if (auto s = w.lock(); s && s->loaded && !s->hidden) return true;
  return false;
}

// Does not go through misbehave(), so a test can look at the state even while
// interstitialOnScreen() is made to throw.
bool ScriptedAdSdk::interstitialShowing() const { return state_->showing != nullptr; }
void ScriptedAdSdk::closeInterstitial() {
  if (!state_->stuck) state_->showing.reset();
}

}  // namespace kc
