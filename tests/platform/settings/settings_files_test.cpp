// What the settings store does with whatever it finds at, or next to, the
// settings path: it reads and replaces only regular files, never follows or
// reuses a link or an existing file, and leaves nothing open or behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/app/log.h"
#include "platform/settings/data_file.h"
#include "platform/settings/settings_store.h"
#include "temp_files.h"

namespace kc::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A set makes two listings comparable whatever order the directory yields its entries in.
std::set<std::string> namesIn(const std::string& dir) {
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The iterator holds a descriptor of its own while it counts, and that one is included in every
// result, so only differences between two calls mean anything.
std::size_t openDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

int countLinesNaming(const LogCapture& log, const std::string& file) {
  std::istringstream in(log.text());
  int n = 0;
  // The comparison adds 0 or 1, so a line that mentions the file twice still counts once.
  for (std::string line; std::getline(in, line);) n += line.find(file) != std::string::npos;
  return n;
}

// Opening the store must end by itself, whatever is at the path: tried in a
// child first, so that a wait on a pipe fails the test instead of hanging it.
bool opensWithoutHanging(const std::string& file) {
  pid_t pid = fork();
  if (pid == 0) {
    // If opening blocks, SIGALRM ends the child after 20 seconds. It then counts as signalled
    // rather than exited, and the parent's waitpid returns.
    alarm(20);
    Log out;
    LogCapture quiet(out);
    SettingsStore s(file, out);
    // _exit skips the exit handlers and stdio buffers copied from the parent, and keeps the child
    // from running on into the rest of the tests.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// symlink_status does not follow links, so a link is reported as a link whatever it points to,
// even when its target is missing.
fs::file_type typeAt(const std::string& path) { return fs::symlink_status(path).type(); }

// For anything but a link the error is swallowed and the result is empty, so the before and after
// values can be compared in every case.
std::string linkedFrom(const std::string& path) {
  std::error_code ignored;
  return fs::read_symlink(path, ignored).string();
}

TEST(SettingsFiles, SomethingOtherThanAFileIsNeitherReadNorReplaced) {
  Log out;
  struct Case {
    const char* what;
    const char* message;  // what the one warning says is there
    // Puts the obstacle at `file`; `victim` is another settings file that a link may point to and
    // that must come through untouched.
    std::function<void(const std::string& file, const std::string& victim)> plant;
  };
  const Case cases[] = {
      {"a link to an endless device", "is a symbolic link",
       [](const std::string& file, const std::string&) { fs::create_symlink("/dev/zero", file); }},
      {"a link to another file of settings", "is a symbolic link",
       [](const std::string& file, const std::string& victim) {
         fs::create_symlink(victim, file);
       }},
      {"a link to a file that is not there yet", "is a symbolic link",
       [](const std::string& file, const std::string& victim) {
         // Removing the target first leaves a dangling link. A store that wrote through it would
         // create the victim, which the existence check further down would notice.
         fs::remove(victim);
         fs::create_symlink(victim, file);
       }},
      {"a named pipe", "is a named pipe",
       [](const std::string& file, const std::string&) {
         // Opening a pipe for reading normally waits for a writer, which is why each case is first
         // tried in a child. A failed ASSERT_EQ leaves only this lambda, not the test.
         ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
       }},
      {"a directory", "is a directory",
       [](const std::string& file, const std::string&) {
         fs::create_directory(file);
         std::ofstream(file + "/inside") << "x";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = tempDir();
    std::string file = dir + "/settings.json";
    std::string victim = tempDir() + "/other.json";
    const std::string victimText = R"({"bgsound": 1})";
    std::ofstream(victim) << victimText;
    c.plant(file, victim);
    // The state is recorded after planting and before any store opens the path, so each later
    // comparison shows what the store itself changed.
    fs::file_type type = typeAt(file);
    std::string linkedTo = linkedFrom(file);
    bool victimThere = fs::exists(victim);
    std::set<std::string> before = namesIn(dir);

    if (!opensWithoutHanging(file)) {
      ADD_FAILURE() << "opening the store does not end";
      // Going on would open the same path in this process and hang the whole run.
      continue;
    }
    LogCapture log(out);
    SettingsStore s(file, out);
    EXPECT_FALSE(s.has("bgsound")) << "nothing is read through it";
    s.setInt("bgsound", 1);
    s.setInt("girlSelected", 2);
    EXPECT_EQ(s.getInt("bgsound"), 1) << "the game goes on with what it sets";
    EXPECT_EQ(s.getInt("girlSelected"), 2);
    EXPECT_FALSE(s.persistent());

    // One line has to cover the opening and both writes: the obstacle is reported once, not at
    // each setInt.
    EXPECT_EQ(countLinesNaming(log, file), 1) << log.text();
    EXPECT_TRUE(log.contains(c.message)) << log.text();
    // Complaining about the contents would mean that they had been read.
    EXPECT_FALSE(log.contains("not valid JSON")) << log.text();
    EXPECT_EQ(log.errors(), 0) << log.text();
    EXPECT_EQ(typeAt(file), type) << "left as it was";
    EXPECT_EQ(linkedFrom(file), linkedTo);
    EXPECT_EQ(fs::exists(victim), victimThere);
    // When the victim was removed on purpose there is nothing to read, so the text is compared
    // with itself and the existence check above does the work.
    EXPECT_EQ(victimThere ? readText(victim) : victimText, victimText);
    EXPECT_EQ(namesIn(dir), before) << "nothing set aside, nothing left behind";
    fs::remove_all(dir);
    fs::remove_all(fs::path(victim).parent_path());
  }
}

// What appears at the path while the game runs is not replaced either.
TEST(SettingsFiles, AWriteThatMeetsSomethingOtherThanAFileKeepsTheSettingsInMemory) {
  Log out;
  std::string dir = tempDir();
  std::string file = dir + "/settings.json";
  LogCapture log(out);
  SettingsStore s(file, out);
  s.setInt("bgsound", 1);
  // remove returns true only if something was there, so this also proves that the first setInt
  // created the file.
  ASSERT_TRUE(fs::remove(file));
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  s.setInt("bgsound", 0);
  // The second write meets the same pipe; its value must be readable from memory, and the warning
  // must not be logged again.
  s.setInt("girlSelected", 3);
  EXPECT_EQ(typeAt(file), fs::file_type::fifo);
  EXPECT_EQ(s.getInt("girlSelected"), 3);
  EXPECT_EQ(countLinesNaming(log, file), 1) << log.text();
  EXPECT_TRUE(log.contains("is a named pipe, not a regular file; not replaced")) << log.text();
  EXPECT_EQ(namesIn(dir), std::set<std::string>{"settings.json"});
  fs::remove_all(dir);
}

// Whatever already holds the old fixed temporary name, a link or a second
// name of another file, is never written to.
TEST(SettingsFiles, WhatIsPlantedAtTheTemporaryNameIsNeitherFollowedNorReused) {
  Log out;
  // The two need different checks. A hard link looks like an ordinary file, and writing to it
  // would change the victim's text; a symbolic link renamed into place would turn settings.json
  // itself into a link.
  const std::pair<const char*, bool> cases[] = {{"a symbolic link", true}, {"a hard link", false}};
  for (const auto& [what, symbolic] : cases) {
    SCOPED_TRACE(what);
    std::string dir = tempDir();
    std::string file = dir + "/settings.json";
    std::string victim = dir + "/victim.txt";
    std::ofstream(victim) << "precious";
    if (symbolic)
      fs::create_symlink(victim, file + ".tmp");
    else
      fs::create_hard_link(victim, file + ".tmp");
    {
      LogCapture log(out);
      SettingsStore s(file, out);
      s.setInt("bgsound", 1);
      s.setInt("girlSelected", 2);
      EXPECT_EQ(log.errors(), 0) << log.text();
    }
    EXPECT_EQ(readText(victim), "precious");
    EXPECT_EQ(json::parse(readText(file), nullptr, false),
              json::parse(R"({"bgsound": 1, "girlSelected": 2})"));
    EXPECT_EQ(typeAt(file), fs::file_type::regular);
    fs::remove_all(dir);
  }
}

TEST(SettingsFiles, TemporariesOfAnEndedRunAreRemovedAndNothingElse) {
  Log out;
  std::string dir = tempDir();
  std::string file = dir + "/settings.json";
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  // Reaping the child frees its process number, which then stands for a run that has ended.
  // Without the wait it would linger as a zombie and still count as an existing process.
  waitpid(ended, nullptr, 0);
  const std::string e = std::to_string(ended), me = std::to_string(getpid());
  // These cover the fixed name without a process number and the numbered names for both the
  // settings file and its .corrupt copy.
  const std::set<std::string> stale = {"settings.json.tmp", "settings.json.tmp." + e + ".0badc0de",
                                       "settings.json.corrupt.tmp." + e + ".12345678"};
  // Each name misses by one detail: a process that is still running, a longer suffix than .tmp,
  // another base name, or no temporary form at all.
  const std::set<std::string> kept = {
      "settings.json",
      "settings.json.tmp." + me + ".00000001",  // a write of a live process
      "settings.json.tmpl", "session.json.tmp." + e + ".0badc0de", "notes.txt"};
  for (auto& name : stale) std::ofstream(dir + "/" + name) << "{}";
  for (auto& name : kept) std::ofstream(dir + "/" + name) << R"({"bgsound": 1})";
  fs::create_symlink(dir + "/notes.txt", dir + "/settings.json.tmp." + e + ".11111111");
  std::set<std::string> after = kept;
  after.insert("settings.json.tmp." + e + ".11111111");  // a link is not ours to remove

  // Opening is enough to trigger the removal; no value is set in this test.
  SettingsStore s(file, out);
  EXPECT_EQ(s.getInt("bgsound"), 1);
  EXPECT_EQ(namesIn(dir), after);
  fs::remove_all(dir);
}

// Every way a write can fail closes what it opened and leaves no temporary.
TEST(SettingsFiles, AFailedWriteClosesWhatItOpenedAndLeavesNoTemporary) {
  struct Case {
    const char* what;
    const char* target;  // under the case's folder
    SyncFile sync;
    WriteStatus status;
    const char* error;
  };
  // The first sync function sets errno and then yields -1 through the comma operator, as a failing
  // fsync would. The folder "taken" is created for each case, while "gone" never is. Refused marks
  // an obstacle that is not a regular file, Failed an attempt that went wrong.
  const Case cases[] = {
      {"the disk cannot sync", "settings.json", [](int) { return errno = EIO, -1; },
       WriteStatus::Failed, "sync failed"},
      {"a directory is there", "taken", nullptr, WriteStatus::Refused, "is a directory"},
      {"the folder is missing", "gone/settings.json", nullptr, WriteStatus::Failed, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = tempDir();
    fs::create_directory(dir + "/taken");
    std::set<std::string> before = namesIn(dir);
    std::size_t open = openDescriptors();
    std::string error;
    // Repeating the failure makes a leak add up: one descriptor left open per attempt would leave
    // three more than before.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(writeDataFile(dir + "/" + c.target, R"({"bgsound": 1})", error, c.sync), c.status);
    EXPECT_EQ(openDescriptors(), open);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The listing held only "taken", so the failed sync must leave neither a temporary nor a
    // settings.json.
    EXPECT_EQ(namesIn(dir), before);
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace kc::test
