// Every input in fuzz/repro once broke the game (a crash, a hang, a sanitizer
// report). Each now loads and plays a moment, or is refused with a message
// that starts with the file's name; new ones are picked up as they are added.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"

namespace kc::test {
namespace {

TEST(FuzzRepro, EveryInputThatOnceBrokeTheGameNowPlaysOrIsRefusedClearly) {
  std::filesystem::path folder = std::string(KIDCARE_SOURCE_DIR) + "/fuzz/repro";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    Harness h;
    LogCapture log(h->log());
    try {
      h.openText(text.str(), "repro");
    } catch (const ContentError& e) {
      std::string message = e.what();
      EXPECT_EQ(message.rfind("<repro>: ", 0), 0u) << message;
      continue;
    }
    for (int i = 0; i < 30; ++i) {
      h->input().pointerDown({960, 540});
      h.frames(1);
      h->input().pointerUp({960, 540});
      h.frames(1);
    }
  }
}

}  // namespace
}  // namespace kc::test
