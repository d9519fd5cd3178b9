/*
 * Checks that integers set through one store are read by the next store opened on the same path. A
 * restart is played by letting a store go out of scope, damage by writing bad text beforehand, and
 * a crash by killing a forked child in its write loop. Where log lines matter, the capture is made
 * before the store so that it sees what opening reports.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/log.h"
#include "platform/settings/settings_store.h"
#include "temp_files.h"

namespace kc::test {
namespace {

TEST(Settings, ValuesSurviveARestartAndAbsentKeysReadTheFallback) {
  Log out;
  std::string file = tempDir() + "/settings.json";
  {
    SettingsStore s(file, out);
    EXPECT_EQ(s.getInt("bgsound"), 0);
    EXPECT_EQ(s.getInt("girlSelected", 1), 1);
    s.setInt("bgsound", 1);
    s.setInt("girlSelected", 0);
  }
  SettingsStore again(file, out);
  EXPECT_EQ(again.getInt("bgsound"), 1);
  // A stored 0 must win over the fallback of 1, so the store cannot treat zero as absent.
  EXPECT_EQ(again.getInt("girlSelected", 1), 0);
  EXPECT_TRUE(again.has("girlSelected"));
}

TEST(Settings, ACorruptFileIsReportedAndReadAsEmpty) {
  Log out;
  const char* bad[] = {"{not json",
                       "[1, 2]",
                       R"({"bgsound": "on"})",
                       R"({"bgsound": 1.5})",
                       R"({"bgsound": 99999999999})",
                       ""};
  for (const char* text : bad) {
    std::string file = tempDir() + "/settings.json";
    std::ofstream(file) << text;
    LogCapture log(out);
    SettingsStore s(file, out);
    EXPECT_EQ(s.getInt("bgsound"), 0) << text;
    EXPECT_TRUE(log.contains(file)) << text;
    s.setInt("bgsound", 1);  // the game goes on and writes a good file
    EXPECT_EQ(SettingsStore(file, out).getInt("bgsound"), 1);
  }
}

// A child process writes new values in a loop and is killed at a random instant;
// the file must always read as one complete state, never as a broken one.
TEST(Settings, AKillWhileWritingLeavesTheOldOrTheNewFile) {
  Log out;
  std::string dir = tempDir();
  std::string file = dir + "/settings.json";
  { SettingsStore(file, out).setInt("counter", 0); }
  for (int round = 0; round < 20; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      SettingsStore s(file, out);
      // The loop has no exit, so the child never returns into the test code; only the SIGKILL ends
      // it.
      for (int i = 1;; ++i) {
        s.setInt("counter", i);
        s.setInt("twin", i);
      }
    }
    // The delays vary by round between 500 and 4499 microseconds: round 5 waits 500 + 3685 = 4185,
    // and round 6 wraps to 500 + 422 = 922.
    usleep(static_cast<useconds_t>(500 + (round * 737) % 4000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    LogCapture log(out);
    SettingsStore after(file, out);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_FALSE(log.contains("starting with empty settings")) << log.text();
    // The file starts with a counter of 0 and the child only raises it, so -1 can only mean that
    // the key was lost.
    EXPECT_GE(after.getInt("counter", -1), 0);
  }
}

}  // namespace
}  // namespace kc::test
