#pragma once
// A content folder of its own with a sprites/ folder, removed with the object.

#include <filesystem>
#include <string>

#include "platform/app/assets.h"
#include "platform/audio/temp_folder.h"
#include "platform/render/sprite_asset.h"

namespace kc::test {

class SpriteFolder {
 public:
  SpriteFolder() {
    std::filesystem::create_directories(std::filesystem::path(folder_.path()) / "sprites");
  }
  // Writes sprites/`name`; returns the file's path.
  std::string write(const std::string& name, const std::string& bytes) const {
    return folder_.write("sprites/" + name, bytes);
  }
  std::string root() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

// A sprite folder holding each case's `name` and `bytes`, and the catalog
// that reads it, for tables of sprite files.
struct SpriteShelf {
  template <class Cases>
  explicit SpriteShelf(const Cases& cases) {
    for (const auto& c : cases) folder.write(c.name, c.bytes);
  }
  SpriteFolder folder;
  Assets assets{folder.root()};
  SpriteCatalog catalog{assets};
};

}  // namespace kc::test
