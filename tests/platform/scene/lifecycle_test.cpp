/*
 * Drives scenes through frames and checks which hooks a component receives, in what order and
 * when. Each test opens scene text through the harness, steps or edits the scene, then compares
 * the journal that the Recorder instances share, or a counter or value that one instance keeps for
 * itself. The journal is static, so the fixture empties it before each test, and a test that cares
 * only about later hooks clears it again midway.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/scene/recorder.h"

namespace kc::test {
namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene text names components by type, so the type has to be registered before a test opens
    // any text that uses it.
    h.engine().registry().add<Recorder>("Recorder");
    Recorder::journal().clear();
  }
  Harness h;
};

constexpr const char* kTwoObjects = R"({"objects": [
  {"name": "a", "components": [{"type": "Recorder", "label": "a"}]},
  {"name": "b", "components": [{"type": "Recorder", "label": "b"}],
   "children": [{"name": "c", "active": false, "components": [{"type": "Recorder", "label": "c"}]}]}
]})";

TEST_F(Lifecycle, EveryComponentIsCreatedBeforeAnyStartsAndStartsOnce) {
  h.openText(kTwoObjects);
  // Opening runs created and enabled for one object, then the next. The inactive "c" leaves no
  // entry at all.
  EXPECT_EQ(Recorder::journal(),
            (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled"}));
  h.frames(3);
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"a:created", "a:enabled", "b:created",
                                                           "b:enabled", "a:started", "b:started"}));
  EXPECT_EQ(h.obj("a")->get<Recorder>()->frames, 3);
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsUntilActivated) {
  h.openText(kTwoObjects);
  h.frames(2);
  auto* c = h.obj("b/c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->get<Recorder>()->frames, 0);
  Recorder::journal().clear();
  c->setActive(true);
  // An inactive object's component gets even its created hook only on activation. The started hook
  // is not here yet because no frame has run since.
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"c:created", "c:enabled"}));
  h.frames(1);
  EXPECT_EQ(c->get<Recorder>()->frames, 1);
  // Deactivating the parent switches the child off without destroying it.
  Recorder::journal().clear();
  h.obj("b")->setActive(false);
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"b:disabled", "c:disabled"}));
  h.frames(2);
  // The count stays at the 1 reached before "b" was switched off.
  EXPECT_EQ(c->get<Recorder>()->frames, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsAndStartsWhenFirstEnabled) {
  h.openText(R"({"objects": [{"name": "a", "components": [
      {"type": "Recorder", "label": "a", "enabled": false}]}]})");
  h.frames(2);
  auto* r = h.obj("a")->get<Recorder>();
  EXPECT_EQ(r->frames, 0);
  // A disabled component on an active object is still created, unlike a component on an inactive
  // object.
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"a:created"}));
  r->setEnabled(true);
  h.frames(1);
  EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"a:created", "a:enabled", "a:started"}));
  EXPECT_EQ(r->frames, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  h.openText(kTwoObjects);
  h.frames(1);
  SceneObject* b = h.obj("b");
  b->destroy();  // outside a frame: at once
  EXPECT_EQ(h.obj("b"), nullptr);
  EXPECT_EQ(Recorder::journal().back(), "b:destroyed");
}

// A component that destroys an object during its frame call.
class Destroyer : public Component {
 public:
  SceneObject* victim = nullptr;
  bool sawAlive = false;
  static void describe(TypeBuilder<Destroyer>& t) { t.field("victim", &Destroyer::victim); }
  void onFrame() override {
    // The victim is cleared after the first call, so later frames don't touch an object that is
    // gone.
    if (!victim) return;
    victim->destroy();
    // Recorder notes its own destruction, so a destroy that took effect at once would already be
    // the last entry here.
    sawAlive = Recorder::journal().back() != "a:destroyed";  // not gone before the frame ends
    victim = nullptr;
  }
};

TEST_F(Lifecycle, DestroyDuringAFrameWaitsForItsEnd) {
  h.engine().registry().add<Destroyer>("Destroyer");
  h.openText(R"({"objects": [
    {"name": "a", "components": [{"type": "Recorder", "label": "a"}]},
    {"name": "d", "components": [{"type": "Destroyer", "victim": "a"}]}]})");
  h.frames(1);
  EXPECT_TRUE(h.obj("d")->get<Destroyer>()->sawAlive);
  EXPECT_EQ(h.obj("a"), nullptr);
  EXPECT_EQ(Recorder::journal().back(), "a:destroyed");
}

TEST_F(Lifecycle, CallByNameReachesEveryComponentWithTheOperation) {
  h.openText(R"({"objects": [{"name": "a", "components": [
      {"type": "Recorder", "label": "x"}, {"type": "Recorder", "label": "y"}, {"type": "Camera"}]}]})");
  SceneObject* a = h.obj("a");
  // The result counts the components that have the operation: both Recorders, but not the Camera.
  EXPECT_EQ(h->callByName(*a, "ping"), 2);
  EXPECT_EQ(h->callByName(*a, "nothingLikeThis"), 0);
  h->callByName(*a, "number", CallArg::of(7));
  EXPECT_FLOAT_EQ(a->get<Recorder>()->lastArg, 7.0f);
  h->callByName(*a, "text", CallArg::of(std::string("level3")));
  EXPECT_EQ(a->get<Recorder>()->lastText, "level3");
}

}  // namespace
}  // namespace kc::test
