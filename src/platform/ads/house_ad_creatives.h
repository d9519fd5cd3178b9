#pragma once
// The house ads' pictures: banner_*.svg and interstitial_*.svg (or .png) in
// the ads folder, taken in turn, name order. Safe to use from the loader
// thread. The pictures are kept for the whole run, one per file: a drawn one
// never dangles, and the window's texture cache (keyed by picture) never sees
// an address reused for another file.

#include <string>
#include <vector>

#include "platform/render/sprite_asset.h"

namespace kc {

class CreativeShelf {
 public:
  explicit CreativeShelf(std::string folder) : folder_(std::move(folder)) {}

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
};

}  // namespace kc
