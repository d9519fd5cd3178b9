// Collecting children, switching objects on and off, numeric names.

#include "helpers_fixture.h"

namespace kc::helpers_test {
namespace {

using HelperHierarchy = HelpersTest;

// Covers the helpers that work on lists of objects and on names: copying a group's children into
// an array, switching a list on or off, and testing whether a name is a number. The arrays are
// sized by the caller and filled in place, so the tests give one too long, one that fits and one
// too short. Two small components make an object go during a frame and record its flag at that
// moment.
TEST_F(HelperHierarchy, GetObjectsFromGroupCopiesTheChildrenInOrderBothWays) {
  SceneObject* group = object("group");
  SceneObject* kids[] = {object("k0", {}, group), object("k1", {}, group), object("k2", {}, group)};
  SceneObject* spare = object("spare");
  EXPECT_EQ(EM::Length(group), 3);

  // Four slots for three children: the last keeps what it held, so the copy neither shrinks the
  // array nor clears the rest.
  std::vector<SceneObject*> roomy(4, spare);
  EM::getObjectsFromGroup(roomy, group);
  EXPECT_EQ(roomy, (std::vector<SceneObject*>{kids[0], kids[1], kids[2], spare}));

  std::vector<SceneObject*> other(3, nullptr);
  EM::getObjectsFromGroup(group, other);
  EXPECT_EQ(other, (std::vector<SceneObject*>{kids[0], kids[1], kids[2]}));
}

TEST_F(HelperHierarchy, AShortArrayGetsWhatFitsThenAnOutOfRangeError) {
  SceneObject* group = object("group");
  SceneObject* k0 = object("k0", {}, group);
  SceneObject* k1 = object("k1", {}, group);
  object("k2", {}, group);
  std::vector<SceneObject*> shortArray(2, nullptr);
  LogCapture log(h->log());
  EM::getObjectsFromGroup(shortArray, group);
  EXPECT_EQ(shortArray, (std::vector<SceneObject*>{k0, k1}));
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("out of range"));
}

// Destroys one object and switches a list off in the same frame, the way game
// code meets objects that are going at the end of the frame.
class DestroyThenSwitchOff : public Component {
 public:
  SceneObject* doomed = nullptr;
  std::vector<SceneObject*> list;
  void onFrame() override {
    // Clearing doomed at the end makes this run once, although onFrame is called again on later
    // frames.
    if (!doomed) return;
    // destroy() has to come before Active, so that Active meets an object already on its way out,
    // while the pointer in the list can still be used.
    doomed->destroy();
    ExtensionMethods::Active(list, false);
    doomed = nullptr;
  }
  static void describe(TypeBuilder<DestroyThenSwitchOff>&) {}
};

// Notes the object's own flag as it goes.
class FlagAtDestruction : public Component {
 public:
  // Points at a bool outside the object, which can be read after the object is gone. Set it before
  // the object goes, as onDestroyed writes through it.
  bool* seen = nullptr;
  void onDestroyed() override { *seen = object().activeSelf(); }
  static void describe(TypeBuilder<FlagAtDestruction>&) {}
};

TEST_F(HelperHierarchy, ActiveSkipsEmptyAndDestroyedElements) {
  SceneObject* a = object("a");
  SceneObject* gone = object("gone");
  SceneObject* b = object("b");
  // Starts false, so a true at the end can only come from onDestroyed seeing the flag still on.
  bool goneActive = false;
  gone->add<FlagAtDestruction>()->seen = &goneActive;
  auto* actor = object("actor")->add<DestroyThenSwitchOff>();
  actor->doomed = gone;
  // b stands after the null and the destroyed element, so it is switched off only if the loop
  // skips them and goes on.
  actor->list = {a, nullptr, gone, b};
  LogCapture log(h->log());
  frames(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(h->findAny("gone"), nullptr);
  EXPECT_TRUE(goneActive);  // left alone
  EXPECT_EQ(log.errors(), 0);

  EM::Active(a, true);  // the single form sets the flag too
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(HelperHierarchy, NameCheckAcceptsWhatReadsAsA32BitInteger) {
  struct Case {
    const char* name;
    bool integer;
  };
  // The range ends are 2147483647 and -2147483648, and one step beyond either is refused. Space
  // around the number, one sign and leading zeros pass; a space inside, a second sign or a sign
  // alone does not.
  const Case cases[] = {
      {"12", true},          {"-3", true},
      {"+7", true},          {" 42 ", true},
      {"\t5\n", true},       {"007", true},
      {"2147483647", true},  {"-2147483648", true},
      {"2147483648", false}, {"-2147483649", false},
      {"12a", false},        {"1.5", false},
      {"", false},           {" ", false},
      {"-", false},          {"1 2", false},
      {"--1", false},        {"99999999999999999999", false},
  };
  for (const auto& c : cases) {
    SceneObject* obj = object(c.name);
    EXPECT_EQ(EM::NameCheck(obj), c.integer) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace kc::helpers_test
