#pragma once
// The house ads' pictures: banner_*.svg and interstitial_*.svg (or .png) in
// the ads folder, taken in turn, name order. Safe to use from the loader
// thread. The pictures are kept as long as the shelf (that is, its SDK), one
// per file: a drawn one never dangles, and the window's texture cache, which
// knows pictures by address and path, tells a later shelf's picture that took
// a freed address apart from the one before.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/render/sprite_asset.h"

namespace kc {

class CreativeShelf {
 public:
  explicit CreativeShelf(std::string folder) : folder_(std::move(folder)) {}
  CreativeShelf(const CreativeShelf&) = delete;
  CreativeShelf& operator=(const CreativeShelf&) = delete;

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
  std::mutex mutex_;  // the loader thread picks too
  // By file path; nullptr: unreadable (drawn as plain colour).
  std::map<std::string, std::unique_ptr<SpriteAsset>> pictures_;
};

}  // namespace kc
