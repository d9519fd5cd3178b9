#pragma once
// Application services the game uses: quit, open a link, the application
// identifier and other settings from content/config.json, uniform random integers.

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kc {

class Engine;

struct GameConfig {
  std::string applicationId = "com.kidcare.game";
  std::string storeHost = "play.google.com";
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  float houseAdLatency = 1.5f;  // seconds the house-ads SDK takes to "load"
  std::string firstScene = "MainScene";
  // Scenes whose sprites are rasterised in the background while the game
  // runs, in the order a player is likely to open them.
  std::vector<std::string> preloadScenes;
  unsigned seed = 0;
};

// Reads and validates config.json text. Throws ContentError naming the file and field.
GameConfig parseConfig(const std::string& text, const std::string& fileName);

class AppServices {
 public:
  AppServices(Engine& engine, GameConfig config, unsigned seed);

  void quit();
  // Hands the address to the system's opener as one argument (never through a
  // shell). An empty address opens nothing and is logged.
  void openLink(const std::string& url);
  // How links are opened (the window backend sets the system opener; tests record).
  void setLinkOpener(std::function<void(const std::string&)> opener) {
    opener_ = std::move(opener);
  }
  const std::vector<std::string>& openedLinks() const { return opened_; }

  const std::string& applicationId() const { return config_.applicationId; }
  const GameConfig& config() const { return config_; }
  GameConfig& config() { return config_; }

  // Uniform integer with lo <= n < hi (hi excluded); lo when the range is empty.
  int randomRange(int lo, int hi);
  void reseed(unsigned seed) { rng_.seed(seed); }
  long long draws() const { return draws_; }

 private:
  Engine& engine_;
  GameConfig config_;
  std::mt19937 rng_;
  long long draws_ = 0;
  std::function<void(const std::string&)> opener_;
  std::vector<std::string> opened_;
};

// Opens a link with the desktop's opener (xdg-open), passing it as one argument.
void openLinkWithSystem(const std::string& url);

}  // namespace kc
