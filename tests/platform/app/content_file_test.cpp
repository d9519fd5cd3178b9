// Content is read through SDL_RWops, so it can come from files packed in an
// archive (a phone's package): here a table in memory serves a real scene and
// whatever it asks for.

#include "platform/app/content_file.h"

#include <SDL_rwops.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "harness.h"
#include "platform/app/assets.h"
#include "platform/scene/content_error.h"

namespace kc::test {
namespace {

// Bytes taken from the disk once, then only ever handed out from memory.
class PackedContent {
 public:
  ContentOpener opener() {
    return [this](const std::string& path) -> SDL_RWops* {
      asked_ += path + "\n";
      if (refuse_) return nullptr;
      auto [at, added] = files_.try_emplace(path);
      if (added) {
        std::ifstream in(path, std::ios::binary);
        at->second.assign(std::istreambuf_iterator<char>(in), {});
      }
      return SDL_RWFromConstMem(at->second.data(), static_cast<int>(at->second.size()));
    };
  }
  bool asked(const std::string& tail) const {
    return asked_.find(tail + "\n") != std::string::npos;
  }
  bool refuse_ = false;

 private:
  std::map<std::string, std::string> files_;
  std::string asked_;
};

TEST(ContentFile, ARealSceneLoadsFromPackedContent) {
  PackedContent packed;
  Harness h;
  h->assets().setOpener(packed.opener());
  h.open("MainScene");
  EXPECT_TRUE(packed.asked("/scenes/MainScene.json"));
  EXPECT_NE(h->findAny("Canvas"), nullptr);
  EXPECT_GT(h->objectCount(), 20u);

  // Nothing in the package: the scene is refused, naming its file.
  packed.refuse_ = true;
  std::string message;
  try {
    h.open("level1");
  } catch (const ContentError& e) {
    message = e.what();
  }
  EXPECT_TRUE(packed.asked("/scenes/level1.json"));
  EXPECT_NE(message.find("/scenes/level1.json: cannot be read"), std::string::npos) << message;
}

TEST(ContentFile, ReadsStopAtTheLimitWhateverTheSource) {
  const std::string big((1u << 20) + 1, 'x');
  ContentOpener fromMemory = [&](const std::string&) {
    return SDL_RWFromConstMem(big.data(), static_cast<int>(big.size()));
  };
  std::string why;
  EXPECT_FALSE(readContentFile(fromMemory, "big.json", 1u << 20, &why));
  EXPECT_EQ(why, "is larger than 1 MB");
  auto whole = readContentFile(fromMemory, "big.json", big.size(), &why);
  ASSERT_TRUE(whole);
  EXPECT_EQ(*whole, big);
}

}  // namespace
}  // namespace kc::test
