/*
 * Picks advertisement pictures from a folder by file-name prefix and turn, and caches each one's
 * size by path. Every pick lists the folder anew, then asks the mutex-guarded store for the chosen
 * file. The store owns the sprites; callers get non-owning references.
 */
#include "platform/ads/house_ad_creatives.h"

#include <algorithm>
#include <filesystem>

namespace kc {

namespace fs = std::filesystem;

SpriteRef HouseAdPictures::get(const std::string& folder, const std::string& name) {
  std::string path = folder + "/" + name;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second.get();
  auto sprite = std::make_unique<SpriteAsset>();
  sprite->name = name;
  sprite->path = path;
  std::string error;
  if (!SpriteCatalog::readSize(sprite->path, sprite->width, sprite->height, error) ||
      sprite->width <= 0 || sprite->height <= 0)
    sprite.reset();
  SpriteRef ref = sprite.get();
  // A picture whose size can't be read is stored as null, so later calls return null without
  // reading the file again.
  pictures_[path] = std::move(sprite);
  return ref;
}

std::vector<std::string> CreativeShelf::list(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Only plain files: a link could lead the reader out of the content folder.
    if (!fs::is_regular_file(it->symlink_status(ec))) continue;
    std::string name = it->path().filename().string();
    std::string ext = it->path().extension().string();
    if (name.rfind(prefix, 0) == 0 && (ext == ".svg" || ext == ".png")) names.push_back(name);
  }
  // Directory order is unspecified; sorting makes a turn give the same picture everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

SpriteRef CreativeShelf::pick(const std::string& prefix, int turn) {
  std::vector<std::string> names = list(folder_, prefix);
  if (names.empty()) return nullptr;
  // Turns wrap around: with 3 names, turn 5 gives index 2.
  return pictures_->get(folder_, names[static_cast<std::size_t>(turn) % names.size()]);
}

}  // namespace kc
