// Ending an object's tweens, and real-time image fades.

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/controls.h"

namespace kc::ExtensionMethods {
namespace {

using detail::given;
using detail::part;

// False stops the list overload. The object is switched on before the image lookup, so one without
// an image stays on.
bool fadeOne(SceneObject* obj, float startVal, float endVal, float time) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "FadeTo", "obj")) return false;
  obj->setActive(true);
  Image* image = part<Image>(*obj, "FadeTo", "image");
  if (!image) return false;
  // crossFadeAlpha takes just a target and a time, so the starting alpha has to be in place first.
  image->setDrawnAlpha(startVal);
  image->crossFadeAlpha(endVal, time);
  return true;
}

}  // namespace

void HideHand(SceneObject* obj) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, "HideHand", "obj")) return;
  obj->engine().tweens().stop(*obj);
  obj->setActive(false);
}

void FadeTo(SceneObject* obj, float startVal, float endVal, float time) {
  fadeOne(obj, startVal, endVal, time);
}

void FadeTo(const std::vector<SceneObject*>& obj, float startVal, float endVal, float time) {
  // Ends at the first failure: with {a, null, c}, a fades and c is left untouched.
  for (SceneObject* o : obj)
    if (!fadeOne(o, startVal, endVal, time)) return;
}

}  // namespace kc::ExtensionMethods
