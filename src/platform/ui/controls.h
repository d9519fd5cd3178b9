#pragma once
// Interface controls. A canvas lives in world space: its root is centred on the
// camera and scaled so that one reference pixel is viewHeight/referenceHeight
// world units. Rectangles lay out their object inside the parent rectangle in
// reference pixels and stay anchored to the screen edges when its shape changes.

#include <string>

#include "platform/render/layer.h"
#include "platform/render/sprite_asset.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace kc {

class Canvas : public LayerRoot {
 public:
  Vec2 referenceSize{1920, 1080};  // the height is what matters; the width follows the screen
  // The fewest reference pixels of width the interface needs (0: no limit).
  // On a narrower screen (4:3) the whole canvas shrinks until that width
  // fits, so that controls anchored to the edges keep clear of those in the
  // middle; the height then grows past the reference height.
  float minWidth = 0;
  int order = 100;  // drawn after sprites of lower order
  static void describe(TypeBuilder<Canvas>& t);
  // Placed at once, so code that starts with the scene reads true world positions.
  void onCreated() override;
  void onEnabled() override;
  // The interface layer draws this subtree.
  int layerOrder() const override { return order; }
};

// Placement of a control inside its parent's rectangle, in reference pixels.
//
// The anchored position is applied when the control is first laid out (and
// again whenever code assigns a new anchoredPosition). After that a change of
// the parent rectangle only shifts the control by the move of its anchor
// point, so controls moved by code or tweens keep their offset.
class RectPlacement : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  static void describe(TypeBuilder<RectPlacement>& t);
  Vec2 size() const;  // current size in reference pixels

  // Lays the object out in a parent rectangle of `parentMin`/`parentSize`
  // (the parent's own space, reference pixels).
  void layout(Vec2 parentMin, Vec2 parentSize);
  bool laidOut() const { return laidOut_; }
  void onCreated() override;

 private:
  bool laidOut_ = false;
  Vec2 appliedAnchor_{};    // the anchor reference point of the last layout
  Vec2 appliedPosition_{};  // the anchoredPosition the last layout saw
};

class Image : public Component {
 public:
  SpriteRef sprite = nullptr;
  Color color{};
  float fillAmount = 1.0f;  // 0..1, fills from the left
  bool raycastTarget = true;
  bool preserveAspect = false;
  static void describe(TypeBuilder<Image>& t);

  // The alpha the interface multiplies into the image when drawing it (apart from colour).
  float drawnAlpha() const { return drawnAlpha_; }
  void setDrawnAlpha(float a);
  // Fades the drawn alpha to `target` over `seconds` of real time.
  void crossFadeAlpha(float target, float seconds);
  void updateFade(float realDelta);
  bool fading() const { return fading_; }

 private:
  float drawnAlpha_ = 1.0f;
  float fadeFrom_ = 1, fadeTo_ = 1, fadeTime_ = 0, fadeElapsed_ = 0;
  bool fading_ = false;
};

class Slider : public Component {
 public:
  float minValue = 0, maxValue = 1;
  SpriteRef background = nullptr, fill = nullptr;
  // Used when the matching sprite is missing.
  Color backgroundColor{0.88f, 0.86f, 0.95f, 1};
  Color fillColor{0.55f, 0.85f, 0.6f, 1};
  static void describe(TypeBuilder<Slider>& t);
  float value() const { return value_; }
  void setValue(float v);  // clamped to the range
  float normalised() const;
  // A value written by the scene file is clamped once the range is known too.
  void onCreated() override { setValue(value_); }

 private:
  float value_ = 0;
};

// Alpha and input rules for an object and everything under it.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  static void describe(TypeBuilder<CanvasGroup>& t);
};

// Where a scene file's "arg" lands: the text, and the flag that says it was given.
struct ButtonArgSlot {
  std::string* text = nullptr;
  bool* given = nullptr;
};

// A click calls operation `op` (with `arg` when given) on `target`.
class Button : public Component {
 public:
  Button() : argSlot_{&arg, &hasArg} {}
  SceneObject* target = nullptr;  // null: the button's own object
  std::string op;
  std::string arg;
  bool hasArg = false;
  bool interactable = true;
  float pressScale = 0.92f;  // visual feedback while held
  static void describe(TypeBuilder<Button>& t);
  // Calls the bound operation; the button's object is the selected control meanwhile.
  void click();

 private:
  ButtonArgSlot argSlot_;
  bool clicking_ = false;  // inside click(): a bound operation clicking it again is refused
};

template <>
struct FieldCodec<ButtonArgSlot> {
  static void read(const Json& j, ButtonArgSlot& v, LoadContext& c);
};

}  // namespace kc
