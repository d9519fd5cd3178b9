#include <algorithm>

#include "platform/scene/scene_graph.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui.h"

namespace kc {

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount)
      .field("raycastTarget", &Image::raycastTarget)
      .field("preserveAspect", &Image::preserveAspect)
      .op("setDrawnAlpha", &Image::setDrawnAlpha);
}

void Image::setDrawnAlpha(float a) {
  drawnAlpha_ = std::clamp(a, 0.0f, 1.0f);
  fading_ = false;
}

void Image::crossFadeAlpha(float target, float seconds) {
  target = std::clamp(target, 0.0f, 1.0f);
  if (seconds <= 0) {
    setDrawnAlpha(target);
    return;
  }
  fadeFrom_ = drawnAlpha_;
  fadeTo_ = target;
  fadeTime_ = seconds;
  fadeElapsed_ = 0;
  fading_ = true;
  scene().service<Ui>().listFade(*this);  // the interface advances only the images that fade
}

void Image::updateFade(float realDelta) {
  if (!fading_) return;
  fadeElapsed_ += realDelta;
  // Sums of frame times drift below the exact total; a hair short counts as done.
  float p = fadeElapsed_ + 1e-5f >= fadeTime_ ? 1.0f : std::min(fadeElapsed_ / fadeTime_, 1.0f);
  drawnAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * p;
  if (p >= 1.0f) {
    drawnAlpha_ = fadeTo_;
    fading_ = false;
  }
}

}  // namespace kc
