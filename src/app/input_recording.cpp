#include "app/input_recording.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/content_error.h"
#include "platform/app/json_depth.h"
#include "platform/app/log.h"
#include "platform/engine/engine.h"
#include "platform/settings/data_file.h"

namespace kc {
namespace {

// These words are part of the file format: parseRecording compares against the same ones, so the
// two must change together.
const char* typeName(InputEvent::Type t) {
  switch (t) {
    case InputEvent::Type::Down:
      return "down";
    case InputEvent::Type::Move:
      return "move";
    case InputEvent::Type::Up:
      return "up";
    case InputEvent::Type::Back:
      return "back";
  }
  return "?";
}

}  // namespace

std::string serialiseRecording(const Recording& r) {
  nlohmann::json j;
  // parseRecording accepts only this number, so a change of layout has to touch both functions.
  j["version"] = 1;
  j["seed"] = r.seed;
  j["scene"] = r.scene;
  j["screen"] = {r.screen.x, r.screen.y};
  nlohmann::json frames = nlohmann::json::array();
  for (auto& f : r.frames) {
    nlohmann::json ev = nlohmann::json::array();
    for (auto& e : f.events) {
      // A back key has no position and is written as a list of one; the pointer events are lists
      // of three.
      if (e.type == InputEvent::Type::Back)
        ev.push_back({"back"});
      else
        ev.push_back({typeName(e.type), e.screen.x, e.screen.y});
    }
    frames.push_back({f.dt, ev});
  }
  j["frames"] = frames;
  return j.dump() + "\n";
}

Recording parseRecording(const std::string& text, const std::string& file) {
  auto fail = [&](const std::string& where, const std::string& what) -> void {
    throw ContentError(file + ": " + where + (where.empty() ? "" : ": ") + what);
  };
  nlohmann::json j = parseNoDeeperOrDiscarded<nlohmann::json>(text, file);
  if (j.is_discarded() || !j.is_object()) fail("", "not a recording (expected a JSON object)");
  if (!j.contains("version") || j["version"] != 1) fail("field \"version\"", "expected 1");
  Recording r;
  if (!j.contains("seed") || !j["seed"].is_number_unsigned() ||
      j["seed"].get<unsigned long long>() > 0xFFFFFFFFull)
    fail("field \"seed\"", "expected a whole number from 0 to 4294967295");
  r.seed = j["seed"].get<unsigned>();
  if (!j.contains("scene") || !j["scene"].is_string())
    fail("field \"scene\"", "expected a scene name");
  r.scene = j["scene"].get<std::string>();
  if (!j.contains("screen") || !j["screen"].is_array() || j["screen"].size() != 2 ||
      !j["screen"][0].is_number() || !j["screen"][1].is_number())
    fail("field \"screen\"", "expected [width, height]");
  r.screen = {j["screen"][0].get<float>(), j["screen"][1].get<float>()};
  if (!(r.screen.x >= 64 && r.screen.y >= 64 && r.screen.x <= 16384 && r.screen.y <= 16384))
    fail("field \"screen\"", "size out of range");
  if (!j.contains("frames") || !j["frames"].is_array()) fail("field \"frames\"", "expected a list");
  std::size_t i = 0;
  for (auto& f : j["frames"]) {
    std::string where = "frame " + std::to_string(i++);
    if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_array())
      fail(where, "expected [duration, [events]]");
    RecordedFrame rf;
    rf.dt = f[0].get<float>();
    if (!(rf.dt > 0 && rf.dt <= 0.25f)) fail(where, "frame duration out of range");
    for (auto& e : f[1]) {
      if (!e.is_array() || e.empty() || !e[0].is_string()) fail(where, "bad event");
      std::string t = e[0].get<std::string>();
      InputEvent ev;
      if (t == "back") {
        ev.type = InputEvent::Type::Back;
      } else {
        if (t == "down")
          ev.type = InputEvent::Type::Down;
        else if (t == "move")
          ev.type = InputEvent::Type::Move;
        else if (t == "up")
          ev.type = InputEvent::Type::Up;
        else
          fail(where, "unknown event \"" + t + "\"");
        if (e.size() != 3 || !e[1].is_number() || !e[2].is_number())
          fail(where, "event needs x and y");
        ev.screen = {e[1].get<float>(), e[2].get<float>()};
        if (!std::isfinite(ev.screen.x) || !std::isfinite(ev.screen.y)) fail(where, "bad position");
      }
      rf.events.push_back(ev);
    }
    r.frames.push_back(std::move(rf));
  }
  return r;
}

// The seed and scene are only noted down, so the caller must pass the ones the engine really uses.
// The screen size is read once, here, and must be set before. The observer keeps a pointer to this
// object, so the engine has to outlive the recorder.
InputRecorder::InputRecorder(Engine& engine, unsigned seed, std::string scene) : engine_(engine) {
  rec_.seed = seed;
  rec_.scene = std::move(scene);
  rec_.screen = engine.screenSize();
  engine_.input().setObserver([this](const InputEvent& e) { pending_.push_back(e); });
}

// Without this the input would go on calling an observer whose recorder is gone.
InputRecorder::~InputRecorder() { engine_.input().setObserver({}); }

void InputRecorder::frame(float dt) {
  rec_.frames.push_back({dt, std::move(pending_)});
  // A moved-from vector has no promised content, so it is emptied explicitly for the next frame.
  pending_.clear();
}

// Events that arrived after the last frame() call are still pending and are not written.
bool InputRecorder::save(const std::string& path) const {
  removeStaleTemporaries(path);
  return writeAtomically(path, serialiseRecording(rec_), "recording", engine_.log());
}

// The index moves on before the events are fed, so played() already counts the frame being run.
// With two frames the calls give true, true, false, and played() stays at 2.
bool InputReplay::step() {
  if (next_ >= rec_.frames.size()) return false;
  const RecordedFrame& f = rec_.frames[next_++];
  Input& in = engine_.input();
  for (auto& e : f.events) {
    switch (e.type) {
      case InputEvent::Type::Down:
        in.pointerDown(e.screen);
        break;
      case InputEvent::Type::Move:
        in.pointerMove(e.screen);
        break;
      case InputEvent::Type::Up:
        in.pointerUp(e.screen);
        break;
      case InputEvent::Type::Back:
        in.backKey();
        break;
    }
  }
  // Runs last, so that the frame sees all of its events.
  engine_.frame(f.dt);
  return true;
}

}  // namespace kc
