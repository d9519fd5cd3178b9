/*
 * Gives each object its own folder to write test files into; the paths it hands out are good only
 * while it lives.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with the object.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace kc::test {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> serial{0};
    // The process id keeps test programs running side by side apart, the counter the objects
    // within one.
    path_ = std::filesystem::temp_directory_path() /
            ("kidcare_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kc::test
