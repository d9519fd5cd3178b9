// The log goes through SDL's, the one that reaches a phone's system log, with
// our words and at the matching priority.

#include "platform/app/log.h"

#include <SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kc::test {
namespace {

struct Logged {
  int category;
  SDL_LogPriority priority;
  std::string message;
};

void record(void* into, int category, SDL_LogPriority priority, const char* message) {
  static_cast<std::vector<Logged>*>(into)->push_back({category, priority, message});
}

TEST(Log, LinesGoThroughSdlsLogWithOurWords) {
  std::vector<Logged> seen;
  SDL_LogOutputFunction was = nullptr;
  void* wasData = nullptr;
  SDL_LogGetOutputFunction(&was, &wasData);
  SDL_LogSetOutputFunction(record, &seen);
  Log log;
  const std::string longLine = "scene: " + std::string(6000, 'x') + " end";
  log.info("open link: no address given");
  log.warning("sound: cannot load click.ogg");
  log.error(longLine);
  {
    LogCapture held(log);  // while a capture holds the log, nothing reaches SDL's
    log.error("captured");
  }
  SDL_LogSetOutputFunction(was, wasData);

  const std::vector<std::pair<SDL_LogPriority, std::string>> want = {
      {SDL_LOG_PRIORITY_INFO, "open link: no address given"},
      {SDL_LOG_PRIORITY_WARN, "warning: sound: cannot load click.ogg"},
      {SDL_LOG_PRIORITY_ERROR, "error: " + longLine}};
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].category, SDL_LOG_CATEGORY_APPLICATION) << i;
    EXPECT_EQ(seen[i].priority, want[i].first) << i;
    EXPECT_EQ(seen[i].message, want[i].second) << "nothing cut or reworded";
  }
}

}  // namespace
}  // namespace kc::test
