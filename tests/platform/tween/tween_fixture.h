/*
 * Gives each tween test its own engine and the tools to watch what a tween does to it. A test
 * creates objects, sends requests to the tween system, runs whole frames and then reads the
 * objects or the recorded calls. The recorder must be registered before it is added to an object,
 * which the fixture's constructor takes care of.
 */
#pragma once
// Shared set-up for the tween tests: a headless engine, objects, and a small
// component that records the handlers it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/scene/registry.h"
#include "platform/tween/tween_system.h"

namespace kc::tween_test {

// Receives tween handlers by name and notes each call with the frame it came in.
class HandlerLog : public Component {
 public:
  struct Call {
    std::string op;
    float value;
    long long frame;
  };
  // In order of arrival across all operations, so tests can check the sequence by index.
  std::vector<Call> calls;

  void done() { note("done", 0); }
  void doneWith(float v) { note("doneWith", v); }
  void changed(float v) { note("changed", v); }

  // These names are what a tween handler is matched against, and they equal the names passed to
  // note, which count and framesOf search for.
  static void describe(TypeBuilder<HandlerLog>& t) {
    t.op("done", &HandlerLog::done)
        .op("doneWith", &HandlerLog::doneWith)
        .op("changed", &HandlerLog::changed);
  }
  int count(const std::string& op) const {
    int n = 0;
    for (auto& c : calls) n += c.op == op;
    return n;
  }
  std::vector<long long> framesOf(const std::string& op) const {
    std::vector<long long> f;
    for (auto& c : calls)
      if (c.op == op) f.push_back(c.frame);
    return f;
  }

 private:
  void note(const char* op, float v) { calls.push_back({op, v, engine().frameCount()}); }
};

// Without a receiver the flag stays false and the call goes to the tween's target. That differs
// from a receiver that was given but is null, which gets the request refused.
inline TweenHandler handler(std::string name, SceneObject* receiver = nullptr) {
  TweenHandler h;
  h.name = std::move(name);
  h.receiver = receiver;
  h.receiverGiven = receiver != nullptr;
  return h;
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { h->registry().add<HandlerLog>("TweenTestHandlerLog"); }

  TweenSystem& tweens() { return h->tweens(); }
  // The position is a world position even under a parent, so the default puts a child at the world
  // origin, not at its parent.
  SceneObject& object(const char* name, Vec3 position = {}, SceneObject* parent = nullptr) {
    SceneObject* o = h->createObject(name, parent);
    o->setPosition(position);
    return *o;
  }
  HandlerLog& logOn(SceneObject& o) { return *o.add<HandlerLog>(); }
  void frames(int n) { h.frames(n); }
  long long frame() { return h.engine().frameCount(); }

  static TweenRequest linearMove(SceneObject& o, Vec3 to, float duration) {
    return TweenRequest::moveTo(o, to, duration).ease(EaseType::linear);
  }

  test::Harness h;
};

}  // namespace kc::tween_test
