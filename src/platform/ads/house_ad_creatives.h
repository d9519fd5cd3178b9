#pragma once
// The house ads' pictures: banner_*.svg and interstitial_*.svg (or .png) in
// the ads folder, taken in turn, name order. Safe to use from the loader
// thread.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/sprite_asset.h"

namespace kc {

// The pictures, one per file, kept as long as the store: a drawn one never
// dangles, and the window's texture cache (keyed by picture) never sees an
// address reused for another file. Whoever makes the engines that draw
// advertisements in one window (the game's, and the one surveying scenes
// ahead) gives them one store, so they draw the same pictures; an engine
// given none keeps its own.
class HouseAdPictures {
 public:
  // The picture of the file `name` in `folder`; nullptr when it cannot be read.
  SpriteRef get(const std::string& folder, const std::string& name);

 private:
  std::mutex mutex_;
  // By file path; nullptr: unreadable (drawn as plain colour).
  std::map<std::string, std::unique_ptr<SpriteAsset>> pictures_;
};

class CreativeShelf {
 public:
  CreativeShelf(std::string folder, std::shared_ptr<HouseAdPictures> pictures)
      : folder_(std::move(folder)), pictures_(std::move(pictures)) {}

  // The `turn`-th creative whose file name starts with `prefix` ("banner_"),
  // counting round; nullptr when there is none or it cannot be read (the ad
  // is then drawn as plain colour with a caption).
  SpriteRef pick(const std::string& prefix, int turn);
  // How many creatives' file names start with `prefix`.
  int count(const std::string& prefix) const {
    return static_cast<int>(list(folder_, prefix).size());
  }

  // Files in the folder starting with `prefix`, in name order.
  static std::vector<std::string> list(const std::string& folder, const std::string& prefix);

 private:
  std::string folder_;
  std::shared_ptr<HouseAdPictures> pictures_;
};

}  // namespace kc
