#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/scene/scene_graph.h"

namespace kc::test {
namespace {

// A component with no per-frame hooks: a collider's, a sprite's, a label's.
class Idle : public Component {
 public:
  static void describe(TypeBuilder<Idle>& /*t*/) {}
};

class Ticker : public Component {
 public:
  std::string label;
  int frames = 0;
  int steps = 0;
  static std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
  }
  static void describe(TypeBuilder<Ticker>& t) { t.field("label", &Ticker::label); }
  void onFrame() override {
    ++frames;
    order().push_back(label);
  }
  void onFixedStep() override { ++steps; }
};

// One frame's onFrame calls, by label.
std::vector<std::string> oneFrame(Harness& h) {
  Ticker::order().clear();
  h.frames(1);
  return Ticker::order();
}

TEST(FrameWalk, IdleComponentsAreNotVisitedAndTheOthersKeepCreationOrder) {
  Harness h;
  h->registry().add<Idle>("Idle");
  h->registry().add<Ticker>("Ticker");
  h.openText(R"({"objects": [
    {"name": "a", "components": [{"type": "Ticker", "label": "a"}, {"type": "Idle"}]},
    {"name": "b", "components": [{"type": "Ticker", "label": "b", "enabled": false}]}
  ]})");
  SceneObject* crowd = h->createObject("crowd");
  for (int i = 0; i < 10000; ++i) h->createObject("idle", crowd)->add<Idle>();
  Ticker* c = h->createObject("c")->add<Ticker>();
  c->label = "c";
  auto* a = h.obj("a")->get<Ticker>();
  auto* b = h.obj("b")->get<Ticker>();

  h.frames(3);  // every idle component has met each walk once
  const std::uint64_t visits = h->scene().hookVisits();
  const int frames = a->frames, steps = a->steps;
  h.frames(30);
  // Only the tickers are visited: a and c each frame and fixed step, and b,
  // switched off, looked at and passed over.
  const int walks = (a->frames - frames) + (a->steps - steps);
  EXPECT_EQ(h->scene().hookVisits() - visits, static_cast<std::uint64_t>(3 * walks));
  EXPECT_EQ(c->frames, a->frames);
  EXPECT_EQ(b->frames + b->steps, 0);

  // Switched on, destroyed, created during play: the walk keeps creation order.
  const std::vector<std::vector<std::string>> expected = {
      {"a", "c"}, {"a", "b", "c"}, {"b", "c"}, {"b", "c", "d"}};
  std::vector<std::vector<std::string>> seen;
  seen.push_back(oneFrame(h));
  b->setEnabled(true);
  seen.push_back(oneFrame(h));
  h.obj("a")->destroy();
  seen.push_back(oneFrame(h));
  h->createObject("d")->add<Ticker>()->label = "d";
  seen.push_back(oneFrame(h));
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace kc::test
