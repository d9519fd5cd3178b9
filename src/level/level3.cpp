/*
 * Opens the level, binds the shown girl's parts and leads the child from one tool button to the
 * next. Start-up runs adLoad, which shows the girl and then starts either the decoration buttons
 * or the two sliding groups. From there toolCount drives the care level: btnBlink arms the button
 * at that index, btnClick starts the routine for the same index, and fillWhileHeld raises the
 * count and starts btnBlink again. The girl has to be bound first, because the tools work on the
 * parts chnageAnimal looks up.
 */
#include "level/level3.h"

#include "level/interstitial.h"
#include "level/level3_drag_tool.h"
#include "level/level_parts.h"
#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/audio/sound_player.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/particle_effect.h"
#include "platform/settings/settings_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/controls.h"
#include "shell/sounds_managerr.h"

namespace kc {

using namespace level_parts;

// Overwritten by each level that starts, so the tools reach the latest one.
Weak<level3> level3::instance;

namespace {
constexpr float kGroupSlide = 0.5f;
constexpr float kArmDelay = 0.5f;
const char* const kDecorationScene = "level2";

// Passes null on, so a chain of lookups below a missing object ends in null.
SceneObject* childAt(SceneObject* o, int i) { return o ? o->child(i) : nullptr; }

// The lists are scene fields and may differ in length from their defaults; an index past the end
// is dropped.
void setAt(std::vector<SceneObject*>& list, std::size_t i, SceneObject* o) {
  if (i < list.size()) list[i] = o;
}
}  // namespace

void level3::describe(TypeBuilder<level3>& t) {
  t.field("FingerEffect", &level3::FingerEffect)
      .field("animals", &level3::animals)
      .field("NextBtn", &level3::NextBtn)
      .field("clickSound", &level3::clickSound)
      .field("completion", &level3::completion)
      .field("rubSound", &level3::rubSound)
      .field("explosion", &level3::explosion)
      .field("statusSlider", &level3::statusSlider)
      .field("handIndi", &level3::handIndi)
      .field("headCollider", &level3::headCollider)
      .field("group1", &level3::group1)
      .field("group2", &level3::group2)
      .field("posB", &level3::posB)
      .field("posB2", &level3::posB2)
      .field("btns", &level3::btns)
      .field("toolCount", &level3::toolCount)
      .field("plucker", &level3::plucker)
      .field("plate", &level3::plate)
      .field("nails", &level3::nails)
      .field("nailCount", &level3::nailCount)
      .field("dargSound", &level3::dargSound)
      .field("spray", &level3::spray)
      .field("spraySound", &level3::spraySound)
      .field("sponge", &level3::sponge)
      .field("MaskCounter", &level3::MaskCounter)
      .field("bubbles", &level3::bubbles)
      .field("earCleaner", &level3::earCleaner)
      .field("thermometer", &level3::thermometer)
      .field("thermoSound", &level3::thermoSound)
      .field("notYetSound", &level3::notYetSound)
      .field("lips", &level3::lips)
      .field("eyeBlinks", &level3::eyeBlinks)
      .field("clickEffect", &level3::clickEffect)
      .field("circle1", &level3::circle1)
      .field("circle2", &level3::circle2)
      .field("decGrids", &level3::decGrids)
      .field("gridPos1", &level3::gridPos1)
      .field("gridPos2", &level3::gridPos2)
      .field("gBtns", &level3::gBtns)
      .field("dparents", &level3::dparents)
      .field("current", &level3::current)
      .op("GoToSelection", &level3::GoToSelection)
      .op("GoToNextLeve", &level3::GoToNextLeve)
      .op("thermometerApply", &level3::thermometerApply)
      .op("decgridIn1", &level3::decgridIn1)
      .op("decApply", &level3::decApply)
      .op("chnageAnimal", &level3::chnageAnimal)
      .routine("adLoad", &level3::adLoad)
      .routine("groupCome1", &level3::groupCome1)
      .routine("btnBlink", &level3::btnBlink)
      .routine("pluckerBlink", &level3::pluckerBlink)
      .routine("checkNail", &level3::checkNail)
      .routine("sprayBlink", &level3::sprayBlink)
      .routine("spongeBlink", &level3::spongeBlink)
      .routine("earCleanerBlink", &level3::earCleanerBlink)
      .routine("thermoBlink", &level3::thermoBlink)
      .routine("checkTemprature", &level3::checkTemprature)
      .routine("decGridCome", &level3::decGridCome);
}

void level3::onStarted() {
  // Set before the rest, since the drag tools skip the level's handlers while Instance() is null.
  instance = this;
  setActive(sliderObject(), false);
  if (statusSlider) statusSlider->setValue(0);
  // fillWhileHeld counts from fillValue and copies it to the slider, so both have to start at zero
  // together.
  fillValue = 0;
  if (engine().sceneName() == kDecorationScene) showInterstitialIfServiceLive();
  startRoutine(adLoad(), "adLoad");
}

Routine level3::adLoad() {
  // Has to run before the branch below, as it sets the animalsSelected that pick uses.
  chnageAnimal();
  co_await wait(0.1f);
  if (engine().sceneName() == kDecorationScene) {
    // The number is checked again for each list, which may be shorter than animals: with two sets,
    // girl 2 gives null, and decGridCome stops on a null gridBtns.
    auto pick = [this](const std::vector<SceneObject*>& list) -> SceneObject* {
      if (animalsSelected < 0 || animalsSelected >= static_cast<int>(list.size())) return nullptr;
      return list[animalsSelected];
    };
    gridBtns = pick(gBtns);
    decoParent = pick(dparents);
    startRoutine(decGridCome(), "decGridCome");
  } else {
    startRoutine(groupCome1(), "groupCome1");
  }
}

void level3::chnageAnimal() {
  for (std::size_t i = 0; i < 2 && i < animals.size(); ++i) setActive(animals[i], false);
  animalsSelected = engine().settings().getInt("girlSelected", current);
  if (animalsSelected < 0 || animalsSelected >= static_cast<int>(animals.size()) ||
      !animals[animalsSelected]) {
    engine().log().error("level3: no girl number " + std::to_string(animalsSelected) +
                         " in this level");
    // The parts keep their earlier values here, null by default, and animalsSelected keeps the
    // rejected number.
    return;
  }
  SceneObject* girl = animals[animalsSelected];
  girl->setActive(true);
  // Parts are found by child index alone, so reordering the girl's children in the scene binds the
  // wrong ones without an error.
  SceneObject* body = girl->child(0);
  SceneObject* head = childAt(body, 0);
  // Child 1 becomes nails[0] and child 3 nails[2]. nailCount indexes this list, so child order is
  // also plucking order.
  for (int i = 1; i <= 3; ++i) setAt(nails, i - 1, childAt(body, i));
  dust = childAt(body, 4);
  waterDrops = childAt(body, 5);
  dustEar = childAt(childAt(head, 1), 0);
  setAt(eyeBlinks, 0, childAt(head, 3));
  setAt(eyeBlinks, 1, childAt(head, 4));
  setAt(lips, 0, childAt(head, 5));
  setAt(lips, 1, childAt(head, 6));
  dummyThermo = childAt(head, 7);
}

Routine level3::groupCome1() {
  TweenSystem& tweens = engine().tweens();
  if (group1 && posB)
    tweens.request(TweenRequest::moveTo(*group1, posB->position(), kGroupSlide)
                       .ease(EaseType::easeInCubic)
                       .local());
  if (group2 && posB2)
    tweens.request(TweenRequest::moveTo(*group2, posB2->position(), kGroupSlide)
                       .ease(EaseType::easeInCubic)
                       .local());
  // Lasts as long as the slides. With the 0.5 s wait in btnBlink, the first button is armed about
  // 1 s after the groups set off.
  co_await wait(kGroupSlide);
  startRoutine(btnBlink(), "btnBlink");
}

// Marks all earlier tools each time, so a scene that starts toolCount at 2 still gets marks on
// tools 0 and 1.
Routine level3::btnBlink() {
  // Every earlier tool is finished when the next button is on its way.
  for (int i = 0; i < toolCount; ++i) markDone(i);
  co_await wait(kArmDelay);
  // After the last tool the count equals the number of buttons, for example 5 of 5, and no button
  // is armed.
  if (toolCount < 0 || toolCount >= static_cast<int>(btns.size())) co_return;
  SceneObject* btn = btns[toolCount];
  setBoxCollider(btn, true);
  setPulse(btn, true);
  // A button answers a press but is never dragged.
  setStop(btn, true);
  armButton(btn);
}

// Called from level3DragTool::onPress for objects tagged "circle0". It takes back the collider and
// pulse that btnBlink turned on.
void level3::btnClick(SceneObject* currBtn) {
  disarmButton();
  setBoxCollider(currBtn, false);
  if (toolCount >= 0 && toolCount < static_cast<int>(btns.size())) setPulse(btns[toolCount], false);
  // The count picks the tool, not the button passed in, so the cases must follow the order of
  // btns. The count stays unchanged here and rises once the tool is done.
  switch (toolCount) {
    case 0:
      startRoutine(pluckerBlink(), "pluckerBlink");
      break;
    case 1:
      startRoutine(sprayBlink(), "sprayBlink");
      break;
    case 2:
      startRoutine(spongeBlink(), "spongeBlink");
      break;
    case 3:
      startRoutine(earCleanerBlink(), "earCleanerBlink");
      break;
    case 4:
      startRoutine(thermoBlink(), "thermoBlink");
      break;
    default:
      break;
  }
}

void level3::onFrame() {
  Engine& e = engine();
  bool pressed = e.input().pointerWentDown();
  if (pressed) {
    Vec3 w = e.screenToWorld(e.input().pointerScreen());
    // Flattened to z 0, whatever depth the screen conversion returns.
    point = {w.x, w.y, 0};
    if (FingerEffect) {
      FingerEffect->setPosition(point);
      if (auto* fx = FingerEffect->get<ParticleEffect>()) fx->play();
    }
  }
  // Runs on frames without a press too, because the hint depends on idle time.
  guide(pressed);
}

void level3::GoToSelection() { engine().openScene("girlSelection"); }

void level3::GoToNextLeve(const std::string& levelName) { engine().openScene(levelName); }

ParticleEffect* level3::playRandomExplosion() {
  if (explosion.empty()) return nullptr;
  // The result is used as an index unchecked, so the upper bound must be exclusive: three effects
  // need 0 to 2.
  int i = engine().app().randomRange(0, static_cast<int>(explosion.size()));
  ParticleEffect* fx = explosion[i];
  if (fx) fx->play();
  return fx;
}

// decApply does these two steps itself because it keeps the effect that was picked.
void level3::celebrate() {
  playRandomExplosion();
  if (SoundsManagerr* bank = SoundsManagerr::instance.get()) bank->speakingSound();
}

// Null without a slider; callers hand the result straight to setActive, which therefore has to
// accept null.
SceneObject* level3::sliderObject() const {
  return statusSlider ? &statusSlider->object() : nullptr;
}

}  // namespace kc
