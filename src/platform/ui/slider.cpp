/*
 * Keeps a slider's value inside its range and converts it to a share of that range.
 */
#include <algorithm>

#include "platform/ui/controls.h"

namespace kc {

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value_)
      .field("background", &Slider::background)
      .field("fill", &Slider::fill)
      .field("backgroundColor", &Slider::backgroundColor)
      .field("fillColor", &Slider::fillColor)
      .op("setValue", &Slider::setValue);
}

void Slider::setValue(float v) {
  // The limits may be given in reverse, while std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
}

float Slider::normalised() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  // Works for a reversed range too: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

}  // namespace kc
