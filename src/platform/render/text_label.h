#pragma once
// A line of text drawn with the game's font, centred on its object.

#include <string>

#include "platform/math/vec.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/registry.h"

namespace kc {

class TextLabel : public Drawable {
 public:
  TextLabel() : Drawable(DrawSource::Text) {}
  std::string text;
  float size = 0.6f;  // letter height in world units (or reference pixels on a canvas)
  Color color{0.25f, 0.2f, 0.35f, 1};
  Color outline{1, 1, 1, 1};
  float outlineWidth = 0.0f;  // fraction of size
  int order = 0;
  static void describe(TypeBuilder<TextLabel>& t);
};

}  // namespace kc
