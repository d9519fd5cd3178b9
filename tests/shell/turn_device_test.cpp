// The game in a portrait window: the screen shows only the picture asking to
// turn the device, play holds still and takes no presses, and it goes on
// from where it was once the window is landscape again.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "platform/audio/audio_system.h"
#include "platform/render/draw_list.h"
#include "platform/ui/controls.h"

namespace kc::test {
namespace {

bool showsOnlyTheTurnPicture(Engine& e) {
  DrawList list;
  e.draw(list);
  if (list.items.size() != 1 || !list.items[0].sprite) return false;
  const DrawItem& it = list.items[0];
  // Whole, square and centred on the screen (one unit is one pixel here).
  float halfW = list.screen.x * 0.5f, halfH = list.screen.y * 0.5f;
  float side = it.corners[2].x - it.corners[0].x;
  return it.sprite->name == "turn_device.svg" && it.corners[0].x >= -halfW &&
         it.corners[2].x <= halfW && it.corners[0].y >= -halfH && it.corners[2].y <= halfH &&
         side > 0.5f * list.screen.x && side == it.corners[2].y - it.corners[0].y &&
         it.corners[0].x == -it.corners[2].x && list.viewHeight == list.screen.y &&
         list.cameraCenter == Vec2{};
}

TEST(TurnDevice, APortraitWindowShowsThePictureAndHoldsPlayUntilTurnedBack) {
  Harness h({.screen = {1280, 720}});
  h.open("MainScene");
  h.seconds(1);
  EXPECT_FALSE(showsOnlyTheTurnPicture(h.engine()));
  SceneObject* play = h.obj("Canvas/PlayButton");
  ASSERT_NE(play, nullptr);
  const Vec2 playOnScreen = h.toScreen(play->position());

  for (Vec2 portrait : {Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{768, 1024}}) {
    SCOPED_TRACE(std::to_string(portrait.x) + "x" + std::to_string(portrait.y));
    const double before = h->time();
    h->setScreenSize(portrait);
    EXPECT_TRUE(h->waitsForLandscape());
    EXPECT_TRUE(h->audio().paused());
    EXPECT_TRUE(showsOnlyTheTurnPicture(h.engine()));
    // A child pokes at where the Play button was: nothing happens.
    h.pressScreen(playOnScreen);
    h.releaseScreen(playOnScreen);
    h.frames(120);
    EXPECT_EQ(h->time(), before);

    h->setScreenSize({1280, 720});
    EXPECT_FALSE(h->waitsForLandscape());
    EXPECT_FALSE(h->audio().paused());
    // Long enough for a press that got through to have opened the next screen.
    h.frames(120);
    EXPECT_NEAR(h->time(), before + 2.0, 1e-6);
    EXPECT_EQ(h->sceneName(), "MainScene");
    EXPECT_FALSE(showsOnlyTheTurnPicture(h.engine()));
  }
  // The game still answers presses once turned back.
  h.pressScreen(playOnScreen);
  h.releaseScreen(playOnScreen);
  h.seconds(2);
  EXPECT_EQ(h->sceneName(), "girlSelection");
}

}  // namespace
}  // namespace kc::test
