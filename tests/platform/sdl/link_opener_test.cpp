#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/audio/temp_folder.h"
#include "platform/sdl/sdl_link_opener.h"

namespace kc::test {
namespace {

// The desktop's opener replaced by a script that writes down its arguments,
// one per line, then a line "end".
class StandInOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    log_ = folder_.path() + "/opened.txt";
    std::string script = folder_.write("xdg-open",
                                       "#!/bin/sh\n"
                                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                           log_ + ".part\"\n" + "echo end >> \"" + log_ +
                                           ".part\"\nmv \"" + log_ + ".part\" \"" + log_ + "\"\n");
    chmod(script.c_str(), 0755);
    setenv("PATH", (folder_.path() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  // The opener runs apart from the game; its file appears whole when it is done.
  std::string opened() {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream f(log_);
      if (f) {
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(never opened)";
  }

  TempFolder folder_;
  std::string savedPath_, log_;
};

TEST_F(StandInOpener, GetsTheAddressAsOneArgumentAndNothingIsLeftRunning) {
  // Spaces, quotes and shell syntax stay inside the one argument.
  const std::string url =
      "https://play.google.com/store/apps/details?id=a b;touch \"$HOME/x\"&y=`z`";
  Log log;
  ASSERT_TRUE(openLinkWithSdl(url, log));
  EXPECT_EQ(opened(), url + "\nend\n");
  // The opener was started through a child that has been waited for: no
  // zombie is left for the game to collect.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace kc::test
