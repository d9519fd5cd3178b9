#pragma once
// Shared set-up for the helper tests: a headless engine with exact 1/60 s
// frames, objects made in code, and a receiver that notes the handlers it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "helpers/extension_methods.h"
#include "platform/app/log.h"
#include "platform/scene/registry.h"
#include "platform/tween/tween_system.h"

namespace kc::helpers_test {

namespace EM = ExtensionMethods;

// Notes every handler it receives by name, with its argument.
class Receiver : public Component {
 public:
  struct Call {
    std::string op;
    float value;
  };
  std::vector<Call> calls;

  void arrived() { calls.push_back({"arrived", 0}); }
  void arrivedWith(float v) { calls.push_back({"arrivedWith", v}); }
  void valueNow(float v) { calls.push_back({"valueNow", v}); }

  static void describe(TypeBuilder<Receiver>& t) {
    t.op("arrived", &Receiver::arrived)
        .op("arrivedWith", &Receiver::arrivedWith)
        .op("valueNow", &Receiver::valueNow);
  }
  int count(const std::string& op) const {
    int n = 0;
    for (auto& c : calls) n += c.op == op;
    return n;
  }
};

class HelpersTest : public ::testing::Test {
 protected:
  HelpersTest() { h->registry().add<Receiver>("HelpersTestReceiver"); }

  SceneObject* object(const char* name, Vec3 position = {}, SceneObject* parent = nullptr) {
    SceneObject* o = h->createObject(name, parent);
    o->setPosition(position);
    return o;
  }
  Receiver& receiverOn(SceneObject* o) { return *o->add<Receiver>(); }
  void frames(int n) { h.frames(n); }
  // One frame for the tween to begin, then `seconds` of whole frames.
  void beginAndRun(float seconds) { frames(1 + static_cast<int>(seconds * 60.0f + 0.5f)); }
  int tweensOn(SceneObject* o) { return h->tweens().countOn(*o); }

  test::Harness h;
};

inline void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace kc::helpers_test
