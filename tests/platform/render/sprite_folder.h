#pragma once
// A content folder of its own with a sprites/ folder, removed with the object.

#include <filesystem>
#include <string>

#include "platform/audio/temp_folder.h"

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

}  // namespace kc::test
