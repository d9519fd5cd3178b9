/*
 * Checks that recorded input can stand in for a live player, and that automatic play can finish
 * the game. The round trip plays a game with a recorder hooked into its frames, saves it, parses
 * the file and replays it on a new harness, then compares a text snapshot of both end states.
 * Other tests feed broken text to the parser and save over things that must not be replaced. In
 * the recorder tests the scene is opened or the engine built first, because the recorder takes a
 * running engine.
 */
#include "app/input_recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/autoplay.h"
#include "harness.h"
#include "platform/app/content_error.h"
#include "platform/app/log.h"
#include "platform/settings/settings_store.h"
#include "temp_files.h"

namespace kc::test {
namespace {

// What "the same state" means: the scene, the stored choices, the clock and
// where every object is.
std::string stateOf(Engine& e) {
  std::ostringstream s;
  s << e.sceneName() << " frames=" << e.frameCount() << " bg=" << e.settings().getInt("bgsound")
    << " girl=" << e.settings().getInt("girlSelected", -1)
    << " level=" << e.settings().getInt("levelSelected", -1) << " quit=" << e.quitRequested();
  // Objects are written in the order they are visited, so a changed order counts as a difference
  // too. Positions are rounded to three decimals: x of 1.2341 and 1.2344 both print as 1.234 and
  // compare equal.
  e.forEachObject([&](SceneObject& o) {
    Vec3 p = o.position();
    char buf[96];
    std::snprintf(buf, sizeof buf, "|%s %.3f %.3f %d", o.name().c_str(), p.x, p.y, o.activeSelf());
    s << buf;
  });
  return s.str();
}

TEST(Replay, ARecordedGameReplaysToTheSameState) {
  std::string file = tempDir() + "/session.json";
  std::string recorded;
  {
    // This harness lives in its own block, so the recorded game is gone before the replay starts;
    // just the file and the snapshot string carry over.
    Harness h({tempDir(), 77, {1280, 720}});
    h.open("MainScene");
    InputRecorder rec(h.engine(), 77, "MainScene");
    AutoplayOptions o;
    o.quiet = true;
    // The lambda holds the recorder by reference, so the recorder has to outlive the autoplay
    // call.
    o.beforeFrame = [&](float dt) { rec.frame(dt); };
    AutoplayResult r = autoplay(h.engine(), o);
    ASSERT_TRUE(r.ok()) << r.failure;
    ASSERT_TRUE(rec.save(file));
    recorded = stateOf(h.engine());
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text;
  // The file is read in chunks, and each append takes the count actually read. A file of 150000
  // bytes arrives as 65536, 65536 and 18928.
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  Recording rec = parseRecording(text, file);
  // Seed and screen come from the parsed file instead of being repeated here as 77 and 1280 by
  // 720, so the file itself must carry them.
  Harness h({tempDir(), rec.seed, rec.screen});
  h.open(rec.scene);
  InputReplay replay(h.engine(), rec);
  while (replay.step()) {
  }
  EXPECT_EQ(stateOf(h.engine()), recorded);
}

TEST(Replay, BadRecordingsAreRefusedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message is matched as a part of the error text. Frames are counted from 0: in the case
  // with durations 0.016 and 5, the first is accepted and the second is reported as frame 1.
  const Case cases[] = {
      {"nope", "not a recording"},
      {R"({"version": 2})", "field \"version\""},
      {R"({"version": 1, "seed": 1, "scene": "MainScene", "screen": [10, 10], "frames": []})",
       "size out of range"},
      {R"({"version": 1, "seed": 1, "scene": "MainScene", "screen": [800, 600], "frames": [[0.016, [["jump", 1, 2]]]]})",
       "frame 0: unknown event \"jump\""},
      {R"({"version": 1, "seed": 1, "scene": "MainScene", "screen": [800, 600], "frames": [[0.016, []], [5, []]]})",
       "frame 1: frame duration out of range"},
      {R"({"version": 1, "seed": 1, "scene": "MainScene", "screen": [800, 600], "frames": [[0.016, [["down", 1]]]]})",
       "frame 0: event needs x and y"},
  };
  for (auto& c : cases) {
    try {
      parseRecording(c.text, "rec.json");
      // Reached when the parser returns without throwing; the failure is noted and the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("rec.json"), std::string::npos);
    }
  }
}

// A recording replaces a file or nothing: a device, a pipe, a directory or a
// link at the path stays as it is. A failure names the recording.
TEST(Replay, ARecordingIsWrittenOverAFileOrNothingAndNeverOverAnythingElse) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* name;  // in the case's folder
    std::function<void(const std::string& path, const std::string& other)> plant;
    const char* refusal;  // empty when the recording is written
  };
  auto nothing = [](const std::string&, const std::string&) {};
  const Case cases[] = {
      {"nothing there", "session.json", nothing, ""},
      {"an older recording", "session.json",
       [](const std::string& path, const std::string&) { std::ofstream(path) << "old"; }, ""},
      {"a named pipe", "session.json",
       [](const std::string& path, const std::string&) {
         // ASSERT_EQ needs a function that returns void, and a failure here leaves this lambda,
         // not the whole test.
         ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
       },
       ": is a named pipe, not a regular file; not replaced"},
      {"a directory", "session.json",
       [](const std::string& path, const std::string&) { fs::create_directory(path); },
       ": is a directory, not a regular file; not replaced"},
      {"a link to another file", "session.json",
       [](const std::string& path, const std::string& other) { fs::create_symlink(other, path); },
       ": is a symbolic link, not a regular file; not replaced"},
      {"a folder that is not there", "gone/session.json", nothing,
       ": cannot write: No such file or directory"},
  };
  Harness h;
  InputRecorder rec(h.engine(), 3, "MainScene");
  // One frame is recorded, and the same recorder is saved in every case, so each file that gets
  // written must hold exactly one frame.
  rec.frame(Harness::kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string dir = tempDir();
    std::string path = dir + "/" + c.name;
    std::string other = dir + "/other.txt";
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // save runs.
    std::ofstream(other) << "precious";
    c.plant(path, other);
    // Taken before the save and without following links, so a planted link is seen as a link. A
    // path with nothing there gives not_found.
    auto type = fs::symlink_status(path).type();
    LogCapture log(h->log());
    bool written = rec.save(path);
    EXPECT_EQ(readText(other), "precious");
    if (!*c.refusal) {
      ASSERT_TRUE(written) << log.text();
      EXPECT_EQ(parseRecording(readText(path), path).frames.size(), 1u);
    } else {
      EXPECT_FALSE(written);
      EXPECT_EQ(fs::symlink_status(path).type(), type) << "left as it was";
      EXPECT_TRUE(log.contains("recording " + path + c.refusal)) << log.text();
      EXPECT_FALSE(log.contains("settings")) << log.text();
      // other.txt is always in the folder, and the planted pipe, directory or link makes two
      // entries. With the missing folder nothing was planted, so one entry is expected.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}),
                type == fs::file_type::not_found ? 1 : 2)
          << "no temporary left behind";
    }
    fs::remove_all(dir);
  }
}

TEST(Autoplay, PlaysTheWholeGameThroughInputAlone) {
  Harness h({tempDir(), 5, {1920, 1080}});
  h.open("MainScene");
  AutoplayOptions o;
  o.quiet = true;
  AutoplayResult r = autoplay(h.engine(), o);
  ASSERT_TRUE(r.ok()) << r.failure;
  EXPECT_EQ(r.reached.back(), "quit");
  EXPECT_GE(r.reached.size(), 14u);
}

}  // namespace
}  // namespace kc::test
