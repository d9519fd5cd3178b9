#pragma once
// Records the player's input frame by frame (with the seed, the first scene,
// the screen size and every frame's duration) and plays it back, so a session
// can be replayed to the same state.
//
// File format (JSON):
//   {"version": 1, "seed": 7, "scene": "MainScene", "screen": [1280, 720],
//    "frames": [[0.016667, [["down", 640, 360], ["move", 650, 360]]], [0.016667, []], ...]}

#include <string>
#include <vector>

#include "platform/input/input.h"

namespace kc {

class Engine;

struct RecordedFrame {
  float dt = 0;
  std::vector<InputEvent> events;
};

struct Recording {
  unsigned seed = 0;
  std::string scene;
  Vec2 screen{1280, 720};
  std::vector<RecordedFrame> frames;
};

// Parses and validates; throws ContentError naming the file and the frame.
Recording parseRecording(const std::string& text, const std::string& fileName);
std::string serialiseRecording(const Recording& r);

// Attaches to an engine's input and collects what happens before each frame.
class InputRecorder {
 public:
  InputRecorder(Engine& engine, unsigned seed, std::string scene);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  // Call right before engine.frame(dt).
  void frame(float dt);
  const Recording& recording() const { return rec_; }
  // Writes the recording to `path`, over a regular file or nothing, never
  // anything else; false (and logged, naming the file) when it cannot.
  bool save(const std::string& path) const;

 private:
  Engine& engine_;
  Recording rec_;
  std::vector<InputEvent> pending_;
};

// Feeds a recording into an engine: the events of frame i, then frame(dt).
// Returns false once every frame has been played.
class InputReplay {
 public:
  InputReplay(Engine& engine, Recording rec) : engine_(engine), rec_(std::move(rec)) {}
  bool step();
  std::size_t played() const { return next_; }

 private:
  Engine& engine_;
  Recording rec_;
  std::size_t next_ = 0;
};

}  // namespace kc
