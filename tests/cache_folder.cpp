// A window keeps the sprites it rasterises between launches in the user's
// cache folder. A test run has a folder of its own for them instead, removed
// when the run ends: the tests leave nothing in the home folder of whoever
// runs them, and read nothing the game left there.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kc::test {
namespace {

class CacheFolderOfTheRun : public ::testing::Environment {
 public:
  void SetUp() override {
    char tmpl[] = "/tmp/kidcare-cache-XXXXXX";
    if (!mkdtemp(tmpl)) FAIL() << "cannot make a cache folder for the run";
    folder_ = tmpl;
    setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const kCacheFolder =
    ::testing::AddGlobalTestEnvironment(new CacheFolderOfTheRun);

}  // namespace
}  // namespace kc::test
