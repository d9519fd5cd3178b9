#pragma once
// What a scene draws on its first frame as its file lays it out, learned
// without opening it in the game: the scene is opened in an engine of its own
// that knows only the platform's components. The game's components are left
// out, so none of the game's code runs and nothing of the game's state (its
// static instances, settings, sounds, advertising) is touched. Which sprites a
// scene wants, and at what size, is known this way before the player opens it.

#include <memory>
#include <string>

#include "platform/app/content_file.h"
#include "platform/math/vec.h"
#include "platform/render/draw_list.h"

namespace kc {

class Advertising;
class Engine;
class HouseAdPictures;

class SceneSurvey {
 public:
  // Scene files are read through `open` (empty: from the disk). The house
  // ads' pictures come from `adPictures`: the game's, so that both draw the
  // same (null: the survey's own).
  explicit SceneSurvey(const std::string& contentDir, ContentOpener open = {},
                       std::shared_ptr<HouseAdPictures> adPictures = nullptr);
  ~SceneSurvey();
  SceneSurvey(const SceneSurvey&) = delete;
  SceneSurvey& operator=(const SceneSurvey&) = delete;

  // Fills `list` with the first frame of `scene` on a screen of `screen`
  // pixels, then the sprites of everything else the scene holds (objects
  // switched off, renderers disabled), as the file places them. Its sprites
  // belong to the survey: SpriteAsset::name tells which file each is. False,
  // with `error`, when the scene cannot be opened.
  bool survey(const std::string& scene, Vec2 screen, DrawList& list, std::string& error);
  // The survey's advertising service, with the last surveyed scene's camera:
  // no banner is asked for here, but its pictures are the game's.
  Advertising& ads();

 private:
  std::unique_ptr<Engine> engine_;
  DrawList later_;
};

// What `scene` will draw in `game`, for making its sprites ahead: the survey's
// sprites exchanged for the game's own (which the game's caches know), and
// what the advertisements may show over it, in the game's banner strips once
// a scene of the game has a camera to place them by. `survey` is made on
// first use. False, logged in the game's log, when the scene cannot be opened.
bool surveyForGame(Engine& game, std::unique_ptr<SceneSurvey>& survey, const std::string& scene,
                   DrawList& list);

}  // namespace kc
