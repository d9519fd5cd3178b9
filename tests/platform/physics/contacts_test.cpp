// Trigger contacts through the engine's fixed steps: when they begin, stay and
// end, who hears them, and handlers that change the scene while they are heard.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "harness.h"
#include "platform/physics/contact_probe.h"
#include "platform/physics/physics_world.h"

namespace kc::test {
namespace {

using Heard = ContactProbe::Heard;

TEST(Contacts, BeginOnFirstOverlappingStepThenOneStayPerLaterStepThenEnd) {
  Harness h;
  SceneObject* spray = objectAt(h.engine(), "Spray", {5, 0, 0});
  addBox(*spray);
  auto* sprayProbe = spray->add<ContactProbe>();
  // A second probe on the same object, switched off before any step, shows that a disabled
  // component is passed over while its enabled neighbour still hears.
  auto* switchedOff = spray->add<ContactProbe>();
  switchedOff->setEnabled(false);
  SceneObject* head = objectAt(h.engine(), "Head", {0, 0, 0});
  addCircle(*head, 0.5f);
  auto* headProbe = head->add<ContactProbe>();

  // Moved in the onFixedStep of step 3 (before physics), out again in step 53.
  sprayProbe->everyStep = [&](int step) {
    if (step == 3) spray->setPosition({0.6f, 0, 0});
    if (step == 53) spray->setPosition({5, 0, 0});
  };
  h.seconds(1.5);  // 75 fixed steps in frames of 1/60 s

  // Builds the whole log: one begin at 3, 49 stays for steps 4 to 52, one end at 53. Heard
  // compares phase, name and step together, so a skipped, doubled or late contact fails the
  // comparison. Both sides must log the same steps, differing only in the name they hear.
  auto expected = [](const std::string& other) {
    std::vector<Heard> v{{'b', other, 3}};
    for (int step = 4; step <= 52; ++step) v.push_back({'s', other, step});
    v.push_back({'e', other, 53});
    return v;
  };
  EXPECT_EQ(sprayProbe->heard, expected("Head"));
  EXPECT_EQ(headProbe->heard, expected("Spray"));
  EXPECT_TRUE(switchedOff->heard.empty());
  EXPECT_EQ(h->physics().contactCount(), 0u);
}

// One way of ending a contact without moving anything apart, paired with the call that undoes it.
// Both functions get the same four arguments, and each case uses just the ones it needs.
struct SwitchCase {
  const char* name;
  std::function<void(SceneObject&head, Collider&collider, SceneObject&holder, SceneObject&shelf)>
      off, on;
  // False where the head's object itself goes inactive, directly or through a parent: its own
  // probe is then off too and misses the end, while the spray still hears it.
  bool headHearsEnd;  // its object stays active
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchingOff : public ::testing::TestWithParam<SwitchCase> {};

// The contact has to end inside the off call, between two steps, and must not end a second time in
// the steps that follow. Head's circle reaches x = 0.5 and Spray's box starts at 0.3, so they go
// on overlapping in place throughout; only the switch can explain the end.
TEST_P(SwitchingOff, EndsTheContactAtOnceAndSwitchingOnBeginsAgain) {
  const SwitchCase& c = GetParam();
  Harness h;
  Engine& e = h.engine();
  SceneObject* holder = objectAt(e, "Holder", {0, 0, 0});
  // The shelf is made inactive before any contact exists, so that moving the head under it is the
  // single change which turns the head off. It sits at the origin like the holder, so the head
  // changes parent without changing place.
  SceneObject* shelf = objectAt(e, "Shelf", {0, 0, 0});
  shelf->setActive(false);
  SceneObject* head = objectAt(e, "Head", {0, 0, 0}, holder);
  Collider* headCollider = addCircle(*head, 0.5f);
  auto* headProbe = head->add<ContactProbe>();
  SceneObject* spray = objectAt(e, "Spray", {0.8f, 0, 0});
  addBox(*spray);
  auto* sprayProbe = spray->add<ContactProbe>();

  fixedSteps(e, 3);
  ASSERT_EQ(sprayProbe->phases(), "bss");

  c.off(*head, *headCollider, *holder, *shelf);
  EXPECT_EQ(sprayProbe->phases(), "bsse") << "the end comes at once, not at the next step";
  EXPECT_EQ(headProbe->phases(), c.headHearsEnd ? "bsse" : "bss");
  // The point x = 0.4 lies inside both outlines, so the hit also shows that the head's shape left
  // the hit test at once, with no step in between.
  EXPECT_EQ(h->physics().hitTest({0.4f, 0, 0}), spray) << "the switched-off head is not hit";

  fixedSteps(e, 5);
  EXPECT_EQ(sprayProbe->phases(), "bsse");

  // Switching on tells nobody by itself. The two steps add exactly "bs"; had the begin come with
  // the call, they would have added "bss".
  c.on(*head, *headCollider, *holder, *shelf);
  fixedSteps(e, 2);
  EXPECT_EQ(sprayProbe->phases(), "bssebs");
  EXPECT_EQ(sprayProbe->heard.back().other, "Head");
}

// Only the collider flag leaves the head's object active, so it is the one case where headHearsEnd
// is true. Reparenting is undone by going back under the holder, which stays active in that case.
INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchingOff,
    ::testing::Values(
        SwitchCase{
            "ColliderFlag",
            [](SceneObject&, Collider& c, SceneObject&, SceneObject&) { c.setEnabled(false); },
            [](SceneObject&, Collider& c, SceneObject&, SceneObject&) { c.setEnabled(true); },
            true},
        SwitchCase{
            "ObjectInactive",
            [](SceneObject& o, Collider&, SceneObject&, SceneObject&) { o.setActive(false); },
            [](SceneObject& o, Collider&, SceneObject&, SceneObject&) { o.setActive(true); },
            false},
        SwitchCase{
            "ParentInactive",
            [](SceneObject&, Collider&, SceneObject& p, SceneObject&) { p.setActive(false); },
            [](SceneObject&, Collider&, SceneObject& p, SceneObject&) { p.setActive(true); },
            false},
        SwitchCase{"MovedUnderInactiveParent",
                   [](SceneObject& o, Collider&, SceneObject&, SceneObject& s) { o.setParent(&s); },
                   [](SceneObject& o, Collider&, SceneObject& p, SceneObject&) { o.setParent(&p); },
                   false}),
    [](const ::testing::TestParamInfo<SwitchCase>& i) { return std::string(i.param.name); });

// Unit boxes 0.9 apart overlap by 0.1, and at 1.2 they are 0.2 apart. The end must come on the
// very step that finds them apart, with no extra stay before it.
TEST(Contacts, PartingEndsTheContactOnTheFirstStepApart) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* a = objectAt(e, "A", {0, 0, 0});
  addBox(*a);
  auto* probe = a->add<ContactProbe>();
  SceneObject* b = objectAt(e, "B", {0.9f, 0, 0});
  addBox(*b);
  fixedSteps(e, 2);
  b->setPosition({1.2f, 0, 0});
  fixedSteps(e, 1);
  EXPECT_EQ(probe->phases(), "bse");
  b->setPosition({0.9f, 0, 0});
  fixedSteps(e, 1);
  EXPECT_EQ(probe->phases(), "bseb") << "meeting again is a new contact";
}

TEST(Contacts, CollidersLeftStillForLongStillMeetAndPart) {
  // Still bodies are let to sleep in Box2D; moving either one must still count.
  Harness h;
  Engine& e = h.engine();
  SceneObject* a = objectAt(e, "A", {0, 0, 0});
  addCircle(*a);
  auto* probe = a->add<ContactProbe>();
  SceneObject* b = objectAt(e, "B", {3, 0, 0});
  addBox(*b);
  // Sixty idle steps with a gap of 2 between the outlines give the bodies time to fall asleep
  // before the first move.
  fixedSteps(e, 60);
  b->setPosition({0.9f, 0, 0});
  fixedSteps(e, 60);
  EXPECT_EQ(probe->count('b'), 1);
  // Of the 60 steps after the move, the first is the begin and the other 59 are stays, though
  // neither object moves again.
  EXPECT_EQ(probe->count('s'), 59);
  a->setPosition({-3, 0, 0});
  fixedSteps(e, 1);
  EXPECT_EQ(probe->count('e'), 1);
  // Scaled by 8, the box at 0.9 is 4 wide to each side and reaches x = -3.1, past the centre of
  // the circle now at -3. Only the scale changes here, not the position.
  b->setLocalScale({8, 1, 1});
  fixedSteps(e, 1);
  EXPECT_EQ(probe->count('b'), 2) << "a still collider that grows meets again";
}

// The circle lies wholly inside the box, so a contact would show at the first step if colliders of
// one object were paired.
TEST(Contacts, CollidersOfOneObjectDoNotTouchEachOther) {
  Harness h;
  SceneObject* a = objectAt(h.engine(), "A", {0, 0, 0});
  addBox(*a);
  addCircle(*a, 0.3f);
  auto* probe = a->add<ContactProbe>();
  fixedSteps(h.engine(), 3);
  EXPECT_TRUE(probe->heard.empty());
}

TEST(Contacts, ObjectDestroyedByAHandlerEndsItsContactsAtTheEndOfTheFrame) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* spray = objectAt(e, "Spray", {0, 0, 0});
  addBox(*spray);
  auto* sprayProbe = spray->add<ContactProbe>();
  SceneObject* germ = objectAt(e, "Germ", {0.5f, 0, 0});
  addCircle(*germ);
  std::string germHeard;  // the germ's probe goes with the germ
  germ->add<ContactProbe>()->react = [&](char phase, SceneObject&) { germHeard += phase; };
  fixedSteps(e, 1);  // probes start before the first step and count it as step 0

  // Set after the first step, so the begin at step 1 is heard normally and the germ is destroyed
  // on the first stay. The name and phase are checked because the end passes through this handler
  // as well.
  sprayProbe->react = [&](char phase, SceneObject& other) {
    if (phase == 's' && other.name() == "Germ") other.destroy();
  };
  fixedSteps(e, 4);

  // The germ, destroyed while hearing nothing more, goes at the end of the
  // frame; the spray hears the end then, with the germ still readable.
  EXPECT_EQ(sprayProbe->heard,
            (std::vector<Heard>{{'b', "Germ", 1}, {'s', "Germ", 2}, {'e', "Germ", 2}}));
  EXPECT_EQ(germHeard, "b");  // destroyed in the middle of step 2's stay
  // One body is left, the spray's; the germ's body and the contact between them must both be gone.
  EXPECT_EQ(h->physics().bodyCount(), 1u);
  EXPECT_EQ(h->physics().contactCount(), 0u);
}

// The spray is 3 wide and covers x from -1.5 to 1.5, so both unit boxes lie under it and begin in
// the same step. A contact ended before its begin was told has to vanish silently, for the spray
// as well as for the right box.
TEST(Contacts, ContactEndedByAnEarlierHandlerReachesNobodyAfterIt) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* spray = objectAt(e, "Spray", {0, 0, 0});
  addBox(*spray, {3, 1});
  auto* sprayProbe = spray->add<ContactProbe>();
  SceneObject* left = objectAt(e, "Left", {-1, 0, 0});
  addBox(*left);
  auto* leftProbe = left->add<ContactProbe>();
  SceneObject* right = objectAt(e, "Right", {1, 0, 0});
  Collider* rightCollider = addBox(*right);
  auto* rightProbe = right->add<ContactProbe>();

  // Both contacts begin on the same step; hearing the first, the spray
  // switches the second collider off before that contact was told to anyone.
  sprayProbe->react = [&](char phase, SceneObject& other) {
    if (phase == 'b' && other.name() == "Left") rightCollider->setEnabled(false);
  };
  fixedSteps(e, 3);

  EXPECT_EQ(sprayProbe->phases(), "bss");
  for (auto& heard : sprayProbe->heard) EXPECT_EQ(heard.other, "Left");
  EXPECT_EQ(leftProbe->phases(), "bss");
  EXPECT_TRUE(rightProbe->heard.empty()) << "no end without a begin";
}

// A handler changes both sides of the contact it is hearing. The spray must still get its own
// begin for that contact, and its other contact, with the hand, must survive the change of parent.
TEST(Contacts, HandlerThatDestroysItsObjectAndReparentsTheOtherOne) {
  Harness h;
  Engine& e = h.engine();
  SceneObject* spray = objectAt(e, "Spray", {0, 0, 0});
  addBox(*spray, {3, 1});
  auto* sprayProbe = spray->add<ContactProbe>();
  SceneObject* bubble = objectAt(e, "Bubble", {-1, 0, 0});
  addCircle(*bubble);
  auto* bubbleProbe = bubble->add<ContactProbe>();
  // Kept outside the probe, because the probe is gone with the bubble after the first frame and
  // must not be read at the end.
  std::string bubbleHeard;
  SceneObject* hand = objectAt(e, "Hand", {1, 0, 0});
  addBox(*hand);
  SceneObject* tray = objectAt(e, "Tray", {0, 0, 0});

  bubbleProbe->react = [&](char phase, SceneObject&) {
    bubbleHeard += phase;
    if (phase != 'b') return;
    bubble->destroy();
    // The tray stands at the origin, so the spray stays where it is and keeps overlapping the
    // hand.
    spray->setParent(tray);
  };
  fixedSteps(e, 2);

  // The bubble's end comes after the hand's begin because destruction waits for the end of the
  // frame. The hand goes on with a stay in step 2; a body rebuilt as new by the move would have
  // given an end and a second begin.
  EXPECT_EQ(sprayProbe->heard,
            (std::vector<Heard>{
                {'b', "Bubble", 1}, {'b', "Hand", 1}, {'e', "Bubble", 1}, {'s', "Hand", 2}}));
  EXPECT_EQ(bubbleHeard, "b");
  EXPECT_EQ(spray->parent(), tray);
}

}  // namespace
}  // namespace kc::test
