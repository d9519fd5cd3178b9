// Interface rectangles and images: parking, sprites and their sizes, colours, fills, pivots.

#include "helpers_fixture.h"
#include "platform/ui/controls.h"

namespace kc::helpers_test {
namespace {

// Checks the helpers that write to an object's Image and RectPlacement, by calling them and
// reading the components' fields directly. Sprites are made in memory with only a name, pixel size
// and pixels per unit, since the sizes expected follow from the last two. The fixture below builds
// objects with both components and keeps pointers to the newest pair. Objects lacking one of the
// components show where a helper stops and what it has already changed by then.
SpriteAsset spriteOf(int w, int h, float ppu = 100.0f) {
  SpriteAsset s;
  s.name = "test.svg";
  s.width = w;
  s.height = h;
  s.pixelsPerUnit = ppu;
  return s;
}

class HelperInterface : public HelpersTest {
 protected:
  // Each call points image and rect at the new object's components. A test that makes a second
  // control has to save the earlier pointers if it still needs them.
  SceneObject* control(const char* name) {
    SceneObject* o = object(name);
    image = o->add<Image>();
    rect = o->add<RectPlacement>();
    return o;
  }
  Image* image = nullptr;
  RectPlacement* rect = nullptr;
};

TEST_F(HelperInterface, SpriteSizingFollowsTheSpritesWorldSizeTimesTheRatio) {
  struct Case {
    const char* name;
    int w, h;
    float ppu;
    float ratio;  // 0: ChangSprite
    bool visible;
    Vec2 size;
  };
  // World size is pixels divided by pixels per unit. SetSprite multiplies it by the ratio: 300 /
  // 100 * 0.5 = 1.5. ChangSprite takes no ratio and multiplies by 100: 64 / 50 * 100 = 128.
  const Case cases[] = {
      {"ChangSprite 256x128 at 100 ppu", 256, 128, 100, 0, true, {256, 128}},
      {"ChangSprite at 50 ppu", 64, 32, 50, 0, true, {128, 64}},
      {"SetSprite hidden", 200, 100, 100, 10, false, {20, 10}},
      {"SetSprite shown", 300, 150, 100, 0.5f, true, {1.5f, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpriteAsset sprite = spriteOf(c.w, c.h, c.ppu);
    SceneObject* obj = control("obj");
    // Starts with the opposite of the wanted flag, so SetSprite has to change it in both of its
    // cases.
    obj->setActive(!c.visible);
    SceneObject* back;
    // A ratio of 0 is never passed on; it only marks the ChangSprite rows.
    if (c.ratio == 0) {
      obj->setActive(true);
      back = EM::ChangSprite(obj, &sprite);
      EXPECT_TRUE(obj->activeSelf());  // ChangSprite leaves the flag alone
    } else {
      back = EM::SetSprite(obj, &sprite, c.ratio, c.visible);
      EXPECT_EQ(obj->activeSelf(), c.visible);
    }
    EXPECT_EQ(back, obj);
    // Compared by address: the image points at the caller's SpriteAsset and holds no copy.
    EXPECT_EQ(image->sprite, &sprite);
    EXPECT_EQ(EM::GetSprite(obj), &sprite);
    EXPECT_NEAR(rect->sizeDelta.x, c.size.x, 1e-4f);
    EXPECT_NEAR(rect->sizeDelta.y, c.size.y, 1e-4f);
  }
}

TEST_F(HelperInterface, ChangSpriteLeavesAnInactiveObjectInactive) {
  SpriteAsset sprite = spriteOf(100, 100);
  SceneObject* obj = control("obj");
  obj->setActive(false);
  EM::ChangSprite(obj, &sprite);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(rect->sizeDelta, (Vec2{100, 100}));
}

TEST_F(HelperInterface, SetSpriteOnAnArrayDoesEachInOrderAndReturnsTheArray) {
  SpriteAsset sprite = spriteOf(100, 50);
  std::vector<SceneObject*> all{control("a"), control("b")};
  // Held as a reference, so the next line can tell the caller's own vector from a copy of it.
  std::vector<SceneObject*>& back = EM::SetSprite(all, &sprite, 2, false);
  EXPECT_EQ(&back, &all);
  for (SceneObject* o : all) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->get<Image>()->sprite, &sprite);
    // 100 by 50 pixels at the default 100 per unit is 1 by 0.5, doubled by the ratio 2.
    EXPECT_EQ(o->get<RectPlacement>()->sizeDelta, (Vec2{2, 1}));
  }
}

TEST_F(HelperInterface, AMissingRectangleStopsAfterTheSpriteIsSet) {
  SpriteAsset sprite = spriteOf(100, 50);
  SceneObject* obj = object("imageOnly");
  Image* only = obj->add<Image>();
  LogCapture log(h->log());
  // The order is sprite, size, flag: a failure at the size leaves the sprite changed and the flag
  // as it was.
  EM::SetSprite(obj, &sprite, 1, false);
  EXPECT_EQ(log.errors(), 1);
  EXPECT_TRUE(log.contains("interface rectangle"));
  EXPECT_EQ(only->sprite, &sprite);  // done before the rectangle was needed
  EXPECT_TRUE(obj->activeSelf());    // never reached
}

TEST_F(HelperInterface, ParkingHidesAtTheGivenOrDefaultAnchoredPosition) {
  SceneObject* a = control("a");
  EM::HAdHideAndSetDefaultPos(a);
  EXPECT_EQ(rect->anchoredPosition, (Vec2{-370, -180}));
  EXPECT_FALSE(a->activeSelf());
  SceneObject* b = control("b");
  EM::HAdHideAndSetPos(b, {12, -40});
  EXPECT_EQ(rect->anchoredPosition, (Vec2{12, -40}));
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(HelperInterface, ColourFillAndPivotRoundTrip) {
  SceneObject* obj = control("obj");
  EM::SetColor(obj, {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(EM::GetColor(obj), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  // FillValue and SetFill reach the same fill: one is read back through GetFill, the other from
  // the field.
  EM::FillValue(obj, 0.25f);
  EXPECT_EQ(EM::GetFill(obj), 0.25f);
  EM::SetFill(obj, 0.75f);
  EXPECT_EQ(image->fillAmount, 0.75f);

  // Making the model moves rect on to the model's rectangle, so the one belonging to obj is kept
  // first.
  RectPlacement* own = rect;
  SceneObject* model = control("model");
  rect->pivot = {0, 1};
  EM::SetPivot(obj, model);
  EXPECT_EQ(own->pivot, (Vec2{0, 1}));
}

TEST_F(HelperInterface, ImageOperationsOnAnObjectWithoutImageAreLogged) {
  SceneObject* bare = object("bare");
  LogCapture log(h->log());
  EM::SetColor(bare, {});
  EM::FillValue(bare, 1);
  EXPECT_EQ(EM::GetSprite(bare), nullptr);
  // One error for each of the three calls; GetSprite also returns null, so its caller has to
  // expect that.
  EXPECT_EQ(log.errors(), 3);
  EXPECT_TRUE(log.contains("\"bare\" has no image"));
}

}  // namespace
}  // namespace kc::helpers_test
