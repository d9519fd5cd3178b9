// The interface keeps its canvases and fading images in lists of its own as
// they come and go; these check that the lists follow the scene: canvases
// made, switched off and on, moved in the tree, destroyed during a frame, and
// images fading while they move from one canvas to another.

#include <cmath>

#include "ui_fixture.h"

namespace kc::test {
namespace {

// Destroys its target in its next frame call, in the middle of a frame.
class DestroyInFrame : public Component {
 public:
  SceneObject* target = nullptr;
  static void describe(TypeBuilder<DestroyInFrame>&) {}
  void onFrame() override {
    if (!target) return;
    target->destroy();
    target = nullptr;
  }
};

// The root canvases the interface walks, by their objects' names, in drawing order.
std::string walkedCanvases(Harness& h) {
  UiWalk walk;
  collectUiNodes(h.engine().ui(), walk);
  std::string names;
  for (Canvas* c : walk.canvases) names += (names.empty() ? "" : " ") + c->object().name();
  return names;
}

// Whether the canvas object sits at the camera, as a frame places every root canvas.
bool atCamera(Harness& h, const std::string& canvas) {
  Vec3 cam = h.obj("Main Camera")->position();
  Vec3 at = h.named(canvas)->position();
  return std::abs(at.x - cam.x) < 1e-4f && std::abs(at.y - cam.y) < 1e-4f;
}

void moveCamera(Harness& h, float x, float y) { h.obj("Main Camera")->setPosition({x, y, -10}); }

TEST(UiLists, CanvasesAreFollowedAsTheyComeGoAndMove) {
  Harness h;
  h->registry().add<DestroyInFrame>("DestroyInFrame");
  h.openText(uiScene(box("A0", 0, 0, 100, 100)));
  h.frames(1);
  ASSERT_EQ(walkedCanvases(h), "Canvas");

  // A canvas made while the game runs is placed and walked after the first.
  SceneObject* late = h->createObject("Late");
  late->add<Canvas>();
  moveCamera(h, 5, 1);
  h.frames(1);
  EXPECT_EQ(walkedCanvases(h), "Canvas Late");
  EXPECT_TRUE(atCamera(h, "Late"));

  // Ties go in scene order: the first canvas moved under a root made after
  // the late one now comes after it.
  SceneObject* holder = h->createObject("Holder");
  h.obj("Canvas")->setParent(holder);
  h.frames(1);
  EXPECT_EQ(walkedCanvases(h), "Late Canvas");
  // A lower order goes first whatever the scene order.
  h.named("Canvas")->get<Canvas>()->order = 50;
  EXPECT_EQ(walkedCanvases(h), "Canvas Late");
  h.named("Canvas")->get<Canvas>()->order = 100;

  struct Step {
    const char* what;
    void (*change)(Harness&);
    const char* walked;
    bool latePlaced;
  };
  const Step steps[] = {
      {"switched off", [](Harness& x) { x.named("Late")->get<Canvas>()->setEnabled(false); },
       "Canvas", false},
      {"switched on", [](Harness& x) { x.named("Late")->get<Canvas>()->setEnabled(true); },
       "Late Canvas", true},
      {"object hidden", [](Harness& x) { x.named("Late")->setActive(false); }, "Canvas", false},
      {"object shown", [](Harness& x) { x.named("Late")->setActive(true); }, "Late Canvas", true},
      // Under an enabled canvas it is part of that canvas, not a root of its own.
      {"moved under the other",
       [](Harness& x) { x.named("Late")->setParent(x.named("Canvas"), false); }, "Canvas", false},
      {"moved back", [](Harness& x) { x.named("Late")->setParent(nullptr, false); }, "Canvas Late",
       true},
  };
  float x = 5;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(h);
    x += 1;
    moveCamera(h, x, 1);
    h.frames(1);
    EXPECT_EQ(walkedCanvases(h), s.walked);
    EXPECT_EQ(atCamera(h, "Late"), s.latePlaced);
    EXPECT_TRUE(atCamera(h, "Canvas"));
  }

  // Destroyed in the middle of a frame: that frame leaves it where it was
  // (its memory stays until the scene closes), and it is walked no more.
  auto* destroyer = h->createObject("Destroyer")->add<DestroyInFrame>();
  h.frames(1);
  const Vec3 lateWas = late->position();
  destroyer->target = late;
  moveCamera(h, 20, 3);
  h.frames(1);
  EXPECT_EQ(h.named("Late"), nullptr);
  EXPECT_NEAR(late->position().x, lateWas.x, 1e-4f);
  EXPECT_EQ(walkedCanvases(h), "Canvas");
  EXPECT_TRUE(atCamera(h, "Canvas"));
  h.frames(1);
  EXPECT_EQ(walkedCanvases(h), "Canvas");

  // A canvas made under an inactive object is walked once the object is shown.
  SceneObject* hidden = h->createObject("Hidden");
  hidden->setActive(false);
  SceneObject* inner = h->createObject("Inner", hidden);
  inner->add<Canvas>();
  h.frames(1);
  EXPECT_EQ(walkedCanvases(h), "Canvas");
  hidden->setActive(true);
  h.frames(1);
  EXPECT_EQ(walkedCanvases(h), "Canvas Inner");
  EXPECT_TRUE(atCamera(h, "Inner"));
}

TEST(UiLists, AFadeGoesOnWhereverItsImageGoesAndHoldsWhileItIsOff) {
  Harness h;
  h.openText(uiScene(box("Drops", 0, 0, 100, 100),
                     R"({"name": "Other", "components": [{"type": "Canvas"}]})"));
  h.frames(1);
  SceneObject* drops = h.obj("Canvas/Drops");
  auto* img = drops->get<Image>();
  img->crossFadeAlpha(0, 1.0f);
  h.frames(15);
  EXPECT_NEAR(img->drawnAlpha(), 0.75f, 1e-4f);

  // Moved onto the other canvas, and its first canvas destroyed behind it.
  drops->setParent(h.obj("Other"), false);
  h.obj("Canvas")->destroy();
  h.frames(15);
  EXPECT_NEAR(img->drawnAlpha(), 0.5f, 1e-4f);

  // Switched off, the fade holds; switched on, it goes on from there.
  drops->setActive(false);
  h.frames(10);
  EXPECT_NEAR(img->drawnAlpha(), 0.5f, 1e-4f);
  drops->setActive(true);
  img->setEnabled(false);
  h.frames(10);
  EXPECT_NEAR(img->drawnAlpha(), 0.5f, 1e-4f);
  img->setEnabled(true);
  h.frames(15);
  EXPECT_NEAR(img->drawnAlpha(), 0.25f, 1e-4f);

  // A fade begun while the image is off starts when it is on.
  h.frames(20);
  EXPECT_FALSE(img->fading());
  drops->setActive(false);
  img->crossFadeAlpha(1, 0.5f);
  h.frames(10);
  EXPECT_FLOAT_EQ(img->drawnAlpha(), 0);
  drops->setActive(true);
  h.frames(15);
  EXPECT_NEAR(img->drawnAlpha(), 0.5f, 1e-4f);

  // Destroyed in the middle of its fade: the next frames go on without it.
  drops->destroy();
  h.frames(2);
  EXPECT_EQ(h.named("Drops"), nullptr);
}

}  // namespace
}  // namespace kc::test
