// Surveying a scene tells what its first frame draws, at what size, without
// the game's code running: the game playing meanwhile is left as it was.

#include "platform/engine/scene_survey.h"

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "level/level3.h"
#include "platform/render/draw_list_builder.h"
#include "shell/main_controller.h"

namespace kc::test {
namespace {

const DrawItem* itemOf(const DrawList& list, const std::string& sprite) {
  for (const DrawItem& it : list.items)
    if (it.sprite && it.sprite->name == sprite) return &it;
  return nullptr;
}

TEST(SceneSurvey, ASurveyedSceneDrawsAtTheScreensSizeAndTheGameIsLeftAlone) {
  Harness h({.screen = {1280, 720}});
  h.open("level3");
  h.frames(2);
  level3* playing = level3::Instance();
  ASSERT_NE(playing, nullptr);

  SceneSurvey survey(contentDir());
  DrawList list;
  std::string error;
  for (const char* scene : {"level3", "MainScene"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(survey.survey(scene, {1280, 720}, list, error)) << error;
    // The game's singletons are the game's: no survey made or replaced one.
    EXPECT_EQ(level3::Instance(), playing);
    EXPECT_EQ(MainController::instance.get(), nullptr);
  }
  // The menu's background spans the screen's height, 24 by 10.8 units.
  const DrawItem* bg = itemOf(list, "bg_menu.svg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->pixelWidth, 1600);
  EXPECT_EQ(bg->pixelHeight, 720);
  EXPECT_EQ(h->sceneName(), "level3");
  h.frames(2);  // and the game plays on
  EXPECT_EQ(level3::Instance(), playing);
}

TEST(SceneSurvey, ASceneThatCannotBeOpenedIsAnErrorAndTheSurveyGoesOn) {
  SceneSurvey survey(contentDir());
  DrawList list;
  std::string error;
  EXPECT_FALSE(survey.survey("nowhere", {640, 360}, list, error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_TRUE(list.items.empty());
  EXPECT_FALSE(survey.survey("../config", {640, 360}, list, error));
  error.clear();
  EXPECT_TRUE(survey.survey("level2", {640, 360}, list, error)) << error;
  EXPECT_NE(itemOf(list, "bg_dress.svg"), nullptr);
}

// What the game switches on later is surveyed too, as its file places it: the
// dress-up level's item grids are off until a grid button is tapped.
TEST(SceneSurvey, WhatTheSceneShowsLaterIsSurveyedToo) {
  Harness h({.screen = {1280, 720}});
  h.open("level2");
  h.frames(1);
  DrawList firstFrame;
  h.engine().draw(firstFrame);
  ASSERT_EQ(itemOf(firstFrame, "glasses_3.svg"), nullptr);

  SceneSurvey survey(contentDir());
  DrawList list;
  std::string error;
  ASSERT_TRUE(survey.survey("level2", {1280, 720}, list, error)) << error;
  for (const char* sprite : {"bg_dress.svg", "glasses_3.svg", "necklace_5.svg", "grid_panel.svg"}) {
    SCOPED_TRACE(sprite);
    const DrawItem* it = itemOf(list, sprite);
    ASSERT_NE(it, nullptr);
    EXPECT_GT(it->pixelWidth, 0);
  }
}

}  // namespace
}  // namespace kc::test
