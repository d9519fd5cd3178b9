// Visibility, input and alpha through canvas groups.

#include "helpers_fixture.h"
#include "platform/ui/controls.h"

namespace kc::helpers_test {
namespace {

using HelperVisibility = HelpersTest;

// Checks how the helpers write the canvas group that carries an object's alpha and input flags.
// GroupState holds the four expected fields, and expectGroup compares them with the group found on
// the object. Showing, hiding and drag switching add a group where there is none, whereas the
// alpha helpers log an error instead. The single and array forms of VisibleObj differ in whether
// ignoreParentGroups is written, so each has its own test.
struct GroupState {
  float alpha;
  bool interactable, blocks, ignoresParents;
};

void expectGroup(const SceneObject* o, GroupState want) {
  const CanvasGroup* g = o->get<CanvasGroup>();
  // The fatal form stops this function before the null pointer is read; the calling test carries
  // on afterwards.
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->alpha, want.alpha);
  EXPECT_EQ(g->interactable, want.interactable);
  EXPECT_EQ(g->blocksRaycasts, want.blocks);
  EXPECT_EQ(g->ignoreParentGroups, want.ignoresParents);
}

TEST_F(HelperVisibility, VisibleObjAddsAGroupWhenMissingAndShowsOrHidesWithoutDeactivating) {
  struct Case {
    bool mode;
    bool hadGroup;
    GroupState want;
  };
  const Case cases[] = {
      {false, false, {0, false, false, false}},
      {true, false, {1, true, true, true}},
      {false, true, {0, false, false, false}},
      {true, true, {1, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode ? "show" : "hide") + (c.hadGroup ? ", had a group" : ""));
    SceneObject* obj = object("obj");
    if (c.hadGroup) {
      CanvasGroup* g = obj->add<CanvasGroup>();
      g->alpha = 0.4f;
      // The flags start opposite to what the call has to write, and 0.4 is neither 0 nor 1, so a
      // field left alone fails the comparison.
      g->interactable = !c.mode;
      g->blocksRaycasts = !c.mode;
      g->ignoreParentGroups = !c.mode;
    }
    EM::VisibleObj(obj, c.mode);
    expectGroup(obj, c.want);
    EXPECT_TRUE(obj->activeSelf());
    // get would not reveal a second group, so the components are counted: an existing group has to
    // be reused.
    int groups = 0;
    for (auto& comp : obj->components())
      groups += dynamic_cast<CanvasGroup*>(comp.get()) != nullptr;
    EXPECT_EQ(groups, 1);
  }
}

TEST_F(HelperVisibility, VisibleObjOnAnArrayLeavesIgnoreParentGroupsAlone) {
  SceneObject* a = object("a");
  SceneObject* b = object("b");
  // Opposite starting values show that neither call writes this field: a's new group keeps its
  // default of false, and b keeps true although it is hidden.
  b->add<CanvasGroup>()->ignoreParentGroups = true;
  std::vector<SceneObject*> both{a, b};
  EM::VisibleObj(both, true);
  expectGroup(a, {1, true, true, false});
  EM::VisibleObj(both, false);
  expectGroup(b, {0, false, false, true});
}

TEST_F(HelperVisibility, EnableDragSwitchesInputOnlyOnEveryElement) {
  SceneObject* a = object("a");
  SceneObject* b = object("b");
  b->add<CanvasGroup>()->alpha = 0.3f;
  EM::EnableDrag(a, false);
  // The group added here keeps its default alpha of 1, just as b's 0.3 has to survive the later
  // call.
  expectGroup(a, {1, false, false, false});
  std::vector<SceneObject*> both{a, b};
  EM::EnableDrag(both, true);
  expectGroup(a, {1, true, true, false});
  expectGroup(b, {0.3f, true, true, false});
}

TEST_F(HelperVisibility, GetAlphaSumsAnArrayAndSetAlphaWritesEveryElement) {
  std::vector<SceneObject*> three{object("a"), object("b"), object("c")};
  for (SceneObject* o : three) o->add<CanvasGroup>();
  EXPECT_EQ(EM::getAlpha(three), 3.0f);  // a sum, not a mean
  EXPECT_EQ(EM::getAlpha(std::vector<SceneObject*>{}), 0.0f);
  EM::setAlpha(three, 0.25f);
  // 0.25 and 0.5 are exact in binary, so the sums 3 * 0.25 and 0.25 + 0.5 + 0.25 can be compared
  // with ==.
  EXPECT_EQ(EM::getAlpha(three), 0.75f);
  EM::setAlpha(three[1], 0.5f);
  EXPECT_EQ(EM::getAlpha(three[1]), 0.5f);
  EXPECT_EQ(EM::getAlpha(three), 1.0f);
}

TEST_F(HelperVisibility, AlphaNeedsAnExistingGroupAndNeverAddsOne) {
  SceneObject* bare = object("bare");
  LogCapture log(h->log());
  // Without a group the reading is 0, the same as for a fully transparent one; the logged error
  // tells the two apart.
  EXPECT_EQ(EM::getAlpha(bare), 0.0f);
  EM::setAlpha(bare, 1.0f);
  EXPECT_EQ(log.errors(), 2);
  EXPECT_TRUE(log.contains("canvas group"));
  EXPECT_EQ(bare->get<CanvasGroup>(), nullptr);
}

TEST_F(HelperVisibility, SetRenderAlphaWritesTheDrawnAlphaNotTheColour) {
  SceneObject* obj = object("obj");
  Image* image = obj->add<Image>();
  EM::SetRenderAlpha(obj, 0.3f);
  EXPECT_EQ(image->drawnAlpha(), 0.3f);
  // The colour keeps its own alpha of 1, so code that reads image->color does not see the 0.3.
  EXPECT_EQ(image->color.a, 1.0f);
}

}  // namespace
}  // namespace kc::helpers_test
