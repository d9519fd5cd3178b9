// Interface rectangles and images: parking hidden panels, sprites,
// colours and fill amounts.

#include <algorithm>

#include "helpers/argument_checks.h"
#include "helpers/extension_methods.h"
#include "platform/ui/controls.h"

namespace kc::ExtensionMethods {
namespace {

using detail::given;
using detail::part;

// Gives null when the object or its image is missing, so every caller tests the pointer and then
// skips its write or returns a fallback. op is the public helper's name, passed down for the log.
Image* imageOf(SceneObject* obj, const char* op) {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, op, "obj")) return nullptr;
  return part<Image>(*obj, op, "image");
}

// arg is the parameter name to report; SetPivot passes "targetObj" for its second object.
RectPlacement* rectOf(SceneObject* obj, const char* op, const char* arg = "obj") {
  const Log& log = detail::logOf({obj});
  if (!given(log, obj, op, arg)) return nullptr;
  return part<RectPlacement>(*obj, op, "interface rectangle");
}

void parkAndHide(SceneObject* obj, Vec2 pos, const char* op) {
  RectPlacement* rect = rectOf(obj, op);
  // Without a rectangle the object is left active as well, since hiding comes only after parking.
  if (!rect) return;
  rect->anchoredPosition = pos;
  obj->setActive(false);
}

// Sprite, then size from it; false when something was missing (already logged).
bool skin(SceneObject* obj, SpriteRef spr, float ratio, const char* op) {
  const Log& log = detail::logOf({obj});
  Image* image = imageOf(obj, op);
  if (!image) return false;
  // Set before the rectangle and spr are checked, so a null spr still clears the image's sprite
  // although skin then returns false and keeps the old size.
  image->sprite = spr;
  RectPlacement* rect = part<RectPlacement>(*obj, op, "interface rectangle");
  if (!rect) return false;
  if (!spr) {
    detail::failed(log, op, "argument spr is missing (no sprite to take the size from)");
    return false;
  }
  Vec2 world = spr->worldSize();
  // A sprite of 2 by 1.5 world units at ratio 100 gives a size of 200 by 150.
  rect->sizeDelta = {world.x * ratio, world.y * ratio};
  return true;
}

void fill(SceneObject* obj, float fillValue, const char* op) {
  // The image's fill amount only means something on 0..1.
  if (Image* image = imageOf(obj, op)) image->fillAmount = std::clamp(fillValue, 0.0f, 1.0f);
}

}  // namespace

void HAdHideAndSetDefaultPos(SceneObject* obj) {
  parkAndHide(obj, {-370, -180}, "HAdHideAndSetDefaultPos");
}

void HAdHideAndSetPos(SceneObject* obj, Vec2 pos) { parkAndHide(obj, pos, "HAdHideAndSetPos"); }

SceneObject* SetSprite(SceneObject* obj, SpriteRef spr, float ratio, bool visible) {
  // The active flag follows visible only when skin succeeded, which also proves obj non-null here.
  if (skin(obj, spr, ratio, "SetSprite")) obj->setActive(visible);
  return obj;
}

std::vector<SceneObject*>& SetSprite(std::vector<SceneObject*>& obj, SpriteRef spr, float ratio,
                                     bool visible) {
  for (SceneObject* o : obj) {
    // The first failure ends the loop: earlier objects keep their new sprite and visibility, later
    // ones are untouched.
    if (!skin(o, spr, ratio, "SetSprite")) break;
    o->setActive(visible);
  }
  return obj;
}

SceneObject* ChangSprite(SceneObject* obj, SpriteRef spr) {
  // Ratio 100: the world size back in pixels at the game's 100 pixels per unit.
  skin(obj, spr, 100.0f, "ChangSprite");
  return obj;
}

SpriteRef GetSprite(SceneObject* obj) {
  Image* image = imageOf(obj, "GetSprite");
  // Null can mean a missing image or an image that has no sprite.
  return image ? image->sprite : nullptr;
}

void SetColor(SceneObject* obj, Color targetColor) {
  if (Image* image = imageOf(obj, "SetColor")) image->color = targetColor;
}

Color GetColor(SceneObject* obj) {
  Image* image = imageOf(obj, "GetColor");
  return image ? image->color : Color{};
}

void FillValue(SceneObject* obj, float fillValue) { fill(obj, fillValue, "FillValue"); }

void SetFill(SceneObject* obj, float fillValue) { fill(obj, fillValue, "SetFill"); }

float GetFill(SceneObject* obj) {
  Image* image = imageOf(obj, "GetFill");
  return image ? image->fillAmount : 0.0f;
}

void SetPivot(SceneObject* obj, SceneObject* targetObj) {
  RectPlacement* rect = rectOf(obj, "SetPivot");
  if (!rect) return;
  RectPlacement* target = rectOf(targetObj, "SetPivot", "targetObj");
  // Only the pivot is copied; if targetObj lacks a rectangle, obj keeps its own.
  if (target) rect->pivot = target->pivot;
}

}  // namespace kc::ExtensionMethods
