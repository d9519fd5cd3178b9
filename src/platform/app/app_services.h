#pragma once
// Application services the game uses: quit, open a link, the application
// identifier and other settings from content/config.json, uniform random integers.

#include <cstddef>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/app/log.h"

namespace kc {

struct GameConfig {
  std::string applicationId = "com.kidcare.game";
  std::string storeHost = "play.google.com";
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  float houseAdLatency = 1.5f;  // seconds the house-ads SDK takes to "load"
  // Seconds after which Back closes an interstitial, whatever the SDK does.
  float interstitialForcedCloseAfter = 5.0f;
  std::string firstScene = "MainScene";
  // Scenes whose sprites are rasterised in the background while the game
  // runs, in the order a player is likely to open them.
  std::vector<std::string> preloadScenes;
  // The scenes a player can open next from each scene: a window keeps their
  // sprites (and those of the scene shown) and no others. A scene not listed
  // may lead to any of preloadScenes.
  std::map<std::string, std::vector<std::string>> nextScenes;
  // The most texture memory a window keeps ("textureBudgetMiB", 16 to 1024).
  std::size_t textureBudgetBytes = std::size_t{96} << 20;
  // The scenes a player can reach from `scene`.
  const std::vector<std::string>& reachableFrom(const std::string& scene) const {
    auto it = nextScenes.find(scene);
    return it != nextScenes.end() ? it->second : preloadScenes;
  }
  unsigned seed = 0;
  // Links out of the game wait for a grown-up's answer first (see AppServices::setLinkGate).
  bool adultCheck = true;
  // The marks every ad request carries: treated as for children, not
  // personalised, and no advertisement rated above this ("G", "PG", "T", "MA").
  bool childDirectedAds = true;
  bool nonPersonalisedAds = true;
  std::string maxAdContentRating = "G";
  // Where the privacy policy is published (the stores ask for it; PRIVACY.md
  // is its text): an https address, or empty.
  std::string privacyPolicyUrl;
  // The page of the studio's other games, behind the adult check: an https
  // address, or empty (the menu then shows no button for it).
  std::string moreGamesLink;
};

// Reads and validates config.json text. Throws ContentError naming the file and field.
GameConfig parseConfig(const std::string& text, const std::string& fileName);

class AppServices {
 public:
  // `quit` ends the game (the engine's quit request); `log` is the engine's.
  AppServices(std::function<void()> quit, GameConfig config, unsigned seed, Log& log);

  void quit();
  // Hands the address to the link opener (the window sets the system's). An
  // empty address opens nothing and is logged. With the adult check on (the
  // default), the address goes to the link gate instead, which lets it through
  // once a grown-up has answered; without a gate nothing leaves at all.
  void openLink(const std::string& url);
  // What a link must pass before it leaves the game. The gate gets the address
  // and a way to let it through, to call now, later or never. The platform
  // knows nothing of how the game asks (the game installs the gate).
  using LinkGate = std::function<void(const std::string& url, std::function<void()> letThrough)>;
  void setLinkGate(LinkGate gate) { gate_ = std::move(gate); }
  // How links are opened (the window backend sets the system opener; tests record).
  void setLinkOpener(std::function<void(const std::string&)> opener) {
    opener_ = std::move(opener);
  }
  const std::vector<std::string>& openedLinks() const { return opened_; }

  // Milestones for whoever watches the program from outside (--trace, the
  // tests that run the program): a word for what happened, then what. Does
  // nothing until a sink is set.
  void setTraceSink(std::function<void(const std::string&)> sink) { trace_ = std::move(sink); }
  bool tracing() const { return static_cast<bool>(trace_); }
  void trace(const std::string& what, const std::string& detail) {
    if (trace_) trace_(what + " " + detail);
  }

  // The engine's log.
  Log& log() const { return log_; }

  const std::string& applicationId() const { return config_.applicationId; }
  const GameConfig& config() const { return config_; }
  GameConfig& config() { return config_; }

  // Uniform integer with lo <= n < hi (hi excluded); lo when the range is empty.
  int randomRange(int lo, int hi);
  void reseed(unsigned seed) { rng_.seed(seed); }
  long long draws() const { return draws_; }

 private:
  std::function<void()> quit_;
  GameConfig config_;
  Log& log_;
  std::mt19937 rng_;
  long long draws_ = 0;
  void leave(const std::string& url);

  std::function<void(const std::string&)> opener_;
  LinkGate gate_;
  std::function<void(const std::string&)> trace_;
  std::vector<std::string> opened_;
};

}  // namespace kc
