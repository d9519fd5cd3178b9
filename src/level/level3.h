#pragma once
// The care level's controller: shows the chosen girl, binds the parts the
// tools work on, offers the five tools one after another (or runs the
// decoration stage in "level2") and holds every bit of the level's state.
// The tools reach it through Instance() and call the handlers below.
//
// Code layout: opening, buttons and scene changes in level3.cpp; one file
// per activity (nail, spray, sponge, ear, thermometer, decoration stage).

#include <string>
#include <vector>

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class ParticleEffect;
class SoundPlayer;
class Slider;
class SpriteRenderer;

class level3 : public Component {
 public:
  static level3* Instance() { return instance.get(); }
  static void describe(TypeBuilder<level3>& t);

  // Scene content (set by the scene file), in the order the level uses them.
  SceneObject* FingerEffect = nullptr;  // tap sparkle, carries a particle effect
  std::vector<SceneObject*> animals;    // the girls, by number
  SceneObject* NextBtn = nullptr;       // pulses once the last tool is done
  SoundPlayer* clickSound = nullptr;
  SoundPlayer* completion = nullptr;
  SoundPlayer* rubSound = nullptr;
  std::vector<ParticleEffect*> explosion;  // celebrations, one picked at random
  Slider* statusSlider = nullptr;
  SceneObject* handIndi = nullptr;  // the pointing hand
  SceneObject* headCollider = nullptr;
  SceneObject* group1 = nullptr;
  SceneObject* group2 = nullptr;
  SceneObject* posB = nullptr;
  SceneObject* posB2 = nullptr;
  std::vector<SceneObject*> btns;  // tool buttons: plucker, spray, sponge, ear cleaner, thermometer
  SceneObject* plucker = nullptr;
  SceneObject* plate = nullptr;
  SoundPlayer* dargSound = nullptr;
  SceneObject* spray = nullptr;
  SoundPlayer* spraySound = nullptr;
  SceneObject* sponge = nullptr;
  ParticleEffect* bubbles = nullptr;
  SceneObject* earCleaner = nullptr;
  SceneObject* thermometer = nullptr;
  SoundPlayer* thermoSound = nullptr;
  SoundPlayer* notYetSound = nullptr;  // a tool button pressed before its turn
  // Decoration stage ("level2").
  ParticleEffect* clickEffect = nullptr;
  SceneObject* circle1 = nullptr;
  SceneObject* circle2 = nullptr;
  std::vector<SceneObject*> decGrids;
  SceneObject* gridPos1 = nullptr;
  SceneObject* gridPos2 = nullptr;
  std::vector<SceneObject*> gBtns;     // grid buttons, one set per girl
  std::vector<SceneObject*> dparents;  // decoration slots, one parent per girl

  // Level state. The scene file may give the counters their starting values.
  int animalsSelected = 0;
  int current = 0;  // the girl shown when no choice is stored
  int toolCount = 0;
  int nailCount = 0;
  int MaskCounter = 0;
  float fillValue = 0;
  Color cl{};  // scratch colour for fading a sprite
  int btnSelected = 0;
  ParticleEffect* applyEffect = nullptr;

  // Bound from the shown girl when the level opens.
  std::vector<SceneObject*> nails = std::vector<SceneObject*>(3, nullptr);
  std::vector<SceneObject*> eyeBlinks = std::vector<SceneObject*>(2, nullptr);
  std::vector<SceneObject*> lips = std::vector<SceneObject*>(2, nullptr);
  SceneObject* dust = nullptr;
  SceneObject* waterDrops = nullptr;
  SceneObject* dustEar = nullptr;
  SceneObject* dummyThermo = nullptr;
  SceneObject* gridBtns = nullptr;
  SceneObject* decoParent = nullptr;

  void onStarted() override;
  void onFrame() override;  // the tap sparkle and the guidance to the next button

  void chnageAnimal();
  void btnClick(SceneObject* currBtn);
  void GoToSelection();
  void GoToNextLeve(const std::string& levelName);

  // Handlers the tools call on contact.
  void pickNail(SceneObject* collider, SceneObject* collision);
  void putNail(SceneObject* collider, SceneObject* collision);
  void sprayApply();
  void spongeRub(SceneObject* collision);
  void cleanEar();
  void thermometerApply();

  // Decoration stage, bound to its buttons.
  void decgridIn1();
  void decApply();

 private:
  static Weak<level3> instance;

  Routine adLoad();
  Routine groupCome1();
  Routine btnBlink();
  Routine pluckerBlink();
  Routine checkNail();
  Routine sprayBlink();
  Routine spongeBlink();
  Routine earCleanerBlink();
  Routine thermoBlink();
  Routine checkTemprature();
  Routine decGridCome();
  void IncreaseSize(SceneObject* obj, SceneObject* parent);
  void IncreaseSize2(SceneObject* obj, SceneObject* parent);

  // One random celebration effect and a spoken phrase.
  void celebrate();
  ParticleEffect* playRandomExplosion();
  SceneObject* sliderObject() const;

  // Guidance while a tool button waits for the child (tool_guidance.cpp):
  // the hand comes over the armed button after a few idle seconds and goes
  // at the next touch; another tool button answers "not yet"; a finished
  // tool's button wears its done mark.
  void guide(bool pressed);
  void armButton(SceneObject* btn);
  void disarmButton();
  void showButtonHint();
  void hideButtonHint();
  void answerNotYet(SceneObject* btn);
  void markDone(int tool);
  SceneObject* toolButtonAt(Vec3 world) const;
  SceneObject* armedBtn_ = nullptr;
  float idle_ = 0;  // seconds since the button was armed or the child last touched
  bool hintShown_ = false;

  // A tool held on its spot fills the progress bar step by step (held_tool.cpp).
  struct HeldTool {
    SceneObject* tool = nullptr;
    SceneObject* spot = nullptr;  // its collider goes off once the tool is done
    SoundPlayer* sound = nullptr;
    ParticleEffect* effect = nullptr;
    bool burstEveryStep = false;  // played on every step, not only when stopped
    SpriteRenderer* faded = nullptr;
    bool fadeOut = false;  // the sprite goes as the bar fills (else it comes)
    bool upright = false;  // straightened before it leaves
    Vec3 gone{};           // where it leaves to, in its parent's space
  };
  void fillWhileHeld(const HeldTool& t);

  Vec3 point{};      // world point of the last tap
  Vec3 tempSize{};   // last enlarged grid button's scale
  Vec3 tempSize2{};  // last enlarged item button's scale
};

}  // namespace kc
